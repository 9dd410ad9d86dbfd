// The web build's own server, on 127.0.0.1 only. It serves the page's files and nothing else of
// the build folder: the list the build writes (page-files.txt: the page, its script, wasm, data,
// service worker, manifest and icons), never CMakeCache.txt, build.ninja, libgame.a and the like.
//   - A browser that takes gzip gets the build's precompressed copy (NAME.gz) with
//     Content-Encoding: gzip (Vary: Accept-Encoding).
//   - Every answer carries validators (a strong ETag from the file's contents, Last-Modified) and
//     Cache-Control: no-cache: a browser keeps what it fetched and asks again with
//     If-None-Match, which an unchanged file answers with a bodiless 304. The names carry no
//     build identity, so nothing is fresh for longer without asking (files of two builds must
//     never meet; the service worker keeps one build whole for offline play).
//   - The types the page needs (application/wasm lets the browser compile while it downloads).
//   node serve.mjs FOLDER PORT        (PORT 0: any free port; the chosen one is printed)
// Also imported by the browser tests: serve(folder, port, served) resolves to the listening
// server; served(name, status, bytes), when given, hears of every answer and its body's bytes.
import { createHash } from "node:crypto";
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png", ".webmanifest": "application/manifest+json",
};

// A file as last read, kept while its modification time stays.
async function loaded(cache, path) {
  const info = await stat(path);
  const kept = cache.get(path);
  if (kept && kept.mtimeMs === info.mtimeMs && kept.size === info.size) return kept;
  const body = await readFile(path);
  const entry = { body, mtimeMs: info.mtimeMs, size: info.size, modified: info.mtime.toUTCString(),
                  tag: `"${createHash("sha256").update(body).digest("base64url").slice(0, 27)}"` };
  cache.set(path, entry);
  return entry;
}

function takesGzip(request) {
  return (request.headers["accept-encoding"] ?? "").split(",").some((part) => {
    const [coding, ...params] = part.trim().split(";");
    const q = params.find((p) => p.trim().startsWith("q="));
    return coding.trim().toLowerCase() === "gzip" && !(q && Number(q.trim().slice(2)) === 0);
  });
}

export function serve(folder, port, served = () => {}) {
  const root = resolve(folder);
  const cache = new Map();
  const server = createServer(async (request, response) => {
    response.on("finish", () => served(request.url, response.statusCode, response.bodyBytes ?? 0));
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, "http://localhost").pathname).slice(1) || "index.html";
    } catch {
      response.writeHead(400).end();
      return;
    }
    // The build's list, read again for every request: a new build is served as soon as it is made.
    let pageFiles = [];
    try {
      pageFiles = (await readFile(join(root, "page-files.txt"), "utf8")).split("\n").filter(Boolean);
    } catch {
      // no build: nothing to serve
    }
    if (!pageFiles.includes(name)) {
      response.writeHead(404, { "Content-Type": "text/plain; charset=utf-8" }).end("not found");
      return;
    }
    try {
      const gzip = takesGzip(request);
      let file = join(root, name), encoding = null;
      if (gzip) {
        try {
          await stat(file + ".gz");
          file += ".gz";
          encoding = "gzip";
        } catch {
          // served as it is
        }
      }
      const entry = await loaded(cache, file);
      // The compressed copy has a tag of its own: a cache holding one coding never gets the other.
      const headers = { "Content-Type": types[extname(name)] ?? "application/octet-stream", "Cache-Control": "no-cache",
                        ETag: entry.tag, "Last-Modified": entry.modified, Vary: "Accept-Encoding" };
      if (encoding) headers["Content-Encoding"] = encoding;
      const asked = request.headers["if-none-match"];
      const unchanged = asked !== undefined
        ? asked.split(",").some((tag) => tag.trim() === entry.tag || tag.trim() === "*")
        : request.headers["if-modified-since"] !== undefined &&
          Date.parse(request.headers["if-modified-since"]) >= Math.floor(entry.mtimeMs / 1000) * 1000;
      if (unchanged) {
        response.writeHead(304, headers).end();
        return;
      }
      headers["Content-Length"] = entry.body.length;
      if (request.method !== "HEAD") response.bodyBytes = entry.body.length;
      response.writeHead(200, headers);
      response.end(request.method === "HEAD" ? undefined : entry.body);
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain; charset=utf-8" }).end("not found");
    }
  });
  return new Promise((done) => server.listen(port, "127.0.0.1", () => done(server)));
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const server = await serve(process.argv[2] ?? ".", Number(process.argv[3] ?? 8080));
  console.log(`serving ${process.argv[2]} on http://127.0.0.1:${server.address().port}/`);
}
