// Online play in the browser: the page, through its panel and the server's WebSocket listener,
// plays a seat of a room that a C++ bot hosts through the NATS port, and hosts a room that a bot or
// a headless twin of the game joins. Every event either side wrote is read and judged by the other
// (texts, digests, sealing and signatures alike), the page's game plays its seat as it plays any
// other, and both end at the same position.
import assert from "node:assert/strict";
import { rmSync } from "node:fs";
import { test } from "node:test";
import { clickPicture, pageScriptsLoaded, waitForLine } from "./browser_page.mjs";
import { newRoomSecret, runBot, runTwin } from "./online_fixture.mjs";
import { onlineSuite } from "./online_page.mjs";
import { firstStep, headlessFolder, middleOf, templateBoard } from "./reference_game.mjs";

const online = onlineSuite();
const { programs, skip, served, hostingPage, lastRoom, linkedPage, roomWithGuestBot, takeSeat, waitForRoom } = online;

// A headless twin's room log as it printed it, each event split into its words, and its moves.
function twinLog(ended) {
  const events = ended.events.map((text) => text.split(" "));
  return { events, moves: events.filter((words) => words[2] === "move") };
}

// Where the twin's log stops, the page's room stood at the same position; the room as the page
// saw it last.
async function sameEndAsTwin(page, moves) {
  await waitForRoom(page, (now) => now.moves >= moves.length, `the twin's ${moves.length} moves`);
  const positions = await page.evaluate(() => window.positions);
  assert.equal(positions[moves.length], moves.at(-1)[5], "both stand at the same position after the same moves");
  return lastRoom(page);
}

test("the panel shows a C++ bot's room and its free seats", { skip, timeout: 120000 }, async () => {
  const { room, host, guest, page } = await roomWithGuestBot();
  try {
    // Only a seat the host opened may be picked: neither the host's own nor one a guest claimed.
    assert.match(await page.locator("#places").innerText(), /1\. Joueur 1 \(pris\)[\s\S]*2\. Joueur 2/);
    assert.equal(await page.locator('#places button[data-place="1"]').count(), 0);
    assert.equal(await page.locator('#places button[data-place="2"]').count(), 1);
    assert.equal(await page.locator('#places button[data-place="3"]').count(), 0);
    assert.match(await page.locator("#partage").inputValue(), new RegExp(`#online=.*&room=${room}$`));
  } finally {
    host.kill();
    guest.kill();
  }
});

// As it is, and with a move of the bot's made from another position after a few moves: the page
// reads the log again, leaves that move out and follows every later one to the end.
for (const { what, strayMove } of [{ what: "", strayMove: 0 }, { what: ", past a move made from another position", strayMove: 3 }])
test(`the page's computer plays its seat against a C++ bot to the end of the game${what}`, { skip, timeout: 240000 },
  async () => {
    const room = newRoomSecret();
    const host = runBot(programs,
      { server: online.server.nats, room, players: 2, names: ["Joueur 1", "Ordinateur 1"], strayMove });
    try {
      // A quick pace: the computer's turns are drawn hop by hop, and a whole game has many.
      const page = await linkedPage(room, "?20");
      await takeSeat(page, 2);
      // The game says the room's link as it joins, as the desktop game does.
      await waitForLine(page, (line) => line.endsWith(`&room=${room}`), 0, 30000);
      const bot = await host.ended;
      assert.equal(bot.code, 0, `the bot ended with ${bot.code}: ${bot.error}`);
      assert.equal(bot.finished, "1");
      // The bot's own client met its stray move, read the log again and left the move out.
      assert.equal(bot.replays, strayMove ? "1" : "0");
      const seen = await waitForRoom(page, (now) => now.over, "the end of the game");
      assert.equal(seen.position, bot.position, "both end at the same position");
      assert.ok(seen.moves >= 2, "both sides moved");
      assert.deepEqual(seen.seats.map((seat) => seat.mine), [false, true]);
    } finally {
      host.kill();
    }
  });

test("a C++ bot's computer seat whose machine stops is taken over by the page, which plays on to the end",
  { skip, timeout: 240000 }, async () => {
    const room = newRoomSecret();
    const host = runBot(programs, { server: online.server.nats, room, players: 2, names: ["Ordinateur 1", "Ordinateur 1"] });
    try {
      const page = await linkedPage(room, "?20");
      await takeSeat(page, 2);
      const playing = await waitForRoom(page, (now) => now.moves >= 3, "the game under way");
      assert.deepEqual(playing.seats.map((seat) => seat.mine), [false, true]);
      host.kill();
      const bot = await host.ended;
      assert.notEqual(bot.code, 0, "the bot was stopped mid-game");
      const stoppedAt = (await lastRoom(page)).moves;
      // Its machine silent, the bot's computer becomes the page's, and the page plays both to the end.
      const taken = await waitForRoom(page, (now) => now.seats[0].mine, "the bot's seat handed over", 30000);
      assert.equal(taken.over, false);
      const seen = await waitForRoom(page, (now) => now.over, "the end of the game", 180000);
      assert.ok(seen.moves > stoppedAt, "the page moved the seat it took");
      assert.deepEqual(seen.seats.map((seat) => seat.mine), [true, true]);
      assert.ok(seen.winner >= 1 && seen.winner <= 2);
    } finally {
      host.kill();
    }
  });

