// The page around the game: the picture on the screen's own pixels in landscape and portrait
// without scrolling, the full-screen control, what makes it installable, the offline copy and its
// replacement by a new version, and a save that is in the browser's storage before the game goes on.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { readFileSync, rmSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { clickPicture, expectPicture, launchBrowser, openPage, pageScriptsLoaded, tapPicture } from "./browser_page.mjs";
import { servePage, twoVersions, withServer } from "./page_server.mjs";
import { headlessFolder, referenceShots } from "./reference_game.mjs";

const site = resolve(process.env.TRIZELLE_WEB_SITE || "../../build/web/site");
const headless = resolve(process.env.TRIZELLE_HEADLESS || "../../build/web-host/game/trizelle-headless");

const start = [
  { script: ["wait 500"], shot: "menu" },
  { click: [70, 11], shot: "setup" },
];
const folder = headlessFolder("page");
const shots = referenceShots(headless, folder, start, "start");
rmSync(folder, { recursive: true, force: true });
let browser;

before(async () => {
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
});

// The picture's place in screen pixels, and whether anything of the page lies outside the window.
async function layout(page) {
  await page.waitForFunction(() => document.getElementById("canvas").style.width !== "");
  return page.evaluate(() => {
    const ratio = window.devicePixelRatio;
    const box = document.getElementById("canvas").getBoundingClientRect();
    const strip = document.getElementById("commandes").getBoundingClientRect();
    const overlap = !(strip.left >= box.right || strip.right <= box.left || strip.top >= box.bottom || strip.bottom <= box.top);
    const root = document.documentElement;
    // Layout keeps sixty-fourths of a CSS pixel; the screen shows whole pixels of its own.
    const onScreen = (v) => (Math.abs(v * ratio - Math.round(v * ratio)) < 0.1 ? Math.round(v * ratio) : v * ratio);
    return {
      screen: [box.left, box.top, box.width, box.height].map(onScreen),
      inside: box.left >= 0 && box.top >= 0 && box.right <= innerWidth + 0.01 && box.bottom <= innerHeight + 0.01,
      scrolls: root.scrollHeight > innerHeight || root.scrollWidth > innerWidth,
      overlap,
      rendering: getComputedStyle(document.getElementById("canvas")).imageRendering,
    };
  });
}

test("the picture takes whole screen pixels where they fill most of the screen, else the largest fit, and the page never scrolls", async () => {
  await withServer(site, async (server) => {
    const cases = [
      // A phone held sideways: the strip goes beside the board, each picture pixel takes 2 x 2.
      ["phone, landscape", { width: 915, height: 412 }, 2.625, (w, h) => w === 1280 && h === 960],
      // Upright: under the board, and whole pixels would leave most of it empty.
      ["phone, portrait", { width: 412, height: 915 }, 2.625, (w) => w === 1081],
      // Sideways, the strip beside the board keeps a finger's width of its own (168 page pixels):
      // whole pixels fill most of what is left on the larger tablet, not on the 4:3 one.
      ["tablet", { width: 1180, height: 820 }, 2, (w, h) => w === 1920 && h === 1440],
      ["4:3 tablet", { width: 1024, height: 768 }, 2, (w, h) => w === 1712 && h === 1284],
      ["desktop window", { width: 1000, height: 800 }, 1, (w, h) => w === 832 && h === 624],
    ];
    for (const [what, viewport, ratio, expected] of cases) {
      const context = await browser.newContext({ viewport, deviceScaleFactor: ratio, hasTouch: ratio > 1 });
      const page = await openPage(context, server.url);
      const found = await layout(page);
      const [left, top, width, height] = found.screen;
      assert.ok(expected(width, height), `${what}: ${width} x ${height} screen pixels`);
      assert.ok(Math.abs(width / height - 4 / 3) < 0.005, `${what}: the aspect is kept`);
      assert.ok(Number.isInteger(left) && Number.isInteger(top), `${what}: the picture starts on a screen pixel`);
      assert.deepEqual([found.inside, found.scrolls, found.overlap, found.rendering], [true, false, false, "pixelated"], what);
      await context.close();
    }
    // Turning the screen over refits the picture.
    const context = await browser.newContext({ viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, hasTouch: true });
    const page = await openPage(context, server.url);
    assert.equal((await layout(page)).screen[2], 1280);
    await page.setViewportSize({ width: 412, height: 915 });
    // Until the refit the landscape picture (about 488 page pixels) is wider than the upright screen.
    await page.waitForFunction(() => document.getElementById("canvas").getBoundingClientRect().width <= 412);
    const upright = await layout(page);
    assert.equal(upright.screen[2], 1081);
    assert.equal(upright.scrolls, false);
    await context.close();
  });
});

