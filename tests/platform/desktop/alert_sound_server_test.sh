#!/usr/bin/env bash
# The alert through a real sound server. Starts a PulseAudio of its own (no default
# script: only a socket in a private folder and a null sink), records the sink's
# monitor, has the probe sound the alert and polls the recording until the alert's
# peak is there: the probe as built (beside the program and its sound module), then a
# copy of it in an installed tree of the build. A copy in a folder without the module
# rings the bell with one warning, and so does the probe pointed at a server that does
# not exist. Clients are told never to autospawn a server; everything started here is
# ended by its PID. Skips (77) where PulseAudio's tools or sox are missing.
set -euo pipefail
probe=$1
build=$2
for tool in pulseaudio pactl parec sox; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done

dir=$(mktemp -d)
pids=()
alive() { [ -e "/proc/$1" ] && [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" != Z ]; }
# Ends what was started here within seconds: SIGTERM (SIGCONT for one left stopped),
# then SIGKILL for what is still there 3 s later; only what has ended is reaped.
cleanup() {
  local pid deadline=$((SECONDS + 3))
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; kill -CONT "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do
    while alive "$pid" && ((SECONDS < deadline)); do sleep 0.05; done
    if alive "$pid"; then kill -KILL "$pid" 2>/dev/null || true; fi
  done
  for pid in "${pids[@]}"; do
    deadline=$((SECONDS + 5))
    while alive "$pid" && ((SECONDS < deadline)); do sleep 0.05; done
    alive "$pid" || wait "$pid" 2>/dev/null || true
  done
  rm -rf "$dir"
}
trap cleanup EXIT

mkdir -p "$dir/run" "$dir/config"
printf 'autospawn = no\n' >"$dir/client.conf"
export HOME=$dir XDG_RUNTIME_DIR=$dir/run XDG_CONFIG_HOME=$dir/config
export PULSE_CLIENTCONFIG=$dir/client.conf PULSE_SERVER=unix:$dir/native
unset DISPLAY WAYLAND_DISPLAY

# Polls `command` every 0.1 s until it succeeds or `seconds` have passed.
poll() {  # seconds, command...
  local until=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$until" ] || return 1
    sleep 0.1
  done
}

pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
  -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
  -L "module-null-sink sink_name=vemra_test rate=44100" >"$dir/pulseaudio.log" 2>&1 &
pids+=($!)
poll 10 pactl info >/dev/null 2>&1 || { cat "$dir/pulseaudio.log"; echo "no sound server"; exit 1; }

recording() { [ -n "$(pactl list short source-outputs)" ]; }
peak() {  # recording
  sox -t raw -r 44100 -e signed -b 16 -c 1 "$1" -n stat 2>&1 |
    awk '/Maximum amplitude/ {print $3}'
}
# The alert WAV peaks at 0.708 (-3 dBFS); the null sink adds nothing to it.
heard() { [ -s "$1" ] && awk -v p="$(peak "$1")" 'BEGIN {exit !(p > 0.70)}'; }
gone() { ! kill -0 "$1" 2>/dev/null; }

# Has `program` sound the alert while a recorder of its own listens, and expects the
# alert in the recording, no bell, and a clean end once the probe's input closes.
sound_alert() {  # name, program
  local name=$1 program=$2 out=$dir/$1
  parec -d vemra_test.monitor --raw --format=s16le --rate=44100 --channels=1 >"$out.raw" &
  local recorder=$!
  pids+=("$recorder")
  poll 10 recording || { echo "$name: the recorder did not connect"; exit 1; }
  # The probe runs until its input closes: a pipe held open here.
  mkfifo "$out.in"
  "$program" <"$out.in" >"$out.out" 2>"$out.err" &
  local probe_pid=$!
  pids+=("$probe_pid")
  exec 3>"$out.in"
  if ! poll 15 heard "$out.raw"; then
    echo "$name: the alert did not reach the sink; probe said:"; cat "$out.out" "$out.err"
    exit 1
  fi
  if grep -q bell "$out.out"; then echo "$name: the probe fell back to the bell"; exit 1; fi
  local rms
  rms=$(sox -t raw -r 44100 -e signed -b 16 -c 1 "$out.raw" -n stat 2>&1 |
    awk '/RMS     amplitude/ {print $3}')
  echo "$name: alert recorded from the null sink: peak $(peak "$out.raw"), RMS $rms"
  # Closing its input ends the probe as the program ends: the worker thread stops and
  # the sound goes with it, cleanly (under the sanitizers, without a report).
  exec 3>&-
  poll 15 gone "$probe_pid" || { echo "$name: the probe did not end"; exit 1; }
  local status=0
  wait "$probe_pid" || status=$?
  [ "$status" -eq 0 ] || { echo "$name: the probe ended with $status"; cat "$out.err"; exit 1; }
  kill "$recorder"
  poll 10 gone "$recorder" || { echo "$name: the recorder did not end"; exit 1; }
  wait "$recorder" 2>/dev/null || true
  # Until recording() no longer sees it, a new recorder cannot be told from the old.
  poll 10 bash -c '[ -z "$(pactl list short source-outputs)" ]' ||
    { echo "$name: the recorder did not leave"; exit 1; }
}

# Has `program` sound the alert and expects the bell, and the program to end on it.
ring_bell() {  # name, program
  local name=$1 program=$2 out=$dir/$1
  mkfifo "$out.in"
  "$program" <"$out.in" >"$out.out" 2>"$out.err" &
  local bell_pid=$!
  pids+=("$bell_pid")
  exec 4>"$out.in"
  rang() { grep -q bell "$1"; }
  poll 15 rang "$out.out" || { echo "$name: no bell"; cat "$out.out" "$out.err"; exit 1; }
  poll 15 gone "$bell_pid" || { echo "$name: the probe did not end after the bell"; exit 1; }
  local status=0
  wait "$bell_pid" || status=$?
  exec 4>&-
  [ "$status" -eq 0 ] || { echo "$name: the probe ended with $status"; cat "$out.err"; exit 1; }
}

sound_alert build-tree "$probe"

# The installed tree: the program's folder and its sound module where the install puts
# them, the probe copied beside the installed program.
cmake --install "$build" --prefix "$dir/prefix" >"$dir/install.log" 2>&1 ||
  { cat "$dir/install.log"; exit 1; }
cp "$probe" "$dir/prefix/bin/"
sound_alert installed "$dir/prefix/bin/$(basename "$probe")"

# No module beside the probe nor where an install would put it: the bell, and one
# warning that says so.
mkdir "$dir/alone"
cp "$probe" "$dir/alone/"
ring_bell no-module "$dir/alone/$(basename "$probe")"
warnings=$(grep -c 'alert sound is not available' "$dir/no-module.err" || true)
[ "$warnings" -eq 1 ] || { echo "no-module: $warnings warnings"; cat "$dir/no-module.err"; exit 1; }
echo "without the sound module the bell rang, with one warning"

# No server where the client looks: the bell.
PULSE_SERVER=unix:$dir/no-such-server ring_bell no-server "$probe"
echo "without a sound server the bell rang"
