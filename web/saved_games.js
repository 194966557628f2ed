// Saved games that can leave the browser and come back: each one downloaded byte for byte, and a
// game file chosen by the player taken in only when the game's own loader would load it.
"use strict";

(() => {
  // A saved game takes about 3.5 kB; anything far larger is no game file.
  const LargestFile = 1 << 20;
  const Template = "trizel2.ind";
  const Scratch = "/tmp/import.ind";
  // The game's verdicts on a file taken in (files/game_file_import.h).
  const Stored = 0;
  const NameTaken = 1;

  const panel = document.getElementById("parties");
  const list = document.getElementById("liste-parties");
  const message = document.getElementById("message");
  const chooser = document.getElementById("fichier");

  const running = () => typeof Module !== "undefined" && Module.trizellePage && Module.trizelleStorage.folder;
  const folder = () => Module.trizelleStorage.folder;
  // The game upper-cases names as they are typed, "a" to "z" only; a control character of a
  // chosen file's name (a zero among them) is shown by its symbol, where the page would show nothing.
  const visible = (name) => name.replace(/[\u0000-\u001f\u007f]/g,
    (control) => String.fromCharCode(control === "\u007f" ? 0x2421 : 0x2400 + control.charCodeAt(0)));
  const asTyped = (name) => visible(name.replace(/[a-z]/g, (letter) => letter.toUpperCase()));
  const say = (text) => { message.textContent = text; };
  const { text } = trizellePageTexts;
  // A refusal ends in the word that nothing of the saved games changed.
  const unchanged = (key, words) => `${text(key, words)} ${text("parties.inchangees")}`;

  function savedGames() {
    if (!running()) return [];
    const FS = Module.FS;
    return FS.readdir(folder())
      .filter((name) => name !== "." && name !== ".." && name !== Template)
      .filter((name) => FS.isFile(FS.stat(`${folder()}/${name}`).mode))
      .sort();
  }

  // The file as the game keeps it, handed to the browser's downloads under its own name.
  const download = (name) => trizellePageParts.download(`${folder()}/${name}`, name, "application/octet-stream");

  function showList() {
    list.replaceChildren();
    const names = savedGames();
    for (const name of names) {
      const line = document.createElement("li");
      const label = document.createElement("span");
      label.textContent = name;
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = text("parties.exporter");
      button.addEventListener("click", () => download(name));
      line.append(label, button);
      list.appendChild(line);
    }
    if (names.length === 0) {
      const line = document.createElement("li");
      line.textContent = text("parties.aucune");
      list.appendChild(line);
    }
    document.getElementById("tout-exporter").disabled = names.length === 0;
  }

  function refusal(verdict, name, status) {
    switch (verdict) {
      case 2:
        return unchanged("parties.intapable", { name: visible(name) });
      case 3:
        return unchanged("parties.modele", { name: asTyped(name) });
      case 4:
        return unchanged("parties.pas-une-partie", { name: visible(name) });
      case 5:
        return unchanged("parties.hors-format", { name: visible(name), status });
      case 7:
        return unchanged("parties.dossier", { name: asTyped(name) });
      default:
        return unchanged("parties.echec", { name: visible(name), status });
    }
  }

  // The game's report line of a refused file goes nowhere: it would show as the game's last word.
  function importOnce(name, replace) {
    const printed = Module.trizelleOutput.length;
    const verdict = Module.withCString(name, (typed, length) => Module.withCString(Scratch,
      (source) => Module._trizelle_import_game(typed, length, source, replace ? 1 : 0)));
    Module.trizelleOutput.length = printed;
    return { verdict, status: Module._trizelle_import_status() };
  }

  async function takeIn(file) {
    if (file.size > LargestFile) {
      say(unchanged("parties.trop-grand", { name: visible(file.name) }));
      return;
    }
    Module.FS.writeFile(Scratch, new Uint8Array(await file.arrayBuffer()));
    try {
      let outcome = importOnce(file.name, false);
      if (outcome.verdict === NameTaken) {
        if (!window.confirm(text("parties.remplacer", { name: asTyped(file.name) }))) {
          say(text("parties.rien"));
          return;
        }
        outcome = importOnce(file.name, true);
      }
      if (outcome.verdict !== Stored) {
        say(refusal(outcome.verdict, file.name, outcome.status));
        return;
      }
      const kept = await Module.trizelleStorage.flush();
      say(kept
        ? text("parties.importee", { name: asTyped(file.name) })
        : text("parties.visite", { name: asTyped(file.name) }));
    } finally {
      Module.FS.unlink(Scratch);
      showList();
    }
  }

  document.getElementById("ouvrir-parties").addEventListener("click", () => {
    say("");
    showList();
    panel.hidden = false;
  });
  document.getElementById("fermer-parties").addEventListener("click", () => { panel.hidden = true; });
  document.getElementById("tout-exporter").addEventListener("click", () => savedGames().forEach(download));
  trizellePageParts.offerFile(document.getElementById("importer"), chooser, running, () => say(text("parties.pas-pret")),
    takeIn);

  // The game cannot say it: the browser keeps nothing for this page, or failed to keep a save.
  document.addEventListener("trizelle-storage", (event) => {
    if (event.detail.kept) return;
    say(text("parties.non-gardees"));
    showList();
    panel.hidden = false;
  });
})();
