// The web build in a real browser: headless Chromium emulating a phone (390 x 844 CSS pixels,
// pixel ratio 3, touch) plays the game as a new player would, with taps only:
//   splash: the consent form, drawn over the app-open ad, refused on the first visit (a tap where
//   the ad's close button lies under it leaves the form up) -> the ad closed with its close
//   button -> entry screen (a link opens a new tab) -> Play -> the map (the tutorial's welcome
//   confirmed) -> level 1, which sends a new player to the heroes (the hint confirmed) -> the
//   Knight into the deck -> Battle -> one move (a screenshot);
//   reload in the middle of the level: the deck and the level are still saved, and a tap on the
//   map's level now starts it at once -> the battle's last hint confirmed -> the level played to
//   its win (three stars), the level end's interstitial closed, Next ->
//   reload after the win: the stars and the next level are kept; a second tab then says "Deck
//   Heroes is open in another tab" and does not start.
// Every reload opens with an app-open ad, which the test closes. Then a first visit on a tablet
// (768 x 1024, 3:4, the game's screen between bars) in a browser without WebGL (the page's
// software picture): its consent form refused, then its app-open ad closed, each with a tap
// where the game draws the button on that screen.
// It fails on a console error (the ads controller's diagnostics aside) or an uncaught exception,
// a canvas that is blank or one colour, a canvas not at device pixels, a page that does not draw
// through WebGL where the browser has it or not in software where it has none, sound before the page is
// touched or none once the entry screen's music should play (an analyser on the game's audio
// output), an ad or a consent form that does not show or close, or lost progress.
// It also reports the time from navigation to the first drawn frame and the frame times while
// the level is played (the game's own work per frame and the browser's frame intervals).
//
//   node browser-test.mjs --page-dir build/web [--screenshots DIR] [--chromium /usr/bin/chromium]
//                         [--puppeteer PATH_TO_puppeteer-core]
import { resolve } from "node:path";
import { serve } from "./serve.mjs";
import { commandLine, checks, launch, openPhone, tap, screenshot, started, canvasShows, sleep, phoneAgent, tabletAgent }
  from "./browser-kit.mjs";
import { phone, tablet, tapPoints, add, adCloseColour, consentCardColour } from "./tap-points.mjs";

const options = commandLine();
const { check, finish } = checks("web test");

const server = await serve(options["page-dir"], 0);
const origin = `http://127.0.0.1:${server.address().port}/`;
// Through WebGL, which this headless browser has only on the CPU (where the page would choose
// its software picture by itself).
const url = `${origin}?draw=webgl`;
const browser = await launch(options, ["--autoplay-policy=user-gesture-required"]);

