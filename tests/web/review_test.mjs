// The review of games on the page, each chosen by the player: a game played with the record
// setting leaves the record trizelle-headless writes for the same clicks, kept across a reload and
// exported byte for byte; a record the game's reader refuses is refused with its line; the
// replay's strip shows what --revoir shows after the same keys, plays on and leaves; the hint
// marks what the middle button marks; the statistics are --bilan's; a page without the settings
// shows none of it.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { clickPicture, expectPicture, openPage, pageScriptsLoaded, servedPages, startNewGame } from "./browser_page.mjs";
import { readIndexedPng } from "./indexed_png.mjs";
import { afterMove, firstStep, headlessFolder, middleOf, templateBoard } from "./reference_game.mjs";

const site = resolve(process.env.TRIZELLE_WEB_SITE || "../../build/web/site");
const headless = resolve(process.env.TRIZELLE_HEADLESS || "../../build/web-host/game/trizelle-headless");
const texts = createRequire(import.meta.url)("../../web/page_texts.js");
const served = servedPages(site);

const board = templateBoard();
const first = firstStep(board);
const second = firstStep(afterMove(board, first.from, first.to));
const names = ["Alice", "Bob"];
const newGame = ["wait 500", "click 70 11", `type ${names[0]}`, "wait 300", "key down", `type ${names[1]}`, "wait 300",
  "click 315 347", "click 315 347"];
const steps = [first.from, first.to, second.from, second.to];
const withoutDate = (record) => record.replace(/^date .*$/m, "date -");

let folder;
let record;
let recordName;
// The replay's keys in the headless script and the strip's buttons that send them; the headless
// pictures after each, and the hint's.
const replayKeys = [["home", "revoir.debut"], ["right", "revoir.avance"], ["right", "revoir.avance"],
  ["right", "revoir.avance"], ["left", "revoir.recul"], ["end", "revoir.fin"], ["home", "revoir.debut"],
  ["space", "revoir.lecture"]];
const replayShots = {};
let hintShot;
let statistics;
// Two finished games, between two computers and between a person and a computer, and the
// statistics of those and the game of the clicks together.
const finished = {};
let allStatistics;
// Records the reader refuses, at their header and at a turn played by the wrong seat, with what
// the command line says of each: { name: { bytes, line, why } }.
const refused = {};

function run(args, script, cwd = folder) {
  const done = spawnSync(headless, args, { cwd, input: script.join("\n") + "\n" });
  assert.equal(done.status, 0, `trizelle-headless ${args.join(" ")} ran to the end of its script: ${done.stderr}`);
  return done;
}

before(() => {
  folder = headlessFolder("review");
  run(["--journal"], [...newGame, ...steps.map((hole) => `hole ${hole}`)]);
  [recordName] = readdirSync(join(folder, "journal"));
  record = readFileSync(join(folder, "journal", recordName));
  statistics = spawnSync(headless, ["--bilan"], { cwd: folder }).stdout.toString();
  const computers = join(folder, "computers");
  mkdirSync(computers);
  writeFileSync(join(computers, "trizel2.ind"), readFileSync(join(folder, "trizel2.ind")));
  run(["1", "--journal"], ["wait 500", "click 70 11", "type Ordinateur 1", "key down", "type Ordinateur 3",
    "click 315 347", "click 315 347", "wait 600000"], computers);
  const played = readFileSync(join(computers, "journal", readdirSync(join(computers, "journal"))[0])).toString();
  assert.match(played, /^resultat 2$/m, "the strong level beat the beginner");
  finished["ordinateurs.txt"] = played;
  finished["zoe.txt"] = played.replace(/^joueur 1 Ordinateur 1$/m, "joueur 1 Zo\u00e9").replace(/^ordinateur 1 1\n/m, "");
  for (const [name, text] of Object.entries(finished)) writeFileSync(join(folder, "journal", name), text);
  allStatistics = spawnSync(headless, ["--bilan"], { cwd: folder }).stdout.toString();
  // The replay: to the start, then one turn forward after the other past the end, one back, to
  // the end, to the start again, and played from there by itself.
  writeFileSync(join(folder, "releve.txt"), record);
  run(["--revoir", "releve.txt"], ["wait 200", ...replayKeys.flatMap(([key], i) =>
    [`key ${key}`, key === "space" ? "wait 6000" : "wait 800", `shot replay-${i}.png`])]);
  replayKeys.forEach((key, i) => { replayShots[i] = readIndexedPng(join(folder, `replay-${i}.png`)).pixels; });
  // The hint at the first player's turn: the middle button on a hole.
  const hints = join(folder, "hint");
  mkdirSync(hints);
  writeFileSync(join(hints, "trizel2.ind"), readFileSync(join(folder, "trizel2.ind")));
  run(["--conseil"], [...newGame, `hole ${first.to} 4`, "wait 500", "shot hint.png"], hints);
  hintShot = readIndexedPng(join(hints, "hint.png")).pixels;
  // What the command line says of a record its reader refuses.
  const wrongSeat = record.toString().replace(/^tour 1 1 /m, "tour 1 2 ");
  assert.notEqual(wrongSeat, record.toString());
  for (const [name, bytes] of [["mauvais.txt", "trizelle-releve 1\ndate hier\n"], ["tour.txt", wrongSeat]]) {
    writeFileSync(join(folder, name), bytes);
    const said = spawnSync(headless, ["--revoir", name], { cwd: folder }).stderr.toString();
    const [, line, why] = said.match(new RegExp(`${name.replace(".", "\\.")}, ligne (\\d+) : (.*)$`, "m"));
    refused[name] = { bytes, line: Number(line), why };
  }
  assert.equal(refused["mauvais.txt"].line, 2);
  assert.ok(refused["tour.txt"].line > 10, "the turn's line, after the header");
});

