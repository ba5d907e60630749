#!/usr/bin/env bash
# Gridguard against a bare SDL2 program (bench/floor): the same window size and driver,
# runs alternating game, floor, game, floor ..., medians of each and the median of the
# pair-by-pair ratios, so a shared machine's drift hits both sides alike. Prints the
# figures of README's benchmark table with their goals.
#
#   tools/bench.sh [-n PAIRS] [-b BUILD_DIR] [-q]
#
# The long-session row plays all 48 levels' solutions in one window run on the dummy driver
# (real time, about 12 minutes, run once); -q leaves it out.
#
# The browser download's rows come from tools/web_size.py when build-web/ holds a browser
# build (tools/web.sh build); GG_WEB_DIR names another folder.
#
# Needs the optimised build (gridguard, floor, gridguard_bench) and xvfb-run for the x11
# rows (tools/deps.sh installs it); without xvfb-run those rows are left out.
set -euo pipefail
cd "$(dirname "$0")/.."
pairs=5
build=build
x11work=""
long=1
while getopts "n:b:x:q" o; do
  case "$o" in
    n) pairs="$OPTARG" ;;
    b) build="$OPTARG" ;;
    q) long=0 ;;
    x) x11work="$OPTARG" ;;  # internal: measure the x11 rows into that folder, then stop
    *) echo "usage: tools/bench.sh [-n PAIRS] [-b BUILD_DIR] [-q]" >&2; exit 2 ;;
  esac
done
game="$build/gridguard"
floor="$build/floor"
benchbin="$build/gridguard_bench"
for f in "$game" "$floor" "$benchbin"; do
  [ -x "$f" ] || { echo "bench: $f is missing; build first (cmake --build $build)" >&2; exit 2; }
done

if [ -n "$x11work" ]; then
  work="$x11work"
else
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
fi
export SDL_AUDIODRIVER=dummy

