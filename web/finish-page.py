#!/usr/bin/python3
"""Finishes the page after emscripten has linked it (index.html, index.js, index.wasm, index.data
in the build folder), so that the page is one build that a phone keeps whole:

- the build's identity: a hash of its files; the page (index.html) learns it with the sizes of the
  files its loading screen counts, and the service worker (sw.js, from service-worker.js) with
  every file's size and SHA-256, which it checks before it keeps a build;
- manifest.webmanifest, copied from the sources (the icons are drawn before the link);
- page-files.txt: the files a browser may ask for, one a line; the server serves these only;
- NAME.gz beside every file that compresses (gzip -9), which the server sends to a browser that
  takes gzip.

    finish-page.py WEB_SOURCE_FOLDER BUILD_FOLDER

Prints the bytes a first visit downloads (every page file, compressed where it is).
"""
import gzip
import hashlib
import json
import os
import shutil
import sys

PLACEHOLDER = '"__DECK_BUILD__"'
GAME_FILES = ["index.js", "index.wasm", "index.data"]
OWN_FILES = ["manifest.webmanifest", "icon-192.png", "icon-512.png"]
COMPRESSED = (".html", ".js", ".wasm", ".data", ".webmanifest")


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    # Replaced whole, so that a server never reads half a file.
    with open(path + ".part", "wb") as f:
        f.write(data)
    os.replace(path + ".part", path)


def substituted(template, value, what):
    if template.count(PLACEHOLDER.encode()) != 1:
        sys.exit(f"finish-page: {what} must hold {PLACEHOLDER} exactly once")
    return template.replace(PLACEHOLDER.encode(), json.dumps(value, separators=(",", ":")).encode())


def main():
    source, folder = sys.argv[1], sys.argv[2]
    shutil.copyfile(os.path.join(source, "manifest.webmanifest"), os.path.join(folder, "manifest.webmanifest"))
    # As emscripten wrote it from shell.html: it runs after every link.
    page_template = read(os.path.join(folder, "index.html"))

    identity = hashlib.sha256(page_template)
    for name in GAME_FILES + OWN_FILES:
        identity.update(name.encode() + b"\0" + hashlib.sha256(read(os.path.join(folder, name))).digest())
    build_id = identity.hexdigest()[:16]

    sizes = {name: os.path.getsize(os.path.join(folder, name)) for name in GAME_FILES}
    page = substituted(page_template, {"id": build_id, "bytes": sizes}, "shell.html")
    write(os.path.join(folder, "index.html"), page)

    files = []
    for name in ["index.html"] + GAME_FILES + OWN_FILES:
        data = read(os.path.join(folder, name))
        files.append({"name": name, "bytes": len(data), "sha256": hashlib.sha256(data).hexdigest()})
    worker = substituted(read(os.path.join(source, "service-worker.js")), {"id": build_id, "files": files},
                         "service-worker.js")
    write(os.path.join(folder, "sw.js"), worker)

    served = ["index.html"] + GAME_FILES + OWN_FILES + ["sw.js"]
    first_visit = 0
    for name in served:
        path = os.path.join(folder, name)
        data = read(path)
        if name.endswith(COMPRESSED) or name == "sw.js":
            packed = gzip.compress(data, compresslevel=9, mtime=0)
            write(path + ".gz", packed)
            first_visit += len(packed)
        else:
            first_visit += len(data)
    write(os.path.join(folder, "page-files.txt"), "".join(name + "\n" for name in served).encode())
    write(os.path.join(folder, "first-visit-bytes.txt"), f"{first_visit}\n".encode())
    print(f"page build {build_id}: {len(served)} files, a first visit downloads {first_visit // 1024} KB gzipped")


if __name__ == "__main__":
    main()
