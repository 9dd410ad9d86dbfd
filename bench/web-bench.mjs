// What a frame of the page costs, scene by scene, for one or two builds of the page side by side:
// headless Chromium as a 390 x 844 phone at pixel ratio 3 (a 1170 x 2532 canvas), touch only,
// plays a first visit as the browser test does (tests/web/tap-points.mjs finds the buttons):
//   splash -> the consent form over the app-open ad -> the ad closed -> entry -> map -> the
//   heroes (inventory) -> a fight played to its win -> the win window,
// once at full speed and once with the CPU slowed 4x (DevTools' throttling, a mid-range phone).
// Each scene is timed for a stretch: the game's own work per frame (step, drawing, putting the
// picture on the canvas; DeckPage.workTimes) and the browser's frame intervals
// (requestAnimationFrame). Builds run interleaved, round by round, alternating which goes first.
//
//   node bench/web-bench.mjs --page NEW_DIR[?QUERY] [--page OLD_DIR[?QUERY]] [--rounds N] [--puppeteer PATH]
//                            [--software-compositing]
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { parseArgs } from "node:util";
import { serve } from "../tests/web/serve.mjs";
import { phone, tapPoints, add, adCloseColour, consentCardColour } from "../tests/web/tap-points.mjs";

const { values: options } = parseArgs({
  options: {
    page: { type: "string", multiple: true },
    rounds: { type: "string", default: "3" },
    chromium: { type: "string", default: "/usr/bin/chromium" },
    puppeteer: { type: "string", default: "puppeteer-core" },
    "software-compositing": { type: "boolean", default: false },
  },
});
// A page may carry an address query after its folder ("build/web?draw=software": its software
// picture), so that one build can be timed both ways.
const pages = (options.page ?? ["build/web"]).map((page) => {
  const [dir, query] = page.split("?");
  return { dir: resolve(dir), query: query ? `?${query}` : "", name: resolve(dir) + (query ? `?${query}` : "") };
});
const rounds = Number(options.rounds);
const puppeteer = (await import(options.puppeteer)).default;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const at = tapPoints(phone);
const scenes = ["splash", "consent over ad", "entry", "map", "inventory", "fight", "win window"];

