// Where the game draws its buttons on a page, for the browser tests and the browser benchmark
// (bench/web-bench.mjs).
import { readFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

// Where to tap, worked out as the game lays out a page's screen, from the game's own layout
// constants (read from its sources, so a moved button moves the tap with it). The screen is 1080
// pixels wide and as tall as the page's shape makes it, never shorter than 9:16; a page wider than
// 9:16 shows the 9:16 screen between bars at its sides (platform/Camera.h). The camera fit shows
// half a height of 950 / (width / height) x 0.5625 world units (shell::CameraOrtoFix), world
// (0, 0) at the screen's centre, y up; a node anchored to the top or bottom edge keeps its
// distance from that edge of the 1080 x 1920 reference screen (platform::ScreenEdgeAnchor). The
// overlay counts screen pixels from the bottom-left corner; a full-screen panel
// (platform::OverlayPanel) lays its pieces out around the screen's centre, each kept at its
// distance from the top edge, the bottom edge or the centre.
export const phone = { width: 390, height: 844 };   // CSS pixels, a tall phone (9:19.5)
export const tablet = { width: 768, height: 1024 };  // a wide one (3:4): the screen between bars
function screenOf(page) {
  const height = Math.max(1920, (1080 * page.height) / page.width);
  const cssPerPixel = Math.min(page.width / 1080, page.height / height);
  return { height, cssPerPixel, left: (page.width - 1080 * cssPerPixel) / 2,
           top: (page.height - height * cssPerPixel) / 2 };
}
function world(screen, [x, y], edge) {
  const halfVisible = (950 / (1080 / screen.height)) * 0.5625;
  const edgeShift = { top: halfVisible - 960, bottom: 960 - halfVisible };
  const unitsPerPixel = (2 * halfVisible) / screen.height;
  const shifted = y + (edge ? edgeShift[edge] : 0);
  return [screen.left + (x / unitsPerPixel + 540) * screen.cssPerPixel,
          screen.top + (screen.height / 2 - shifted / unitsPerPixel) * screen.cssPerPixel];
}
// A point of a full-screen panel, given around the reference screen's centre, kept at `place`.
function panel(screen, [x, y], place = "centre") {
  const grown = screen.height - 1920;
  const shifted = y + (place === "top" ? grown / 2 : place === "bottom" ? -grown / 2 : 0);
  return [screen.left + (540 + x) * screen.cssPerPixel, screen.top + (screen.height / 2 - shifted) * screen.cssPerPixel];
}
// A point of the overlay (screen pixels from the bottom-left of the 1080 x 1920 reference screen)
// on a node kept at its distance from the top edge: the settings menu, its panel and questions.
function topOverlay(screen, [x, y]) {
  return [screen.left + x * screen.cssPerPixel, screen.top + (1920 - y) * screen.cssPerPixel];
}
export const add = (a, b) => [a[0] + b[0], a[1] + b[1]];

const sourceRoot = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const sources = {};
export function source(file) { return (sources[file] ??= readFileSync(join(sourceRoot, file), "utf8")); }
// The numbers of the braces that follow a piece of a file (a constant's `Name{`, or a call quoted
// from the code), nested braces flattened.
function numbersAfter(file, text) {
  const from = source(file).indexOf(text);
  if (from < 0) throw new Error(`${file}: "${text}" not found; the tap points need it`);
  let at = source(file).indexOf("{", from + text.length - 1), depth = 0, end = at;
  do {
    const c = source(file)[end++];
    if (c === "{") ++depth;
    if (c === "}") --depth;
  } while (depth > 0);
  return source(file).slice(at, end).match(/-?\d+(\.\d+)?/g).map(Number);
}
// A constant's one number (`Name = -640;`) and a point constant's x and y.
const number = (file, name) => Number(source(file).match(new RegExp(`\\b${name} = (-?[\\d.]+)`))[1]);
const vec = (file, name) => numbersAfter(file, ` ${name}{`).slice(0, 2);

const entry = "scenes/entry/EntryLayout.h", map = "scenes/map/MapLayout.h", inventory = "scenes/inventory/InventoryLayout.h";
const battle = "scenes/battle/BattleLayout.h", ads = "platform/ads/LocalAdsLayout.h";
const consent = "platform/ConsentFormLayout.h", hints = "scenes/TutorialLayout.h";
const tutorial = JSON.parse(source("content/data/tutorial.json"));
const colour = (file, name) => numbersAfter(file, ` ${name}{`).slice(0, 3).map((c) => Math.round(c * 255));
const mapPathX = numbersAfter(map, " PathX{"), mapFirstY = number(map, "FirstPointY");
const frontRow = numbersAfter(battle, " FrontRow{");  // per slot: x, y, z, turn, scale
const consentCard = vec(consent, "CardPosition"), consentCardSize = vec(consent, "CardSize");
const settings = "scenes/SettingsLayout.h", copies = "scenes/CopyButtonsLayout.h";
const menuAt = vec(settings, "MenuPosition"), panelPoints = numbersAfter(settings, " Points{");
const panelPoint = (i) => add(menuAt, panelPoints.slice(3 * i, 3 * i + 2));
const questionAt = vec(copies, "QuestionPosition");

// The tap points on a page of this size.
export function tapPoints(page) {
  const screen = screenOf(page);
  // A tutorial step's confirm button in a scene: under its box.
  const confirmOf = (step, scene) => {
    const place = tutorial.steps[step].shownIn.find((shown) => shown.scene === scene);
    return world(screen, add(place.box, vec(hints, "ConfirmOffset")), place.edge);
  };
  const at = (point, edge) => world(screen, point, edge);
  return {
    // The ad's close button keeps to the top edge; the consent form's card stays in the middle.
    adClose: panel(screen, vec(ads, "ClosePosition"), "top"),
    noConsent: panel(screen, add(consentCard, vec(consent, "DoNotConsentPosition"))),
    // Inside the card's left margin, beside its text.
    consentCardEdge: panel(screen, add(consentCard, [-consentCardSize[0] / 2 + 16, 0])),
    anywhere: at(vec(entry, "PressPosition")),
    play: at(vec(entry, "PlayPosition")),
    website: at(numbersAfter(entry, " LinkPositions{").slice(0, 2)),
    mapWelcomeOk: confirmOf(0, "MapScene"),
    mapLevel1: at([mapPathX[0] + number(map, "PathShiftX"), mapFirstY]),
    heroesOk: confirmOf(2, "InventoryScene"),
    collectionFirst: at([numbersAfter(inventory, " CollectionX{")[0], number(inventory, "CollectionY")]),
    deckSlot0: at([numbersAfter(inventory, " DeckX{")[0], number(inventory, "DeckY")]),
    battle: at(vec(inventory, "BattleButtonPosition"), "bottom"),
    startWindow: at([0, 0]),
    deckCard: at(vec(battle, "DeckPosition"), "bottom"),
    frontLeft: at(frontRow.slice(0, 2)),
    frontMiddle: at(frontRow.slice(5, 7)),
    battleRulesOk: confirmOf(8, "GameScene"),
    next: at(vec(battle, "NextButtonPosition")),
    // The settings menu's button and, open, its panel's buttons; the question "Load a copy" asks.
    menu: topOverlay(screen, menuAt),
    sound: topOverlay(screen, panelPoint(0)),
    music: topOverlay(screen, panelPoint(1)),
    vibration: topOverlay(screen, panelPoint(2)),
    policy: topOverlay(screen, panelPoint(3)),
    restart: topOverlay(screen, panelPoint(4)),
    consentAgain: topOverlay(screen, add(menuAt, vec(settings, "ConsentPoint"))),
    saveCopy: topOverlay(screen, add(menuAt, vec(settings, "SavePoint"))),
    loadCopy: topOverlay(screen, add(menuAt, vec(settings, "LoadPoint"))),
    replace: topOverlay(screen, add(questionAt, vec(copies, "ReplacePosition"))),
    cancelReplace: topOverlay(screen, add(questionAt, vec(copies, "CancelPosition"))),
  };
}
// The ad's close button and the consent form's card are drawn in these colours.
export const adCloseColour = colour(ads, "CloseColor"), consentCardColour = colour(consent, "CardColor");
