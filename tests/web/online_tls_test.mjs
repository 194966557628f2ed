// Online play in the browser over TLS: a page whose link names a wss:// server (its certificate
// from an authority the test made, which the browser is told to accept as a page's user would
// trust a real one) reads the room a C++ bot hosts through the server's TLS port.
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
  if (programs) server = await startServer(programs, { tls: true });
});
after(async () => {
  await server?.stop();
});

test("a page reaches a bot's room through a wss:// server and shows its free seat", { skip, timeout: 120000 },
  async () => {
    const room = newRoomSecret();
    const host = runBot(programs, { server: server.nats, ca: server.authority, room, players: 2 });
    try {
      const context = await served.browser.newContext({ viewport: { width: 1024, height: 768 }, ignoreHTTPSErrors: true });
      const page = await openPage(context, `${served.server.url}#online=${encodeURIComponent(server.webSocket)}&room=${room}`);
      await pageScriptsLoaded(page);
      // The seats are known only from the room's log, read over the TLS socket.
      await page.locator('#places button[data-place="2"]').waitFor({ timeout: 30000 });
    } finally {
      host.kill();
    }
  });
