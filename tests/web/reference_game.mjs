// The game as trizelle-headless plays it for the browser tests: the template's board as the game
// reads it, moves found on it, and the pictures the headless game takes for a list of actions.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { copyFileSync, mkdtempSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { readIndexedPng } from "./indexed_png.mjs";

const here = fileURLToPath(new URL(".", import.meta.url));
export const template = resolve(here, "../../data/trizel2.ind");

// A scratch folder holding the template, for trizelle-headless to play in; the caller removes it.
export function headlessFolder(label) {
  const folder = mkdtempSync(join(tmpdir(), `trizelle-${label}-`));
  copyFileSync(template, join(folder, "trizel2.ind"));
  return folder;
}

// Branch owners of a two-player game: branches 1 to 3 play for player 1, 4 to 6 for player 2.
const owners = [0, 1, 1, 1, 2, 2, 2];

// The template's holes, numbered from 1: place, links (up right, up left, right, left, down right,
// down left) and occupant (a branch, -1 when empty).
export function templateBoard() {
  const lines = readFileSync(template, "latin1").split("\r\n");
  const count = Number(lines[2]);
  assert.equal(count, 2, "the template is a two-player game");
  const holes = [null];
  for (const line of lines.slice(6 + count, 127 + count)) {
    const [x, y, ...rest] = line.split(" ").map(Number);
    holes.push({ x, y, links: rest.slice(0, 6), occupant: rest[6] });
  }
  return { current: Number(lines[1]), holes };
}

const isHole = (n) => n >= 1 && n <= 121;
// Where a click on hole n lands: the middle of its square.
export const middleOf = (board, n) => [board.holes[n].x + 7, board.holes[n].y + 7];

// The first step of the current player: one of its pieces and an empty neighbour.
export function firstStep(board = templateBoard()) {
  for (let from = 1; from <= 121; from++) {
    const occupant = board.holes[from].occupant;
    if (occupant < 1 || owners[occupant] !== board.current) continue;
    const to = board.holes[from].links.find((n) => isHole(n) && board.holes[n].occupant === -1);
    if (to) return { from, to };
  }
  throw new Error("the current player has no step");
}

// The board after a piece moved, with the turn passed to the other player.
export function afterMove(board, from, to) {
  const holes = board.holes.map((hole) => (hole ? { ...hole } : hole));
  holes[to].occupant = holes[from].occupant;
  holes[from].occupant = -1;
  return { current: 3 - board.current, holes };
}

// The holes a jump from `from` can reach: along one direction, over exactly one piece standing
// halfway, every other hole on the way and the last one empty.
function jumpsFrom(board, from) {
  const reached = [];
  for (let direction = 0; direction < 6; direction++) {
    const line = [];
    for (let n = board.holes[from].links[direction]; isHole(n); n = board.holes[n].links[direction]) line.push(n);
    const over = line.findIndex((n) => board.holes[n].occupant !== -1);
    const to = line[2 * over + 1];
    const between = line.slice(over + 1, 2 * over + 2);
    if (over >= 0 && to && between.every((n) => board.holes[n].occupant === -1)) reached.push(to);
  }
  return reached;
}

const piecesOf = (board) => board.holes.flatMap((hole, n) =>
  (hole && hole.occupant >= 1 && owners[hole.occupant] === board.current ? [n] : []));

// Two jumps in a row by one piece of the current player: [from, first, second], or null.
function twoJumps(board) {
  for (const from of piecesOf(board)) {
    for (const first of jumpsFrom(board, from)) {
      const second = jumpsFrom(afterMove(board, from, first), first).find((n) => n !== from);
      if (second) return [from, first, second];
    }
  }
  return null;
}

// The fewest single steps, turn after turn, after which the player to move has a chain of two
// jumps: { steps: [[from, to], ...], chain: [from, first, second] }.
export function stepsToAChain(board, most = 4) {
  let level = [{ board, steps: [] }];
  for (let depth = 0; depth <= most; depth++) {
    const next = [];
    for (const { board: b, steps } of level) {
      const chain = twoJumps(b);
      if (chain) return { steps, chain };
      for (const from of piecesOf(b)) {
        for (const to of b.holes[from].links.filter((n) => isHole(n) && b.holes[n].occupant === -1)) {
          next.push({ board: afterMove(b, from, to), steps: [...steps, [from, to]] });
        }
      }
    }
    level = next;
  }
  throw new Error(`no chain of two jumps within ${most} steps`);
}

// The script lines of actions made of `script` lines, clicks (with a button mask), keys and text.
export function scriptOf(actions, prefix) {
  const lines = [];
  for (const action of actions) {
    lines.push(...(action.script || []));
    if (action.click) lines.push(`click ${action.click[0]} ${action.click[1]}${action.button ? ` ${action.button}` : ""}`);
    if (action.key) lines.push(`key ${action.key}`);
    if (action.type) lines.push(`type ${action.type}`, "wait 500");
    lines.push(`shot ${prefix}-${action.shot}.png`);
  }
  return lines.join("\n") + "\n";
}

// Runs trizelle-headless in `folder` on the actions and gives its pictures by "prefix-shot".
export function referenceShots(headless, folder, actions, prefix, shots = {}) {
  const run = spawnSync(headless, [], { cwd: folder, input: scriptOf(actions, prefix) });
  assert.equal(run.status, 0, `trizelle-headless ran the ${prefix} actions to the end of its script: ${run.stderr}`);
  for (const action of actions) {
    const png = readIndexedPng(join(folder, `${prefix}-${action.shot}.png`));
    assert.equal(png.width * png.height, 640 * 480);
    shots[`${prefix}-${action.shot}`] = png.pixels;
  }
  return shots;
}