test("a page hosts a room from its player setup, and a C++ bot plays the seat it claims", { skip, timeout: 240000 },
  async () => {
    const { page, said, room } = await hostingPage("Joueur 2");
    // The game says its room's link once the room is made, and the panel shows it to share.
    await page.locator("#partage").waitFor();
    assert.equal(await page.locator("#partage").inputValue(), said);
    const guest = runBot(programs, { server: online.server.nats, room, seat: 2 });
    try {
      const bot = await guest.ended;
      assert.equal(bot.code, 0, `the bot ended with ${bot.code}: ${bot.error}`);
      const seen = await waitForRoom(page, (now) => now.over, "the end of the game");
      assert.equal(seen.position, bot.position, "both end at the same position");
      assert.equal(seen.host, true);
      // The host's computer seat is its own from the start, the other the bot's once claimed.
      assert.deepEqual(seen.seats.map((seat) => [seat.claimed, seat.mine]), [[true, true], [true, false]]);
    } finally {
      guest.kill();
    }
  });

test("a person's move on the page goes to the C++ bot, which answers it, after a reload too", { skip, timeout: 120000 }, async () => {
  const room = newRoomSecret();
  const host = runBot(programs, { server: online.server.nats, room, players: 2 });
  try {
    const page = await linkedPage(room);
    await takeSeat(page, 2);
    // The bot's first move, shown on the page; then the page's seat is to play.
    const before = await waitForRoom(page, (now) => now.moves === 1 && now.current === 2, "the bot's first move");
    const board = templateBoard();
    board.current = 2;
    before.occupants.forEach((occupant, i) => { board.holes[i + 1].occupant = occupant; });
    const { from, to } = firstStep(board);
    // Started again in the same tab, the page is the same player: its seat is still its own.
    const printedBefore = page.printed.length;
    await page.reload();
    await pageScriptsLoaded(page);
    // The game says the link once it has joined again and read the room.
    await waitForLine(page, (line) => line.endsWith(`&room=${room}`), printedBefore, 30000);
    await waitForRoom(page, (now) => now.moves === 1 && now.seats[1].mine, "the room read again");
    await page.waitForTimeout(500);
    await clickPicture(page, ...middleOf(board, from));
    await page.waitForTimeout(700);
    await clickPicture(page, ...middleOf(board, to));
    // The bot read the page's move and judged it legal: it moved again.
    const now = await waitForRoom(page, (seen) => seen.moves >= 3, "the bot's answer");
    assert.equal(now.occupants[to - 1], before.occupants[from - 1]);
  } finally {
    host.kill();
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

test("a page hosts a room, and a headless twin joins with its link and plays the seat it claims", { skip, timeout: 120000 },
  async () => {
    const { page, room } = await hostingPage("Ordinateur 2");
    // The same room through the server's NATS port, as the desktop game's link names it.
    const link = `trizelle://${online.server.nats.slice("nats://".length)}/${room}`;
    const folder = headlessFolder("online-twin");
    // Some ten turns of the twin's clock, which waiting for the room does not move; then its script
    // runs out while the game goes on.
    const twin = runTwin(process.env.TRIZELLE_HEADLESS, folder, ["--join", link, "--seat", "Ordinateur 2", "--wait", "30"],
      "wait 30000\n");
    try {
      const ended = await twin.ended;
      assert.equal(ended.code, 0, `the twin ended with ${ended.code}: ${ended.said}`);
      const { events, moves } = twinLog(ended);
      // The twin claimed its seat and played it from then on, and the page played its own.
      const claimed = events.findIndex((words) => words[2] === "claim" && words[3] === "2");
      assert.ok(claimed > 0, `the twin claimed seat 2: ${ended.events.join("\n")}`);
      assert.ok(events.slice(claimed).some((words) => words[2] === "move" && words[3] === "2") &&
        moves.some((words) => words[3] === "1"), `both seats moved: ${ended.events.join("\n")}`);
      const seen = await sameEndAsTwin(page, moves);
      // The host's computer seat is its own from the start, the other the bot's once claimed.
      assert.deepEqual(seen.seats.map((seat) => [seat.claimed, seat.mine]), [[true, true], [true, false]]);
    } finally {
      twin.kill();
      rmSync(folder, { recursive: true, force: true });
    }
  });

test("a headless twin hosts a room with its computer, and the page plays the other computer's seat from the link",
  { skip, timeout: 120000 }, async () => {
    const folder = headlessFolder("online-twin-host");
    // The twin names both players, claims its own computer's seat and waits for the other to be
    // claimed; then some ten turns of its clock, which waiting for the room does not move.
    const setUp = "menu 1\ntype Ordinateur 1\nkey down\ntype Ordinateur 2\nkey down\nclick 315 347\nclick 315 347\n";
    const twin = runTwin(process.env.TRIZELLE_HEADLESS, folder,
      ["--online", online.server.nats, "--seat", "Ordinateur 1", "--wait", "30"], setUp + "wait 30000\n");
    try {
      const link = await twin.link;
      const room = /\/([0-9a-f]{32})$/.exec(link)[1];
      const page = await linkedPage(room, "?20");
      await takeSeat(page, 2);
      const ended = await twin.ended;
      assert.equal(ended.code, 0, `the twin ended with ${ended.code}: ${ended.said}`);
      const { events, moves } = twinLog(ended);
      // The page claimed the seat before the first move, and each side played its own computer.
      const claimed = events.findIndex((words) => words[2] === "claim" && words[3] === "2");
      assert.ok(claimed > 0 && claimed < events.findIndex((words) => words[2] === "move"),
        `the page claimed seat 2 before the first move: ${ended.events.join("\n")}`);
      assert.ok(moves.some((words) => words[3] === "1") && moves.some((words) => words[3] === "2"),
        `both seats moved: ${ended.events.join("\n")}`);
      assert.equal(events.filter((words) => words[2] === "handover").length, 0, "nobody's computer was taken over");
      const seen = await sameEndAsTwin(page, moves);
      assert.deepEqual(seen.seats.map((seat) => [seat.claimed, seat.mine]), [[true, false], [true, true]]);
    } finally {
      twin.kill();
      rmSync(folder, { recursive: true, force: true });
    }
  });
