// The served route viewer (`compila_scenario view --serve`) in a real browser: Debian's
// Chromium, headless, through playwright-core. The test edits the texts on disk while the page
// is open and checks that the page follows each save in place; then it asks the server what a
// page of another site, a rebound host name or a guess would ask, and checks every refusal.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

const exe = process.env.COMPILA_EXECUTABLE;
assert.ok(exe, "COMPILA_EXECUTABLE must be set (ctest sets it)");

const work = fs.mkdtempSync(path.join(os.tmpdir(), "live-view-test-"));
const texts = path.join(work, "texts");
const LINE = path.join(texts, "Torvellanza_Marsega_linea.txt");
const TRAIN = path.join(texts, "Torvellanza_Marsega_KT 730-.txt");
// How long the page may take to show a save. The author is promised a second; a loaded test
// machine is given more, and every time taken is printed.
const PROMISED_MS = 1000;
const ALLOWED_MS = 8000;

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

// Starts a server of `line` and `train`; resolves with the process, its address and output.
function serve(line, train, env = {}) {
  const child = spawn(exe, ["view", "--serve", line, train], { cwd: work, env: { ...process.env, ...env } });
  const served = { child, out: "", err: "", exited: new Promise((r) => child.on("exit", (code, signal) => r({ code, signal }))) };
  child.stdout.on("data", (d) => { served.out += d; });
  child.stderr.on("data", (d) => { served.err += d; });
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("no address printed: " + served.out + served.err)), 30000);
    child.stdout.on("data", () => {
      const m = /serving (http:\/\/127\.0\.0\.1:(\d+)\/([0-9a-f]{32})\/)\n/.exec(served.out);
      if (!m) return;
      clearTimeout(timer);
      Object.assign(served, { url: m[1], port: Number(m[2]), token: m[3] });
      resolve(served);
    });
    child.on("exit", () => reject(new Error("the server ended: " + served.err)));
  });
}

// A raw request with the headers given, as a page of another site or a script would send it.
function ask(port, pathName, headers = {}, method = "GET") {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: "127.0.0.1", port, path: pathName, method, headers, setHost: !("Host" in headers) }, (res) => {
      res.resume();
      res.on("end", () => resolve(res.statusCode));
    });
    req.on("error", reject);
    req.end();
  });
}

// Replaces a text as an editor saves it: a new file renamed over the old one.
function save(file, text) {
  fs.writeFileSync(file + ".new", text);
  fs.renameSync(file + ".new", file);
}
const edit = (file, from, to) => {
  const text = fs.readFileSync(file, "latin1");
  assert.ok(text.includes(from), `${path.basename(file)} holds no "${from}"`);
  save(file, Buffer.from(text.replace(from, to), "latin1"));
};

let context, server;
before(async () => {
  execFileSync(exe, ["sources", "-o", texts], { cwd: work });
  server = await serve(LINE, TRAIN);
  context = await chromium.launchPersistentContext(fs.mkdtempSync(path.join(work, "profile-")), {
    executablePath: findChromium(), headless: true, args: FLAGS, viewport: { width: 1400, height: 900 },
  });
});
after(async () => {
  await context?.close();
  if (server && server.child.exitCode === null) server.child.kill("SIGINT");
  await server?.exited;
  fs.rmSync(work, { recursive: true, force: true });
});

const frames = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

async function open(url, width = 1400) {
  const page = await context.newPage();
  await page.setViewportSize({ width, height: 900 });
  const problems = [];
  page.on("console", (m) => { if (m.type() === "error" || m.type() === "warning") problems.push(m.type() + ": " + m.text()); });
  page.on("pageerror", (e) => problems.push("page error: " + e.message));
  page.on("request", (r) => { if (!r.url().startsWith(url)) problems.push("request: " + r.url()); });
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.ready === "true");
  await page.waitForFunction(() => routeViewer.live().version > 0);
  await frames(page);
  return { page, problems };
}

// Saves, then waits for the page to show what `shown` finds; gives the time it took.
async function timeUntil(page, change, shown, arg) {
  const t0 = Date.now();
  change();
  await page.waitForFunction(shown, arg, { timeout: ALLOWED_MS, polling: 20 });
  return Date.now() - t0;
}

