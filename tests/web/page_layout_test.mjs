// The page on a phone (upright and sideways), a tablet and a desktop window: the board spans the
// width upright and has the strip beside it sideways; every control of the strip and the menu is
// a finger wide and on the screen while names or a file name are typed and while a panel is open;
// the settings fit; the menu's buttons do what a click on the menu's rows does; the note of the
// first visit shows once and comes back from the strip.
import assert from "node:assert/strict";
import { resolve } from "node:path";
import { test } from "node:test";
import { canvasPicture, clickPicture, openPage, pageScriptsLoaded, servedPages, tapElement,
  tapPicture } from "./browser_page.mjs";

const site = resolve(process.env.TRIZELLE_WEB_SITE || "../../build/web/site");
const served = servedPages(site);

const screens = [
  ["phone, upright", { width: 390, height: 844 }, 3, true],
  ["phone, sideways", { width: 844, height: 390 }, 3, true],
  ["tablet", { width: 820, height: 1180 }, 2, true],
  ["desktop window", { width: 1366, height: 768 }, 1, false],
];

// Each shown control of `selector` that is smaller than 44 x 44 CSS pixels, off the screen, or,
// with `reachable`, covered by something else at its middle.
const faults = (page, selector, reachable) => page.evaluate(([selector, reachable]) => {
  const found = [];
  for (const element of document.querySelectorAll(selector)) {
    if (!element.checkVisibility()) continue;
    const box = element.getBoundingClientRect();
    const name = element.id || element.dataset.commande || element.name || element.textContent.trim();
    if (box.width < 44 || box.height < 44) found.push(`${name}: ${box.width} x ${box.height}`);
    if (box.left < 0 || box.top < 0 || box.right > innerWidth + 0.01 || box.bottom > innerHeight + 0.01) {
      found.push(`${name}: off the screen at ${box.left},${box.top}-${box.right},${box.bottom}`);
    }
    const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
    if (reachable && !(hit && (element.contains(hit) || hit.contains(element) || hit.closest("label") === element.closest("label")))) {
      found.push(`${name}: covered by ${hit && (hit.id || hit.tagName)}`);
    }
  }
  return found;
}, [selector, reachable]);

const stripControls = "#commandes button, #commandes summary";

async function press(page, selector, touch) {
  if (touch) await tapElement(page, selector);
  else await page.click(selector);
}

// The strip in the state `what`: all its controls and the six menu buttons whole, on the screen and free.
async function stripFits(page, what) {
  assert.deepEqual(await faults(page, stripControls, true), [], what);
  assert.equal(await page.locator("#menu-jeu button:visible").count(), 6, `${what}: six menu buttons`);
}

