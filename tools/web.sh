#!/usr/bin/env bash
# Builds Gridguard for the browser into build-web/ and serves it on 127.0.0.1.
#   tools/web.sh          build, then serve (the port is printed; Ctrl-C stops)
#   tools/web.sh build    build only
#   tools/web.sh serve    serve what was built
# Installs what is missing first (emscripten, the SDL2 family built from Debian's source
# packages into ~/.cache/gridguard-web, python3 for the server).
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-all}"
case "$what" in all|build|serve) ;; *) echo "usage: tools/web.sh [build|serve]" >&2; exit 2 ;; esac

if [ "$what" != serve ]; then
  prefix="$(tools/web-deps.sh | tail -1)"
  # Debian's emscripten runs its JavaScript tools with node and needs Debian's node modules
  # (acorn), which a node from elsewhere does not look for by itself.
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DGG_WEB_PREFIX="$prefix" "${launcher[@]}" >/dev/null
  cmake --build build-web -j"${GG_JOBS:-$(nproc)}"
  echo "Built build-web/index.html"
fi
[ "$what" = build ] && exit 0

command -v python3 >/dev/null || { echo "tools/web.sh: python3 is needed to serve the page" >&2; exit 1; }
exec python3 tools/web_serve.py build-web
