// The page of the web build as a phone shows it: Debian's Chromium emulating a phone (touch events
// only, a landscape viewport at three device pixels per CSS pixel), a whole game played by taps
// to an ending, drags and pinches on the board, the "turn your phone" cover when held upright,
// the browser's back button, a reload in the middle of a game and a start with no network.
//   node tests/web/phone-test.mjs BUILD/WEB [--screenshots DIR] [--long] [--size 915x412]
// --long reloads the page in the middle of the capture game and plays on to the other endings
// (surrendered, out of time); --dpr sets the device pixels per CSS pixel (3 by default; the web
// stage of CI uses 1, a ninth of the software rasteriser's work); --figures measures too.
import {mkdir, readFile} from "node:fs/promises";
import assert from "node:assert/strict";
import {serve, launch, hand, steps, near} from "./page-driver.mjs";

const argAfter = (flag) => { const i = process.argv.indexOf(flag); return i > 0 ? process.argv[i + 1] : null; };
const shots = argAfter("--screenshots");
const long = process.argv.includes("--long");
const [width, height] = (argAfter("--size") || "844x390").split("x").map(Number);
const dpr = Number(argAfter("--dpr") || 3);
const figures = process.argv.includes("--figures");
const report = [];
if (shots) await mkdir(shots, {recursive: true});

const board = await readFile(new URL("../../resources/data/SpielPlanHM.txt", import.meta.url), "utf8");
const srv = await serve(process.argv[2] || "build/web");
const browser = await launch();
const run = steps(shots);
const phone = {viewport: {width, height}, deviceScaleFactor: dpr, hasTouch: true, isMobile: true, locale: "en-GB"};

