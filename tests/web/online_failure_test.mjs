// Online play from the page when it goes wrong, against the test's own server on 127.0.0.1: a
// server that does not answer, a room the server does not know and a seat already taken are each
// said in words, with a way back to the game without the network; and the panel never covers
// the board, and gives the room's link in the desktop's form too, the server's own port in it.
import assert from "node:assert/strict";
import { test } from "node:test";
import { openPage, pageScriptsLoaded } from "./browser_page.mjs";
import { newRoomSecret, runBot } from "./online_fixture.mjs";
import { onlineSuite } from "./online_page.mjs";

const online = onlineSuite();
const { skip } = online;

const natsPort = () => /:(\d+)$/.exec(online.server.nats)[1];

async function endedWith(page, wanted) {
  await page.locator("#raison-en-ligne").waitFor({ timeout: 60000 });
  assert.match(await page.textContent("#raison-en-ligne"), wanted);
}

test("a server that does not answer is said so, with a way back to the game alone", { skip, timeout: 90000 }, async () => {
  // The server's port for the game's own connections is no WebSocket listener.
  const wrong = `ws://127.0.0.1:${natsPort()}`;
  const context = await online.watchingContext();
  const page = await openPage(context, `${online.served.server.url}#online=${encodeURIComponent(wrong)}&room=${newRoomSecret()}&seat=2`);
  await endedWith(page, /Le serveur ws:\/\/127\.0\.0\.1:\d+ ne r\u00e9pond pas/);
  await page.click("#raison-en-ligne a:first-of-type");
  await pageScriptsLoaded(page);
  assert.equal(new URL(page.url()).hash, "");
  await page.waitForTimeout(1000);
  assert.equal(await page.locator("#fin").count(), 0, "the game without the network runs");

  // The panel says the same when it only looks at the room.
  const looking = await openPage(context, `${online.served.server.url}#online=${encodeURIComponent(wrong)}&room=${newRoomSecret()}`);
  await pageScriptsLoaded(looking);
  await looking.waitForFunction(() => /ne r\u00e9pond pas/.test(document.getElementById("etat-en-ligne").textContent),
    null, { timeout: 30000 });
  await context.close();
});

test("a room the server does not know is said so", { skip, timeout: 60000 }, async () => {
  const page = await online.linkedPage(newRoomSecret());
  await page.waitForFunction(() => /ne conna\u00eet pas cette partie/.test(document.getElementById("etat-en-ligne").textContent),
    null, { timeout: 30000 });
  await page.context().close();
});

test("a seat already taken is said so", { skip, timeout: 90000 }, async () => {
  const { room, host, guest, page } = await online.roomWithGuestBot();
  try {
    const taken = await openPage(page.context(), online.linkOf(room) + "&seat=3");
    await endedWith(taken, /d\u00e9j\u00e0 prise/);
  } finally {
    host.kill();
    guest.kill();
    await page.context().close();
  }
});

const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

test("the panel leaves the board whole, and gives the desktop's link with the server's port", { skip, timeout: 90000 },
  async () => {
    const { room, host, guest, page } = await online.roomWithGuestBot();
    try {
      assert.equal(await page.locator("#en-ligne").isVisible(), true);
      const board = await page.locator("#canvas").boundingBox();
      const box = await page.locator("#en-ligne").boundingBox();
      assert.equal(overlap(board, box), false, `the panel ${JSON.stringify(box)} covers the board ${JSON.stringify(board)}`);
      assert.equal(await page.evaluate(([x, y]) => document.elementFromPoint(x, y).id, [board.x + board.width / 2,
        board.y + board.height / 2]), "canvas");
      assert.equal(await page.inputValue("#partage-bureau"), `trizelle://127.0.0.1:${natsPort()}/${room}`);
    } finally {
      host.kill();
      guest.kill();
      await page.context().close();
    }
    // A host's room made once the players are named: the panel opens beside the board.
    const { page: hosting } = await online.hostingPage("Invit\u00e9");
    await hosting.locator("#partie-en-ligne").waitFor();
    const board = await hosting.locator("#canvas").boundingBox();
    assert.equal(overlap(board, await hosting.locator("#en-ligne").boundingBox()), false, "the host's panel covers the board");
    assert.match(await hosting.inputValue("#partage-bureau"), new RegExp(`^trizelle://127\\.0\\.0\\.1:${natsPort()}/[0-9a-f]{32}$`));
    await hosting.context().close();
  });
