#!/usr/bin/env bash
# The reach of named functions counts their lines alone: one echo reply run through the connection tester's
# target reaches all of the echo check, none of the tester's answers and little of the file around the check;
# a name the run does not have gives no figure.
# Usage: reach-coverage-functions.sh CONNECTION-TESTER-FUZZER
set -euo pipefail
binary="$1"
here="$(dirname "$0")"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/in"
printf '\x01\x00\x00\xff\xff\x01\x00\x00\x00' > "$scratch/in/echo"
LLVM_PROFILE_FILE="$scratch/run-%p.profraw" ASAN_OPTIONS=detect_leaks=0 "$binary" -runs=0 "$scratch/in" \
  > "$scratch/log" 2>&1
check="Runtime/Network/NetworkUtility.cpp:NetworkUtility::IsEchoReplyFor"
answers="Runtime/Network/ConnectionTester.cpp:ConnectionTester::HandlePacket"
file="Runtime/Network/NetworkUtility.cpp"
report="$(python3 "$here/../reach-coverage.py" "$binary" "$scratch" "$check" "$answers" "$file")"
echo "$report"
fail() { echo "FAILED: $1"; exit 1; }
grep -qx "$check 4 0 100.00%" <<< "$report" || fail "the echo check is not four lines, all reached"
grep -Eqx "$answers ([0-9]+) \1 0.00%" <<< "$report" || fail "the tester's answers are not all missed"
grep -Eq "^$file [0-9]+ [0-9]+ ([0-9]|1[0-9])\.[0-9]+%$" <<< "$report" || fail "the whole file is not counted apart"
[[ "$(tail -n 1 <<< "$report")" != "TOTAL ?" ]] || fail "no total"
report="$(python3 "$here/../reach-coverage.py" "$binary" "$scratch" "$check" "${check%For}")"
echo "$report"
grep -q "NetworkUtility::IsEchoReply: no such function" <<< "$report" || fail "a wrong name is not named"
[[ "$(tail -n 1 <<< "$report")" == "TOTAL ?" ]] || fail "a wrong name still gives a figure"
echo "passed"
