// The web build in a real browser: headless Chromium emulating a phone (390 x 844 CSS pixels,
// pixel ratio 3, touch) plays the game as a new player would, with taps only:
//   splash -> entry screen, consent refused on the first visit (a link opens a new tab) -> Play -> the map -> level 1, which sends a
//   new player to the heroes -> the Knight into the deck -> Battle -> one move (a screenshot);
//   reload in the middle of the level: the deck and the level are still saved, and a tap on the
//   map's level now starts it at once -> the level played to its win (three stars), Next ->
//   reload after the win: the stars and the next level are kept.
// It fails on a console error or an uncaught exception, a canvas that is blank or one colour, a
// canvas not at device pixels, audio still blocked after the first tap, or lost progress.
// It also reports the time from navigation to the first drawn frame and the frame times while
// the level is played (the game's own work per frame and the browser's frame intervals).
//
//   node browser-test.mjs --page-dir build/web [--screenshots DIR] [--chromium /usr/bin/chromium]
//                         [--puppeteer PATH_TO_puppeteer-core]
import { mkdtempSync, rmSync, mkdirSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { parseArgs } from "node:util";
import { serve } from "./serve.mjs";

const { values: options } = parseArgs({
  options: {
    "page-dir": { type: "string", default: "build/web" },
    screenshots: { type: "string" },
    chromium: { type: "string", default: "/usr/bin/chromium" },
    puppeteer: { type: "string", default: "puppeteer-core" },
  },
});
const puppeteer = (await import(options.puppeteer)).default;

// Tap points in CSS pixels of the 390 x 844 viewport (the 1080 x 1920 screen fits its width:
// 0.361 CSS pixels a screen pixel, 75 CSS pixels of bar above).
const at = {
  noConsent: [195, 555], anywhere: [195, 300], play: [195, 368], website: [123, 461],
  mapLevel1: [180, 652], collectionFirst: [90, 603], deckSlot0: [86, 425], battle: [285, 710],
  startWindow: [195, 483], deckCard: [195, 638], frontMiddle: [195, 443], next: [195, 631],
};

const failures = [];
function check(condition, what) {
  if (!condition) failures.push(what);
  console.log(`${condition ? "ok  " : "FAIL"} ${what}`);
}

const server = await serve(options["page-dir"], 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), "deck-web-profile-"));
const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync", "--autoplay-policy=user-gesture-required"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // Chromium refuses root otherwise
const browser = await puppeteer.launch({ executablePath: options.chromium, headless: true, userDataDir: profile,
                                         args, protocolTimeout: 120000 });
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

