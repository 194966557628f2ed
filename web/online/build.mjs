// Bundles the page's online play into one static file: node build.mjs OUTPUT
import { build } from "esbuild";

await build({
  entryPoints: [new URL("src/online.js", import.meta.url).pathname],
  outfile: process.argv[2],
  bundle: true,
  format: "iife",
  platform: "browser",
  target: "es2020",
  minify: true,
  legalComments: "eof",
  logLevel: "warning",
});
