// The offline copy (service_worker.js) and its new versions: a new version, once in the browser,
// waits for the old one's pages to close; the page says it is there, and "recharger" has it take
// over at once and starts the page again, the game in progress taken up at its last completed turn.
"use strict";

(() => {
  const { text } = trizellePageTexts;
  if (!("serviceWorker" in navigator)) return;
  let asked = false;

  function offer(worker) {
    if (document.getElementById("nouvelle-version")) return;
    const notice = document.createElement("p");
    notice.id = "nouvelle-version";
    notice.setAttribute("role", "status");
    notice.style.cssText = "position: fixed; right: 8px; bottom: 48px; margin: 0; padding: 4px 8px; " +
      "background: #00a; color: #fff; display: flex; align-items: center; gap: 8px; z-index: 1;";
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = text("version.recharger");
    notice.append(`${text("version.nouvelle")} \u2014 `, button);
    button.addEventListener("click", () => {
      asked = true;
      button.disabled = true;
      if (window.Module && Module.trizelleKeptGame) Module.trizelleKeptGame.keepAcrossRestart();
      worker.postMessage("activate");
    });
    document.body.appendChild(notice);
  }

  navigator.serviceWorker.addEventListener("controllerchange", () => {
    if (asked) location.reload();
  });
  navigator.serviceWorker.register("service_worker.js").then((registration) => {
    // A page the offline copy serves already: what installs now is a new version.
    const waited = (worker) => {
      if (worker.state === "installed" && navigator.serviceWorker.controller) offer(worker);
    };
    if (registration.waiting) waited(registration.waiting);
    registration.addEventListener("updatefound", () => {
      const worker = registration.installing;
      if (worker) worker.addEventListener("statechange", () => waited(worker));
    });
  }).catch((error) => console.warn(`offline copy: ${error}`));
})();
