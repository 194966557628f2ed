// What a link to the page may carry in its query ("?250&hints&trace&palette=daltonien"): the
// pace, the player aids and the palette, and nothing else. Every other word, and any word badly
// encoded, is refused and named; reading an address never fails. Loaded by the page before
// settings.js, and by the tests with node.
"use strict";

var trizelleReadAddress = (function () {
  const Palettes = ["standard", "daltonien"];
  const Aids = ["hints", "trace"];
  const Longest = 40;

  // A refused word as the page names it: decoded where it can be, cut short where it is long.
  const named = (word) => "\u00ab " + (word.length > Longest ? word.slice(0, Longest) + "\u2026" : word) + " \u00bb";

  // `search` is the address's query with its "?"; gives the pace (digits, or "" for none), the aids
  // asked for (undefined where the query says nothing of one) and the refusals, in words.
  return function readAddress(search) {
    const found = { pace: "", hints: undefined, trace: undefined, palette: undefined, refused: [] };
    const query = typeof search === "string" && search.startsWith("?") ? search.slice(1) : "";
    for (const raw of query.split("&")) {
      if (raw === "") continue;
      let word;
      try {
        word = decodeURIComponent(raw);
      } catch (error) {
        found.refused.push("adresse mal cod\u00e9e : " + named(raw));
        continue;
      }
      const bare = word.startsWith("--") ? word.slice(2) : word;
      if (/^[0-9]+$/.test(word) && found.pace === "") {
        found.pace = word;
      } else if (Aids.includes(bare)) {
        found[bare] = true;
      } else if (bare.startsWith("palette=")) {
        const palette = bare.slice(8);
        if (Palettes.includes(palette)) found.palette = palette;
        else found.refused.push("palette inconnue : " + named(palette) + " (standard ou daltonien)");
      } else if (/^[0-9]+$/.test(word)) {
        found.refused.push("une seule vitesse : " + named(word) + " est de trop");
      } else {
        found.refused.push("ignor\u00e9 dans l'adresse : " + named(word) +
          " (elle ne porte que la vitesse, hints, trace et palette)");
      }
    }
    return found;
  };
})();

if (typeof module !== "undefined") module.exports = trizelleReadAddress;
