// The page of the web build in Debian's Chromium (headless, software WebGL), played with real
// touch events: start-up to the main menu, a new game to the fugitive's code screen, the colours
// of the screen where the draw list puts its items, the running game and the settings kept across
// a reload.
// With --figures it measures too (bench/run-web-bench.sh): start-up times, the frame's cost on the
// fugitive's and the detectives' board views, the memory in use.
//   node tests/web/browser-test.mjs BUILD/WEB [--screenshots DIR] [--figures]
import {mkdir, readFile} from "node:fs/promises";
import assert from "node:assert/strict";
import {serve, launch, hand, steps, near} from "./page-driver.mjs";

const root = process.argv[2] || "build/web";
const shotsAt = process.argv.indexOf("--screenshots");
const shots = shotsAt > 0 ? process.argv[shotsAt + 1] : null;
const figures = process.argv.includes("--figures");
const srv = await serve(root);
const base = srv.base;
const browser = await launch();
const run = steps(shots);
const step = run.step;
const report = [];

try {
  const context = await browser.newContext({viewport: {width: 1280, height: 720}, deviceScaleFactor: 1, hasTouch: true,
                                            isMobile: false, locale: "en-GB"});
  const page = await context.newPage();
  run.page = page;
  const {script, until, tap, tapUntil, panelIs, pixelsAt, logs} = hand(page, shots);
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
  srv.close();
}
if (figures) for (const line of report) console.log("figure: " + line);
process.exit(run.summary());
