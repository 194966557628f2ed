// A dialog answers a click on its button at once, also right after a burst of quick clicks far
// faster than a hand's (as the random-input test makes them): the game does not work through
// the burst one held press after the other before it gets to the click.
import assert from "node:assert/strict";
import { resolve } from "node:path";
import { test } from "node:test";
import { canvasPicture, openPage, pagePoint, pageScriptsLoaded, servedPages } from "./browser_page.mjs";
import { aboutMenuButton, buttons, openDialog, pressAndWait, settledPicture } from "./dialog_buttons.mjs";

const site = resolve(process.env.TRIZELLE_WEB_SITE || "../../build/web/site");
const served = servedPages(site);

// Quick clicks where the open dialog has no button (its title), as fast as the browser takes them.
async function burst(page, count) {
  const point = await pagePoint(page, 300, 165);
  for (let i = 0; i < count; i++) await page.mouse.click(point.x, point.y);
}

// Waits up to `timeoutMs` for `done(picture)` without touching the page.
async function waitFor(page, done, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    if (done(await canvasPicture(page))) return true;
    await page.waitForTimeout(25);
  }
  return false;
}

async function mainMenu(context) {
  const page = await openPage(context, `${served.server.url}?20`);
  await pageScriptsLoaded(page);
  await settledPicture(page, { quietMs: 500 });
  return page;
}

const cases = [
  { name: "the file-name dialog of Charger, its Annuler", open: [70, 41], dialog: "fileName", close: buttons.pairCancel },
  { name: "the about box, its OK", open: aboutMenuButton, dialog: "okBox", close: buttons.ok },
];

for (const { name, open, dialog, close } of cases) {
  test(`${name} answers the first click after 300 quick clicks`, async () => {
    const context = await served.browser.newContext({ viewport: { width: 900, height: 700 } });
    const page = await mainMenu(context);
    const opened = await pressAndWait(page, open, (picture) => openDialog(picture) === dialog);
    assert.notEqual(opened, null, `${dialog} did not open`);
    await burst(page, 300);
    assert.equal(openDialog(await canvasPicture(page)), dialog, "quick clicks off the buttons keep it open");
    const took = await pressAndWait(page, close.press, (picture) => openDialog(picture) === null, 2000);
    assert.notEqual(took, null, `${dialog}: the click on its button was not answered within 2 s`);
    await context.close();
  });
}

// The dialog reads the keyboard and the mouse in turn: a quick click on Annuler that comes right
// behind two others is taken once their presses have had their time, with nothing more from the
// mouse or the keyboard to wake the game.
test("the file-name dialog takes a quick click on Annuler right after two others, with no event after it", async () => {
  const context = await served.browser.newContext({ viewport: { width: 900, height: 700 } });
  const page = await mainMenu(context);
  assert.notEqual(await pressAndWait(page, [70, 41], (picture) => openDialog(picture) === "fileName"), null);
  await settledPicture(page, { quietMs: 500 });
  const title = await pagePoint(page, 300, 165);
  const cancel = await pagePoint(page, ...buttons.pairCancel.press);
  await page.mouse.click(title.x, title.y);
  await page.mouse.click(title.x, title.y);
  await page.mouse.click(cancel.x, cancel.y);
  assert.ok(await waitFor(page, (picture) => openDialog(picture) === null, 2000),
    "the click on Annuler waited in the queue for another event");
  await context.close();
});
