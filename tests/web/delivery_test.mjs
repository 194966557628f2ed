// How the page reaches a browser: a first visit fetches each file of the page and its offline copy
// once, and the online script not at all until online play is used; its bytes are measured; the
// icons a phone's home screen and launcher want are there; a new version says so, and
// "recharger" starts it at once with the game in progress taken up again.
import assert from "node:assert/strict";
import { readFileSync, rmSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { canvasPicture, clickPicture, expectPicture, launchBrowser, openPage, pageScriptsLoaded, startNewGame } from "./browser_page.mjs";
import { twoVersions, withServer } from "./page_server.mjs";
import { firstStep, middleOf, templateBoard } from "./reference_game.mjs";

const site = resolve(process.env.TRIZELLE_WEB_SITE || "../../build/web/site");
const board = templateBoard();
const step = firstStep(board);
const at = (hole) => middleOf(board, hole);

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

// The files the offline copy keeps, from its own list.
function keptFiles(folder) {
  const worker = readFileSync(join(folder, "service_worker.js"), "utf8");
  return { files: Object.keys(JSON.parse(/const Files = (\{[^}]*\});/.exec(worker)[1])),
    later: JSON.parse(/const Later = new Set\((\[[^\]]*\])\);/.exec(worker)[1]) };
}

test("a first visit fetches each file once and the online script only when online play is used", async (t) => {
  await withServer(site, async (server) => {
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
    const page = await openPage(context, server.url);
    await pageScriptsLoaded(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null || caches.keys().then((n) => n.length > 0));
    await page.waitForTimeout(500);
    const { files, later } = keptFiles(site);
    const whole = server.sent.filter((answer) => answer.status === 200);
    const counts = {};
    for (const answer of whole) counts[answer.path] = (counts[answer.path] || 0) + 1;
    for (const file of files.filter((name) => !later.includes(name))) {
      assert.ok((counts[`/${file}`] || 0) + (file === "index.html" ? counts["/"] || 0 : 0) <= 1,
        `${file} was sent ${counts[`/${file}`]} times`);
    }
    assert.equal(counts["/trizelle_online.js"], undefined, "the online script waits for online play");
    const bytes = whole.reduce((sum, answer) => sum + answer.bytes, 0);
    t.diagnostic(`first visit: ${whole.length} files, ${bytes} bytes as sent (gzip where the server gives it)`);
    console.log(`first visit with its offline copy: ${(bytes / 1024).toFixed(1)} KiB gzipped in ${whole.length} files: ` +
      whole.map((answer) => `${answer.path} ${answer.bytes}`).join(", "));

    // Online play asked for: its script comes once, and is kept for an offline visit.
    await page.click("#ouvrir-en-ligne");
    await page.evaluate(() => Module.trizelleLoadOnline());
    const sentOnline = () => server.sent.filter((answer) => answer.path === "/trizelle_online.js" && answer.status === 200).length;
    assert.equal(sentOnline(), 1);
    const kept = await page.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names[0]);
      return (await cache.keys()).map((request) => new URL(request.url).pathname);
    });
    assert.ok(kept.includes("/trizelle_online.js"), `kept: ${kept}`);
    await context.close();
  });
});

// The PNG's width, height and colour type, from its header.
const pngHeader = (bytes) => ({ width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) });

test("icons at 192 and 512 pixels and a maskable one, for any orientation", async () => {
  const manifest = JSON.parse(readFileSync(join(site, "manifest.webmanifest"), "utf8"));
  assert.equal(manifest.orientation, "any");
  const sizes = manifest.icons.filter((icon) => !icon.purpose || icon.purpose === "any").map((icon) => icon.sizes);
  assert.ok(sizes.includes("192x192") && sizes.includes("512x512"), `sizes: ${sizes}`);
  const maskable = manifest.icons.find((icon) => icon.purpose === "maskable");
  assert.ok(maskable, "a maskable icon");
  const { width, height } = pngHeader(readFileSync(join(site, maskable.src)));
  assert.equal(`${width}x${height}`, maskable.sizes);
  // A launcher cuts it to its shape: nothing transparent, the star inside the middle four fifths.
  const context = await browser.newContext();
  const page = await context.newPage();
  await withServer(site, async (server) => {
    await page.goto(`${server.url}manifest.webmanifest`);
    const found = await page.evaluate(async (src) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      const data = context.getImageData(0, 0, image.width, image.height).data;
      let transparent = 0;
      let farthest = 0;
      for (let i = 0; i < data.length; i += 4) {
        if (data[i + 3] !== 255) transparent++;
        if (data[i] || data[i + 1] || data[i + 2]) {
          const x = (i / 4) % image.width - image.width / 2;
          const y = Math.floor(i / 4 / image.width) - image.height / 2;
          farthest = Math.max(farthest, Math.hypot(x, y) / image.width);
        }
      }
      return { transparent, farthest };
    }, maskable.src);
    assert.equal(found.transparent, 0);
    assert.ok(found.farthest > 0.2 && found.farthest <= 0.4, `the star reaches ${found.farthest} of the side from the middle`);
  });
  await context.close();
});

test("a new version says so, and \"recharger\" starts it at once with the game taken up again", async () => {
  const { versions, old, next, worker, version } = twoVersions(site, "trizelle-update-");
  writeFileSync(join(next, "service_worker.js"), worker.replace(version, "0f1f2f3f4f5f6f7f"));
  try {
    await withServer(old, async (server) => {
      const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
      const page = await openPage(context, server.url);
      await pageScriptsLoaded(page);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      await startNewGame(page, ["Alice", "Bob"]);
      await clickPicture(page, ...at(step.from));
      await page.waitForTimeout(1000);
      await clickPicture(page, ...at(step.to));
      await page.waitForTimeout(1000);
      const kept = await canvasPicture(page);
      assert.equal(await page.locator("#nouvelle-version").count(), 0, "no notice while nothing is new");

      server.serve(next);
      await page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
      await page.locator("#nouvelle-version").waitFor({ timeout: 20000 });
      assert.match(await page.textContent("#nouvelle-version"), /Nouvelle version \u2014 recharger/);
      await page.click("#nouvelle-version button");
      await page.waitForFunction(() => document.getElementById("reprise-faite") !== null, null, { timeout: 20000 });
      await pageScriptsLoaded(page);
      assert.deepEqual(await page.evaluate(() => caches.keys()), ["trizelle-0f1f2f3f4f5f6f7f"]);
      await expectPicture(page, kept, "the game after the new version started");
      await context.close();
    });
  } finally {
    rmSync(versions, { recursive: true, force: true });
  }
});
