// A finger on the board: lifted within half the holes' spacing of a hole, the tap goes to that
// hole's middle; anywhere else it is a click where it was lifted, and the mouse clicks where it is,
// always. While the finger is held, the magnifier above it shows the board there, centred on the
// place the tap would go to.
import assert from "node:assert/strict";
import { resolve } from "node:path";
import { test } from "node:test";
import { canvasPicture, clickPicture, openPage, pagePoint, pageScriptsLoaded, servedPages, startNewGame,
  tapPicture } from "./browser_page.mjs";
import { firstStep, middleOf, templateBoard } from "./reference_game.mjs";

const site = resolve(process.env.TRIZELLE_WEB_SITE || "../../build/web/site");
const served = servedPages(site);

const board = templateBoard();
const step = firstStep(board);
const middles = Array.from({ length: 121 }, (_, i) => middleOf(board, i + 1));
const distance = ([x, y], [u, v]) => Math.hypot(x - u, y - v);
let spacing = Infinity;
for (const [i, a] of middles.entries()) for (const b of middles.slice(i + 1)) spacing = Math.min(spacing, distance(a, b));
const [fromX, fromY] = middleOf(board, step.from);
// Off the piece's square (its hit box reaches 8 pixels right of the middle) but near its hole.
const nearPiece = [fromX + 12, fromY];
// The middle of three holes next to one another: further than half the spacing from each.
function betweenHoles() {
  for (let n = 1; n <= 121; n++) {
    const [, , right, , downRight] = board.holes[n].links;
    if (right >= 1 && right <= 121 && downRight >= 1 && downRight <= 121) {
      const three = [n, right, downRight].map((hole) => middleOf(board, hole));
      return [0, 1].map((axis) => Math.round(three.reduce((sum, point) => sum + point[axis], 0) / 3));
    }
  }
  throw new Error("no three holes side by side");
}
const between = betweenHoles();

async function boardPage(touch = true) {
  const context = await served.browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: touch });
  const page = await openPage(context, served.server.url);
  await pageScriptsLoaded(page);
  await startNewGame(page, ["Ana", "Bob"]);
  return page;
}

// The picture a second after `act`.
async function after(page, act) {
  await act();
  await page.waitForTimeout(1000);
  return canvasPicture(page);
}

test("the board's holes are far enough apart for the cases below", () => {
  assert.ok(distance(nearPiece, [fromX, fromY]) < spacing / 2);
  assert.ok(Math.min(...middles.map((middle) => distance(middle, between))) > spacing / 2);
});

test("a tap lifted near a hole goes to that hole; one between holes is a click where it was lifted", async () => {
  const exact = await boardPage();
  const boardPicture = await canvasPicture(exact);
  const selected = await after(exact, () => tapPicture(exact, fromX, fromY));
  assert.notDeepEqual(selected, boardPicture, "a tap on the piece selects it");

  const near = await boardPage();
  assert.deepEqual(await after(near, () => tapPicture(near, ...nearPiece)), selected, "a tap near the piece selects it");
  // Between holes nothing is selected, as a click there does nothing.
  const away = await boardPage();
  assert.deepEqual(await after(away, () => tapPicture(away, ...between)), boardPicture);
  // The mouse is not moved to a hole: a click beside the piece's square selects nothing.
  const mouse = await boardPage(false);
  assert.deepEqual(await after(mouse, () => clickPicture(mouse, ...nearPiece)), boardPicture);
  for (const page of [exact, near, away, mouse]) await page.context().close();
});

// A finger put down at picture pixel (x, y) and held there; `lift` lifts it.
async function holdFinger(page, x, y) {
  const point = await pagePoint(page, x, y);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: point.x, y: point.y, id: 0 }] });
  return async () => {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await cdp.detach();
  };
}

// The magnifier: whether it shows, what it says it centres on, where it lies, and the colour in its middle.
const loupe = (page) => page.evaluate(() => {
  const view = document.getElementById("loupe");
  const size = view.width;
  const [r, g, b] = view.getContext("2d").getImageData(size / 2, size / 2, 1, 1).data;
  const box = view.getBoundingClientRect();
  return { shown: !view.hidden, target: view.dataset.cible, box: [box.left, box.top, box.right, box.bottom], middle: [r, g, b] };
});

const canvasColour = (page, x, y) => page.evaluate(([x, y]) =>
  [...document.getElementById("canvas").getContext("2d").getImageData(x, y, 1, 1).data.slice(0, 3)], [x, y]);

test("a held finger shows the board magnified above it, centred on the hole the tap goes to", async () => {
  const page = await boardPage();
  assert.equal((await loupe(page)).shown, false, "no magnifier before a finger is down");
  const lift = await holdFinger(page, ...nearPiece);
  await page.waitForTimeout(200);
  const held = await loupe(page);
  assert.equal(held.shown, true);
  assert.equal(held.target, `${fromX},${fromY},trou`);
  assert.deepEqual(held.middle, await canvasColour(page, fromX, fromY), "its middle is the hole's middle");
  const finger = await pagePoint(page, ...nearPiece);
  assert.ok(held.box[3] <= finger.y, "above the finger, which would hide it");
  await lift();
  await page.waitForTimeout(100);
  assert.equal((await loupe(page)).shown, false, "gone once the finger is lifted");

  const liftAgain = await holdFinger(page, ...between);
  await page.waitForTimeout(200);
  assert.equal((await loupe(page)).target, `${between[0]},${between[1]}`, "between holes: the very place");
  await liftAgain();
  // The mouse has no magnifier.
  const point = await pagePoint(page, fromX, fromY);
  await page.mouse.move(point.x, point.y);
  await page.mouse.down();
  await page.waitForTimeout(200);
  assert.equal((await loupe(page)).shown, false);
  await page.mouse.up();
  await page.context().close();
});
