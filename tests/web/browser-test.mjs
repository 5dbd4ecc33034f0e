// The page of the web build in Debian's Chromium (headless, software WebGL), played with real
// touch events: start-up to the main menu, a new game to the fugitive's code screen, the colours
// of the screen where the draw list puts its items, the running game and the settings kept across
// a reload.
// With --figures it measures too (bench/run-web-bench.sh): start-up times, the frame's cost on the
// fugitive's and the detectives' board views, the memory in use.
//   node tests/web/browser-test.mjs BUILD/WEB [--screenshots DIR] [--figures]
import {createServer} from "node:http";
import {readFile, mkdir, writeFile} from "node:fs/promises";
import {extname, join, normalize, resolve} from "node:path";
import {createRequire} from "node:module";
import assert from "node:assert/strict";

const require = createRequire(import.meta.url);
const {chromium} = require("playwright-core");

const root = resolve(process.argv[2] || "build/web");
const shotsAt = process.argv.indexOf("--screenshots");
const shots = shotsAt > 0 ? process.argv[shotsAt + 1] : null;
const figures = process.argv.includes("--figures");
const types = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream",
               ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml"};

// A static server on the loopback address, on a port the system picks.
const server = createServer(async (req, res) => {
  const path = normalize(decodeURIComponent(new URL(req.url, "http://x").pathname)).replace(/^(\.\.[/\\])+/, "");
  const file = join(root, path.endsWith("/") ? path + "index.html" : path);
  if (!file.startsWith(root)) { res.writeHead(403).end(); return; }
  try {
    const body = await readFile(file);
    res.writeHead(200, {"Content-Type": types[extname(file)] || "application/octet-stream"}).end(body);
  } catch {
    res.writeHead(404).end();
  }
});
await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
const base = `http://127.0.0.1:${server.address().port}/`;

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--no-sandbox",
         "--autoplay-policy=no-user-gesture-required"],
});
let failures = 0, passes = 0, currentPage = null;
const report = [];
async function step(name, body) {
  try {
    await body();
    ++passes;
    console.log(`ok: ${name}`);
  } catch (e) {
    ++failures;
    console.log(`FAILED: ${name}\n  ${String(e && e.stack || e).split("\n").slice(0, 4).join("\n  ")}`);
    if (shots && currentPage) await currentPage.screenshot({path: join(shots, "failed-" + failures + ".png")}).catch(() => {});
  }
}

