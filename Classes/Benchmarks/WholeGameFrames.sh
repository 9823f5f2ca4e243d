#!/usr/bin/env bash
# The whole game's frames: plays the shipped bundle from a fresh sandbox copy with the input script of its
# device file (Classes/Device.txt names Classes/ScriptedRace.txt), as ./run plays it (support/play.sh against
# the service simulator, headless), with the device's frame-times file on; then the bare engine sample (the
# lit-cube test bundle) on the same player for as many frames, and the game's script once more offline. Prints for
# each stage of the script (from its "stage" line's frame up to the next one's; start-up before the first) the
# median, 99th percentile and worst frame, the managed share (the scripts' time against the whole frame) and the
# median against the racing frame's, then the race's allocations and
# collections, the worst start-up frame against the start-up median, both runs' peak resident memory and each
# mode change against a plain asynchronous load of its level (the engine host's benchmark on the same build);
# the online run's wall time against the offline one's; then ten races in one run (Classes/Benchmarks/TenRaces.txt)
# and the peak resident memory at each result. Each figure is printed beside its goal.
#   WholeGameFrames [--benchmark_...]    plays both runs and prints the table (benchmark options are ignored)
#   WholeGameFrames --road               prints the device file of the game's run and the stages it reports
#   WholeGameFrames --report LOG FRAMES [BARE_FRAMES]
#                                        the table of a run's player output and frame-times files
set -euo pipefail
SOURCE_DIR='@CMAKE_SOURCE_DIR@'
BUILD_DIR='@CMAKE_BINARY_DIR@'
BUNDLE_DIR='@VANTLE_BUNDLE_DIR@'
BARE_DATA='@VANTLE_TEST_BUNDLES_DIR@/lit-cube/Data'
DEVICE="$SOURCE_DIR/Classes/Device.txt"
FRAME_TIMES=FrameTimes.txt

# A setting of the device file (its last "key = value" line, as the player reads it).
device_setting() {
  sed -n "s/^[[:space:]]*$1[[:space:]]*=[[:space:]]*\(.*[^[:space:]]\)[[:space:]]*$/\1/p" "$DEVICE" | tail -n 1
}

