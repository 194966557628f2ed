// A server whose rooms nobody can read (no reader service answers): the page says so in the
// language its settings chose, the game's own words for it as the desktop says them.
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { test } from "node:test";
import { openPage, pageScriptsLoaded } from "./browser_page.mjs";
import { newRoomSecret } from "./online_fixture.mjs";
import { onlineSuite } from "./online_page.mjs";

const texts = createRequire(import.meta.url)("../../web/page_texts.js");
const online = onlineSuite({ readers: false });

// The game's words (texts/), the server's address after them.
const unreadable = {
  fr: "la partie ne peut pas \u00eatre lue sur ",
  en: "the game cannot be read on ",
  de: "die Partie kann auf ",
  es: "la partida no se puede leer en ",
};

test("a room's link on a server with no reader is refused in the page's language", { skip: online.skip }, async () => {
  for (const [language, words] of Object.entries(unreadable)) {
    const context = await online.served.browser.newContext();
    if (language !== "fr") {
      await context.addInitScript((langue) => localStorage.setItem("trizelle.aids", JSON.stringify({ langue })), language);
    }
    const page = await openPage(context, online.linkOf(newRoomSecret()));
    await pageScriptsLoaded(page);
    const lead = texts.text("en-ligne.pas-de-connexion", { error: "" }, language);
    await page.waitForFunction((lead) => {
      const said = document.getElementById("etat-en-ligne");
      return said && said.textContent.startsWith(lead);
    }, lead, { timeout: 20000 }).catch(async () => {
      assert.fail(`${language}: the panel says ${await page.textContent("#etat-en-ligne")}`);
    });
    const said = await page.textContent("#etat-en-ligne");
    assert.ok(said.startsWith(lead + words + online.server.webSocket), `${language}: ${said}`);
    // The connection's own words follow: no responders on the reader's subject.
    assert.match(said, /no responders|timeout/i, language);
    await context.close();
  }
});
