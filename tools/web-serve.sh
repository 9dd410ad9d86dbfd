#!/usr/bin/env bash
# Serves the web build (build/web/, made by tools/web-build.sh) on this machine only: the page's
# own files and nothing else of the build folder, gzipped where the browser takes it, with
# validators (tests/web/serve.mjs):
#   bash tools/web-serve.sh [PORT]      then open http://127.0.0.1:PORT/ (default 8080)
# A phone on the same network needs the page from a real web server (or a tunnel): browsers keep
# local storage and audio for secure or local pages only.
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8080}
if [ ! -f build/web/index.html ]; then
  echo "web-serve: build/web/index.html is missing; run bash tools/web-build.sh first" >&2
  exit 1
fi
echo "Deck Heroes at http://127.0.0.1:$port/  (Ctrl-C stops)"
exec node tests/web/serve.mjs build/web "$port"
