// A screen reader's player: a two-player game one turn each from its end is loaded by keys
// alone, then played to the winner with the arrow keys, Enter and Space, every step checked by
// what the page's live region says (the turn, the cursor's hole, the selection, each hop, the
// winner), as a player who does not see the board hears it.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { test } from "node:test";
import { listenToRegion, openPage, pageScriptsLoaded, pollUntil, servedPages } from "./browser_page.mjs";
import { template, templateBoard } from "./reference_game.mjs";

const site = resolve(process.env.TRIZELLE_WEB_SITE || "../../build/web/site");
const served = servedPages(site);

const isHole = (n) => n >= 1 && n <= 121;
// Branch k's target zone (holes base + 1 .. base + 10); branches 1 to 3 are Alice's, 4 to 6 Bob's.
const targetBase = [0, 30, 20, 10, 0, 50, 40];
const zone = (branch) => Array.from({ length: 10 }, (_, i) => targetBase[branch] + 1 + i);

// The holes of a jump from `from` to the next hole but one along `direction`, over a piece.
function hop(holes, from, direction) {
  const over = holes[from].links[direction];
  const to = isHole(over) ? holes[over].links[direction] : 0;
  return isHole(to) && holes[over].occupant !== -1 && holes[to].occupant === -1 ? { over, to } : null;
}

// Every branch on its target zone but two pieces: one of Bob's (branch 4) in the middle of the
// board, one of Alice's (branch 1) two hops away from the last hole of her zone, the first hop over
// Bob's piece and the second over one of her own. Bob moves first, a step, and Alice then wins.
function nearlyFinished() {
  const { holes } = templateBoard();
  for (let branch = 1; branch <= 6; branch++) for (const n of zone(branch)) holes[n].occupant = branch;
  for (let n = 61; n <= 121; n++) holes[n].occupant = -1;
  for (const last of zone(1)) {
    for (let second = 0; second < 6; second++) {
      for (let middle = 61; middle <= 121; middle++) {
        for (let first = 0; first < 6; first++) {
          const board = holes.map((h) => (h ? { ...h } : h));
          board[last].occupant = -1;
          const chain = hop(board, middle, second);
          if (!chain || chain.to !== last) continue;
          // The first hop lands on `middle` from `start`, over Bob's piece at `bob`.
          const bob = board[middle].links[first];
          const start = isHole(bob) ? board[bob].links[first] : 0;
          if (!isHole(bob) || !isHole(start) || bob <= 60 || start <= 60 || board[start].occupant !== -1) continue;
          board[start].occupant = 1;
          board[bob].occupant = 4;
          board[1].occupant = -1;
          const back = hop(board, start, opposite(first));
          if (!back || back.to !== middle) continue;
          // Bob steps with another piece into the middle, out of the chain's way.
          const step = stepFor(board, [start, bob, middle, last]);
          if (step) return { holes: board, start, bob, middle, last, step };
        }
      }
    }
  }
  throw new Error("no two-hop finish found");
}

// The direction back: up right and down left, up left and down right, right and left.
const opposite = (direction) => [5, 4, 3, 2, 1, 0][direction];

// One of Bob's pieces of branch 5 stepping out of its zone onto a hole none of `kept` is.
function stepFor(board, kept) {
  for (const from of zone(5)) {
    const to = board[from].links.find((n) => isHole(n) && n > 60 && board[n].occupant === -1 && !kept.includes(n));
    if (to) return { from, to };
  }
  return null;
}

// The game file of that board: Bob to move, nobody finished, nobody the winner yet.
function gameFile(holes) {
  const lines = readFileSync(template, "latin1").split("\r\n");
  const out = ["*Ne pas modifier*", "2", "2", "Alice", "Bob", lines[5], "4 3 4 5 6 ", "0"];
  for (let n = 1; n <= 121; n++) {
    const h = holes[n];
    out.push([h.x, h.y, ...h.links, h.occupant].join(" "));
  }
  return Buffer.from(out.join("\r\n") + "\r\n", "latin1");
}

