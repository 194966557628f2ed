// The page by keyboard alone: Tab leads from the board to every control of the page and back,
// Enter and Space press them, Escape closes the panel on top and gives the focus back to what
// opened it, and the page's text fields take what is typed; the keys are the game's only while the
// focus is on the game.
import assert from "node:assert/strict";
import { resolve } from "node:path";
import { test } from "node:test";
import { canvasPicture, openPage, pageScriptsLoaded, servedPages } from "./browser_page.mjs";

const site = resolve(process.env.TRIZELLE_WEB_SITE || "../../build/web/site");
const served = servedPages(site);

async function freshPage(options) {
  const context = await served.browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await openPage(context, served.server.url, options);
  await pageScriptsLoaded(page);
  await page.waitForSelector("#reglages");
  return page;
}

// What has the focus: an id, a menu command's number, or the tag.
const focused = (page) => page.evaluate(() => {
  const element = document.activeElement;
  if (!element || element === document.body) return "body";
  if (element.dataset.commande) return `commande-${element.dataset.commande}`;
  if (element.tagName === "SUMMARY") return element.parentElement.id;
  return element.id || element.tagName;
});

// Every control of the page a player sees, named as `focused` names it.
const shownControls = (page) => page.evaluate(() => [...document.querySelectorAll("#commandes button, #commandes summary")]
  .filter((element) => element.checkVisibility())
  .map((element) => (element.dataset.commande ? `commande-${element.dataset.commande}`
    : element.tagName === "SUMMARY" ? element.parentElement.id : element.id)));

test("Tab goes from the board through every control of the strip and back to the board", async () => {
  const page = await freshPage();
  const expected = await shownControls(page);
  assert.ok(expected.length >= 10, `the strip's controls: ${expected}`);
  const reached = [];
  for (let i = 0; i <= expected.length; i++) {
    await page.keyboard.press("Tab");
    reached.push(await focused(page));
  }
  assert.deepEqual(reached, ["canvas", ...expected], "the board first, then the strip in its order");
  // Shift+Tab goes back the same way, from the strip's first button to the board.
  await page.focus("[data-commande='1']");
  await page.keyboard.press("Shift+Tab");
  assert.equal(await focused(page), "canvas");
  await page.context().close();
});

test("Enter and Space press the page's buttons, Escape closes each panel and gives the focus back", async () => {
  const page = await freshPage();
  const panels = [
    ["ouvrir-parties", "Enter", "#parties", "ouvrir-parties"],
    ["ouvrir-parties", " ", "#parties", "ouvrir-parties"],
    ["reglages", "Enter", "#reglages[open]", "reglages"],
    ["reglages", " ", "#reglages[open]", "reglages"],
    ["ouvrir-en-ligne", "Enter", "#en-ligne", "ouvrir-en-ligne"],
  ];
  for (const [opener, key, panel, back] of panels) {
    await page.focus(opener === "reglages" ? "#reglages summary" : `#${opener}`);
    await page.keyboard.press(key);
    assert.equal(await page.locator(panel).isVisible(), true, `${key} on ${opener} opens it`);
    await page.keyboard.press("Escape");
    assert.equal(await page.locator(panel).isVisible(), false, `Escape closes ${panel}`);
    assert.equal(await focused(page), back, `the focus is back on ${back}`);
  }
  // The settings' own button closes them too, by keyboard.
  await page.focus("#reglages summary");
  await page.keyboard.press("Enter");
  await page.focus("#reglages .fermer");
  await page.keyboard.press("Enter");
  assert.equal(await page.locator("#reglages[open]").count(), 0);
  await page.context().close();
});

test("the page's text fields take what is typed, and the game does not see it", async () => {
  const page = await freshPage();
  const menu = await canvasPicture(page);
  await page.focus("#ouvrir-en-ligne");
  await page.keyboard.press("Enter");
  for (const [field, words] of [["#serveur", "ws://127.0.0.1:4222"], ["#lien", "Zo\u00e9 joue ici"]]) {
    await page.focus(field);
    await page.keyboard.type(words);
    assert.equal(await page.inputValue(field), words, field);
  }
  await page.keyboard.press("Escape");
  // Enter and Space on the page's controls reached no game either: the menu is as it was.
  await page.waitForTimeout(500);
  assert.deepEqual(await canvasPicture(page), menu);
  await page.context().close();
});

test("a menu button pressed by keyboard gives the game the keys: the names are typed into it", async () => {
  const page = await freshPage();
  await page.focus("[data-commande='1']");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.body.classList.contains("touches"));
  assert.equal(await focused(page), "canvas");
  const setup = await canvasPicture(page);
  await page.keyboard.type("Ana");
  await page.waitForTimeout(300);
  assert.notDeepEqual(await canvasPicture(page), setup, "the name went into the game");
  // Shift+Tab leaves the board even while the game reads text.
  await page.keyboard.press("Shift+Tab");
  assert.notEqual(await focused(page), "canvas");
  await page.context().close();
});

test("the strip's arrow keys and keyboard button work from the keyboard too", async () => {
  const byKey = await freshPage();
  const byButton = await freshPage();
  for (const page of [byKey, byButton]) {
    await page.focus("[data-commande='1']");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => document.body.classList.contains("touches"));
    await page.keyboard.type("Ana");
  }
  await byKey.keyboard.press("ArrowDown");
  await byButton.focus("[data-touche=ArrowDown]");
  await byButton.keyboard.press("Enter");
  await byKey.waitForTimeout(300);
  assert.deepEqual(await canvasPicture(byButton), await canvasPicture(byKey), "Enter on \u2193 is the down arrow");
  await byButton.focus("#clavier");
  await byButton.keyboard.press("Enter");
  assert.equal(await focused(byButton), "saisie", "the keyboard's field takes the focus");
  await byKey.context().close();
  await byButton.context().close();
});