SCRIPT_NAME="$(device_setting inputScript)"
[[ -n "$SCRIPT_NAME" ]] || { echo "WholeGameFrames: $DEVICE names no input script" >&2; exit 1; }
[[ "$SCRIPT_NAME" == /* ]] && SCRIPT="$SCRIPT_NAME" || SCRIPT="$SOURCE_DIR/Classes/$SCRIPT_NAME"
# Ten races in one run: the same road up to the first result, then nine more races and back home.
LOOP_SCRIPT="$SOURCE_DIR/Classes/Benchmarks/TenRaces.txt"

# The game's device file: the shipped one with its script by full path and the frame-times file.
game_device() {
  cat "$DEVICE"
  printf '\n# The whole-game benchmark\nframeClock = 0.05\ninputScript = %s\nframeTimesFile = %s\n' \
    "$SCRIPT" "$FRAME_TIMES"
}

# The bare sample's: the same phone and length without the game's script.
bare_device() {
  grep -v '^[[:space:]]*inputScript[[:space:]]*=' "$DEVICE"
  printf '\n# The whole-game benchmark\nframeClock = 0.05\nframeTimesFile = %s\n' "$FRAME_TIMES"
}

# The script's stages in its order, start-up first.
script_stages() {
  echo "start-up"
  awk '$2 == "stage" { $1 = ""; $2 = ""; sub(/^ +/, ""); print }' "$SCRIPT"
}

# The frames the player ran (its "ran N frames" line).
ran_frames() {
  sed -n 's/^-> ran \([0-9][0-9]*\) frames$/\1/p' "$1" | tail -n 1
}

# "<first frame> <name>" per stage line of the player's output.
run_stages() {
  sed -n 's/^-> stage \(.*\): frame \([0-9][0-9]*\), .*/\2 \1/p' "$1"
}

# One stage's figures: frames a..b of the frame-times file.
stage_row() {
  local frames="$1" name="$2" first="$3" last="$4" race_median="${5:-0}" sorted
  sorted="$(awk -v a="$first" -v b="$last" '$1 !~ /^#/ && $1 >= a && $1 <= b { print $2 }' "$frames" | sort -g)"
  awk -v a="$first" -v b="$last" '$1 !~ /^#/ && $1 >= a && $1 <= b { t += $2; m += $3 } END { print t, m }' \
    "$frames" | {
    read -r total managed
    awk -v name="$name" -v a="$first" -v b="$last" -v total="$total" -v managed="$managed" -v race="$race_median" '
      { v[NR] = $1 }
      END {
        n = NR
        if (n == 0) { printf "%-18s %5d-%-5d %6d   (no frames)\n", name, a, b, 0; exit }
        median = (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        rank = int(0.99 * n); if (rank < 0.99 * n) rank++
        share = total > 0 ? managed / total : 0
        printf "%-18s %5d-%-5d %6d %9.2f %9.2f %9.2f %8.1fx %8.3f %8.2fx\n", name, a, b, n, median, v[rank], v[n],
          (median > 0 ? v[n] / median : 0), share, (race > 0 ? median / race : 0)
      }' <<<"$sorted"
  }
}

# The median frame time of frames a..b.
range_median() {
  awk -v a="$2" -v b="$3" '$1 !~ /^#/ && $1 >= a && $1 <= b { print $2 }' "$1" | sort -g |
    awk '{ v[NR] = $1 } END { if (NR == 0) print 0; else print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

report() {
  local log="$1" frames="$2" bare="${3:-}"
  local -a expected names starts
  mapfile -t expected < <(script_stages)
  names=("start-up")
  starts=(1)
  while read -r frame name; do
    names+=("$name")
    starts+=("$frame")
  done < <(run_stages "$log")
  if [[ "${names[*]}" != "${expected[*]}" ]]; then
    echo "WholeGameFrames: the run did not play the script's road: stages '${names[*]:1}'," \
      "the script's '${expected[*]:1}'" >&2
    return 1
  fi
  # A hold on a log line adds frames to the device's count: the run's own count is the player's last line.
  local last ran
  last="$(awk '$1 !~ /^#/ { n++; if ($1 != n) { print -1; exit } } END { if (n == 0) print 0; else print n }' "$frames")"
  ran="$(ran_frames "$log")"
  if [[ "$last" != "$ran" ]]; then
    echo "WholeGameFrames: the frame times hold $last frames in order, the player ran ${ran:-no} frames" >&2
    return 1
  fi
  local i
  for ((i = 1; i < ${#starts[@]}; ++i)); do
    if ((starts[i] <= starts[i - 1])); then
      echo "WholeGameFrames: the stage '${names[i]}' at frame ${starts[i]} does not follow '${names[i - 1]}'" >&2
      return 1
    fi
  done

  # The race: its stage's frames; every stage's median is set against the racing frame's.
  local race=-1 race_median=0
  for ((i = 0; i < ${#names[@]}; ++i)); do [[ "${names[i]}" == "the race" ]] && race=$i; done
  if ((race >= 0)); then
    race_median="$(range_median "$frames" "${starts[race]}" \
      "$((race + 1 < ${#starts[@]} ? starts[race + 1] - 1 : last))")"
  fi

  echo "== the whole game: $(basename "$SCRIPT") ($ran frames of 0.05 s); a frame from its start to the next" \
    "frame's, less the run loop's sleep; managed: the scripts' time against the stage's frame time; med/race:" \
    "the stage's median against the racing frame's (goal within 1.5x)"
  printf '%-18s %11s %6s %9s %9s %9s %9s %8s %9s\n' stage frames count median p99 worst worst/med managed med/race
  local first end
  for ((i = 0; i < ${#starts[@]}; ++i)); do
    first="${starts[i]}"
    end=$((i + 1 < ${#starts[@]} ? starts[i + 1] - 1 : last))
    stage_row "$frames" "${names[i]}" "$first" "$end" "$race_median"
  done
  if ((race >= 0)); then
    first="${starts[race]}"
    end=$((race + 1 < ${#starts[@]} ? starts[race + 1] - 1 : last))
    awk -v a="$first" -v b="$end" '
      $1 ~ /^#/ { next }
      $1 < a { before += $5 }
      $1 >= a && $1 <= b { n++; t += $2; m += $3; bytes += $4; during += $5; if ($4 > 0) allocating++ }
      END {
        printf "race (frames %d-%d): managed %.2f of %.2f ms, share %.3f against 0.2x\n", a, b, m, t, (t > 0 ? m / t : 0)
        printf "race: %d managed bytes allocated on the main thread, %.1f a frame, %d of %d frames allocating; " \
          "collections %d at its start, %d at its end; goal 0 bytes a frame\n", bytes, (n > 0 ? bytes / n : 0), allocating, n, before,
          before + during
      }' "$frames"
  fi
  # Start-up: its worst frame against its median (the frames before the splash are mostly idle).
  local startup_end=$((${#starts[@]} > 1 ? starts[1] - 1 : last))
  awk -v b="$startup_end" '$1 !~ /^#/ && $1 <= b { print $2, $1 }' "$frames" | sort -g | awk '
    { v[NR] = $1; f[NR] = $2 }
    END {
      if (NR == 0) exit
      median = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "start-up: worst frame %.2f ms (frame %d) against its median %.3f ms: %.1fx against 3x\n", v[NR], f[NR],
        median, (median > 0 ? v[NR] / median : 0)
    }'
  # Peak resident memory: the largest of the last column.
  local game_kb bare_kb
  game_kb="$(awk '$1 !~ /^#/ && $6 > p { p = $6 } END { print p + 0 }' "$frames")"
  if [[ -n "$bare" ]]; then
    bare_kb="$(awk '$1 !~ /^#/ && $6 > p { p = $6 } END { print p + 0 }' "$bare")"
    awk -v g="$game_kb" -v s="$bare_kb" 'BEGIN {
      printf "peak resident: the game %.1f MB, the bare sample %.1f MB (%.2fx): the game'"'"'s own %.1f MB\n",
        g / 1024, s / 1024, (s > 0 ? g / s : 0), (g - s) / 1024 }'
  else
    awk -v g="$game_kb" 'BEGIN { printf "peak resident: the game %.1f MB\n", g / 1024 }'
  fi
}

# The loop's device file: the game's with the loop's script, as many frames as it plays.
loop_device() {
  local last
  last="$(awk '$1 ~ /^[0-9]+$/ && $1 > n { n = $1 } END { print n + 0 }' "$LOOP_SCRIPT")"
  game_device
  printf 'inputScript = %s\nframeCount = %d\n' "$LOOP_SCRIPT" "$((last + 20))"
}

# Peak resident memory at each race's result of the loop: the "result k" stages (the first race's "the
# result"), then the growth from the first to the last.
loop_report() {
  local log="$1" frames="$2"
  sed -n 's/^-> stage \(the result\|result [0-9][0-9]*\): frame \([0-9][0-9]*\), .*/\2 \1/p' "$log" |
    awk -v frames="$frames" '
      BEGIN { while ((getline line < frames) > 0) { split(line, f, " "); if (f[1] !~ /^#/) peak[f[1]] = f[6] } }
      { n++; at[n] = $1; sub(/^[0-9]+ /, ""); name[n] = $0 }
      END {
        if (n < 2) { print "ten races: the loop reached " n " results"; exit 1 }
        printf "ten races: peak resident at each result (MB):"
        for (i = 1; i <= n; i++) printf " %.1f", peak[at[i]] / 1024
        printf "\n"
        printf "ten races: %d results; from the first (frame %d) to the last (frame %d) %+.1f MB\n", n, at[1], at[n],
          (peak[at[n]] - peak[at[1]]) / 1024
      }'
}

# A fresh copy of the player and a bundle's data under root/bundle, with the given device file.
fresh_bundle() {
  local root="$1" data="$2"
  rm -rf "$root"
  mkdir -p "$root/bundle"
  cp "$BUNDLE_DIR/vantle-player" "$root/bundle/vantle-player"
  cp -rL "$data" "$root/bundle/Data"
  [[ "$data" == "$BUNDLE_DIR/Data" && -f "$BUNDLE_DIR/BuildConfiguration.txt" ]] &&
    cp "$BUNDLE_DIR/BuildConfiguration.txt" "$root/bundle/BuildConfiguration.txt"
  return 0
}

case "${1:-}" in
  --road)
    echo "script = $SCRIPT"
    echo "play = $SOURCE_DIR/support/play.sh --headless"
    echo "# the game's device file"
    game_device
    echo "# the stages reported"
    script_stages
    exit 0 ;;
  --report)
    [[ $# -ge 3 ]] || { echo "WholeGameFrames: --report LOG FRAMES [BARE_FRAMES]" >&2; exit 2; }
    report "$2" "$3" "${4:-}"
    exit $? ;;
esac

WORK="$(mktemp -d "${TMPDIR:-/tmp}/vantle-whole-game.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT

# Runs a command with its output in the log; when it fails, the log's end and a note, and the benchmark stops.
run_logged() {
  local log="$1" what="$2"
  shift 2
  if ! "$@" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "WholeGameFrames: $what failed" >&2
    exit 1
  fi
}

# Plays a bundle as ./run plays it: headless, against the service simulator (more options pass to play.sh).
play_bundle() {
  local bundle="$1"
  shift
  VANTLE_BUILD_DIR="$BUILD_DIR" VANTLE_PLAY_BUNDLE="$bundle" "$SOURCE_DIR/support/play.sh" --headless "$@"
}

# Seconds since the epoch, to the millisecond.
now() { date +%s.%3N; }

fresh_bundle "$WORK/game" "$BUNDLE_DIR/Data"
game_device >"$WORK/game/bundle/Device.txt"
echo "== playing $(basename "$SCRIPT") on a fresh sandbox against the service simulator"
online_start="$(now)"
run_logged "$WORK/game.log" "the game's run" play_bundle "$WORK/game/bundle"
online_end="$(now)"

# The same script and frames offline: the online run's wall time against this one's.
fresh_bundle "$WORK/offline" "$BUNDLE_DIR/Data"
game_device >"$WORK/offline/bundle/Device.txt"
echo "== the same script offline"
offline_start="$(now)"
run_logged "$WORK/offline.log" "the offline run" play_bundle "$WORK/offline/bundle" --offline
offline_end="$(now)"

fresh_bundle "$WORK/bare" "$BARE_DATA"
bare_device >"$WORK/bare/bundle/Device.txt"
echo "== the bare sample (lit cube) for as many frames"
run_logged "$WORK/bare.log" "the bare sample's run" "$WORK/bare/bundle/vantle-player"

# Each mode change against a plain asynchronous load of the same level, in the engine host on the same build.
echo "== mode changes against a plain asynchronous load of the same level (engine host, best of 3)"
run_logged "$WORK/modes.log" "the mode changes' run" "$BUILD_DIR/tests/vantle-engine-host" --graphics \
  "$BUILD_DIR/managed-benchmarks/game.flow.Benchmarks.exe"

fresh_bundle "$WORK/loop" "$BUNDLE_DIR/Data"
loop_device >"$WORK/loop/bundle/Device.txt"
echo "== playing $(basename "$LOOP_SCRIPT") (ten races) on a fresh sandbox"
run_logged "$WORK/loop.log" "the ten races' run" play_bundle "$WORK/loop/bundle"

KEEP="$BUILD_DIR/whole-game-frames"
mkdir -p "$KEEP"
cp "$WORK/game.log" "$KEEP/game.log"
cp "$WORK/game/bundle/Sandbox/Documents/$FRAME_TIMES" "$KEEP/game-frames.txt"
cp "$WORK/bare/bundle/Sandbox/Documents/$FRAME_TIMES" "$KEEP/bare-frames.txt"
cp "$WORK/modes.log" "$KEEP/modes.log"
cp "$WORK/offline.log" "$KEEP/offline.log"
cp "$WORK/offline/bundle/Sandbox/Documents/$FRAME_TIMES" "$KEEP/offline-frames.txt"
echo "== kept: $KEEP (game.log, game-frames.txt, bare-frames.txt, modes.log, offline.log, offline-frames.txt;" \
  "the ten races' loop.log, loop-frames.txt)"
report "$KEEP/game.log" "$KEEP/game-frames.txt" "$KEEP/bare-frames.txt"
grep -E '^(mode change to|plain load of|change / plain|  its phases)' "$KEEP/modes.log"
awk -v a="$online_start" -v b="$online_end" -v c="$offline_start" -v d="$offline_end" -v n="$(ran_frames "$KEEP/game.log")" \
  -v m="$(ran_frames "$KEEP/offline.log")" 'BEGIN {
  printf "online against offline: %d frames in %.1f s against the service simulator, %d in %.1f s offline: %.2fx (goal within 1.2x)\n",
    n, b - a, m, d - c, (d > c ? (b - a) / (d - c) : 0) }'
cp "$WORK/loop.log" "$KEEP/loop.log"
cp "$WORK/loop/bundle/Sandbox/Documents/$FRAME_TIMES" "$KEEP/loop-frames.txt"
loop_report "$KEEP/loop.log" "$KEEP/loop-frames.txt"
