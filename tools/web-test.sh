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

if [ ! -f build/web/index.html ]; then
  echo "web-test: build/web/index.html is missing; run bash tools/web-build.sh first" >&2
  exit 1
fi
source tools/browser-setup.sh
# Each test of the page in turn; every one runs, and the run fails if any fails.
common=(--page-dir build/web --puppeteer "$node_dir/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js")
failed=0
run() { node "$1" "${common[@]}" "${@:2}" || failed=1; }
run tests/web/browser-test.mjs "$@"
run tests/web/keep-test.mjs "$@"
run tests/web/copy-test.mjs "$@"
exit $failed
