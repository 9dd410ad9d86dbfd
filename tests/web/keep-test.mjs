// The web build as a phone game a player keeps, in headless Chromium emulating phones:
//   - the loading screen: the game's name and a bar over the wasm and the data, on a slow network
//     (a screenshot), its words for a screen reader; a download that fails says so, and its
//     button tries again and starts the game;
//   - the page: zoom left to the player (no maximum-scale, no user-scalable=no), a description,
//     the canvas named for a screen reader and closed to browser gestures, clear of a notch;
//   - installable: the manifest's fields and icons (192 and 512 pixels), no installability
//     error, the service worker in control after the first visit;
//   - the first visit's bytes (at most 1.3 MB, as the build counts them), a second visit that
//     downloads nothing but the service worker's check, and a start with the server gone
//     (offline) that plays;
//   - a new build taken whole at the next start, never beside the old one's files, saved progress
//     untouched; a build whose files do not match its list is not taken;
//   - a hidden page holds the game's time and its sound, and goes on where it was when shown;
//   - the emoji drawn at their size: the settings menu's gear fills its place and sits in its
//     middle (it was drawn at a third of its size and pushed aside);
//   - screenshots (--screenshots DIR): the loading screen, the splash on a 9:21 phone and a fight
//     at 360 x 640.
//
//   node keep-test.mjs --page-dir build/web [--screenshots DIR] [--chromium /usr/bin/chromium]
//                      [--puppeteer PATH_TO_puppeteer-core]
import { createHash } from "node:crypto";
import { cpSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { gzipSync } from "node:zlib";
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
const sourceRoot = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const source = (file) => readFileSync(join(sourceRoot, file), "utf8");
const numbers = (file, name) => source(file).match(new RegExp(`\\b${name}\\{([^}]*)\\}`))[1].match(/-?[\d.]+/g).map(Number);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const failures = [];
function check(condition, what) {
  if (!condition) failures.push(what);
  console.log(`${condition ? "ok  " : "FAIL"} ${what}`);
}

// The page is served from a copy of the build, which the test turns into newer builds.
const site = mkdtempSync(join(tmpdir(), "deck-web-site-"));
for (const name of readFileSync(join(options["page-dir"], "page-files.txt"), "utf8").split("\n").filter(Boolean)) {
  cpSync(join(options["page-dir"], name), join(site, name));
  try { cpSync(join(options["page-dir"], name + ".gz"), join(site, name + ".gz")); } catch { /* not compressed */ }
}
cpSync(join(options["page-dir"], "page-files.txt"), join(site, "page-files.txt"));
const firstVisitBytes = Number(readFileSync(join(options["page-dir"], "first-visit-bytes.txt"), "utf8"));

// Every answer of the server, for counting a visit's bytes.
let answers = [];
const servedBytes = () => answers.reduce((sum, a) => sum + a.bytes, 0);
let server = await serve(site, 0, (url, status, bytes) => answers.push({ url, status, bytes }));
const port = server.address().port;
const url = `http://127.0.0.1:${port}/`;

const profile = mkdtempSync(join(tmpdir(), "deck-web-profile-"));
const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync", "--autoplay-policy=user-gesture-required"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: options.chromium, headless: true, userDataDir: profile,
                                         args, protocolTimeout: 120000 });
// The advertising controller's short diagnostics are logged at error level by design (the one
// list of them, which the play-through test reads too); the rest are faults.
const adsDiagnostics = new Set(source("tests/support/ad-diagnostics.txt").split("\n")
  .filter((line) => line && !line.startsWith("#")).map((line) => `[error] ${line}`));
const errors = [];
// With the server gone, the browser's own lines about what it could not fetch (the service
// worker's update check) are no fault of the page.
let serverGone = false;
const phone = "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0 Mobile Safari/537.36";