describe("the served page follows the texts", () => {
  let page, problems, windowBefore, keptPlace;
  const times = {};
  before(async () => {
    ({ page, problems } = await open(server.url));
    assert.ok(await page.evaluate(() => routeViewer.jump("20000 m")));
    await frames(page);
    windowBefore = await page.evaluate(() => routeViewer.window());
    // A kept cell (clicked in the profile), which must stay kept.
    const box = await page.locator("#profile").boundingBox();
    const x = await page.evaluate(() => routeViewer.profileX(20500));
    await page.mouse.click(box.x + x, box.y + 200);
    keptPlace = await page.locator("#cell-place").textContent();
    assert.match(keptPlace, /kept/);
  });
  after(async () => {
    console.log("# shown after a save in: " + Object.entries(times).map(([k, v]) => `${k} ${v} ms`).join(", ") +
      ` (promised ${PROMISED_MS} ms)`);
    await page?.close();
  });

  const keptWindow = async () => {
    const w = await page.evaluate(() => routeViewer.window());
    assert.ok(Math.abs(w[0] - windowBefore[0]) < 1 && Math.abs(w[1] - windowBefore[1]) < 1,
      `the page showed ${windowBefore} m and now shows ${w} m`);
    assert.equal(await page.locator("#cell-place").textContent(), keptPlace);
  };

  test("shows the built-in scenario at first", async () => {
    assert.equal(await page.locator("#station-list li").count(), 65);
    assert.deepEqual((await page.evaluate(() => routeViewer.stations()))[1], { name: "MIRANZO", position: 4600 });
    assert.equal(await page.locator("#live-errors").isHidden(), true);
    // Each cell names the lines that made it, as FILE:LINE links.
    const lines = await page.evaluate(() => routeViewer.sourceLines(routeViewer.cellOf(4600)));
    assert.ok(lines.some((l) => l.file === 1 && l.line === 62), JSON.stringify(lines));
  });

  test("a station moved in the train text moves on the page, in place", async () => {
    const version = await page.evaluate(() => routeViewer.live().loads);
    times["station moved"] = await timeUntil(page, () => edit(TRAIN, "stazione,    4600,", "stazione,    4800,"),
      (v) => routeViewer.live().loads > v && routeViewer.stations()[1].position === 4800, version);
    await keptWindow();
  });

  test("a curve added to the line text shows in the curve row", async () => {
    times["curve added"] = await timeUntil(page, () => edit(LINE, "curvas4,  24950,  500\r\n", "curvas4,  24950,  500\r\ncurvas5,  25700,  300\r\n"),
      () => routeViewer.curves().some((c) => c[0] === 25700));
    assert.deepEqual((await page.evaluate(() => routeViewer.curves())).find((c) => c[0] === 25700), [25700, 300, "left", 5, 500, 0, 28]);
    await keptWindow();
  });

  test("a broken record keeps the last drawing and shows the error with its line", async () => {
    times["error shown"] = await timeUntil(page, () => edit(LINE, "curvas5,  25700", "curvas,  25700"),
      () => routeViewer.live().errors);
    const box = page.locator("#live-errors");
    const link = box.locator("a.source-link");
    assert.equal(await link.first().textContent(), "Torvellanza_Marsega_linea.txt:28");
    assert.match(await link.first().getAttribute("href"), /^vscode:\/\/file\/.*Torvellanza_Marsega_linea\.txt:28:1$/);
    assert.match(await box.textContent(), /a curve has no class digit 1 to 6.*\[103\]/);
    // Still the last good drawing.
    assert.ok((await page.evaluate(() => routeViewer.curves())).some((c) => c[0] === 25700));
    await keptWindow();
  });

  test("mended, it draws again", async () => {
    times["mended"] = await timeUntil(page, () => edit(LINE, "curvas,  25700", "curvas6,  25700"),
      () => !routeViewer.live().errors && routeViewer.curves().some((c) => c[0] === 25700 && c[3] === 6));
    await keptWindow();
  });

  test("show in viewer: the server moves the page to a line of a text", async () => {
    const status = await ask(server.port, `/${server.token}/show?file=${encodeURIComponent(LINE)}&line=28`, { "Content-Length": "0" }, "POST");
    assert.equal(status, 200);
    await page.waitForFunction(() => { const [a, b] = routeViewer.window(); return a < 25700 && 25700 < b; }, null, { timeout: ALLOWED_MS });
  });

  test("no console error, no request beyond the page's own server", () => {
    assert.deepEqual(problems, []);
  });
});

describe("the layout at 1024, 1400 and 1920 px", () => {
  for (const width of [1024, 1400, 1920]) {
    test(`${width} px: scale bar clear of the track, Go to readable, search box still`, async () => {
      const { page, problems } = await open(server.url, width);
      const state = await page.evaluate(() => {
        const canvas = document.getElementById("plan");
        const h = canvas.clientHeight;
        // The scale bar's corner: 8 to 14 + 160 px from the left, 38 px from the bottom.
        let inside = 0;
        const [a, b] = routeViewer.window();
        for (let m = a; m <= b; m += (b - a) / 2000) {
          const [x, y] = routeViewer.planScreen(m);
          if (x < 180 && y > h - 38) inside += 1;
        }
        const km = document.getElementById("km");
        const probe = document.createElement("span");
        probe.style.cssText = "position:absolute;white-space:pre;font:" + getComputedStyle(km).font;
        probe.textContent = km.placeholder;
        document.body.appendChild(probe);
        const needed = probe.getBoundingClientRect().width;
        probe.remove();
        return { inside, needed, room: km.clientWidth };
      });
      assert.equal(state.inside, 0, "the track runs under the scale bar");
      assert.ok(state.needed <= state.room, `the Go to placeholder needs ${state.needed} px, has ${state.room}`);
      const before = await page.locator("#search").boundingBox();
      await page.fill("#km", "nowhere");
      await page.press("#km", "Enter");
      await frames(page);
      assert.notEqual(await page.locator("#km-message").textContent(), "");
      const afterBox = await page.locator("#search").boundingBox();
      assert.deepEqual(afterBox, before, "the search box moved when Go to told of an error");
      assert.deepEqual(problems, []);
      await page.close();
    });
  }
});

