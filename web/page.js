// The page around the board: the full-screen control, the strip shown once the board is, and the
// storage kept (the offline copy is new_version.js's).
"use strict";

(() => {
  const root = document.documentElement;
  const button = document.getElementById("plein-ecran");
  const enter = root.requestFullscreen || root.webkitRequestFullscreen;
  const leave = document.exitFullscreen || document.webkitExitFullscreen;
  const current = () => document.fullscreenElement || document.webkitFullscreenElement;

  if (enter && (document.fullscreenEnabled || document.webkitFullscreenEnabled)) {
    button.hidden = false;
    const label = () => {
      button.textContent = trizellePageTexts.text(current() ? "plein-ecran.quitter" : "plein-ecran");
    };
    button.addEventListener("click", () => {
      const asked = current() ? leave.call(document) : enter.call(root, { navigationUI: "hide" });
      if (asked && asked.catch) asked.catch(() => {});
    });
    document.addEventListener("fullscreenchange", label);
    document.addEventListener("webkitfullscreenchange", label);
  }

  // The last of the page's scripts, loaded once the first picture is out: the strip's controls
  // can show, and the storage be kept.
  document.body.classList.add("pret");
  // A browser short of room may otherwise clear the saved games of a site it thinks little used.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
})();
