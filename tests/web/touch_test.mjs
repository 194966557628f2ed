// The whole game by touch, in Chromium with a touch screen: a new game named through the
// on-screen keyboard's path, a step by taps, a chain by long presses and a save, each picture the
// one trizelle-headless draws for the same clicks and keys; the save exported byte for byte,
// imported into another browser, loaded there; files the loader would refuse are refused.
import assert from "node:assert/strict";
import { copyFileSync, readFileSync, rmSync } from "node:fs";
import { join, resolve } from "node:path";
import { test } from "node:test";
import { expectPicture, openPage, pageScriptsLoaded, servedPages, tapElement, tapPicture, touchPicture } from "./browser_page.mjs";
import { afterMove, firstStep, headlessFolder, middleOf, referenceShots, stepsToAChain, templateBoard } from "./reference_game.mjs";

const site = resolve(process.env.TRIZELLE_WEB_SITE || "../../build/web/site");
const headless = resolve(process.env.TRIZELLE_HEADLESS || "../../build/web-host/game/trizelle-headless");

const board = templateBoard();
const step = firstStep(board);
// Steps after the first one until the player to move has two jumps in a row.
const { steps, chain } = stepsToAChain(afterMove(board, step.from, step.to));
const at = (hole) => middleOf(board, hole);
const tapHole = (hole, shot) => ({ tap: at(hole), click: at(hole), shot });

// Each action as the finger makes it, and as the headless script says it (`click` with a button,
// `key`, `type`). A tap into the dialog brings up the keyboard, whose text goes in as it would
// from an on-screen keyboard; the euro sign is no character of the game's and never arrives.
const firstVisit = [
  { script: ["wait 500"], shot: "menu" },
  { tap: [70, 11], click: [70, 11], shot: "setup" },
  { tap: [300, 220], click: [300, 220], text: "Am\u00e9lie", type: "Am\u00e9lie", shot: "first-name" },
  { keyBar: "ArrowDown", key: "down", text: "Bobx\u20ac", type: "Bobx", shot: "typed" },
  { erase: 2, key: "bksp", shot: "names" },
  { tap: [315, 347], click: [315, 347], shot: "summary" },
  { tap: [315, 347], click: [315, 347], shot: "board" },
  tapHole(step.from, "selected"),
  tapHole(step.to, "stepped"),
  ...steps.flatMap(([from, to], i) => [tapHole(from, `step-${i}-selected`), tapHole(to, `step-${i}`)]),
  tapHole(chain[0], "chain-selected"),
  { hold: at(chain[1]), click: at(chain[1]), button: 2, shot: "first-jump" },
  { hold: at(chain[2]), click: at(chain[2]), button: 2, shot: "second-jump" },
  tapHole(chain[2], "chain-ended"),
  { tap: [70, 26], click: [70, 26], shot: "save-dialog" },
  { tap: [300, 200], click: [300, 200], text: "touche.ind", type: "touche.ind", shot: "save-name" },
  { tap: [265, 347], click: [265, 347], shot: "saved" },
];
const secondVisit = [
  { script: ["wait 500"], shot: "menu" },
  { tap: [70, 41], click: [70, 41], shot: "load-dialog" },
  { tap: [300, 200], click: [300, 200], text: "copie.ind", type: "copie.ind", shot: "load-name" },
  { tap: [265, 347], click: [265, 347], shot: "loaded" },
];

const served = servedPages(site);
const folder = headlessFolder("touch");
const shots = {};
referenceShots(headless, folder, firstVisit, "first", shots);
const saved = readFileSync(join(folder, "TOUCHE.IND"));
copyFileSync(join(folder, "TOUCHE.IND"), join(folder, "COPIE.IND"));
referenceShots(headless, folder, secondVisit, "second", shots);
rmSync(folder, { recursive: true, force: true });

const focusedId = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);

async function play(page, actions, prefix) {
  await pageScriptsLoaded(page);
  for (const action of actions) {
    if (action.tap) await tapPicture(page, ...action.tap);
    if (action.hold) await touchPicture(page, ...action.hold, { holdMs: 700 });
    if (action.keyBar) await tapElement(page, `[data-touche=${action.keyBar}]`);
    // As in the script, nothing happens for a second after a click: the game's pacing pause
    // after a move loses presses made within it, on any machine.
    if (action.tap || action.hold) await page.waitForTimeout(1000);
    if (action.text) {
      assert.equal(await focusedId(page), "saisie", `${prefix} ${action.shot}: the keyboard is up`);
      await page.keyboard.insertText(action.text);
    }
    for (let i = 0; i < (action.erase || 0); i++) await page.evaluate(() => document.execCommand("delete"));
    await expectPicture(page, shots[`${prefix}-${action.shot}`], `${prefix} visit, ${action.shot}`);
  }
}

function touchContext() {
  return served.browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true, acceptDownloads: true });
}

async function openSavedGames(page) {
  await pageScriptsLoaded(page);
  await tapElement(page, "#ouvrir-parties");
  await page.locator("#parties").waitFor();
}

const listed = (page) => page.locator("#liste-parties li span").allInnerTexts();

