#!/usr/bin/env bash
# Plays one road into a kept folder: the shipped bundle copied beside it (the player and Data), the sandbox and
# keychain of an earlier road's folder when one is named (else a fresh one), the device file with the road's
# input script, played through support/play.sh headless; then the save dumps. What the road leaves in OUT:
#   log.txt               the player's output (and play.sh's)
#   status                the player's exit status
#   script.txt            the input script played (the road's scripts one after another)
#   captures/             the script's captures
#   saves/<account>.txt   what vantle-save-dump prints of each career save
#   coverage.xml          the script methods the run entered (the runtime's coverage profiler), at a normal end
#   service-simulator/    the simulator's folder (requests.jsonl), when the road is not offline
#   bundle/               the sandbox and keychain the road left (the next road starts from them)
#   kept/NAME/bundle/     the sandbox and keychain as the script's "keep-sandbox NAME" found them mid-road
# Exits with the player's status, or 1 when the player met a method it has no ahead-of-time code for.
#   support/road.sh OUT SCRIPT... [--from FOLDER] [--offline] [--frames N] [--device 'key = value']...
#                   [--clock-ahead SECONDS] [--document FILE]...
# The run is as long as its script and 20 frames more unless --frames says otherwise. --clock-ahead starts the
# device's clock that many seconds after the machine's (a road that comes back days after the road it is from).
# --document puts a copy of FILE in the sandbox's Documents folder before the run (a file put on the device).
# VANTLE_BUILD_DIR names the build (default build/).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${VANTLE_BUILD_DIR:-$ROOT/build}"
SHIPPED="$BUILD_DIR/bundle"

[[ $# -ge 2 ]] || { echo "road: usage: road.sh OUT SCRIPT... [--from FOLDER] [--offline] [--frames N] [--device LINE]" >&2; exit 2; }
OUT="$(realpath -m "$1")"
shift
scripts=()
from=""
device=()
play=(--headless)
frames=""
documents_in=()
while (($#)); do
  case "$1" in
    --from) [[ $# -ge 2 ]] || { echo "road: --from needs a folder" >&2; exit 2; }; from="$(realpath -m "$2")"; shift ;;
    --offline) play+=(--offline) ;;
    --frames) [[ $# -ge 2 ]] || { echo "road: --frames needs a number" >&2; exit 2; }; frames="$2"; shift ;;
    --device) [[ $# -ge 2 ]] || { echo "road: --device needs a line" >&2; exit 2; }; device+=("$2"); shift ;;
    --clock-ahead)
      [[ $# -ge 2 && "$2" =~ ^[0-9]+$ ]] || { echo "road: --clock-ahead needs seconds" >&2; exit 2; }
      device+=("clockStart = $(date -u -d "@$(($(date +%s) + $2))" +%Y-%m-%dT%H:%M:%SZ)"); shift ;;
    --document)
      [[ $# -ge 2 && -f "$2" ]] || { echo "road: --document needs a file" >&2; exit 2; }
      documents_in+=("$(realpath -m "$2")"); shift ;;
    --*) echo "road: unknown option '$1'" >&2; exit 2 ;;
    *) scripts+=("$(realpath -m "$1")") ;;
  esac
  shift
done
((${#scripts[@]})) || { echo "road: no input script" >&2; exit 2; }
for script in "${scripts[@]}"; do
  [[ -f "$script" ]] || { echo "road: no input script '$script'" >&2; exit 2; }
done
[[ -x "$SHIPPED/vantle-player" ]] || { echo "road: no player in $SHIPPED (build first)" >&2; exit 1; }
if [[ -n "$from" && ! -d "$from/bundle/Sandbox" ]]; then
  echo "road: '$from' holds no sandbox of an earlier road" >&2
  exit 1
fi

rm -rf "$OUT"
mkdir -p "$OUT/bundle" "$OUT/captures" "$OUT/saves"
bundle="$OUT/bundle"
cp "$SHIPPED/vantle-player" "$bundle/vantle-player"
cp -R "$SHIPPED/Data" "$bundle/Data"
if [[ -n "$from" ]]; then
  cp -R "$from/bundle/Sandbox" "$bundle/Sandbox"
  [[ -e "$from/bundle/Keychain" ]] && cp -p "$from/bundle/Keychain" "$bundle/Keychain"
  # The earlier road's captures are its own.
  find "$bundle/Sandbox/Documents" -maxdepth 1 -name '*.png' -delete 2>/dev/null || true
fi
for document in "${documents_in[@]}"; do
  mkdir -p "$bundle/Sandbox/Documents"
  cp "$document" "$bundle/Sandbox/Documents/"
done
cat "${scripts[@]}" >"$OUT/script.txt"
[[ -n "$frames" ]] || frames=$(($(awk '$1 ~ /^[0-9]+$/ && $1 > n { n = $1 } END { print n + 0 }' "$OUT/script.txt") + 20))
play+=(--frames "$frames")
{
  cat "$ROOT/Classes/Device.txt"
  printf '\n# The road\nframeClock = 0.05\nloads = frame\ndrawnFrames = captured\nscriptCoverage = coverage.xml\ninputScript = %s\n' \
    "$OUT/script.txt"
  for line in "${device[@]}"; do printf '%s\n' "$line"; done
} >"$bundle/Device.txt"

set +e
VANTLE_BUILD_DIR="$BUILD_DIR" VANTLE_PLAY_BUNDLE="$bundle" "$ROOT/support/play.sh" "${play[@]}" >"$OUT/log.txt" 2>&1
status=$?
set -e
echo "$status" >"$OUT/status"

documents="$bundle/Sandbox/Documents"
[[ -f "$documents/coverage.xml" ]] && mv "$documents/coverage.xml" "$OUT/coverage.xml"
find "$documents" -maxdepth 1 -name '*.png' -exec cp {} "$OUT/captures/" \; 2>/dev/null || true
for save in "$bundle/Sandbox/Library/Caches/sv"/*; do
  [[ -e "$save" ]] || continue
  "$BUILD_DIR/tools/vantle-save-dump" --bundle "$bundle" "$save" >"$OUT/saves/$(basename "$save").txt" 2>&1 || true
done
# The sandboxes kept mid-road, each in the shape of a road's folder (a later road starts from it).
if [[ -d "$bundle/Kept" ]]; then
  for kept in "$bundle/Kept"/*; do
    [[ -d "$kept" ]] || continue
    mkdir -p "$OUT/kept/$(basename "$kept")"
    mv "$kept" "$OUT/kept/$(basename "$kept")/bundle"
  done
  rm -rf "$bundle/Kept"
fi
rm -rf "$bundle/Data" "$bundle/vantle-player" "$OUT/run.log"

if ((status != 0)); then
  echo "road: the player exited with $status ($OUT/log.txt):" >&2
  tail -n 40 "$OUT/log.txt" >&2
  exit "$status"
fi
# The player runs its scripts ahead of time only: a method it has no code for fails the road, named by the
# runtime's message.
refused="$(grep -o "Attempting to JIT compile method '[^']*'" "$OUT/log.txt" | sort -u || true)"
if [[ -n "$refused" ]]; then
  echo "road: the player met methods without ahead-of-time code ($OUT/log.txt):" >&2
  printf '%s\n' "$refused" >&2
  exit 1
fi
exit 0
