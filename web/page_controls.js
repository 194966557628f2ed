// The page's own controls around the board: the in-game menu as buttons a finger can hit, a note
// over the page that explains the game on the first visit, Escape that closes a panel, and the keys kept for the
// game only while the focus is on it.
"use strict";

(() => {
  const { text } = trizellePageTexts;
  // The six commands in the order of the menu panel's rows.
  const commands = [text("menu.nouvelle-partie"), text("menu.sauvegarder"), text("menu.charger"), text("menu.annuler"),
    text("menu.a-propos"), text("menu.quitter")];
  const SeenKey = "trizelle.accueil";
  // How long a button of the menu is held down: a quick click of a hand, as a tap's.
  const ClickMs = 60;

  const strip = document.getElementById("commandes");
  const canvas = document.getElementById("canvas");
  const listening = () => typeof Module !== "undefined" && Module.trizellePage && Module.trizellePage.listening;
  const { button } = trizellePageParts;

  // The six commands: a press and a release in the middle of the command's row of the menu panel
  // (button k's rows are 15k - 10 to 15k + 2, its columns 5 to 135), as the mouse makes them.
  const menu = document.createElement("div");
  menu.id = "menu-jeu";
  menu.setAttribute("role", "group");
  menu.setAttribute("aria-label", text("menu"));
  commands.forEach((name, i) => {
    const command = button(name);
    command.dataset.commande = String(i + 1);
    if (i === 4) command.setAttribute("aria-label", text("menu.a-propos.nom"));
    command.addEventListener("click", () => {
      if (!listening()) return;
      const row = 15 * (i + 1) - 4;
      Module._web_pointer_event(1, 0, 70.5, 640, row + 0.5, 480);
      setTimeout(() => { if (listening()) Module._web_pointer_event(2, 0, 70.5, 640, row + 0.5, 480); }, ClickMs);
      // What the command opens in the game (a file name to type) reads the keys.
      canvas.focus({ preventScroll: true });
    });
    menu.appendChild(command);
  });
  strip.insertBefore(menu, strip.firstChild);

  // The note of the first visit, over the page beside the strip (over the board, which it leaves
  // as it is); the strip's help brings it back.
  const note = document.createElement("section");
  note.id = "accueil";
  note.setAttribute("aria-labelledby", "titre-accueil");
  const title = document.createElement("h2");
  title.id = "titre-accueil";
  title.textContent = text("accueil.titre");
  const lines = document.createElement("ul");
  for (const words of [text("accueil.pion"), text("accueil.chaine"), text("accueil.menu")]) {
    const line = document.createElement("li");
    line.textContent = words;
    lines.appendChild(line);
  }
  const understood = button(text("accueil.compris"), "compris");
  note.append(title, lines, understood);
  const help = button(text("accueil.ouvrir"), "ouvrir-accueil");
  help.setAttribute("aria-expanded", "false");
  const showNote = (shown) => {
    note.hidden = !shown;
    help.setAttribute("aria-expanded", String(shown));
  };
  let seen = false;
  try {
    seen = localStorage.getItem(SeenKey) === "1";
    localStorage.setItem(SeenKey, "1");
  } catch (e) {
    seen = false;
  }
  showNote(!seen);
  understood.addEventListener("click", () => {
    showNote(false);
    help.focus({ preventScroll: true });
  });
  help.addEventListener("click", () => {
    showNote(note.hidden);
    if (!note.hidden) understood.focus({ preventScroll: true });
  });
  document.body.appendChild(note);
  strip.insertBefore(help, document.getElementById("aide"));

  // The settings open as a panel over the page: it gets a button that closes it.
  document.addEventListener("toggle", (event) => {
    const settings = event.target;
    if (!settings || settings.id !== "reglages" || !settings.open || settings.querySelector(".fermer")) return;
    const close = button(text("fermer"));
    close.className = "fermer";
    close.addEventListener("click", () => {
      settings.open = false;
      settings.querySelector("summary").focus({ preventScroll: true });
    });
    settings.appendChild(close);
  }, true);

  // Escape closes the panel on top, and the focus goes back to what opened it; the game does not
  // see that key.
  const panels = [
    { open: () => !note.hidden, close: () => understood.click() },
    { open: () => isShown("en-ligne"), close: () => document.getElementById("fermer-en-ligne").click(), opener: "ouvrir-en-ligne" },
    { open: () => isShown("parties"), close: () => document.getElementById("fermer-parties").click(), opener: "ouvrir-parties" },
    { open: () => !!document.querySelector("#reglages[open]"),
      close: () => { document.getElementById("reglages").open = false; }, opener: "reglages" },
  ];
  function isShown(id) {
    const panel = document.getElementById(id);
    return !!panel && !panel.hidden;
  }
  window.addEventListener("keydown", (event) => {
    if (event.key !== "Escape") return;
    const panel = panels.find((candidate) => candidate.open());
    if (!panel) return;
    event.preventDefault();
    event.stopPropagation();
    panel.close();
    const opener = panel.opener && document.getElementById(panel.opener);
    if (opener) (opener.querySelector("summary") || opener).focus({ preventScroll: true });
  }, true);

  // The board's focus ring is for the player who moves with Tab.
  window.addEventListener("keydown", (event) => { if (event.key === "Tab") document.body.classList.add("tabule"); }, true);
  window.addEventListener("pointerdown", () => document.body.classList.remove("tabule"), true);
  // A press on the board gives it the focus, which the game's own mouse handling keeps from it, so
  // that the keys are the game's again; the field of the on-screen keyboard keeps it.
  canvas.addEventListener("pointerdown", () => {
    const focused = document.activeElement;
    if (focused !== canvas && !(focused && focused.id === "saisie")) canvas.focus({ preventScroll: true });
  });
})();
