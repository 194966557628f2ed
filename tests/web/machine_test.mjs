// The web machine under a real browser, through a small program that reports what it reads:
// keys, mouse readings mapped to the picture, the cursor, the picture, storage and the end.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { resolve } from "node:path";
import { canvasPicture, clickPicture, launchBrowser, openPage, pagePoint, waitForLine } from "./browser_page.mjs";
import { servePage } from "./page_server.mjs";

const fixtureSite = resolve(process.env.TRIZELLE_WEB_FIXTURE || "../../build/web/fixture");
let server;
let browser;

before(async () => {
  server = await servePage(fixtureSite);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function freshPage(viewport = { width: 1000, height: 800 }) {
  const context = await browser.newContext({ viewport });
  const page = await openPage(context, server.url);
  await waitForLine(page, "ready");
  return page;
}

const printedSince = (page, from) => page.printed.slice(from);
const keysSince = (page, from) =>
  printedSince(page, from).filter((line) => line.startsWith("key ")).map((line) => Number(line.slice(4)));

test("keys arrive as code page 437 bytes, extended keys as 0 and their scan code", async () => {
  const page = await freshPage();
  const from = page.printed.length;
  // Keys of a French keyboard that a US layout lacks go in as the browser's own key events.
  const cdp = await page.context().newCDPSession(page);
  const pressCharacter = async (character, code) => {
    await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", key: character, code, text: character });
    await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: character, code });
  };
  const presses = [
    ["ArrowUp", [0, 72]], ["ArrowDown", [0, 80]], ["ArrowLeft", [0, 75]], ["ArrowRight", [0, 77]],
    ["Home", [0, 71]], ["End", [0, 79]], ["PageUp", [0, 73]], ["PageDown", [0, 81]],
    ["Insert", [0, 82]], ["Delete", [0, 83]], ["F1", [0, 59]], ["F10", [0, 68]],
    ["Backspace", [8]], ["Tab", [9]], ["Enter", [13]], ["Escape", [27]],
    ["é", [0x82]], ["à", [0x85]], ["Shift+KeyB", [66]], ["Space", [32]], ["€", []], ["F12", []],
  ];
  const typedByLayout = { "é": "Digit2", "à": "Digit0", "€": "KeyE" };
  for (const [key] of presses) {
    if (typedByLayout[key]) await pressCharacter(key, typedByLayout[key]);
    else await page.keyboard.press(key);
  }
  await page.keyboard.press("KeyZ");
  const expected = presses.flatMap(([, bytes]) => bytes).concat([122]);
  await waitForLine(page, "key 122", from);
  assert.deepEqual(keysSince(page, from), expected);
  await page.context().close();
});

test("the keys the game uses are kept from the browser, the others are not", async () => {
  const page = await freshPage();
  await page.evaluate(() => {
    window.seen = [];
    window.addEventListener("keydown", (event) => window.seen.push([event.key, event.defaultPrevented]));
  });
  const keys = ["Backspace", "Tab", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "F1", "F5", "F10", "F12", "Shift"];
  for (const key of keys) await page.keyboard.press(key);
  const seen = await page.evaluate(() => window.seen);
  assert.deepEqual(seen, keys.map((key) => [key, !["F12", "Shift"].includes(key)]));
  await page.context().close();
});

test("mouse readings are picture pixels of the scaled canvas, clamped at its edges", async () => {
  const page = await freshPage({ width: 1100, height: 900 });
  const box = await page.locator("#canvas").boundingBox();
  assert.ok(box.width > 640, `the canvas is scaled up (${box.width} wide)`);
  assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01, "the aspect is kept");
  const cases = [[0, 0], [100, 50], [639, 479], [320, 240], [17, 463]];
  for (const [x, y] of cases) {
    const from = page.printed.length;
    const point = await pagePoint(page, x, y);
    await page.mouse.move(point.x, point.y);
    await waitForLine(page, `mouse ${x} ${y} 0`, from);
  }
  let from = page.printed.length;
  // The page's corner, left of and above the picture (which the strip beside it leaves narrower).
  await page.mouse.move(0, 0);
  await waitForLine(page, "mouse 0 0 0", from);
  from = page.printed.length;
  await page.mouse.move(1099, 899);
  await waitForLine(page, "mouse 639 479 0", from);
  await page.context().close();
});

// Waits for each reading in turn, each after the one before.
async function waitForReadings(page, from, readings) {
  let at = from;
  for (const reading of readings) at = (await waitForLine(page, reading, at)) + 1;
}

