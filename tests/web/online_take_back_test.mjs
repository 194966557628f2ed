// "Annuler" in an online game on the page, against a C++ bot through a real server: the page asks
// to take the bot's move back and the bot agrees or refuses (against its computer, the page's own
// move goes back with the reply); the bot asks to take the page's move
// back and the page's player answers in the box the game draws, with the mouse. Either way both
// sides end at the same position: the one before the move when all agreed, the one after it when not.
import assert from "node:assert/strict";
import { test } from "node:test";
import { canvasPicture, clickPicture, pollUntil } from "./browser_page.mjs";
import { newRoomSecret, runBot } from "./online_fixture.mjs";
import { onlineSuite } from "./online_page.mjs";
import { firstStep, middleOf, templateBoard } from "./reference_game.mjs";

const online = onlineSuite();
const { programs, skip, linkedPage, takeSeat, waitForRoom } = online;

// The menu's "Annuler", and the buttons of the game's question box.
const UndoButton = [70, 56];
const AgreeButton = [265, 347];
const RefuseButton = [365, 347];

// The board as the page's room shows it, for the rules of the test's own moves.
function boardOf(room) {
  const board = templateBoard();
  board.current = room.current;
  room.occupants.forEach((occupant, i) => { board.holes[i + 1].occupant = occupant; });
  return board;
}

// The square of a hole in a picture, as colour numbers.
function holeSquare(picture, board, hole) {
  const { x, y } = board.holes[hole];
  const square = [];
  for (let dy = 0; dy < 15; dy++) for (let dx = 0; dx < 15; dx++) square.push(picture[(y + dy) * 640 + x + dx]);
  return square.join("");
}

// The holes whose occupant differs between two rooms: the one a piece left, the one it came to.
function movedPiece(before, after) {
  const changed = before.occupants.flatMap((occupant, i) => (occupant === after.occupants[i] ? [] : [i + 1]));
  assert.equal(changed.length, 2, `one piece moved: holes ${changed}`);
  const [from, to] = after.occupants[changed[0] - 1] === -1 ? changed : [changed[1], changed[0]];
  return { from, to };
}

// Waits until the picture shows a piece's move the way `expected` says, hole by hole.
function waitForSquares(page, board, expected, what) {
  let wrong = [];
  return pollUntil(page, async () => {
    const picture = await canvasPicture(page);
    wrong = Object.entries(expected).filter(([hole, square]) => holeSquare(picture, board, Number(hole)) !== square);
    return wrong.length === 0 ? true : undefined;
  }, () => `${what}: holes ${wrong.map(([hole]) => hole)} not as expected`);
}

// The refused take-back: the move stays on both sides, `moves` played and `position` reached, and
// the board shows it as `squares` say, the notice gone.
async function expectMoveKept(page, bot, board, { moves, position, squares }) {
  await page.waitForTimeout(1000);
  const now = await online.lastRoom(page);
  assert.equal(now.moves, moves);
  assert.equal(now.position, position);
  assert.equal(bot.position, position);
  await waitForSquares(page, board, squares, "the move still on the board");
}

// The page's person plays a step with two clicks, as a person does.
async function playStep(page, board, from, to) {
  await clickPicture(page, ...middleOf(board, from));
  await page.waitForTimeout(700);
  await clickPicture(page, ...middleOf(board, to));
}

// A bot hosts a 2-player room and the page's person takes seat 2; resolves once the bot has moved
// and it is the page's turn, with the room before and after the bot's move.
async function pageAgainstBot(takeBack, names = []) {
  const room = newRoomSecret();
  const host = runBot(programs, { server: online.server.nats, room, players: 2, names, takeBack });
  const page = await linkedPage(room);
  await takeSeat(page, 2);
  const moved = await waitForRoom(page, (now) => now.moves === 1 && now.current === 2 && now.seats[1].mine,
    "the bot's first move");
  const start = await page.evaluate(() => window.positions[0]);
  return { host, page, moved, start };
}