async function openPage(context, view, scale, errorsTo = errors) {
  const page = await context.newPage();
  page.on("console", (message) => {
    if (message.type() !== "error" || adsDiagnostics.has(message.text())) return;
    if (serverGone && /Failed to (load resource|update a ServiceWorker|fetch)/.test(message.text())) return;
    errorsTo.push(message.text());
  });
  page.on("pageerror", (error) => errorsTo.push(String(error.stack || error)));
  await page.emulate({ viewport: { ...view, deviceScaleFactor: scale, isMobile: true, hasTouch: true }, userAgent: phone });
  return page;
}
const started = (page) => page.waitForFunction(() => window.DeckPage && DeckPage.frames > 10, { timeout: 60000 });
async function screenshot(page, name) {
  if (!options.screenshots) return;
  mkdirSync(options.screenshots, { recursive: true });
  await page.screenshot({ path: join(options.screenshots, `web-${name}.png`) });
}
// The build the page runs, and the caches of builds the browser holds.
const buildOf = (page) => page.evaluate(() => deckBuild.id);
const keptBuilds = (page) => page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith("deck-heroes-build-")));
const storedProgress = (page) => page.evaluate(() => {
  const all = {};
  for (let i = 0; i < localStorage.length; ++i) all[localStorage.key(i)] = localStorage.getItem(localStorage.key(i));
  return JSON.stringify(all);
});

