// The language and keyboard play chosen on the page: the panel remembers them and hands them to
// the game, which then speaks that language and plays by keyboard alone, drawing the pictures
// trizelle-headless draws for the same keys and saying what happens in the page's live region.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { rmSync } from "node:fs";
import { join, resolve } from "node:path";
import { test } from "node:test";
import { expectPicture, openPage, pageScriptsLoaded, servedPages } from "./browser_page.mjs";
import { readIndexedPng } from "./indexed_png.mjs";
import { headlessFolder } from "./reference_game.mjs";

const site = resolve(process.env.TRIZELLE_WEB_SITE || "../../build/web/site");
const headless = resolve(process.env.TRIZELLE_HEADLESS || "../../build/web-host/game/trizelle-headless");
const served = servedPages(site);

const argumentsOf = (page) => page.evaluate(() => Module.arguments);

test("the language and keyboard play chosen in the panel are remembered and become options", async () => {
  const context = await served.browser.newContext();
  const page = await openPage(context, served.server.url + "?300");
  assert.deepEqual(await argumentsOf(page), ["300"], "French and the mouse unless chosen");
  assert.equal(await page.getAttribute("html", "lang"), "fr");
  await page.click("#reglages summary");
  await Promise.all([page.waitForNavigation(), page.selectOption("#reglages [name=langue]", "de")]);
  assert.deepEqual(await argumentsOf(page), ["300", "--langue=de"]);
  await page.click("#reglages summary");
  await Promise.all([page.waitForNavigation(), page.check("#reglages [name=clavier]")]);
  const again = await openPage(context, served.server.url);
  assert.deepEqual(await argumentsOf(again), ["--langue=de", "--clavier"]);
  assert.equal(await again.inputValue("#reglages [name=langue]"), "de");
  assert.equal(await again.isChecked("#reglages [name=clavier]"), true);
  assert.equal(await again.getAttribute("html", "lang"), "de", "a screen reader reads the page in it");
});

// Each step: the keys pressed (headless script names), then the picture both games show.
const steps = [
  { keys: [], shot: "menu" },
  { keys: ["f5"], shot: "about", said: /^Trizelle Versión ratón .* \(botones: OK\)$/ },
  { keys: ["enter"], shot: "closed" },
  { keys: ["f1"], shot: "setup", said: /^Los jugadores: +\(botones: OK\)$/ },
  { keys: ["right"], type: "Al", shot: "three" },
  { keys: ["down"], type: "Bo", shot: "names" },
  { keys: ["enter"], shot: "summary", said: /^Punta 1 asignada a Al .*Punta 6/ },
  { keys: ["enter"], shot: "board", said: /^Turno de Al$/ },
  { keys: ["left", "left", "up"], shot: "cursor", said: /^agujero \d+, (vacío|ficha de (Al|Bo))$/ },
];
const browserKey = { f1: "F1", f5: "F5", enter: "Enter", right: "ArrowRight", left: "ArrowLeft", up: "ArrowUp", down: "ArrowDown" };

function referencePictures() {
  const folder = headlessFolder("keyboard");
  const lines = [];
  for (const step of steps) {
    for (const key of step.keys) lines.push(`key ${key}`, "wait 500");
    if (step.type) lines.push(`type ${step.type}`, "wait 500");
    lines.push("wait 1000", `shot ${step.shot}.png`);
  }
  const run = spawnSync(headless, ["--langue", "es", "--clavier"], { cwd: folder, input: lines.join("\n") + "\n" });
  assert.equal(run.status, 0, `trizelle-headless ran the keys to the end of its script: ${run.stderr}`);
  const pictures = {};
  for (const step of steps) pictures[step.shot] = readIndexedPng(join(folder, `${step.shot}.png`)).pixels;
  rmSync(folder, { recursive: true, force: true });
  return pictures;
}

test("a game begun by keyboard alone in Spanish shows what trizelle-headless shows", async () => {
  const pictures = referencePictures();
  const context = await served.browser.newContext();
  await context.addInitScript(() => localStorage.setItem("trizelle.aids", JSON.stringify({ langue: "es", clavier: true })));
  const page = await openPage(context, served.server.url);
  assert.deepEqual(await argumentsOf(page), ["--langue=es", "--clavier"]);
  for (const step of steps) {
    for (const key of step.keys) {
      await page.keyboard.press(browserKey[key]);
      await page.waitForTimeout(500);
    }
    if (step.type) await page.keyboard.type(step.type);
    // A key the browser kept for itself (F5 reloads, F1 helps) would leave the game behind.
    await expectPicture(page, pictures[step.shot], step.shot);
    // What a screen reader hears, in the region outside the picture.
    if (step.said) assert.match(await page.textContent("#annonces"), step.said, step.shot);
  }
  assert.equal(await page.getAttribute("#annonces", "aria-live"), "polite");
  // The page around the picture speaks the chosen language too.
  assert.equal(await page.getAttribute("#canvas", "aria-label"), "Tablero de Trizelle");
});

// Played by keyboard, Tab leaves the game for the page's controls wherever no text is typed, and
// each control that Tab reaches has a name in the accessibility tree.
test("played by keyboard, Tab reaches every control of the page and each has a name", async () => {
  const context = await served.browser.newContext();
  await context.addInitScript(() => localStorage.setItem("trizelle.aids", JSON.stringify({ clavier: true })));
  const page = await openPage(context, served.server.url);
  await pageScriptsLoaded(page);
  await page.waitForSelector("#reglages");
  await page.click("#reglages summary");
  const reached = new Set();
  for (let i = 0; i < 40; i++) {
    await page.keyboard.press("Tab");
    const at = await page.evaluate(() => {
      const e = document.activeElement;
      return e && e !== document.body ? e.id || e.name || e.tagName : null;
    });
    if (at) reached.add(at);
  }
  for (const control of ["ouvrir-parties", "hints", "trace", "palette", "langue", "clavier", "taille", "SUMMARY"]) {
    assert.ok(reached.has(control), `${control} is reached by Tab (${[...reached].join(", ")})`);
  }
  const cdp = await context.newCDPSession(page);
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  const named = (role) => nodes.filter((n) => !n.ignored && n.role && n.role.value === role);
  assert.deepEqual(named("image").map((n) => n.name.value), ["Plateau de Trizelle"]);
  for (const role of ["button", "checkbox", "combobox", "DisclosureTriangle"]) {
    for (const node of named(role)) assert.ok(node.name && node.name.value.trim(), `a ${role} without a name`);
  }
  assert.ok(named("checkbox").length >= 3 && named("combobox").length >= 2);
});