after(() => {
  if (folder) rmSync(folder, { recursive: true, force: true });
});

// A page with these review settings remembered.
async function pageWith(settings) {
  const context = await served.browser.newContext({ viewport: { width: 1024, height: 768 }, acceptDownloads: true });
  await context.addInitScript((chosen) => {
    if (!localStorage.getItem("trizelle.aids")) localStorage.setItem("trizelle.aids", JSON.stringify(chosen));
  }, settings);
  const page = await openPage(context, served.server.url);
  await storageIn(page);
  return page;
}

// The page's scripts there, and the game's folder brought in from the browser's storage.
async function storageIn(page) {
  await pageScriptsLoaded(page);
  await page.waitForFunction(() => Module.trizelleStorage.folder !== "");
  await page.evaluate(() => Module.trizelleStorage.ready);
}

const pageRecords = (page) => page.evaluate(() => {
  const folder = "/trizelle/journal";
  let found = [];
  try { found = Module.FS.readdir(folder).filter((name) => name !== "." && name !== ".."); } catch (e) { /* none */ }
  return found.map((name) => ({ name, text: new TextDecoder().decode(Module.FS.readFile(`${folder}/${name}`)) }));
});

async function openRecords(page) {
  if (await page.locator("#reprise").isVisible()) await page.click("#nouvelle-partie");
  await page.click("#ouvrir-parties");
  await page.waitForSelector("#releves:not([hidden])");
}

async function importRecord(page, name, bytes) {
  await page.evaluate(() => { document.getElementById("message-releves").textContent = ""; });
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.click("#importer-releve")]);
  await chooser.setFiles({ name, mimeType: "text/plain", buffer: Buffer.from(bytes) });
  await page.waitForFunction(() => document.getElementById("message-releves").textContent !== "");
  return page.textContent("#message-releves");
}

const atLeastAFinger = async (page, selector) => {
  for (const box of await page.locator(selector).evaluateAll((all) => all.map((made) => made.getBoundingClientRect()))) {
    assert.ok(box.width >= 44 && box.height >= 44, `${selector} is ${box.width}x${box.height}`);
  }
};

test("a game played with the record setting leaves trizelle-headless's record, kept, exported as it is, summed up as --bilan does", async () => {
  const page = await pageWith({ journal: true });
  await startNewGame(page, names);
  for (const hole of steps) {
    await clickPicture(page, ...middleOf(board, hole));
    await page.waitForTimeout(1000);
  }
  const [written] = await pageRecords(page);
  assert.ok(written, "the page keeps a record");
  assert.equal(withoutDate(written.text), withoutDate(record.toString()));
  assert.match(written.text, /^date \d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/m);
  // Turn by turn in the browser's storage: there after the page is opened again.
  await page.reload();
  await storageIn(page);
  assert.deepEqual(await pageRecords(page), [written]);
  await openRecords(page);
  const line = page.locator(`#liste-releves li[data-fichier="${written.name}"]`);
  assert.equal(await page.locator("#liste-releves li").count(), 1);
  assert.match(await line.locator("span").textContent(), new RegExp(`Alice, Bob \u2014 ${texts.text("releves.en-cours")}$`));
  const [download] = await Promise.all([page.waitForEvent("download"), line.locator(".exporter").click()]);
  assert.equal(download.suggestedFilename(), written.name);
  assert.deepEqual(readFileSync(await download.path()).toString(), written.text);
  await page.click("#ouvrir-bilan");
  assert.equal(await page.textContent("#table-bilan"), statistics);
  await page.keyboard.press("Escape");
  assert.equal(await page.locator("#bilan").isHidden(), true);
  // With finished games taken in: their winners in the list, and the table of all three.
  for (const [name, text] of Object.entries(finished)) {
    assert.equal(await importRecord(page, name, text), texts.text("releves.importe", { name }));
  }
  assert.match(await page.locator('#liste-releves li[data-fichier="zoe.txt"] span').textContent(),
    new RegExp(`Zo\u00e9, Ordinateur 3 \u2014 ${texts.text("releves.gagnant", { name: "Ordinateur 3" })}$`));
  await page.click("#ouvrir-bilan");
  assert.equal(await page.textContent("#table-bilan"), allStatistics);
  assert.notEqual(allStatistics, statistics);
  await page.click("#fermer-bilan");
  // Deleted once the player says so.
  page.once("dialog", (dialog) => dialog.accept());
  await line.locator(".supprimer").click();
  await page.waitForFunction(() => /supprim/.test(document.getElementById("message-releves").textContent));
  assert.deepEqual((await pageRecords(page)).map(({ name }) => name).sort(), Object.keys(finished).sort());
  await page.context().close();
});

