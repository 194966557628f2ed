// Settings of the game's module, read before it starts: its command line, where its output goes,
// and how the page hands it text.

// The command line is made from the page's address by the page's settings (settings.js), which
// take from it only what a link to the page may carry; a page without them gives the game none.
Module.arguments = Module.arguments || [];

// The game's one line of output (an error report) is kept for the end-of-game line.
Module.trizelleOutput = [];
Module.print = (line) => {
    Module.trizelleOutput.push(line);
    console.log(line);
};
// Its report lines too, for the page to put in words why a game ended (web/online_panel.js).
Module.trizelleErrors = [];
Module.printErr = (line) => {
    Module.trizelleErrors.push(line);
    console.warn(line);
};

// A crash ends the game as a fatal error does: the page says so instead of freezing.
Module.onAbort = (what) => {
    const canvas = document.getElementById("canvas");
    if (canvas) canvas.style.display = "none";
    const poster = document.getElementById("affiche");
    if (poster) poster.remove();
    const line = document.createElement("p");
    line.id = "fin";
    line.textContent = trizellePageTexts.text("fin.erreur", { what }) + " ";
    const again = document.createElement("a");
    again.href = location.href;
    again.textContent = trizellePageTexts.text("fin.recommencer");
    line.appendChild(again);
    ((canvas && canvas.parentElement) || document.body).appendChild(line);
};

// Calls `use` with `text` as a UTF-8 C string in the program's memory, freed afterwards, and its
// length in bytes, which counts a zero character the string's end would hide: the page's calls
// into the program, made between two of its turns, cannot go through ccall, which takes a
// program asleep in a poll for one waiting on the call.
Module.withCString = (text, use) => {
  const size = Module.lengthBytesUTF8(text) + 1;
  const at = Module._malloc(size);
  Module.stringToUTF8(text, at, size);
  try {
    return use(at, size - 1);
  } finally {
    Module._free(at);
  }
};

// The page has been compiling the WebAssembly since its first lines (index.html): the program is
// made from that module rather than from a download of its own, started later.
if (Module.trizelleWasm) {
  Module.instantiateWasm = (imports, receive) => {
    Module.trizelleWasm
      .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
      .catch((error) => abort(error));
    return {};
  };
}
