// What the page's browser tests share (tests/web/browser-test.mjs, keep-test.mjs, copy-test.mjs):
// their command line, a headless Chromium of a fresh profile, phone pages that gather console
// errors, taps and screenshots, the canvas's pixels, and the pass/fail tally. Tap points are
// tests/web/tap-points.mjs.
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";

// node TEST.mjs --page-dir build/web [--screenshots DIR] [--chromium /usr/bin/chromium]
//               [--puppeteer PATH_TO_puppeteer-core]
export function commandLine() {
  return parseArgs({
    options: {
      "page-dir": { type: "string", default: "build/web" },
      screenshots: { type: "string" },
      chromium: { type: "string", default: "/usr/bin/chromium" },
      puppeteer: { type: "string", default: "puppeteer-core" },
    },
  }).values;
}

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const sourceRoot = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
// The advertising controller's short diagnostics, logged at error level by design: not faults
// (the one list of them, which the bot tests and the soak read too).
export const adsDiagnostics = new Set(readFileSync(join(sourceRoot, "tests/support/ad-diagnostics.txt"), "utf8")
  .split("\n").filter((line) => line && !line.startsWith("#")).map((line) => `[error] ${line}`));

export const phoneAgent = "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) " +
                          "Chrome/124.0 Mobile Safari/537.36";
export const tabletAgent = "Mozilla/5.0 (Linux; Android 14; SM-X710) AppleWebKit/537.36 (KHTML, like Gecko) " +
                           "Chrome/124.0 Safari/537.36";

// Each check printed as it is made; the test's exit status from their tally.
export function checks(name) {
  const failures = [];
  return {
    failures,
    check(condition, what) {
      if (!condition) failures.push(what);
      console.log(`${condition ? "ok  " : "FAIL"} ${what}`);
    },
    finish() {
      console.log(failures.length ? `${name}: ${failures.length} failed` : `${name}: passed`);
      process.exit(failures.length ? 1 : 0);
    },
  };
}

// Headless Chromium on a profile of its own, removed by closeAll().
export async function launch(options, extraArgs = []) {
  const puppeteer = (await import(options.puppeteer)).default;
  const profile = mkdtempSync(join(tmpdir(), "deck-web-profile-"));
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync",
                // WebGL without a graphics card (SwiftShader), which Chromium no longer offers unasked
                "--enable-unsafe-swiftshader", ...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // Chromium refuses root otherwise
  const browser = await puppeteer.launch({ executablePath: options.chromium, headless: true, userDataDir: profile,
                                           args, protocolTimeout: 120000 });
  browser.closeAll = async () => {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A page of `view` CSS pixels at `scale` device pixels each, touch only, in `context` (a browser
// or one of its contexts). Console errors and uncaught exceptions go to `errors`, unless
// `expected(text)` says a line is the game's own answer.
export async function openPhone(context, view, scale, errors, { agent = phoneAgent, expected = () => false } = {}) {
  const page = await context.newPage();
  page.on("console", (message) => {
    if (message.type() !== "error" || adsDiagnostics.has(message.text()) || expected(message.text())) return;
    errors.push(message.text());
  });
  page.on("pageerror", (error) => errors.push(String(error.stack || error)));
  await page.emulate({ viewport: { ...view, deviceScaleFactor: scale, isMobile: true, hasTouch: true },
                       userAgent: agent });
  return page;
}

// A player's tap at a CSS point, then `settle` ms for the game to answer.
export async function tap(page, [x, y], settle = 700) {
  await page.touchscreen.tap(x, y);
  await sleep(settle);
}

// The page's picture as "web-NAME.png" in --screenshots DIR (nothing without it); true when taken.
export async function screenshot(options, page, name) {
  if (!options.screenshots) return false;
  mkdirSync(options.screenshots, { recursive: true });
  await page.screenshot({ path: join(options.screenshots, `web-${name}.png`) });
  return true;
}

// Waits until the game has drawn `frames` frames.
export const started = (page, frames = 10) =>
  page.waitForFunction((n) => window.DeckPage && DeckPage.frames > n, { timeout: 60000 }, frames);

// Whether the canvas shows `colour` (within a few steps a channel) at a CSS point.
export const canvasShows = (page, [x, y], colour) => page.evaluate(([px, py], rgb) => {
  const canvas = Module.canvas, ratio = canvas.width / innerWidth;
  const pixel = DeckPage.canvasPixels(Math.round(px * ratio), Math.round(py * ratio), 1, 1);
  return rgb.every((c, i) => Math.abs(pixel[i] - c) <= 6);
}, [x, y], colour);

// The box of the canvas pixels in a box of canvas pixels (x, y from the top-left, w, h) that
// differ from `background` by more than `tolerance` (the sum over the channels): where something
// is drawn on a plain face. Null when nothing is.
export const inkBox = (page, [x, y, w, h], background, tolerance = 60) => page.evaluate(([bx, by, bw, bh, face, tol]) => {
  const canvas = Module.canvas;
  const data = DeckPage.canvasPixels(Math.round(bx), Math.round(by), Math.round(bw), Math.round(bh));
  let minX = 1e9, maxX = -1, minY = 1e9, maxY = -1;
  for (let j = 0; j < Math.round(bh); ++j)
    for (let i = 0; i < Math.round(bw); ++i) {
      const k = (j * Math.round(bw) + i) * 4;
      if (Math.abs(data[k] - face[0]) + Math.abs(data[k + 1] - face[1]) + Math.abs(data[k + 2] - face[2]) < tol) continue;
      minX = Math.min(minX, i); maxX = Math.max(maxX, i); minY = Math.min(minY, j); maxY = Math.max(maxY, j);
    }
  if (maxX < 0) return null;
  return { width: maxX - minX + 1, height: maxY - minY + 1, x: bx + (minX + maxX) / 2, y: by + (minY + maxY) / 2 };
}, [x, y, w, h, background, tolerance]);
