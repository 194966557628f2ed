// The first step the template's current player can make, read from the template itself.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";

// The first step of the template's current player: one of its pieces and an empty neighbour.
export function firstStep(template) {
  const lines = readFileSync(template, "latin1").split("\r\n");
  const current = Number(lines[1]);
  const count = Number(lines[2]);
  assert.equal(count, 2, "the template is a two-player game");
  const owners = [0, 1, 1, 1, 2, 2, 2];
  const holes = lines.slice(6 + count, 127 + count).map((line) => line.split(" ").map(Number));
  for (const [i, [x, y, ...rest]] of holes.entries()) {
    const occupant = rest[6];
    if (occupant < 1 || owners[occupant] !== current) continue;
    for (const link of rest.slice(0, 6)) {
      const target = holes[link - 1];
      if (link >= 1 && link <= 121 && target[8] === -1) {
        // The holes' numbers too, from 1 as the game counts them.
        return { from: [x + 7, y + 7], to: [target[0] + 7, target[1] + 7], holes: [i + 1, link] };
      }
    }
  }
  throw new Error("the current player has no step");
}
