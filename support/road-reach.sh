#!/usr/bin/env bash
# The reach of the roads: vantle-script-reach --roads over the coverage file each named road left, kept in
# build/roads/reach.txt and printed. Fails when a class that no road entered is not listed in the section
# "Classes no road enters" of Classes/Roads/README.md (a listed class covers its nested classes), or, in a build
# without the development-build road (Debug only), in its section "Classes only the development build's road
# enters".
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
  grep -o '`[A-Z][A-Za-z0-9_.]*`' | tr -d '`' | sort -u)"
if [[ " $* " != *" development-build "* ]]; then
  listed="$(printf '%s\n%s\n' "$listed" "$(awk '/^## Classes only the development build/ { on = 1; next }
    /^## / { on = 0 } on' "$README" | grep -o '`[A-Z][A-Za-z0-9_.]*`' | tr -d '`')" | sort -u)"
fi
never="$(awk '/^Classes never entered/ { on = 1; next } on && /^  / { print $1 }' "$ROADS/reach.txt" | sort -u)"
# A class is covered by its own name or by the name of a class it is nested in; generic names drop `N.
missing="$(awk 'NR == FNR { listed[$0] = 1; next }
  { name = $0; gsub(/`[0-9]+/, "", name); covered = 0
    for (n = name; n != ""; ) { if (n in listed) { covered = 1; break }
      if (!sub(/\.[^.]*$/, "", n)) break }
    if (!covered) print $0 }' <(printf '%s\n' "$listed") <(printf '%s\n' "$never"))"
entered="$(awk 'NR == FNR { name = $0; gsub(/`[0-9]+/, "", name); seen[name] = 1
    for (n = name; sub(/\.[^.]*$/, "", n); ) seen[n] = 1; next }
  !($0 in seen)' <(printf '%s\n' "$never") <(printf '%s\n' "$listed"))"
echo "Classes no road entered: $(grep -c . <<<"$never" || true); listed in the roads' README: $(grep -c . <<<"$listed" || true)"
if [[ -n "$entered" ]]; then
  echo "Listed in the README but entered by a road now (take them off the list):" $entered
fi
if [[ -n "$missing" ]]; then
  echo "road-reach: $(grep -c . <<<"$missing") classes are entered by no road and not listed in $README:" >&2
  sed 's/^/  /' <<<"$missing" >&2
  exit 1
fi
