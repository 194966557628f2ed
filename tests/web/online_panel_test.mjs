// The online panel beside the game, against C++ bots through a real server: the room's seats with
// their names as the game spells them (code page 437: é, è, à, ç), and who is in the room, this
// machine marked, as machines come and go; none of it ever reaches the picture.
import assert from "node:assert/strict";
import { test } from "node:test";
import { canvasPicture, pollUntil } from "./browser_page.mjs";
import { newRoomSecret, runBot } from "./online_fixture.mjs";
import { onlineSuite } from "./online_page.mjs";

const online = onlineSuite();
const { programs, skip, freeSeat, linkedPage, roomWithGuestBot, shownTaken, takeSeat, waitForRoom } = online;

const names = ["Am\u00e9lie \u00e0 S\u00e8te", "Fran\u00e7ois"];

// The lines of the panel's list of who is in the room (read from the page even while it is hidden).
const presence = (page) => page.evaluate(() =>
  Array.from(document.querySelectorAll("#presents li"), (item) => item.textContent));

function waitForPresence(page, wanted, what, timeoutMs = 20000) {
  let lines = [];
  return pollUntil(page, async () => {
    lines = await presence(page);
    return wanted.every((line) => lines.includes(line)) && lines.length === wanted.length ? lines : undefined;
  }, () => `the panel never listed ${what}: ${JSON.stringify(lines)}`, timeoutMs);
}

test("the panel spells the seats' names as the game does, for free seats and taken ones", { skip, timeout: 60000 },
  async () => {
    const { host, guest, page } = await roomWithGuestBot(names);
    try {
      const seats = await page.locator("#places li span").allInnerTexts();
      // The host's own seat is taken from the start; the one it opened waits for its player.
      assert.deepEqual(seats, [`1. ${names[0]} (pris)`, `2. ${names[1]}`, "3. Joueur 3 (pris)"]);
      await waitForPresence(page, [`1. ${names[0]} : pr\u00e9sent`, `2. ${names[1]} : libre`,
        "3. Joueur 3 : pr\u00e9sent"], "the two seats' machines and the free seat");
    } finally {
      host.kill();
      guest.kill();
    }
  });

test("the panel lists who is in the room as machines come and go, this one marked, outside the picture",
  { skip, timeout: 120000 }, async () => {
    const room = newRoomSecret();
    const host = runBot(programs, { server: online.server.nats, room, players: 3, names });
    let guest = null;
    try {
      const page = await linkedPage(room);
      await freeSeat(page, 3);
      // The host's own seat is never offered, before the game or during it.
      assert.equal(await page.locator('#places button[data-place="1"]').count(), 0, "the host's seat offered");
      // Only the host so far: its own seat, and the two it opened to guests waiting for them.
      await waitForPresence(page, [`1. ${names[0]} : pr\u00e9sent`, `2. ${names[1]} : libre`,
        "3. Joueur 3 : libre"], "the host's seat and the open ones");
      guest = runBot(programs, { server: online.server.nats, room, seat: 3 });
      await shownTaken(page, "3. Joueur 3");
      await takeSeat(page, 2);
      // Every seat claimed, the host moves, and the page's person is to play: the game stands still.
      await waitForRoom(page, (now) => now.moves === 1 && now.current === 2 && now.seats[1].mine, "the host's move");
      await page.locator("#ouvrir-en-ligne").click();
      await waitForPresence(page, [`1. ${names[0]} : pr\u00e9sent`, `2. ${names[1]} : cette machine`,
        "3. Joueur 3 : pr\u00e9sent"], "this machine's seat");
      await page.waitForTimeout(1500);
      const picture = await canvasPicture(page);

      // A page that only looks at the room is a machine of the room too.
      const watcher = await linkedPage(room);
      await waitForPresence(page, [`1. ${names[0]} : pr\u00e9sent`, `2. ${names[1]} : cette machine`,
        "3. Joueur 3 : pr\u00e9sent", "1 autre machine regarde"], "the watching page");
      await waitForPresence(watcher, [`1. ${names[0]} : pr\u00e9sent`, `2. ${names[1]} : pr\u00e9sent`,
        "3. Joueur 3 : pr\u00e9sent"], "the seats, from the watching page");
      assert.equal(await page.locator("#presents").isVisible(), true);

      // The guest's machine stops and the watcher leaves: both go from the list, each in its way.
      guest.kill();
      await watcher.context().close();
      await waitForPresence(page, [`1. ${names[0]} : pr\u00e9sent`, `2. ${names[1]} : cette machine`,
        "3. Joueur 3 : absent"], "the guest gone", 30000);
      assert.deepEqual(await page.locator("#presents li.absent").allInnerTexts(), ["3. Joueur 3 : absent"]);
      // All the while the picture stayed as it was.
      assert.deepEqual(await canvasPicture(page), picture);
    } finally {
      host.kill();
      guest?.kill();
    }
  });
