// Touch play on the board: a tap is a left click where the finger was lifted; a finger held half a
// second, or a tap with two fingers, is a right click, which jumps and lets the chain go on.
"use strict";

(() => {
  const LongPressMs = 500;
  // How long a tap holds the button down once it is known: a quick click of a hand.
  const TapMs = 60;
  const canvas = document.getElementById("canvas");
  const field = document.getElementById("saisie");
  document.documentElement.style.setProperty("--appui-long", `${LongPressMs}ms`);

  const fingers = new Set();
  // The touch under way: when it began, the finger that places it, where that finger is.
  let touch = null;

  const isFinger = (event) => event.pointerType === "touch" || event.pointerType === "pen";
  const listening = () => typeof Module !== "undefined" && Module.trizellePage && Module.trizellePage.listening;
  const cue = (name, shown) => document.body.classList.toggle(name, shown);

  // Where the finger is, as the mouse reports it: a whole-pixel position stands for the middle of
  // the screen pixel there.
  const middle = (position) => (Number.isInteger(position) ? position + 0.5 : position);

  let release = 0;
  const letGo = () => {
    clearTimeout(release);
    release = 0;
    if (listening()) Module._web_touch_release();
  };

  function click(right, at) {
    if (!listening()) return;
    if (release) letGo();
    const box = canvas.getBoundingClientRect();
    const wantsText = Module._web_touch_press(right ? 2 : 1, middle(at.x) - box.left, box.width,
      middle(at.y) - box.top, box.height);
    release = setTimeout(letGo, TapMs);
    // The on-screen keyboard comes up only for a focus given while the finger is being lifted.
    if (wantsText && document.activeElement !== field) field.focus({ preventScroll: true });
  }

  canvas.addEventListener("pointerdown", (event) => {
    if (!isFinger(event)) return;
    event.preventDefault();
    fingers.add(event.pointerId);
    if (touch) {
      touch.right = true;
      cue("appui-droit", true);
      return;
    }
    if (canvas.setPointerCapture) canvas.setPointerCapture(event.pointerId);
    touch = { started: event.timeStamp, finger: event.pointerId, x: event.clientX, y: event.clientY, right: false };
    cue("appui", true);
  });

  canvas.addEventListener("pointermove", (event) => {
    if (!touch || event.pointerId !== touch.finger) return;
    touch.x = event.clientX;
    touch.y = event.clientY;
  });

  function lifted(event, cancelled) {
    if (!fingers.delete(event.pointerId)) return;
    if (event.pointerId === touch.finger) {
      touch.x = event.clientX;
      touch.y = event.clientY;
      touch.finger = null;
    }
    touch.cancelled = touch.cancelled || cancelled;
    if (fingers.size > 0) return;
    cue("appui", false);
    cue("appui-droit", false);
    if (!touch.cancelled) tap(touch.right || event.timeStamp - touch.started >= LongPressMs, { x: touch.x, y: touch.y });
    touch = null;
  }

  // The game's pacing pause after a move drops what is pressed within it, and a person taps as soon
  // as the board changes: a tap lifted within a pause is the game's when the pause is over
  // (platform/web/page_input.cpp), the last one only, as one click.
  function tap(right, at) {
    const page = listening() ? Module.trizellePage : null;
    if (page && page.pausing) {
      page.afterPause = () => click(right, at);
      return;
    }
    click(right, at);
  }

  canvas.addEventListener("pointerup", (event) => lifted(event, false));
  canvas.addEventListener("pointercancel", (event) => lifted(event, true));
  // Without this the browser would make up mouse events, a click and a focus change of its own
  // from the touch, and a double tap would zoom.
  canvas.addEventListener("touchstart", (event) => event.preventDefault(), { passive: false });
})();
