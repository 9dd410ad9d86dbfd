#!/usr/bin/env bash
# The browser tests of the web build, in headless Chromium emulating phones, on build/web/ (made
# by tools/web-build.sh), each from fresh profiles:
#   tests/web/browser-test.mjs  plays to a won level, with reloads in the middle and after the
#                               win; prints the start-up and frame times it saw
#   tests/web/keep-test.mjs     the loading screen, installability, the first and second visits'
#                               bytes, offline play, a new build taken whole, a hidden page held,
#                               the emoji's size, a notch
#   tests/web/copy-test.mjs     a copy of the progress saved as a download and loaded through
#                               the file picker
#
#   bash tools/web-test.sh [--screenshots DIR]
#
# Installs what is missing: Debian's chromium, and puppeteer-core from npm into the cache folder
# (~/.cache/deck-heroes-web/node, or DECK_WEB_CACHE/node); puppeteer-core drives the installed
# chromium and downloads no browser of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
cache=${DECK_WEB_CACHE:-$HOME/.cache/deck-heroes-web}
puppeteer_version=24.43.1

if [ ! -f build/web/index.html ]; then
  echo "web-test: build/web/index.html is missing; run bash tools/web-build.sh first" >&2
  exit 1
fi
if ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed"; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends chromium >/dev/null
fi
node_dir=$cache/node
if [ ! -f "$node_dir/node_modules/puppeteer-core/package.json" ] ||
  ! grep -q "\"version\": \"$puppeteer_version\"" "$node_dir/node_modules/puppeteer-core/package.json"; then
  mkdir -p "$node_dir"
  (cd "$node_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --silent \
    "puppeteer-core@$puppeteer_version" </dev/null)
fi
# Each test of the page in turn; every one runs, and the run fails if any fails.
common=(--page-dir build/web --puppeteer "$node_dir/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js")
failed=0
run() { node "$1" "${common[@]}" "${@:2}" || failed=1; }
run tests/web/browser-test.mjs "$@"
run tests/web/keep-test.mjs "$@"
run tests/web/copy-test.mjs "$@"
exit $failed
