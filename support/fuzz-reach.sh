#!/usr/bin/env bash
# Replays a fuzz target's committed seeds once and checks how much of its reader they reach.
# Usage: fuzz-reach.sh BINARY SEEDS-FOLDER FLOOR-PERCENT SOURCE...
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
report=""
if compgen -G "$scratch/run-*.profraw" > /dev/null; then
  llvm-profdata-14 merge -sparse "$scratch"/run-*.profraw -o "$scratch/merged.profdata"
  report="$(llvm-cov-14 report "$binary" -instr-profile="$scratch/merged.profdata")"
fi
# C# sources: the rows of the script runtime's coverage files.
report+=$'\n'"$(python3 "$(dirname "$0")/managed-coverage.py" "$scratch" "$@")"
# Rows of the given sources, matched by their path from the source root: the report shows paths below the
# folder its files share, which may lie below the root or above it. Columns: regions, missed, cover,
# functions, missed, executed, lines, missed, cover.
lines="$(awk -v wanted="$*" '
  function ends(s, t) { return length(s) > length(t) && substr(s, length(s) - length(t)) == "/" t }
  BEGIN { n = split(wanted, w, " ") }
  { for (i = 1; i <= n; i++) if ($1 == w[i] || ends($1, w[i]) || ends(w[i], $1)) {
      print; total += $8; missed += $9; found++ } }
  END { if (found) printf "%.2f\n", 100 * (total - missed) / total; else print "" }' <<< "$report")"
echo "$lines" | head -n -1
lines="$(tail -n 1 <<< "$lines")"
if [[ -z "$lines" ]]; then
  echo "no coverage found for: $*"
  exit 1
fi
echo "line coverage ${lines}% of $* (floor ${floor}%)"
awk -v l="$lines" -v f="$floor" 'BEGIN { exit !(l + 0 >= f + 0) }'
