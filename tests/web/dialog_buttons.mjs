// The game's dialogs as the picture shows them: which one is open, and where its buttons are, so
// that a test presses the real buttons and reads what they did.
import { canvasPicture, clickPicture } from "./browser_page.mjs";

// The buttons, inclusive: the file-name dialog's pair and the single "OK" of the about box and
// the player setup; a point well inside each, clear of its label.
export const buttons = {
  pairOk: { x1: 230, y1: 340, x2: 300, y2: 355, press: [240, 348] },
  pairCancel: { x1: 330, y1: 340, x2: 400, y2: 355, press: [390, 348] },
  ok: { x1: 290, y1: 340, x2: 340, y2: 355, press: [298, 348] },
};
// The menu panel's "?", in the main menu and in a game alike.
export const aboutMenuButton = [70, 71];

const Cyan = 3;
const LightGrey = 7;
const White = 15;
const at = (picture, x, y) => picture[y * 640 + x];

// A raised button: its face grey beside its label, its top and left edges white.
function raised(picture, { x1, y1, x2 }) {
  return at(picture, x1, y1 + 5) === White && at(picture, x1 + 4, y1 + 2) === LightGrey &&
    at(picture, x2 - 1, y1 + 2) === LightGrey && at(picture, x1 + 4, y1 + 13) === LightGrey;
}

// "fileName" (OK and Annuler), "okBox" (the about box or the player setup), or null.
export function openDialog(picture) {
  const between = at(picture, 315, 347) === Cyan;
  if (between && raised(picture, buttons.pairOk) && raised(picture, buttons.pairCancel)) return "fileName";
  if (at(picture, 285, 347) === Cyan && at(picture, 345, 347) === Cyan && raised(picture, buttons.ok)) return "okBox";
  return null;
}

// Where every dialog stands, inclusive.
export const dialogArea = { x1: 180, y1: 150, x2: 450, y2: 370 };

// How many pixels differ between two pictures, in `area` (the whole picture by default).
export function changedPixels(a, b, area = { x1: 0, y1: 0, x2: 639, y2: 479 }) {
  let count = 0;
  for (let y = area.y1; y <= area.y2; y++) {
    for (let x = area.x1; x <= area.x2; x++) count += a[y * 640 + x] !== b[y * 640 + x] ? 1 : 0;
  }
  return count;
}

// Waits until the picture has stayed the same for `quietMs`, up to `timeoutMs`; gives the picture
// and whether it settled (a fireworks screen never does).
export async function settledPicture(page, { quietMs = 1000, timeoutMs = 15000 } = {}) {
  const deadline = Date.now() + timeoutMs;
  let picture = await canvasPicture(page);
  let since = Date.now();
  while (Date.now() < deadline) {
    await page.waitForTimeout(100);
    const now = await canvasPicture(page);
    if (changedPixels(now, picture) > 0) {
      picture = now;
      since = Date.now();
    } else if (Date.now() - since >= quietMs) {
      return { picture, settled: true };
    }
  }
  return { picture, settled: false };
}

// Presses `button` as a hand does and waits up to `timeoutMs` for `done(picture)`; gives the
// milliseconds it took, or null when it never came.
export async function pressAndWait(page, button, done, timeoutMs = 3000) {
  const start = Date.now();
  await clickPicture(page, ...button);
  while (Date.now() - start < timeoutMs) {
    if (done(await canvasPicture(page))) return Date.now() - start;
    await page.waitForTimeout(25);
  }
  return null;
}
