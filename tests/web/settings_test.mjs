// The page's settings panel and query: the aids become the game's options, a choice is remembered
// across a reload, and a palette the game does not know is named on the page and refused.
import assert from "node:assert/strict";
import { resolve } from "node:path";
import { test } from "node:test";
import { openPage, servedPages } from "./browser_page.mjs";

const site = resolve(process.env.TRIZELLE_WEB_SITE || "../../build/web/site");
const served = servedPages(site);

const argumentsOf = (page) => page.evaluate(() => Module.arguments);

test("the query's aids become options after the pace", async () => {
  const page = await openPage(await served.browser.newContext(), served.server.url + "?250&hints&trace&palette=daltonien");
  assert.deepEqual(await argumentsOf(page), ["250", "--hints", "--trace", "--palette=daltonien"]);
  assert.equal(await page.isChecked("#reglages [name=hints]"), true);
  assert.equal(await page.inputValue("#reglages [name=palette]"), "daltonien");
});

test("no query and nothing remembered: the game's own command line, every aid off", async () => {
  const page = await openPage(await served.browser.newContext(), served.server.url);
  assert.deepEqual(await argumentsOf(page), []);
  assert.equal(await page.isChecked("#reglages [name=trace]"), false);
});

test("a choice in the panel is remembered after a reload", async () => {
  const context = await served.browser.newContext();
  const page = await openPage(context, served.server.url + "?300");
  await page.click("#reglages summary");
  await Promise.all([page.waitForNavigation(), page.check("#reglages [name=trace]")]);
  assert.deepEqual(await argumentsOf(page), ["300", "--trace"]);
  const again = await openPage(context, served.server.url);
  assert.deepEqual(await argumentsOf(again), ["--trace"]);
  assert.equal(await again.isChecked("#reglages [name=trace]"), true);
});

// The game itself refuses the option as it refuses it on the desktop.
test("an unknown palette is named on the page and handed on to the game", async () => {
  const page = await openPage(await served.browser.newContext(), served.server.url + "?palette=rose");
  assert.match(await page.textContent("#reglages .erreur"), /palette inconnue : « rose »/);
  assert.deepEqual(await argumentsOf(page), ["--palette=rose"]);
});
