// The parts the page's scripts build alike: a plain button, a file of the game's folder handed to
// the browser's downloads, and a file the person chooses taken in.
"use strict";

var trizellePageParts = (function () {
  function button(words, id) {
    const made = document.createElement("button");
    made.type = "button";
    if (id) made.id = id;
    made.textContent = words;
    return made;
  }

  // The file at `path` as the game keeps it, downloaded as `name`.
  function download(path, name, type) {
    const bytes = Module.FS.readFile(path);
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // A click on `opener` lets the person choose a file with `chooser`, which `takeIn` gets; before
  // the game's folder is there (`ready`), `refuse` says so instead.
  function offerFile(opener, chooser, ready, refuse, takeIn) {
    opener.addEventListener("click", () => {
      if (!ready()) {
        refuse();
        return;
      }
      chooser.value = "";
      chooser.click();
    });
    chooser.addEventListener("change", () => {
      if (chooser.files.length > 0) takeIn(chooser.files[0]);
    });
  }

  return { button, download, offerFile };
})();
