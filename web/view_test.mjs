// The route viewer page in a real browser: Debian's Chromium, headless, driven through
// playwright-core. Each page is written by `compila_scenario view`, and what it shows is
// compared with `dump --json` of the binary files that `compile` writes for the same scenario.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

const exe = process.env.COMPILA_EXECUTABLE;
const source = process.env.COMPILA_SOURCE_DIR;
assert.ok(exe && source, "COMPILA_EXECUTABLE and COMPILA_SOURCE_DIR must be set (ctest sets them)");

const work = fs.mkdtempSync(path.join(os.tmpdir(), "route-view-test-"));
const run = (...args) => execFileSync(exe, args, { cwd: work, encoding: "utf8", maxBuffer: 1 << 28 });

// Chromium as Debian installs it, found on PATH.
function findChromium() {
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error("no chromium on PATH: scripts/setup installs Debian's chromium");
}

const FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync"];

let context;
before(async () => {
  // A fresh profile for every run (Playwright passes --no-sandbox itself).
  context = await chromium.launchPersistentContext(fs.mkdtempSync(path.join(work, "profile-")), {
    executablePath: findChromium(), headless: true, args: FLAGS, viewport: { width: 1600, height: 1000 },
  });
});
after(async () => {
  await context?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

// Opens a page file and records what a loaded page must never do.
async function open(file) {
  const page = await context.newPage();
  const problems = [];
  const url = "file://" + file;
  page.on("console", (m) => { if (m.type() === "error" || m.type() === "warning") problems.push(m.type() + ": " + m.text()); });
  page.on("pageerror", (e) => problems.push("page error: " + e.message));
  page.on("request", (r) => { if (r.url() !== url) problems.push("request: " + r.url()); });
  const t0 = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.ready === "true");
  const opened = Date.now() - t0;
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  return { page, problems, opened };
}

// The cell rows the info panel shows, as text.
const shownFields = (page) => page.$$eval("#cell-fields tr", (rows) => rows.map((r) => [r.dataset.field, r.querySelector("td").textContent]));
const dumpFields = (object) => Object.entries(object).map(([k, v]) => [k, String(v)]);

async function hoverMetre(page, metre) {
  const box = await page.locator("#profile").boundingBox();
  const x = await page.evaluate((m) => routeViewer.profileX(m), metre);
  const y = await page.evaluate(() => routeViewer.profileRows().speeds[0] + 40);
  await page.mouse.move(box.x + x, box.y + y);
  await page.waitForFunction((m) => document.querySelector("#cell-fields") !== null, metre);
}

async function jump(page, text) {
  await page.fill("#km", text);
  await page.press("#km", "Enter");
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

function assertNoOverlap(labels) {
  for (const view of ["plan", "profile"]) {
    const boxes = labels.filter((l) => l.view === view);
    for (let i = 0; i < boxes.length; ++i) {
      for (let j = i + 1; j < boxes.length; ++j) {
        const a = boxes[i], b = boxes[j];
        const apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
        assert.ok(apart, `${view} labels overlap: "${a.text}" and "${b.text}"`);
      }
    }
  }
}

// The plan shows the stretch that the profile shows: both ends and the middle are inside the
// plan, and the stretch is not lost in a plan zoomed far out.
async function assertAligned(page) {
  const state = await page.evaluate(() => {
    const [a, b] = routeViewer.window();
    const ends = [a, (a + b) / 2, b].map((m) => routeViewer.planContains(m, 1));
    const pa = routeViewer.planScreen(a), pb = routeViewer.planScreen(b), pm = routeViewer.planScreen((a + b) / 2);
    const canvas = document.getElementById("plan");
    const spread = Math.max(Math.abs(pa[0] - pm[0]), Math.abs(pa[1] - pm[1]), Math.abs(pb[0] - pm[0]), Math.abs(pb[1] - pm[1]));
    return { a, b, ends, spread, size: Math.min(canvas.clientWidth, canvas.clientHeight) };
  });
  assert.deepEqual(state.ends, [true, true, true], `the plan does not show ${state.a}..${state.b} m`);
  assert.ok(state.spread > state.size / 8, `the stretch ${state.a}..${state.b} m fills only ${state.spread} px of the plan`);
  return state;
}

describe("the page of the built-in scenario", () => {
  let page, problems, cells, table, opened;
  before(async () => {
    run("view", "-o", "built_in.html");
    run("sources", "-o", "texts");
    run("compile", "texts/Torvellanza_Marsega_linea.txt", "texts/Torvellanza_Marsega_KT 730-.txt", "-o", "bin");
    cells = JSON.parse(run("dump", "--json", "bin/Torvellanza_Marsega_KT 730.dat")).cells;
    table = JSON.parse(run("dump", "--json", "bin/Torvellanza_Marsega_KT 730.sim")).entries;
    ({ page, problems, opened } = await open(path.join(work, "built_in.html")));
    const bytes = fs.statSync(path.join(work, "built_in.html")).size;
    const inPage = await page.evaluate(() => routeViewer.openedMs);
    console.log(`# page: ${bytes} bytes, opened in ${opened} ms (script ready ${inPage.toFixed(1)} ms after it started)`);
  });

  test("loads with no console error and no request", () => {
    assert.deepEqual(problems, []);
  });

  test("lists the 65 stations with their progressive and time", async () => {
    const rows = await page.$$eval("#station-list li", (li) => li.map((l) => l.textContent));
    assert.equal(rows.length, 65);
    assert.equal(rows[0], "TORVELLANZA91+30013:41");
  });

  test("a jump to 117+800 shows the indicator board there", async () => {
    await jump(page, "117+800");
    const [a, b] = await page.evaluate(() => routeViewer.window());
    assert.ok(a <= 26800 && 26800 <= b, `window ${a}..${b}`);
    assert.equal(await page.textContent("[data-value=progressive]"), "117+800");
    const shown = Object.fromEntries(await shownFields(page));
    assert.equal(shown.kind, "speed-limit board");
    assert.deepEqual(await shownFields(page), dumpFields(cells[537]));
    // The board's values read back as dump reads them, above the raw fields.
    assert.equal(await page.textContent("#cell-decoded"), cells[537].decoded);
    assert.match(cells[537].decoded, /^vas \d+, vad 0, vbs \d+, vbd 0, vcs \d+, vcd 0, strisces \d, strisced 0$/);
    await assertAligned(page);
  });

  test("hovering a cell shows what dump --json gives for it, with its table entry", async () => {
    const picks = [
      cells.findIndex((c) => c.tipo === 1),                      // a signal
      cells.findIndex((c) => c.tipo === 3),                      // a slowdown start
      cells.findIndex((c, i) => c.tipo === 10 && i > 1000),      // a station stop
      cells.findIndex((c) => c.montagna !== 0),                   // under a montagna span
    ];
    for (const c of picks) {
      assert.ok(c > 0);
      const metre = (c - 1) * 50;
      await jump(page, metre + " m");
      await page.mouse.move(0, 0);
      await hoverMetre(page, metre);
      assert.deepEqual(await shownFields(page), dumpFields(cells[c]), `cell ${c}`);
      if (cells[c].tipo === 10) {
        const entry = await page.$$eval("table.entry tr", (rows) => rows.map((r) => [r.dataset.field, r.querySelector("td").textContent]));
        assert.deepEqual(entry, dumpFields(table[cells[c].valore_1]));
      }
    }
  });

  test("zooming and panning either view keeps the other aligned", async () => {
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.ready === "true");
    const profile = await page.locator("#profile").boundingBox();
    const plan = await page.locator("#plan").boundingBox();
    let span = 310000;
    await page.mouse.move(profile.x + profile.width * 0.4, profile.y + 200);
    for (let i = 0; i < 4; ++i) {
      await page.mouse.wheel(0, -400);
      await page.waitForTimeout(80);
      const state = await assertAligned(page);
      assert.ok(state.b - state.a < span, "the profile zooms in");
      span = state.b - state.a;
    }
    // Drag the profile along the route.
    const before = await page.evaluate(() => routeViewer.window());
    await page.mouse.move(profile.x + profile.width * 0.6, profile.y + 200);
    await page.mouse.down();
    await page.mouse.move(profile.x + profile.width * 0.3, profile.y + 200, { steps: 5 });
    await page.mouse.up();
    await page.waitForTimeout(80);
    const moved = await page.evaluate(() => routeViewer.window());
    assert.ok(moved[0] > before[0], "dragging left shows what comes after");
    await assertAligned(page);
    // Zoom and drag the plan: the profile follows.
    await page.mouse.move(plan.x + plan.width / 2, plan.y + plan.height / 2);
    for (let i = 0; i < 3; ++i) {
      await page.mouse.wheel(0, -300);
      await page.waitForTimeout(80);
      await assertAligned(page);
    }
    await page.mouse.down();
    await page.mouse.move(plan.x + plan.width / 2 + 150, plan.y + plan.height / 2 + 100, { steps: 5 });
    await page.mouse.up();
    await page.waitForTimeout(80);
    await assertAligned(page);
    assert.deepEqual(problems, []);
  });

  test("labels never overlap, at full view and zoomed to a station", async () => {
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.ready === "true");
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const full = await page.evaluate(() => routeViewer.labels());
    assert.ok(full.some((l) => l.text === "TORVELLANZA"));
    assertNoOverlap(full);
    await page.click("#station-list li:nth-child(30)");
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    assertNoOverlap(await page.evaluate(() => routeViewer.labels()));
  });
});

