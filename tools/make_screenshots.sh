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
# Heroes placed away from the winning cells: the pictures give nothing away.
DEPLOY12="wait 1.5\nlevel 11\nwait 1\npull 1\ndrop 1 5\npull 2\ndrop 4 5\ntap 4 5\npull 3\ndrop 1 2\nwait 1\n"
run 540x960 3 "wait 2\nscreenshot $OUT/menu.png\n"
run 1080x1920 14 "wait 1.5\nclick levels\nwait 1\nscreenshot $OUT/level-select.png\n"
run 540x960 0 "wait 1.5\nlevel 0\nwait 2\nscreenshot $OUT/tutorial.png\n"
run 540x960 11 "${DEPLOY12}screenshot $OUT/deployment.png\n"
run 540x960 11 "${DEPLOY12}fight\nwait 0.5\nfight\nwait 1.6\nscreenshot $OUT/battle.png\n"
run 540x960 0 "wait 1.5\nlevel 0\nwait 1\npull 1\ndrop 1 1\nwait 1\nfight\nwait 6\nscreenshot $OUT/end-panel.png\n"
run 540x960 0 "wait 1.5\nlevel 0\nwait 1\npull 1\ndrop 0 3\nwait 1\nfight\nwait 6\nscreenshot $OUT/lose-panel.png\n"
run 540x960 0 "wait 1\ntype width 7\ntype height 8\nclick generate\nwait 0.5\npalette -3\npaint 2 2\npaint 3 2\nrelease\npalette 1001\npaint 4 5\nrelease\nwait 1\nscreenshot $OUT/editor.png\n" --scene editor
run 1280x720 11 "${DEPLOY12}screenshot $OUT/deployment-landscape.png\n"
run 1280x720 0 "wait 1.5\nlevel 0\nwait 1\npull 1\ndrop 1 1\nwait 1\nfight\nwait 6\nscreenshot $OUT/end-panel-landscape.png\n"
# The puzzle loop: warning marks with the strike order, the Why? view, ticks on won levels.
OWN='[[0,0,0,0,0,0],[0,1,2,-3,1001,0],[0,0,0,0,0,0]]'
run 540x960 0 "wait 1.5\nclick play\npull 2\ndrop 2 1\npull 1\ndrop 3 2\ntap 3 2\nwait 1\nscreenshot $OUT/warning-marks.png\n" --level-text "$OWN"
run 540x960 0 "wait 1.5\nclick play\npull 2\ndrop 2 1\nwait 0.3\nfight\nwait 0.5\nfight\nwait 10\nclick why\nwait 0.3\nclick why-next\nclick why-next\nwait 0.3\nscreenshot $OUT/why.png\n" --level-text "$OWN"
run 540x960 3 "wait 1.5\nclick levels\nwait 1\nscreenshot $OUT/level-select-solved.png\n"
# The information of a hero: a hold on its card in the bar (found through the layout report).
run 540x960 11 "wait 1.5\nlevel 8\nwait 1.5\npull 6\ndrop 3 3\nwait 0.5\nlayout\n"
XY=$(python3 -c "
import json
for l in open('$TMP/t.jsonl'):
  e=json.loads(l)
  if e['ev']=='layout':
    for c in e['controls']:
      if c['name']=='Daror': x,y,w,h=c['rect']; print(int(x+w/2), int(y+h/2))
")
run 540x960 11 "wait 1.5\nlevel 8\nwait 1.5\npull 6\ndrop 3 3\nwait 0.5\npress $XY\nwait 0.8\nscreenshot $OUT/hero-info.png\nrelease\n"
# The same screens at a phone's size and a wide one (the browser's phone size comes from the
# browser test: GG_WEB_SHOTS=1 tools/web-test.sh): four stages in deployment, heroes placed
# away from their proofs' cells, the editor with a painted grid, the level select once every
# stage is won, and the campaign's end.
declare -A STAGE_DEPLOY=(
  [3]="pull 1\ndrop 3 3\npull 3\ndrop 1 3\n"
  [12]="pull 1\ndrop 1 5\npull 2\ndrop 4 5\npull 3\ndrop 1 2\n"
  [30]="pull 1\ndrop 1 5\npull 2\ndrop 3 5\npull 3\ndrop 4 0\n"
  [44]="pull 1\ndrop 5 6\npull 2\ndrop 6 4\npull 3\ndrop 5 2\n"
)
EDIT="wait 1\ntype width 7\ntype height 8\nclick generate\nwait 0.5\npalette -3\npaint 2 2\npaint 3 2\nrelease\npalette 1001\npaint 4 5\nrelease\npalette -2\npaint 1 4\nrelease\npalette 1\npaint 1 6\nrelease\npalette 2\npaint 5 6\nrelease\nwait 1\n"
PROOF48=$(grep -v '^#' content/solutions/48.txt | sed 's/$/\\n/' | tr -d '\n')
for size in 540x960 1280x720; do
  [ $size = 540x960 ] && tag=phone || tag=wide
  for stage in 3 12 30 44; do
    run $size 47 "wait 1.5\nlevel $((stage - 1))\nwait 1\n${STAGE_DEPLOY[$stage]}wait 1\nscreenshot $OUT/$tag-stage$stage.png\n"
  done
  run $size 0 "${EDIT}screenshot $OUT/$tag-editor.png\n" --scene editor
  run $size 48 "wait 1.5\nclick levels\nwait 1\nscreenshot $OUT/$tag-levels-end.png\n"
  run $size 47 "${PROOF48}wait 2\nscreenshot $OUT/$tag-campaign-end.png\n"
done
# Colour vision: a deployment with every kind of unit, lit cells, warnings and a safe mark, and
# a battle with hearts lost, each as it is and through deuteranopia and protanopia
# (tools/colour_vision.py, Debian's python3-pil and python3-numpy).
CVD=docs/colour-vision
mkdir -p $CVD
ORC='[[0,0,0,0,0,1001],[0,1,2,-5,0,0],[0,0,0,0,0,0]]'
run 540x960 11 "${DEPLOY12}screenshot $TMP/stage12.png\n"
run 540x960 0 "wait 1.5\nclick play\nwait 0.5\npull 2\ndrop 2 1\npull 1\ndrop 1 1\nwait 0.5\nscreenshot $TMP/marks.png\nfight\nfight\nwait 2.2\nscreenshot $TMP/hearts.png\n" --level-text "$ORC"
for shot in stage12 marks hearts; do
  /usr/bin/python3 tools/colour_vision.py $TMP/$shot.png $TMP/$shot >/dev/null
  cp $TMP/$shot-strip.png $CVD/$shot.png
done
echo done