try {
  const page = await browser.newPage();
  const errors = [];
  page.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
  page.on("pageerror", (error) => errors.push(String(error.stack || error)));
  await page.emulate({
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0 Mobile Safari/537.36",
  });
  // Every vibration the game asks for, and its answer.
  await page.evaluateOnNewDocument(() => {
    window.vibrations = [];
    navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return true; };
  });

  let shot = 0;
  async function screenshot(name) {
    if (!options.screenshots) return;
    mkdirSync(options.screenshots, { recursive: true });
    await page.screenshot({ path: join(options.screenshots, `web-${name}.png`) });
    ++shot;
  }
  // Distinct colours among a grid of canvas pixels (quantised to 4 bits a channel).
  async function canvasColours() {
    return page.evaluate(() => {
      const canvas = Module.canvas;
      const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
      const seen = new Set();
      for (let y = 0; y < canvas.height; y += 23)
        for (let x = 0; x < canvas.width; x += 17) {
          const i = (y * canvas.width + x) * 4;
          seen.add(((data[i] >> 4) << 8) | ((data[i + 1] >> 4) << 4) | (data[i + 2] >> 4));
        }
      return seen.size;
    });
  }
  async function waitFrames(count) {
    const start = await page.evaluate(() => DeckPage.frames);
    await page.waitForFunction((n) => DeckPage.frames >= n, { timeout: 60000 }, start + count);
  }
  async function tap([x, y], settle = 700) {
    await page.touchscreen.tap(x, y);
    await sleep(settle);
  }
  // A saved value as the browser's storage holds it (JSON text), by its identifier.
  async function stored(id) {
    return page.evaluate((name) => {
      for (let i = 0; i < localStorage.length; ++i) {
        const key = localStorage.key(i);
        if (key.startsWith(DeckPage.prefix) && key.endsWith("/" + name)) return localStorage.getItem(key);
      }
      return null;
    }, id);
  }
  async function load() {
    await page.waitForFunction(() => window.DeckPage && DeckPage.frames > 0, { timeout: 60000 });
    await waitFrames(10);
  }
  const splashSeconds = 5;  // the splash's loading bar leads on to the entry screen by itself

  // --- First visit.
  await page.goto(url);
  await load();
  const first = await page.evaluate(() => ({ at: DeckPage.firstFrameAt, width: Module.canvas.width,
                                             height: Module.canvas.height }));
  check(first.width === 1170 && first.height === 2532, `canvas at device pixels (${first.width} x ${first.height})`);
  check((await canvasColours()) > 8, "the splash is drawn");
  await screenshot("splash");

  await sleep(splashSeconds * 1000);
  await tap(at.noConsent, 1200);
  const audio = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
  check(audio === "running", `sound runs after the first tap (${audio})`);
  await tap(at.anywhere, 1200);
  await screenshot("entry");
  const opened = new Promise((done) => browser.once("targetcreated", (target) => done(target.url())));
  await tap(at.website, 500);
  const link = await Promise.race([opened, sleep(5000).then(() => null)]);
  check(link === "https://deckheroes.example.com/", `a link opens in a new tab (${link})`);
  for (const other of await browser.pages()) if (other !== page) await other.close();
  await page.bringToFront();

  await tap(at.play, 1200);
  await screenshot("map");
  await tap(at.mapLevel1, 1500);  // no deck yet: the heroes
  await screenshot("inventory");
  await tap(at.collectionFirst, 800);
  await tap(at.deckSlot0, 1200);
  check((await stored("deckCard_0")) === '"Knight"', "the deck is in the browser's storage at once");
  await tap(at.battle, 1500);
  await tap(at.startWindow, 1000);
  await tap(at.deckCard, 500);
  await tap(at.frontMiddle, 2500);  // the coins
  check((await canvasColours()) > 8, "the level is drawn");
  await screenshot("fight");

  // --- Reload in the middle of the level.
  const coinsBefore = await stored("total_coins_");
  await page.reload();
  await load();
  check((await stored("deckCard_0")) === '"Knight"', "the deck is kept across a reload");
  check((await stored("total_coins_")) === coinsBefore, `the coins are kept across a reload (${coinsBefore})`);
  await sleep(splashSeconds * 1000);  // the consent is kept: no window this time
  await tap(at.anywhere, 1200);
  await tap(at.play, 1200);
  await tap(at.mapLevel1, 1500);  // the deck is kept: the level starts
  await tap(at.startWindow, 1000);

  // --- The level to its win: coins, the potion, then the scroll of the last row. Frames are
  // timed from here.
  await page.evaluate(() => {
    DeckPage.workTimes.length = 0;
    window.intervals = [];
    let last = performance.now();
    const tick = (now) => { window.intervals.push(now - last); last = now; requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  for (let move = 0; move < 3; ++move) {
    await tap(at.deckCard, 500);
    await tap(at.frontMiddle, 2500);
  }
  await sleep(9000);  // the win window's show
  const frames = await page.evaluate(() => ({ work: DeckPage.workTimes.slice(), intervals: window.intervals.slice(1) }));
  await screenshot("win");
  check((await stored("level_stars_0")) === "3", `the win's stars are saved (${await stored("level_stars_0")})`);
  await tap(at.next, 2000);
  check((await stored("total_level_")) === "1", `the next level is saved (total_level_ ${await stored("total_level_")})`);
  const vibrations = await page.evaluate(() => window.vibrations.length);
  check(vibrations > 0, `the phone vibrates in the level (${vibrations} pulses)`);

  // --- Reload after the win.
  await page.reload();
  await load();
  check((await stored("total_level_")) === "1" && (await stored("level_stars_0")) === "3",
        "the completed level and its stars are kept across a reload");
  const inFiles = await page.evaluate(() => {
    const key = Object.keys(DeckPage.seen).find((path) => path.endsWith("/total_level_"));
    return key ? FS.readFile(key, { encoding: "utf8" }) : null;
  });
  check(inFiles === "1", "the game reads the kept level back from its files");
  await sleep(splashSeconds * 1000);
  await tap(at.anywhere, 1200);
  await tap(at.play, 1500);
  check((await canvasColours()) > 8, "the map is drawn after the reload");
  await screenshot("map-after-win");

  check(errors.length === 0, `no console errors${errors.length ? ":\n  " + errors.join("\n  ") : ""}`);

  const stats = (list) => {
    const sorted = [...list].sort((a, b) => a - b);
    const pick = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
    return `median ${pick(0.5).toFixed(2)} ms, p99 ${pick(0.99).toFixed(2)} ms over ${sorted.length} frames`;
  };
  console.log(`navigation to first drawn frame: ${first.at.toFixed(0)} ms`);
  console.log(`level frames, the game's work (step + draw + canvas): ${stats(frames.work)}`);
  console.log(`level frames, browser frame intervals: ${stats(frames.intervals)}`);
  if (options.screenshots) console.log(`${shot} screenshots in ${resolve(options.screenshots)}`);
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}

console.log(failures.length ? `web test: ${failures.length} failed` : "web test: passed");
process.exit(failures.length ? 1 : 0);
