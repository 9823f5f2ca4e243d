#!/usr/bin/env bash
# Plays the built bundle: starts the service simulator on 127.0.0.1 for the run, points the bundle's build
# settings and device file at it, runs the player and stops the simulator when the player ends (also on
# Ctrl-C), leaving both files as they were. Exits with the player's status.
# Headless the device file's input script plays (Classes/ScriptedRace.txt: the scripted race, one
# "-> stage" line each with its frame and times); with DISPLAY set the player opens a window on it instead,
# where the mouse plays by hand on the real clock, without the script and without an end.
#   support/play.sh [--offline] [--frames N] [--headless]
#     --offline   no simulator: the bundle names no server (as built) and the game runs as a phone without
#                 a network (also when the simulator is missing or does not start)
#     --frames N  the run's frame count in place of the device file's (0: no end)
#     --headless  no window even with DISPLAY set: the device file's script plays
# VANTLE_BUILD_DIR names the build (default build/); VANTLE_PLAY_BUNDLE a bundle other than the build's;
# VANTLE_PLAY_ACCOUNT more lines for the simulator's accounts.txt (" | " between two); VANTLE_PLAY_FAULTS a fault plan file for
# the simulator (its faults.txt: delays, drips, resets, error statuses, spoilt signatures, broken bundles, a
# moved clock; Tools/ServiceSimulator/SimulatorFaults.h); VANTLE_PLAY_SERVED a folder of more files for its
# asset server; VANTLE_PLAY_NEWER an asset the asset server offers a newer database for (the shipped one's next
# version, that asset's bundle one version up; VANTLE_PLAY_NEWER_APP the application version that database
# belongs to, when not the shipped one's); VANTLE_PLAY_STORE a file of more lines for the store's store.txt (e.g.
# a purchase that fails); VANTLE_PLAY_SAVE_FROM a bundle whose account career the account's answer carries;
# VANTLE_PLAY_SAVE a career save file the account's answer carries.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${VANTLE_BUILD_DIR:-$ROOT/build}"
BUNDLE="${VANTLE_PLAY_BUNDLE:-$BUILD_DIR/bundle}"
SIMULATOR="$BUILD_DIR/tools/vantle-service-simulator"
SIMULATOR_DIR="$(dirname "$BUNDLE")/service-simulator"
SETTINGS="$ROOT/support/BuildConfiguration.txt"
DEVICE="$ROOT/Classes/Device.txt"

