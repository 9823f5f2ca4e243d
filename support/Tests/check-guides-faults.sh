#!/usr/bin/env bash
# The guides' check names every fault of a README that has drifted, and nothing that is there.
#   check-guides-faults.sh ROOT BUILD
set -uo pipefail
root="$1" build="$2"
fixture="$root/support/Tests/guide-fixture.md"
out="$(python3 "$root/support/check-guides.py" "$root" "$build" "$fixture")"
status=$?
echo "$out"
expected=(
  ":6: names \`Classes/NoSuchScript.txt\`, which is not in the tree or the build"
  ":6: names the command \`./nosuch\`, which is not there"
  ":6: names the command \`build/tools/vantle-no-such-tool\`, which is not there"
  ":6: names the program \`vantle-no-such-tool\`, which is not built"
  ":7: links to \`../../docs/no-such-picture.png\`, which is not there"
  ":7: names \`NoSuchFileAnywhere.json\`, which is not in the tree or the build"
  ":7: names \`build/bundle/NoSuchFolderAnywhere/x\`, which is not in the tree or the build"
  ":11: names the command \`./no-such-command\`, which is not there"
  ":18: says Classes/Device.txt sets \`frameCount\` to 9999; it holds 2420"
  ":19: names the device-file setting \`noSuchSetting\`, which the device file's reader does not know"
  ":20: names the device-file setting \`audio.noSuchKey\`, which the device file's reader does not know"
)
failed=0
((status == 1)) || { echo "FAIL: the check exited $status, not 1"; failed=1; }
for line in "${expected[@]}"; do
  grep -qF "guide-fixture.md$line" <<<"$out" || { echo "FAIL: not reported: $line"; failed=1; }
done
grep -qF "1 READMEs, ${#expected[@]} faults" <<<"$out" || { echo "FAIL: other faults than the ${#expected[@]} expected"; failed=1; }
exit "$failed"
