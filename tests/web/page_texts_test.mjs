// The page's own words in the language its settings chose: every table holds every text French
// holds, with the same words to fill in; every text the page shows comes from the table of that
// language, none left in French; the French page reads as it always has.
import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { resolve } from "node:path";
import { test } from "node:test";
import { openPage, pageScriptsLoaded, servedPages, waitForLine } from "./browser_page.mjs";

const webFolder = resolve(import.meta.dirname, "../../web");
const texts = createRequire(import.meta.url)("../../web/page_texts.js");
const site = resolve(process.env.TRIZELLE_WEB_SITE || "../../build/web/site");
const served = servedPages(site);
// A program of the machine alone on the page, which ends when asked (tests/web/fixture).
const fixture = servedPages(resolve(process.env.TRIZELLE_WEB_FIXTURE || "../../build/web/fixture"));
const languages = ["fr", "en", "de", "es"];
const french = texts.tables.fr;
const blanks = (value) => [...value.matchAll(/\{(\w+)\}/g)].map((found) => found[1]).sort();
const squeezed = (value) => value.replace(/\s+/g, " ").trim();

test("every language has every text of the French table, with the same words to fill in, and no other", () => {
  for (const language of languages) {
    const table = texts.tables[language];
    assert.deepEqual(Object.keys(table).sort(), Object.keys(french).sort(), language);
    for (const [key, value] of Object.entries(table)) {
      assert.deepEqual(blanks(value), blanks(french[key]), `${language} ${key}`);
      assert.notEqual(squeezed(value), "", `${language} ${key}`);
    }
  }
});

test("every key the page's files name is in the tables, and every text of the tables is used", () => {
  const folders = [webFolder, resolve(webFolder, "online/src"), resolve(webFolder, "../platform/web"),
    resolve(webFolder, "../control"), resolve(webFolder, "../online/page")];
  const sources = folders.flatMap((folder) => readdirSync(folder)
    .filter((name) => /\.(js|html|cpp)$/.test(name) && name !== "page_texts.js")
    .map((name) => readFileSync(resolve(folder, name), "utf8"))).join("\n");
  const named = new Set([...sources.matchAll(/data-texte(?:-nom|-exemple)?="([^"]+)"/g)].map((found) => found[1]));
  for (const found of sources.matchAll(/\b(?:text|say|unchanged)\(\s*"([^"]+)"/g)) named.add(found[1]);
  assert.ok(named.size > 0);
  for (const key of named) assert.ok(Object.hasOwn(french, key), `the page asks for ${key}, which no table has`);
  for (const key of Object.keys(french)) assert.ok(sources.includes(`"${key}"`), `${key} is in the tables but never shown`);
});

test("a key no table has is a fault, not a blank", () => {
  assert.throws(() => texts.text("pas.une.cle"), /page text missing: pas\.une\.cle/);
  assert.equal(texts.text("en-ligne.tour", { seat: 3 }, "de"), "Spieler 3 ist am Zug.");
  // A word filled in is not read again for blanks of its own.
  assert.equal(texts.text("parties.echec", { name: "{status}", status: 5 }), "\u00ab {status} \u00bb n'a pas pu \u00eatre enregistr\u00e9 (erreur 5).");
});

// The page in `language` (nothing remembered for French) with its settings, saved games and
// online panels open.
async function pageIn(language, address = "") {
  const context = await served.browser.newContext();
  if (language !== "fr") {
    await context.addInitScript((langue) => localStorage.setItem("trizelle.aids", JSON.stringify({ langue })), language);
  }
  const page = await openPage(context, served.server.url + address);
  await pageScriptsLoaded(page);
  await page.waitForSelector("#reglages");
  await page.click("#reglages summary");
  await page.click("#ouvrir-parties");
  await page.waitForSelector("#liste-parties li");
  await page.click("#fermer-parties");
  await page.click("#ouvrir-en-ligne");
  return page;
}

// Every text of the page a player may see or hear, outside the game's picture and live region
// (the game speaks its own tables there): text, names for a screen reader, fields' examples.
const pageTexts = (page) => page.evaluate(() => {
  const found = [];
  const skipped = (element) => element.closest("script, style, #annonces, #fin, select[name=langue]");
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (!skipped(node.parentElement) && node.textContent.trim()) found.push(node.textContent);
  }
  for (const element of document.querySelectorAll("[aria-label], [placeholder]")) {
    if (skipped(element)) continue;
    for (const name of ["aria-label", "placeholder"]) if (element.hasAttribute(name)) found.push(element.getAttribute(name));
  }
  return found.map((text) => text.replace(/\s+/g, " ").trim());
});

// The texts always on the page and in its panels, before anything is asked of them.
const standing = ["plateau.nom", "plateau.description", "touche.haut", "touche.bas", "touche.clavier", "appui.droit",
  "aide", "saisie", "fermer", "reglages", "reglages.hints", "reglages.trace", "reglages.epais", "reglages.couleurs", "reglages.standard",
  "reglages.daltonien", "reglages.langue", "reglages.clavier", "reglages.taille", "reglages.ajustee", "parties",
  "parties.titre", "parties.note", "parties.tout-exporter", "parties.importer", "parties.aucune", "en-ligne",
  "en-ligne.titre", "en-ligne.serveur", "en-ligne.serveur-exemple", "en-ligne.lien", "en-ligne.lien-exemple",
  "en-ligne.creer", "en-ligne.rejoindre", "en-ligne.partage", "en-ligne.copier", "en-ligne.salle"];

for (const language of languages) {
  test(`the page in ${language}: each text from its table, none from another language's`, async () => {
    const page = await pageIn(language);
    assert.equal(await page.evaluate(() => document.documentElement.lang), language);
    const shown = await pageTexts(page);
    for (const key of standing) {
      assert.ok(shown.includes(squeezed(texts.text(key, {}, language))), `${language}: ${key} is not shown`);
    }
    for (let zoom = 2; zoom <= 4; zoom++) assert.ok(shown.includes(texts.text("reglages.fois", { zoom }, language)));
    // Nothing shown is the text of another language where this one says it otherwise.
    for (const other of languages.filter((name) => name !== language)) {
      for (const key of standing) {
        const theirs = squeezed(texts.text(key, {}, other));
        if (theirs === squeezed(texts.text(key, {}, language))) continue;
        assert.ok(!shown.includes(theirs), `${language}: ${other}'s ${key} is shown: ${theirs}`);
      }
    }
    // The elements that carry a key show that key's text.
    const carried = await page.evaluate(() => [...document.querySelectorAll("[data-texte]")]
      .map((element) => [element.dataset.texte, element.textContent]));
    for (const [key, value] of carried) assert.equal(squeezed(value), squeezed(texts.text(key, {}, language)), key);
    // Notices once asked: a server not given yet, a file that is no game.
    await page.click("#creer");
    assert.equal(await page.textContent("#etat-en-ligne"), texts.text("en-ligne.adresse", {}, language));
    await page.click("#fermer-en-ligne");
    await page.click("#ouvrir-parties");
    const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.locator("#importer").click()]);
    await chooser.setFiles({ name: "notes.ind", mimeType: "application/octet-stream", buffer: Buffer.from("rien") });
    await page.waitForFunction(() => document.getElementById("message").textContent !== "");
    assert.equal(await page.textContent("#message"),
      texts.text("parties.pas-une-partie", { name: "notes.ind" }, language) + " " + texts.text("parties.inchangees", {}, language));
    await page.context().close();
  });
}

