// What the page's tests share: a static server for the build on the loopback address, Debian's
// Chromium with software WebGL, and a player's hand on one page (taps on controls by name, waits
// for panels, the colours of a real screenshot).
import {createServer} from "node:http";
import {readFile, writeFile} from "node:fs/promises";
import {extname, join, normalize, resolve} from "node:path";
import {createRequire} from "node:module";

const require = createRequire(import.meta.url);
const {chromium} = require("playwright-core");
const {PNG} = await import("./png.mjs");

const types = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream",
               ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml"};

// Serves ROOT on 127.0.0.1 at a port the system picks; `offline` set makes every request fail,
// as a phone with no network sees it. Returns {base, close, setOffline}.
export async function serve(rootDir) {
  const root = resolve(rootDir);
  let offline = false;
  const server = createServer(async (req, res) => {
    if (offline) { req.socket.destroy(); return; }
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
  return {base: `http://127.0.0.1:${server.address().port}/`, close: () => server.close(),
          setOffline: (v) => { offline = v; }};
}

export function launch() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--no-sandbox",
           "--autoplay-policy=no-user-gesture-required"],
  });
}

// Named steps: each one's failure is reported (with a screenshot where one is wanted) and the
// run goes on; `summary()` prints the closing line and gives the exit code.
export function steps(shotsDir) {
  let failures = 0, passes = 0;
  const s = {
    page: null,
    async step(name, body) {
      const started = Date.now();
      try {
        await body();
        ++passes;
        console.log(`ok: ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
      } catch (e) {
        ++failures;
        console.log(`FAILED: ${name}\n  ${String(e && e.stack || e).split("\n").slice(0, 4).join("\n  ")}`);
        if (shotsDir && s.page) await s.page.screenshot({path: join(shotsDir, "failed-" + failures + ".png")}).catch(() => {});
      }
    },
    summary() {
      console.log(`${passes} passed, ${failures} failed`);
      return failures ? 1 : 0;
    },
  };
  return s;
}

// A player's hand on one page of the app.
export function hand(page, shotsDir) {
  const logs = [];
  page.on("console", (m) => logs.push(m.text()));
  page.on("pageerror", (e) => logs.push("page error: " + e.message));
  const h = {logs};
  h.script = (line) => page.evaluate((l) => nyxorScript(l), line);
  h.until = async (what, probe, seconds = 60) => {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const v = await probe().catch(() => null);
      if (v) return v;
      if (Date.now() > end) throw new Error(`waited ${seconds} s for ${what}; page log:\n    ` + logs.slice(-8).join("\n    "));
      await page.waitForTimeout(100);
    }
  };
  h.ready = () => h.until("the program to run", () => page.evaluate(() => window.Module && Module.nyxorReady === true), 120);
  // One frame of the program's own (a loaded machine's software GL can take longer than a finger).
  h.frame = () => page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok))));
  h.pointOf = (name) => page.evaluate((n) => nyxorControlPoint(n), name);
  h.tapAt = async (x, y) => {
    await page.touchscreen.tap(x, y);
    await page.waitForTimeout(120);  // no player taps faster
    await h.frame();
  };
  h.tap = async (name) => {
    const p = await h.until(`the control ${name}`, () => h.pointOf(name), 30);
    await h.tapAt(p[0], p[1]);
  };
  // A tap that a slow frame or a fade did not take is tapped again, as a player would, until the
  // program shows what the tap leads to (three times at most).
  h.tapUntil = async (name, what, probe) => {
    for (let attempt = 1; ; ++attempt) {
      await h.tap(name);
      const done = await h.until(what, probe, 10).then(() => true, (e) => { if (attempt >= 3) throw e; return false; });
      if (done) return;
    }
  };
  h.panelNow = async (name) => (await h.script(`expect-panel ${name}`)).startsWith("ok");
  // A panel counts as shown once it is current and has slid in (the scenarios give it 30 frames).
  h.panelIs = async (name, seconds = 30) => {
    let answer = "";
    await h.until(`the panel ${name}`, async () => (answer = await h.script(`expect-panel ${name}`)).startsWith("ok"), seconds)
        .catch((e) => { throw new Error(`the program says: ${answer}; ${e.message}`); });
    await page.waitForTimeout(700);
  };
  h.drawnRect = (path) => page.evaluate((p) => nyxorDrawnRect(p), path);
  // The colours of the page's pixels at CSS points, from one real screenshot of the page (saved
  // as LABEL.png where screenshots are wanted).
  h.pixelsAt = async (points, label) => {
    const shot = await page.screenshot({type: "png"});
    if (shotsDir && label) await writeFile(join(shotsDir, label + ".png"), shot);
    const png = PNG.decode(shot);
    const ratio = png.width / page.viewportSize().width;
    return points.map(([x, y]) => png.rgb(Math.round(x * ratio), Math.round(y * ratio)));
  };
  h.shot = async (label) => { if (shotsDir) await page.screenshot({path: join(shotsDir, label + ".png")}); };
  return h;
}

export const near = (a, b, tolerance) => Math.max(...a.map((v, i) => Math.abs(v - b[i]))) <= tolerance;
