#!/usr/bin/env bash
# The browser test: builds the browser version (tools/web.sh build), installs the test's node
# packages from web/test's lock file, and plays the game in Debian's Chromium, headless, as
# a phone with touch. Installs what is missing first (chromium, node and npm).
set -euo pipefail
cd "$(dirname "$0")/.."
need=()
command -v chromium >/dev/null || need+=(chromium)
command -v node >/dev/null || need+=(nodejs)
command -v npm >/dev/null || need+=(npm)
if [ ${#need[@]} -gt 0 ]; then
  echo "Installing: ${need[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q "${need[@]}"
fi
tools/web.sh build
(cd web/test && npm ci --no-audit --no-fund --loglevel=error && node --test)