test("a refused word of the address is named in the chosen language", async () => {
  for (const language of languages) {
    const page = await pageIn(language, "?palette=rose");
    const cited = texts.text("adresse.cite", { word: "rose" }, language);
    assert.equal(await page.textContent("#reglages .erreur"), texts.text("adresse.palette", { word: cited }, language));
    await page.context().close();
  }
});

// The French page as it has always read: its strip, panels and names, word for word.
test("the French page keeps its words", async () => {
  const page = await pageIn("fr");
  assert.equal(await page.evaluate(() => document.documentElement.lang), "fr");
  const shown = await pageTexts(page);
  for (const words of ["Parties", "Clavier", "clic droit", "R\u00e9glages", "trous o\u00f9 le pion choisi peut aller",
    "couleurs", "daltonien (num\u00e9rot\u00e9es)", "jouer au clavier (fl\u00e8ches, Entr\u00e9e, Espace, F1 \u00e0 F6)",
    "2 fois (faire d\u00e9filer)", "ajust\u00e9e \u00e0 la page", "Parties sauvegard\u00e9es", "Tout exporter",
    "Importer une partie\u2026", "Fermer", "Aucune partie sauvegard\u00e9e pour l'instant.", "En ligne",
    "Partie en ligne", "Serveur", "ws://machine:port", "Lien d'une partie", "lien partag\u00e9", "Cr\u00e9er une partie",
    "Rejoindre", "Lien \u00e0 partager", "Copier", "Dans la salle", "Plateau de Trizelle", "Ligne au-dessus",
    "Ligne au-dessous", "Texte tap\u00e9 pour le jeu",
    "Clic ou doigt : choisir un pion, puis son trou ; clic droit ou doigt appuy\u00e9 : saut qui en appelle d'autres. " +
    "Un joueur nomm\u00e9 \u00ab Ordinateur \u00bb est jou\u00e9 par l'ordinateur (\u00ab Ordinateur 1 \u00bb d\u00e9butant, " +
    "\u00ab Ordinateur 2 \u00bb moyen, \u00ab Ordinateur 3 \u00bb ou \u00ab Ordinateur \u00bb fort).",
    "Elles restent dans ce navigateur. Exportez-les pour les garder ailleurs ou les jouer sur un autre appareil ; " +
    "une partie import\u00e9e se reprend par \u00ab Charger \u00bb."]) {
    assert.ok(shown.includes(words), `the French page lost: ${words}`);
  }
  await page.context().close();
});

test("the page's words once the program has ended, in the chosen language", async () => {
  for (const language of languages) {
    const context = await fixture.browser.newContext();
    await context.addInitScript((langue) => localStorage.setItem("trizelle.aids", JSON.stringify({ langue })), language);
    const page = await openPage(context, fixture.server.url);
    await waitForLine(page, "ready");
    await page.keyboard.press("x");
    await page.keyboard.press("q");
    const line = page.locator("#fin");
    await line.waitFor();
    assert.ok((await line.innerText()).startsWith(texts.text("fin.statut", { status: 1 }, language)), language);
    assert.equal(await line.locator("a").innerText(), texts.text("fin.recommencer", {}, language));
    assert.equal(await page.title(), texts.text("fin.titre", {}, language));
    await context.close();
  }
});
