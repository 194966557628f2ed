// A page that plays a seat of a room keeps the room's resume record in the browser: closed
// mid-game, the same link opened in a new tab of the same browser takes the seat back without
// claiming it again and plays on; while the first tab is open, another tab is another player;
// and the record goes once the player leaves the room. Against a C++ bot through a real server.
import assert from "node:assert/strict";
import { test } from "node:test";
import { clickPicture, waitForLine } from "./browser_page.mjs";
import { newRoomSecret, runBot } from "./online_fixture.mjs";
import { onlineSuite } from "./online_page.mjs";

const online = onlineSuite();
const { programs, skip, freeSeat, linkedPage, takeSeat, waitForRoom } = online;

const record = (page, room) => page.evaluate((name) => JSON.parse(localStorage.getItem(name) || "null"),
  `trizelle.online.room.${room}`);
const tabKey = (page, room) => page.evaluate((name) => sessionStorage.getItem(name), `trizelle.online.key.${room}`);

test("a page closed mid-game comes back by its link in a new tab, takes its seat back and plays to the end",
  { skip, timeout: 240000 }, async () => {
    const room = newRoomSecret();
    const host = runBot(programs, { server: online.server.nats, room, players: 2, names: ["Joueur 1", "Ordinateur 1"] });
    try {
      const context = await online.watchingContext();
      const first = await linkedPage(room, "?20", context);
      await takeSeat(first, 2);
      const playing = await waitForRoom(first, (now) => now.moves >= 6, "the game under way");
      const kept = await record(first, room);
      assert.deepEqual(kept.seats, [2]);
      assert.equal(kept.host, false);
      assert.equal(kept.key, await tabKey(first, room));
      assert.ok(kept.seq >= 2 + 5, `the record says how far the page read: ${kept.seq}`);
      await first.close();

      // The same link in a new tab: it resumes the seat with the same key, and its computer plays on.
      const second = await linkedPage(room, "?20", context);
      await second.waitForURL(/&resume$/);
      assert.equal(await second.locator("#places button").count(), 0, "no seat to pick: the page plays its own");
      const seen = await waitForRoom(second, (now) => now.over, "the end of the game", 180000);
      const bot = await host.ended;
      assert.equal(bot.code, 0, `the bot ended with ${bot.code}: ${bot.error}`);
      assert.equal(bot.finished, "1");
      assert.equal(seen.position, bot.position, "both end at the same position");
      assert.ok(seen.moves > playing.moves + 1, "the game went on after the tab was closed");
      assert.deepEqual(seen.seats.map((seat) => seat.mine), [false, true]);
      assert.equal(await tabKey(second, room), kept.key);
      assert.equal(bot.claims, "1", "the seat was taken back, not claimed again");
      // The game over, nothing is left to resume.
      await second.waitForFunction((name) => localStorage.getItem(name) === null, `trizelle.online.room.${room}`);
    } finally {
      host.kill();
    }
  });

test("a hosting page closed mid-game comes back by its room's link and plays its own seat again",
  { skip, timeout: 240000 }, async () => {
    const { page, room } = await online.hostingPage("Joueur 2");
    const guest = runBot(programs, { server: online.server.nats, room, seat: 2 });
    try {
      const playing = await waitForRoom(page, (now) => now.moves >= 6, "the game under way");
      const kept = await record(page, room);
      assert.equal(kept.host, true);
      // The host's seat is its own from the start, as a claimed one.
      assert.deepEqual(kept.seats, [1]);
      const context = page.context();
      await page.close();

      const back = await linkedPage(room, "?20", context);
      await back.waitForURL(/&resume$/);
      const seen = await waitForRoom(back, (now) => now.over, "the end of the game", 180000);
      const bot = await guest.ended;
      assert.equal(bot.code, 0, `the bot ended with ${bot.code}: ${bot.error}`);
      assert.equal(seen.position, bot.position, "both end at the same position");
      assert.ok(seen.moves > playing.moves + 1, "the game went on after the tab was closed");
      assert.equal(seen.host, true);
      assert.deepEqual(seen.seats.map((seat) => [seat.claimed, seat.mine]), [[true, true], [true, false]]);
      assert.equal(bot.claims, "1");
    } finally {
      guest.kill();
    }
  });

