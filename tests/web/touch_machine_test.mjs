// The web machine under a touch screen, through the test's small program: taps and long presses
// become clicks the program reads once each, text typed on the on-screen keyboard becomes key
// bytes, and the page neither zooms nor scrolls.
import assert from "node:assert/strict";
import { test } from "node:test";
import { resolve } from "node:path";
import { openPage, pagePoint, pageScriptsLoaded, servedPages, tapElement, tapPicture, touchPicture, waitForLine } from "./browser_page.mjs";

const served = servedPages(resolve(process.env.TRIZELLE_WEB_FIXTURE || "../../build/web/fixture"));

async function touchPage() {
  const context = await served.browser.newContext({ viewport: { width: 900, height: 700 }, hasTouch: true });
  const page = await openPage(context, served.server.url);
  await waitForLine(page, "ready");
  await pageScriptsLoaded(page);
  return page;
}

const buttonReadings = (page, from) =>
  page.printed.slice(from).filter((line) => /^mouse \d+ \d+ [1-7]$/.test(line));
const keysSince = (page, from) =>
  page.printed.slice(from).filter((line) => line.startsWith("key ")).map((line) => Number(line.slice(4)));

// Waits for each reading in turn, each after the one before.
async function waitForReadings(page, from, readings) {
  let at = from;
  for (const reading of readings) at = (await waitForLine(page, reading, at)) + 1;
}

test("a tap is one left click, a long press or two fingers one right click, however quick", async () => {
  const page = await touchPage();
  const cases = [
    ["tap", 200, 100, () => tapPicture(page, 200, 100), 1],
    ["touch lifted at once", 410, 20, () => touchPicture(page, 410, 20, { holdMs: 0 }), 1],
    ["touch of 300 ms", 50, 400, () => touchPicture(page, 50, 400, { holdMs: 300 }), 1],
    ["long press", 300, 150, () => touchPicture(page, 300, 150, { holdMs: 700 }), 2],
    ["two fingers", 120, 240, () => touchPicture(page, 120, 240, { fingers: 2 }), 2],
  ];
  for (const [what, x, y, touch, mask] of cases) {
    const from = page.printed.length;
    await touch();
    await waitForReadings(page, from, [`mouse ${x} ${y} ${mask}`, `mouse ${x} ${y} 0`]);
    // The mouse events the browser would make up after a touch must not click a second time.
    await page.waitForTimeout(300);
    assert.deepEqual(buttonReadings(page, from), [`mouse ${x} ${y} ${mask}`], what);
  }
  await page.context().close();
});

test("a finger held on the board is shown as the right button once it counts as one", async () => {
  const page = await touchPage();
  const cue = () => page.evaluate(() => getComputedStyle(document.getElementById("appui")).visibility);
  const point = await pagePoint(page, 300, 150);
  const cdp = await page.context().newCDPSession(page);
  assert.equal(await cue(), "hidden");
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: point.x, y: point.y }] });
  await page.waitForTimeout(150);
  assert.equal(await cue(), "hidden", "not yet a long press");
  await page.waitForTimeout(600);
  assert.equal(await cue(), "visible", "a long press");
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await page.waitForTimeout(50);
  assert.equal(await cue(), "hidden", "lifted");
  await cdp.detach();
  await page.context().close();
});

test("taps neither zoom nor scroll the page", async () => {
  const page = await touchPage();
  const from = page.printed.length;
  // Far enough from the picture's right edge for the second finger, 40 page pixels right, to be on it.
  for (let i = 0; i < 2; i++) await tapPicture(page, 560, 400);
  await touchPicture(page, 560, 400, { holdMs: 40, fingers: 2 });
  await waitForReadings(page, from, ["mouse 560 400 1", "mouse 560 400 0", "mouse 560 400 1", "mouse 560 400 0",
    "mouse 560 400 2", "mouse 560 400 0"]);
  const view = await page.evaluate(() => ({
    scale: window.visualViewport.scale,
    x: window.scrollX,
    y: window.scrollY,
    tall: document.documentElement.scrollHeight > window.innerHeight,
    action: getComputedStyle(document.getElementById("canvas")).touchAction,
  }));
  assert.deepEqual(view, { scale: 1, x: 0, y: 0, tall: false, action: "none" });
  await page.context().close();
});