test("on every screen: the board's place, and every control of the strip a finger wide and on the screen when names or a file name are typed and when a panel is open", async () => {
  for (const [what, viewport, ratio, touch] of screens) {
    const context = await served.browser.newContext({ viewport, deviceScaleFactor: ratio, hasTouch: touch });
    const page = await openPage(context, served.server.url);
    await pageScriptsLoaded(page);
    await page.waitForSelector("#reglages");
    const place = await page.evaluate(() => {
      const board = document.getElementById("canvas").getBoundingClientRect();
      const strip = document.getElementById("commandes").getBoundingClientRect();
      return { board: [board.left, board.top, board.width, board.height], strip: [strip.left, strip.top] };
    });
    if (viewport.width < viewport.height) {
      assert.ok(Math.abs(place.board[2] - viewport.width) < 1, `${what}: the board spans the width (${place.board})`);
      assert.ok(place.strip[1] >= place.board[1] + place.board[3] - 0.5, `${what}: the strip is under the board`);
    } else {
      assert.ok(place.strip[0] >= place.board[0] + place.board[2] - 0.5, `${what}: the strip is beside the board`);
      assert.ok(Math.abs(place.board[3] - viewport.height) < 1, `${what}: the board takes the height (${place.board})`);
    }
    await stripFits(page, `${what}, menu`);

    // Naming the players: the strip's arrow keys and keyboard are shown too.
    await press(page, "[data-commande='1']", touch);
    await page.waitForFunction(() => document.body.classList.contains("touches"));
    await stripFits(page, `${what}, naming`);
    await page.keyboard.type("Ana");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.type("Bob");
    for (let i = 0; i < 2; i++) {
      await clickPicture(page, 315, 347);
      await page.waitForTimeout(1000);
    }
    await page.waitForFunction(() => !document.body.classList.contains("touches"));
    // A file name to save under.
    await press(page, "[data-commande='2']", touch);
    await page.waitForFunction(() => document.body.classList.contains("touches"));
    await stripFits(page, `${what}, saving`);

    // The settings: all of them reachable on the screen, the strip still on it.
    await press(page, "#reglages summary", touch);
    await page.waitForSelector("#reglages[open] .fermer");
    // Each line of the settings a finger high, and each of its choices free to take.
    assert.deepEqual(await faults(page, "#reglages label, #reglages button, #reglages summary", true), [], `${what}, settings`);
    assert.ok(await page.locator("#reglages label").count() >= 6, "every setting is there");
    assert.deepEqual(await faults(page, stripControls, false), [], `${what}, strip under the settings`);
    await press(page, "#reglages .fermer", touch);
    assert.equal(await page.locator("#reglages[open]").count(), 0, `${what}: the settings closed`);

    await press(page, "#ouvrir-parties", touch);
    assert.deepEqual(await faults(page, "#parties button", true), [], `${what}, saved games`);
    assert.deepEqual(await faults(page, stripControls, false), [], `${what}, strip under the saved games`);
    await press(page, "#fermer-parties", touch);
    await context.close();
  }
});

// The picture a page shows a second after `act`, from the main menu.
async function pictureAfter(act, touch) {
  const context = await served.browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: touch });
  const page = await openPage(context, served.server.url);
  await pageScriptsLoaded(page);
  await page.waitForSelector("#menu-jeu");
  const before = await canvasPicture(page);
  await act(page);
  await page.waitForTimeout(1000);
  const after = await canvasPicture(page);
  await context.close();
  return { before, after };
}

test("each menu button does what a click or a tap on its row of the menu does", async () => {
  // The main menu's "Nouvelle partie" (the player setup) and "?" (the about box).
  for (const [command, row] of [[1, 11], [5, 71]]) {
    const clicked = await pictureAfter((page) => clickPicture(page, 70, row), false);
    assert.notDeepEqual(clicked.after, clicked.before, `row ${row} changes the picture`);
    const pressed = await pictureAfter((page) => page.click(`[data-commande='${command}']`), false);
    assert.deepEqual(pressed.after, clicked.after, `button ${command} by mouse`);
    const tapped = await pictureAfter((page) => tapElement(page, `[data-commande='${command}']`), true);
    assert.deepEqual(tapped.after, clicked.after, `button ${command} by touch`);
    const tappedRow = await pictureAfter((page) => tapPicture(page, 70, row), true);
    assert.deepEqual(tappedRow.after, clicked.after, `row ${row} by touch`);
  }
});

test("the note of the first visit shows once, and the strip's help brings it back", async () => {
  const context = await served.browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true });
  const page = await openPage(context, served.server.url, { firstVisit: true });
  await pageScriptsLoaded(page);
  const note = page.locator("#accueil");
  assert.equal(await note.isVisible(), true, "shown on the first visit");
  assert.match(await note.innerText(), /pions[\s\S]*appuy\u00e9[\s\S]*Nouvelle partie/);
  assert.deepEqual(await faults(page, "#accueil button", true), []);
  assert.deepEqual(await faults(page, stripControls, false), [], "the strip stays on the screen");
  await tapElement(page, "#compris");
  assert.equal(await note.isVisible(), false);
  await page.reload();
  await pageScriptsLoaded(page);
  assert.equal(await note.isVisible(), false, "not shown again");
  await tapElement(page, "#ouvrir-accueil");
  assert.equal(await note.isVisible(), true, "the strip's help shows it");
  await page.keyboard.press("Escape");
  assert.equal(await note.isVisible(), false, "Escape closes it");
  await context.close();
});
