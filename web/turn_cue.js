// The strip's cue that the game waits for a person: shown while the game sleeps until someone
// taps, clicks or types (platform/web/page_input.cpp sets it), gone from a press until then.
"use strict";

(() => {
  const { text } = trizellePageTexts;
  const strip = document.getElementById("commandes");
  const cue = document.createElement("span");
  cue.id = "a-vous";
  cue.setAttribute("aria-hidden", "true");
  cue.textContent = text("attente");
  strip.insertBefore(cue, document.getElementById("ouvrir-parties"));
  const style = document.createElement("style");
  style.textContent = `
    #a-vous { visibility: hidden; color: #5f5; font-weight: bold; white-space: nowrap; }
    body.attente #a-vous { visibility: visible; }`;
  document.head.appendChild(style);

  // The press itself ends the wait: the game answers it, pauses or thinks before it waits again.
  const pressed = () => document.body.classList.remove("attente");
  document.getElementById("canvas").addEventListener("pointerdown", pressed);
  document.addEventListener("keydown", pressed);
})();
