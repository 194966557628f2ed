// The browser's side of the online tests: a server for the file's tests, pages that open a room's
// link, pick a seat or host a room, and watch what their room does.
import { resolve } from "node:path";
import { after, before } from "node:test";
import { openPage, pageScriptsLoaded, pollUntil, servedPages, startNewGame, waitForLine } from "./browser_page.mjs";
import { newRoomSecret, onlinePrograms, runBot, startServer } from "./online_fixture.mjs";

// Sets up the pages and, when the build has the online programs, a server for every test of the
// file; `online.server` is the running server's { nats, webSocket } once the tests run.
// `serverOptions` go to startServer (a TLS port, no reader service).
export function onlineSuite(serverOptions = {}) {
  const site = resolve(process.env.TRIZELLE_WEB_SITE || "../../build/web/site");
  const programs = onlinePrograms(process.env.TRIZELLE_HEADLESS);
  const online = {
    programs,
    skip: programs ? false : "no online_server and online_bot beside TRIZELLE_HEADLESS",
    served: servedPages(site),
    server: null,
  };
  before(async () => {
    if (programs) online.server = await startServer(programs, serverOptions);
  });
  after(async () => {
    await online.server?.stop();
  });

  // A browser context whose pages keep the room as last seen, for the test to read even once the
  // game has left the room, and every position it stood at by the number of moves played.
  online.watchingContext = async () => {
    const context = await online.served.browser.newContext({ viewport: { width: 1024, height: 768 } });
    await context.addInitScript(() => {
      window.positions = {};
      document.addEventListener("trizelle-online", () => {
        const client = window.Module && Module.trizelleOnline && Module.trizelleOnline.client;
        if (!client) return;
        window.lastRoom = client.summary();
        window.positions[window.lastRoom.moves] = window.lastRoom.position;
      });
    });
    return context;
  };

  // The address of a room's shared link.
  online.linkOf = (room, query = "") =>
    `${online.served.server.url}${query}#online=${encodeURIComponent(online.server.webSocket)}&room=${room}`;

  // A page opened on a shared link, in a context of its own unless one is given.
  online.linkedPage = async (room, query = "", context = null) => {
    const page = await openPage(context || await online.watchingContext(), online.linkOf(room, query));
    await pageScriptsLoaded(page);
    return page;
  };

  // Waits for the seat's "Prendre" button; the panel's status line says why when it never comes.
  online.freeSeat = async (page, seat) => {
    const take = page.locator(`#places button[data-place="${seat}"]`);
    try {
      await take.waitFor({ timeout: 30000 });
    } catch (error) {
      throw new Error(`no free seat ${seat}; the panel says: ${await page.locator("#etat-en-ligne").innerText()}`);
    }
    return take;
  };

  // Waits until the panel lists the seat `label` ("3. Joueur 3") as another machine's.
  online.shownTaken = (page, label) => page.waitForFunction((label) =>
    document.getElementById("places").innerText.includes(`${label} (pris)`), label, { timeout: 30000 });

  // A bot hosting a 3-player room (its players named `names`, else as the bot names them) and
  // another that took seat 3; a page on the room's link, once its panel shows seat 2 free and seat
  // 3 taken. The caller stops both bots.
  online.roomWithGuestBot = async (names = []) => {
    const room = newRoomSecret();
    const host = runBot(online.programs, { server: online.server.nats, room, players: 3, names });
    const guest = runBot(online.programs, { server: online.server.nats, room, seat: 3 });
    try {
      const page = await online.linkedPage(room);
      await online.freeSeat(page, 2);
      await online.shownTaken(page, "3. Joueur 3");
      return { room, host, guest, page };
    } catch (error) {
      host.kill();
      guest.kill();
      throw error;
    }
  };

  // Picks the seat: the page starts again and its game joins the room to play it.
  online.takeSeat = async (page, seat) => {
    await (await online.freeSeat(page, seat)).click();
    await page.waitForURL(new RegExp(`&seat=${seat}$`));
    await pageScriptsLoaded(page);
  };

  // A page that hosts a 2-player room from its player setup, as always: the host's computer first,
  // then the seat a guest will take. Resolves once the game says its room's link.
  online.hostingPage = async (guestName) => {
    const page = await openPage(await online.watchingContext(),
      `${online.served.server.url}?20#online=${encodeURIComponent(online.server.webSocket)}&host`);
    await pageScriptsLoaded(page);
    await startNewGame(page, ["Ordinateur 1", guestName]);
    const said = page.printed[await waitForLine(page, (line) => /#online=.*&room=[0-9a-f]{32}$/.test(line), 0, 30000)];
    return { page, said, room: /&room=([0-9a-f]{32})$/.exec(said)[1] };
  };

  online.lastRoom = (page) => page.evaluate(() => window.lastRoom || null);

  // Every wait is on a game begun: a room read before its start has no seats to look at yet.
  online.waitForRoom = (page, accepts, what, timeoutMs = 60000) => {
    let room = null;
    return pollUntil(page, async () => {
      room = await online.lastRoom(page);
      return room && room.started && accepts(room) ? room : undefined;
    }, () => `the page never saw ${what}; last: ${JSON.stringify(room)}`, timeoutMs, 50);
  };
  return online;
}
