#!/usr/bin/env bash
# Checks that no layer's archive needs a symbol that only a layer outside its reach defines
# (above it, or beside it on the same step): the layers link in order, and lower code never
# calls up, not even through a function declared by hand. Run by ctest (Layers.*):
#   tools/check_layer_symbols.sh NM ARCHIVE_DIR LAYER:REACH1,REACH2,... ...
# where REACH lists the layer itself and every layer below it (cmake/LayerTable.cmake).
set -euo pipefail
nm="$1" dir="$2"
shift 2
{
  for spec in "$@"; do
    layer="${spec%%:*}"
    archive="$dir/libgridguard_layer_$layer.a"
    [ -f "$archive" ] || { echo "no archive $archive: build the layers first" >&2; exit 1; }
    # Strong definitions only: inline functions and templates are weak in every user.
    "$nm" --defined-only -g "$archive" | awk -v l="$layer" 'NF == 3 && $2 ~ /^[TDBRS]$/ { print "D", l, $3 }'
    "$nm" -u "$archive" | awk -v l="$layer" 'NF >= 2 { print "U", l, $NF }'
  done
} | awk -v reaches="$*" '
  BEGIN {
    n = split(reaches, specs, " ")
    for (i = 1; i <= n; i++) {
      split(specs[i], parts, ":")
      m = split(parts[2], below, ",")
      for (j = 1; j <= m; j++) ok[parts[1], below[j]] = 1
    }
  }
  $1 == "D" { defined[$3] = $2; next }
  { needed[$2, $3] = 1 }
  END {
    faults = 0
    for (key in needed) {
      split(key, k, SUBSEP)
      owner = defined[k[2]]
      if (owner != "" && !((k[1], owner) in ok)) {
        print k[1] "/ needs " k[2] ", defined only in " owner "/, which is not below it"
        faults++
      }
    }
    if (faults) { print faults " symbol(s) needed from above their layer"; exit 1 }
    print "Every layer needs only its own and lower layers'"'"' symbols (" n " layers)."
  }' | c++filt
