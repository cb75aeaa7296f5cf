#!/usr/bin/env bash
# Builds the game's libraries for WebAssembly from Debian's source packages into one static prefix.
# Called by scripts/web with emscripten's environment set up; every file in this folder is part of
# the prefix's cache key, so a change here rebuilds the prefix.
#
#   web/deps/build.sh SOURCES_DIR BUILD_DIR PREFIX JOBS
#     SOURCES_DIR  where the downloaded source packages are (kept between builds)
#     BUILD_DIR    scratch folder for the unpacked sources and their builds
#     PREFIX       the install folder (the caller renames it into place once this succeeds)
set -euo pipefail

sources=$1 work=$2 prefix=$3 jobs=$4
here=$(cd "$(dirname "$0")" && pwd)

# name of the Debian source package, then the folder name used here
packages=(
  "libsdl2 sdl2"
  "libsdl2-mixer sdl2-mixer"
  "freetype freetype"
  "harfbuzz harfbuzz"
  "libsdl2-ttf sdl2-ttf"
  "libsdl2-image sdl2-image"
  "box2d box2d"
  "nlohmann-json3 nlohmann-json"
)

now() { echo "${EPOCHREALTIME/./}"; }
took() { # start: the seconds since, to a tenth
  local d=$((($(now) - $1) / 100000))
  echo "$((d / 10)).$((d % 10))"
}

unpack() { # source-package folder
  local found dsc
  found=("$sources/$1"_*.dsc)
  dsc=$(printf '%s\n' "${found[@]}" | sort -V | tail -n 1)
  rm -rf "${work:?}/$2"
  dpkg-source --no-check -x "$dsc" "$work/$2" >/dev/null
}

build() { # folder [cmake args...]: configure, build and install one library
  local name=$1 start
  shift
  start=$(now)
  emcmake cmake -S "$work/$name" -B "$work/$name-build" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" "$@" >"$work/$name.log" 2>&1 ||
    { tail -n 40 "$work/$name.log" >&2; return 1; }
  if ! { cmake --build "$work/$name-build" -j "$jobs" && cmake --install "$work/$name-build"; } \
    >>"$work/$name.log" 2>&1; then
    tail -n 40 "$work/$name.log" >&2
    return 1
  fi
  echo "web deps: $name in $(took "$start") s"
}

mkdir -p "$work" "$prefix"
for p in "${packages[@]}"; do
  read -r pkg dir <<<"$p"
  unpack "$pkg" "$dir"
done

# SDL's configure is the slow part: its feature checks run one after another, each an emcc
# compile, so the libraries that do not need SDL build beside it. The checks only need to know
# whether a header or a declaration is there, so they compile without linking (the link is most
# of an emcc run); subsystems the game never starts are off and so are their checks. iconv would
# be found by a check that cannot link, so SDL uses its own.
build sdl2 \
  -C "$here/sdl2-checks.cmake" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  -DSDL_PTHREADS=OFF -DSDL_SYSTEM_ICONV=OFF -DSDL_CCACHE=OFF \
  -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF -DSDL_LOCALE=OFF \
  -DSDL_LOADSO=OFF -DSDL_DISKAUDIO=OFF -DSDL_OFFSCREEN=OFF -DSDL_OPENGL=OFF &
sdl=$!

build freetype \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON

build harfbuzz \
  -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_HAVE_GLIB=OFF \
  -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_TESTS=OFF

build box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

build nlohmann-json -DJSON_BuildTests=OFF -DJSON_Install=ON

wait "$sdl"

# The game mixes PCM it makes itself: no decoders.
build sdl2-mixer \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=OFF

build sdl2-ttf \
  -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON

build sdl2-image \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
