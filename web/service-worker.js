// The page's service worker: it keeps one build of the game whole (its page, script, wasm, data,
// manifest and icons) in a cache of the browser named after the build, and serves the game from
// there, so that after the first visit the game starts with the network off and a later visit
// downloads nothing but this file's check.
//
// A new build (a new sw.js) is fetched whole while the old one goes on playing: every file is
// checked against the size and SHA-256 the build lists, so a cache never holds files of two
// builds (a file of another build fails the install, which the browser tries again at the next
// visit). The new build waits while any page of the old one is open, and serves the page's next
// start (the browser activates it once the last such page is gone), so a page and its files are
// always one build. Only caches of this game's builds are removed; the saved progress (the page's
// localStorage) is never touched.
const BUILD = "__DECK_BUILD__";
const PREFIX = "deck-heroes-build-";
const CACHE = PREFIX + BUILD.id;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");
}

async function keepBuild() {
  const cache = await caches.open(CACHE);
  for (const file of BUILD.files) {
    // Past the browser's HTTP cache only as far as a check: an unchanged file costs a 304. The
    // page under the address it is opened by (the scope), which the browser already holds.
    const address = file.name === "index.html" ? "./" : file.name;
    const response = await fetch(new Request(address, { cache: "no-cache" }));
    if (!response.ok) throw new Error(`${file.name}: HTTP ${response.status}`);
    const body = await response.clone().arrayBuffer();
    const sum = hex(await crypto.subtle.digest("SHA-256", body));
    if (body.byteLength !== file.bytes || sum !== file.sha256)
      throw new Error(`${file.name} is not of build ${BUILD.id}`);
    await cache.put(file.name, response);
  }
}

self.addEventListener("install", (event) => {
  event.waitUntil(keepBuild().catch(async (error) => {
    await caches.delete(CACHE);  // nothing half kept
    throw error;
  }));
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== location.origin) return;
  const scope = new URL(self.registration.scope);
  let name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (request.mode === "navigate" && (name === "" || name === "index.html")) name = "index.html";
  if (!BUILD.files.some((file) => file.name === name)) return;  // sw.js itself and the rest: the network
  event.respondWith((async () => {
    const kept = await (await caches.open(CACHE)).match(name);
    return kept || fetch(request);
  })());
});