# ---- inputs -------------------------------------------------------------------------
# Stage 12's deployment, then three seconds of its battle; only the battle is timed.
{
  sed -n '1,/^fight/p' content/solutions/12.txt
  echo "stats-reset"
  echo "wait 3"
} >"$work/battle.txt"
# The whole battle (seven and a half seconds, up to its verdict), every frame counted: the
# mean, the 95th percentile and the longest frame show what a median hides.
{
  sed -n '1,/^fight/p' content/solutions/12.txt
  echo "stats-reset"
  echo "wait 7.5"
} >"$work/battle-all.txt"
echo '{"Level":11}' >"$work/prefs-unlocked.json"
python3 - "$work/big.json" <<'EOF'
import json, sys
n = 100
rows = [[-1 if (r * 7 + c * 3) % 11 == 0 else -2 if (r * 5 + c) % 13 == 0 else 0 for c in range(n)] for r in range(n)]
rows[n // 2][n // 2] = 1
json.dump(rows, open(sys.argv[1], "w"), separators=(",", ":"))
EOF
python3 - "$work/small.json" <<'EOF'
import json, sys
n = 10
rows = [[-1 if (r * 7 + c * 3) % 11 == 0 else -2 if (r * 5 + c) % 13 == 0 else 0 for c in range(n)] for r in range(n)]
rows[n // 2][n // 2] = 1
json.dump(rows, open(sys.argv[1], "w"), separators=(",", ":"))
EOF
printf 'wait 1.5\nlevel 0\nwait 0.5\nstats-reset\nwait 1\n' >"$work/boardframe.txt"
printf 'wait 1.5\nlevel 0\nwait 0.5\n' >"$work/board.txt"
printf 'wait 1.5\nlevel 0\n' >"$work/noboard.txt"
: >"$work/empty.txt"

# ---- helpers ------------------------------------------------------------------------
stat_of() { awk -v k="$2" '$1 == "stats" && $2 == k { print $3 }' "$1" | tail -1; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.3f\n", a / b; else print "nan" }'; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f\n", b - a }'; }

# Runs the battle and the start-up, game and floor in turn, on the current video driver.
# Writes NAME.game.* and NAME.floor.* figure lists into $work.
measure_window() {
  local name="$1" i out
  for i in $(seq "$pairs"); do
    cp "$work/prefs-unlocked.json" "$work/prefs.json"
    out="$work/out"
    "$game" --stats --quiet --prefs "$work/prefs.json" --data "$work/data" --script "$work/battle.txt" 2>"$out" >/dev/null || true
    local calls screens
    calls="$(stat_of "$out" draw_calls)"
    screens="$(stat_of "$out" screens)"
    stat_of "$out" frame_cpu_median_ms >>"$work/$name.game.frame"
    stat_of "$out" peak_mib >>"$work/$name.game.battlemem"
    echo "$calls" >>"$work/$name.game.calls"
    echo "$screens" >>"$work/$name.game.screens"
    "$floor" --quads "${calls:-140}" --screens "${screens:-1.85}" --frames 180 >"$out" 2>/dev/null || true
    stat_of "$out" frame_cpu_median_ms >>"$work/$name.floor.frame"
    stat_of "$out" peak_mib >>"$work/$name.floor.mem"
    cp "$work/prefs-unlocked.json" "$work/prefs.json"
    "$game" --stats --quiet --prefs "$work/prefs.json" --data "$work/data" --script "$work/battle-all.txt" 2>"$out" >/dev/null || true
    local k
    for k in mean p95 max; do stat_of "$out" "frame_cpu_${k}_ms" >>"$work/$name.game.all$k"; done
    stat_of "$out" textures_made >>"$work/$name.game.made"
    "$floor" --quads "${calls:-140}" --screens "${screens:-1.85}" --frames "$(stat_of "$out" frames)" >"$out" 2>/dev/null || true
    for k in mean p95 max; do stat_of "$out" "frame_cpu_${k}_ms" >>"$work/$name.floor.all$k"; done
    # Start: the real-time window loop until the menu takes input; the floor's first frame.
    "$game" --stats --quiet --until-menu --prefs "$work/prefs.json" --data "$work/data" 2>"$out" >/dev/null || true
    stat_of "$out" ready_s >>"$work/$name.game.ready"
    stat_of "$out" peak_mib >>"$work/$name.game.menumem"
    "$floor" --frames 1 >"$out" 2>/dev/null || true
    stat_of "$out" first_frame_s >>"$work/$name.floor.first"
  done
  paste "$work/$name.game.frame" "$work/$name.floor.frame" | awk '$2 > 0 { print $1 / $2 }' >"$work/$name.ratio.frame"
  for k in mean p95 max; do
    paste "$work/$name.game.all$k" "$work/$name.floor.all$k" | awk '$2 > 0 { print $1 / $2 }' >"$work/$name.ratio.all$k"
  done
}


if [ -n "$x11work" ]; then
  measure_window x11
  exit 0
fi

echo "machine: $(nproc) cores, $(date -u +%Y-%m-%d), $pairs alternating pairs each"

SDL_VIDEODRIVER=dummy measure_window dummy
have_x11=0
if command -v xvfb-run >/dev/null; then
  # The x11 rows run in a second copy of this script inside one Xvfb server.
  if xvfb-run -a -s "-screen 0 1280x1024x24" "$0" -n "$pairs" -b "$build" -x "$work" 2>"$work/xvfb.err"; then
    have_x11=1
  else
    echo "bench: the x11 rows failed under xvfb-run:" >&2
    cat "$work/xvfb.err" >&2
  fi
fi

# ---- headless -----------------------------------------------------------------------
# Read from bash's own clock: a `date` process (or a subshell) per reading would add more
# than a millisecond to a start that takes a few.
for i in $(seq "$pairs"); do
  t0="${EPOCHREALTIME/,/.}"
  "$game" --headless --quiet --level-text "$(cat "$work/big.json")" --script "$work/board.txt" >/dev/null 2>&1 || true
  t1="${EPOCHREALTIME/,/.}"
  "$game" --headless --quiet --script "$work/noboard.txt" >/dev/null 2>&1 || true
  t2="${EPOCHREALTIME/,/.}"
  "$game" --headless --quiet --script "$work/empty.txt" >/dev/null 2>&1 || true
  t3="${EPOCHREALTIME/,/.}"
  awk -v a="$(elapsed "$t0" "$t1")" -v b="$(elapsed "$t1" "$t2")" 'BEGIN { printf "%.1f\n", (a - b) * 1000 }' >>"$work/board.extra"
  awk -v a="$(elapsed "$t2" "$t3")" 'BEGIN { printf "%.1f\n", a * 1000 }' >>"$work/start.ms"
done
"$benchbin" --benchmark_filter='BM_BattleFrame|BM_GenerateAndClear/100|BM_CountCrowdedFourByFour' --benchmark_repetitions="$((pairs < 3 ? 3 : pairs))" \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null >"$work/gbench.csv" || true
gb() { awk -F, -v n="\"$1_median\"" '$1 == n { print $3 }' "$work/gbench.csv"; }
logic_us="$(gb BM_BattleFrame)"
gen_ms="$(awk -v v="$(gb BM_GenerateAndClear/100)" 'BEGIN { if (v == "") print "nan"; else printf "%.2f\n", v / 1000 }')"
count_ms="$(awk -v v="$(gb BM_CountCrowdedFourByFour)" 'BEGIN { if (v == "") print "nan"; else printf "%.0f\n", v }')"

# ---- table --------------------------------------------------------------------------
m() { median <"$work/$1"; }
row() { printf '| %s | %s | %s | %s | %s |\n' "$1" "$2" "$3" "$4" "$5"; }
verdict() { awk -v v="$1" -v g="$2" 'BEGIN { print (v != "nan" && v + 0 <= g + 0) ? "within" : "OVER" }'; }
echo
row "figure" "Gridguard" "floor" "ratio (goal)" "verdict"
row "---" "---" "---" "---" "---"
for d in dummy x11; do
  [ "$d" = x11 ] && [ "$have_x11" = 0 ] && continue
  label="SDL software renderer (dummy video driver)"
  [ "$d" = x11 ] && label="x11 under Xvfb (software GL)"
  r="$(awk -v v="$(m "$d.ratio.frame")" 'BEGIN { printf "%.2f\n", v }')"
  row "battle frame CPU, $label" "$(m "$d.game.frame") ms" "$(m "$d.floor.frame") ms ($(m "$d.game.calls") quads, $(m "$d.game.screens") screens)" \
    "$r× (≤ 1.2×)" "$(verdict "$r" 1.2)"
  if [ "$d" = dummy ]; then
    r="$(awk -v v="$(m "$d.ratio.allmean")" 'BEGIN { printf "%.2f\n", v }')"
    row "battle frame CPU, mean over every frame of the whole battle (7.5 s), $d" "$(m "$d.game.allmean") ms" "$(m "$d.floor.allmean") ms" \
      "$r× (≤ 1.1×)" "$(verdict "$r" 1.1)"
    r="$(awk -v v="$(m "$d.ratio.allp95")" 'BEGIN { printf "%.2f\n", v }')"
    row "battle frame CPU, 95th percentile of the same, $d" "$(m "$d.game.allp95") ms" "$(m "$d.floor.allp95") ms" \
      "$r× (≤ 1.3×)" "$(verdict "$r" 1.3)"
    r="$(awk -v v="$(m "$d.ratio.allmax")" 'BEGIN { printf "%.2f\n", v }')"
    row "battle frame CPU, longest frame of the same ($(m "$d.game.made") textures made in it), $d" "$(m "$d.game.allmax") ms" \
      "$(m "$d.floor.allmax") ms" "$r×" "—"
  fi
  ready="$(m "$d.game.ready")"
  first="$(m "$d.floor.first")"
  over="$(awk -v a="$ready" -v b="$first" 'BEGIN { printf "%.3f\n", a - b }')"
  row "start to an interactive menu (real time), $d" "$ready s" "first frame $first s" "+$over s (≤ +1.1 s)" "$(verdict "$over" 1.1)"
  mm="$(m "$d.game.menumem")"
  bm="$(m "$d.game.battlemem")"
  fm="$(m "$d.floor.mem")"
  if [ "$d" = x11 ]; then
    rm_="$(ratio "$mm" "$fm")"
    rb="$(ratio "$bm" "$fm")"
    worst="$(awk -v a="$rm_" -v b="$rb" 'BEGIN { print (a > b) ? a : b }')"
    row "peak memory, x11 menu / battle" "$mm / $bm MiB" "$fm MiB" "$rm_× / $rb× (≤ 1.5×)" "$(verdict "$worst" 1.5)"
  else
    worst="$(awk -v a="$mm" -v b="$bm" 'BEGIN { print (a > b) ? a : b }')"
    row "peak memory, dummy menu / battle" "$mm / $bm MiB" "$fm MiB" "(≤ 30 MiB)" "$(verdict "$worst" 30)"
  fi
done
row "game logic per battle frame, headless" "${logic_us:-nan} µs" "—" "(≤ 15 µs)" "$(verdict "${logic_us:-nan}" 15)"
row "board generation (and clearing) 100×100" "$gen_ms ms" "—" "(≤ 5 ms)" "$(verdict "$gen_ms" 5)"
extra="$(m board.extra)"
row "headless run opening a 100×100 board and waiting 0.5 s, over the same with stage 1" "+$extra ms" "—" "(≤ +50 ms)" "$(verdict "$extra" 50)"
st="$(m start.ms)"
row "headless process start (empty script)" "$st ms" "—" "(≤ 8 ms)" "$(verdict "$st" 8)"
row "exact count of the crowded 4×4 level (566,286,037 wins)" "$count_ms ms" "Python model memoising board states: 7.7 s" \
  "(≤ 770 ms, 0.1×)" "$(verdict "$count_ms" 770)"
# A board's frame in a window, 100 x 100 cells against 10 x 10 (the same pattern), in pairs.
for i in $(seq "$pairs"); do
  for b in small big; do
    SDL_VIDEODRIVER=dummy "$game" --stats --quiet --data "$work/data" --level-text "$(cat "$work/$b.json")" \
      --script "$work/boardframe.txt" 2>"$work/out" >/dev/null || true
    stat_of "$work/out" frame_cpu_median_ms >>"$work/frame.$b"
  done
done
paste "$work/frame.big" "$work/frame.small" | awk '$2 > 0 { print $1 / $2 }' >"$work/ratio.board"
r="$(awk -v v="$(m ratio.board)" 'BEGIN { printf "%.2f\n", v }')"
row "board frame CPU in a window (dummy), 100×100 cells over 10×10" "$(m frame.big) ms" "10×10: $(m frame.small) ms" "$r× (≤ 1.5×)" "$(verdict "$r" 1.5)"
if [ "$long" = 1 ]; then
  # Every level won in turn from the menu, back to the menu after each, in one run.
  : >"$work/session.txt"
  for f in $(ls content/solutions/*.txt | sort -t/ -k3 -n); do
    grep -v '^#' "$f" >>"$work/session.txt"
    printf 'click menu\nwait 1\n' >>"$work/session.txt"
  done
  played="$(ls content/solutions/*.txt | wc -l)"
  echo "{\"Level\":$((played - 1))}" >"$work/prefs.json"
  SDL_VIDEODRIVER=dummy "$game" --stats --quiet --prefs "$work/prefs.json" --data "$work/data" --script "$work/session.txt" \
    2>"$work/session.out" >/dev/null || true
  sm="$(stat_of "$work/session.out" peak_mib)"
  row "peak memory, dummy driver, $played levels played in one run" "${sm:-nan} MiB" "—" "(≤ 30 MiB)" "$(verdict "${sm:-nan}" 30)"
fi
web="${GG_WEB_DIR:-build-web}"
if [ -f "$web/sw.js" ]; then
  python3 tools/web_size.py "$web"
else
  echo "(no browser build in $web: the download rows are left out; tools/web.sh build makes one)"
fi
