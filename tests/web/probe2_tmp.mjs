import { launchBrowser } from "./browser_page.mjs";
import { servePage } from "./page_server.mjs";
const sites = process.argv.slice(2);
const servers = await Promise.all(sites.map((s) => servePage(s)));
const browser = await launchBrowser();
const times = sites.map(() => []);
for (let round = 0; round < 11; round++) {
  for (let i = 0; i < sites.length; i++) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(servers[i].url + (sites[i].endsWith(".html") ? "" : ""));
    const h = await page.waitForFunction(() => { const m = performance.getEntriesByName("first-picture"); return m.length && m[0].startTime; });
    times[i].push(await h.jsonValue());
    await context.close();
  }
}
for (let i = 0; i < sites.length; i++) { const t = times[i].sort((a,b)=>a-b); console.log(sites[i], "median", t[5].toFixed(0), "all", t.map(x=>x.toFixed(0)).join(" ")); }
await browser.close(); for (const s of servers) await s.close();
