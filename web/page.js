// The page around the board: the full-screen control, the strip shown once the board is, and the
// offline copy that lets the game start, once visited, with no network.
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
  // can show, the storage be kept, and the offline copy be made.
  document.body.classList.add("pret");
  // A browser short of room may otherwise clear the saved games of a site it thinks little used.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("service_worker.js").catch((error) => console.warn(`offline copy: ${error}`));
  }
})();
