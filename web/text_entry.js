// Typing without a keyboard: while the game reads keys, a text field off the screen takes what the
// on-screen keyboard types and hands it on, character by character, and the strip offers the
// arrow keys that move between name lines.
"use strict";

(() => {
  const field = document.getElementById("saisie");
  const keys = document.getElementById("touches");
  // Text kept before the caret, so that the keyboard's backspace always has something to erase;
  // it stands for whatever the game's own text holds.
  const Margin = "          ";
  // What the field holds, a character at a time, and whether the game took each one.
  let known = [];
  let composing = false;

  const ready = () => typeof Module !== "undefined" && Module.trizellePage && Module.trizellePage.listening;
  const pressKey = (name) => Module.withCString(name, (text) => Module._web_page_key(text));

  function reset() {
    field.value = Margin;
    known = Array.from(Margin, (character) => ({ character, taken: true }));
    field.setSelectionRange(Margin.length, Margin.length);
  }

  // Each change is what was erased from the end and what was added after the part that stayed,
  // which also covers a keyboard that rewrites the word being typed.
  field.addEventListener("input", () => {
    const now = Array.from(field.value);
    let same = 0;
    while (same < known.length && same < now.length && known[same].character === now[same]) same++;
    if (ready()) {
      for (const gone of known.slice(same).reverse()) if (gone.taken) pressKey("Backspace");
    }
    known = known.slice(0, same);
    for (const character of now.slice(same)) {
      const taken = ready() && Module.withCString(character, (text) => Module._web_typed_text(text)) > 0;
      known.push({ character, taken });
    }
    if (!composing && (known.length < Margin.length / 2 || known.length > 4 * Margin.length)) reset();
  });
  // The on-screen keyboard's Enter ("done") puts the keyboard away: in the game Enter is a
  // character of the name like any other, one a player on a touch screen never means to type.
  field.addEventListener("keydown", (event) => {
    if (event.key !== "Enter") return;
    event.stopPropagation();
    event.preventDefault();
    field.blur();
  });
  field.addEventListener("compositionstart", () => { composing = true; });
  field.addEventListener("compositionend", () => { composing = false; });
  field.addEventListener("focus", reset);

  // The strip's keys act when the finger or the button goes down, without taking the focus, so
  // that the on-screen keyboard stays up.
  for (const button of keys.querySelectorAll("[data-touche]")) {
    button.addEventListener("pointerdown", (event) => {
      event.preventDefault();
      if (ready()) pressKey(button.dataset.touche);
    });
    button.addEventListener("touchstart", (event) => event.preventDefault(), { passive: false });
    // Pressed from the keyboard (Enter or Space on the focused button): a click with no pointer.
    button.addEventListener("click", (event) => {
      if (event.detail === 0 && ready()) pressKey(button.dataset.touche);
    });
  }
  // Brings the keyboard back after the player sent it away while the game still reads keys.
  const keyboard = document.getElementById("clavier");
  keyboard.addEventListener("touchstart", (event) => event.preventDefault(), { passive: false });
  keyboard.addEventListener("pointerdown", (event) => event.preventDefault());
  const bringKeyboard = () => {
    field.blur();
    field.focus({ preventScroll: true });
  };
  keyboard.addEventListener("pointerup", bringKeyboard);
  keyboard.addEventListener("click", (event) => { if (event.detail === 0) bringKeyboard(); });

  document.addEventListener("trizelle-reading", (event) => {
    document.body.classList.toggle("touches", event.detail.keys);
    if (!event.detail.keys && document.activeElement === field) field.blur();
  });
  // This script comes after the first picture: the program may have said before that it reads keys.
  if (ready() && Module.trizellePage.readsKeys) document.body.classList.add("touches");
})();
