// The page keeps the game: a tap lifted within the pacing pause after the computer's move is the
// game's once the pause is over, once; the game in progress, kept after every completed turn, is
// taken up again at its last completed turn after a reload mid-turn, a tab closed and opened
// again, a setting changed (at once, and the page says so) and "Quitter".
import assert from "node:assert/strict";
import { resolve } from "node:path";
import { test } from "node:test";
import { canvasPicture, clickPicture, expectPicture, listenToRegion, openPage, pageScriptsLoaded, pollUntil,
  scrollPictureTo, servedPages, startNewGame } from "./browser_page.mjs";
import { afterMove, firstStep, middleOf, templateBoard } from "./reference_game.mjs";

const site = resolve(process.env.TRIZELLE_WEB_SITE || "../../build/web/site");
const served = servedPages(site);

const board = templateBoard();
const step = firstStep(board);
const answer = firstStep(afterMove(board, step.from, step.to));
const at = (hole) => middleOf(board, hole);
const QuitterButton = [70, 86];
// Three fifths of the default pace of 500 ms.
const PacingPauseMs = 300;

const heard = (page) => page.evaluate(() => window.heard);

// A step, and the turn it completes kept. On a picture drawn larger than its place (the setting
// "taille") a hole beside the strip is scrolled to first, as a hand would.
async function playStep(page, { from, to }) {
  await scrollPictureTo(page, ...at(from));
  await clickPicture(page, ...at(from));
  await page.waitForTimeout(1000);
  await scrollPictureTo(page, ...at(to));
  await clickPicture(page, ...at(to));
  await page.waitForTimeout(1000);
}

test("a tap 50 ms after the computer's move counts, once", async (t) => {
  const context = await served.browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
  await context.addInitScript(listenToRegion);
  const page = await openPage(context, served.server.url);
  await pageScriptsLoaded(page);
  await startNewGame(page, ["Alice", "Ordinateur"]);
  await clickPicture(page, ...at(step.from));
  await page.waitForTimeout(1000);
  // When Alice's turn comes back, as the screen reader hears it, and when the finger is lifted.
  await page.evaluate(() => {
    window.timing = {};
    const told = window.heard.length;
    new MutationObserver(() => {
      if (window.timing.back === undefined && window.heard.slice(told + 1).some((line) => /^Au tour de ALICE/i.test(line))) {
        window.timing.back = performance.now();
      }
    }).observe(document.getElementById("annonces"), { childList: true, subtree: true, characterData: true });
    document.getElementById("canvas").addEventListener("pointerup", () => { window.timing.lifted = performance.now(); });
  });
  await clickPicture(page, ...at(step.to));
  await page.waitForFunction(() => window.timing.back !== undefined, null, { polling: 5, timeout: 60000 });
  const before = (await heard(page)).length;
  const waited = await page.evaluate(() => performance.now() - window.timing.back);
  await page.waitForTimeout(Math.max(0, 50 - waited));
  const box = await page.locator("#canvas").boundingBox();
  const [x, y] = at(step.to);
  await page.touchscreen.tap(box.x + ((x + 0.5) * box.width) / 640, box.y + ((y + 0.5) * box.height) / 480);
  const { back, lifted } = await page.evaluate(() => window.timing);
  t.diagnostic(`the finger was lifted ${(lifted - back).toFixed(0)} ms after the computer's move`);
  assert.ok(lifted - back < PacingPauseMs - 50, `the tap came ${(lifted - back).toFixed(0)} ms after the move, past the pause`);
  await page.waitForTimeout(1500);
  const said = (await heard(page)).slice(before);
  assert.deepEqual(said.filter((line) => /pion/.test(line)), [`Alice : pion ${step.to} choisi`],
    `what the game said after the tap: ${JSON.stringify(said)}`);
  await context.close();
});

test("the strip shows when the board waits for a person, and not while the game pauses", async () => {
  const context = await served.browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await openPage(context, served.server.url);
  await pageScriptsLoaded(page);
  await page.waitForFunction(() => document.body.classList.contains("attente"));
  assert.equal(await page.locator("#a-vous").isVisible(), true);
  await startNewGame(page, ["Alice", "Bob"]);
  await clickPicture(page, ...at(step.from));
  // Pressed: the game answers and pauses before it waits again.
  const pausing = page.waitForFunction(() => !document.body.classList.contains("attente"), null, { polling: 1 });
  await clickPicture(page, ...at(step.to), "left", 20);
  await pausing;
  await page.waitForFunction(() => document.body.classList.contains("attente"));
  await context.close();
});

