// A magnifier under the finger: while a finger is held on the board, a round view above it shows
// the board there four times larger, centred on where a tap lifted now would act (a hole's middle
// when one is near enough), so that the player sees which hole the finger covers.
"use strict";

(() => {
  const Zoom = 4;
  // The view's side in CSS pixels, and how far above the finger its middle lies.
  const Side = 128;
  const Above = 96;
  const canvas = document.getElementById("canvas");
  const loupe = document.createElement("canvas");
  loupe.id = "loupe";
  loupe.hidden = true;
  loupe.setAttribute("aria-hidden", "true");
  document.body.appendChild(loupe);
  const context = loupe.getContext("2d");

  let held = null;
  let frame = 0;
  const listening = () => typeof Module !== "undefined" && Module.trizellePage && Module.trizellePage.listening;
  const isFinger = (event) => event.pointerType === "touch" || event.pointerType === "pen";

  // Where a tap would act, in picture pixels, and whether that is a hole's middle.
  function target() {
    const box = canvas.getBoundingClientRect();
    const middle = (v) => (Number.isInteger(v) ? v + 0.5 : v);
    const found = Module._web_tap_target(middle(held.x) - box.left, box.width, middle(held.y) - box.top, box.height);
    return { x: (found >> 10) & 1023, y: found & 1023, hole: (found >> 20) === 1 };
  }

  function draw() {
    frame = 0;
    if (!held || !listening()) return;
    const ratio = window.devicePixelRatio || 1;
    const size = Math.round(Side * ratio);
    if (loupe.width !== size) loupe.width = loupe.height = size;
    const at = target();
    const span = Side / Zoom;
    context.imageSmoothingEnabled = false;
    context.fillStyle = "#000";
    context.fillRect(0, 0, size, size);
    context.drawImage(canvas, at.x + 0.5 - span / 2, at.y + 0.5 - span / 2, span, span, 0, 0, size, size);
    // The place the tap goes to: a ring round the hole, or a cross at the very pixel.
    context.strokeStyle = "#ff5";
    context.lineWidth = 2 * ratio;
    context.beginPath();
    if (at.hole) context.arc(size / 2, size / 2, 9 * Zoom * ratio, 0, 2 * Math.PI);
    else {
      context.moveTo(size / 2 - 10 * ratio, size / 2);
      context.lineTo(size / 2 + 10 * ratio, size / 2);
      context.moveTo(size / 2, size / 2 - 10 * ratio);
      context.lineTo(size / 2, size / 2 + 10 * ratio);
    }
    context.stroke();
    loupe.dataset.cible = `${at.x},${at.y}${at.hole ? ",trou" : ""}`;
    // Above the finger, or below it near the top; always on the screen.
    const left = Math.min(Math.max(held.x - Side / 2, 0), innerWidth - Side);
    let top = held.y - Above - Side / 2;
    if (top < 0) top = held.y + Above - Side / 2;
    loupe.style.left = `${left}px`;
    loupe.style.top = `${Math.min(Math.max(top, 0), innerHeight - Side)}px`;
    loupe.hidden = false;
    // The board may change under a held finger (a chain's jump): the view follows while it is held.
    frame = requestAnimationFrame(draw);
  }

  function end(event) {
    if (!held || event.pointerId !== held.finger) return;
    held = null;
    cancelAnimationFrame(frame);
    frame = 0;
    loupe.hidden = true;
  }

  canvas.addEventListener("pointerdown", (event) => {
    if (!isFinger(event) || held) return;
    held = { finger: event.pointerId, x: event.clientX, y: event.clientY };
    if (!frame) frame = requestAnimationFrame(draw);
  });
  canvas.addEventListener("pointermove", (event) => {
    if (!held || event.pointerId !== held.finger) return;
    held.x = event.clientX;
    held.y = event.clientY;
  });
  canvas.addEventListener("pointerup", end);
  canvas.addEventListener("pointercancel", end);
})();
