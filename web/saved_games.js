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

  function savedGames() {
    if (!running()) return [];
    const FS = Module.FS;
    return FS.readdir(folder())
      .filter((name) => name !== "." && name !== ".." && name !== Template)
      .filter((name) => FS.isFile(FS.stat(`${folder()}/${name}`).mode))
      .sort();
  }

  // The file as the game keeps it, handed to the browser's downloads under its own name.
  function download(name) {
    const bytes = Module.FS.readFile(`${folder()}/${name}`);
    const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  function showList() {
    list.replaceChildren();
    const names = savedGames();
    for (const name of names) {
      const line = document.createElement("li");
      const label = document.createElement("span");
      label.textContent = name;
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = "Exporter";
      button.addEventListener("click", () => download(name));
      line.append(label, button);
      list.appendChild(line);
    }
    if (names.length === 0) {
      const line = document.createElement("li");
      line.textContent = "Aucune partie sauvegard\u00e9e pour l'instant.";
      list.appendChild(line);
    }
    document.getElementById("tout-exporter").disabled = names.length === 0;
  }

  function refusal(verdict, name, status) {
    const kept = " Les parties sauvegard\u00e9es n'ont pas chang\u00e9.";
    switch (verdict) {
      case 2:
        return `Le nom \u00ab ${visible(name)} \u00bb ne peut pas se taper dans le jeu : renommez le fichier.${kept}`;
      case 3:
        return `\u00ab ${asTyped(name)} \u00bb est le nom r\u00e9serv\u00e9 au mod\u00e8le des nouvelles parties.${kept}`;
      case 4:
        return `\u00ab ${visible(name)} \u00bb n'est pas une partie sauvegard\u00e9e : sa premi\u00e8re ligne n'est pas ` +
          `\u00ab *Ne pas modifier* \u00bb.${kept}`;
      case 5:
        return `\u00ab ${visible(name)} \u00bb ne se charge pas : le jeu s'y arr\u00eaterait sur l'erreur ${status}` +
          ` (une valeur hors du format des parties).${kept}`;
      case 7:
        return `\u00ab ${asTyped(name)} \u00bb n'est pas un nom de fichier : c'est celui d'un dossier. Renommez le fichier.${kept}`;
      default:
        return `\u00ab ${visible(name)} \u00bb n'a pas pu \u00eatre enregistr\u00e9 (erreur ${status}).${kept}`;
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
      say(`\u00ab ${visible(file.name)} \u00bb est bien trop grand pour une partie. Les parties sauvegard\u00e9es n'ont pas chang\u00e9.`);
      return;
    }
    Module.FS.writeFile(Scratch, new Uint8Array(await file.arrayBuffer()));
    try {
      let outcome = importOnce(file.name, false);
      if (outcome.verdict === NameTaken) {
        if (!window.confirm(`Une partie \u00ab ${asTyped(file.name)} \u00bb est d\u00e9j\u00e0 sauvegard\u00e9e. La remplacer ?`)) {
          say("Rien n'a \u00e9t\u00e9 import\u00e9.");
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
        ? `\u00ab ${asTyped(file.name)} \u00bb est import\u00e9e : \u00ab Charger \u00bb la reprend sous ce nom.`
        : `\u00ab ${asTyped(file.name)} \u00bb est import\u00e9e pour cette visite, mais le navigateur n'a pas pu la garder.`);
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
  document.getElementById("importer").addEventListener("click", () => {
    if (!running()) {
      say("Le jeu n'est pas encore pr\u00eat.");
      return;
    }
    chooser.value = "";
    chooser.click();
  });
  chooser.addEventListener("change", () => {
    if (chooser.files.length > 0) takeIn(chooser.files[0]);
  });

  // The game cannot say it: the browser keeps nothing for this page, or failed to keep a save.
  document.addEventListener("trizelle-storage", (event) => {
    if (event.detail.kept) return;
    say("Le navigateur ne garde pas les parties de cette page : exportez celles que vous voulez garder.");
    showList();
    panel.hidden = false;
  });
})();
