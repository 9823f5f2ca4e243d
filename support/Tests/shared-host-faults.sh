#!/usr/bin/env bash
# A shared host's run hides no failure: each fixture's own result passes only when the fixture passed, and a
# fixture the host never finished fails with the host's last lines.
#   shared-host-faults.sh MCS MONO RUNNER NUNIT_FRAMEWORK
set -uo pipefail
mcs="$1" mono="$2" runner="$3" framework="$4"
support="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$mcs" -nologo -target:library -out:"$work/Check.dll" -r:"$framework" "$support/Tests/shared-host-fixtures.cs" || exit 1
results="$work/results"
mkdir -p "$results"
touch "$results/SharedHostCheck.DAfterTheEnd.result" # a stale result of an earlier run
fixtures=()
for f in APasses BFails CEndsTheHost DAfterTheEnd; do fixtures+=(--fixture "SharedHostCheck.$f"); done
failed=0
"$support/managed-shared.sh" "$results" "$mono" --debug "$runner" --lib "$(dirname "$framework")" \
  "$work/Check.dll" "${fixtures[@]}" >"$work/run.txt" || { echo "FAIL: the shared run failed"; failed=1; }
# expect FIXTURE STATUS TEXT: the fixture's test exits STATUS and prints TEXT.
expect() {
  local out status
  out="$("$support/managed-result.sh" "$results" "SharedHostCheck.$1")"
  status=$?
  echo "--- $1 (exit $status)"
  echo "$out"
  ((status == $2)) || { echo "FAIL: $1 exited $status, not $2"; failed=1; }
  grep -qF -- "$3" <<<"$out" || { echo "FAIL: $1 does not say: $3"; failed=1; }
}
expect APasses 0 "printed by APasses"
expect APasses 0 "  ok    SharedHostCheck.APasses.Passes"
expect BFails 1 "  FAIL  SharedHostCheck.BFails.Fails"
expect BFails 1 "1 passed, 1 failed"
expect CEndsTheHost 1 "no result for SharedHostCheck.CEndsTheHost"
expect DAfterTheEnd 1 "no result for SharedHostCheck.DAfterTheEnd"
expect DAfterTheEnd 1 "printed by APasses"
grep -qF "host ended with status 3" "$work/run.txt" || { echo "FAIL: the run does not say how the host ended"; failed=1; }
exit "$failed"
