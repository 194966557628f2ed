import { launchBrowser } from "./browser_page.mjs";
import { servePage } from "./page_server.mjs";
const server = await servePage(process.argv[2]);
const browser = await launchBrowser();
for (let run = 0; run < 3; run++) {
const context = await browser.newContext();
const page = await context.newPage();
const cdp = await context.newCDPSession(page);
const events = [];
cdp.on("Tracing.dataCollected", (d) => events.push(...d.value));
const done = new Promise((r) => cdp.once("Tracing.tracingComplete", r));
await cdp.send("Tracing.start", { categories: "devtools.timeline,v8,blink.user_timing,loading", transferMode: "ReportEvents" });
await page.goto(server.url);
await page.waitForFunction(() => performance.getEntriesByName("first-picture").length > 0);
await cdp.send("Tracing.end");
await done;
const nav = events.find((e) => e.name === "navigationStart" || e.name === "NavigationStartToFirstPaint" ) ;
const t0 = Math.min(...events.filter((e) => e.name === "ResourceSendRequest").map((e) => e.ts));
const main = events.find((e) => e.name === "EvaluateScript" && e.args.data && /trizelle.js/.test(e.args.data.url || "")).tid;
const rows = events.filter((e) => e.ph === "X" && e.dur > 1500 && e.tid === main);
console.log("run", run);
for (const e of rows.sort((a,b)=>a.ts-b.ts)) console.log(((e.ts - t0)/1000).toFixed(1).padStart(7), (e.dur/1000).toFixed(1).padStart(6), e.name, e.tid, (e.args && e.args.data && (e.args.data.url || e.args.data.functionName || "")) || "");
const marks = events.filter((e) => e.cat && e.cat.includes("user_timing")); for (const m of marks) console.log("mark", m.name, ((m.ts - t0)/1000).toFixed(1));
await context.close();
}
await browser.close(); await server.close();
