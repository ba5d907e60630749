#!/usr/bin/env bash
# Runs fuzz target binaries briefly, each with a temporary folder of its own, and fails when a
# run leaves anything there (its scratch folder, the game's data folder): the test suite's
# check that fuzzing does not fill $TMPDIR. tools/fuzz-leaves-nothing.sh RUNS SEEDS BINARY...
set -euo pipefail
runs="$1" seeds="$2"
shift 2
status=0
for binary in "$@"; do
  tmp="$(mktemp -d)"
  TMPDIR="$tmp" ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" "$binary" -runs="$runs" "$seeds" >/dev/null 2>&1 || {
    echo "$(basename "$binary"): the run failed" >&2
    status=1
  }
  left="$(ls -A "$tmp")"
  rm -rf "$tmp"
  if [ -n "$left" ]; then
    echo "$(basename "$binary") left behind in \$TMPDIR: $left" >&2
    status=1
  fi
done
exit "$status"
