// Screenshots of the served route viewer for docs/live-view.md: the page at 1024, 1400 and
// 1920 px wide (zoomed to a station, a cell kept), and at 1400 px with a broken record.
// Usage: node live_screenshots.mjs COMPILA_SCENARIO DOCS
import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

const [exe, docs] = process.argv.slice(2);
const work = fs.mkdtempSync(path.join(os.tmpdir(), "live-view-shots-"));
execFileSync(exe, ["sources", "-o", work]);
const line = path.join(work, "Torvellanza_Marsega_linea.txt");
const child = spawn(exe, ["view", "--serve", line, path.join(work, "Torvellanza_Marsega_KT 730-.txt")]);
let out = "";
const url = await new Promise((resolve) => child.stdout.on("data", (d) => {
  out += d;
  const m = /serving (\S+)\n/.exec(out);
  if (m) resolve(m[1]);
}));
const chromiumPath = (process.env.PATH || "").split(path.delimiter)
  .map((d) => path.join(d, "chromium")).find((f) => fs.existsSync(f));
const browser = await chromium.launch({ executablePath: chromiumPath, headless: true,
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking"] });
const frames = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

async function shot(width, file, before) {
  const page = await browser.newPage({ viewport: { width, height: 900 } });
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.ready === "true" && routeViewer.live().loads > 0);
  await page.evaluate(() => routeViewer.jump("68000 m"));
  await frames(page);
  const box = await page.locator("#profile").boundingBox();
  const x = await page.evaluate(() => routeViewer.profileX(68500));
  await page.mouse.click(box.x + x, box.y + 200);
  if (before) await before(page);
  await frames(page);
  await page.screenshot({ path: path.join(docs, file) });
  await page.close();
}

for (const width of [1024, 1400, 1920]) await shot(width, `live_view_${width}.png`);
await shot(1400, "live_view_error.png", async (page) => {
  const text = fs.readFileSync(line, "latin1");
  fs.writeFileSync(line, text.replace("curvad4,  26550,  400", "curvad,  26550,  400"), "latin1");
  await page.waitForFunction(() => routeViewer.live().errors);
});
await browser.close();
child.kill("SIGINT");
await new Promise((r) => child.on("exit", r));
fs.rmSync(work, { recursive: true, force: true });
console.log("wrote live_view_1024.png, live_view_1400.png, live_view_1920.png, live_view_error.png");
