// Shrinks the game's script in place (Terser): shorter names and nothing that is never used, for
// the page reads and compiles all of it before its first picture. `Module` keeps its name: the
// page's own scripts reach the program through it.
// Usage: node shrink_script.cjs SCRIPT   (Terser found through NODE_PATH)
"use strict";

const { readFileSync, writeFileSync } = require("node:fs");
const { minify } = require("terser");

const [script] = process.argv.slice(2);
minify(readFileSync(script, "utf8"), {
  toplevel: true,
  mangle: { reserved: ["Module"] },
  compress: true,
}).then((result) => {
  writeFileSync(script, result.code);
}, (error) => {
  console.error(`${script}: ${error.message}`);
  process.exit(1);
});