const errors = [];
let shot = 0;
// A fresh page of `view` CSS pixels at `scale` device pixels each, touch only, and what the test
// does with it.
async function openPage(context, view, scale, agent) {
  const page = await openPhone(context, view, scale, errors, { agent });
  // Every vibration the game asks for, and its answer.
  await page.evaluateOnNewDocument(() => {
    window.vibrations = [];
    navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return true; };
  });
  const at = tapPoints(view);
  const visit = { page, at };

  visit.screenshot = async (name) => {
    if (await screenshot(options, page, name)) ++shot;
  };
  // Distinct colours among a grid of canvas pixels (quantised to 4 bits a channel).
  visit.canvasColours = () => page.evaluate(() => {
    const canvas = Module.canvas;
    const data = DeckPage.canvasPixels(0, 0, canvas.width, canvas.height);
    const seen = new Set();
    for (let y = 0; y < canvas.height; y += 23)
      for (let x = 0; x < canvas.width; x += 17) {
        const i = (y * canvas.width + x) * 4;
        seen.add(((data[i] >> 4) << 8) | ((data[i + 1] >> 4) << 4) | (data[i + 2] >> 4));
      }
    return seen.size;
  });
  visit.waitFrames = async (count) => {
    const start = await page.evaluate(() => DeckPage.frames);
    await page.waitForFunction((n) => DeckPage.frames >= n, { timeout: 60000 }, start + count);
  };
  visit.tap = (point, settle) => tap(page, point, settle);
  // A saved value as the browser's storage holds it (JSON text), by its identifier.
  visit.stored = (id) => page.evaluate((name) => {
    for (let i = 0; i < localStorage.length; ++i) {
      const key = localStorage.key(i);
      if (key.startsWith(DeckPage.prefix) && key.endsWith("/" + name)) return localStorage.getItem(key);
    }
    return null;
  }, id);
  visit.load = async () => {
    await started(page, 0);
    await visit.waitFrames(10);
  };
  visit.shows = (point, colour) => canvasShows(page, point, colour);
  // A full-screen ad holds the game until its close button is tapped: is it on the screen (the
  // close button's colour beside its cross)?
  visit.adShown = () => visit.shows(add(at.adClose, [-14, 0]), adCloseColour);
  // Waits for an ad (the service answers a load in half a second) and closes it as a player would.
  visit.closeAd = async (what, shotName, timeout = 6000) => {
    const until = Date.now() + timeout;
    while (!(await visit.adShown()) && Date.now() < until) await sleep(100);
    const shown = await visit.adShown();
    check(shown, `${what} shows`);
    if (!shown) return;
    await visit.screenshot(shotName);
    await visit.tap(at.adClose, 800);
    check(!(await visit.adShown()), `${what} closes with its close button`);
  };
  // Refuses the consent form as a player would, once it is up (the consent service answers in a
  // tenth of a second, 1.5 s into the splash). The form is drawn over the app-open ad, which opens
  // 2 s in: once that has opened, a tap where the ad's close button lies lands on the form.
  visit.formShown = () => visit.shows(at.consentCardEdge, consentCardColour);
  visit.refuseConsent = async (what, shotName, timeout = 6000) => {
    const until = Date.now() + timeout;
    while (!(await visit.formShown()) && Date.now() < until) await sleep(100);
    const shown = await visit.formShown();
    check(shown, `${what} shows`);
    if (!shown) return;
    await sleep(1000);  // the app-open ad opens under it
    check(await visit.formShown(), `${what} is drawn over the app-open ad`);
    // The ad's close button lies under the form: the tap lands on the form, and the ad stays
    // (closeAd finds it afterwards).
    await visit.tap(at.adClose, 800);
    check(await visit.formShown(), `${what} stays when the ad's close button under it is tapped`);
    await visit.screenshot(shotName);
    await visit.tap(at.noConsent, 1200);
    check(!(await visit.formShown()), `${what} closes with "Do not consent"`);
  };
  // The loudest sample the page's sound has reached since the last call: an analyser on the
  // output of the game's audio device (SDL's script processor), read every 20 ms.
  visit.listen = () => page.evaluate(() => {
    const audio = Module.SDL2 && Module.SDL2.audio, context = Module.SDL2 && Module.SDL2.audioContext;
    if (!audio || !audio.scriptProcessorNode || !context) return false;
    if (!window.soundProbe) {
      const analyser = context.createAnalyser();
      analyser.fftSize = 2048;
      audio.scriptProcessorNode.connect(analyser);
      const mute = context.createGain();  // pulls the analyser along without being heard twice
      mute.gain.value = 0;
      analyser.connect(mute);
      mute.connect(context.destination);
      const samples = new Float32Array(analyser.fftSize);
      window.soundProbe = { peak: 0 };
      setInterval(() => {
        analyser.getFloatTimeDomainData(samples);
        for (const sample of samples) window.soundProbe.peak = Math.max(window.soundProbe.peak, Math.abs(sample));
      }, 20);
    }
    window.soundProbe.peak = 0;
    return true;
  });
  visit.soundPeak = () => page.evaluate(() => (window.soundProbe ? window.soundProbe.peak : 0));
  return visit;
}