async function exported(page, name) {
  const [download] = await Promise.all([
    page.waitForEvent("download"),
    page.locator("#liste-parties li", { hasText: name }).locator("button").click(),
  ]);
  assert.equal(download.suggestedFilename(), name);
  return readFileSync(await download.path());
}

const lines = (bytes) => bytes.toString("latin1").split("\r\n");

async function importFile(page, name, bytes) {
  await page.evaluate(() => { document.getElementById("message").textContent = ""; });
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.locator("#importer").click()]);
  await chooser.setFiles({ name, mimeType: "application/octet-stream", buffer: bytes });
  await page.waitForFunction(() => document.getElementById("message").textContent !== "");
  return page.locator("#message").innerText();
}

let exportedBytes;

test("a new game by touch: names through the keyboard's text, a step, a chain of jumps, a save", async () => {
  const context = await touchContext();
  const page = await openPage(context, served.server.url);
  await play(page, firstVisit, "first");
  assert.notEqual(await focusedId(page), "saisie", "the keyboard goes away once no key is read");
  await openSavedGames(page);
  assert.deepEqual(await listed(page), ["TOUCHE.IND"]);
  exportedBytes = await exported(page, "TOUCHE.IND");
  assert.deepEqual(exportedBytes, saved, "the export is the file trizelle-headless saved");
  await context.close();
});

// A browser of its own, with the saved games open, for a test that imports the exported game.
async function importingPage() {
  assert.ok(exportedBytes, "the game was exported");
  const context = await touchContext();
  const page = await openPage(context, served.server.url);
  await openSavedGames(page);
  return { context, page };
}

test("an exported game imported into another browser lists, exports and loads byte for byte", async () => {
  const { context, page } = await importingPage();
  assert.deepEqual(await listed(page), []);
  assert.match(await importFile(page, "copie.ind", exportedBytes), /COPIE\.IND.*import\u00e9e/);
  assert.match(await importFile(page, "Autre.IND", exportedBytes), /AUTRE\.IND.*import\u00e9e/);
  assert.deepEqual(await listed(page), ["AUTRE.IND", "COPIE.IND"]);
  assert.deepEqual(await exported(page, "COPIE.IND"), saved);
  // Every saved game at once, each as its own file.
  const downloads = [];
  page.on("download", (download) => downloads.push(download));
  await page.locator("#tout-exporter").click();
  for (let tries = 0; downloads.length < 2 && tries < 100; tries++) await page.waitForTimeout(50);
  assert.deepEqual(downloads.map((d) => d.suggestedFilename()).sort(), ["AUTRE.IND", "COPIE.IND"]);
  for (const download of downloads) assert.deepEqual(readFileSync(await download.path()), saved);
  // A bad file over a stored game is refused before anything is asked; a good one asks first.
  assert.match(await importFile(page, "COPIE.ind", Buffer.from("pas une partie")), /n'est pas une partie/);
  page.once("dialog", (dialog) => dialog.dismiss());
  assert.match(await importFile(page, "copie.IND", exportedBytes),
    /Rien n'a \u00e9t\u00e9 import\u00e9/);
  page.once("dialog", (dialog) => dialog.accept());
  assert.match(await importFile(page, "copie.IND", exportedBytes), /COPIE\.IND.*import\u00e9e/);
  assert.deepEqual(await exported(page, "COPIE.IND"), saved);
  await page.locator("#fermer-parties").click();
  // Kept by the browser: a reload finds it, and "Charger" plays it.
  await page.reload();
  await play(page, secondVisit, "second");
  await context.close();
});

test("a file the loader would refuse is refused with the reason, the stored games unchanged", async () => {
  const { context, page } = await importingPage();
  await importFile(page, "partie.ind", exportedBytes);
  const good = lines(exportedBytes);
  const fivePlayers = Buffer.from([good[0], good[1], "5", ...good.slice(3)].join("\r\n"), "latin1");
  const noHeader = Buffer.from(["*Ne rien modifier*", ...good.slice(1)].join("\r\n"), "latin1");
  const refusals = [
    ["partie.ind", fivePlayers, /ne se charge pas.*erreur 106/],
    ["partie.ind", noHeader, /n'est pas une partie sauvegard\u00e9e/],
    ["autre.ind", Buffer.alloc(0), /n'est pas une partie sauvegard\u00e9e/],
    ["trizel2.ind", exportedBytes, /nom r\u00e9serv\u00e9/],
    ["partie\u20ac.ind", exportedBytes, /ne peut pas se taper/],
    ["grand.ind", Buffer.alloc(2 << 20, 32), /trop grand/],
  ];
  for (const [name, bytes, reason] of refusals) {
    const message = await importFile(page, name, bytes);
    assert.match(message, reason, name);
    assert.match(message, /Les parties sauvegard\u00e9es n'ont pas chang\u00e9/, name);
    assert.deepEqual(await listed(page), ["PARTIE.IND"], name);
  }
  await page.reload();
  await openSavedGames(page);
  assert.deepEqual(await listed(page), ["PARTIE.IND"]);
  assert.deepEqual(await exported(page, "PARTIE.IND"), saved);
  await context.close();
});
