#!/usr/bin/env bash
# Builds the SDL2 family for the browser from Debian's own source packages (libsdl2,
# freetype, libsdl2-ttf, libsdl2-image, libsdl2-mixer) with Debian's emscripten, and
# installs the static libraries into a prefix outside the clone. The prefix is keyed by
# the source package versions, the compiler version and the build recipe, so a second run (a
# later CI run on the same machine) reuses it. Prints the prefix on its last line.
#
# Only what the game uses is built: SVG (nanosvg) and PNG (stb_image, miniz for saving)
# pictures, WAV and Ogg Vorbis (stb_vorbis) sounds, TrueType text without HarfBuzz, no threads.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cache="${GRIDGUARD_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/gridguard-web}"
jobs="${GG_JOBS:-$(nproc)}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

# --- what is needed on the machine ---------------------------------------------------
# Source packages come from the same suite the machine's binary packages come from.
suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
srclist=/etc/apt/sources.list.d/gridguard-src.sources
have_src() { grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; }
updated=0
if ! have_src; then
  echo "Adding a deb-src entry for Debian $suite"
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$suite" "$suite" | $sudo tee "$srclist" >/dev/null
  $sudo apt-get update -q
  updated=1
fi
"$here/deps.sh" emscripten cmake dpkg-dev nlohmann-json3-dev fonts-dejavu-core librsvg2-bin brotli vorbis-tools fonttools

# --- the cache key -------------------------------------------------------------------
pkgs=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer)
declare -A version
for p in "${pkgs[@]}"; do
  v="$(apt-cache showsrc "$p" 2>/dev/null | awk -v p="$p" '$1=="Package:"{ok=($2==p)} ok&&$1=="Version:"{print $2; exit}')"
  if [ -z "$v" ]; then
    [ "$updated" -eq 1 ] || { $sudo apt-get update -q; updated=1; }
    v="$(apt-cache showsrc "$p" | awk -v p="$p" '$1=="Package:"{ok=($2==p)} ok&&$1=="Version:"{print $2; exit}')"
  fi
  [ -n "$v" ] || { echo "web-deps: no source package $p (is a deb-src entry present?)" >&2; exit 1; }
  version[$p]="$v"
done
emver="$(emcc --version | sed -n 1p)"
# Raise when the build options below change, so machines with a cache build afresh.
recipe=2
key="$( { for p in "${pkgs[@]}"; do echo "$p ${version[$p]}"; done; echo "$emver"; echo "recipe $recipe"; } | sha256sum | cut -c1-16)"
prefix="$cache/sdl-$key"
if [ -f "$prefix/.complete" ]; then
  echo "SDL2 family for the browser: cached in $prefix"
  echo "$prefix"
  exit 0
fi

# --- fetch and build -----------------------------------------------------------------
work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix"
start=$(date +%s)
(cd "$work/src" && for p in "${pkgs[@]}"; do apt-get source -q "$p=${version[$p]}" >/dev/null 2>&1 ||
  { echo "web-deps: apt-get source $p failed" >&2; exit 1; }; done)
srcdir() { find "$work/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

# emcmake points CMake at emscripten's toolchain; every find_* then looks in our prefix.
build() {
  local name="$1" src="$2"
  shift 2
  echo "Building $name for the browser"
  emcmake cmake -S "$src" -B "$work/build-$name" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$work/$name.configure.log" 2>&1 ||
    { tail -30 "$work/$name.configure.log" >&2; exit 1; }
  cmake --build "$work/build-$name" -j"$jobs" >"$work/$name.build.log" 2>&1 ||
    { tail -30 "$work/$name.build.log" >&2; exit 1; }
  cmake --install "$work/build-$name" >"$work/$name.install.log" 2>&1 ||
    { tail -30 "$work/$name.install.log" >&2; exit 1; }
}

build SDL2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
  -DSDL_PTHREADS=OFF
build freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build SDL2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"
build SDL2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
  -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
build SDL2_mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"

{ for p in "${pkgs[@]}"; do echo "$p ${version[$p]}"; done; echo "$emver"; } >"$prefix/VERSIONS"
touch "$prefix/.complete"
rm -rf "$work"
echo "SDL2 family for the browser built in $(($(date +%s) - start)) s into $prefix"
echo "$prefix"
