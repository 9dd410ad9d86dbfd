#!/usr/bin/env bash
# The browser benchmark (bench/web-bench.mjs): headless Chromium as a phone (390 x 844 at pixel
# ratio 3) plays a first visit of the page to a won level, at full speed and with the CPU slowed
# 4x, and prints per scene the game's work a frame (median, 99th percentile), the browser's frame
# intervals (95th percentile, frames a second) and the frames over 50 ms, for one build of the
# page or two side by side, run interleaved round by round.
#
#   bash tools/web-bench.sh                    build/web (made by tools/web-build.sh) alone
#   bash tools/web-bench.sh NEW_DIR OLD_DIR    two builds of the page, for instance build/web and an
#                                              older commit's: git worktree add ../old COMMIT, then in
#                                              ../old bash tools/web-build.sh (its build/web)
#   bash tools/web-bench.sh 'build/web?draw=webgl' 'build/web?draw=software'
#                                              one build through WebGL and in software (headless
#                                              Chromium's WebGL runs on the CPU, where the page
#                                              draws in software unless asked: ?draw=webgl)
#   ROUNDS=3 (the default) sets the rounds; each visit takes about 40 s.
#   SOFTWARE_COMPOSITING=1 has Chromium composite in software (--disable-gpu), as the benchmark
#   did before the page drew through WebGL: a WebGL canvas is then read back whole after every
#   frame that drew, which no phone does.
#
# Installs what is missing as tools/web-test.sh does: Debian's chromium, and puppeteer-core from
# npm into the cache folder (~/.cache/deck-heroes-web/node, or DECK_WEB_CACHE/node).
set -euo pipefail
cd "$(dirname "$0")/.."

new=${1:-build/web}
old=${2:-}
for page in "$new" $old; do
  dir=${page%%\?*}
  if [ ! -f "$dir/index.html" ]; then
    echo "web-bench: $dir/index.html is missing; build the page with bash tools/web-build.sh" >&2
    exit 1
  fi
done
source tools/browser-setup.sh
# A build from before the page listed its files (page-files.txt, which the server serves alone) is
# served from a scratch copy of its four page files with such a list.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/deck-web-bench-pages.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
served() {
  local dir=${1%%\?*} query=
  [ "$dir" != "$1" ] && query="?${1#*\?}"
  if [ -f "$dir/page-files.txt" ]; then
    echo "$dir$query"
    return
  fi
  local copy
  copy=$scratch/$(echo "$dir" | tr '/' '_')
  mkdir -p "$copy"
  cp "$dir"/index.html "$dir"/index.js "$dir"/index.wasm "$dir"/index.data "$copy"/
  printf '%s\n' index.html index.js index.wasm index.data >"$copy/page-files.txt"
  echo "$copy$query"
}
pages=(--page "$(served "$new")")
[ -n "$old" ] && pages+=(--page "$(served "$old")")
extra=()
[ -n "${SOFTWARE_COMPOSITING:-}" ] && extra+=(--software-compositing)
node bench/web-bench.mjs "${pages[@]}" "${extra[@]}" --rounds "${ROUNDS:-3}" \
  --puppeteer "$node_dir/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js"
