#!/usr/bin/env bash
# The alert through a real sound server. Starts a PulseAudio of its own (no default
# script: only a socket in a private folder and a null sink), records the sink's
# monitor, has the probe sound the alert and polls the recording until the alert's
# peak is there. Then points the probe at a server that does not exist and expects the
# bell. Clients are told never to autospawn a server; everything started here is
# ended by its PID. Skips (77) where PulseAudio's tools or sox are missing.
set -euo pipefail
probe=$1
for tool in pulseaudio pactl parec sox; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done

dir=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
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

parec -d vemra_test.monitor --raw --format=s16le --rate=44100 --channels=1 >"$dir/rec.raw" &
pids+=($!)
recording() { [ -n "$(pactl list short source-outputs)" ]; }
poll 10 recording || { echo "the recorder did not connect"; exit 1; }

# The probe runs until its input closes: a pipe held open here.
mkfifo "$dir/probe.in" "$dir/bell.in"
"$probe" <"$dir/probe.in" >"$dir/probe.out" 2>"$dir/probe.err" &
probe_pid=$!
pids+=("$probe_pid")
exec 3>"$dir/probe.in"

peak() {
  sox -t raw -r 44100 -e signed -b 16 -c 1 "$dir/rec.raw" -n stat 2>&1 |
    awk '/Maximum amplitude/ {print $3}'
}
# The alert WAV peaks at 0.708 (-3 dBFS); the null sink adds nothing to it.
heard() { [ -s "$dir/rec.raw" ] && awk -v p="$(peak)" 'BEGIN {exit !(p > 0.70)}'; }
if ! poll 15 heard; then
  echo "the alert did not reach the sink; probe said:"; cat "$dir/probe.out" "$dir/probe.err"
  exit 1
fi
if grep -q bell "$dir/probe.out"; then echo "the probe fell back to the bell"; exit 1; fi
rms=$(sox -t raw -r 44100 -e signed -b 16 -c 1 "$dir/rec.raw" -n stat 2>&1 |
  awk '/RMS     amplitude/ {print $3}')
echo "alert recorded from the null sink: peak $(peak), RMS $rms"

# Closing its input ends the probe as the program ends: the worker thread stops and
# the sound goes with it, cleanly (under the sanitizers, without a report).
exec 3>&-
gone() { ! kill -0 "$probe_pid" 2>/dev/null; }
poll 15 gone || { echo "the probe did not end"; exit 1; }
status=0
wait "$probe_pid" || status=$?
[ "$status" -eq 0 ] || { echo "the probe ended with $status"; cat "$dir/probe.err"; exit 1; }

# No server where the client looks: the bell.
PULSE_SERVER=unix:$dir/no-such-server "$probe" <"$dir/bell.in" >"$dir/bell.out" 2>"$dir/bell.err" &
bell_pid=$!
pids+=("$bell_pid")
exec 4>"$dir/bell.in"
rang() { grep -q bell "$dir/bell.out"; }
poll 15 rang || { echo "no bell without a server"; cat "$dir/bell.out" "$dir/bell.err"; exit 1; }
status=0
wait "$bell_pid" || status=$?
exec 4>&-
[ "$status" -eq 0 ] || { echo "the probe ended with $status"; cat "$dir/bell.err"; exit 1; }
echo "without a sound server the bell rang"
