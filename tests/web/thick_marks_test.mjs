// The page setting "anneau et marques plus épais": off, the page draws exactly what the game always
// drew; on, the selection ring and the hint marks are thicker, the picture changed nowhere but
// about the selected piece and the holes it may go to, and once the piece is put down again
// nothing of them is left.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { rmSync } from "node:fs";
import { join, resolve } from "node:path";
import { test } from "node:test";
import { canvasPicture, clickPicture, expectPicture, openPage, pageScriptsLoaded, servedPages, startNewGame }
  from "./browser_page.mjs";
import { readIndexedPng } from "./indexed_png.mjs";
import { firstStep, headlessFolder, middleOf, templateBoard } from "./reference_game.mjs";

const site = resolve(process.env.TRIZELLE_WEB_SITE || "../../build/web/site");
const headless = resolve(process.env.TRIZELLE_HEADLESS || "../../build/web-host/game/trizelle-headless");
const served = servedPages(site);
const board = templateBoard();
const { from } = firstStep(board);
const [pieceX, pieceY] = middleOf(board, from);
const HintColour = 14;

// What trizelle-headless shows with `options` once a new game's first piece is picked up, and once
// it is put down again.
function reference(options) {
  const folder = headlessFolder("thick");
  const script = ["click 70 11", "wait 300", "type Al", "wait 300", "key down", "wait 300", "type Bo", "wait 300",
    "click 315 347", "wait 1000", "click 315 347", "wait 1000",
    `click ${pieceX} ${pieceY}`, "wait 500", "shot selected.png", `click ${pieceX} ${pieceY}`, "wait 500", "shot put-down.png"];
  const run = spawnSync(headless, options, { cwd: folder, input: script.join("\n") + "\n" });
  assert.equal(run.status, 0, `trizelle-headless ran the script to its end: ${run.stderr}`);
  const shots = {};
  for (const shot of ["selected", "put-down"]) shots[shot] = readIndexedPng(join(folder, `${shot}.png`)).pixels;
  rmSync(folder, { recursive: true, force: true });
  return shots;
}

// The page with the hints on and the thick marks as chosen, in the settings the player saved.
async function pageWith(epais) {
  const context = await served.browser.newContext();
  await context.addInitScript((epais) => localStorage.setItem("trizelle.aids", JSON.stringify({ hints: true, epais })), epais);
  const page = await openPage(context, served.server.url);
  await pageScriptsLoaded(page);
  return page;
}

// The holes an unchanged picture shows marked: the hint bar left of each square, and the piece.
const markedHoles = (picture) => {
  const holes = [from];
  for (let n = 1; n <= 121; n++) {
    if (picture[(board.holes[n].y + 8) * 640 + board.holes[n].x - 4] === HintColour) holes.push(n);
  }
  return holes;
};

test("thick marks off: the page draws the picture the game always drew", async () => {
  const plain = reference(["--hints"]);
  const page = await pageWith(false);
  assert.deepEqual(await page.evaluate(() => Module.arguments), ["--hints"]);
  assert.equal(await page.isChecked("#reglages [name=epais]"), false);
  await startNewGame(page, ["Al", "Bo"]);
  await clickPicture(page, pieceX, pieceY);
  await expectPicture(page, plain.selected, "selected");
  await clickPicture(page, pieceX, pieceY);
  await expectPicture(page, plain["put-down"], "put down");
  await page.context().close();
});

test("thick marks on: thicker about the marked holes alone, and gone with the selection", async () => {
  const plain = reference(["--hints"]);
  const thick = reference(["--hints", "--epais"]);
  const marked = markedHoles(plain.selected);
  assert.ok(marked.length > 1, "the piece has somewhere to go");
  const changed = [];
  for (let i = 0; i < plain.selected.length; i++) if (plain.selected[i] !== thick.selected[i]) changed.push(i);
  assert.ok(changed.length > 0, "the thick marks are not the thin ones");
  for (const i of changed) {
    const [x, y] = [i % 640, Math.floor(i / 640)];
    const near = marked.some((n) => (x - board.holes[n].x - 7) ** 2 + (y - board.holes[n].y - 8) ** 2 <= 21 * 21);
    assert.ok(near, `(${x}, ${y}) changed, far from every marked hole`);
    assert.ok([4, HintColour].includes(thick.selected[i]), `(${x}, ${y}) is ${thick.selected[i]}: ring or hint only`);
  }
  assert.deepEqual(thick["put-down"], plain["put-down"], "nothing of the thick marks stays");

  const page = await pageWith(true);
  assert.deepEqual(await page.evaluate(() => Module.arguments), ["--hints", "--epais"]);
  assert.equal(await page.isChecked("#reglages [name=epais]"), true);
  await startNewGame(page, ["Al", "Bo"]);
  await clickPicture(page, pieceX, pieceY);
  await expectPicture(page, thick.selected, "selected, thick");
  await clickPicture(page, pieceX, pieceY);
  await expectPicture(page, plain["put-down"], "put down, thick");
  assert.deepEqual(await canvasPicture(page), plain["put-down"]);
  await page.context().close();
});

test("the setting is remembered and becomes the game's option", async () => {
  const context = await served.browser.newContext();
  const page = await openPage(context, served.server.url + "?300");
  await pageScriptsLoaded(page);
  assert.deepEqual(await page.evaluate(() => Module.arguments), ["300"]);
  await page.click("#reglages summary");
  await Promise.all([page.waitForNavigation(), page.check("#reglages [name=epais]")]);
  assert.deepEqual(await page.evaluate(() => Module.arguments), ["300", "--epais"]);
  const again = await openPage(context, served.server.url);
  assert.deepEqual(await again.evaluate(() => Module.arguments), ["--epais"]);
  assert.equal(await again.isChecked("#reglages [name=epais]"), true);
  await context.close();
});
