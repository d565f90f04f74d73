#!/usr/bin/env bash
# Builds the C libraries the web game links (SDL2, FreeType, HarfBuzz,
# SDL2_ttf, SDL2_image, SDL2_mixer, Box2D, SQLite) with Debian's emscripten,
# from Debian's own source packages, into build-web/deps. Emscripten's ports
# would download from outside; these come from the archive the machine
# already uses, through an apt state of the build's own that leaves the
# machine's apt configuration as it is.
#
# The result is kept under a key made of the source versions, the compiler
# and this script, in build-web/deps and in a cache outside the clone
# (RIMSHOT_WEB_DEPS_CACHE, /var/cache/rimshot-web-deps by default), so a
# fresh clone on the same machine takes it from there instead of building.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
prefix=$root/build-web/deps
work=$root/build-web/deps-work
cache_root=${RIMSHOT_WEB_DEPS_CACHE:-/var/cache/rimshot-web-deps}
jobs=${JOBS:-$(nproc)}
packages=(libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer freetype harfbuzz box2d sqlite3)
# Debian's emscripten finds acorn only there when another node comes first.
export NODE_PATH=/usr/share/nodejs

apt_state=$work/apt
mkdir -p "$apt_state/lists/partial" "$apt_state/cache/archives/partial"
uri=$(awk '/^URIs:/{print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
uri=${uri:-http://deb.debian.org/debian}
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri bookworm main" >"$apt_state/sources.list"
apt_options=(-o "Dir::Etc::SourceList=$apt_state/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$apt_state/lists" -o "Dir::Cache=$apt_state/cache")

if ! apt-get "${apt_options[@]}" -qq update; then
  if [ -f "$prefix/.key" ]; then
    echo "web deps: cannot reach the source archive; keeping the libraries built before" >&2
    exit 0
  fi
  echo "web deps: cannot reach the source archive" >&2
  exit 1
fi
uris=$(apt-get "${apt_options[@]}" source --print-uris "${packages[@]}" 2>/dev/null)
key=$({
  printf '%s\n' "$uris" | grep -o "[^/']*\.dsc'" | sort
  emcc --version | head -1
  sha256sum <"$0"
} | sha256sum | cut -c1-16)

if [ -f "$prefix/.key" ] && [ "$(cat "$prefix/.key")" = "$key" ]; then
  exit 0
fi
cache=$cache_root/$key
if [ -f "$cache/.key" ]; then
  echo "web deps: taking the libraries from $cache"
  rm -rf "$prefix"
  mkdir -p "$prefix"
  cp -a "$cache/." "$prefix/"
  exit 0
fi

echo "web deps: building into $prefix (key $key)"
rm -rf "$prefix" "$work/src" "$work/build"
mkdir -p "$prefix" "$work/src" "$work/build"
(cd "$apt_state/cache" && apt-get "${apt_options[@]}" -qq source --download-only "${packages[@]}")
for archive in "$apt_state"/cache/*.orig.tar.*; do
  case $archive in *-www.* | *-ft2demos.* | *-ft2docs.*) continue ;; esac
  tar -xf "$archive" -C "$work/src"
done
source_of() { find "$work/src" -maxdepth 1 -type d -iname "$1" | head -1; }

cmake_build() {
  local name=$1 source=$2
  shift 2
  emcmake cmake -S "$source" -B "$work/build/$name" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >"$work/build/$name.log" 2>&1 ||
    { tail -30 "$work/build/$name.log"; return 1; }
  cmake --build "$work/build/$name" -j "$jobs" >>"$work/build/$name.log" 2>&1 ||
    { tail -30 "$work/build/$name.log"; return 1; }
  cmake --install "$work/build/$name" >>"$work/build/$name.log" 2>&1
  echo "web deps: $name built"
}

cmake_build sdl2 "$(source_of 'SDL2-*')" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_build freetype "$(source_of 'freetype-*')" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_build harfbuzz "$(source_of 'harfbuzz-*')" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF
cmake_build sdl2_ttf "$(source_of 'SDL2_ttf-*')" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
  -DSDL2TTF_SAMPLES=OFF
cmake_build sdl2_image "$(source_of 'SDL2_image-*')" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
cmake_build sdl2_mixer "$(source_of 'SDL2_mixer-*')" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_WAVE=ON \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF
cmake_build box2d "$(source_of 'box2d-*')" -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF

# SQLite's source package is the whole tree: the amalgamation is made natively
# (it needs tcl), then compiled for the web. One thread: the page has one.
sqlite=$(source_of 'sqlite3-*')
mkdir -p "$work/build/sqlite"
(cd "$work/build/sqlite" && "$sqlite/configure" >configure.log 2>&1 && make sqlite3.c >make.log 2>&1)
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$work/build/sqlite/sqlite3.c" \
  -o "$work/build/sqlite/sqlite3.o"
mkdir -p "$prefix/lib" "$prefix/include"
emar rcs "$prefix/lib/libsqlite3.a" "$work/build/sqlite/sqlite3.o"
cp "$work/build/sqlite/sqlite3.h" "$prefix/include/"
echo "web deps: sqlite built"

echo "$key" >"$prefix/.key"
if mkdir -p "$cache_root" 2>/dev/null && cp -a "$prefix/." "$cache.tmp" 2>/dev/null; then
  rm -rf "$cache" && mv "$cache.tmp" "$cache"
else
  rm -rf "$cache.tmp"
fi
