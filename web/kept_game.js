// The game in progress kept for the page's next visit: after every completed turn the game hands
// it over (control/kept_game.cpp) in its own saved-file format, and it stays in the page's storage,
// apart from the saved games. A page opened again offers to take it up; one started again by the
// page itself (a setting changed, a new version) takes it up at once and says so.
"use strict";

(() => {
  const { text } = trizellePageTexts;
  const Key = "trizelle.partie";
  // Set by the page just before it starts itself again: the game is taken up without asking.
  const AtOnce = "trizelle.partie.reprendre";
  const Header = "*Ne pas modifier*";

  const characters = (bytes) => String.fromCharCode(...bytes);
  const bytes = (kept) => Uint8Array.from(kept, (character) => character.charCodeAt(0) & 0xff);
  function stored() {
    try {
      const record = JSON.parse(localStorage.getItem(Key) || "null");
      // A game taken up that the game never settled was refused by its loader (other rules, a
      // damaged record): offered again, it would end the page the same way at every visit.
      if (record && record.taking) {
        forget();
        return null;
      }
      if (record && typeof record.game === "string" && typeof record.name === "string" &&
          record.game.startsWith(Header)) return record;
    } catch (e) { /* a browser that keeps nothing, or a record of no use */ }
    return null;
  }
  const forget = () => { try { localStorage.removeItem(Key); } catch (e) { /* nothing kept */ } };

  let wanted = false;
  Module.trizelleKeptGame = {
    keep(game, name) {
      try {
        if (game.length === 0) forget();
        else localStorage.setItem(Key, JSON.stringify({ game: characters(game), name: characters(name) }));
      } catch (e) { /* the game goes on; only its next visit loses it */ }
    },
    // Called by the game at its main menu: the kept game's bytes go to `file`.
    take(file) {
      const record = wanted ? stored() : null;
      wanted = false;
      if (!record) return null;
      try { localStorage.setItem(Key, JSON.stringify({ ...record, taking: true })); } catch (e) { /* kept as it was */ }
      Module.FS.writeFile(file, bytes(record.game));
      return bytes(record.name);
    },
  };

  // The upper half of code page 437, in which the game writes its names.
  const UpperHalf = "\u00c7\u00fc\u00e9\u00e2\u00e4\u00e0\u00e5\u00e7\u00ea\u00eb\u00e8\u00ef\u00ee\u00ec\u00c4\u00c5" +
    "\u00c9\u00e6\u00c6\u00f4\u00f6\u00f2\u00fb\u00f9\u00ff\u00d6\u00dc\u00a2\u00a3\u00a5\u20a7\u0192" +
    "\u00e1\u00ed\u00f3\u00fa\u00f1\u00d1\u00aa\u00ba\u00bf\u2310\u00ac\u00bd\u00bc\u00a1\u00ab\u00bb" +
    "\u2591\u2592\u2593\u2502\u2524\u2561\u2562\u2556\u2555\u2563\u2551\u2557\u255d\u255c\u255b\u2510" +
    "\u2514\u2534\u252c\u251c\u2500\u253c\u255e\u255f\u255a\u2554\u2569\u2566\u2560\u2550\u256c\u2567" +
    "\u2568\u2564\u2565\u2559\u2558\u2552\u2553\u256b\u256a\u2518\u250c\u2588\u2584\u258c\u2590\u2580" +
    "\u03b1\u00df\u0393\u03c0\u03a3\u03c3\u00b5\u03c4\u03a6\u0398\u03a9\u03b4\u221e\u03c6\u03b5\u2229" +
    "\u2261\u00b1\u2265\u2264\u2320\u2321\u00f7\u2248\u00b0\u2219\u00b7\u221a\u207f\u00b2\u25a0\u00a0";
  const shown = (kept) => kept.replace(/[\u0080-\u00ff]/g, (character) => UpperHalf[character.charCodeAt(0) - 0x80]);

  // The names on the kept game's lines after the current player and the count.
  function names(record) {
    const lines = record.game.split("\r\n");
    const count = Number(lines[2]);
    return Number.isInteger(count) && count > 0 ? shown(lines.slice(3, 3 + count).join(", ")) : "";
  }

  const panel = document.createElement("section");
  panel.id = "reprise";
  panel.hidden = true;
  panel.setAttribute("aria-labelledby", "titre-reprise");
  panel.innerHTML = `<h2 id="titre-reprise"></h2><p id="texte-reprise"></p>
    <div class="boutons"><button type="button" id="reprendre"></button>
    <button type="button" id="nouvelle-partie"></button></div>`;
  document.body.appendChild(panel);
  const style = document.createElement("style");
  style.textContent = `
    #reprise { position: fixed; inset: 0; margin: auto; max-width: 30em; height: fit-content;
               max-height: calc(100% - 32px); box-sizing: border-box; overflow: auto; padding: 12px 16px;
               background: #0aa; color: #000; border: 4px solid #00a; }
    #reprise[hidden] { display: none; }
    #reprise h2 { margin: 0 0 8px; font-size: 18px; color: #fff; }
    #reprise .boutons { display: flex; flex-wrap: wrap; gap: 8px; }`;
  document.head.appendChild(style);
  const field = (id) => document.getElementById(id);
  field("titre-reprise").textContent = text("reprise.titre");
  field("reprendre").textContent = text("reprise.reprendre");
  field("nouvelle-partie").textContent = text("reprise.nouvelle");

  function takeUp() {
    wanted = true;
    panel.hidden = true;
    const page = Module.trizellePage;
    if (page && page.wake) page.wake();
  }
  field("reprendre").addEventListener("click", takeUp);
  // A person who goes to the board instead has chosen it: the kept game waits for the next visit.
  document.getElementById("canvas").addEventListener("pointerdown", () => { panel.hidden = true; });
  field("nouvelle-partie").addEventListener("click", () => {
    forget();
    panel.hidden = true;
  });

  // The page's own start-up after a change: the setting or the version, never the game, changed.
  Module.trizelleKeptGame.keepAcrossRestart = () => {
    try { if (stored()) sessionStorage.setItem(AtOnce, "1"); } catch (e) { /* nothing kept */ }
  };

  // An online room keeps its own game, as a replay shows a record; the kept one waits for a page
  // without either.
  const online = /(^|[#&])(room|online)=/.test(location.hash);
  const record = online || Module.trizelleReplay ? null : stored();
  let atOnce = false;
  try {
    atOnce = sessionStorage.getItem(AtOnce) === "1";
    sessionStorage.removeItem(AtOnce);
  } catch (e) { /* nothing kept */ }
  if (!record || typeof Module._trizelle_import_game !== "function") return;
  if (atOnce) {
    takeUp();
    const notice = document.createElement("p");
    notice.id = "reprise-faite";
    notice.setAttribute("role", "status");
    notice.textContent = text("reprise.faite");
    notice.style.cssText = "position: fixed; left: 8px; bottom: 48px; margin: 0; padding: 4px 8px; " +
      "background: #00a; color: #fff; pointer-events: none;";
    document.body.appendChild(notice);
    setTimeout(() => notice.remove(), 6000);
    return;
  }
  field("texte-reprise").textContent = text("reprise.offre", { names: names(record) });
  panel.hidden = false;
  field("reprendre").focus({ preventScroll: true });
})();
