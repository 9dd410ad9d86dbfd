// A copy of the progress in a real browser: headless Chromium emulating a phone (390 x 844 CSS
// pixels, pixel ratio 3, touch) opens the page on a stored mid-game progress and, with taps only:
//   the settings menu's "Save a copy" -> the copy arrives as a download ("Deck Heroes
//   progress.json") holding the stored progress and not the device's consent answer;
//   the progress changes (other coins, a level won) -> "Load a copy" -> the file
//   picker takes the download -> the browser's storage holds the copy's progress again, its
//   level-up owed and the consent answer stay, the entry screen shows;
//   "Load a copy" with the copy cut short -> refused, the storage unchanged.
// It also checks that the page asked the browser to keep its storage (navigator.storage.persist).
// It fails on a console error other than the game's line for the refused file, and on an uncaught
// exception.
//
//   node copy-test.mjs --page-dir build/web [--screenshots DIR] [--chromium /usr/bin/chromium]
//                      [--puppeteer PATH_TO_puppeteer-core]
import { mkdtempSync, rmSync, mkdirSync, readFileSync, writeFileSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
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

// Tap points from the game's own layout constants (read from its sources). The page's screen is
// 1080 pixels wide and as tall as the page's shape makes it; the settings menu and the ad's
// close button keep their distance from the top edge of the 1080 x 1920 reference screen, the
// entry screen's press point (world units) from the centre (tests/web/browser-test.mjs explains
// the mapping in full).
const sourceRoot = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const source = (file) => readFileSync(join(sourceRoot, file), "utf8");
const vec = (file, name) => source(file).match(new RegExp(` ${name}\\{(-?[\\d.]+)f?, (-?[\\d.]+)f?`)).slice(1, 3).map(Number);
const colour = (file, name) =>
  source(file).match(new RegExp(` ${name}\\{([\\d.]+)f?, ([\\d.]+)f?, ([\\d.]+)f?`)).slice(1, 4).map((c) => Math.round(Number(c) * 255));
const phone = { width: 390, height: 844 };
const screenHeight = (1080 * phone.height) / phone.width, perPixel = phone.width / 1080;
const topAnchored = ([x, y]) => [x * perPixel, (1920 - y) * perPixel];
const fromTopCentre = ([x, y]) => [(540 + x) * perPixel, (screenHeight / 2 - y - (screenHeight - 1920) / 2) * perPixel];
const world = ([x, y]) => {
  const halfVisible = (950 / (1080 / screenHeight)) * 0.5625, unitsPerPixel = (2 * halfVisible) / screenHeight;
  return [(x / unitsPerPixel + 540) * perPixel, (screenHeight / 2 - y / unitsPerPixel) * perPixel];
};
const menu = vec("scenes/SettingsLayout.h", "MenuPosition");
const relative = (name) => { const [x, y] = vec("scenes/CopyButtonsLayout.h", name); return [menu[0] + x, menu[1] + y]; };
const at = {
  menu: topAnchored(menu),
  saveCopy: topAnchored(relative("SavePosition")),
  loadCopy: topAnchored(relative("LoadPosition")),
  adClose: fromTopCentre(vec("platform/ads/LocalAdsLayout.h", "ClosePosition")),
  press: world(vec("scenes/entry/EntryLayout.h", "PressPosition")),
};
const adCloseColour = colour("platform/ads/LocalAdsLayout.h", "CloseColor");

// The stored progress the page opens on (save-store files and the preferences file, as the
// game's folders in the page hold them: SDL's preference path under /libsdl).
const folder = "/libsdl/DeckHeroes/DeckHeroes";
const progress = {
  total_coins_: "77", total_level_: "4", current_leve_: "4", level_stars_0: "3", level_stars_1: "2",
  level_stars_2: "3", level_stars_3: "1", deckCard_0: '"Knight"', deckCard_1: '""', deckCard_2: '""',
  firstInventoryOpen_: "true", TutorialStepNumber_: "10", character_level_Knight: "2",
};
const preferences = { ConsentDecision: 2, character_need_lvlup_Knight: 1 };

const failures = [];
function check(condition, what) {
  if (!condition) failures.push(what);
  console.log(`${condition ? "ok  " : "FAIL"} ${what}`);
}
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const server = await serve(options["page-dir"], 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), "deck-copy-profile-"));
const downloads = mkdtempSync(join(tmpdir(), "deck-copy-downloads-"));
const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: options.chromium, headless: true, userDataDir: profile,
                                         args, protocolTimeout: 120000 });
// The game's error line for the refused file, and the advertising controller's diagnostics (the
// list every test reads), are expected.
const refusedLine = /^\[error\] Progress copy: refused "cut\.json": /;
const adsDiagnostics = new Set(source("tests/support/ad-diagnostics.txt").split("\n")
  .filter((line) => line && !line.startsWith("#")).map((line) => `[error] ${line}`));
