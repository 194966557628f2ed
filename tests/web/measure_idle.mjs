// Prints what the page costs beside two pages that cost next to nothing, side by side in one run of
// the same browser: a blank page, and a page that paints a canvas with five lines of script. For
// each, the time to its first picture (for the game also to the program's own first frame, which
// follows the picture the page paints before the program runs) and, left alone, the processor time
// and wake-ups of its renderer; and the page's own files, plain and gzipped. Figures only, nothing
// is judged.
// Usage: node tests/web/measure_idle.mjs [SECONDS]   (idle time measured per page, default 10)
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { launchBrowser } from "./browser_page.mjs";
import { servePage } from "./page_server.mjs";

const here = fileURLToPath(new URL(".", import.meta.url));
const site = resolve(process.env.TRIZELLE_WEB_SITE || join(here, "../../build/web/site"));
const idleSeconds = Number(process.argv[2] || 10);
const visits = 11;

for (const name of readdirSync(site).sort()) {
  const bytes = readFileSync(join(site, name));
  console.log(`${name}: ${statSync(join(site, name)).size} bytes, ${gzipSync(bytes, { level: 9 }).length} gzipped`);
}

// The two pages to compare with; each marks its first picture as the game's page does.
const others = mkdtempSync(join(tmpdir(), "trizelle-measure-"));
writeFileSync(join(others, "blank.html"), "<!DOCTYPE html><title>Blank</title>\n");
writeFileSync(join(others, "canvas.html"), `<!DOCTYPE html><title>Canvas</title>
<canvas id="canvas" width="640" height="480"></canvas>
<script>
const context = document.getElementById("canvas").getContext("2d");
context.fillStyle = "#0000aa";
context.fillRect(0, 0, 640, 480);
requestAnimationFrame(() => performance.mark("first-picture"));
</script>
`);

function fields(pid, file) {
  const text = readFileSync(`/proc/${pid}/${file}`, "latin1");
  return text.slice(text.lastIndexOf(")") + 2).split(" ");
}

function processTree(root) {
  const children = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const parent = Number(fields(entry, "stat")[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch {
      // gone meanwhile
    }
  }
  const all = [root];
  for (let i = 0; i < all.length; i++) all.push(...(children.get(all[i]) || []));
  return all.filter((pid) => pid !== root);
}

const isRenderer = (pid) => {
  try {
    return readFileSync(`/proc/${pid}/cmdline`, "latin1").includes("--type=renderer");
  } catch {
    return false;
  }
};

// Nanoseconds on a processor and times put to sleep of every thread of the processes.
function usage(pids) {
  let nanoseconds = 0;
  let sleeps = 0;
  for (const pid of pids) {
    let tasks = [];
    try {
      tasks = readdirSync(`/proc/${pid}/task`);
    } catch {
      continue;
    }
    for (const task of tasks) {
      try {
        nanoseconds += Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, "latin1").split(" ")[0]);
        const status = readFileSync(`/proc/${pid}/task/${task}/status`, "latin1");
        sleeps += Number(/voluntary_ctxt_switches:\s+(\d+)/.exec(status)[1]);
      } catch {
        // gone meanwhile
      }
    }
  }
  return { nanoseconds, sleeps };
}

async function markMs(page, name) {
  const handle = await page.waitForFunction((wanted) => {
    const marks = performance.getEntriesByName(wanted);
    return marks.length > 0 && marks[0].startTime;
  }, name, { timeout: 20000 });
  return handle.jsonValue();
}
const firstPictureMs = (page) => markMs(page, "first-picture");

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const range = (values) => `${Math.min(...values).toFixed(0)}-${Math.max(...values).toFixed(0)}`;

const server = await servePage(site);
const otherServer = await servePage(others);
const browser = await launchBrowser();
const pages = [
  { name: "blank page", url: `${otherServer.url}blank.html`, pictured: false },
  { name: "canvas page", url: `${otherServer.url}canvas.html`, pictured: true },
  { name: "the game", url: server.url, pictured: true, program: true },
];
const results = pages.map(({ name, pictured }) => ({ name, first: pictured ? [] : null, program: [] }));
// Visits take turns, so that whatever else the machine does weighs on every page alike.
for (let i = 0; i < visits; i++) {
  for (const [index, { url, pictured }] of pages.entries()) {
    if (!pictured) continue;
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(url);
    results[index].first.push(await firstPictureMs(page));
    if (pages[index].program) results[index].program.push(await markMs(page, "program-picture"));
    await context.close();
  }
}
for (const [index, { url, pictured }] of pages.entries()) {
  const result = results[index];
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForTimeout(3000);
  const renderers = processTree(process.pid).filter(isRenderer);
  const all = processTree(process.pid);
  const before = usage(renderers);
  const beforeAll = usage(all);
  await new Promise((done) => setTimeout(done, idleSeconds * 1000));
  const after = usage(renderers);
  const afterAll = usage(all);
  result.renderer = (after.nanoseconds - before.nanoseconds) / 1e7 / idleSeconds;
  result.wakeups = (after.sleeps - before.sleeps) / idleSeconds;
  result.browser = (afterAll.nanoseconds - beforeAll.nanoseconds) / 1e7 / idleSeconds;
  if (pictured) {
    const again = [];
    for (let i = 0; i < 3; i++) {
      await page.reload();
      again.push(await firstPictureMs(page));
    }
    result.again = again;
  }
  await context.close();
}
await browser.close();
await server.close();
await otherServer.close();
rmSync(others, { recursive: true, force: true });

console.log(`\nIdle for ${idleSeconds} s after 3 s, one page at a time; first picture from the start of navigation,` +
  ` median (range) of ${visits} first visits and of 3 reloads`);
for (const r of results) {
  let line = `${r.name.padEnd(12)} renderer ${r.renderer.toFixed(2)}% of one core, ${r.wakeups.toFixed(1)} wake-ups/s;` +
    ` whole browser ${r.browser.toFixed(2)}%`;
  if (r.first) {
    line += `; first picture ${median(r.first).toFixed(0)} ms (${range(r.first)}), reloaded ${median(r.again).toFixed(0)} ms (${range(r.again)})`;
  }
  if (r.program.length) line += `; the program's own first frame ${median(r.program).toFixed(0)} ms (${range(r.program)})`;
  console.log(line);
}
const [blank, canvas, game] = results;
console.log(`the game against them: idle ${(game.renderer / blank.renderer).toFixed(2)}x the blank page's renderer,` +
  ` first picture ${(median(game.first) / median(canvas.first)).toFixed(2)}x the canvas page's`);
