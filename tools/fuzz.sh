#!/usr/bin/env bash
# Runs one libFuzzer target for SECONDS on its seed corpus (our own content files and
# fuzz/seeds/TARGET): tools/fuzz.sh TARGET SECONDS [libFuzzer flags...]
# Builds the sanitizer build (build-asan, clang) first unless GG_FUZZ_BUILD_DIR names a
# build that already has the targets (the test suite's brief runs do that). New inputs go
# to BUILD/fuzz-corpus/TARGET, crashing ones to BUILD/fuzz-findings/TARGET/. Ends with
# "fuzz TARGET: N runs in S s, K crashes" and a non-zero status when one crashed.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
  echo "usage: tools/fuzz.sh TARGET SECONDS [libFuzzer flags...]" >&2
  echo "targets: LevelTextFuzz UnitFileFuzz SkeletonFuzz TutorialStepsFuzz HouseAdFuzz SettingsFuzz PrefsFuzz RunnerScriptFuzz CampaignFuzz" >&2
  exit 2
fi
target="$1" seconds="$2"
shift 2
case "$target" in
  LevelTextFuzz) seeds=(content/levels) ;;
  UnitFileFuzz) seeds=(content/units) ;;
  SkeletonFuzz) seeds=(content/skeletons) ;;
  TutorialStepsFuzz) seeds=(content/tutorial) ;;
  HouseAdFuzz) seeds=(content/ads) ;;
  SettingsFuzz) seeds=(fuzz/seeds/SettingsFuzz) ;;
  PrefsFuzz) seeds=(fuzz/seeds/PrefsFuzz) ;;
  RunnerScriptFuzz) seeds=(content/solutions fuzz/seeds/RunnerScriptFuzz) ;;
  CampaignFuzz) seeds=(fuzz/seeds/CampaignFuzz) ;;
  DeploymentTextFuzz) seeds=(fuzz/seeds/DeploymentTextFuzz) ;;
  *) echo "tools/fuzz.sh: no fuzz target named $target" >&2; exit 2 ;;
esac
build="${GG_FUZZ_BUILD_DIR:-}"
if [ -z "$build" ]; then
  build=build-asan
  tools/deps.sh
  if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++-14' "$build/CMakeCache.txt"; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"  # configured by another compiler
  fi
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 -DGG_FUZZ=ON -DGG_BENCH=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)" --target "$target"
fi
corpus="$build/fuzz-corpus/$target" findings="$build/fuzz-findings/$target"
mkdir -p "$corpus" "$findings"
log="$(mktemp)"
# The target's scratch files (gridguard-fuzz-*, the game's own gridguard-run-*) go to a folder of
# this run's own, removed however the run ends.
scratch="$(mktemp -d "${TMPDIR:-/tmp}/gridguard-fuzz-run-XXXXXX")"
trap 'rm -f "$log"; rm -rf "$scratch"' EXIT
status=0
# -timeout: one input running this long is a hang, reported like a crash.
TMPDIR="$scratch" ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}" \
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 -print_final_stats=1 \
  -artifact_prefix="$findings/" "$@" "$corpus" "${seeds[@]}" >"$log" 2>&1 || status=$?
runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
took="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
crashes="$(find "$findings" -type f | wc -l)"
if [ "$status" -ne 0 ]; then
  grep -v '^script:\|^/tmp/' "$log" | tail -60 >&2
fi
echo "fuzz $target: ${runs:-0} runs in $seconds s (${took:-0}/s), $crashes crash file(s) in $findings"
exit "$status"
