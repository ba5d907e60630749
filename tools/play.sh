#!/usr/bin/env bash
# Builds Gridguard (installing what is missing) and opens the game window.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target gridguard
exec ./build/gridguard "$@"