// The arrow keys from hole `from` to hole `to`: the fewest presses along the board's lines (up to
// the upper right neighbour, down to the lower left, left and right along the row).
function keysBetween(holes, from, to) {
  const moves = [["ArrowUp", 0], ["ArrowDown", 5], ["ArrowRight", 2], ["ArrowLeft", 3]];
  const came = new Map([[from, null]]);
  const queue = [from];
  while (queue.length) {
    const at = queue.shift();
    if (at === to) break;
    for (const [key, link] of moves) {
      const next = holes[at].links[link];
      if (isHole(next) && !came.has(next)) {
        came.set(next, [at, key]);
        queue.push(next);
      }
    }
  }
  const keys = [];
  for (let at = to; came.get(at); at = came.get(at)[0]) keys.unshift(came.get(at)[1]);
  return keys;
}

test("a blind player loads a game and plays it to the winner by keyboard and ear", async () => {
  const game = nearlyFinished();
  const context = await served.browser.newContext({ viewport: { width: 1024, height: 768 } });
  await context.addInitScript(() => localStorage.setItem("trizelle.aids", JSON.stringify({ clavier: true })));
  await context.addInitScript(listenToRegion);
  const page = await openPage(context, served.server.url);
  await pageScriptsLoaded(page);
  await page.evaluate(async (bytes) => {
    await Module.trizelleStorage.ready;
    Module.FS.writeFile(`${Module.trizelleStorage.folder}/FIN.IND`, new Uint8Array(bytes));
    await Module.trizelleStorage.flush();
  }, [...gameFile(game.holes)]);
  const said = () => page.evaluate(() => window.heard);
  let read = 0;
  const region = () => page.textContent("#annonces");
  // Presses `key` (if any) and waits for the live region to say a line `expected` matches, after
  // the lines heard so far.
  const hear = async (key, expected, what) => {
    if (key) await page.keyboard.press(key);
    const line = await pollUntil(page, async () => {
      const lines = await said();
      const found = lines.slice(read).findIndex((l) => expected.test(l));
      if (found < 0) return undefined;
      read += found + 1;
      return lines[read - 1];
    }, () => `${what}: never heard ${expected}`);
    return line;
  };
  await page.waitForTimeout(1000);
  await hear("F3", /^Entrez votre nom de fichier avec l'extension \.IND \.\.\. \(boutons : OK, Annuler\)$/, "the load dialog");
  await page.waitForTimeout(300);
  await page.keyboard.type("fin.ind");
  await hear("Enter", /^Au tour de Bob$/, "the game loaded");

  // Walks the cursor to `to`, hearing each hole on the way; the last one says what stands there.
  let cursor = null;
  const walkTo = async (to, what) => {
    if (cursor === null) {
      // Where the cursor starts: the board's middle, said at the first arrow.
      const first = await hear("ArrowRight", /^trou \d+, /, "the first arrow");
      cursor = Number(/^trou (\d+)/.exec(first)[1]);
    }
    for (const key of keysBetween(game.holes, cursor, to)) {
      const line = await hear(key, /^trou \d+, /, `${what}: ${key}`);
      cursor = Number(/^trou (\d+)/.exec(line)[1]);
    }
    assert.equal(cursor, to, `${what}: the cursor reached hole ${to}`);
  };
  const { step, start, bob, middle, last } = game;
  await walkTo(step.from, "Bob's piece");
  assert.equal(await region(), `trou ${step.from}, pion de Bob`);
  await hear("Enter", new RegExp(`^Bob : pion ${step.from} choisi$`), "Bob selects");
  await walkTo(step.to, "Bob's step");
  assert.equal(await region(), `trou ${step.to}, vide`);
  await hear("Enter", new RegExp(`^Bob : ${step.from} → ${step.to}$`), "Bob steps");
  await hear(null, /^Au tour de Alice$/, "Alice's turn");

  await walkTo(start, "Alice's piece");
  assert.equal(await region(), `trou ${start}, pion de Alice`);
  await hear("Enter", new RegExp(`^Alice : pion ${start} choisi$`), "Alice selects");
  await walkTo(middle, "the first hop");
  // Space: a hop that calls for another, over Bob's piece.
  await hear("Space", new RegExp(`^Alice : ${start} → ${middle}, saut de 2$`), "the first hop");
  assert.equal(game.holes[bob].occupant, 4, "the first hop went over Bob's piece");
  await walkTo(last, "the second hop");
  assert.equal(await region(), `trou ${last}, vide`);
  await hear("Enter", new RegExp(`^Alice : ${middle} → ${last}, saut de 2$`), "the second hop");
  await hear(null, /^Victoire de Alice$/, "the winner");
  assert.equal(await region(), "Victoire de Alice", "the region holds the winner");
  await context.close();
});

// While a dialog is on the screen, the page holds it outside the picture as a modal dialog named
// by its first line, with its other lines and its buttons' names; it goes when the dialog closes.
test("each dialog's texts and buttons are in the accessibility tree while it is shown, and only then", async () => {
  const context = await served.browser.newContext({ viewport: { width: 1024, height: 768 } });
  await context.addInitScript(() => localStorage.setItem("trizelle.aids", JSON.stringify({ clavier: true })));
  const page = await openPage(context, served.server.url);
  await pageScriptsLoaded(page);
  await page.waitForTimeout(1000);
  const dialogs = page.getByRole("dialog");
  assert.equal(await dialogs.count(), 0, "no dialog at the menu");
  const buttonsOf = (dialog) => dialog.getByRole("listitem").allTextContents();
  const untilDialogs = (count, what) => pollUntil(page, async () => ((await dialogs.count()) === count ? true : undefined),
    () => `${what}: ${count} dialogs wanted`);

  await page.keyboard.press("F5");
  const about = page.getByRole("dialog", { name: "Trizelle" });
  await about.waitFor();
  assert.equal(await about.getAttribute("aria-modal"), "true");
  assert.match(await about.textContent(), /Version souris/);
  assert.deepEqual(await buttonsOf(about), ["OK"]);
  // As a screen reader finds it in the tree: a dialog of that name, outside the picture.
  const cdp = await context.newCDPSession(page);
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  const found = nodes.filter((n) => !n.ignored && n.role?.value === "dialog").map((n) => n.name?.value);
  assert.deepEqual(found, ["Trizelle"]);
  await page.keyboard.press("Enter");
  await untilDialogs(0, "the about box closed");

  await page.waitForTimeout(500);
  await page.keyboard.press("F3");
  const file = page.getByRole("dialog", { name: "Entrez votre nom de fichier" });
  await file.waitFor();
  assert.match(await file.textContent(), /avec l'extension \.IND \.\.\./);
  assert.deepEqual(await buttonsOf(file), ["OK", "Annuler"]);
  await page.keyboard.type("abc");
  assert.equal(await dialogs.count(), 1, "still shown while a name is typed");
  await page.keyboard.press("Escape");
  await untilDialogs(0, "the file dialog cancelled");

  await page.waitForTimeout(500);
  await page.keyboard.press("F1");
  await page.getByRole("dialog", { name: /^Les joueurs :/ }).waitFor();
  await page.keyboard.type("Al");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.type("Bo");
  await page.keyboard.press("Enter");
  // The summary follows in the same dialog's place.
  const summary = page.getByRole("dialog", { name: /^Branche 1 affect\u00e9 \u00e0 Al$/ });
  await summary.waitFor();
  assert.match(await summary.textContent(), /Branche 6 affect\u00e9 \u00e0 Bo/);
  assert.equal(await dialogs.count(), 1);
  await page.keyboard.press("Enter");
  await untilDialogs(0, "the summary confirmed");
  await context.close();
});
