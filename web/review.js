// The review of games on the page, each part the player's choice: the records the game keeps in
// journal/ of its folder (with the setting), listed beside the saved games with export, import
// and delete; a record replayed by the game itself, driven from the strip with the replay's own
// keys; the hint asked from the strip (with the setting); and the statistics --bilan prints.
"use strict";

(() => {
  const { text } = trizellePageTexts;
  const Journal = "journal";
  const Scratch = "/tmp/releve.txt";
  // The reader takes no record over 4 MiB (files/game_record_file.h).
  const LargestRecord = 4 * 1024 * 1024;
  const ReplayKey = "trizelle.revoir";
  // How long a button of the strip holds the mouse's middle button down, as a hand's click.
  const ClickMs = 60;

  const strip = document.getElementById("commandes");
  const parties = document.getElementById("parties");
  const canvas = document.getElementById("canvas");
  const args = (typeof Module !== "undefined" && Module.arguments) || [];
  const running = () => typeof Module !== "undefined" && Module.trizellePage && Module.trizelleStorage.folder;
  const listening = () => typeof Module !== "undefined" && Module.trizellePage && Module.trizellePage.listening;
  const folder = () => `${Module.trizelleStorage.folder}/${Journal}`;
  const { button } = trizellePageParts;
  const pressKey = (name) => Module.withCString(name, (at) => Module._web_page_key(at));
  // The record's bytes, UTF-8 as the game writes it, one character a byte for the page's storage.
  const characters = (bytes) => Array.from(bytes, (byte) => String.fromCharCode(byte)).join("");

  // ---- The records in the saved games' panel ----

  function recordNames() {
    if (!running()) return [];
    const FS = Module.FS;
    try {
      return FS.readdir(folder())
        .filter((name) => name !== "." && name !== ".." && FS.isFile(FS.stat(`${folder()}/${name}`).mode))
        .sort();
    } catch (e) {
      return [];
    }
  }

  // What the list says of a record: its date, its seats' names, its result or that it goes on.
  function summary(name) {
    const lines = new TextDecoder().decode(Module.FS.readFile(`${folder()}/${name}`)).split("\n");
    const date = (lines.find((line) => line.startsWith("date ")) || "").slice(5).replace("T", " ").replace(/:\d\dZ$/, "");
    const names = lines.filter((line) => /^joueur \d+ /.test(line)).map((line) => line.replace(/^joueur \d+ /, ""));
    const result = lines.find((line) => line.startsWith("resultat "));
    let outcome = text("releves.en-cours");
    if (result) {
      const winner = Number(result.slice(9));
      outcome = winner >= 1 && winner <= names.length ? text("releves.gagnant", { name: names[winner - 1] })
        : text("releves.sans-gagnant");
    }
    return `${date} \u2014 ${names.join(", ")} \u2014 ${outcome}`;
  }

  const section = document.createElement("section");
  section.id = "releves";
  section.hidden = true;
  section.setAttribute("aria-labelledby", "titre-releves");
  section.innerHTML = `<h2 id="titre-releves"></h2><ul id="liste-releves"></ul>
    <div class="boutons"><button type="button" id="importer-releve"></button>
    <button type="button" id="ouvrir-bilan"></button></div>
    <input id="fichier-releve" type="file" accept=".txt,text/plain" hidden>
    <p id="message-releves" role="status"></p>`;
  const field = (id) => section.querySelector(`#${id}`);
  field("titre-releves").textContent = text("releves.titre");
  field("importer-releve").textContent = text("releves.importer");
  field("ouvrir-bilan").textContent = text("releves.bilan");
  const list = field("liste-releves");
  const chooser = field("fichier-releve");
  const say = (words) => { field("message-releves").textContent = words; };
  // Before the panel's own buttons: the records come after the saved games.
  parties.insertBefore(section, document.getElementById("fichier"));

  const download = (name) => trizellePageParts.download(`${folder()}/${name}`, name, "text/plain");

  async function remove(name) {
    if (!window.confirm(text("releves.supprimer-question", { name }))) return;
    Module.FS.unlink(`${folder()}/${name}`);
    await Module.trizelleStorage.flush();
    say(text("releves.supprime", { name }));
    showRecords();
  }

  // The page starts again with the record as the game's --revoir; leaving the replay comes back.
  function replay(name) {
    const record = characters(Module.FS.readFile(`${folder()}/${name}`));
    try {
      sessionStorage.setItem(ReplayKey, JSON.stringify({ name, record }));
    } catch (e) {
      say(text("releves.pas-garde"));
      return;
    }
    location.reload();
  }

  // Shown once the player keeps records or has some: a page without either has its panel as ever.
  function showRecords() {
    const names = recordNames();
    section.hidden = names.length === 0 && !args.includes("--journal");
    list.replaceChildren();
    for (const name of names) {
      const line = document.createElement("li");
      const label = document.createElement("span");
      label.textContent = summary(name);
      label.title = name;
      const again = button(text("releves.revoir"));
      again.className = "revoir";
      again.addEventListener("click", () => replay(name));
      const out = button(text("parties.exporter"));
      out.className = "exporter";
      out.addEventListener("click", () => download(name));
      const gone = button(text("releves.supprimer"));
      gone.className = "supprimer";
      gone.addEventListener("click", () => remove(name));
      line.dataset.fichier = name;
      line.append(label, again, out, gone);
      list.appendChild(line);
    }
    if (names.length === 0) {
      const line = document.createElement("li");
      line.textContent = text("releves.aucun");
      list.appendChild(line);
    }
  }

  // A name of the journal's own letters, never over a record already kept.
  function freeName(chosen) {
    const plain = chosen.replace(/[^A-Za-z0-9._-]/g, "_").replace(/^\.+/, "") || "releve.txt";
    const dot = plain.lastIndexOf(".");
    const [stem, end] = dot > 0 ? [plain.slice(0, dot), plain.slice(dot)] : [plain, ""];
    const taken = new Set(recordNames());
    let name = plain;
    for (let n = 2; taken.has(name); n++) name = `${stem}-${n}${end}`;
    return name;
  }

  // The game's strict reader judges the file before the page keeps it.
  async function takeIn(file) {
    if (file.size > LargestRecord) {
      say(text("releves.trop-grand", { name: file.name }));
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    Module.FS.writeFile(Scratch, bytes);
    let line;
    try {
      line = Module.withCString(Scratch, (at) => Module._trizelle_check_record(at));
    } finally {
      Module.FS.unlink(Scratch);
    }
    if (line < 0) {
      say(text("releves.illisible", { name: file.name }));
      return;
    }
    if (line > 0) {
      say(text("releves.refuse", { name: file.name, line, why: Module.trizelleReviewAnswer }));
      return;
    }
    try { Module.FS.mkdir(folder()); } catch (e) { /* already there */ }
    const name = freeName(file.name);
    Module.FS.writeFile(`${folder()}/${name}`, bytes);
    const kept = await Module.trizelleStorage.flush();
    say(text(kept ? "releves.importe" : "releves.visite", { name }));
    showRecords();
  }

  document.getElementById("ouvrir-parties").addEventListener("click", () => {
    say("");
    showRecords();
  });
  trizellePageParts.offerFile(field("importer-releve"), chooser, running, () => say(text("parties.pas-pret")), takeIn);

  // ---- The statistics, as --bilan prints them ----

  const statistics = document.createElement("section");
  statistics.id = "bilan";
  statistics.hidden = true;
  statistics.setAttribute("aria-labelledby", "titre-bilan");
  statistics.innerHTML = `<h2 id="titre-bilan"></h2><pre id="table-bilan"></pre>
    <div class="boutons"><button type="button" id="fermer-bilan"></button></div>`;
  document.body.appendChild(statistics);
  statistics.querySelector("#titre-bilan").textContent = text("bilan.titre");
  statistics.querySelector("#fermer-bilan").textContent = text("fermer");
  const closeStatistics = () => {
    statistics.hidden = true;
    field("ouvrir-bilan").focus({ preventScroll: true });
  };
  field("ouvrir-bilan").addEventListener("click", () => {
    if (!running()) {
      say(text("parties.pas-pret"));
      return;
    }
    Module._trizelle_statistics();
    statistics.querySelector("#table-bilan").textContent = Module.trizelleReviewAnswer;
    statistics.hidden = false;
    statistics.querySelector("#fermer-bilan").focus({ preventScroll: true });
  });
  statistics.querySelector("#fermer-bilan").addEventListener("click", closeStatistics);
  // Escape closes it before the panel under it.
  window.addEventListener("keydown", (event) => {
    if (event.key !== "Escape" || statistics.hidden) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    closeStatistics();
  }, true);

  const style = document.createElement("style");
  style.textContent = `
    #releves h2 { font-size: 16px; }
    #releves[hidden], #bilan[hidden], #revoir-jeu[hidden] { display: none; }
    #bilan { position: fixed; inset: 0; margin: auto; max-width: 40em; height: fit-content; max-height: calc(100% - 32px);
             box-sizing: border-box; overflow: auto; padding: 12px 16px; background: #0aa; color: #000;
             border: 4px solid #00a; z-index: 5; }
    #bilan h2 { margin: 0 0 8px; font-size: 18px; color: #fff; }
    #bilan pre { font-size: 15px; white-space: pre-wrap; }
    #revoir-jeu { order: 1; flex: 1 1 100%; display: grid; grid-template-columns: repeat(auto-fill, minmax(52px, 1fr)); gap: 6px; }
    #revoir-jeu .large { grid-column: span 2; }
    /* The replay reads only its keys: the menu and the hint would wait in the mouse's queue for the game after it. */
    body.revoir #menu-jeu, body.revoir #conseil { display: none; }`;
  document.head.appendChild(style);

  // ---- The replay's strip: each button a key of the replay ----

  const replaying = typeof Module !== "undefined" && Module.trizelleReplay;
  if (replaying) {
    const group = document.createElement("div");
    group.id = "revoir-jeu";
    group.setAttribute("role", "group");
    group.setAttribute("aria-label", text("revoir", { name: Module.trizelleReplay.name }));
    let playedOn = false;
    const keys = [
      ["revoir.debut", "Home", "|\u25c0"], ["revoir.recul", "ArrowLeft", "\u25c0"], ["revoir.lecture", " ", "\u25b6\u2016"],
      ["revoir.avance", "ArrowRight", "\u25b6"], ["revoir.fin", "End", "\u25b6|"],
      ["revoir.jouer", "Enter", null], ["revoir.quitter", "Escape", null],
    ];
    for (const [key, name, symbol] of keys) {
      const made = button(symbol || text(key));
      made.dataset.touche = name;
      made.dataset.revoir = key;
      if (symbol) made.setAttribute("aria-label", text(key));
      else made.className = "large";
      made.addEventListener("click", () => {
        if (!listening()) return;
        if (name === "Enter") playedOn = true;
        pressKey(name);
      });
      group.appendChild(made);
    }
    strip.insertBefore(group, strip.firstChild);
    document.body.classList.add("revoir");
    // Played on from here: the game reads the board again, and the strip is the game's own.
    document.addEventListener("trizelle-reading", (event) => {
      if (!playedOn || !event.detail.mouse) return;
      group.remove();
      document.body.classList.remove("revoir");
    });
    // Left: the page starts again as it was, with the game in progress taken up.
    document.addEventListener("trizelle-end", () => {
      if (!document.body.classList.contains("revoir")) return;
      if (Module.trizelleKeptGame && Module.trizelleKeptGame.keepAcrossRestart) Module.trizelleKeptGame.keepAcrossRestart();
      location.reload();
    });
  }

  // ---- The hint at a person's turn: the middle button on the board, as on the desktop ----

  if (args.includes("--conseil")) {
    const hint = button(text("conseil"), "conseil");
    const ask = () => {
      if (!listening()) return;
      const page = Module.trizellePage;
      // A press within the game's pause would be lost.
      if (page.pausing) {
        setTimeout(ask, 20);
        return;
      }
      const point = Module._trizelle_advice_point();
      if (point < 0) return;
      const x = Math.floor(point / 1024) + 0.5;
      const y = (point % 1024) + 0.5;
      Module._web_pointer_event(1, 1, x, 640, y, 480);
      setTimeout(() => { if (listening()) Module._web_pointer_event(2, 1, x, 640, y, 480); }, ClickMs);
      canvas.focus({ preventScroll: true });
    };
    hint.addEventListener("click", ask);
    strip.insertBefore(hint, document.getElementById("ouvrir-parties"));
  }
})();
