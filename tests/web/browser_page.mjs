// Driving the page in headless Chromium: the browser found on this machine, clicks and touches at
// picture pixels, the canvas read back as colour numbers, and the lines the program prints.
import { execFileSync } from "node:child_process";
import { after, before } from "node:test";
import { chromium } from "playwright-core";
import { servePage } from "./page_server.mjs";

export const palette = [
  [0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170], [170, 0, 0], [170, 0, 170], [170, 85, 0],
  [170, 170, 170], [85, 85, 85], [85, 85, 255], [85, 255, 85], [85, 255, 255], [255, 85, 85],
  [255, 85, 255], [255, 255, 85], [255, 255, 255],
];

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no Chromium on PATH (set CHROMIUM)");
}

// Chromium names a download from the page's chosen name only where the locale can spell it: under
// the C locale of a bare system, "é.IND" is saved as "download". The tests read those names, so the
// browser always gets a UTF-8 locale (C.UTF-8 is built into Debian's C library).
function browserEnvironment() {
  const environment = { ...process.env };
  const locale = environment.LC_ALL || environment.LC_CTYPE || environment.LANG || "";
  if (!/utf-?8/i.test(locale)) {
    delete environment.LC_ALL;
    environment.LC_CTYPE = "C.UTF-8";
  }
  return environment;
}

export function launchBrowser() {
  return chromium.launch({
    executablePath: chromiumPath(),
    env: browserEnvironment(),
    args: ["--disable-gpu", "--disable-background-networking", "--disable-component-update",
      "--disable-sync", "--no-first-run"],
  });
}

// Keeps each line the live region is given, as a screen reader hears them one after the other (an
// init script: it runs in the page, before the page's own scripts).
export function listenToRegion() {
  window.heard = [];
  new MutationObserver((changes) => {
    for (const change of changes) {
      if (change.target.id !== "annonces") continue;
      for (const node of change.addedNodes) if (node.textContent) window.heard.push(node.textContent);
    }
  }).observe(document, { childList: true, subtree: true });
}

// For the tests of one file: `folder` served and a browser open before them, both closed after.
export function servedPages(folder) {
  const served = {};
  before(async () => {
    served.server = await servePage(folder);
    served.browser = await launchBrowser();
  });
  after(async () => {
    await served.browser?.close();
    await served.server?.close();
  });
  return served;
}

// A page with the lines the program prints collected as they come. The note of the first visit is
// taken as read unless `firstVisit`: it covers the board until it is closed.
export async function openPage(context, url, { firstVisit = false } = {}) {
  const page = await context.newPage();
  if (!firstVisit) {
    await page.addInitScript(() => {
      try {
        localStorage.setItem("trizelle.accueil", "1");
      } catch {
        // a page without storage (about:blank)
      }
    });
  }
  page.printed = [];
  page.on("console", (message) => page.printed.push(message.text()));
  await page.goto(url);
  return page;
}

// Waits until the page's own scripts (touch, text entry, saved games, the strip), which come
// after the first picture, are there.
export async function pageScriptsLoaded(page) {
  await page.waitForFunction(() => document.body.classList.contains("pret"));
}

// Asks `probe` again every `stepMs` until it answers anything but undefined, and gives that back;
// past `timeoutMs` it throws the error `failure` words.
export async function pollUntil(page, probe, failure, timeoutMs = 15000, stepMs = 100) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const found = await probe();
    if (found !== undefined) return found;
    if (Date.now() > deadline) throw new Error(failure());
    await page.waitForTimeout(stepMs);
  }
}

// Waits for a printed line that `wanted` (a string or a predicate) accepts, seen after `from`.
export async function waitForLine(page, wanted, from = 0, timeoutMs = 15000) {
  const accepts = typeof wanted === "function" ? wanted : (line) => line === wanted;
  return pollUntil(page, () => {
    const index = page.printed.findIndex((line, i) => i >= from && accepts(line));
    return index >= 0 ? index : undefined;
  }, () => `no line ${wanted} after line ${from}; printed: ${JSON.stringify(page.printed.slice(from))}`, timeoutMs, 20);
}

// From the menu, a new game of the players named `names`, typed one line after the other in the
// player setup, then its summary and the board confirmed.
export async function startNewGame(page, names) {
  for (const [i, name] of names.entries()) {
    if (i === 0) await clickPicture(page, 70, 11);
    else await page.keyboard.press("ArrowDown");
    await page.waitForTimeout(300);
    await page.keyboard.type(name);
    await page.waitForTimeout(300);
  }
  for (let i = 0; i < 2; i++) {
    await clickPicture(page, 315, 347);
    await page.waitForTimeout(1000);
  }
}

// Where picture pixel (x, y) lies in the page: the middle of its square on the scaled canvas.
export async function pagePoint(page, x, y) {
  const box = await page.locator("#canvas").boundingBox();
  return { x: box.x + ((x + 0.5) * box.width) / 640, y: box.y + ((y + 0.5) * box.height) / 480 };
}