async function offered(page) {
  await pageScriptsLoaded(page);
  await page.locator("#reprise").waitFor({ state: "visible" });
}

async function takeUp(page, picture, what) {
  await offered(page);
  assert.match(await page.textContent("#texte-reprise"), /Alice, Bob/);
  await page.click("#reprendre");
  await expectPicture(page, picture, what);
}

test("the game is taken up at its last completed turn after a reload, a closed tab, a setting and Quitter", async () => {
  const context = await served.browser.newContext({ viewport: { width: 1024, height: 768 } });
  let page = await openPage(context, served.server.url);
  await pageScriptsLoaded(page);
  // A first visit has nothing to take up.
  await page.waitForTimeout(500);
  assert.equal(await page.locator("#reprise").isVisible(), false);
  await startNewGame(page, ["Alice", "Bob"]);
  await playStep(page, step);
  const kept = await canvasPicture(page);

  // Bob's turn is under way, his piece picked up, when the page goes.
  await clickPicture(page, ...at(answer.from));
  await page.waitForTimeout(1000);
  assert.notDeepEqual(await canvasPicture(page), kept, "Bob's piece is picked up");
  await page.reload();
  await takeUp(page, kept, "after a reload mid-turn");

  await page.close();
  page = await openPage(context, served.server.url);
  await takeUp(page, kept, "in a tab opened again");

  // A setting that starts the page again takes the game up at once.
  await page.click("#reglages summary");
  await page.selectOption("#reglages [name=taille]", "2");
  await pollUntil(page, () => page.evaluate(() => document.documentElement.classList.contains("agrandi") || undefined)
    .catch(() => undefined), () => "the page never started again with the setting");
  await pageScriptsLoaded(page);
  await expectPicture(page, kept, "after a setting changed");
  assert.match(await page.textContent("#reprise-faite"), /reprend au dernier tour jou\u00e9/);
  assert.equal(await page.locator("#reprise").isVisible(), false);

  await page.waitForTimeout(1000);
  await clickPicture(page, ...QuitterButton);
  await page.locator("#fin").waitFor();
  await page.close();
  page = await openPage(context, served.server.url);
  await takeUp(page, kept, "after Quitter");

  // The game goes on from there, and what is kept follows it.
  await playStep(page, answer);
  const later = await canvasPicture(page);
  await page.reload();
  await takeUp(page, later, "after Bob's step");
  await context.close();
});

test("a new game offered instead forgets the kept one", async () => {
  const context = await served.browser.newContext({ viewport: { width: 1024, height: 768 } });
  let page = await openPage(context, served.server.url);
  await pageScriptsLoaded(page);
  await startNewGame(page, ["Alice", "Bob"]);
  await playStep(page, step);
  await page.reload();
  await offered(page);
  const menu = await canvasPicture(page);
  await page.click("#nouvelle-partie");
  assert.equal(await page.locator("#reprise").isVisible(), false);
  await page.waitForTimeout(500);
  assert.deepEqual(await canvasPicture(page), menu, "the main menu stays");
  await page.close();
  page = await openPage(context, served.server.url);
  await pageScriptsLoaded(page);
  await page.waitForTimeout(500);
  assert.equal(await page.locator("#reprise").isVisible(), false);
  await pollUntil(page, async () => (await page.evaluate(() => localStorage.getItem("trizelle.partie"))) === null ? true : undefined,
    () => "the kept game is still there");
  await context.close();
});

test("a kept game its loader refuses is not offered again", async () => {
  const context = await served.browser.newContext({ viewport: { width: 1024, height: 768 } });
  let page = await openPage(context, served.server.url);
  await pageScriptsLoaded(page);
  await startNewGame(page, ["Alice", "Bob"]);
  await playStep(page, step);
  // The kept game now says rules the page does not play by (as after the rules were changed).
  await pollUntil(page, () => page.evaluate(() => {
    const record = JSON.parse(localStorage.getItem("trizelle.partie") || "null");
    if (!record) return undefined;
    record.game = record.game.replace("*Ne pas modifier*", "*Ne pas modifier* rules=short");
    localStorage.setItem("trizelle.partie", JSON.stringify(record));
    return true;
  }), () => "nothing was kept");
  await page.reload();
  await offered(page);
  await page.click("#reprendre");
  await page.locator("#fin").waitFor();
  await page.close();
  page = await openPage(context, served.server.url);
  await pageScriptsLoaded(page);
  await page.waitForTimeout(500);
  assert.equal(await page.locator("#reprise").isVisible(), false, "the refused game is offered again");
  assert.equal(await page.evaluate(() => localStorage.getItem("trizelle.partie")), null);
  await context.close();
});
