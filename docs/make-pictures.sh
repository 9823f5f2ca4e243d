#!/usr/bin/env bash
# Makes the README's pictures again: plays the scripted race with the first road's captures on the built bundle
# (support/road.sh, from a fresh sandbox, against the service simulator) into build/pictures/, then copies four
# of its captures here at half their size: the garage, the line-up, the race's HUD and the result.
#   docs/make-pictures.sh        (after ./run or ./test has built the tree; VANTLE_BUILD_DIR names another build)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${VANTLE_BUILD_DIR:-$ROOT/build}"
OUT="$BUILD_DIR/pictures"

VANTLE_BUILD_DIR="$BUILD_DIR" "$ROOT/support/road.sh" "$OUT" \
  "$ROOT/Classes/ScriptedRace.txt" "$ROOT/Classes/Roads/FirstRoadCaptures.txt"

# picture name: the capture it is made from
for pair in garage:prompts-done line-up:race-lineup-wide race:race-shift-2 result:race-result; do
  picture="${pair%%:*}"
  capture="$OUT/captures/${pair#*:}.png"
  [[ -f "$capture" ]] || { echo "make-pictures: the run left no $capture (see $OUT/log.txt)" >&2; exit 1; }
  python3 "$ROOT/docs/shrink-png.py" "$capture" "$ROOT/docs/$picture.png"
  echo "docs/$picture.png <- $capture"
done