// The next step of whoever holds the phone on the screen shown now, until the newspaper: the
// fugitive types his code, takes a taxi to the location `choose` picks among the lit ones and
// hands over; the detectives end their turn, or (`capture`) fix his location and type it on the
// capture keypad. `atDetectives` runs once at the detectives' first screen.
async function playToEnd(page, h, {choose, capture = false, surrender = false, atDetectives = null, label}) {
  let turns = 0, codeSet = false;
  const between = {NyxorShowYourSelf: "Show_Continue", NyxorReachedTP: "ReachedTP_Continue"}, seen = new Set();
  for (let taps = 0; taps < 800; ++taps) {
    const panel = JSON.parse((await h.script("get-panel")).replace(/^ok /, ""));
    const current = panel.current || panel.panel || "";
    if (current === "GameOver") {
      await page.waitForTimeout(1500);
      await h.shot(`${label}-newspaper`);
      return;
    }
    if (current === "NyxorCode") {
      for (const key of ["Code_1", "Code_2", "Code_3"]) await h.tap(key);
      if (!codeSet || await h.pointOf("Code_Ok")) {
        await page.waitForTimeout(300);
        if (await h.panelNow("NyxorCode")) await h.tap("Code_Ok");
      }
      codeSet = true;
      await h.until("the code to be taken", async () => !(await h.panelNow("NyxorCode")) ||
                                                         (await h.script("expect-field GUIfunc m_State Repeat")) === "ok", 10);
      await page.waitForTimeout(700);
    } else if (current === "NyxorSecret") {
      await h.tapUntil("NyxorSecret_Continue", "his board screen", async () => !(await h.panelNow("NyxorSecret")));
      await page.waitForTimeout(700);
    } else if (current === "Nyxor") {
      if (await h.pointOf("AskAR_Ok")) {
        await h.tapUntil("AskAR_Ok", "the board view", async () => (await h.script("expect-overlay null")) === "ok");
        await page.waitForTimeout(500);
      }
      if (turns === 0) await h.shot(`${label}-fugitive`);
      if (surrender) {
        await h.tap("Nyxor_Surrender");
        await h.tapUntil("Nyxor_Yes", "the newspaper", async () => h.panelNow("GameOver"));
        continue;
      }
      const at = Number((await h.script("get GameData m_iCurrentNyxorPos")).replace(/^ok /, ""));
      await h.tapUntil("Ticket_Taxi", "the lit options", async () =>
        JSON.parse((await h.script("get GUIfunc m_PositionButtonInst")).replace(/^ok /, "")).length > 0);
      const lit = JSON.parse((await h.script("get GUIfunc m_PositionButtonInst")).replace(/^ok /, ""))
                      .map((path) => Number(path.split("/").pop().replace(/^WP/, "")));
      // His finger on a lit option of the side panel that lies on the screen (the panel is
      // closed: only its first column peeks in); with none there, on a lit point of the board.
      const onScreen = [];
      for (const wp of lit) {
        const p = await h.pointOf("WP" + wp);
        if (p && p[0] > 0 && p[0] < width && p[1] > 0 && p[1] < height) onScreen.push(wp);
      }
      const chosen = (to) => async () => (await h.script(`expect-field GameData m_iNyxorNextChoosenLocation ${to}`)) === "ok";
      if (onScreen.length) {
        const to = await choose(h, at, onScreen);
        await h.tapUntil("WP" + to, `his choice of ${to}`, chosen(to));
      } else {
        let taken = false;
        for (const to of lit) {
          if (!(await h.script(`tap-waypoint ${to}`)).startsWith("ok")) continue;
          if ((taken = await h.until(`his choice of ${to} on the board`, chosen(to), 3).catch(() => false))) break;
        }
        assert.ok(taken, `one of the lit points ${lit} taken on the board`);
      }
      await h.tapUntil("Nyxor_EndTurn", "the hand-over", async () => !(await h.panelNow("Nyxor")));
      ++turns;
    } else if (current === "DetectiveGiveTo") {
      await h.tapUntil("GiveTo_Start", "the detectives' screen", async () => !(await h.panelNow("DetectiveGiveTo")));
      await page.waitForTimeout(700);
    } else if (current === "Detective") {
      if (turns === 1 && atDetectives) {
        await h.shot(`${label}-detectives`);
        await atDetectives();
        atDetectives = null;
        continue;
      }
      if (capture) {
        await h.tap("Special_Ortung");
        await h.tapUntil("Det_Yes", "the location fix", async () => (await h.script("expect-field GUIfunc m_bSpecialUsed true")) === "ok");
        await page.waitForTimeout(1000);
        await h.shot(`${label}-location-fix`);
        await h.tapUntil("Det_GotHim", "the capture keypad", async () => (await h.script("expect-visible Catch_1")) === "ok");
        // The keypad slides in: a tap while it moves lands on the key beside (seen on a loaded
        // machine), so the detectives wait, as they would for a still screen.
        await page.waitForTimeout(1500);
        const where = (await h.script("get GameData m_iCurrentNyxorPos")).replace(/^ok /, "");
        for (const digit of where) await h.tap("Catch_" + digit);
        await h.shot(`${label}-capture-typed`);
        await h.tapUntil("Catch_Confirm", "the newspaper", async () => h.panelNow("GameOver"));
        continue;
      }
      await h.tapUntil("Det_Done", "the fugitive's turn", async () => !(await h.panelNow("Detective")));
      await page.waitForTimeout(700);
    } else if (between[current]) {
      // A screen between the turns (his reveal hour, a reached checkpoint): its one next step.
      if (!seen.has(current)) await h.shot(`${label}-${current}`);
      seen.add(current);
      await h.tapUntil(between[current], `the screen after ${current}`, async () => !(await h.panelNow(current)));
      await page.waitForTimeout(700);
    } else {
      await h.shot(`${label}-screen-${current}-${turns}`);
      const next = JSON.parse((await h.script("get-panel")).replace(/^ok /, ""));
      throw new Error(`no rule for the screen ${JSON.stringify(next)}`);
    }
  }
  throw new Error("no newspaper after 800 steps");
}

// The board's taxi lines, and the number of taxi rides from a location to the nearest of `goals`.
const taxi = new Map(board.split("\n").filter((line) => /^\d+,/.test(line) && line.includes('"')).map((line) =>
  [Number(line.split(",")[0]), line.split('"')[1].split(",").filter(Boolean).map(Number)]));
