#!/usr/bin/env bash
# Installs the Debian packages Gridguard builds and tests with, when any is missing; with
# package names as arguments, those instead (the browser scripts' own needs).
set -euo pipefail
packages=(build-essential cmake pkg-config clang-14 libclang-rt-14-dev libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
          libsdl2-ttf-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-dejavu-core xvfb xauth python3)
[ $# -eq 0 ] || packages=("$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q "${missing[@]}"
fi
