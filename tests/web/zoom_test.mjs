// The picture drawn larger for low vision: the "taille" setting draws it at a whole multiple of
// its pixels, remembered like the other settings; the page then scrolls it, and a click on a
// scrolled picture still lands on the hole under the pointer.
import assert from "node:assert/strict";
import { resolve } from "node:path";
import { test } from "node:test";
import { canvasPicture, clickPicture, listenToRegion, openPage, pageScriptsLoaded, pollUntil, servedPages } from "./browser_page.mjs";
import { firstStep, middleOf, templateBoard } from "./reference_game.mjs";

const site = resolve(process.env.TRIZELLE_WEB_SITE || "../../build/web/site");
const served = servedPages(site);
const viewport = { width: 1024, height: 768 };

const canvasBox = (page) => page.locator("#canvas").boundingBox();

// Scrolls the board's place so that picture pixel (x, y) is near the top left corner of what is
// shown, then clicks it; gives how far the place was scrolled.
async function clickScrolled(page, x, y, zoom) {
  const scrolled = await page.evaluate(([x, y, zoom]) => {
    const place = document.getElementById("jeu");
    place.scrollTo(x * zoom - 100, y * zoom - 100);
    return [place.scrollLeft, place.scrollTop];
  }, [x, y, zoom]);
  await page.waitForTimeout(100);
  await clickPicture(page, x, y);
  return scrolled;
}

// Waits until the live region has said a line `expected` matches.
async function said(page, expected, what) {
  let lines = [];
  return pollUntil(page, async () => {
    lines = await page.evaluate(() => window.heard);
    return lines.find((line) => expected.test(line));
  }, () => `${what}: never said ${expected}, said ${JSON.stringify(lines)}`);
}

test("the size chosen in the panel is remembered and draws the picture at that whole multiple", async () => {
  const context = await served.browser.newContext({ viewport });
  const page = await openPage(context, served.server.url + "?300");
  await pageScriptsLoaded(page);
  const fitted = await canvasBox(page);
  assert.ok(fitted.width < viewport.width, "fitted to the page unless chosen");
  assert.equal(await page.evaluate(() => document.getElementById("jeu").scrollWidth <= document.getElementById("jeu").clientWidth), true);
  const picture = await canvasPicture(page);
  await page.click("#reglages summary");
  await Promise.all([page.waitForNavigation(), page.selectOption("#reglages [name=taille]", "3")]);
  const again = await openPage(context, served.server.url);
  await pageScriptsLoaded(again);
  assert.equal(await again.inputValue("#reglages [name=taille]"), "3");
  const box = await pollUntil(again, async () => {
    const b = await canvasBox(again);
    return b.width === 1920 ? b : undefined;
  }, () => "the picture never took 3 screen pixels per pixel");
  assert.equal(box.height, 1440);
  const room = await again.evaluate(() => {
    const place = document.getElementById("jeu");
    return { scrollWidth: place.scrollWidth, scrollHeight: place.scrollHeight, width: place.clientWidth, height: place.clientHeight };
  });
  assert.ok(room.scrollWidth >= 1920 && room.scrollHeight >= 1440, "the whole picture can be scrolled to");
  assert.ok(room.width < 1920 && room.height < 1440);
  // The picture itself is the game's: the very pixels the fitted page shows.
  assert.deepEqual(await canvasPicture(again), picture);
  await context.close();
});

test("on a picture drawn twice as large and scrolled, clicks land on the holes under the pointer", async () => {
  const context = await served.browser.newContext({ viewport });
  await context.addInitScript(() => localStorage.setItem("trizelle.aids", JSON.stringify({ taille: "2" })));
  await context.addInitScript(listenToRegion);
  const page = await openPage(context, served.server.url);
  await pageScriptsLoaded(page);
  assert.equal((await canvasBox(page)).width, 1280);
  await page.waitForTimeout(1000);
  // A new game: the menu's first button, then "OK" twice, far down the picture.
  await clickScrolled(page, 70, 11, 2);
  await said(page, /^Les joueurs :/, "the player setup");
  await page.waitForTimeout(500);
  await clickScrolled(page, 315, 347, 2);
  await said(page, /^Branche 1/, "the summary");
  await page.waitForTimeout(1000);
  const okScroll = await clickScrolled(page, 315, 347, 2);
  assert.ok(okScroll[1] > 0, "OK was clicked with the board scrolled down");
  await said(page, /^Au tour de /, "the first turn");
  await page.waitForTimeout(500);
  const board = templateBoard();
  const { from, to } = firstStep(board);
  const [fromScrollX, fromScrollY] = await clickScrolled(page, ...middleOf(board, from), 2);
  assert.ok(fromScrollX > 0 || fromScrollY > 0, `the piece was clicked with the board scrolled (${from} at ${middleOf(board, from)}: ${fromScrollX}, ${fromScrollY})`);
  await said(page, new RegExp(`: pion ${from} choisi$`), "the piece under the pointer chosen");
  await page.waitForTimeout(300);
  await clickScrolled(page, ...middleOf(board, to), 2);
  await said(page, new RegExp(`: ${from} → ${to}$`), "the step to the hole under the pointer");
  await context.close();
});