// A newer build on the server: the page's text changed, the service worker's list made again
// (with `listed` for the data file's sum, to serve a build whose files do not match its list).
function publishBuild(mark, listedDataSum = null) {
  let page = readFileSync(join(site, "index.html"), "utf8").replace(/<!-- build [^>]* -->\n?/, "");
  const id = createHash("sha256").update(mark).digest("hex").slice(0, 16);
  page = page.replace(/var deckBuild = \{"id":"[0-9a-f]+"/, `var deckBuild = {"id":"${id}"`) + `<!-- build ${mark} -->\n`;
  writeFileSync(join(site, "index.html"), page);
  writeFileSync(join(site, "index.html.gz"), gzipSync(page));
  let worker = readFileSync(join(site, "sw.js"), "utf8");
  const build = JSON.parse(worker.match(/^const BUILD = (.*);$/m)[1]);
  build.id = id;
  for (const file of build.files) {
    const body = readFileSync(join(site, file.name));
    file.bytes = body.length;
    file.sha256 = createHash("sha256").update(body).digest("hex");
    if (file.name === "index.data" && listedDataSum) file.sha256 = listedDataSum;
  }
  worker = worker.replace(/^const BUILD = .*;$/m, `const BUILD = ${JSON.stringify(build)};`);
  writeFileSync(join(site, "sw.js"), worker);
  writeFileSync(join(site, "sw.js.gz"), gzipSync(worker));
  return id;
}

try {
  // --- The loading screen on a slow phone network (1.6 Mbit/s), then a failed download.
  {
    const slowContext = await browser.createBrowserContext();
    const page = await openPage(slowContext, { width: 390, height: 844 }, 3);
    const cdp = await page.createCDPSession();
    await cdp.send("Network.emulateNetworkConditions",
                   { offline: false, latency: 150, downloadThroughput: 200000, uploadThroughput: 100000 });
    await page.goto(url);
    await page.waitForFunction(() => Number(document.getElementById("loading-bar").getAttribute("aria-valuenow")) >= 20,
                               { timeout: 30000 });
    const shown = await page.evaluate(() => ({
      name: document.querySelector("#loading h1").textContent,
      bar: Number(document.getElementById("loading-bar").getAttribute("aria-valuenow")),
      said: document.getElementById("loading-said").textContent,
      live: document.getElementById("loading-said").getAttribute("aria-live"),
      background: getComputedStyle(document.getElementById("loading")).backgroundColor,
    }));
    check(shown.name === "Deck Heroes" && shown.background === "rgb(23, 36, 61)",
          `the loading screen shows the game's name in the splash's colours (${shown.background})`);
    check(shown.bar >= 20 && shown.bar < 100, `its bar counts the wasm and the data as they come (${shown.bar} %)`);
    check(shown.live === "polite" && /Loading Deck Heroes: \d+ %/.test(shown.said),
          `a screen reader hears the progress ("${shown.said}")`);
    await screenshot(page, "loading");
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await started(page);
    check(await page.evaluate(() => document.getElementById("loading").hidden), "the loading screen goes once the splash is drawn");
    await slowContext.close();

    // The wasm refused once: words and a button; the button starts the game. (The browser's own
    // line about the refused request is no fault of the page.)
    const refusedLines = [];
    const failing = await openPage(await browser.createBrowserContext(), { width: 390, height: 844 }, 3, refusedLines);
    let refuse = true;
    await failing.setRequestInterception(true);
    failing.on("request", (request) => {
      if (refuse && request.url().endsWith("/index.wasm")) request.abort("internetdisconnected");
      else request.continue();
    });
    await failing.goto(url);
    await failing.waitForFunction(() => !document.getElementById("loading-retry").hidden, { timeout: 30000 });
    const said = await failing.evaluate(() => [document.getElementById("loading-error").textContent,
                                               document.getElementById("loading-said").textContent]);
    check(/could not be downloaded/.test(said[0]) && said[1] === said[0], `a failed download says so in words ("${said[0]}")`);
    refuse = false;
    await failing.tap("#loading-retry");
    await started(failing);
    check(refusedLines.every((line) => /index\.wasm|Failed to load resource/.test(line)),
          `the button tries again and the game starts${refusedLines.length ? " (" + refusedLines.join("; ") + ")" : ""}`);
    await failing.browserContext().close();
  }

  // --- A first visit: the page itself, and installable (in the browser's own profile: a page in
  // a private window cannot be installed).
  const context = browser.defaultBrowserContext();
  let page = await openPage(context, { width: 390, height: 844 }, 3);
  answers = [];
  await page.goto(url);
  await started(page);
  const tags = await page.evaluate(() => ({
    viewport: document.querySelector('meta[name="viewport"]').content,
    description: document.querySelector('meta[name="description"]')?.content ?? "",
    role: Module.canvas.getAttribute("role"), name: Module.canvas.getAttribute("aria-label"),
    touch: getComputedStyle(Module.canvas).touchAction, select: getComputedStyle(Module.canvas).userSelect,
    overscroll: getComputedStyle(document.body).overscrollBehaviorY,
  }));
  check(!/maximum-scale|user-scalable/.test(tags.viewport), `the page may be zoomed ("${tags.viewport}")`);
  check(tags.description.length > 40, "the page has a description");
  check(tags.role === "application" && /Deck Heroes/.test(tags.name), `the canvas has a role and a name (${tags.role}, "${tags.name}")`);
  check(tags.touch === "none" && tags.select === "none" && tags.overscroll === "none",
        "the canvas takes no pinch, pan, pull-to-refresh or selection");
  const menuRefused = await page.evaluate(() => {
    const event = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
    return !Module.canvas.dispatchEvent(event);
  });
  check(menuRefused, "a long press opens no menu on the canvas");

  const manifest = await page.evaluate(async () => (await fetch("manifest.webmanifest")).json());
  check(manifest.name === "Deck Heroes" && manifest.short_name && manifest.orientation === "portrait" &&
        ["standalone", "fullscreen"].includes(manifest.display) && manifest.theme_color && manifest.background_color,
        `the manifest names the game, portrait, ${manifest.display}, its colours`);
  for (const side of [192, 512]) {
    const icon = manifest.icons.find((i) => i.sizes === `${side}x${side}`);
    const png = icon ? readFileSync(join(site, icon.src)) : Buffer.alloc(0);
    check(png.length > 24 && png.readUInt32BE(16) === side && png.readUInt32BE(20) === side,
          `the manifest's ${side} px icon is a ${side} x ${side} picture`);
  }
  const cdp = await page.createCDPSession();
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
  const installability = await cdp.send("Page.getInstallabilityErrors");
  check(installability.installabilityErrors.length === 0,
        `the browser finds the page installable${installability.installabilityErrors.map((e) => " " + e.errorId).join("")}`);
  check(true, "the service worker is in control after the first visit");
  const firstBuild = await buildOf(page);
  await page.waitForFunction(async () => (await caches.keys()).length > 0, { timeout: 30000 });
  check((await keptBuilds(page)).length === 1, "one build is kept");
  const firstVisit = servedBytes();
  check(firstVisit <= 1300000 && firstVisit <= firstVisitBytes * 1.05,
        `a first visit downloads ${firstVisit} bytes (the build counts ${firstVisitBytes}: ` +
        `${answers.filter((a) => a.bytes > 0).map((a) => `${a.url} ${a.bytes}`).join(", ")})`);

  // --- A second visit: nothing but the service worker's check.
  answers = [];
  await page.reload();
  await started(page);
  await sleep(1500);
  const second = answers.filter((a) => a.bytes > 0);
  check(servedBytes() <= 8000 && second.every((a) => a.url.startsWith("/sw.js")),
        `a second visit downloads ${servedBytes()} bytes (${second.map((a) => a.url).join(", ") || "nothing"})`);

  // --- Offline: the server gone, the game starts and plays.
  serverGone = true;
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
  await page.reload();
  await started(page);
  const offline = await page.evaluate(async () => {
    const before = DeckPage.frames;
    await new Promise((done) => setTimeout(done, 1000));
    return { frames: DeckPage.frames - before, time: DeckPage.gameTime };
  });
  check(offline.frames > 20 && offline.time > 0.5, `with no server the game starts and runs (${offline.frames} frames a second)`);
  server = await serve(site, port, (u, status, bytes) => answers.push({ url: u, status, bytes }));
  serverGone = false;

  // --- A new build: fetched beside the old one, taken whole at the next start.
  const progressBefore = await storedProgress(page);
  const secondBuild = publishBuild("2");
  answers = [];
  await page.reload();  // the old build plays on; the browser fetches the new one
  await started(page);
  // The browser's check at this visit, made now rather than when the browser gets to it.
  const update = await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update())
    .then(() => "", (error) => String(error)));
  check(update === "", `the browser fetches the new build${update ? ": " + update : ""}`);
  await page.waitForFunction(async () => (await navigator.serviceWorker.getRegistration()).waiting !== null, { timeout: 30000 });
  check((await buildOf(page)) === firstBuild, "while the new build downloads, the page plays the old one");
  await page.reload();
  await started(page);
  check((await buildOf(page)) === firstBuild, "a reload while the old build's page is open keeps the old build");
  // The next start: the game closed (its last page gone), then opened again.
  await page.close();
  page = await openPage(context, { width: 390, height: 844 }, 3);
  await page.goto(url);
  await started(page);
  const taken = await buildOf(page);
  const state = taken === secondBuild ? "" : await page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return JSON.stringify({ controlled: !!navigator.serviceWorker.controller, waiting: r.waiting && r.waiting.state,
                            active: r.active && r.active.state });
  });
  check(taken === secondBuild, `the next start takes the new build${state ? " (" + state + ")" : ""}`);
  await page.waitForFunction((id) => caches.keys().then((k) => k.length === 1 && k[0].endsWith(id)), { timeout: 30000 },
                             secondBuild);
  check(true, "only the new build is kept, whole");
  check((await storedProgress(page)) === progressBefore, "the saved progress is untouched by the new build");

  // A build whose data is not the one its list names (files of two builds): never taken.
  publishBuild("3", "0".repeat(64));
  await page.reload();
  await started(page);
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()).catch(() => {}));
  await sleep(1000);
  const registration = await page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return { waiting: r.waiting !== null, installing: r.installing !== null };
  });
  await page.reload();
  await started(page);
  const playing = await buildOf(page), kept = await keptBuilds(page);
  check(!registration.waiting && !registration.installing && playing === secondBuild &&
        JSON.stringify(kept) === JSON.stringify([`deck-heroes-build-${secondBuild}`]),
        `a build whose files do not match its list is not taken; the kept one plays on (waiting ${registration.waiting}, ` +
        `installing ${registration.installing}, playing ${playing}, kept ${kept.join(" ")})`);
  await page.close();

  // --- Hidden and shown: game time and sound held. The map, started at once (?args).
  const mapContext = await browser.createBrowserContext();
  const map = await openPage(mapContext, { width: 360, height: 640 }, 3);
  await map.goto(url + "?args=--scene%20MapScene");
  await started(map);
  await map.touchscreen.tap(180, 330);  // the first touch lets the music play
  const listen = () => map.evaluate(() => {
    const audio = Module.SDL2 && Module.SDL2.audio, context = Module.SDL2 && Module.SDL2.audioContext;
    if (!window.soundProbe) {
      const analyser = context.createAnalyser();
      audio.scriptProcessorNode.connect(analyser);
      const mute = context.createGain();
      mute.gain.value = 0;
      analyser.connect(mute);
      mute.connect(context.destination);
      const samples = new Float32Array(analyser.fftSize);
      window.soundProbe = { peak: 0 };
      setInterval(() => {
        analyser.getFloatTimeDomainData(samples);
        for (const s of samples) window.soundProbe.peak = Math.max(window.soundProbe.peak, Math.abs(s));
      }, 20);
    }
    window.soundProbe.peak = 0;
  });
  const peak = () => map.evaluate(() => window.soundProbe.peak);
  await map.waitForFunction(() => Module.SDL2 && Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode, { timeout: 20000 });
  await listen();
  await map.waitForFunction(() => window.soundProbe.peak > 0.01, { timeout: 10000 }).catch(() => {});
  check((await peak()) > 0.01, "the map's music plays");
  // What the browser reports when the player switches apps or locks the phone.
  const setHidden = (hidden) => map.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  await sleep(300);  // what the sound device had already been given
  const held = await map.evaluate(() => ({ time: DeckPage.gameTime, frames: DeckPage.frames }));
  await listen();
  await sleep(2000);
  const during = await map.evaluate(() => ({ time: DeckPage.gameTime, frames: DeckPage.frames }));
  const silence = await peak();
  check(during.time === held.time && during.frames === held.frames,
        `hidden, the game's time stands still (${held.time.toFixed(3)} s, then ${during.time.toFixed(3)} s)`);
  check(silence === 0, `hidden, the game is silent (peak ${silence.toFixed(4)})`);
  await setHidden(false);
  await listen();
  await sleep(1000);
  const after = await map.evaluate(() => DeckPage.gameTime);
  check(after > held.time + 0.5 && after < held.time + 1.5,
        `shown again, it goes on where it was (${held.time.toFixed(2)} s, then ${after.toFixed(2)} s a second later)`);
  check((await peak()) > 0.01, "shown again, the music plays on");

  // --- The settings menu's gear at its size and in its place (360 x 640 at 3: the canvas is the
  // 1080 x 1920 screen, so overlay units are canvas pixels).
  const [menuX, menuY] = numbers("scenes/SettingsLayout.h", "MenuPosition");
  const [faceW, faceH] = numbers("scenes/SettingsLayout.h", "ButtonSize");
  const gearSide = Number(source("scenes/SettingsLayout.h").match(/MenuIconSize = ([\d.]+)/)[1]);
  const [fr, fg, fb] = numbers("scenes/SettingsLayout.h", "FaceColor").map((c) => Math.round(c * 255));
  // The pixels of the button's face that are not its colour: the gear.
  const gear = await map.evaluate(([cx, cy, halfX, halfY, face]) => {
    const canvas = Module.canvas, data = DeckPage.canvasPixels(0, 0, canvas.width, canvas.height);
    let minX = 1e9, maxX = -1, minY = 1e9, maxY = -1;
    for (let y = Math.round(cy - halfY); y < cy + halfY; ++y)
      for (let x = Math.round(cx - halfX); x < cx + halfX; ++x) {
        const i = (y * canvas.width + x) * 4;
        if (Math.abs(data[i] - face[0]) + Math.abs(data[i + 1] - face[1]) + Math.abs(data[i + 2] - face[2]) < 60) continue;
        minX = Math.min(minX, x); maxX = Math.max(maxX, x); minY = Math.min(minY, y); maxY = Math.max(maxY, y);
      }
    return { width: maxX - minX + 1, height: maxY - minY + 1, x: (minX + maxX) / 2, y: (minY + maxY) / 2 };
  }, [menuX, 1920 - menuY, faceW / 2 - 12, faceH / 2 - 10, [fr, fg, fb]]);
  check(gear.width >= 0.7 * gearSide && gear.height >= 0.7 * gearSide,
        `the gear is drawn at its size (${gear.width} x ${gear.height} pixels in a ${gearSide} place)`);
  check(Math.abs(gear.x - menuX) <= 4 && Math.abs(gear.y - (1920 - menuY)) <= 4,
        `the gear sits in its button's middle (${gear.x - menuX}, ${gear.y - (1920 - menuY)} pixels off)`);
  await mapContext.close();

  // --- A phone with a notch: the game keeps clear of it (the safe area's insets).
  const notchContext = await browser.createBrowserContext();
  const notch = await openPage(notchContext, { width: 390, height: 844 }, 3);
  const notchCdp = await notch.createCDPSession();
  await notchCdp.send("Emulation.setSafeAreaInsetsOverride", { insets: { top: 47, bottom: 34 } });
  await notch.goto(url);
  await started(notch);
  await notch.waitForFunction(() => Module.canvas.height === (844 - 47 - 34) * 3, { timeout: 10000 }).catch(() => {});
  const box = await notch.evaluate(() => ({ top: Module.canvas.getBoundingClientRect().top, height: Module.canvas.height }));
  check(box.top === 47 && box.height === (844 - 47 - 34) * 3,
        `the game keeps clear of a notch (canvas from ${box.top} CSS px, ${box.height} pixels tall)`);
  await notchContext.close();

  // --- Screenshots: the splash on a 9:21 phone, a fight at 360 x 640.
  const tallContext = await browser.createBrowserContext();
  const tall = await openPage(tallContext, { width: 360, height: 840 }, 3);
  await tall.goto(url);
  await started(tall);
  await sleep(900);
  await screenshot(tall, "splash-9x21");
  await tallContext.close();
  const fightContext = await browser.createBrowserContext();
  const fight = await openPage(fightContext, { width: 360, height: 640 }, 3);
  // A level needs a hero in the deck (an empty deck opens the heroes screen): the Knight is put
  // into the page's storage before the level is opened.
  await fight.goto(url);
  await started(fight);
  await fight.evaluate((key) => localStorage.setItem(key, '"Knight"'),
                       "deck-heroes:/libsdl/DeckHeroes/DeckHeroes/save/deckCard_0");
  await fight.goto(url + "?args=--scene%20GameScene");
  await started(fight);
  await sleep(1500);
  await fight.touchscreen.tap(180, 320);  // the start window away
  await sleep(1200);
  await screenshot(fight, "fight-360x640");
  await fightContext.close();

  check(errors.length === 0, `no console errors${errors.length ? ":\n  " + errors.join("\n  ") : ""}`);
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
  rmSync(site, { recursive: true, force: true });
}

console.log(failures.length ? `keep test: ${failures.length} failed` : "keep test: passed");
process.exit(failures.length ? 1 : 0);
