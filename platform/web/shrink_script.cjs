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
  // Chromium then compiles every function while the script arrives, on a thread of its own,
  // instead of each on the page's thread the first time it is called: the page calls a third of
  // them, the file system's above all, before its first picture.
  writeFileSync(script, `//# allFunctionsCalledOnLoad\n${result.code}`);
}, (error) => {
  console.error(`${script}: ${error.message}`);
  process.exit(1);
});
