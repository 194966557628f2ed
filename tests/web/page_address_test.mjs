// The page's address read as the page reads it (web/page_address.js), without a browser: what a
// link may carry is taken, everything else refused and named, and no address, however made,
// makes the reading fail or hands the game anything else. The random addresses run
// TRIZELLE_ADDRESS_RUNS times (a bounded number by default; bench/page_address_fuzz.sh runs it long).
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { test } from "node:test";

const readAddress = createRequire(import.meta.url)("../../web/page_address.js");

test("the pace, the aids and the palette are taken, with or without their dashes", () => {
  const cases = [
    ["", { pace: "", refused: [] }],
    ["?", { pace: "", refused: [] }],
    ["?250", { pace: "250" }],
    ["?250&hints&trace&palette=daltonien", { pace: "250", hints: true, trace: true, palette: "daltonien" }],
    ["?--hints&--palette=standard", { hints: true, palette: "standard" }],
    ["?palette%3Ddaltonien&&", { palette: "daltonien", refused: [] }],
  ];
  for (const [search, expected] of cases) {
    const found = readAddress(search);
    for (const [key, value] of Object.entries(expected)) assert.deepEqual(found[key], value, `${search}: ${key}`);
  }
});

test("every other word is refused and named, a badly encoded one as it stands", () => {
  const cases = [
    ["?%", ["adresse mal cod\u00e9e : \u00ab % \u00bb"]],
    ["?hints&%ZZ", ["adresse mal cod\u00e9e : \u00ab %ZZ \u00bb"]],
    ["?palette=rose", ["palette inconnue : \u00ab rose \u00bb (standard ou daltonien)"]],
    ["?250&300", ["une seule vitesse : \u00ab 300 \u00bb est de trop"]],
    ["?--options=%2Fdev%2Furandom", ["ignor\u00e9 dans l'adresse : \u00ab --options=/dev/urandom \u00bb (elle ne porte que la vitesse, hints, trace et palette)"]],
    ["?" + "x".repeat(100), [`ignor\u00e9 dans l'adresse : \u00ab ${"x".repeat(40)}\u2026 \u00bb (elle ne porte que la vitesse, hints, trace et palette)`]],
  ];
  for (const [search, refused] of cases) assert.deepEqual(readAddress(search).refused, refused, search);
  assert.equal(readAddress("?%").pace, "");
  assert.equal(readAddress("?hints&%ZZ").hints, true);
});

// Pieces of addresses as links and mistakes make them, with random characters among them.
const pieces = ["%", "%2", "%E0%A4%A", "%ZZ", "%C3%A9", "%00", "%26", "%3D", "--", "-", "=", "&", "&&", "+",
  "hints", "trace", "palette=", "palette", "daltonien", "standard", "rose", "250", "0", "007", "99999999999",
  "--options=", "/dev/urandom", "--join", "--seat", "--online", "--help", "--version", "--wait=0", "#", "?",
  "\u00e9", "\ud83d\ude00", "\ud800", " "];

// A small generator of its own, so that a failing run can be run again from its seed.
function generator(seed) {
  let state = seed >>> 0 || 1;
  return (below) => {
    state ^= state << 13;
    state ^= state >>> 17;
    state ^= state << 5;
    return (state >>> 0) % below;
  };
}

function randomAddress(random) {
  let search = "?";
  for (let count = random(8); count > 0; count--) {
    search += random(4) === 0 ? String.fromCharCode(random(0x3000)) : pieces[random(pieces.length)];
  }
  return search;
}

const digits = /^[0-9]+$/;

const decoded = (word) => {
  try {
    return decodeURIComponent(word);
  } catch {
    return null;
  }
};

// What a reading must be, whatever the address: only what a link may carry, and each word read as
// it is read alone, but for a second pace, which is refused.
function unsoundness(search, found) {
  if (!(found.pace === "" || digits.test(found.pace))) return `pace ${JSON.stringify(found.pace)}`;
  for (const aid of ["hints", "trace"]) if (![undefined, true].includes(found[aid])) return `${aid} ${found[aid]}`;
  if (![undefined, "standard", "daltonien"].includes(found.palette)) return `palette ${found.palette}`;
  if (!found.refused.every((reason) => typeof reason === "string" && reason.length < 200 && /\u00ab .* \u00bb/s.test(reason))) {
    return `refusals ${JSON.stringify(found.refused)}`;
  }
  const words = search.slice(1).split("&").filter((word) => word !== "");
  const paces = words.map(decoded).filter((word) => word !== null && digits.test(word));
  if (found.pace !== (paces[0] || "")) return `pace ${found.pace}, not the first of ${paces}`;
  const alone = words.reduce((sum, word) => sum + readAddress("?" + word).refused.length, 0);
  const expected = alone + Math.max(0, paces.length - 1);
  if (found.refused.length !== expected) return `${found.refused.length} refused, not ${expected}`;
  // The panel writes the pace back into the address as it was taken.
  if (found.pace && readAddress("?" + encodeURIComponent(found.pace)).pace !== found.pace) return "pace written back";
  return "";
}

test("random addresses are read soundly", () => {
  const runs = Number(process.env.TRIZELLE_ADDRESS_RUNS || 200000);
  const seed = Number(process.env.TRIZELLE_ADDRESS_SEED || Date.now() % 1000000);
  const random = generator(seed);
  for (let run = 0; run < runs; run++) {
    const search = randomAddress(random);
    let found;
    try {
      found = readAddress(search);
    } catch (error) {
      assert.fail(`seed ${seed}, run ${run}: ${JSON.stringify(search)} throws ${error}`);
    }
    const fault = unsoundness(search, found);
    if (fault) assert.fail(`seed ${seed}, run ${run}: ${JSON.stringify(search)}: ${fault}`);
  }
  console.log(`${runs} random addresses read soundly (seed ${seed})`);
});
