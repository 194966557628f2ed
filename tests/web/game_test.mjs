// The whole game in the browser: the pictures on the canvas are those trizelle-headless draws for
// the same clicks and keys, and a game saved in the page loads again after the page is reloaded.
import assert from "node:assert/strict";
import { copyFileSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { clickPicture, expectPicture, launchBrowser, openPage } from "./browser_page.mjs";
import { servePage } from "./page_server.mjs";
import { firstStep, middleOf, referenceShots, template, templateBoard } from "./reference_game.mjs";

const site = resolve(process.env.TRIZELLE_WEB_SITE || "../../build/web/site");
const headless = resolve(process.env.TRIZELLE_HEADLESS || "../../build/web-host/game/trizelle-headless");

const board = templateBoard();
const firstMove = firstStep(board);
const step = { from: middleOf(board, firstMove.from), to: middleOf(board, firstMove.to) };
const names = ["Am\u00e9lie", "Bob"];
const saveName = "essai.ind";

// The input both machines get, as headless script lines and as browser actions.
const firstVisit = [
  { script: ["wait 500"], shot: "menu" },
  { click: [70, 71], shot: "about" },
  { click: [315, 347], shot: "menu-again" },
  { click: [70, 11], type: names[0], shot: "first-name" },
  { key: "down", type: names[1], shot: "names" },
  { click: [315, 347], shot: "summary" },
  { click: [315, 347], shot: "board" },
  { click: step.from, shot: "selected" },
  { click: step.to, shot: "stepped" },
  { click: [70, 26], type: saveName, shot: "save-dialog" },
  { click: [265, 347], shot: "saved" },
];
const secondVisit = [
  { script: ["wait 500"], shot: "menu" },
  { click: [70, 41], type: saveName, shot: "load-dialog" },
  { click: [265, 347], shot: "loaded" },
];

let folder;
let server;
let browser;
const shots = {};

before(async () => {
  folder = mkdtempSync(join(tmpdir(), "trizelle-web-"));
  copyFileSync(template, join(folder, "trizel2.ind"));
  for (const [prefix, actions] of [["first", firstVisit], ["second", secondVisit]]) {
    referenceShots(headless, folder, actions, prefix, shots);
  }
  server = await servePage(site);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

// Types a text as a French keyboard would: letters a US layout lacks come as the browser's own
// key events for that character.
async function typeText(page, text) {
  const cdp = await page.context().newCDPSession(page);
  for (const character of text) {
    if (character.charCodeAt(0) < 128) {
      await page.keyboard.type(character);
    } else {
      await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", key: character, code: "Digit2", text: character });
      await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: character, code: "Digit2" });
    }
  }
  await cdp.detach();
}

async function play(page, actions, prefix) {
  for (const action of actions) {
    if (action.click) {
      // As in the script, nothing happens for a second after a click: the game's pacing pause
      // after a move loses presses made within it, on any machine.
      await clickPicture(page, action.click[0], action.click[1]);
      await page.waitForTimeout(1000);
    }
    if (action.key === "down") await page.keyboard.press("ArrowDown");
    if (action.type) await typeText(page, action.type);
    await expectPicture(page, shots[`${prefix}-${action.shot}`], `${prefix} visit, ${action.shot}`);
  }
}

function region(pixels, x1, y1, x2, y2) {
  const values = [];
  for (let y = y1; y <= y2; y++) values.push(...pixels.subarray(y * 640 + x1, y * 640 + x2 + 1));
  return values.join("");
}

test("the pictures of the reference run show the step and the loaded game", () => {
  const [tx, ty] = step.to;
  const toHole = (pixels) => region(pixels, tx - 7, ty - 7, tx + 7, ty + 7);
  assert.notEqual(toHole(shots["first-stepped"]), toHole(shots["first-board"]), "the piece arrived");
  assert.equal(toHole(shots["second-loaded"]), toHole(shots["first-stepped"]), "the loaded piece stands there");
  const nameLine = (pixels) => region(pixels, 400, 25, 639, 32);
  assert.notEqual(nameLine(shots["first-stepped"]), nameLine(shots["first-board"]), "the turn passed");
  assert.equal(nameLine(shots["second-loaded"]), nameLine(shots["first-stepped"]), "the loaded name line");
});

test("menu, about box, new game, a step and a save look as in trizelle-headless; a reload keeps the save", async () => {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await openPage(context, server.url);
  await play(page, firstVisit, "first");
  await page.reload();
  await play(page, secondVisit, "second");
  await context.close();
});