offline=0
frames=""
headless=0
while (($#)); do
  case "$1" in
    --offline) offline=1 ;;
    --headless) headless=1 ;;
    --frames)
      [[ $# -ge 2 && "$2" =~ ^[0-9]+$ ]] || { echo "play: --frames needs a number" >&2; exit 2; }
      frames="$2"
      shift ;;
    *) echo "play: unknown option '$1' (--offline, --frames N, --headless)" >&2; exit 2 ;;
  esac
  shift
done

[[ -x "$BUNDLE/vantle-player" ]] || { echo "play: no player in $BUNDLE (build first)" >&2; exit 1; }

# The run's lines go between these marks: before the build settings' own (the first line of a key holds) and
# after the device file's (the last one holds); the files are otherwise kept as they are, also hand edits.
RUN_BEGIN="# ./run's lines for this run (removed when it ends)"
RUN_END="# end of ./run's lines"

# A bundle file without the run's lines; the source when the bundle has none yet.
bundle_file_base() {
  local file="$1" source="$2"
  if [[ -f "$file" ]]; then
    awk -v begin="$RUN_BEGIN" -v end="$RUN_END" '$0 == begin { skip = 1; next } $0 == end { skip = 0; next } !skip' "$file"
  else
    cat "$source"
  fi
}

write_bundle_settings() {
  local servers="$1" device="$2" settings_base device_base
  settings_base="$(bundle_file_base "$BUNDLE/BuildConfiguration.txt" "$SETTINGS")"
  device_base="$(bundle_file_base "$BUNDLE/Device.txt" "$DEVICE")"
  {
    [[ -n "$servers" ]] && printf '%s\n%s%s\n' "$RUN_BEGIN" "$servers" "$RUN_END"
    printf '%s\n' "$settings_base"
  } >"$BUNDLE/BuildConfiguration.txt.tmp"
  mv "$BUNDLE/BuildConfiguration.txt.tmp" "$BUNDLE/BuildConfiguration.txt"
  {
    printf '%s\n' "$device_base"
    [[ -n "$device" ]] && printf '%s\n%s%s\n' "$RUN_BEGIN" "$device" "$RUN_END"
  } >"$BUNDLE/Device.txt.tmp"
  mv "$BUNDLE/Device.txt.tmp" "$BUNDLE/Device.txt"
  return 0
}

# A setting of the bundle's build settings (its first "key = value" line), as the player reads it.
setting() {
  bundle_file_base "$BUNDLE/BuildConfiguration.txt" "$SETTINGS" |
    sed -n "s/^[[:space:]]*$1[[:space:]]*=[[:space:]]*\(.*[^[:space:]]\)[[:space:]]*$/\1/p" | head -n 1
}

# The asset server answers what the bundle ships: its asset database's version (for the account service's
# stack, "main") and each bundle the database lists, as the content builder made it for the server, in both
# qualities.
serve_shipped_assets() {
  local database="$BUNDLE/Data/Raw/AssetDatabase.json"
  [[ -f "$database" ]] || return 0
  # One process for the whole list: a process per bundle took seconds before the player started.
  perl -e '
    my ($database, $source, $served) = @ARGV;
    sub fail { print STDERR "play: $_[0]: $!\n"; exit 1 }
    open(my $in, "<", $database) or fail($database);
    my $text = do { local $/; <$in> };
    close($in);
    my ($first) = split(/\n/, $text, 2);
    my $version = ($first // "") =~ /^\{"version":"([0-9]+)"/ ? $1 : 1;
    for my $dir ("$served", "$served/databases", "$served/databases/main") { -d $dir or mkdir($dir) or fail($dir) }
    open(my $out, ">", "$served/databases/main/version.json") or fail("$served/databases/main/version.json");
    print $out "{\"version\": $version}\n";
    close($out) or fail("$served/databases/main/version.json");
    while ($text =~ /\{"name":"([A-Za-z0-9_.-]*)","type":"[0-9]*","version":"([0-9]*)"/g) {
      my ($name, $entry) = ($1, $2);
      my $bundle = "$source/CustomAssetBundle-$name";
      next unless -f $bundle;
      open(my $from, "<:raw", $bundle) or fail($bundle);
      my $bytes = do { local $/; <$from> } // "";
      close($from);
      for my $quality ("Low", "High") {
        for my $dir ("$served/Device", "$served/Device/$quality") { -d $dir or mkdir($dir) or fail($dir) }
        my $copy = "$served/Device/$quality/$name-$quality-$entry";
        open(my $to, ">:raw", $copy) or fail($copy);
        print $to $bytes;
        close($to) or fail($copy);
      }
    }' "$database" "$BUNDLE/Data/AssetServer" "$SIMULATOR_DIR/assets"
}

# The asset server's next database: the shipped entries with the named asset one version up, signed with the
# build's account signing key as the server signs it (HMAC-SHA1 of the entries' text), and that asset's bundle
# at its new version in both qualities.
serve_newer_database() {
  local asset="$1" database="$BUNDLE/Data/Raw/AssetDatabase.json"
  [[ -f "$database" ]] || { echo "play: no shipped asset database to serve a newer one of" >&2; exit 2; }
  perl -MDigest::SHA=hmac_sha1_hex -e '
    my ($database, $source, $served, $asset, $key, $application) = @ARGV;
    sub fail { print STDERR "play: $_[0]\n"; exit 2 }
    open(my $in, "<", $database) or fail("$database: $!");
    my $header = <$in>;
    my $entries = <$in>;
    close($in);
    chomp($entries);
    my $version = $header =~ /"version":"([0-9]+)"/ ? $1 + 1 : fail("the shipped database has no version");
    my $entry;
    $entries =~ s/(\{"name":"\Q$asset\E","type":"[0-9]*","version":")([0-9]+)"/$entry = $2 + 1; "$1$entry\""/e
      or fail("the shipped database lists no $asset");
    my $signature = hmac_sha1_hex($entries, $key);
    (my $newer = $header) =~ s/"version":"[0-9]+"/"version":"$version"/;
    $newer =~ s/"appVersion":"[^"]*"/"appVersion":"$application"/ if $application ne "";
    $newer =~ s/"description":"[^"]*"/"description":"served"/;
    $newer =~ s/"signature":"[0-9a-f]*"/"signature":"$signature"/;
    for my $dir ("$served", "$served/databases", "$served/databases/main") { -d $dir or mkdir($dir) or fail("$dir: $!") }
    open(my $out, ">", "$served/databases/database-$version") or fail("$served: $!");
    print $out $newer, $entries, "\n";
    close($out) or fail("$served: $!");
    open($out, ">", "$served/databases/main/version.json") or fail("$served: $!");
    print $out "{\"version\": $version}\n";
    close($out) or fail("$served: $!");
    my $bundle = "$source/CustomAssetBundle-$asset";
    open(my $from, "<:raw", $bundle) or fail("$bundle: $!");
    my $bytes = do { local $/; <$from> } // "";
    close($from);
    for my $quality ("Low", "High") {
      for my $dir ("$served/Device", "$served/Device/$quality") { -d $dir or mkdir($dir) or fail("$dir: $!") }
      open(my $to, ">:raw", "$served/Device/$quality/$asset-$quality-$entry") or fail("$served: $!");
      print $to $bytes;
      close($to) or fail("$served: $!");
    }
    print "Asset server: database $version with $asset at version $entry\n";' \
    "$database" "$BUNDLE/Data/AssetServer" "$SIMULATOR_DIR/assets" "$asset" "$(setting AccountSigningKey)" \
    "${VANTLE_PLAY_NEWER_APP:-}"
}

simulator_pid=""
stop_simulator() {
  if [[ -n "$simulator_pid" ]]; then
    kill -TERM "$simulator_pid" 2>/dev/null || true
    wait "$simulator_pid" 2>/dev/null || true
    simulator_pid=""
    echo "Service simulator stopped"
  fi
}

run_frames=""
[[ -n "$frames" ]] && run_frames="frameCount = $frames"$'\n'
# A display: the window, the mouse and the real clock in place of the script and its frame clock.
if ((!headless)) && [[ -n "${DISPLAY:-}" ]]; then
  [[ -z "$frames" ]] && run_frames="frameCount = 0"$'\n'
  run_frames+="display = $DISPLAY"$'\n'"inputScript ="$'\n'"frameClock = 0"$'\n'
  # The desktop's own opener takes the links the game hands to the system (support, privacy).
  if opener=$(command -v xdg-open); then
    run_frames+="urlOpener = $opener"$'\n'
  fi
  echo "Window on display $DISPLAY: the mouse plays (no input script)"
fi
# Whatever ends the run, the bundle's files are left as they were and no simulator is left running.
trap 'stop_simulator; write_bundle_settings "" ""' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Without its simulator the game plays offline, as a phone without a network.
if ((!offline)) && [[ ! -x "$SIMULATOR" ]]; then
  echo "play: no service simulator at $SIMULATOR; playing offline" >&2
  offline=1
fi

if ((!offline)); then
  rm -rf "$SIMULATOR_DIR"
  mkdir -p "$SIMULATOR_DIR"
  # The simulator checks what the game sends with the build's own keys.
  printf 'signingKey = %s\n' "$(setting AccountSigningKey)" >"$SIMULATOR_DIR/accounts.txt"
  # The account's message from the team, shown once (id 7, limit 1) with a link.
  printf 'message = %s\n' '{"id": 7, "limit": 1, "text": "New cars arrive every week.", "link": "https://vantle.example/news"}' \
    >>"$SIMULATOR_DIR/accounts.txt"
  # The store's products, and what the account service credits for each purchase.
  cp "$ROOT/support/store.txt" "$SIMULATOR_DIR/store.txt"
  # VANTLE_PLAY_STORE: a file of more lines for the store (e.g. "fail <id> | 2 | Cancelled"), for a test's run.
  if [[ -n "${VANTLE_PLAY_STORE:-}" ]]; then
    [[ -f "$VANTLE_PLAY_STORE" ]] || { echo "play: no store lines at $VANTLE_PLAY_STORE" >&2; exit 2; }
    cat "$VANTLE_PLAY_STORE" >>"$SIMULATOR_DIR/store.txt"
  fi
  cat "$ROOT/support/store-credits.txt" >>"$SIMULATOR_DIR/accounts.txt"
  # VANTLE_PLAY_SAVE_FROM: a bundle whose account career (the save that is not the device's "anon") the account's
  # answer carries, as a save made on another device.
  if [[ -n "${VANTLE_PLAY_SAVE_FROM:-}" ]]; then
    save="$(find "$VANTLE_PLAY_SAVE_FROM/Sandbox/Library/Caches/sv" -maxdepth 1 -type f ! -name anon 2>/dev/null | sort | head -n 1)"
    [[ -n "$save" ]] || { echo "play: no account career in $VANTLE_PLAY_SAVE_FROM" >&2; exit 2; }
    printf 'save = %s\n' "$(base64 -w0 "$save")" >>"$SIMULATOR_DIR/accounts.txt"
  fi
  # VANTLE_PLAY_SAVE: a career save file (one the content builder made) that the account's answer carries.
  if [[ -n "${VANTLE_PLAY_SAVE:-}" ]]; then
    [[ -f "$VANTLE_PLAY_SAVE" ]] || { echo "play: no career save at $VANTLE_PLAY_SAVE" >&2; exit 2; }
    printf 'save = %s\n' "$(base64 -w0 "$VANTLE_PLAY_SAVE")" >>"$SIMULATOR_DIR/accounts.txt"
  fi
  # VANTLE_PLAY_ACCOUNT: more lines for the account (e.g. "secondary = 100"), " | " between two, for a test's run.
  if [[ -n "${VANTLE_PLAY_ACCOUNT:-}" ]]; then
    printf '%s\n' "${VANTLE_PLAY_ACCOUNT// | /$'\n'}" >>"$SIMULATOR_DIR/accounts.txt"
  fi
  printf 'preSharedKey = %s\nproductKey = %s\nurl.metrics = {self}/zor/metrics\n' \
    "$(setting ZorPreSharedKey)" "$(setting ZorProductKey)" >"$SIMULATOR_DIR/publisher.txt"
  printf 'productKey = %s\n' "$(setting AnalyticsProductKey)" >"$SIMULATOR_DIR/analytics.txt"
  # The social network signs in and takes posts only for the application the build names.
  printf 'app = %s\n' "$(setting KXFacebookID)" >"$SIMULATOR_DIR/social.txt"
  serve_shipped_assets
  if [[ -n "${VANTLE_PLAY_NEWER:-}" ]]; then serve_newer_database "$VANTLE_PLAY_NEWER"; fi
  # VANTLE_PLAY_FAULTS: a fault plan for the simulator (its faults.txt, Tools/ServiceSimulator/SimulatorFaults.h).
  if [[ -n "${VANTLE_PLAY_FAULTS:-}" ]]; then
    [[ -f "$VANTLE_PLAY_FAULTS" ]] || { echo "play: no fault plan at $VANTLE_PLAY_FAULTS" >&2; exit 2; }
    cp "$VANTLE_PLAY_FAULTS" "$SIMULATOR_DIR/faults.txt"
  fi
  # VANTLE_PLAY_SERVED: a folder of more files for the asset server (a newer database and its bundles), over the
  # shipped ones.
  if [[ -n "${VANTLE_PLAY_SERVED:-}" ]]; then
    [[ -d "$VANTLE_PLAY_SERVED" ]] || { echo "play: no folder $VANTLE_PLAY_SERVED to serve" >&2; exit 2; }
    mkdir -p "$SIMULATOR_DIR/assets"
    cp -r "$VANTLE_PLAY_SERVED/." "$SIMULATOR_DIR/assets/"
  fi
  "$SIMULATOR" "$SIMULATOR_DIR" >"$SIMULATOR_DIR/simulator.log" 2>&1 &
  simulator_pid=$!
  port=""
  for _ in $(seq 300); do
    port="$(cat "$SIMULATOR_DIR/port" 2>/dev/null || true)"
    [[ -n "$port" ]] && break
    kill -0 "$simulator_pid" 2>/dev/null || break
    sleep 0.02
  done
  if [[ -z "$port" ]]; then
    echo "play: the service simulator did not start (see $SIMULATOR_DIR/simulator.log); playing offline" >&2
    stop_simulator
    offline=1
  fi
fi

if ((offline)); then
  write_bundle_settings "" "$run_frames"
  echo "Offline: no service simulator; the bundle names no server"
else
  address="127.0.0.1:$port"
  echo "Service simulator: https://$address (folder $SIMULATOR_DIR)"
  if [[ -f "$SIMULATOR_DIR/faults.txt" ]]; then
    echo "Fault plan: ${VANTLE_PLAY_FAULTS}"
    sed -n 's/^service simulator: faults.txt /  /p' "$SIMULATOR_DIR/simulator.log"
  fi
  write_bundle_settings \
    "ServiceServer0 = $address"$'\n'"AssetServer0 = $address"$'\n'"RemoteURLPrefix = https://"$'\n'"ZorPortalURL = https://$address/zor/portal"$'\n' \
    "$run_frames""trustedCertificates = $SIMULATOR_DIR/ca.pem"$'\n'"storeServer = https://$address"$'\n'"analyticsServer = https://$address"$'\n'"socialServer = https://$address"$'\n'"adServer = https://$address"$'\n'
fi

# The log is the player's output, kept beside the bundle too.
LOG="$(dirname "$BUNDLE")/run.log"
echo "Log: $LOG; the last frame and captures: $BUNDLE/Sandbox/Documents"
set +e
"$BUNDLE/vantle-player" 2>&1 | tee "$LOG"
status=${PIPESTATUS[0]}
set -e
exit "$status"
