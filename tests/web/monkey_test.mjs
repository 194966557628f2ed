// A monkey on the page: thousands of random clicks, held presses, drags and keys, all real input
// events of the browser; the page must raise no error, the program must not end, and the game must
// still answer afterwards.
import { availableParallelism } from "node:os";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { describe, test } from "node:test";
import { canvasPicture, openPage, pageScriptsLoaded, servedPages } from "./browser_page.mjs";
import {
  aboutMenuButton, buttons as dialogButtons, changedPixels, dialogArea, openDialog, pressAndWait, settledPicture,
} from "./dialog_buttons.mjs";

const site = resolve(process.env.TRIZELLE_WEB_SITE || "../../build/web/site");
const template = resolve("../../data/trizel2.ind");
const events = Number(process.env.TRIZELLE_MONKEY_EVENTS || 2000);
// One run for each seed of the comma-separated list, side by side, each bounded in time.
const seeds = (process.env.TRIZELLE_MONKEY_SEEDS || process.env.TRIZELLE_MONKEY_SEED || "20261224")
  .split(",").map(Number);
const timeout = Number(process.env.TRIZELLE_MONKEY_TIMEOUT_MS || 600000);

// The middle of every hole of the template, so that many clicks land where the game acts.
const holes = readFileSync(template, "latin1").split("\r\n").slice(8, 129)
  .map((line) => line.split(" ").map(Number)).map(([x, y]) => [x + 7, y + 7]);

// Keys the game reads (letters, digits, the editing keys, arrows and function keys); no "/" nor
// "." so that a typed file name can only name a file, and no F5, which browsers keep for a reload.
const keys = [..."abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", "Space", "Enter", "Escape",
  "Tab", "Backspace", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Home", "End", "PageUp", "PageDown",
  "Insert", "Delete", "F1", "F2", "F3", "F4", "F6", "F7", "F8", "F9", "F10"];
// Buttons of the menus and dialogs: in-game and main menu (but "Quitter"), OK, Annuler, the counts.
const buttons = [[70, 11], [70, 26], [70, 41], [70, 56], [70, 71], [315, 347], [265, 347], [365, 347],
  [225, 205], [285, 205], [345, 205], [405, 205]];

// Small and seeded, so that a failing run can be played again.
function generator(start) {
  let state = start >>> 0;
  return (n) => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return Math.floor((((t ^ (t >>> 14)) >>> 0) / 4294967296) * n);
  };
}

// "Quitter" would end the program, which is what the monkey must not find otherwise.
const onQuit = ([x, y]) => x <= 140 && y >= 78 && y <= 94;

const served = servedPages(site);

async function firstPicture(page) {
  const deadline = Date.now() + 20000;
  for (;;) {
    try {
      return await canvasPicture(page);
    } catch (error) {
      if (Date.now() > deadline) throw error;
      await page.waitForTimeout(100);
    }
  }
}

// Where picture pixel (x, y) lies on the page: the canvas keeps its place, so its box is read once.
async function pointer(page) {
  const box = await page.locator("#canvas").boundingBox();
  return (x, y) => ({ x: box.x + ((x + 0.5) * box.width) / 640, y: box.y + ((y + 0.5) * box.height) / 480 });
}

// A move, a press held `holdMs` and a release, sent by the browser's input protocol in one go.
async function press(page, [x, y], button, holdMs) {
  const point = page.at(x, y);
  await page.mouse.click(point.x, point.y, { button, delay: holdMs });
}

