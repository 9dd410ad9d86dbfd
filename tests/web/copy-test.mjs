// A copy of the progress in a real browser: headless Chromium emulating a phone (390 x 844 CSS
// pixels, pixel ratio 3, touch) opens the page on a stored mid-game progress and, with taps only:
//   the settings menu's "Save a copy" -> the copy arrives as a download ("Deck Heroes
//   progress.json") holding the stored progress and not the device's consent answer;
//   the progress changes (other coins, a level won) -> "Load a copy" -> the file picker takes the
//   download -> "Replace your progress?" and nothing changed yet -> Cancel: the storage as it was
//   -> "Load a copy" again -> Replace: the browser's storage holds the copy's progress again, its
//   level-up owed and the consent answer stay, the entry screen shows;
//   "Load a copy" with the copy cut short -> refused at once (no question), the storage unchanged.
// It also checks that the page asked the browser to keep its storage (navigator.storage.persist).
// It fails on a console error other than the game's line for the refused file, and on an uncaught
// exception.
//
//   node copy-test.mjs --page-dir build/web [--screenshots DIR] [--chromium /usr/bin/chromium]
//                      [--puppeteer PATH_TO_puppeteer-core]
import { mkdtempSync, rmSync, readFileSync, writeFileSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serve } from "./serve.mjs";
import { commandLine, checks, launch, openPhone, tap as tapOn, screenshot as shoot, started, canvasShows, sleep }
  from "./browser-kit.mjs";
import { phone, tapPoints, add, adCloseColour } from "./tap-points.mjs";

const options = commandLine();
const at = tapPoints(phone);

// The stored progress the page opens on (save-store files and the preferences file, as the
// game's folders in the page hold them: SDL's preference path under /libsdl).
const folder = "/libsdl/DeckHeroes/DeckHeroes";
const progress = {
  total_coins_: "77", total_level_: "4", current_leve_: "4", level_stars_0: "3", level_stars_1: "2",
  level_stars_2: "3", level_stars_3: "1", deckCard_0: '"Knight"', deckCard_1: '""', deckCard_2: '""',
  firstInventoryOpen_: "true", TutorialStepNumber_: "10", character_level_Knight: "2",
};
const preferences = { ConsentDecision: 2, character_need_lvlup_Knight: 1 };

const { check, finish } = checks("copy test");

const server = await serve(options["page-dir"], 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const downloads = mkdtempSync(join(tmpdir(), "deck-copy-downloads-"));
const browser = await launch(options);
// The game's error line for the refused file is expected.
const refusedLine = /^\[error\] Progress copy: refused "cut\.json": /;
const errors = [];
try {
  const page = await openPhone(browser, phone, 3, errors, { expected: (text) => refusedLine.test(text) });
  await page.evaluateOnNewDocument(() => {
    window.persistAsked = false;
    if (navigator.storage) navigator.storage.persist = () => { window.persistAsked = true; return Promise.resolve(true); };
  });
  const cdp = await page.createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  const tap = (point, settle) => tapOn(page, point, settle);
  const screenshot = (name) => shoot(options, page, name);
  const stored = () => page.evaluate((prefix) => {
    const found = { saved: {}, preferences: {} };
    for (let i = 0; i < localStorage.length; ++i) {
      const key = localStorage.key(i);
      if (key.startsWith(prefix + "/save/")) found.saved[key.slice(prefix.length + 6)] = localStorage.getItem(key);
      if (key === prefix + "/prefs/preferences.json") found.preferences = JSON.parse(localStorage.getItem(key));
    }
    return found;
  }, "deck-heroes:" + folder);
  const load = () => started(page);
  const adShown = () => canvasShows(page, add(at.adClose, [-14, 0]), adCloseColour);
  // The splash's app-open ad, then the entry screen, with the menu grown by the first press.
  const toEntryMenu = async () => {
    for (let waited = 0; !(await adShown()) && waited < 6000; waited += 100) await sleep(100);
    if (await adShown()) await tap(at.adClose, 800);
    await sleep(5000);
    await tap(at.anywhere, 1500);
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

  // --- Load a copy: the file picker takes the download, and the game asks before it replaces
  // anything. Cancel keeps the progress as it is; Replace brings the copy back.
  await openMenu();  // folds the panel in
  await openMenu();
  const pick = async (path) => {
    const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 5000 }), tap(at.loadCopy, 0)]);
    await chooser.accept([path]);
    await sleep(1500);
  };
  await pick(copyPath);
  await screenshot("copy-question");
  check(JSON.stringify(await stored()) === JSON.stringify(changed), "asked, the progress is not yet replaced");
  await tap(at.cancelReplace, 1200);
  check(JSON.stringify(await stored()) === JSON.stringify(changed), "Cancel keeps the progress as it is");
  await pick(copyPath);
  await tap(at.replace, 2500);
  const loaded = await stored();
  check(Object.entries(progress).every(([id, text]) => loaded.saved[id] === text) && !("level_stars_4" in loaded.saved),
        `Replace: the storage holds the copy's progress again (coins ${loaded.saved.total_coins_})`);
  check(loaded.preferences.character_need_lvlup_Knight === 1, "the level-up owed is the copy's");
  check(loaded.preferences.ConsentDecision === 2, "the device keeps its consent answer");
  await screenshot("copy-loaded");

  // --- A copy cut short: refused, nothing changes.
  const cutPath = join(downloads, "cut.json");
  const text = readFileSync(copyPath, "utf8");
  writeFileSync(cutPath, text.slice(0, Math.floor(text.length / 2)));
  await sleep(4000);  // the notice goes
  await tap(at.anywhere, 1500);  // the fresh entry screen grows its menu
  await openMenu();
  await pick(cutPath);
  await screenshot("copy-refused");  // the notice says why
  await tap(at.replace, 1500);  // where Replace would be: a refused file asks nothing
  const after = await stored();
  check(JSON.stringify(after) === JSON.stringify(loaded), "a copy cut short changes nothing");

  check(errors.length === 0, `no console errors${errors.length ? ":\n  " + errors.join("\n  ") : ""}`);
} finally {
  await browser.closeAll();
  server.close();
  rmSync(downloads, { recursive: true, force: true });
}
finish();
