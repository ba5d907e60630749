#!/usr/bin/env bash
# Builds Gridguard and runs every test twice: an optimised build with g++ (the game as it
# ships, its tests, the benchmarks compiled but not run), then one clang build with the
# address and undefined-behaviour sanitizers whose objects also carry the fuzzer's hooks,
# so the same build runs the tests and a brief run of every fuzz target; then the browser
# build's test in Chromium. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
jobs="$(nproc)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")
# A build-asan configured by g++ (as it once was) cannot switch compilers in place.
if [ -f build-asan/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++-14' build-asan/CMakeCache.txt; then
  rm -rf build-asan/CMakeCache.txt build-asan/CMakeFiles
fi
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 -DGG_FUZZ=ON -DGG_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j"$jobs")
tools/web-test.sh
echo "All tests passed (optimised and sanitizer builds, fuzz targets, browser build)."
