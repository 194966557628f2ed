// The move list on the page: chosen in "Réglages", the strip lists each turn as it is played, the
// last one marked, beside or below the board and never over it; not chosen, there is none.
import assert from "node:assert/strict";
import { resolve } from "node:path";
import { test } from "node:test";
import { readFileSync } from "node:fs";
import { canvasPicture, clickPicture, expectPicture, openPage, pageScriptsLoaded, pollUntil, servedPages, startNewGame }
  from "./browser_page.mjs";
import { firstStep } from "./template_step.mjs";

const site = resolve(process.env.TRIZELLE_WEB_SITE || "../../build/web/site");
const served = servedPages(site);
const template = resolve("../../data/trizel2.ind");
const step = firstStep(template);

// A record of three turns from the template: the first player's step, the second's pass, the first
// player's step back.
function record() {
  const lines = readFileSync(template, "latin1").split("\r\n");
  const holes = lines.slice(8, 129).map((line) => Number(line.split(" ")[8]));
  const [from, to] = step.holes;
  return ["trizelle-releve 1", "date 2026-12-27T15:40:12Z", "joueur 1 Alice", "joueur 2 Bob", "regles", "cadence 100",
    "trait " + lines[1], "en-course 1 2", "premier 0", "trous " + holes.map((h) => (h < 1 ? "." : String(h))).join(""),
    `tour 1 1 ${from} ${to}`, "tour 2 2 passe", `tour 3 1 ${to} ${from}`, ""].join("\n");
}

// A page that replays the record, as --revoir does: the file put in the program's memory before
// it starts, the option added to those the page's settings give.
async function replaying() {
  const context = await served.browser.newContext({ viewport: { width: 1200, height: 700 } });
  await context.addInitScript((text) => {
    let module;
    Object.defineProperty(window, "Module", { configurable: true, get: () => module, set: (value) => {
      module = value;
      let given = [];
      Object.defineProperty(module, "arguments", { configurable: true, enumerable: true,
        get: () => [...given, "--revoir", "/revoir.txt"],
        set: (args) => { given = args.includes("--revoir") ? args.slice(0, args.indexOf("--revoir")) : args; } });
      module.preRun = [() => module.FS.writeFile("/revoir.txt", text)];
    } });
  }, record());
  const page = await openPage(context, served.server.url);
  await pageScriptsLoaded(page);
  return page;
}

async function withMoveList(chosen) {
  const context = await served.browser.newContext({ viewport: { width: 1200, height: 700 } });
  if (chosen) await context.addInitScript(() => localStorage.setItem("trizelle.aids", JSON.stringify({ coups: true })));
  const page = await openPage(context, served.server.url);
  await pageScriptsLoaded(page);
  return page;
}

const listed = (page) => page.evaluate(() => {
  const list = document.getElementById("coups");
  if (!list) return null;
  return [...list.querySelectorAll("li")].map((item) => (item.classList.contains("courant") ? "> " : "  ") + item.textContent);
});

const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

test("chosen in the settings, the game is started with the move list", async () => {
  const page = await withMoveList(false);
  assert.deepEqual(await page.evaluate(() => Module.arguments), []);
  await page.click("#reglages summary");
  await Promise.all([page.waitForNavigation(), page.check("#reglages [name=coups]")]);
  assert.deepEqual(await page.evaluate(() => Module.arguments), ["--coups"]);
  assert.equal(await page.isChecked("#reglages [name=coups]"), true);
});

for (const [width, height] of [[1200, 700], [600, 900]]) {
  test(`the list shows each turn, the last one marked, outside the board (${width}x${height})`, async () => {
    const page = await withMoveList(true);
    await page.setViewportSize({ width, height });
    await startNewGame(page, ["Alice", "Bob"]);
    await pollUntil(page, async () => ((await listed(page)) !== null ? true : undefined), () => "no move list");
    assert.deepEqual(await listed(page), []);
    await clickPicture(page, ...step.from);
    await clickPicture(page, ...step.to);
    const wanted = [`> 1. Alice ${step.holes[0]}\u2013${step.holes[1]}`];
    await pollUntil(page, async () => (JSON.stringify(await listed(page)) === JSON.stringify(wanted) ? true : undefined),
      async () => `the list shows ${JSON.stringify(await listed(page))}`);
    const list = await page.locator("#coups").boundingBox();
    const board = await page.locator("#canvas").boundingBox();
    assert.ok(list.width > 0 && list.height > 0, "the list is on the page");
    assert.ok(!overlap(list, board), `the list ${JSON.stringify(list)} lies off the board ${JSON.stringify(board)}`);
    // A tap on a line outside a replay leaves the game as it is.
    await page.click("#coups li");
    await page.waitForTimeout(300);
    assert.deepEqual(await listed(page), wanted);
    assert.equal(await page.locator("#fin").count(), 0);
  });
}

test("in a replay a tap on a turn shows what the keys show there, and marks it", async () => {
  const [from, to] = step.holes;
  const lines = [`1. Alice ${from}\u2013${to}`, "2. Bob passe", `3. Alice ${to}\u2013${from}`];
  const marked = (at) => lines.map((line, i) => (i === at ? "> " : "  ") + line);
  const page = await replaying();
  // It plays by itself to its end, the last turn marked.
  await pollUntil(page, async () => (JSON.stringify(await listed(page)) === JSON.stringify(marked(2)) ? true : undefined),
    async () => `the list shows ${JSON.stringify(await listed(page))}`, 20000);
  for (const turn of [1, 2]) {
    await page.keyboard.press("Home");
    for (let k = 0; k < turn; k++) await page.keyboard.press("ArrowRight");
    await pollUntil(page, async () => (JSON.stringify(await listed(page)) === JSON.stringify(marked(turn - 1)) ? true : undefined),
      async () => `after the keys the list shows ${JSON.stringify(await listed(page))}`);
    await page.waitForTimeout(300);
    const stepped = await canvasPicture(page);
    await page.keyboard.press("End");
    await pollUntil(page, async () => (JSON.stringify(await listed(page)) === JSON.stringify(marked(2)) ? true : undefined),
      () => "End goes to the last turn");
    await page.click(`#coups li >> nth=${turn - 1}`);
    await pollUntil(page, async () => (JSON.stringify(await listed(page)) === JSON.stringify(marked(turn - 1)) ? true : undefined),
      async () => `after the tap the list shows ${JSON.stringify(await listed(page))}`);
    await expectPicture(page, stepped, `turn ${turn} tapped`);
  }
});

test("not chosen, the page has no move list", async () => {
  const page = await withMoveList(false);
  await startNewGame(page, ["Alice", "Bob"]);
  await clickPicture(page, ...step.from);
  await clickPicture(page, ...step.to);
  await page.waitForTimeout(1500);
  assert.equal(await listed(page), null);
});
