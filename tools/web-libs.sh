#!/usr/bin/env bash
# Builds the libraries of the web version once, from Debian's source packages, with Debian's
# emscripten, static, into one prefix of the cache folder:
#   zlib, libpng, freetype (with PNG and zlib: colour emoji need both), SDL2, SDL2_ttf,
#   SDL2_image (PNG only), fmt, nlohmann-json.
# Emscripten's "ports" would download these from the internet; the machine has no such access.
#
#   bash tools/web-libs.sh CACHE     CACHE/prefix receives the libraries, CACHE/src the sources
#
# Each library leaves a stamp (CACHE/stamps/NAME) naming the source version it was built from;
# a library with a stamp is not built again, so a later run costs nothing. Removing CACHE (or one
# stamp) rebuilds. The sources come through `apt-get source`, with a deb-src entry copied from the
# machine's own Debian source list for that moment only, removed again afterwards.
set -euo pipefail
cache=${1:?usage: web-libs.sh CACHE}
mkdir -p "$cache/src" "$cache/stamps" "$cache/prefix"
cache=$(realpath "$cache")
prefix=$cache/prefix
jobs=${DECK_WEB_JOBS:-6}
export NODE_PATH=/usr/share/nodejs  # emscripten's optimiser needs Debian's acorn

# Debian source package and the folder name its source unpacks to (NAME-VERSION).
declare -A packages=(
  [zlib]=zlib [libpng]=libpng1.6 [freetype]=freetype [sdl2]=libsdl2 [sdl2_ttf]=libsdl2-ttf
  [sdl2_image]=libsdl2-image [fmt]=fmtlib [json]=nlohmann-json3)
order=(zlib libpng freetype sdl2 sdl2_ttf sdl2_image fmt json)

# FreeType's modules the game needs: TrueType outlines (DejaVu) with their hinting and the
# autohinter, the sfnt tables with colour bitmaps (Noto Color Emoji), glyph names, and the two
# rasterisers. The other font formats (CFF, Type 1, CID, PFR, Type 42, Windows FNT, PCF, BDF),
# their PostScript helpers and the SDF and SVG renderers stay out of the page: some 180 KB of its
# wasm.
freetype_modules=(autofit_module_class:FT_Module_Class tt_driver_class:FT_Driver_ClassRec
  psnames_module_class:FT_Module_Class sfnt_module_class:FT_Module_Class
  ft_smooth_renderer_class:FT_Renderer_Class ft_raster1_renderer_class:FT_Renderer_Class)

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# A library's stamp: the source version, and for a library built in a way of its own, that way
# (a changed way builds the library again).
declare -A recipes=([freetype]="modules ${freetype_modules[*]%%:*}")
stamp() {
  local version=""
  [ -f "$cache/src/$1/VERSION" ] && version=$(cat "$cache/src/$1/VERSION")
  echo "$version${recipes[$1]:+ (${recipes[$1]})}"
}

missing=()
for lib in "${order[@]}"; do
  [ "$(cat "$cache/stamps/$lib" 2>/dev/null)" = "$(stamp "$lib")" ] || missing+=("$lib")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "web-libs: building ${missing[*]} into $prefix"

# Fetch the sources of the missing libraries that are not unpacked yet.
fetch=()
for lib in "${missing[@]}"; do
  compgen -G "$cache/src/$lib/*/" >/dev/null || fetch+=("$lib")
done
if [ ${#fetch[@]} -gt 0 ]; then
  entry=/etc/apt/sources.list.d/deck-heroes-web-src.sources
  remove_entry() {
    $sudo rm -f "$entry"
    $sudo apt-get update -qq || true
  }
  trap remove_entry EXIT
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    # The main archive's stanza only: the security archive's mirror may lack the sources.
    awk -v RS= -v ORS='\n\n' '!/security/' /etc/apt/sources.list.d/debian.sources |
      sed 's/^Types:.*/Types: deb-src/' | $sudo tee "$entry" >/dev/null
  else
    # One-line format: the Debian lines of sources.list as deb-src lines.
    grep -E '^deb .*debian' /etc/apt/sources.list | grep -v security | sed 's/^deb /deb-src /' |
      $sudo tee "${entry%.sources}.list" >/dev/null
    entry=${entry%.sources}.list
  fi
  $sudo apt-get update -qq
  for lib in "${fetch[@]}"; do
    rm -rf "$cache/src/$lib"
    mkdir -p "$cache/src/$lib"
    (cd "$cache/src/$lib" && apt-get source -qq "${packages[$lib]}" >/dev/null 2>"$cache/src/$lib.log") || {
      cat "$cache/src/$lib.log" >&2
      exit 1
    }
    # The unpacked folder names the upstream version, e.g. libsdl2-2.26.5+dfsg.
    basename "$(find "$cache/src/$lib" -mindepth 1 -maxdepth 1 -type d | head -1)" >"$cache/src/$lib/VERSION"
  done
  remove_entry
  trap - EXIT
fi

unpacked() { find "$cache/src/$1" -mindepth 1 -maxdepth 1 -type d | head -1; }

cmake_lib() {  # cmake_lib NAME [cmake options...]
  local lib=$1
  shift
  local src build
  src=$(unpacked "$lib")
  build=$cache/build/$lib
  rm -rf "$build"
  mkdir -p "$cache/build"
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_POLICY_DEFAULT_CMP0074=NEW "$@" >"$build.log" 2>&1 &&
    cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 &&
    cmake --install "$build" >>"$build.log" 2>&1 || {
    tail -40 "$build.log" >&2
    echo "web-libs: $lib failed; the whole log is $build.log" >&2
    exit 1
  }
}

build_zlib() {
  # zlib's CMake file wants a file Debian's source leaves out; its configure script works.
  local src
  src=$(unpacked zlib)
  (cd "$src" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" install) \
    >"$cache/build-zlib.log" 2>&1 || {
    tail -40 "$cache/build-zlib.log" >&2
    exit 1
  }
}

build_libpng() {
  cmake_lib libpng -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_ARM_NEON=off -DHAVE_LD_VERSION_SCRIPT=OFF \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
}

build_freetype() {
  local list
  list=$(unpacked freetype)/include/freetype/config/ftmodule.h
  for module in "${freetype_modules[@]}"; do
    echo "FT_USE_MODULE( ${module#*:}, ${module%%:*} )"
  done >"$list"
  cmake_lib freetype -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng16.a"
}

build_sdl2() {
  cmake_lib sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
}

build_sdl2_ttf() {
  cmake_lib sdl2_ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}

build_sdl2_image() {
  cmake_lib sdl2_image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}

build_fmt() { cmake_lib fmt -DFMT_TEST=OFF -DFMT_DOC=OFF; }

build_json() { cmake_lib json -DJSON_BuildTests=OFF -DJSON_Install=ON; }

for lib in "${order[@]}"; do
  [ "$(cat "$cache/stamps/$lib" 2>/dev/null)" = "$(stamp "$lib")" ] && continue
  start=$SECONDS
  "build_$lib"
  stamp "$lib" >"$cache/stamps/$lib"
  echo "web-libs: $lib $(cat "$cache/stamps/$lib") built in $((SECONDS - start)) s"
done