// The browser composites the page as a phone's does, on its graphics device (here SwiftShader, on
// the CPU): with --disable-gpu it would composite in software and read a WebGL canvas back whole
// after every frame that drew, which no phone does. --software-compositing asks for that.
const args = ["--headless", ...(options["software-compositing"] ? ["--disable-gpu"] : []), "--disable-quic", "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync", "--autoplay-policy=user-gesture-required",
              // WebGL without a graphics card (SwiftShader), which Chromium no longer offers unasked
              "--enable-unsafe-swiftshader"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");

// One first visit of the page at `url` with the CPU slowed `slowdown` times: per scene, the work
// times and frame intervals of its stretch.
async function visit(url, slowdown) {
  const profile = mkdtempSync(join(tmpdir(), "deck-web-bench-"));
  const browser = await puppeteer.launch({ executablePath: options.chromium, headless: true, userDataDir: profile,
                                           args, protocolTimeout: 180000 });
  const measured = {};
  try {
    const page = await browser.newPage();
    await page.emulate({ viewport: { ...phone, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
      userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0 Mobile Safari/537.36" });
    await page.evaluateOnNewDocument(() => {
      navigator.vibrate = () => true;
      window.frameTimes = [];
      const tick = (now) => { window.frameTimes.push(now); requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
    });
    const cdp = await page.createCDPSession();
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: slowdown });
    const slow = Math.max(1, slowdown / 2);  // taps settle longer on a slow phone
    const tap = async ([x, y], settle) => { await page.touchscreen.tap(x, y); await sleep(settle * slow); };
    const shows = ([x, y], rgb) => page.evaluate(([px, py], colour) => {
      const canvas = Module.canvas, ratio = canvas.width / innerWidth;
      const [x, y] = [Math.round(px * ratio), Math.round(py * ratio)];
      // Older builds of the page draw into a 2D context and have no reading of their own.
      const pixel = DeckPage.canvasPixels ? DeckPage.canvasPixels(x, y, 1, 1)
                                          : canvas.getContext("2d").getImageData(x, y, 1, 1).data;
      return colour.every((c, i) => Math.abs(pixel[i] - c) <= 6);
    }, [x, y], rgb);
    const waitFor = async (test, timeout) => {
      for (const until = Date.now() + timeout; !(await test()) && Date.now() < until;) await sleep(100);
    };
    const mark = () => page.evaluate(() => ({ work: DeckPage.workTimes.length, frame: window.frameTimes.length }));
    const stretch = async (scene, start) => {
      measured[scene] = await page.evaluate((from) => ({
        work: DeckPage.workTimes.slice(from.work),
        intervals: window.frameTimes.slice(from.frame).map((t, i, all) => (i ? t - all[i - 1] : null)).slice(1),
      }), start);
    };
    const timed = async (scene, ms) => {
      const start = await mark();
      await sleep(ms);
      await stretch(scene, start);
    };

    await page.goto(url);
    await page.waitForFunction(() => window.DeckPage && DeckPage.frames > 0, { timeout: 120000 });
    await timed("splash", 1000);
    const formShown = () => shows(at.consentCardEdge, consentCardColour);
    await waitFor(formShown, 8000);
    await sleep(1200);  // the app-open ad opens under the form
    await timed("consent over ad", 2000);
    await tap(at.noConsent, 1200);
    const adShown = () => shows(add(at.adClose, [-14, 0]), adCloseColour);
    await waitFor(adShown, 8000);
    await tap(at.adClose, 800);
    await sleep(6000);  // the splash's loading bar leads on to the entry screen
    await tap(at.anywhere, 1200);
    await timed("entry", 2000);
    await tap(at.play, 1500);
    await timed("map", 2000);
    await tap(at.mapWelcomeOk, 800);
    await tap(at.mapLevel1, 1500);
    await tap(at.heroesOk, 800);
    await timed("inventory", 2000);
    await tap(at.collectionFirst, 800);
    await tap(at.deckSlot0, 1200);
    await tap(at.battle, 1500);
    await tap(at.startWindow, 1000);
    const fight = await mark();
    await tap(at.deckCard, 500);
    await tap(at.frontMiddle, 2500);
    await tap(at.battleRulesOk, 800);
    for (let move = 0; move < 3; ++move) {
      await tap(at.deckCard, 500);
      await tap(at.frontMiddle, 2500);
    }
    await stretch("fight", fight);
    await waitFor(adShown, 10000);  // the level end's interstitial
    await tap(at.adClose, 800);
    await timed("win window", 6000);
    const stars = await page.evaluate(() => {
      for (let i = 0; i < localStorage.length; ++i)
        if (localStorage.key(i).endsWith("/level_stars_0")) return localStorage.getItem(localStorage.key(i));
      return null;
    });
    if (stars !== "3") measured.note = `the level was not won (stars ${stars})`;
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
  return measured;
}

const pick = (list, q) => {
  if (!list || list.length === 0) return NaN;
  const sorted = [...list].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};
const median = (list) => pick(list, 0.5);

// results[page][slowdown][scene] = { median: [...per round], p99: [...], intervalP95: [...], long: [...] }
const results = pages.map(() => ({ 1: {}, 4: {} }));
const notes = [];
const servers = await Promise.all(pages.map((page) => serve(page.dir, 0)));
try {
  for (let round = 0; round < rounds; ++round) {
    const order = pages.map((_, i) => i);
    if (round % 2) order.reverse();
    for (const slowdown of [1, 4])
      for (const i of order) {
        const got = await visit(`http://127.0.0.1:${servers[i].address().port}/${pages[i].query}`, slowdown);
        if (got.note) notes.push(`${pages[i].name} (CPU / ${slowdown}, round ${round + 1}): ${got.note}`);
        for (const scene of scenes) {
          const s = got[scene];
          if (!s || s.work.length === 0) continue;
          const cell = (results[i][slowdown][scene] ??= { median: [], p99: [], intervalP95: [], fps: [], long: [] });
          cell.median.push(median(s.work));
          cell.p99.push(pick(s.work, 0.99));
          cell.intervalP95.push(pick(s.intervals, 0.95));
          cell.fps.push(1000 / median(s.intervals));
          cell.long.push(s.work.filter((w) => w > 50).length);
        }
        console.error(`round ${round + 1}/${rounds}, CPU / ${slowdown}, ${pages[i].name}: done`);
      }
  }
} finally {
  for (const server of servers) server.close();
}

const fmt = (v, digits = 1) => (Number.isFinite(v) ? v.toFixed(digits) : "-");
console.log(`Medians over ${rounds} rounds of each figure per visit; work = the game's own work a frame (ms),`);
console.log(`interval = the browser's frame intervals (ms), long = frames whose work took over 50 ms.`);
pages.forEach((page, i) => console.log(`  [${i + 1}] ${page.name}`));
for (const slowdown of [1, 4]) {
  console.log(`\nCPU ${slowdown === 1 ? "at full speed" : "slowed 4x"}`);
  const head = ["scene".padEnd(16)];
  for (let i = 0; i < pages.length; ++i)
    head.push(`[${i + 1}] work med  p99 | int p95   fps long`);
  if (pages.length === 2) head.push("med/p99 [1]/[2]");
  console.log(head.join(" || "));
  for (const scene of scenes) {
    const row = [scene.padEnd(16)];
    for (let i = 0; i < pages.length; ++i) {
      const c = results[i][slowdown][scene];
      row.push(c ? `${fmt(median(c.median), 2).padStart(13)} ${fmt(median(c.p99), 2).padStart(5)} | ` +
                   `${fmt(median(c.intervalP95)).padStart(7)} ${fmt(median(c.fps), 0).padStart(5)} ${fmt(median(c.long), 0).padStart(4)}`
                 : "-".padStart(39));
    }
    if (pages.length === 2) {
      const [a, b] = [results[0][slowdown][scene], results[1][slowdown][scene]];
      row.push(a && b ? `${fmt(median(a.median) / median(b.median), 2)} / ${fmt(median(a.p99) / median(b.p99), 2)}` : "-");
    }
    console.log(row.join(" || "));
  }
}
for (const note of notes) console.log(`note: ${note}`);
