#!/usr/bin/env bash
# One managed fixture's result from its assembly's shared host run (support/managed-shared.sh):
#   managed-result.sh RESULTS_DIR FIXTURE
# Prints what the fixture printed and its lines; exits 0 only when the fixture passed.
results="$1"
fixture="$2"
file="$results/$fixture.result"
if [[ ! -f "$file" ]]; then
  echo "no result for $fixture: the shared host run ended before it finished (or has not run)"
  if [[ -f "$results/host.txt" ]]; then
    echo "the host's last lines ($results/host.txt):"
    tail -n 40 "$results/host.txt"
  fi
  exit 1
fi
cat "$file"
[[ "$(tail -n 1 "$file")" == "status 0" ]]