test("while keys are read a tap brings up the keyboard, whose text arrives as code page 437 bytes", async () => {
  const page = await touchPage();
  const focused = () => page.evaluate(() => document.activeElement && document.activeElement.id);
  let from = page.printed.length;
  await tapPicture(page, 100, 100);
  await waitForReadings(page, from, ["mouse 100 100 1", "mouse 100 100 0"]);
  assert.equal(await focused(), "saisie");
  // Text as an on-screen keyboard commits it, without key events of its own.
  from = page.printed.length;
  await page.keyboard.insertText("\u00e9\u20acA b");
  await waitForLine(page, "key 98", from);
  assert.deepEqual(keysSince(page, from), [0x82, 65, 32, 98]);
  // The keyboard's backspace: the euro sign never reached the program, so erasing it sends nothing.
  from = page.printed.length;
  for (let i = 0; i < 4; i++) await page.evaluate(() => document.execCommand("delete"));
  await page.keyboard.insertText("z");
  await waitForLine(page, "key 122", from);
  assert.deepEqual(keysSince(page, from), [8, 8, 8, 122]);
  // Erasing past what was typed since the keyboard came up still erases in the program.
  from = page.printed.length;
  for (let i = 0; i < 3; i++) await page.evaluate(() => document.execCommand("delete"));
  await page.keyboard.insertText("y");
  await waitForLine(page, "key 121", from);
  assert.deepEqual(keysSince(page, from), [8, 8, 8, 121]);
  // The strip's arrows, without taking the focus from the keyboard.
  assert.equal(await page.locator("#touches").isVisible(), true);
  from = page.printed.length;
  await tapElement(page, "[data-touche=ArrowDown]");
  await tapElement(page, "[data-touche=ArrowUp]");
  await waitForLine(page, "key 72", from);
  assert.deepEqual(keysSince(page, from), [0, 80, 0, 72]);
  assert.equal(await focused(), "saisie");
  // Its Enter puts the keyboard away without typing anything; a tap brings it back.
  from = page.printed.length;
  await page.keyboard.press("Enter");
  await page.keyboard.press("KeyQ");
  await waitForLine(page, "key 113", from);
  assert.deepEqual(keysSince(page, from), [113]);
  assert.notEqual(await focused(), "saisie");
  await tapElement(page, "#clavier");
  assert.equal(await focused(), "saisie");
  await page.context().close();
});

test("a screen that reads keys and no mouse takes a tap as the Enter key", async () => {
  const page = await touchPage();
  let from = page.printed.length;
  await page.keyboard.press("k");
  await waitForLine(page, "key 107", from);
  await page.waitForTimeout(200);
  from = page.printed.length;
  await tapPicture(page, 320, 240);
  await waitForLine(page, "waited 13", from);
  assert.notEqual(await page.evaluate(() => document.activeElement && document.activeElement.id), "saisie");
  // Back in the loop that reads both, a tap is a click again, and no click was kept from before.
  await page.waitForTimeout(200);
  assert.deepEqual(buttonReadings(page, from), []);
  from = page.printed.length;
  await tapPicture(page, 330, 250);
  await waitForReadings(page, from, ["mouse 330 250 1", "mouse 330 250 0"]);
  await page.context().close();
});

// A person taps as soon as the board changes: the tap lifted within the program's pause is its
// own once the pause is over, one click; the mouse's presses within it stay lost as ever.
test("a tap lifted within a pause is read once after it", async () => {
  const page = await touchPage();
  const from = page.printed.length;
  await page.keyboard.press("p");
  await tapPicture(page, 200, 100);
  await waitForReadings(page, from, ["paused", "mouse 200 100 1", "mouse 200 100 0"]);
  await page.waitForTimeout(500);
  assert.deepEqual(buttonReadings(page, from), ["mouse 200 100 1"]);
  await page.context().close();
});
