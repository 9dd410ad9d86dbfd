#!/usr/bin/env bash
# Builds the web version of the game into build/web/ (index.html, index.js, index.wasm,
# index.data, and the page's service worker, manifest, icons and gzip copies): installs what is
# missing (Debian's emscripten, fonts, fontTools, Pillow), builds the
# libraries once from Debian's source packages into the cache folder (tools/web-libs.sh), then
# the game itself with emscripten. A later run rebuilds only what changed.
#
#   bash tools/web-build.sh
#
# The cache folder is ~/.cache/deck-heroes-web (DECK_WEB_CACHE names another): outside the
# clone, so that a fresh clone on the same machine reuses it.
set -euo pipefail
cd "$(dirname "$0")/.."
cache=${DECK_WEB_CACHE:-$HOME/.cache/deck-heroes-web}
jobs=${DECK_WEB_JOBS:-6}

packages=(emscripten cmake ninja-build dpkg-dev python3-fonttools python3-pil fonts-dejavu-core fonts-noto-color-emoji)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web-build: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

DECK_WEB_JOBS=$jobs bash tools/web-libs.sh "$cache"

# Debian's emscripten finds its JavaScript tools (acorn) among Debian's node modules.
export NODE_PATH=/usr/share/nodejs
prefix=$(realpath "$cache/prefix")
# Built for size (-Os): the wasm is most of a first visit's bytes (0.93 MB gzipped instead of 1.04
# at -O3), and frames that change little cost the page well under a millisecond either way.
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
cmake --build build/web -j "$jobs"

# Every file of the page, gzipped where the server sends it so (web/finish-page.py counts them).
total=$(cat build/web/first-visit-bytes.txt)
echo "web-build: build/web/ ready; a first visit downloads $((total / 1024)) KB gzipped"
