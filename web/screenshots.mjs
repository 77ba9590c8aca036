// Screenshots of a route viewer page for the README: the full view and the view zoomed to a
// station, and the page's size and opening time. Usage: node screenshots.mjs PAGE.html DOCS
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

const [file, docs] = process.argv.slice(2);
const chromiumPath = (process.env.PATH || "").split(path.delimiter)
  .map((d) => path.join(d, "chromium")).find((f) => fs.existsSync(f));
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "route-view-shots-"));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: chromiumPath, headless: true, viewport: { width: 1600, height: 1000 },
  args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync"],
});
const page = await context.newPage();
const url = "file://" + path.resolve(file);
const times = [];
for (let i = 0; i < 5; ++i) {
  const t0 = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.ready === "true");
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  times.push(Date.now() - t0);
}
await page.screenshot({ path: path.join(docs, "route_view.png") });
await page.click("#station-list li:has-text('ORMESTA')");
const profile_box = await page.locator("#profile").boundingBox();
const x = await page.evaluate(() => routeViewer.profileX(routeViewer.window()[0] + 1650));
await page.mouse.move(profile_box.x + x, profile_box.y + 200);
await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
await page.screenshot({ path: path.join(docs, "route_view_station.png") });
await context.close();
fs.rmSync(profile, { recursive: true, force: true });
console.log(`page ${fs.statSync(file).size} bytes; opened and drawn in ${Math.min(...times)} ms (best of 5: ${times.join(", ")} ms)`);