test("a record the reader refuses is refused with its line; one it reads is kept and replayed as --revoir shows it", async () => {
  const page = await pageWith({ journal: true });
  await openRecords(page);
  for (const [name, { bytes, line, why }] of Object.entries(refused)) {
    assert.equal(await importRecord(page, name, bytes), texts.text("releves.refuse", { name, line, why }));
    assert.deepEqual(await pageRecords(page), []);
  }
  assert.equal(await importRecord(page, "partie du soir.txt", record), texts.text("releves.importe", { name: "partie_du_soir.txt" }));
  assert.deepEqual((await pageRecords(page)).map(({ name, text }) => [name, text]), [["partie_du_soir.txt", record.toString()]]);

  await page.click("#liste-releves .revoir");
  await page.waitForSelector("#revoir-jeu");
  await pageScriptsLoaded(page);
  await atLeastAFinger(page, "#revoir-jeu button");
  assert.equal(await page.locator("#menu-jeu").isVisible(), false);
  const press = async (key) => {
    await page.click(`#revoir-jeu [data-revoir="${key}"]`);
  };
  for (const [i, [, key]] of replayKeys.entries()) {
    await press(key);
    await expectPicture(page, replayShots[i], `the replay after ${key} (${i})`);
  }
  // The start and the end differ, and played by itself the replay stops at the end.
  assert.notDeepEqual(replayShots[0], replayShots[3]);
  assert.deepEqual(replayShots[7], replayShots[5]);
  // Played on: the game's own strip again, and the board the game's.
  await press("revoir.jouer");
  await page.waitForSelector("#revoir-jeu", { state: "detached" });
  assert.equal(await page.locator("#menu-jeu").isVisible(), true);
  await page.context().close();
});

test("leaving the replay comes back to the game as it was", async () => {
  const page = await pageWith({ journal: true });
  await startNewGame(page, names);
  for (const hole of steps.slice(0, 2)) {
    await clickPicture(page, ...middleOf(board, hole));
    await page.waitForTimeout(1000);
  }
  await page.click("#ouvrir-parties");
  await importRecord(page, "releve.txt", record);
  await page.click('#liste-releves li[data-fichier="releve.txt"] .revoir');
  await page.waitForSelector("#revoir-jeu");
  await pageScriptsLoaded(page);
  await Promise.all([page.waitForEvent("load"), page.click('#revoir-jeu [data-revoir="revoir.quitter"]')]);
  await pageScriptsLoaded(page);
  assert.equal(await page.locator("#revoir-jeu").count(), 0);
  assert.equal(await page.locator("#menu-jeu").isVisible(), true);
  assert.equal(await page.evaluate(() => Module.arguments.includes("--revoir")), false);
  // The game in progress before the replay, taken up at once.
  await page.waitForSelector("#reprise-faite");
  await page.context().close();
});

test("the hint button marks what the middle button marks, at a person's turn", async () => {
  const page = await pageWith({ conseil: true });
  await atLeastAFinger(page, "#conseil");
  await startNewGame(page, names);
  await page.click("#conseil");
  await expectPicture(page, hintShot, "the hint");
  await page.context().close();
});

test("a page without the settings shows none of the review", async () => {
  const page = await pageWith({});
  assert.equal(await page.evaluate(() => Module.arguments.some((word) => /journal|conseil|revoir/.test(word))), false);
  assert.equal(await page.locator("#conseil").count(), 0);
  assert.equal(await page.locator("#revoir-jeu").count(), 0);
  await page.click("#ouvrir-parties");
  assert.equal(await page.locator("#releves").isHidden(), true);
  await page.context().close();
});
