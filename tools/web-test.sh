#!/usr/bin/env bash
# The browser tests of the web build: headless Chromium emulating a phone plays build/web/ (made
# by tools/web-build.sh) from a fresh profile to a won level, with reloads in the middle and after
# the win, and prints the start-up and frame times it saw (tests/web/browser-test.mjs); then a
# copy of the progress is saved as a download and loaded through the file picker
# (tests/web/copy-test.mjs).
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
node tests/web/browser-test.mjs --page-dir build/web \
  --puppeteer "$node_dir/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js" "$@"
node tests/web/copy-test.mjs --page-dir build/web --puppeteer "$node_dir/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js" "$@"