const ridesTo = (from, goals) => {
  const seen = new Map([[from, 0]]), queue = [from];
  while (queue.length) {
    const at = queue.shift();
    if (goals.includes(at)) return seen.get(at);
    for (const next of taxi.get(at) || []) if (!seen.has(next)) { seen.set(next, seen.get(at) + 1); queue.push(next); }
  }
  return Infinity;
};
// The fugitive keeps as far from his assigned checkpoints as the lit options let him.
const checkpoints = async (h) => [...(await h.script("get GameData m_NyxorCheckpoints")).matchAll(/"m_iWaypointId":\s*(\d+)/g)]
                                   .map((m) => Number(m[1])).filter((n) => n > 0);
const awayFromCheckpoints = async (h, at, lit) => {
  const goals = await checkpoints(h);
  return lit.reduce((best, to) => (ridesTo(to, goals) > ridesTo(best, goals) ? to : best), lit[0]);
};

try {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  run.page = page;
  const h = hand(page, shots);
  const t0 = Date.now();
  await page.goto(srv.base + "index.html?seed=1&lang=English");

  await run.step("the page starts on the phone and taps through start-up to the main menu", async () => {
    await h.ready();
    report.push(`start to first frame: ${Date.now() - t0} ms`);
    assert.deepEqual(await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]),
                     [width * dpr, height * dpr], "the canvas has the phone's device pixels");
    await h.tap("AcceptButton");
    await h.panelIs("Main");
    report.push(`start to the main menu (the logos take a fixed 3.5 s): ${Date.now() - t0} ms`);
    await page.waitForTimeout(1500);  // the panel's fade
    const [x, y, w, bh] = await h.drawnRect("UI/Main/NewGame/Main_Players_4to5");
    const [middle] = await h.pixelsAt([[x + w / 2 - w * 0.3, y + bh / 2]], "main-menu");
    assert.ok(near(middle, [0xF5, 0xB8, 0x2E], 40), `the button in the lamp colour: ${middle}`);
  });


  // A touch that the browser cancels (a system gesture took it over, a call came in) presses
  // nothing: the button under it does not act, and the next tap on it does.
  await run.step("a cancelled touch presses no button", async () => {
    await page.waitForTimeout(1500);  // the main menu's fade
    const cdp = await context.newCDPSession(page);
    const [x, y] = await h.pointOf("Main_Statistics");
    await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [{x, y, id: 0}]});
    await h.frame();
    await cdp.send("Input.dispatchTouchEvent", {type: "touchCancel", touchPoints: []});
    await page.waitForTimeout(1000);
    assert.equal(await h.script("expect-panel Main"), "ok", "the statistics stay closed");
    await cdp.detach();
    await h.tapUntil("Main_Statistics", "the statistics", async () => !(await h.panelNow("Main")));
    await page.waitForTimeout(700);
    await h.tapUntil("Statistics_Back", "the main menu", async () => h.panelNow("Main"));
    await h.panelIs("Main");
    await page.waitForTimeout(1500);
  });

  // The board view with the fingers: one finger drags it, two pinch it (the picture changes), and
  // the screen's controls still answer afterwards.
  const dragAndPinch = async (label) => {
    const cdp = await context.newCDPSession(page);
    const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", {type, touchPoints: points.map(([x, y], id) => ({x, y, id}))});
    const picture = async () => (await page.screenshot({type: "png", clip: {x: width * 0.3, y: height * 0.3, width: width * 0.3, height: height * 0.3}}));
    const before = await picture();
    await touch("touchStart", [[width * 0.45, height * 0.5]]);
    for (let i = 1; i <= 10; ++i) { await touch("touchMove", [[width * 0.45 + 8 * i, height * 0.5 + 3 * i]]); await h.frame(); }
    await touch("touchEnd", []);
    await page.waitForTimeout(600);
    const dragged = await picture();
    assert.ok(!before.equals(dragged), "a drag with one finger moves the board");
    await touch("touchStart", [[width * 0.4, height * 0.5], [width * 0.5, height * 0.5]]);
    for (let i = 1; i <= 10; ++i) {
      await touch("touchMove", [[width * 0.4 - 6 * i, height * 0.5], [width * 0.5 + 6 * i, height * 0.5]]);
      await h.frame();
    }
    await touch("touchEnd", []);
    await page.waitForTimeout(600);
    await h.shot(`${label}-pinched`);
    assert.ok(!dragged.equals(await picture()), "a pinch with two fingers zooms the board");
    await cdp.detach();
  };

  // Held upright, the page shows its cover with the whole text on the screen; turned back, the
  // canvas takes the phone's pixels again and the game is where it was.
  const turnUpright = async () => {
    await page.setViewportSize({width: height, height: width});
    await h.until("the cover", () => page.evaluate(() => getComputedStyle(document.getElementById("turn")).display === "flex"), 10);
    await page.waitForTimeout(300);
    await h.shot("upright");
    const box = await page.evaluate(() => {
      const t = document.getElementById("turn-text"), r = t.getBoundingClientRect();
      return {left: r.left, right: r.right, top: r.top, bottom: r.bottom, fits: t.scrollWidth <= t.clientWidth};
    });
    assert.ok(box.fits && box.left >= 0 && box.right <= height && box.top >= 0 && box.bottom <= width,
              `the cover's text lies on the screen: ${JSON.stringify(box)}`);
    const [middle] = await h.pixelsAt([[height / 2, 12]]);
    assert.ok(near(middle, [0x0B, 0x14, 0x26], 12), `the cover hides the app: ${middle}`);
    await page.setViewportSize({width, height});
    await h.until("the cover to go", () => page.evaluate(() => getComputedStyle(document.getElementById("turn")).display === "none"), 10);
    await h.until("the canvas at the phone's pixels again", async () =>
      JSON.stringify(await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height])) ===
      JSON.stringify([width * dpr, height * dpr]), 10);
  };

  // The browser's back button is the app's back key: it asks whether to leave the game; "No"
  // keeps it, and a second back closes the question as well.
  const backButton = async (panel) => {
    await page.goBack();
    await h.until("the question", async () => (await h.script("expect-text AlertMessage Return to the main menu? A game in progress will end.")) === "ok", 10);
    await page.waitForTimeout(500);
    await h.shot("back-question");
    await h.tapUntil("AlertButton2", "the question to close", async () => (await h.script("expect-visible AlertButton2")) !== "ok");
    assert.equal(await h.script(`expect-panel ${panel}`), "ok", "the game stays where it was");
    await page.goBack();
    await h.until("the question again", async () => (await h.script("expect-visible AlertButton1")) === "ok", 10);
    await page.goBack();
    await h.until("the question to close by back", async () => (await h.script("expect-visible AlertButton1")) !== "ok", 10);
    assert.equal(await h.script(`expect-panel ${panel}`), "ok", "the game stays where it was");
  };

  // A reload in the middle of the game (the phone's browser dropped the page): the menu offers
  // the game, and it goes on at the detectives' hand-over.
  const reloadAndContinue = async () => {
    await page.reload();
    await h.ready();
    await h.tap("AcceptButton");
    await h.panelIs("Main");
    await page.waitForTimeout(1500);  // the panel's fade: a tap during it is not taken
    await h.tapUntil("Main_Continue", "the game again", async () => !(await h.panelNow("Main")));
    await page.waitForTimeout(700);
  };

  // The detectives' board view: the program's step and draw per frame standing still and while a
  // finger drags the board, and the memory in use.
  const measure = async () => {
    const times = async (label) => {
      const [stepMs, drawMs, frames] = (await page.evaluate(() => nyxorCall("nyxor_web_frame_times", ""))).split(" ").map(Number);
      report.push(`detectives' board view, ${label}: ${frames} frames drawn in 3 s, step ${stepMs.toFixed(2)} ms + draw ${drawMs.toFixed(2)} ms a frame`);
    };
    await page.waitForTimeout(1000);
    await page.evaluate(() => nyxorCall("nyxor_web_frame_times", ""));
    await page.waitForTimeout(3000);
    await times("still");
    const cdp = await context.newCDPSession(page);
    const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", {type, touchPoints: points.map(([x, y], id) => ({x, y, id}))});
    await touch("touchStart", [[width * 0.3, height * 0.5]]);
    await page.evaluate(() => nyxorCall("nyxor_web_frame_times", ""));
    for (let i = 0; i < 90; ++i) { await touch("touchMove", [[width * 0.3 + 2 * i, height * 0.5 + (i % 2)]]); await page.waitForTimeout(33); }
    await times("while dragged");
    await touch("touchEnd", []);
    await cdp.detach();
    const memory = await page.evaluate(() => ({js: performance.memory ? performance.memory.usedJSHeapSize : 0, wasm: Module.HEAP8.length}));
    report.push(`JS heap ${(memory.js / 1e6).toFixed(1)} MB, wasm memory ${(memory.wasm / 1048576).toFixed(0)} MiB`);
  };

  await run.step("a game is played by taps to the fugitive's capture, with the board dragged and pinched, the phone turned upright and back and the back button on the way", async () => {
    await h.tap("Main_Players_4to5");
    await h.panelIs("NyxorCode");
    let dragged = false;
    await playToEnd(page, h, {
      label: "capture", capture: true,
      choose: async (hh, at, lit) => {
        if (!dragged) await dragAndPinch("fugitive");
        dragged = true;
        return lit[0];
      },
      atDetectives: async () => {
        if (figures) await measure();
        await turnUpright();
        assert.equal(await h.script("expect-panel Detective"), "ok", "the game is where it was after the turn");
        await backButton("Detective");
        // browser-test.mjs continues a kept game after a reload on every run; here only by hand.
        if (long) await reloadAndContinue();
      },
    });
    assert.equal(await h.script("expect-text Paper_Underline CAUGHT! Detectives corner Nyxor"), "ok");
    assert.equal(await h.script("expect-pref NYXOR_BUSTED 1"), "ok", "the capture is counted");
    const [x, y, w, bh] = await h.drawnRect("UI/GameOver/Paper") || [width * 0.3, height * 0.3, 10, 10];
    const [paper] = await h.pixelsAt([[x + w * 0.05, y + bh * 0.5]], "newspaper");
    assert.ok(near(paper, [0xF3, 0xEB, 0xD8], 30), `the newspaper is drawn in its paper colour: ${paper}`);
  });

  await run.step("the app starts again with no network, from the service worker's copy", async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await h.tapUntil("GameOver_MainMenu", "the main menu", async () => h.panelNow("Main"));
    srv.setOffline(true);
    await page.reload();
    await h.ready();
    await h.tap("AcceptButton");
    await h.panelIs("Main");
    assert.equal((await h.script("expect-visible Main_Continue")).slice(0, 4), "fail", "the game that ended is not offered");
    srv.setOffline(false);
  });

  await run.step("quit on the phone leaves the page open at the main menu with its notice on the screen", async () => {
    await page.waitForTimeout(1500);  // the main menu's fade
    await h.tapUntil("Main_Quit", "the notice", () => page.evaluate(() => document.getElementById("notice").classList.contains("shown")));
    await h.shot("quit-notice");
    const box = await page.evaluate(() => { const r = document.getElementById("notice").getBoundingClientRect(); return [r.left, r.right, r.bottom]; });
    assert.ok(box[0] >= 0 && box[1] <= width && box[2] <= height, `the notice lies on the screen: ${box}`);
    await h.panelIs("Main");
  });

  if (long) {
    const games = [
      ["surrendered", {surrender: true}, "It's over: Nyxor's escape has failed"],
      ["out of time", {choose: awayFromCheckpoints}, "It's over: Nyxor's escape has failed"],
    ];
    for (const [name, how, headline] of games) {
      await run.step(`a game to its ending: ${name}`, async () => {
        await h.panelIs("Main");
        await page.waitForTimeout(1500);
        await h.tapUntil("Main_Players_4to5", "the code pad", async () => h.panelNow("NyxorCode"));
        await page.waitForTimeout(700);
        await playToEnd(page, h, {label: name.replace(/ /g, "-"), choose: async (hh, at, lit) => lit[0], ...how});
        assert.equal(await h.script(`expect-text Paper_Underline ${headline}`), "ok");
        await h.tapUntil("GameOver_MainMenu", "the main menu", async () => h.panelNow("Main"));
      });
    }
  }
} finally {
  await browser.close();
  srv.close();
}
for (const line of report) console.log(`figure (${width} x ${height} at ${dpr}): ${line}`);
process.exit(run.summary());
