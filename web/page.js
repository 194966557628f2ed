// The page around the board: the full-screen control, and the offline copy that lets the game
// start, once visited, with no network.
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
      button.textContent = current() ? "Quitter le plein \u00e9cran" : "Plein \u00e9cran";
    };
    button.addEventListener("click", () => {
      const asked = current() ? leave.call(document) : enter.call(root, { navigationUI: "hide" });
      if (asked && asked.catch) asked.catch(() => {});
    });
    document.addEventListener("fullscreenchange", label);
    document.addEventListener("webkitfullscreenchange", label);
  }

  // After the first picture, so that the copy never holds the game back.
  if ("serviceWorker" in navigator) {
    window.addEventListener("load", () => {
      navigator.serviceWorker.register("service_worker.js").catch((error) => console.warn(`offline copy: ${error}`));
    });
  }
})();