describe("what the server refuses", () => {
  test("no token, a foreign Host or Origin, a path outside the page's own", async () => {
    const t = server.token;
    const own = { Host: `127.0.0.1:${server.port}` };
    const cases = [
      [`/${t}/`, own, 200],
      [`/${t}/`, { Host: `localhost:${server.port}` }, 200],
      [`/${t}/scenario.json`, { ...own, Origin: `http://127.0.0.1:${server.port}` }, 200],
      ["/", own, 403],
      [`/${"0".repeat(32)}/`, own, 403],
      [`/${t}`, own, 403],
      [`/${t}/`, { Host: `attacker.example:${server.port}` }, 403],
      [`/${t}/`, { Host: "127.0.0.1" }, 403],
      [`/${t}/`, { Host: `127.0.0.1:${server.port + 1}` }, 403],
      [`/${t}/scenario.json`, { ...own, Origin: "http://attacker.example" }, 403],
      [`/${t}/scenario.json`, { ...own, Origin: "null" }, 403],
      [`/${t}/../../etc/passwd`, own, 404],
      [`/${t}/viewer.js`, own, 404],
      [`/${t}/events/../scenario.json`, own, 404],
    ];
    for (const [where, headers, expected] of cases) {
      assert.equal(await ask(server.port, where, headers), expected, `${where} with ${JSON.stringify(headers)}`);
    }
    assert.equal(await ask(server.port, `/${t}/show?position=100`, { ...own, Origin: "http://attacker.example", "Content-Length": "0" }, "POST"), 403);
  });

  test("it listens on the loopback interface alone", async () => {
    const hex = server.port.toString(16).toUpperCase().padStart(4, "0");
    const listening = [];
    for (const table of ["/proc/net/tcp", "/proc/net/tcp6"]) {
      if (!fs.existsSync(table)) continue;
      for (const row of fs.readFileSync(table, "utf8").split("\n").slice(1)) {
        const f = row.trim().split(/\s+/);
        if (f.length > 3 && f[3] === "0A" && f[1].endsWith(":" + hex)) listening.push(f[1]);
      }
    }
    assert.deepEqual(listening, ["0100007F:" + hex]);
    for (const [name, addresses] of Object.entries(os.networkInterfaces())) {
      for (const a of addresses) {
        if (a.internal) continue;
        const refused = await new Promise((resolve) => {
          const s = net.connect({ host: a.address, port: server.port }, () => { s.destroy(); resolve(false); });
          s.on("error", () => resolve(true));
        });
        assert.ok(refused, `the server answers on ${name} ${a.address}`);
      }
    }
  });
});

describe("stopping", () => {
  test("Ctrl-C stops the server and withdraws its announcement", async () => {
    const second = await serve(LINE, TRAIN, { XDG_RUNTIME_DIR: work });
    const announcements = () => fs.readdirSync(work).filter((n) => n.startsWith("compila_scenario-viewer-"));
    assert.equal(announcements().length, 1);
    const text = fs.readFileSync(path.join(work, announcements()[0]), "utf8");
    assert.match(text, new RegExp(`port=${second.port}\ntoken=${second.token}\n`));
    assert.equal(fs.statSync(path.join(work, announcements()[0])).mode & 0o777, 0o600);
    second.child.kill("SIGINT");
    assert.deepEqual(await second.exited, { code: 0, signal: null });
    assert.match(second.out, /\nstopped\n$/);
    assert.deepEqual(announcements(), []);
  });

  test("it stops when the texts' folder goes away", async () => {
    const folder = path.join(work, "gone");
    fs.mkdirSync(folder);
    for (const f of [LINE, TRAIN]) fs.copyFileSync(f, path.join(folder, path.basename(f)));
    const third = await serve(path.join(folder, path.basename(LINE)), path.join(folder, path.basename(TRAIN)));
    fs.rmSync(folder, { recursive: true });
    assert.deepEqual(await third.exited, { code: 0, signal: null });
    assert.match(third.out, /is gone; stopped\n$/);
  });
});