const errors = [];
try {
  const page = await browser.newPage();
  page.on("console", (message) => {
    if (message.type() === "error" && !refusedLine.test(message.text()) && !adsDiagnostics.has(message.text()))
      errors.push(message.text());
  });
  page.on("pageerror", (error) => errors.push(String(error.stack || error)));
  await page.emulate({ viewport: { ...phone, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
                       userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) " +
                                  "Chrome/124.0 Mobile Safari/537.36" });
  await page.evaluateOnNewDocument(() => {
    window.persistAsked = false;
    if (navigator.storage) navigator.storage.persist = () => { window.persistAsked = true; return Promise.resolve(true); };
  });
  const cdp = await page.createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  const tap = async ([x, y], settle = 700) => { await page.touchscreen.tap(x, y); await sleep(settle); };
  const screenshot = async (name) => {
    if (!options.screenshots) return;
    mkdirSync(options.screenshots, { recursive: true });
    await page.screenshot({ path: join(options.screenshots, `web-${name}.png`) });
  };
  const stored = () => page.evaluate((prefix) => {
    const found = { saved: {}, preferences: {} };
    for (let i = 0; i < localStorage.length; ++i) {
      const key = localStorage.key(i);
      if (key.startsWith(prefix + "/save/")) found.saved[key.slice(prefix.length + 6)] = localStorage.getItem(key);
      if (key === prefix + "/prefs/preferences.json") found.preferences = JSON.parse(localStorage.getItem(key));
    }
    return found;
  }, "deck-heroes:" + folder);
  const load = async () => {
    await page.waitForFunction(() => window.DeckPage && DeckPage.frames > 10, { timeout: 60000 });
  };
  const adShown = () => page.evaluate(([px, py], rgb) => {
    const canvas = Module.canvas, ratio = canvas.width / innerWidth;
    const pixel = DeckPage.canvasPixels(Math.round(px * ratio), Math.round(py * ratio), 1, 1);
    return rgb.every((c, i) => Math.abs(pixel[i] - c) <= 6);
  }, [at.adClose[0] - 14, at.adClose[1]], adCloseColour);
  // The splash's app-open ad, then the entry screen, with the menu grown by the first press.
  const toEntryMenu = async () => {
    for (let waited = 0; !(await adShown()) && waited < 6000; waited += 100) await sleep(100);
    if (await adShown()) await tap(at.adClose, 800);
    await sleep(5000);
    await tap(at.press, 1500);
  };
  const openMenu = async () => { await tap(at.menu, 1300); };

  // --- The page on a stored mid-game progress (written into its storage, then reloaded).
  await page.goto(url);
  await load();
  await page.evaluate((prefix, saved, prefs) => {
    localStorage.clear();
    for (const [id, text] of Object.entries(saved)) localStorage.setItem(`${prefix}/save/${id}`, text);
    localStorage.setItem(`${prefix}/prefs/preferences.json`, JSON.stringify(prefs));
  }, "deck-heroes:" + folder, progress, preferences);
  await page.reload();
  await load();
  check(await page.evaluate(() => window.persistAsked), "the page asks the browser to keep its storage");
  await toEntryMenu();
  await openMenu();

  // --- Save a copy: a download.
  await tap(at.saveCopy, 1500);
  const copyPath = join(downloads, "Deck Heroes progress.json");
  for (let waited = 0; !existsSync(copyPath) && waited < 5000; waited += 100) await sleep(100);
  check(existsSync(copyPath), `"Save a copy" downloads "Deck Heroes progress.json"`);
  const copy = existsSync(copyPath) ? JSON.parse(readFileSync(copyPath, "utf8")) : { progress: { saved: {}, preferences: {} } };
  check(copy.format === "Deck Heroes progress copy" && copy.version === 1 && /^[0-9a-f]{8}$/.test(copy.crc32),
        "the copy says what it is, its version and its checksum");
  check(Object.entries(progress).every(([id, text]) => copy.progress.saved[id] === text),
        "the copy holds every stored value");
  check(copy.progress.preferences.character_need_lvlup_Knight === 1 && !("ConsentDecision" in copy.progress.preferences),
        "the copy holds the level-up owed, not the device's consent answer");
  await screenshot("copy-saved");

  // --- Play goes on: the progress changes (the save store's files, which the game reads at every
  // read, as a save makes them; the preference store keeps what it read, so its file is left be).
  await page.evaluate((base) => {
    const write = (path, text) => { try { FS.unlink(path); } catch (e) {} FS.writeFile(path, text); };
    write(`${base}/save/total_coins_`, "5");
    write(`${base}/save/level_stars_4`, "3");
  }, folder);
  await sleep(500);
  const changed = await stored();
  check(changed.saved.total_coins_ === "5" && changed.saved.level_stars_4 === "3", "the progress changed");

  // --- Load a copy: the file picker takes the download.
  await openMenu();  // folds the row in
  await openMenu();
  let [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 5000 }), tap(at.loadCopy, 0)]);
  await chooser.accept([copyPath]);
  await sleep(2500);
  const loaded = await stored();
  check(Object.entries(progress).every(([id, text]) => loaded.saved[id] === text) && !("level_stars_4" in loaded.saved),
        `the storage holds the copy's progress again (coins ${loaded.saved.total_coins_})`);
  check(loaded.preferences.character_need_lvlup_Knight === 1, "the level-up owed is the copy's");
  check(loaded.preferences.ConsentDecision === 2, "the device keeps its consent answer");
  await screenshot("copy-loaded");

  // --- A copy cut short: refused, nothing changes.
  const cutPath = join(downloads, "cut.json");
  const text = readFileSync(copyPath, "utf8");
  writeFileSync(cutPath, text.slice(0, Math.floor(text.length / 2)));
  await sleep(4000);  // the notice goes
  await tap(at.press, 1500);  // the fresh entry screen grows its menu
  await openMenu();
  [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 5000 }), tap(at.loadCopy, 0)]);
  await chooser.accept([cutPath]);
  await sleep(1500);
  const after = await stored();
  check(JSON.stringify(after) === JSON.stringify(loaded), "a copy cut short changes nothing");
  await screenshot("copy-refused");

  check(errors.length === 0, `no console errors${errors.length ? ":\n  " + errors.join("\n  ") : ""}`);
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
  rmSync(downloads, { recursive: true, force: true });
}

console.log(failures.length ? `copy test: ${failures.length} failed` : "copy test: passed");
process.exit(failures.length ? 1 : 0);
