// The picture the page paints at its first frame, before the program has arrived: the program's
// own first picture, in the place the program puts it, on every kind of screen; replaced by the
// program's without a pixel changing; and not shown where the program begins with another.
import assert from "node:assert/strict";
import { rmSync } from "node:fs";
import { resolve } from "node:path";
import { test } from "node:test";
import { canvasPicture, pageScriptsLoaded, servedPages } from "./browser_page.mjs";
import { headlessFolder, referenceShots } from "./reference_game.mjs";

const site = resolve(process.env.TRIZELLE_WEB_SITE || "../../build/web/site");
const headless = resolve(process.env.TRIZELLE_HEADLESS || "../../build/web-host/game/trizelle-headless");
const folder = headlessFolder("first-picture");
const menu = referenceShots(headless, folder, [{ script: [], shot: "menu" }], "start")["start-menu"];
rmSync(folder, { recursive: true, force: true });

const served = servedPages(site);

// A page whose program is held back: its script is answered only when `release` is called.
async function heldPage(context, address) {
  const page = await context.newPage();
  let release;
  const released = new Promise((resolve) => {
    release = resolve;
  });
  await page.route(/\/trizelle\.js$/, async (route) => {
    await released;
    await route.continue();
  });
  await page.goto(address, { waitUntil: "commit" });
  return { page, release };
}

const placeOf = (page, id) => page.evaluate((id) => {
  const style = document.getElementById(id).style;
  return [style.left, style.top, style.width, style.height];
}, id);

test("the program's first picture is on the screen before the program, in its place, and the program's own takes over unchanged", async () => {
  const screens = [
    ["desktop window", { width: 1000, height: 800 }, 1],
    ["phone, landscape", { width: 915, height: 412 }, 2.625],
    ["phone, portrait", { width: 412, height: 915 }, 2.625],
    ["tablet", { width: 1024, height: 768 }, 2],
    ["small window", { width: 500, height: 420 }, 1.5],
  ];
  for (const [what, viewport, ratio] of screens) {
    const context = await served.browser.newContext({ viewport, deviceScaleFactor: ratio });
    const { page, release } = await heldPage(context, served.server.url);
    await page.waitForFunction(() => performance.getEntriesByName("first-picture").length > 0);
    assert.equal(await page.evaluate(() => typeof Module.trizellePage), "undefined", `${what}: no program yet`);
    const poster = await canvasPicture(page, "affiche");
    assert.deepEqual(poster, menu, `${what}: the picture is the program's first`);
    const posterPlace = await placeOf(page, "affiche");

    release();
    await pageScriptsLoaded(page);
    assert.deepEqual(await canvasPicture(page), poster, `${what}: the program shows the same picture`);
    assert.deepEqual(await placeOf(page, "canvas"), posterPlace, `${what}: in the same place`);
    assert.equal(await page.locator("#affiche").count(), 0, `${what}: the page's picture is gone`);
    await context.close();
  }
});

test("no picture before the program where the program begins with another", async () => {
  const addresses = [
    ["a room's link", "?20#online=ws%3A%2F%2F127.0.0.1%3A1&room=0123456789abcdef0123456789abcdef&seat=2"],
    ["an option in the address", "?--version"],
  ];
  for (const [what, address] of addresses) {
    const context = await served.browser.newContext();
    const { page, release } = await heldPage(context, served.server.url + address);
    await page.waitForSelector("#commandes", { state: "attached" });
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    assert.equal(await page.locator("#affiche").count(), 0, what);
    assert.deepEqual(await page.evaluate(() => performance.getEntriesByName("first-picture").length), 0, what);
    release();
    await context.close();
  }
});