describe("the page of a small scenario", () => {
  let page, problems, cells, table;
  const fixture = path.join(source, "tests", "view_fixture");
  before(async () => {
    const line = path.join(fixture, "Prova_linea.txt");
    const train = path.join(fixture, "Prova_PR 1-.txt");
    run("view", line, train, "-o", "prova.html");
    run("compile", line, train, "-o", "prova");
    cells = JSON.parse(run("dump", "--json", "prova/Prova_PR 1.dat")).cells;
    table = JSON.parse(run("dump", "--json", "prova/Prova_PR 1.sim")).entries;
    ({ page, problems } = await open(path.join(work, "prova.html")));
  });

  test("loads with no console error and no request, names as written", async () => {
    assert.deepEqual(problems, []);
    const names = await page.$$eval("#station-list .name", (n) => n.map((x) => x.textContent));
    assert.deepEqual(names, ["Alpha & <Beta>", "Gamma \"Sud\"", "Bivio Delta", "Epsilon", "Zeta\u00e8"]);
    assert.equal(await page.title(), "Prova, train PR 1");
  });

  test("the search finds a caption and jumps to its sign, which shows its table entry", async () => {
    await page.fill("#search", "prova");
    const found = await page.$$eval("#search-results li", (li) => li.map((l) => l.textContent));
    assert.deepEqual(found, ["Km 95 (prova)caption, 95+000"]);
    await page.press("#search", "Enter");
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(r)));
    const c = 81;  // the sign at 4000 m
    assert.equal(cells[c].tipo, 14);
    assert.deepEqual(await shownFields(page), dumpFields(cells[c]));
    const entry = await page.$$eval("table.entry tr", (rows) => rows.map((r) => [r.dataset.field, r.querySelector("td").textContent]));
    assert.deepEqual(entry, dumpFields(table[cells[c].valore_1]));
  });

  test("lists the railway findings beside the stations, and a click goes to one", async () => {
    const rows = await page.$$eval("#finding-list li", (li) => li.map((l) => l.textContent));
    assert.deepEqual(rows, ["limit-without-board at 97+000", "limit-without-board at 101+000",
      "curve-speed at 1+000"]);
    await page.click("#finding-list li:nth-child(3)");
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(r)));
    const [a, b] = await page.evaluate(() => routeViewer.window());
    assert.ok(a <= 13000 && 13000 <= b, a + " to " + b);
  });

  test("a progressive of the second section and a position in metres", async () => {
    await jump(page, "3+000");  // the second section restarts at 0+000 at 12000 m
    assert.equal(await page.textContent("[data-value=position]"), "15000 m");
    await jump(page, "250 m");
    assert.equal(await page.textContent("[data-value=progressive]"), "91+250");
    await jump(page, "200+000");
    assert.match(await page.textContent("#km-message"), /not on this route/);
    await hoverMetre(page, 300);
    assert.deepEqual(await shownFields(page), dumpFields(cells[7]));
  });
});
