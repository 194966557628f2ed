import { launchBrowser } from "./browser_page.mjs";
import { servePage } from "./page_server.mjs";
const server = await servePage(process.argv[2]);
const browser = await launchBrowser();
const context = await browser.newContext();
const page = await context.newPage();
await page.addInitScript(() => {
  performance.mark("init");
  window.Module = { preRun: [() => performance.mark("preRun")], onRuntimeInitialized: () => performance.mark("runtime") };
  new PerformanceObserver((l) => { for (const e of l.getEntries()) performance.mark("longtask " + e.duration.toFixed(0) + " at " + e.startTime.toFixed(0)); }).observe({ type: "longtask", buffered: true });
});
await page.goto(server.url);
await page.waitForTimeout(2000);
for (let i = 0; i < 5; i++) {
  await page.reload();
  await page.waitForFunction(() => performance.getEntriesByName("first-picture").length > 0);
  await page.waitForTimeout(300);
  console.log(await page.evaluate(() => {
    const out = [];
    const nav = performance.getEntriesByType("navigation")[0];
    out.push(`html ${nav.responseEnd.toFixed(0)} dcl ${nav.domContentLoadedEventStart.toFixed(0)}`);
    for (const r of performance.getEntriesByType("resource")) if (/trizelle\.(js|wasm)/.test(r.name)) out.push(`${r.name.split("/").pop()} ${r.startTime.toFixed(0)}-${r.responseEnd.toFixed(0)}`);
    for (const m of performance.getEntriesByType("mark")) out.push(`${m.name} ${m.startTime.toFixed(0)}`);
    return out.join(", ");
  }));
}
await browser.close(); await server.close();