test("every press is seen by a read, in order, even one released at once", async () => {
  const page = await freshPage();
  const cases = [[200, 100, "left", 100, 1], [300, 150, "right", 100, 2], [410, 20, "left", 0, 1], [5, 470, "middle", 0, 4]];
  for (const [x, y, button, holdMs, mask] of cases) {
    const from = page.printed.length;
    await clickPicture(page, x, y, button, holdMs);
    await waitForReadings(page, from, [`mouse ${x} ${y} ${mask}`, `mouse ${x} ${y} 0`]);
  }
  // Both buttons: the left one, then the right one as well, then both let go, with no wait.
  const from = page.printed.length;
  const point = await pagePoint(page, 50, 60);
  await page.mouse.move(point.x, point.y);
  await page.mouse.down({ button: "left" });
  await page.mouse.down({ button: "right" });
  await page.mouse.up({ button: "left" });
  await page.mouse.up({ button: "right" });
  await waitForReadings(page, from, ["mouse 50 60 1", "mouse 50 60 3", "mouse 50 60 2", "mouse 50 60 0"]);
  await page.context().close();
});

test("the cursor shows exactly at visibility level 0", async () => {
  const page = await freshPage();
  const cursor = () => page.evaluate(() => document.getElementById("canvas").style.cursor);
  assert.equal(await cursor(), "default");
  const steps = [["h", -1, "none"], ["h", -2, "none"], ["s", -1, "none"], ["s", 0, "default"], ["s", 0, "default"]];
  for (const [key, level, shown] of steps) {
    const from = page.printed.length;
    await page.keyboard.press(key);
    await waitForLine(page, `level ${level}`, from);
    assert.equal(await cursor(), shown, `after ${key} at level ${level}`);
  }
  await page.context().close();
});

test("the canvas shows the picture in the palette's colours", async () => {
  const page = await freshPage();
  let picture = await canvasPicture(page);
  assert.equal(picture[5 * 640 + 5], 2);
  assert.equal(picture[475 * 640 + 635], 4);
  assert.equal(picture[450 * 640 + 610], 0);
  const from = page.printed.length;
  await page.keyboard.press("d");
  await waitForLine(page, "level 0", from);
  for (let tries = 0; tries < 50 && picture[450 * 640 + 610] !== 14; tries++) {
    await page.waitForTimeout(50);
    picture = await canvasPicture(page);
  }
  assert.equal(picture[450 * 640 + 610], 14);
  assert.equal(picture[475 * 640 + 635], 14);
  assert.equal(picture[5 * 640 + 5], 2);
  await page.context().close();
});

test("files kept after a reload, and the built-in template replaces an old copy", async () => {
  const context = await browser.newContext();
  const page = await openPage(context, server.url);
  await waitForLine(page, "ready");
  let from = page.printed.length;
  await page.keyboard.press("n");
  await waitForLine(page, "file NOTE.IND none", from);
  await page.keyboard.press("w");
  await waitForLine(page, "wrote NOTE.IND", from);
  await page.keyboard.press("o");
  await waitForLine(page, "wrote trizel2.ind", from);
  await page.keyboard.press("t");
  await waitForLine(page, "file trizel2.ind old", from);
  page.printed.length = 0;
  await page.reload();
  await waitForLine(page, "ready");
  from = page.printed.length;
  await page.keyboard.press("n");
  await waitForLine(page, "file NOTE.IND kept", from);
  await page.keyboard.press("t");
  await waitForLine(page, "file trizel2.ind *Ne pas modifier*", from);
  await context.close();
});

test("a pause loses the presses within it, keys typed meanwhile stay", async () => {
  const page = await freshPage();
  const from = page.printed.length;
  await page.keyboard.press("p");
  await page.keyboard.press("x");
  await clickPicture(page, 400, 300, "left", 20, { inPause: true });
  await waitForLine(page, "paused", from);
  await waitForLine(page, "key 120", from);
  await waitForLine(page, "mouse 400 300 0", from);
  assert.ok(!printedSince(page, from).includes("mouse 400 300 1"), "the press within the pause is lost");
  await page.context().close();
});

for (const [name, key, status] of [["a break request", "Control+Pause", 255], ["the program's own end", "q", 1],
  ["a fatal error with its report", "e", 2]]) {
  test(`${name} ends the program and the page says so, with a way back`, async () => {
    const page = await freshPage();
    await page.keyboard.press("x");
    await page.keyboard.press(key);
    const line = page.locator("#fin");
    await line.waitFor();
    const text = await line.innerText();
    assert.match(text, new RegExp(`termin\u00e9e \\(statut ${status}\\)`));
    assert.equal(text.includes("Erreur 2"), status === 2, "the report line shows with the error alone");
    assert.equal(await page.locator("#canvas").isVisible(), false);
    assert.equal(await line.locator("a").getAttribute("href"), server.url);
    await page.context().close();
  });
}
