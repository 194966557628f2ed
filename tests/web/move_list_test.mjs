// The move list on the page: chosen in "Réglages", the strip lists each turn as it is played, the
// last one marked, beside or below the board and never over it; not chosen, there is none.
import assert from "node:assert/strict";
import { resolve } from "node:path";
import { test } from "node:test";
import { clickPicture, openPage, pageScriptsLoaded, pollUntil, servedPages, startNewGame } from "./browser_page.mjs";
import { firstStep } from "./template_step.mjs";

const site = resolve(process.env.TRIZELLE_WEB_SITE || "../../build/web/site");
const served = servedPages(site);
const step = firstStep(resolve("../../data/trizel2.ind"));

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

test("not chosen, the page has no move list", async () => {
  const page = await withMoveList(false);
  await startNewGame(page, ["Alice", "Bob"]);
  await clickPicture(page, ...step.from);
  await clickPicture(page, ...step.to);
  await page.waitForTimeout(1500);
  assert.equal(await listed(page), null);
});
