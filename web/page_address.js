// What a link to the page may carry in its query ("?250&hints&trace&palette=daltonien"): the
// pace, the player aids and the palette, and nothing else. Every other word, and any word badly
// encoded, is refused and named, in the page's language; reading an address never fails. Loaded by
// the page after page_texts.js and before settings.js, and by the tests with node.
"use strict";

var trizelleReadAddress = (function () {
  const Palettes = ["standard", "daltonien"];
  const Aids = ["hints", "trace"];
  const Longest = 40;
  const texts = typeof trizellePageTexts !== "undefined" ? trizellePageTexts : require("./page_texts.js");
  const say = (key, word) => texts.text(key, { word: named(word) });

  // A refused word as the page names it: decoded where it can be, cut short where it is long.
  const named = (word) => texts.text("adresse.cite", { word: word.length > Longest ? word.slice(0, Longest) + "\u2026" : word });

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
        found.refused.push(say("adresse.mal-codee", raw));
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
        else found.refused.push(say("adresse.palette", palette));
      } else if (/^[0-9]+$/.test(word)) {
        found.refused.push(say("adresse.vitesse", word));
      } else {
        found.refused.push(say("adresse.ignore", word));
      }
    }
    return found;
  };
})();

if (typeof module !== "undefined") module.exports = trizelleReadAddress;