try {
  const context = await browser.newContext({viewport: {width: 1280, height: 720}, deviceScaleFactor: 1, hasTouch: true,
                                            isMobile: false, locale: "en-GB"});
  const page = await context.newPage();
  currentPage = page;
  const logs = [];
  page.on("console", (m) => logs.push(m.text()));
  page.on("pageerror", (e) => logs.push("page error: " + e.message));

  const script = (line) => page.evaluate((l) => nyxorScript(l), line);
  const until = async (what, probe, seconds = 60) => {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const v = await probe().catch(() => null);
      if (v) return v;
      if (Date.now() > end) throw new Error(`waited ${seconds} s for ${what}; page log:\n    ` + logs.slice(-8).join("\n    "));
      await page.waitForTimeout(100);
    }
  };
  const tap = async (name) => {
    const p = await until(`the control ${name}`, () => page.evaluate((n) => nyxorControlPoint(n), name), 30);
    await page.touchscreen.tap(p[0], p[1]);
    await page.waitForTimeout(120);  // no player taps faster
    // and the program has seen the tap: one frame of its own after it (a loaded machine's
    // software GL can take longer than a finger).
    await page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok))));
  };
  // A tap that a slow frame or a fade did not take is tapped again, as a player would, until the
  // program shows what the tap leads to (three times at most).
  const tapUntil = async (name, what, probe) => {
    for (let attempt = 1; ; ++attempt) {
      await tap(name);
      const done = await until(what, probe, 10).then(() => true, (e) => { if (attempt >= 3) throw e; return false; });
      if (done) return;
    }
  };
  // A panel counts as shown once it is current and has slid in (the scenarios give it 30 frames).
  const panelIs = async (name) => {
    let answer = "";
    await until(`the panel ${name}`, async () => (answer = await script(`expect-panel ${name}`)).startsWith("ok"), 30)
        .catch((e) => { throw new Error(`the program says: ${answer}; ${e.message}`); });
    await page.waitForTimeout(700);
  };
  // The colour of the page's pixel at a CSS point, from a real screenshot of the page.
  const { PNG } = await import("./png.mjs");
  const pixelsAt = async (points, label) => {
    const png = PNG.decode(await page.screenshot({type: "png"}));
    if (shots) await writeFile(join(shots, label + ".png"), await page.screenshot({type: "png"}));
    return points.map(([x, y]) => png.rgb(Math.round(x), Math.round(y)));
  };
  const near = (a, b, tolerance) => Math.max(...a.map((v, i) => Math.abs(v - b[i]))) <= tolerance;
  if (shots) await mkdir(shots, {recursive: true});

  const t0 = Date.now();
  await page.goto(base + "index.html?seed=1&lang=English");
  await step("the program starts and draws its first frame", async () => {
    await until("the program to run", () => page.evaluate(() => Module.nyxorReady === true), 120);
    report.push(`start to first frame: ${Date.now() - t0} ms`);
    const state = await script("get-scene");
    assert.match(state, /^ok /);
  });

  await step("start-up is played to the main menu with touches", async () => {
    await tap("AcceptButton");
    await panelIs("Main");
    report.push(`start to main menu (with the logos' fixed 3.5 s): ${Date.now() - t0} ms`);
  });

  await step("the main menu is drawn where and as its draw list says", async () => {
    await page.waitForTimeout(1500);  // the panel's fade
    const rect = await page.evaluate(() => nyxorDrawnRect("UI/Main/NewGame/Main_Players_4to5"));
    assert.ok(rect, "the difficulty button is in the draw list");
    const [x, y, w, h] = rect;
    const background = await page.evaluate(() => nyxorDrawnRect("UI/Main/Background"));
    assert.ok(background, "the background is in the draw list");
    const [left, right, corner] = await pixelsAt([[x + w * 0.1, y + h / 2], [x + w * 0.9, y + h / 2], [6, 6]], "main-menu");
    const lamp = [0xF5, 0xB8, 0x2E];
    assert.ok(near(left, lamp, 40) && near(right, lamp, 40), `the button in the lamp colour: ${left} and ${right}`);
    assert.ok(!near(corner, lamp, 80), `the corner shows the background, not the button: ${corner}`);
  });

  await step("a new game starts at the fugitive's code screen, as on the desktop", async () => {
    await tap("Main_Players_4to5");
    await panelIs("NyxorCode");
    // The page's frames are the browser's, so the draws before the game differ from a scripted
    // run (the scenarios under node check the seeds' games); the fugitive stands on the board.
    const at = Number((await script("get GameData m_iCurrentNyxorPos")).replace(/^ok /, ""));
    assert.ok(at >= 1 && at <= 199, `the fugitive starts on a location, not ${at}`);
    for (const key of ["Code_1", "Code_2", "Code_3", "Code_Ok"]) await tap(key);
    await until("the code to be asked again", async () => (await script("expect-field GUIfunc m_State Repeat")) === "ok", 10);
  });

  await step("the fugitive's code is taken and his board view opens", async () => {
    await page.waitForTimeout(500);
    for (const key of ["Code_1", "Code_2", "Code_3", "Code_Ok"]) await tap(key);
    await panelIs("NyxorSecret");
    await tap("NyxorSecret_Continue");
    await panelIs("Nyxor");
    await tapUntil("AskAR_Ok", "the board view", async () => (await script("expect-overlay null")) === "ok");
    if (!figures) return;
    await page.waitForTimeout(1000);
    await page.evaluate(() => nyxorCall("nyxor_web_frame_times", ""));
    await page.waitForTimeout(3000);
    const [stepMs, drawMs, frames] = (await page.evaluate(() => nyxorCall("nyxor_web_frame_times", ""))).split(" ").map(Number);
    report.push(`fugitive's board view: ${frames} frames in 3 s, step ${stepMs.toFixed(2)} ms + draw ${drawMs.toFixed(2)} ms a frame`);
    const memory = await page.evaluate(() => ({js: performance.memory ? performance.memory.usedJSHeapSize : 0,
                                               wasm: Module.HEAP8.length}));
    report.push(`JS heap ${(memory.js / 1e6).toFixed(1)} MB, wasm memory ${(memory.wasm / 1048576).toFixed(0)} MiB`);
  });

  await step("the running game is kept in the page's store and continued after a reload, his code checked by its hash", async () => {
    const kept = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith("nyxor/#kept/")));
    assert.deepEqual(kept, ["nyxor/#kept/game"], "the game is one item of the store");
    const record = JSON.parse(await page.evaluate(() => localStorage.getItem("nyxor/#kept/game")));
    assert.match(record.secretHash, /^\$argon2id\$v=19\$m=65536,t=2,p=1\$/, "the code is kept only as its hash");
    await page.reload();
    await until("the program to run again", () => page.evaluate(() => Module.nyxorReady === true), 120);
    await tap("AcceptButton");
    await panelIs("Main");
    assert.equal(await script("expect-visible Main_Continue"), "ok");
    await page.waitForTimeout(1500);  // the panel's fade, as above: a tap during it is not taken
    await tapUntil("Main_Continue", "the code pad", async () => (await script("expect-panel NyxorCode")).startsWith("ok"));
    await panelIs("NyxorCode");
    for (const key of ["Code_1", "Code_2"]) await tap(key);
    // The last digit checks the code at once (the hash is computed in the frame that takes the
    // touch), so the time runs from that touch, not from after it.
    const last = await until("the control Code_3", () => page.evaluate(() => nyxorControlPoint("Code_3")), 30);
    const typed = Date.now();
    await page.touchscreen.tap(last[0], last[1]);
    const opened = async () => (await script("expect-panel NyxorSecret")).startsWith("ok");
    if (!(await until("his screen", opened, 3).catch(() => false))) await tap("Code_Ok");
    await until("his screen after his code", opened, 30);
    report.push(`his code checked against its Argon2id hash and his screen shown: ${Date.now() - typed} ms after the last key's touch`);
  });

  // Measured only: the fugitive moves by taxi and hands over; the detectives' board view's frames.
  if (figures) await step("the detectives' board view after his first move", async () => {
    await tapUntil("NyxorSecret_Continue", "his board screen", async () => (await script("expect-panel Nyxor")).startsWith("ok"));
    await panelIs("Nyxor");
    if (await page.evaluate(() => nyxorControlPoint("AskAR_Ok"))) await tap("AskAR_Ok");
    await tap("Ticket_Taxi");
    await page.waitForTimeout(500);
    const at = Number((await script("get GameData m_iCurrentNyxorPos")).replace(/^ok /, ""));
    const board = await readFile(new URL("../../resources/data/SpielPlanHM.txt", import.meta.url), "utf8");
    const row = board.split("\n").find((line) => line.startsWith(at + ","));
    const taxi = row.split('"')[1].split(",").filter(Boolean).map(Number);
    let moved = false;
    for (const to of taxi) {
      if (!(await script(`tap-waypoint ${to}`)).startsWith("ok")) continue;
      await page.waitForTimeout(300);
      if ((await script(`expect-field GameData m_iNyxorNextChoosenLocation ${to}`)) === "ok") { moved = true; break; }
    }
    assert.ok(moved, `a taxi move from ${at} to one of ${taxi}`);
    await tap("Nyxor_EndTurn");
    await panelIs("DetectiveGiveTo");
    await tap("GiveTo_Start");
    await panelIs("Detective");
    await page.waitForTimeout(1000);
    await page.evaluate(() => nyxorCall("nyxor_web_frame_times", ""));
    await page.waitForTimeout(3000);
    const measure = async (label) => {
      const [stepMs, drawMs, frames] = (await page.evaluate(() => nyxorCall("nyxor_web_frame_times", ""))).split(" ").map(Number);
      report.push(`detectives' board view, ${label}: ${frames} frames drawn in 3 s, step ${stepMs.toFixed(2)} ms + draw ${drawMs.toFixed(2)} ms a frame`);
    };
    await measure("still");
    // A slow drag across the board (the view turns), so that every frame is drawn.
    await page.mouse.move(640, 300);
    await page.mouse.down();
    await page.evaluate(() => nyxorCall("nyxor_web_frame_times", ""));
    for (let i = 0; i < 90; ++i) { await page.mouse.move(640 + 2 * i, 300 + i % 2); await page.waitForTimeout(33); }
    await page.mouse.up();
    await measure("while dragged");
  });

  await step("a setting survives a reload of the page", async () => {
    assert.equal(await script("set-pref NyxorWebTest string kept"), "ok");
    await page.reload();
    await until("the program to run again", () => page.evaluate(() => Module.nyxorReady === true), 120);
    assert.equal(await script("expect-pref NyxorWebTest kept"), "ok");
    assert.equal(await script("expect-pref NyxorWebTest2 missing"), "ok");
  });

  await step("the page asks for lasting storage once and offers its manifest", async () => {
    assert.equal(await page.evaluate(() => localStorage.getItem("nyxor-persist-asked")), "1");
    const manifest = await (await fetch(base + "manifest.webmanifest")).json();
    assert.equal(manifest.name, "Nyxor");
    assert.equal(manifest.orientation, "landscape");
  });
} finally {
  await browser.close();
  server.close();
}
if (figures) for (const line of report) console.log("figure: " + line);
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
