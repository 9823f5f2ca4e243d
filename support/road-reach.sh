#!/usr/bin/env bash
# The reach of the roads: vantle-script-reach --roads over the coverage file each named road left, kept in
# build/roads/reach.txt and printed. Fails when a class that no road entered is not listed in the section
# "Classes no road enters" of Classes/Roads/README.md (a listed class covers its nested classes).
#   support/road-reach.sh ROAD...
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${VANTLE_BUILD_DIR:-$ROOT/build}"
ROADS="$BUILD_DIR/roads"
README="$ROOT/Classes/Roads/README.md"

(($#)) || { echo "road-reach: usage: road-reach.sh ROAD..." >&2; exit 2; }
files=()
for road in "$@"; do
  file="$ROADS/$road/coverage.xml"
  [[ -f "$file" ]] || { echo "road-reach: the road '$road' left no coverage file ($file)" >&2; exit 1; }
  files+=("$file")
done
"$BUILD_DIR/tools/vantle-script-reach" --roads "${files[@]}" >"$ROADS/reach.txt"
sed '/^Classes never entered/,$d' "$ROADS/reach.txt"

listed="$(awk '/^## Classes no road enters/ { on = 1; next } /^## / { on = 0 } on' "$README" |
  grep -o '`[^`]*`' | tr -d '`' | sort -u)"
never="$(awk '/^Classes never entered/ { on = 1; next } on && /^  / { print $1 }' "$ROADS/reach.txt" | sort -u)"
missing=()
while read -r class; do
  [[ -n "$class" ]] || continue
  outer="${class%%.*}"
  grep -qxF -- "$class" <<<"$listed" || grep -qxF -- "$outer" <<<"$listed" || missing+=("$class")
done <<<"$never"
entered=()
while read -r class; do
  [[ -n "$class" ]] || continue
  grep -qxF -- "$class" <<<"$never" || grep -q -- "^$class\." <<<"$never" || entered+=("$class")
done <<<"$listed"
echo "Classes no road entered: $(grep -c . <<<"$never" || true); listed in the roads' README: $(grep -c . <<<"$listed" || true)"
if ((${#entered[@]})); then
  echo "Listed in the README but entered by a road now (take them off the list): ${entered[*]}"
fi
if ((${#missing[@]})); then
  echo "road-reach: ${#missing[@]} classes are entered by no road and not listed in $README:" >&2
  printf '  %s\n' "${missing[@]}" >&2
  exit 1
fi
