#!/usr/bin/env bash
# Replays a fuzz target's committed seeds once and checks how much of its reader they reach.
# Usage: fuzz-reach.sh BINARY SEEDS-FOLDER FLOOR-PERCENT READER... (a source, or SOURCE:FUNCTION; see
# reach-coverage.py)
set -euo pipefail
binary="$1" seeds="$2" floor="$3"
shift 3
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/corpus"
# An empty first folder: targets that write generated seeds put them there before the replay.
LLVM_PROFILE_FILE="$scratch/run-%p.profraw" ASAN_OPTIONS=detect_leaks=0 \
  "$binary" -runs=0 "$scratch/corpus" ${seeds:+"$seeds"} > "$scratch/log" 2>&1 || {
  cat "$scratch/log"
  echo "replaying the seeds failed"
  exit 1
}
# The readers' rows, then the total over them.
lines="$(python3 "$(dirname "$0")/reach-coverage.py" "$binary" "$scratch" "$@")"
echo "$lines" | head -n -1
lines="$(tail -n 1 <<< "$lines" | cut -d' ' -f2)"
if [[ "$lines" == "?" ]]; then
  echo "no coverage found for: $*"
  exit 1
fi
echo "line coverage ${lines}% of $* (floor ${floor}%)"
awk -v l="$lines" -v f="$floor" 'BEGIN { exit !(l + 0 >= f + 0) }'