test("a page that comes back to find its computer seat handed over watches the game to the end",
  { skip, timeout: 240000 }, async () => {
    const room = newRoomSecret();
    const host = runBot(programs, { server: online.server.nats, room, players: 3,
      names: ["Joueur 1", "Ordinateur 1", "Ordinateur 1"] });
    try {
      const away = await online.watchingContext();
      const first = await linkedPage(room, "?20", away);
      await takeSeat(first, 2);
      const other = await linkedPage(room, "?20");
      await takeSeat(other, 3);
      await waitForRoom(other, (now) => now.moves >= 4, "the game under way");
      await first.close();
      // Its machine silent, the seat's computer goes on on the other page.
      await waitForRoom(other, (now) => now.seats[1].mine, "the closed page's seat handed over", 30000);

      const back = await linkedPage(room, "?20", away);
      await back.waitForURL(/&resume$/);
      // The game joins and says the room's link, as a watcher: no error, no seat.
      await waitForLine(back, (line) => line.endsWith(`&room=${room}`), 0, 30000);
      const seen = await waitForRoom(back, (now) => now.over, "the end of the game", 180000);
      const bot = await host.ended;
      assert.equal(bot.code, 0, `the bot ended with ${bot.code}: ${bot.error}`);
      assert.equal(seen.position, bot.position);
      assert.equal((await waitForRoom(other, (now) => now.over, "the end, on the other page")).position, bot.position);
      assert.deepEqual(seen.seats.map((seat) => seat.mine), [false, false, false]);
      assert.equal(bot.claims, "2", "nothing claimed on coming back");
      assert.equal(back.printed.some((line) => /pas de place libre/.test(line)), false);
    } finally {
      host.kill();
    }
  });

test("while its tab is open another tab is another player, and the record goes when the player leaves the room",
  { skip, timeout: 120000 }, async () => {
    const room = newRoomSecret();
    const host = runBot(programs, { server: online.server.nats, room, players: 3 });
    try {
      const context = await online.watchingContext();
      const first = await linkedPage(room, "", context);
      await takeSeat(first, 2);
      await waitForRoom(first, (now) => now.seats[1].claimed && now.seats[1].mine, "the seat claimed");
      await first.waitForFunction((name) => localStorage.getItem(name) !== null, `trizelle.online.room.${room}`);
      const kept = await record(first, room);

      // The first tab still plays: a second one opened on the link is a watcher with a key of its own.
      const second = await linkedPage(room, "", context);
      await freeSeat(second, 3);
      assert.doesNotMatch(second.url(), /resume/);
      assert.equal(await second.locator('#places button[data-place="2"]').count(), 0);
      assert.notEqual(await tabKey(second, room), kept.key);
      assert.equal((await record(second, room)).key, kept.key);

      // "Nouvelle partie", and OK to leave the room: nothing to resume any more.
      await first.waitForTimeout(1000);
      await clickPicture(first, 70, 11);
      await first.waitForTimeout(1000);
      await clickPicture(first, 265, 347);
      await first.waitForFunction((name) => localStorage.getItem(name) === null, `trizelle.online.room.${room}`,
        { timeout: 10000 });
      assert.equal(await first.evaluate(() => Module.trizelleOnline.client), null);
      // The link opened again is the room's as anyone sees it: its free seats, to pick.
      await second.close();
      const third = await linkedPage(room, "", context);
      await freeSeat(third, 3);
      assert.doesNotMatch(third.url(), /resume/);
      await waitForRoom(third, (now) => now.seats[1].claimed, "seat 2 claimed, as anyone sees it", 10000);
    } finally {
      host.kill();
    }
  });
