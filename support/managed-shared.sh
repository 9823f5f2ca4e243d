#!/usr/bin/env bash
# Runs several fixtures of one managed test assembly in one host, each fixture's result into its own file:
#   managed-shared.sh RESULTS_DIR HOST... RUNNER --lib DIR ASSEMBLY --fixture NAME...
# The fixtures' own ctest tests read them (support/managed-result.sh), so this run passes whatever they find;
# the host's whole output is kept in RESULTS_DIR/host.txt.
results="$1"
shift
rm -rf "$results"
mkdir -p "$results"
"$@" --results "$results" 2>&1 | tee "$results/host.txt"
status=${PIPESTATUS[0]}
echo "host ended with status $status"
# 2: the runner could not start or load the assembly; a fixture's failure is its own test's.
[[ "$status" -ne 2 ]]
