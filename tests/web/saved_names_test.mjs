// The names of saved games in the page's storage: names that differ by an accent are games of
// their own, saved, listed, exported and imported under their exact names; a chosen file whose
// name no game can have is refused with the reason; a game an earlier version of the page stored
// under the stored name of its time still loads under its name.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { test } from "node:test";
import { canvasPicture, clickPicture, openPage, pageScriptsLoaded, pollUntil, servedPages } from "./browser_page.mjs";

const site = resolve(process.env.TRIZELLE_WEB_SITE || "../../build/web/site");
const served = servedPages(site);

// é è ê É: the bytes 0x82 0x8A 0x88 0x90 of the game's names; and an Enter typed in the name, its
// byte 13, shown by the font's symbol for it.
const accented = ["\u00e9.IND", "\u00e8.IND", "\u00ea.IND", "\u00c9.IND"];
const names = [...accented, "PARTIE\u266a.IND"];
const typed = (name) => name.replace("IND", "ind").replace("PARTIE\u266a", "partie\r");
const sorted = (names) => [...names].sort();

// Whether the file-name dialog still covers the board: its cyan inside.
const dialogShown = async (page) => (await canvasPicture(page))[300 * 640 + 200] === 3;

async function untilDialog(page, shown, what) {
  await pollUntil(page, async () => ((await dialogShown(page)) === shown ? true : undefined),
    () => `${what}: the dialog is ${shown ? "not there" : "still there"}`);
}

// Types `name` into the file-name dialog opened by the click at `menuItem`, and confirms it.
async function fileNameDialog(page, menuItem, name) {
  // The game's pacing pause after what came before loses a click made within it.
  await page.waitForTimeout(1000);
  await clickPicture(page, ...menuItem);
  await untilDialog(page, true, `${name}: opening`);
  await page.waitForTimeout(300);
  // Each character as its own key, as a keyboard that has it makes it (a French one for é...).
  const cdp = await page.context().newCDPSession(page);
  for (const character of name) {
    if (character === "\r") await page.keyboard.press("Enter");
    else if (character < "\u0080") await page.keyboard.press(character);
    else {
      for (const type of ["keyDown", "keyUp"]) await cdp.send("Input.dispatchKeyEvent", { type, key: character, text: character });
    }
  }
  await cdp.detach();
  await page.waitForTimeout(300);
  await clickPicture(page, 265, 347);
  await page.waitForTimeout(500);
}

async function newGame(page) {
  await pageScriptsLoaded(page);
  for (const [x, y] of [[70, 11], [315, 347], [315, 347]]) {
    await clickPicture(page, x, y);
    await page.waitForTimeout(1000);
  }
}

async function openSavedGames(page) {
  await pageScriptsLoaded(page);
  await page.locator("#ouvrir-parties").click();
  await page.locator("#parties").waitFor();
}

const listed = (page) => page.locator("#liste-parties li span").allInnerTexts();

async function exported(page, name) {
  const [download] = await Promise.all([
    page.waitForEvent("download"),
    page.locator("#liste-parties li").filter({ has: page.getByText(name, { exact: true }) }).locator("button").click(),
  ]);
  return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
}

// The file chosen as the browser hands it to the page, whatever its name holds.
async function importFile(page, name, bytes) {
  return page.evaluate(async ([name, bytes]) => {
    const message = document.getElementById("message");
    message.textContent = "";
    const chooser = document.getElementById("fichier");
    const chosen = new DataTransfer();
    chosen.items.add(new File([new Uint8Array(bytes)], name));
    chooser.files = chosen.files;
    chooser.dispatchEvent(new Event("change"));
    while (message.textContent === "") await new Promise((done) => setTimeout(done, 20));
    return message.textContent;
  }, [name, [...bytes]]);
}

// The questions the page asks, answered no.
function questionsAsked(page) {
  const asked = [];
  page.on("dialog", (dialog) => {
    asked.push(dialog.message());
    dialog.dismiss();
  });
  return asked;
}

const context = () => served.browser.newContext({ viewport: { width: 1024, height: 768 }, acceptDownloads: true });

let exports = [];

