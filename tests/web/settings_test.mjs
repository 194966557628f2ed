// The page's settings panel and query: the aids become the game's options, a choice is remembered
// across a reload, and whatever else the query holds, a palette the game does not know or a word
// badly encoded among it, is named on the page and kept from the game, which starts all the same.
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

// The rules are the player's choice alone: remembered like the aids, never read from the query.
test("rules chosen in the panel become the game's options, are remembered, and no query sets them", async () => {
  const context = await served.browser.newContext();
  const page = await openPage(context, served.server.url + "?300");
  await page.click("#reglages summary");
  await Promise.all([page.waitForNavigation(), page.check('#reglages [name="saut-court"]')]);
  assert.deepEqual(await argumentsOf(page), ["300", "--saut-court"]);
  await page.click("#reglages summary");
  await Promise.all([page.waitForNavigation(), page.check('#reglages [name="une-branche"]')]);
  assert.deepEqual(await argumentsOf(page), ["300", "--saut-court", "--une-branche"]);
  const again = await openPage(context, served.server.url);
  assert.deepEqual(await argumentsOf(again), ["--saut-court", "--une-branche"]);
  assert.equal(await again.isChecked('#reglages [name="saut-court"]'), true);
  assert.equal(await again.isChecked('#reglages [name="verrouillee"]'), false);
  await started(again, "the rules chosen");
  const fresh = await openPage(await served.browser.newContext(), served.server.url + "?antiblocage&--verrouillee");
  assert.deepEqual(await argumentsOf(fresh), []);
});

// The game starts with its own colours: a palette it does not know would stop it before its first picture.
test("an unknown palette is named on the page and the game starts with its own colours", async () => {
  const page = await openPage(await served.browser.newContext(), served.server.url + "?palette=rose");
  assert.match(await page.textContent("#reglages .erreur"), /palette inconnue : « rose »/);
  assert.deepEqual(await argumentsOf(page), []);
  await started(page, "?palette=rose");
});

// The program has drawn its first picture, and is still there a moment later.
async function started(page, what) {
  await page.waitForFunction(() => performance.getEntriesByName("program-picture").length > 0, null, { timeout: 15000 })
    .catch(() => assert.fail(`${what}: the game never showed its first picture`));
  await page.waitForTimeout(300);
  assert.equal(await page.locator("#fin").count(), 0, `${what}: the game has not ended`);
}

// A link carries the pace, the aids, the palette and, after "#", the online game: anything else in
// its query would reach the game's command line, and a shared link could make it read a file,
// join a room or end at once.
test("an address badly encoded, or with words no link carries, is named on the page and the game starts without them", async () => {
  const addresses = [
    ["?%", [], /adresse mal cod\u00e9e : « % »/],
    ["?%E0%A4%A", [], /adresse mal cod\u00e9e : « %E0%A4%A »/],
    ["?hints&%ZZ", ["--hints"], /adresse mal cod\u00e9e : « %ZZ »/],
    ["?palette=nope", [], /palette inconnue : « nope »/],
    ["?--help", [], /ignor\u00e9 dans l'adresse : « --help »/],
    ["?--version", [], /« --version »/],
    ["?--options=/nope", [], /« --options=\/nope »/],
    ["?--options=/dev/urandom", [], /« --options=\/dev\/urandom »/],
    ["?--wait=0", [], /« --wait=0 »/],
    ["?250&--join=http%3A%2F%2Fexample.org%2F&--seat=1", ["250"], /« --join=http:\/\/example\.org\/ ».*« --seat=1 »/],
    ["?300&--online&ws%3A%2F%2Fexample.org", ["300"], /« --online ».*« ws:\/\/example\.org »/],
    ["?300&400", ["300"], /une seule vitesse : « 400 »/],
  ];
  for (const [address, expected, reason] of addresses) {
    const context = await served.browser.newContext();
    const page = await openPage(context, served.server.url + address);
    assert.deepEqual(await argumentsOf(page), expected, address);
    await started(page, address);
    await page.waitForSelector("#reglages[open]");
    assert.match(await page.textContent("#reglages .erreur"), reason, address);
    await context.close();
  }
});