test("the page's own scripts come also when the game shows its picture before the page has all arrived", async () => {
  const server = await servePage(site, { after: '<script src="trizelle.js"></script>', delayMs: 4000 });
  const context = await browser.newContext({ viewport: { width: 900, height: 700 } });
  try {
    const page = await openPage(context, server.url);
    await pageScriptsLoaded(page);
    assert.ok(await page.evaluate(() => performance.getEntriesByName("program-picture").length === 1));
  } finally {
    await context.close();
    await server.close();
  }
});

test("the full-screen control takes the whole screen and gives it back", async () => {
  await withServer(site, async (server) => {
    const context = await browser.newContext();
    const page = await openPage(context, server.url);
    const button = page.locator("#plein-ecran");
    const labelled = (text) => page.waitForFunction((wanted) => document.getElementById("plein-ecran").textContent === wanted, text);
    await button.click();
    await page.waitForFunction(() => document.fullscreenElement === document.documentElement);
    await labelled("Quitter le plein \u00e9cran");
    await button.click();
    await page.waitForFunction(() => document.fullscreenElement === null);
    await labelled("Plein \u00e9cran");
    await context.close();
  });
});

// The PNG's width and height, from its header.
const pngSize = (bytes) => [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];

test("a manifest, icons drawn by the game and an offline copy make the page installable", async () => {
  await withServer(site, async (server) => {
    const context = await browser.newContext();
    const page = await openPage(context, server.url);
    const manifest = JSON.parse(readFileSync(join(site, "manifest.webmanifest"), "utf8"));
    assert.equal(manifest.name, "Trizelle");
    // Either way round: the page has a layout for each.
    assert.equal(manifest.orientation, "any");
    assert.equal(manifest.background_color, "#000000");
    for (const icon of manifest.icons) {
      const [width, height] = pngSize(readFileSync(join(site, icon.src)));
      assert.equal(`${width}x${height}`, icon.sizes, icon.src);
    }
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await context.newCDPSession(page);
    const { errors } = await cdp.send("Page.getAppManifest");
    assert.deepEqual(errors, []);
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    // The test's browser profile is a throwaway one, where nothing installs.
    assert.deepEqual(installabilityErrors.filter((error) => error.errorId !== "in-incognito"), []);
    await context.close();
  });
});

test("after one visit the game starts and plays with the network off", async () => {
  await withServer(site, async (server) => {
    const context = await browser.newContext({ hasTouch: true });
    let page = await openPage(context, server.url);
    await expectPicture(page, shots["start-menu"], "first visit");
    await page.evaluate(() => navigator.serviceWorker.ready);
    await server.close();
    await context.setOffline(true);
    await page.reload();
    await expectPicture(page, shots["start-menu"], "reloaded offline");
    await page.close();
    // Started afresh, with the game's command line in the address.
    page = await openPage(context, `${server.url}?500`);
    await expectPicture(page, shots["start-menu"], "started offline");
    await pageScriptsLoaded(page);
    await tapPicture(page, 70, 11);
    await expectPicture(page, shots["start-setup"], "a new game offline");
    await context.close();
  });
});

// Waits until `condition`, run in the page and maybe asynchronous, holds.
async function until(page, condition, timeoutMs = 20000) {
  const deadline = Date.now() + timeoutMs;
  while (!(await page.evaluate(condition))) {
    if (Date.now() > deadline) throw new Error(`never: ${condition}`);
    await page.waitForTimeout(100);
  }
}