test("games saved under names that differ by an accent are games of their own, kept and exported under their names", async () => {
  const browser = await context();
  const page = await openPage(browser, served.server.url);
  await newGame(page);
  for (const name of names) {
    await fileNameDialog(page, [70, 26], typed(name));
    await untilDialog(page, false, `saving ${name}`);
  }
  await openSavedGames(page);
  assert.deepEqual(await listed(page), sorted(names));
  await page.reload();
  await openSavedGames(page);
  assert.deepEqual(await listed(page), sorted(names), "kept by the browser");
  exports = [];
  for (const name of names) exports.push(await exported(page, name));
  assert.deepEqual(exports.map((file) => file.name), names);
  await page.locator("#fermer-parties").click();
  // And each loads under its name.
  await fileNameDialog(page, [70, 41], "\u00e8.IND");
  await untilDialog(page, false, "loading \u00e8.IND");
  await browser.close();
});

test("games imported under names that differ by an accent are games of their own, and none asks to replace another", async () => {
  assert.equal(exports.length, names.length, "the games were exported");
  const browser = await context();
  const page = await openPage(browser, served.server.url);
  const asked = questionsAsked(page);
  await openSavedGames(page);
  for (const { name, bytes } of exports) {
    assert.match(await importFile(page, name, bytes), new RegExp(`\u00ab ${name.replace(".", "\\.")} \u00bb est import\u00e9e`));
  }
  assert.deepEqual(asked, []);
  assert.deepEqual(await listed(page), sorted(names));
  for (const { name, bytes } of exports) assert.deepEqual(await exported(page, name), { name, bytes }, name);
  // The same name again is the same game: that one is asked about.
  assert.match(await importFile(page, "\u00e8.ind", exports[1].bytes), /Rien n'a \u00e9t\u00e9 import\u00e9/);
  assert.deepEqual(asked, ["Une partie \u00ab \u00e8.IND \u00bb est d\u00e9j\u00e0 sauvegard\u00e9e. La remplacer ?"]);
  await browser.close();
});

test("a chosen file whose name no game can have is refused with the reason, nothing asked and nothing stored", async () => {
  const browser = await context();
  const page = await openPage(browser, served.server.url);
  const asked = questionsAsked(page);
  await openSavedGames(page);
  const game = await page.evaluate(() => [...Module.FS.readFile(`${Module.trizelleStorage.folder}/trizel2.ind`)]);
  const refusals = [
    ["A\u0000B.IND", /\u00ab A\u2400B\.IND \u00bb ne peut pas se taper dans le jeu/],
    ["A\u0000", /\u00ab A\u2400 \u00bb ne peut pas se taper dans le jeu/],
    [".", /\u00ab \. \u00bb n'est pas un nom de fichier/],
    ["..", /\u00ab \.\. \u00bb n'est pas un nom de fichier/],
  ];
  for (const [name, reason] of refusals) {
    const message = await importFile(page, name, game);
    assert.match(message, reason, JSON.stringify(name));
    assert.match(message, /Les parties sauvegard\u00e9es n'ont pas chang\u00e9/, JSON.stringify(name));
  }
  assert.deepEqual(asked, []);
  assert.deepEqual(await listed(page), []);
  assert.deepEqual(await page.evaluate(() => Module.FS.readdir(Module.trizelleStorage.folder).sort()), [".", "..", "trizel2.ind"]);
  await browser.close();
});

test("a game an earlier version of the page stored loads under the name it was saved with", async () => {
  const browser = await context();
  const page = await openPage(browser, served.server.url);
  await pageScriptsLoaded(page);
  // The stored names the earlier versions' reading of the bytes gave "É.IND" (0x90 took ".IN" with
  // it) and "PARTIE" with an Enter typed after it (its byte 13 as it was).
  const earlier = ["\ud878\ude4eD", "PARTIE\r"];
  await page.evaluate(async (names) => {
    await Module.trizelleStorage.ready;
    const folder = Module.trizelleStorage.folder;
    const game = Module.FS.readFile(`${folder}/trizel2.ind`);
    for (const name of names) Module.FS.writeFile(`${folder}/${name}`, game);
    await Module.trizelleStorage.flush();
  }, earlier);
  await fileNameDialog(page, [70, 41], "\u00c9.IND");
  await untilDialog(page, false, "loading \u00c9.IND");
  await page.reload();
  await pageScriptsLoaded(page);
  await fileNameDialog(page, [70, 41], "partie\r");
  await untilDialog(page, false, "loading PARTIE and Enter");
  await browser.close();
});