for (const agree of [true, false]) {
  test(`the page asks to take the bot's move back and the bot ${agree ? "agrees" : "refuses"}`,
    { skip, timeout: 120000 }, async () => {
      const { host, page, moved, start } = await pageAgainstBot({ answer: agree ? "yes" : "no", stop: true });
      try {
        const board = boardOf(moved);
        const before = { occupants: templateBoard().holes.slice(1).map((hole) => hole.occupant) };
        const { from, to } = movedPiece(before, moved);
        // The bot's move drawn: the piece on its new hole, its old hole empty.
        await page.waitForTimeout(1500);
        const shown = await canvasPicture(page);
        const pieceSquare = holeSquare(shown, board, to);
        const emptySquare = holeSquare(shown, board, from);
        assert.notEqual(pieceSquare, emptySquare);
        await clickPicture(page, ...UndoButton);
        const bot = await host.ended;
        assert.equal(bot.code, 0, `the bot ended with ${bot.code}: ${bot.error}`);
        assert.equal(bot.takeback, agree ? "agreed" : "refused");
        if (agree) {
          // Back before the bot's move on both sides, the bot to move again; and so on the page's board.
          const back = await waitForRoom(page, (now) => now.moves === 0, "the move taken back");
          assert.equal(back.position, start);
          assert.equal(back.current, 1);
          assert.equal(bot.position, start);
          await waitForSquares(page, board, { [from]: pieceSquare, [to]: emptySquare }, "the piece back on its hole");
        } else {
          // The move stays on both, the page's turn still.
          await expectMoveKept(page, bot, board,
            { moves: 1, position: moved.position, squares: { [from]: emptySquare, [to]: pieceSquare } });
        }
      } finally {
        host.kill();
      }
    });
}

// Against a computer a person takes back a whole round, as at one machine: their own move and the
// computer's reply, so that they play again where they played last, and the computer does not just
// play the same reply again.
test("against the bot's computer the page's Annuler takes back the page's move and the reply", { skip, timeout: 120000 },
  async () => {
    const { host, page, moved } = await pageAgainstBot({ answer: "yes", stop: true }, ["Ordinateur 1"]);
    try {
      const board = boardOf(moved);
      const { from, to } = firstStep(board);
      await page.waitForTimeout(1500);
      await playStep(page, board, from, to);
      await waitForRoom(page, (now) => now.moves === 3 && now.current === 2, "the computer's reply");
      await page.waitForTimeout(1500);
      await clickPicture(page, ...UndoButton);
      const bot = await host.ended;
      assert.equal(bot.code, 0, `the bot ended with ${bot.code}: ${bot.error}`);
      assert.equal(bot.takeback, "agreed");
      const back = await waitForRoom(page, (now) => now.moves === 1, "the round taken back");
      assert.equal(back.current, 2, "the page's person plays again");
      assert.equal(back.position, moved.position, "where the person played last");
      assert.equal(bot.position, moved.position, "the same on the bot's side");
    } finally {
      host.kill();
    }
  });

for (const agree of [true, false]) {
  test(`the bot asks to take the page's move back and the page's player ${agree ? "agrees" : "refuses"} in the box`,
    { skip, timeout: 120000 }, async () => {
      const { host, page, moved } = await pageAgainstBot({ ask: 2, stop: true });
      try {
        const board = boardOf(moved);
        const { from, to } = firstStep(board);
        await page.waitForTimeout(1500);
        const before = await canvasPicture(page);
        const pieceSquare = holeSquare(before, board, from);
        const emptySquare = holeSquare(before, board, to);
        await playStep(page, board, from, to);
        const played = await waitForRoom(page, (now) => now.moves === 2, "the page's move");
        // The bot's question comes in the game's frame while the page waits for the bot.
        await waitForBox(page, before);
        await clickPicture(page, ...(agree ? AgreeButton : RefuseButton));
        const bot = await host.ended;
        assert.equal(bot.code, 0, `the bot ended with ${bot.code}: ${bot.error}`);
        assert.equal(bot.takeback, agree ? "agreed" : "refused");
        if (agree) {
          const back = await waitForRoom(page, (now) => now.moves === 1, "the page's move taken back");
          assert.equal(back.position, moved.position);
          assert.equal(bot.position, moved.position);
          assert.equal(back.current, 2);
          await waitForSquares(page, board, { [from]: pieceSquare, [to]: emptySquare }, "the piece back on its hole");
          // The page's turn again, from the position before: the same move is taken again.
          await page.waitForTimeout(500);
          await playStep(page, board, from, to);
          const again = await waitForRoom(page, (now) => now.moves === 2, "the page's move made again");
          assert.equal(again.position, played.position);
        } else {
          await expectMoveKept(page, bot, board,
            { moves: 2, position: played.position, squares: { [from]: emptySquare, [to]: pieceSquare } });
        }
      } finally {
        host.kill();
      }
    });
}

// Waits until the game's question box is drawn: the picture changes where its buttons stand.
function waitForBox(page, before) {
  const [x, y] = AgreeButton;
  return pollUntil(page, async () => {
    const picture = await canvasPicture(page);
    const changed = (at) => picture[at] !== before[at];
    return changed(y * 640 + x) || changed((y - 4) * 640 + x) ? true : undefined;
  }, () => "no question box on the page");
}
