// Online play in the browser over TLS: a page whose link names a wss:// server (its certificate
// from an authority the test made, which the browser is told to accept as a page's user would
// trust a real one) reads the room a C++ bot hosts through the server's TLS port.
import { test } from "node:test";
import { openPage, pageScriptsLoaded } from "./browser_page.mjs";
import { newRoomSecret, runBot } from "./online_fixture.mjs";
import { onlineSuite } from "./online_page.mjs";

const online = onlineSuite({ tls: true });

test("a page reaches a bot's room through a wss:// server and shows its free seat", { skip: online.skip, timeout: 120000 },
  async () => {
    const room = newRoomSecret();
    const host = runBot(online.programs, { server: online.server.nats, ca: online.server.authority, room, players: 2 });
    try {
      const context = await online.served.browser.newContext({ viewport: { width: 1024, height: 768 }, ignoreHTTPSErrors: true });
      const page = await openPage(context, online.linkOf(room));
      await pageScriptsLoaded(page);
      // The seats are known only from the room's log, read over the TLS socket.
      await page.locator('#places button[data-place="2"]').waitFor({ timeout: 30000 });
    } finally {
      host.kill();
    }
  });
