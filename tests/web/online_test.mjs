// Online play in the browser: the page, through its panel and the server's WebSocket listener,
// plays a seat of a room that a C++ bot hosts through the NATS port. Every event either side
// wrote is read and judged by the other (texts, digests, sealing and signatures alike), and both
// end at the same position after the same log.
import assert from "node:assert/strict";
import { resolve } from "node:path";
import { after, before, test } from "node:test";
import { openPage, pageScriptsLoaded, servedPages } from "./browser_page.mjs";
import { newRoomSecret, onlinePrograms, runBot, startServer } from "./online_fixture.mjs";

const site = resolve(process.env.TRIZELLE_WEB_SITE || "../../build/web/site");
const programs = onlinePrograms(process.env.TRIZELLE_HEADLESS);
const skip = programs ? false : "no online_server and online_bot beside TRIZELLE_HEADLESS";

const served = servedPages(site);
let server = null;
before(async () => {
  if (programs) server = await startServer(programs);
});
after(async () => {
  await server?.stop();
});

// The page joins through a shared link and shows the room's seats.
async function joinedPage(room) {
  const context = await served.browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await openPage(context, `${served.server.url}#online=${encodeURIComponent(server.webSocket)}&room=${room}`);
  await pageScriptsLoaded(page);
  return page;
}

// Waits for the seat's "Prendre" button; the panel's status line says why when it never comes.
async function freeSeat(page, seat) {
  const take = page.locator(`#places button[data-place="${seat}"]`);
  try {
    await take.waitFor({ timeout: 30000 });
  } catch (error) {
    throw new Error(`no free seat ${seat}; the panel says: ${await page.locator("#etat-en-ligne").innerText()}`);
  }
  return take;
}

test("a page plays a seat against a C++ bot through nats-server", { skip, timeout: 180000 }, async () => {
  const room = newRoomSecret();
  const host = runBot(programs, { server: server.nats, room, players: 2 });
  try {
    const page = await joinedPage(room);
    // The bot's start event, read and judged in the page: its names and the free seat.
    const take = await freeSeat(page, 2);
    assert.match(await page.locator("#places").innerText(), /1\. Joueur 1[\s\S]*2\. Joueur 2/);
    // Seats nobody claimed stay with the host, and any of them may be picked.
    assert.equal(await page.locator('#places button[data-place="1"]').count(), 1);
    assert.match(await page.locator("#partage").inputValue(), new RegExp(`#online=.*&room=${room}$`));
    await take.click();

    // The page's seat is played by the game's computer in the page; the bot plays the other.
    const summary = await page.evaluate(async () => {
      const client = window.trizelleOnlinePanel.client;
      for (;;) {
        const ready = () => { const now = client.summary(); return now.over || now.current === 2; };
        if (!await client.waitUntil(ready, 60000)) throw new Error("the bot did not move in time");
        const room = client.summary();
        if (room.over) return room;
        let sent = await client.submit(() => client.room.call("computer_move", 2, 1, room.moves).text);
        if (sent.outcome === "nothing") sent = await client.submit(() => client.room.call("resign", 2).text);
        if (sent.outcome !== "applied") throw new Error(`the page's move was not taken: ${sent.outcome}`);
      }
    });
    const bot = await host.ended;
    assert.equal(bot.code, 0, `the bot ended with ${bot.code}: ${bot.error}`);
    assert.equal(bot.finished, "1");
    assert.ok(summary.moves >= 2, "both sides moved");
    assert.equal(summary.position, bot.position, "both end at the same position");
    assert.equal(await page.evaluate(() => window.trizelleOnlinePanel.client.lastSeq()), Number(bot.last));
    assert.equal(summary.seats[1].mine, true);
    assert.equal(summary.seats[0].mine, false);
  } finally {
    host.kill();
  }
});

test("a bot joins the seat the page leaves free, and the page reads it claimed", { skip, timeout: 120000 }, async () => {
  const room = newRoomSecret();
  const host = runBot(programs, { server: server.nats, room, players: 3 });
  const guest = runBot(programs, { server: server.nats, room, seat: 3 });
  try {
    const page = await joinedPage(room);
    await freeSeat(page, 2);
    await page.waitForFunction(() => /3\. Joueur 3 \(pris\)/.test(document.getElementById("places").innerText),
      null, { timeout: 30000 });
    assert.equal(await page.locator('#places button[data-place="3"]').count(), 0);
    // A seat taken by another key: the page's claim of it is refused before it is sent.
    const refused = await page.evaluate(() => window.trizelleOnlinePanel.client.claim(3));
    assert.equal(refused.outcome, "nothing");
  } finally {
    host.kill();
    guest.kill();
  }
});

test("without a shared link the page opens no socket and loads no online script", { timeout: 60000 }, async () => {
  const context = await served.browser.newContext({ viewport: { width: 1024, height: 768 } });
  const sockets = [];
  const page = await context.newPage();
  page.on("websocket", (socket) => sockets.push(socket.url()));
  await page.goto(served.server.url);
  await pageScriptsLoaded(page);
  await page.waitForTimeout(500);
  assert.deepEqual(sockets, []);
  assert.equal(await page.locator('script[src="trizelle_online.js"]').count(), 0);
  assert.equal(await page.locator("#en-ligne").isHidden(), true);
  assert.equal(await page.evaluate(() => typeof window.TrizelleOnline), "undefined");
});
