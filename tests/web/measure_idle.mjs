// Prints what the page costs: its files (plain and gzipped) and the processor time Chromium spends
// over ten seconds while the game waits at the main menu. Figures only, nothing is judged.
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { launchBrowser, openPage } from "./browser_page.mjs";
import { servePage } from "./page_server.mjs";

// The page scripts/web-build.sh makes, wherever this is started from.
const site = resolve(process.env.TRIZELLE_WEB_SITE || fileURLToPath(new URL("../../build/web/site", import.meta.url)));
const tick = 100; // clock ticks per second of /proc/PID/stat on Linux

for (const name of readdirSync(site)) {
  const bytes = readFileSync(join(site, name));
  console.log(`${name}: ${statSync(join(site, name)).size} bytes, ${gzipSync(bytes, { level: 9 }).length} gzipped`);
}

function processTree(root) {
  const children = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "latin1");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch {
      // gone meanwhile
    }
  }
  const all = [root];
  for (let i = 0; i < all.length; i++) all.push(...(children.get(all[i]) || []));
  return all;
}

function cpuTicks(pids) {
  let total = 0;
  for (const pid of pids) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "latin1");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      total += Number(fields[11]) + Number(fields[12]);
    } catch {
      // gone meanwhile
    }
  }
  return total;
}

const server = await servePage(site);
const browser = await launchBrowser();
const context = await browser.newContext();
const page = await openPage(context, server.url);
await page.waitForTimeout(3000);
// Every process this script started: the browser and its helpers.
const pids = processTree(process.pid).filter((pid) => pid !== process.pid);
const seconds = 10;
const before = cpuTicks(pids);
await new Promise((done) => setTimeout(done, seconds * 1000));
const used = (cpuTicks(pids) - before) / tick;
console.log(`Chromium, idle at the main menu: ${used.toFixed(2)} s of processor in ${seconds} s ` +
  `(${((100 * used) / seconds).toFixed(1)}% of one core, ${pids.length} processes)`);
await browser.close();
await server.close();