test("a new version of the page replaces the old offline copy once the old one is closed", async () => {
  const { versions, old, next, worker, version } = twoVersions(site, "trizelle-versions-");
  const page = readFileSync(join(next, "index.html"), "utf8").replace("</body>", "<!-- nouvelle version -->\n</body>");
  writeFileSync(join(next, "index.html"), page);
  // The worker lists each file's digest: the new page's, as a build would.
  const digest = (text) => createHash("sha256").update(text).digest("hex");
  writeFileSync(join(next, "service_worker.js"), worker.replace(version, "0e1e2e3e4e5e6e7e")
    .replace(`"index.html": "${digest(readFileSync(join(old, "index.html")))}"`, `"index.html": "${digest(page)}"`));
  await withServer(old, async (server) => {
    const context = await browser.newContext();
    const caches = (page) => page.evaluate(() => caches.keys());
    let page = await openPage(context, server.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    assert.deepEqual(await caches(page), [`trizelle-${version}`]);
    server.serve(next);
    await page.reload();
    // The new version waits beside the old one while a page of the old one is open.
    await until(page, async () => (await navigator.serviceWorker.getRegistration()).waiting !== null);
    assert.equal((await caches(page)).length, 2);
    assert.equal(await page.evaluate(() => document.documentElement.innerHTML.includes("nouvelle version")), false);
    await page.close();
    page = await openPage(context, server.url);
    await until(page, async () => {
      const names = await caches.keys();
      return names.length === 1 && names[0] === "trizelle-0e1e2e3e4e5e6e7e";
    });
    await server.close();
    await context.setOffline(true);
    await page.reload();
    assert.equal(await page.evaluate(() => document.documentElement.innerHTML.includes("nouvelle version")), true);
    await context.close();
    rmSync(versions, { recursive: true, force: true });
  });
});

test("a save is in the browser's storage before the game goes on, so closing the tab at once loses nothing", async () => {
  await withServer(site, async (server) => {
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
    // When the transaction that stores the game completes, and each picture with whether the
    // file-name dialog still covers the board (its cyan inside).
    await context.addInitScript(() => {
      window.stored = [];
      window.pictures = [];
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (value, key) {
        if (String(key).endsWith("/RAPIDE.IND")) {
          this.transaction.addEventListener("complete", () => window.stored.push(performance.now()));
        }
        return put.call(this, value, key);
      };
      const show = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
        const at = (300 * 640 + 200) * 4;
        window.pictures.push([performance.now(), image.data[at] === 0 && image.data[at + 1] === 170 && image.data[at + 2] === 170]);
        return show.call(this, image, ...rest);
      };
    });
    let page = await openPage(context, server.url);
    for (const [x, y] of [[70, 11], [315, 347], [315, 347], [70, 26]]) {
      await clickPicture(page, x, y);
      await page.waitForTimeout(1000);
    }
    await page.keyboard.type("rapide.ind");
    await page.waitForTimeout(300);
    await clickPicture(page, 265, 347);
    await page.waitForFunction(() => {
      const last = window.pictures[window.pictures.length - 1];
      return window.pictures.some(([, dialog]) => dialog) && !last[1];
    });
    const { stored, closed } = await page.evaluate(() => {
      // The file-name dialog is the last one: the player setup covered the same place before.
      const opened = window.pictures.map(([, dialog]) => dialog).lastIndexOf(true);
      const shut = window.pictures.slice(opened).find(([, dialog]) => !dialog);
      return { stored: window.stored, closed: shut[0] };
    });
    assert.ok(stored.length > 0 && stored[0] < closed, `stored at ${stored[0]} ms, the dialog gone at ${closed} ms`);
    await page.close();
    page = await openPage(context, server.url);
    await page.locator("#ouvrir-parties").click();
    assert.deepEqual(await page.locator("#liste-parties li span").allInnerTexts(), ["RAPIDE.IND"]);
    await context.close();
  });
});
