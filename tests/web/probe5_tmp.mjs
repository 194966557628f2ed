import { launchBrowser } from "./browser_page.mjs";
import { servePage } from "./page_server.mjs";
const server = await servePage(process.argv[2]);
const browser = await launchBrowser();
for (let i = 0; i < 6; i++) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.addInitScript(() => { window.Module = { preRun: [() => performance.mark("preRun")], onRuntimeInitialized: () => performance.mark("runtime") }; });
  await page.goto(server.url);
  await page.waitForFunction(() => performance.getEntriesByName("first-picture").length > 0);
  console.log(await page.evaluate(() => performance.getEntriesByType("mark").map((m) => `${m.name} ${m.startTime.toFixed(0)}`).join(", ")));
  await context.close();
}
await browser.close(); await server.close();