try {
  const visit = await openPage(browser, phone, 3, phoneAgent);
  const { page, at, tap, stored, load, screenshot, canvasColours, closeAd } = visit;

  const splashSeconds = 5;  // the splash's loading bar leads on to the entry screen by itself

  // --- First visit.
  await page.goto(url);
  await load();
  const first = await page.evaluate(() => ({ at: DeckPage.firstFrameAt, width: Module.canvas.width,
                                             height: Module.canvas.height }));
  check(first.width === 1170 && first.height === 2532, `canvas at device pixels (${first.width} x ${first.height})`);
  check((await canvasColours()) > 8, "the splash is drawn");
  const drawnBy = await page.evaluate(() => DeckPage.renderer);
  check(drawnBy === "opengles2", `the page draws through WebGL (${drawnBy})`);
  await screenshot("splash");

  check(await visit.listen(), "the game's audio device is open");
  await sleep(1000);
  check((await visit.soundPeak()) === 0, "no sound before the page is touched (the browser holds it)");
  await visit.refuseConsent("the consent form", "consent");  // the first taps
  await closeAd("the splash's app-open ad under it", "app-open-ad");
  await sleep(splashSeconds * 1000);
  // The entry screen starts the music: the page must be heard.
  await visit.listen();
  await tap(at.anywhere, 1200);
  for (let waited = 0; (await visit.soundPeak()) < 0.01 && waited < 3000; waited += 100) await sleep(100);
  const peak = await visit.soundPeak();
  check(peak >= 0.01, `the page plays sound once touched (peak ${peak.toFixed(3)} of full scale)`);
  await screenshot("entry");
  const opened = new Promise((done) => browser.once("targetcreated", (target) => done(target.url())));
  await tap(at.website, 500);
  const link = await Promise.race([opened, sleep(5000).then(() => null)]);
  check(link === "https://deckheroes.example.com/", `a link opens in a new tab (${link})`);
  for (const other of await browser.pages()) if (other !== page) await other.close();
  await page.bringToFront();

  await tap(at.play, 1200);
  await screenshot("map");
  await tap(at.mapWelcomeOk, 800);  // the tutorial's welcome
  await tap(at.mapLevel1, 1500);  // no deck yet: the heroes
  await tap(at.heroesOk, 800);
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
  check(coinsBefore !== null && (await stored("total_coins_")) === coinsBefore,
        `the coins are kept across a reload (${coinsBefore})`);
  await closeAd("the app-open ad after the reload", "app-open-ad-reload");
  await sleep(splashSeconds * 1000);  // the consent is kept: no window this time
  await tap(at.anywhere, 1200);
  await tap(at.play, 1200);
  await tap(at.mapLevel1, 1500);  // the deck is kept: the level starts
  await tap(at.startWindow, 1000);
  await tap(at.battleRulesOk, 800);  // the tutorial's last hint, waiting since the coins
  check((await stored("TutorialStepNumber_")) === "9",
        `the tutorial is followed to its end (step ${await stored("TutorialStepNumber_")})`);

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
  const frames = await page.evaluate(() => ({ work: DeckPage.workTimes.slice(), intervals: window.intervals.slice(1) }));
  await closeAd("the level end's interstitial", "interstitial", 10000);
  await sleep(9000);  // the win window's show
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
  await closeAd("the app-open ad after the win", "app-open-ad-after-win");
  await sleep(splashSeconds * 1000);
  await tap(at.anywhere, 1200);
  await tap(at.play, 1500);
  check((await canvasColours()) > 8, "the map is drawn after the reload");
  await screenshot("map-after-win");

  // --- A second tab of the same profile while the game runs in this one: it says so and does not
  // start (two tabs would be two writers on one store).
  const secondTab = await page.browserContext().newPage();
  await secondTab.goto(url);
  await sleep(3000);
  // The loading screen's words (web/shell.html), which a screen reader hears too.
  const secondStatus = await secondTab.evaluate(() => document.getElementById("loading-error").textContent);
  const secondFrames = await secondTab.evaluate(() => (window.DeckPage ? DeckPage.frames : 0));
  check(secondStatus === "Deck Heroes is open in another tab" && secondFrames === 0,
        `a second tab says the game is open in another tab ("${secondStatus}", ${secondFrames} frames)`);
  await secondTab.close();

  // --- The graphics card's context taken from the page (as a phone may in the background) and
  // given back: the page starts again from its saves and draws.
  await page.evaluate(() => {
    window.lostContext = Module.canvas.getContext("webgl").getExtension("WEBGL_lose_context");
    lostContext.loseContext();
  });
  await page.waitForFunction(() => DeckPage.contextLost === true, { timeout: 10000 });
  const restarted = page.waitForNavigation({ timeout: 60000 });
  await page.evaluate(() => lostContext.restoreContext());
  await restarted;
  await load();
  check((await canvasColours()) > 8 && (await page.evaluate(() => DeckPage.renderer)) === "opengles2",
        "after the graphics card's context was lost and restored, the page starts again and draws");
  check((await stored("total_level_")) === "1", "the saves are kept across a lost context");

  // --- Asked for nothing, the page draws through WebGL only on a graphics card: this browser's
  // WebGL draws on the CPU (SwiftShader), so the page draws in software.
  const ownContext = await browser.createBrowserContext();
  const plain = await ownContext.newPage();
  await plain.goto(origin);
  await plain.waitForFunction(() => window.DeckPage && DeckPage.renderer, { timeout: 60000 });
  const plainDraw = await plain.evaluate(() => {
    const probe = document.createElement("canvas").getContext("webgl");
    const info = probe && probe.getExtension("WEBGL_debug_renderer_info");
    return { renderer: DeckPage.renderer, webgl: info ? probe.getParameter(info.UNMASKED_RENDERER_WEBGL) : "none" };
  });
  const onCpu = /swiftshader|llvmpipe|softpipe|software|basic render/i.test(plainDraw.webgl) || plainDraw.webgl === "none";
  check(plainDraw.renderer === (onCpu ? "software" : "opengles2"),
        `asked for nothing, the page draws with ${plainDraw.renderer} (the browser's WebGL: ${plainDraw.webgl})`);
  await ownContext.close();

  // --- A tablet (3:4): the game's 9:16 screen between bars at its sides; the app-open ad and the
  // consent form cover that screen, and their buttons are where they are drawn. Its browser has
  // no WebGL, so the page draws in software there (a first visit: a profile of its own).
  const noWebGL = await launch(options, ["--autoplay-policy=user-gesture-required", "--disable-webgl"]);
  try {
    const wide = await openPage(noWebGL, tablet, 2, tabletAgent);
    await wide.page.goto(url);
    await wide.load();
    const tabletDrawnBy = await wide.page.evaluate(() => DeckPage.renderer);
    check(tabletDrawnBy === "software", `without WebGL the page draws in software (${tabletDrawnBy})`);
    check((await wide.canvasColours()) > 8, "without WebGL the splash is drawn");
    await wide.refuseConsent("the consent form on a tablet", "consent-tablet");
    await wide.closeAd("the app-open ad on a tablet", "app-open-ad-tablet");
  } finally {
    await noWebGL.closeAll();
  }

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
  await browser.closeAll();
  server.close();
}
finish();
