// A computer seat in the browser: while "Ordinateur" (the strongest level) thinks and shows its
// turn, the page keeps answering: no timer waits more than 100 ms for its turn.
import assert from "node:assert/strict";
import { resolve } from "node:path";
import { test } from "node:test";
import { canvasPicture, clickPicture, openPage, servedPages, startNewGame } from "./browser_page.mjs";
import { firstStep } from "./template_step.mjs";

const site = resolve(process.env.TRIZELLE_WEB_SITE || "../../build/web/site");
const step = firstStep(resolve("../../data/trizel2.ind"));
// A page that does not answer for longer than this feels stuck.
const LongestGapMs = 100;

const served = servedPages(site);

const nameLine = (pixels) => pixels.subarray(400 + 25 * 640, 639 + 32 * 640).join("");

async function waitForNameLine(page, accepts, what, timeoutMs = 60000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    if (accepts(nameLine(await canvasPicture(page)))) return;
    if (Date.now() > deadline) throw new Error(`the name line never showed ${what}`);
    await page.waitForTimeout(50);
  }
}

test("the page keeps answering while the computer thinks and plays", async (t) => {
  const context = await served.browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await openPage(context, served.server.url);
  await page.waitForTimeout(500);
  await startNewGame(page, ["Alice", "Ordinateur"]);
  await waitForNameLine(page, (line) => /[^0]/.test(line), "the first player");
  const alice = nameLine(await canvasPicture(page));

  // Every timer and every frame of the page, from Alice's move to the end of the computer's turn.
  await page.evaluate(() => {
    const watch = { origin: performance.now(), timerGap: 0, frameGap: 0, ticks: 0, frames: 0 };
    let lastTick = performance.now();
    setInterval(() => {
      const now = performance.now();
      if (now - lastTick > watch.timerGap) watch.timerAt = now - watch.origin;
      watch.timerGap = Math.max(watch.timerGap, now - lastTick);
      watch.ticks++;
      lastTick = now;
    }, 10);
    let lastFrame = performance.now();
    const frame = (now) => {
      watch.frameGap = Math.max(watch.frameGap, now - lastFrame);
      watch.frames++;
      lastFrame = now;
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
    window.watch = watch;
  });
  const started = Date.now();
  await clickPicture(page, ...step.from);
  await page.waitForTimeout(1000);
  await clickPicture(page, ...step.to);
  await waitForNameLine(page, (line) => line !== alice, "the computer's turn");
  await waitForNameLine(page, (line) => line === alice, "Alice's turn again");
  const turnMs = Date.now() - started;
  const watch = await page.evaluate(() => window.watch);
  t.diagnostic(`Alice's move and the computer's turn: ${turnMs} ms; longest timer gap ${watch.timerGap.toFixed(1)} ms ` +
    `(${watch.ticks} ticks, ${watch.timerAt.toFixed(0)} ms in), longest frame gap ${watch.frameGap.toFixed(1)} ms (${watch.frames} frames)`);
  console.log(`computer turn in the page: longest timer gap ${watch.timerGap.toFixed(1)} ms, ` +
    `longest frame gap ${watch.frameGap.toFixed(1)} ms`);
  assert.ok(watch.ticks > 0 && watch.frames > 0, "the page's timers and frames ran");
  assert.ok(watch.timerGap < LongestGapMs, `a timer waited ${watch.timerGap.toFixed(1)} ms`);
  assert.ok(watch.frameGap < LongestGapMs, `a frame waited ${watch.frameGap.toFixed(1)} ms`);
  await context.close();
});