// Scrolls the board's place, as a hand would, when picture pixel (x, y) of a picture drawn larger
// than its place lies outside what the place shows; a point in view stays where it is.
export async function scrollPictureTo(page, x, y) {
  const moved = await page.evaluate(([x, y]) => {
    const place = document.getElementById("jeu");
    const canvas = document.getElementById("canvas");
    const shown = place.getBoundingClientRect();
    const box = canvas.getBoundingClientRect();
    const left = box.left + ((x + 0.5) * box.width) / 640;
    const top = box.top + ((y + 0.5) * box.height) / 480;
    const inside = left >= shown.left + 8 && left < shown.left + place.clientWidth - 8 &&
      top >= shown.top + 8 && top < shown.top + place.clientHeight - 8;
    if (inside) return false;
    place.scrollBy(left - shown.left - place.clientWidth / 2, top - shown.top - place.clientHeight / 2);
    return true;
  }, [x, y]);
  if (moved) await page.waitForTimeout(100);
}

// Waits until the program is in none of its pauses, which lose every mouse press made within
// them. A picture is shown as the pause after a click begins, so seeing it says nothing of the
// pause's end; on a busy machine a click sent at once would be lost.
export async function untilPauseOver(page) {
  await page.waitForFunction(() => typeof Module === "undefined" || !Module.trizellePage?.pausing, null,
    { polling: 10 });
}

// A click as a hand makes it: press, about 100 ms, release; sent once the program can take it,
// unless `inPause`, for what a pause does with the presses within it.
export async function clickPicture(page, x, y, button = "left", holdMs = 100, { inPause = false } = {}) {
  if (!inPause) await untilPauseOver(page);
  const point = await pagePoint(page, x, y);
  await page.mouse.move(point.x, point.y);
  await page.mouse.down({ button });
  await page.waitForTimeout(holdMs);
  await page.mouse.up({ button });
}

// A touch on the picture through the browser's own touch input: `fingers` fingers go down side
// by side (the first at the point), stay `holdMs`, and are lifted together.
export async function touchPicture(page, x, y, { holdMs = 60, fingers = 1 } = {}) {
  const point = await pagePoint(page, x, y);
  const touchPoints = Array.from({ length: fingers }, (_, i) => ({ x: point.x + 40 * i, y: point.y, id: i }));
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints });
  if (holdMs > 0) await page.waitForTimeout(holdMs);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

// A quick tap, as Playwright's touch screen makes it.
export async function tapPicture(page, x, y) {
  const point = await pagePoint(page, x, y);
  await page.touchscreen.tap(point.x, point.y);
}

// A tap in the middle of an element of the page.
export async function tapElement(page, selector) {
  const box = await page.locator(selector).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// The canvas (or another of the page's) at 640x480 as colour numbers; a pixel of any other colour
// is an error.
export async function canvasPicture(page, id = "canvas") {
  const found = await page.evaluate(([colours, id]) => {
    const canvas = document.getElementById(id);
    const data = canvas.getContext("2d").getImageData(0, 0, 640, 480).data;
    const numbers = new Map(colours.map(([r, g, b], i) => [(r << 16) | (g << 8) | b, i]));
    const pixels = new Array(640 * 480);
    for (let i = 0; i < pixels.length; i++) {
      const colour = numbers.get((data[i * 4] << 16) | (data[i * 4 + 1] << 8) | data[i * 4 + 2]);
      if (colour === undefined || data[i * 4 + 3] !== 255) {
        return { stray: [i % 640, Math.floor(i / 640), ...data.slice(i * 4, i * 4 + 4)] };
      }
      pixels[i] = colour;
    }
    // One hexadecimal digit per pixel travels out of the page far faster than an array.
    return { pixels: pixels.map((c) => c.toString(16)).join("") };
  }, [palette, id]);
  if (found.stray) {
    const [x, y, r, g, b, a] = found.stray;
    throw new Error(`pixel (${x}, ${y}) is ${r},${g},${b},${a}: no palette colour`);
  }
  return Uint8Array.from(found.pixels, (digit) => parseInt(digit, 16));
}

function differences(actual, expected) {
  const found = [];
  for (let i = 0; i < expected.length; i++) {
    if (actual[i] !== expected[i]) found.push(i);
  }
  return found;
}

// Waits until the canvas shows exactly `expected` (640x480 colour numbers); the page presents
// at its next animation frame, so the picture may take a moment to arrive.
export async function expectPicture(page, expected, what, timeoutMs = 15000) {
  const deadline = Date.now() + timeoutMs;
  let wrong = [];
  let actual = null;
  let stray = null;
  do {
    try {
      actual = await canvasPicture(page);
      stray = null;
      wrong = differences(actual, expected);
      if (wrong.length === 0) return;
    } catch (error) {
      // Before the first picture arrives the canvas is still transparent.
      stray = error;
    }
    await page.waitForTimeout(100);
  } while (Date.now() < deadline);
  if (stray) throw new Error(`${what}: ${stray.message}`);
  const sample = wrong.slice(0, 8).map((i) => `(${i % 640},${Math.floor(i / 640)}) ${actual[i]} not ${expected[i]}`);
  throw new Error(`${what}: ${wrong.length} pixels differ, e.g. ${sample.join("; ")}`);
}