async function monkey(page, below) {
  const counts = { clicks: 0, presses: 0, drags: 0, keys: 0 };
  const pick = (items) => items[below(items.length)];
  const button = () => pick(["left", "left", "left", "left", "right", "right", "middle"]);
  for (let i = 0; i < events; i++) {
    const r = below(100);
    if (r < 55) {
      let point = r < 25 ? pick(holes) : r < 40 ? pick(buttons) : [below(640), below(480)];
      if (onQuit(point)) point = [point[0], 60];
      await press(page, point, button(), below(10) === 0 ? 30 + below(200) : below(10));
      counts[r < 25 || below(2) ? "clicks" : "presses"]++;
    } else if (r < 60) {
      // A drag presses where it starts and lets go where it ends: neither may be "Quitter".
      const inside = () => {
        const point = [below(640), below(440) + 40];
        return onQuit(point) ? [point[0], 60] : point;
      };
      const from = page.at(...inside());
      const to = page.at(...inside());
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(to.x, to.y, { steps: 3 });
      await page.mouse.up();
      counts.drags++;
    } else {
      await page.keyboard.press(pick(keys));
      counts.keys++;
    }
    if (below(40) === 0) await page.waitForTimeout(below(120));
  }
  return counts;
}

// Whether the game still answers, read off its real buttons once the input has been worked
// through: an open dialog's button closes or moves it on ("Annuler" of the file-name dialog, "OK"
// of the about box and of the player setup), the menus' "?" opens the about box, whose "OK" closes
// it again, and the victory screen goes on with a key (twice: the fireworks, then the menu).
// Gives null, or what did not answer.
async function notAnswering(page) {
  // Keys may have moved the focus into the strip below the picture: the game gets the keyboard back.
  await page.evaluate(() => document.activeElement?.blur?.());
  for (let round = 0; round < 4; round++) {
    const { picture } = await settledPicture(page, { quietMs: 1000, timeoutMs: 20000 });
    const dialog = openDialog(picture);
    if (dialog === "fileName") {
      const closed = await pressAndWait(page, dialogButtons.pairCancel.press, (now) => openDialog(now) !== "fileName");
      return closed === null ? "the file-name dialog stayed open after a click on Annuler" : null;
    }
    if (dialog === "okBox") {
      // The about box closes; the player setup goes on to its summary, and that to the board.
      const moved = await pressAndWait(page, dialogButtons.ok.press, (now) => changedPixels(now, picture, dialogArea) > 0);
      return moved === null ? "a dialog with OK did not answer a click on it" : null;
    }
    if (await pressAndWait(page, aboutMenuButton, (now) => openDialog(now) === "okBox") !== null) {
      const closed = await pressAndWait(page, dialogButtons.ok.press, (now) => openDialog(now) !== "okBox");
      return closed === null ? "the about box stayed open after a click on OK" : null;
    }
    await page.keyboard.press("x");
  }
  return "neither a dialog's button, nor the menu's ?, nor a key answered";
}

// Side by side where the machine has cores for them (a browser and its game take about two each):
// on a small machine, seeds played together would each crawl towards its time bound.
const together = Math.min(seeds.length, Math.max(1, Math.floor(availableParallelism() / 2)));

describe("the monkey", { concurrency: together }, () => {
  for (const seed of seeds) {
    test(`${events} random clicks, presses, drags and keys raise no error and leave the game answering (seed ${seed})`,
      { timeout }, async () => {
        const context = await served.browser.newContext({ viewport: { width: 900, height: 700 } });
        const errors = [];
        const page = await openPage(context, `${served.server.url}?20`);
        page.on("pageerror", (error) => errors.push(error.message));
        page.on("crash", () => errors.push("the page crashed"));
        await firstPicture(page);
        // The strip below the picture comes after the first picture and takes its room from the canvas.
        await pageScriptsLoaded(page);
        page.at = await pointer(page);
        const counts = await monkey(page, generator(seed));
        assert.deepEqual(errors, [], `errors on the page (seed ${seed})`);
        const end = page.locator("#fin");
        if (await end.count() > 0) assert.fail(`the program ended (seed ${seed}): ${await end.innerText()}`);
        const silent = await notAnswering(page);
        assert.equal(silent, null, `the game no longer answers (seed ${seed}): ${silent}`);
        assert.deepEqual(errors, []);
        console.log(`monkey: ${JSON.stringify(counts)}, seed ${seed}`);
        await context.close();
      });
  }
});
