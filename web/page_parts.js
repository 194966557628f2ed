// The parts the page's scripts build alike: a plain button, and a file of the game's folder handed
// to the browser's downloads.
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

  return { button, download };
})();
