#!/bin/bash
# Retakes docs/screenshots through the headless runner.
set -e
cd "$(dirname "$0")/.."
BIN=${BIN:-build/gridguard}
CONTENT=content
OUT=docs/screenshots
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
run() { # size prefsLevel script extra...
  local size=$1 lvl=$2 script=$3; shift 3
  echo "{\"Level\": $lvl}" > $TMP/p.json
  printf "$script" > $TMP/s.txt
  $BIN --headless --quiet --screen $size --content $CONTENT --prefs $TMP/p.json --script $TMP/s.txt --trace $TMP/t.jsonl "$@"
  grep script_error $TMP/t.jsonl && exit 1 || true
}
DEPLOY12="wait 1.5\nlevel 11\nwait 1\npull 1\ndrop 2 4\ntap 2 4\ntap 2 4\npull 3\ndrop 4 6\ntap 4 6\npull 4\ndrop 3 1\npull 5\ndrop 2 2\npull 6\ndrop 2 3\npull 2\ndrop 0 3\nwait 1\n"
run 540x960 3 "wait 2\nscreenshot $OUT/menu.png\n"
run 1080x1920 14 "wait 1.5\nclick levels\nwait 1\nscreenshot $OUT/level-select.png\n"
run 540x960 0 "wait 1.5\nlevel 0\nwait 2\nscreenshot $OUT/tutorial.png\n"
run 540x960 11 "${DEPLOY12}screenshot $OUT/deployment.png\n"
run 540x960 11 "${DEPLOY12}fight\nwait 1.6\nscreenshot $OUT/battle.png\n"
run 540x960 11 "${DEPLOY12}fight\nwait 14\nscreenshot $OUT/end-panel.png\n"
run 540x960 0 "wait 1.5\nlevel 0\nwait 1\npull 1\ndrop 0 3\nwait 1\nfight\nwait 6\nscreenshot $OUT/lose-panel.png\n"
run 540x960 0 "wait 1\nscreenshot $OUT/editor.png\n" --scene editor
run 1280x720 11 "${DEPLOY12}screenshot $OUT/deployment-landscape.png\n"
run 1280x720 0 "wait 1.5\nlevel 0\nwait 1\npull 1\ndrop 1 1\nwait 1\nfight\nwait 6\nscreenshot $OUT/end-panel-landscape.png\n"
# The puzzle loop: warning marks with the strike order, the Why? view, ticks on won levels.
OWN='[[0,0,0,0,0,0],[0,1,2,-3,1001,0],[0,0,0,0,0,0]]'
run 540x960 0 "wait 1.5\nclick play\npull 2\ndrop 2 1\npull 1\ndrop 3 2\ntap 3 2\nwait 1\nscreenshot $OUT/warning-marks.png\n" --level-text "$OWN"
run 540x960 0 "wait 1.5\nclick play\npull 2\ndrop 2 1\nwait 0.3\nfight\nwait 10\nclick why\nwait 0.3\nclick why-next\nclick why-next\nwait 0.3\nscreenshot $OUT/why.png\n" --level-text "$OWN"
run 540x960 3 "wait 1.5\nclick levels\nwait 1\nscreenshot $OUT/level-select-solved.png\n"
# The information of a hero: a hold on its card in the bar (found through the layout report).
run 540x960 11 "wait 1.5\nlevel 8\nwait 1.5\npull 6\ndrop 1 3\nwait 0.5\nlayout\n"
XY=$(python3 -c "
import json
for l in open('$TMP/t.jsonl'):
  e=json.loads(l)
  if e['ev']=='layout':
    for c in e['controls']:
      if c['name']=='Daror': x,y,w,h=c['rect']; print(int(x+w/2), int(y+h/2))
")
run 540x960 11 "wait 1.5\nlevel 8\nwait 1.5\npull 6\ndrop 1 3\nwait 0.5\npress $XY\nwait 0.8\nscreenshot $OUT/hero-info.png\nrelease\n"
echo done
