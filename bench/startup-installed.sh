#!/usr/bin/env bash
# Cold start and memory of the installed desktop program under Xvfb (a whole process, so a script
# rather than Google Benchmark). Installs a build into a temporary prefix, then:
#   start time: from starting bin/vapra to its main window "Vapra 1.3.1.2" being mapped and viewable
#               on the X server (it paints on the expose that follows), RUNS times, median reported;
#   memory:     resident set of the program after start with its report window open.
# Usage: bench/startup-installed.sh [build folder, default build/release] [runs, default 10]
set -euo pipefail
build=$(cd "${1:-build/release}" && pwd)
runs=${2:-10}
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
[ -n "${BENCH_DEBUG:-}" ] && set -x
fail() { echo "startup-installed: $*" >&2; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
home="$work/home"
mkdir -p "$home/config" "$home/data" "$home/Documents" "$home/runtime"
chmod 700 "$home/runtime"
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
  XDG_DOCUMENTS_DIR="$home/Documents" XDG_RUNTIME_DIR="$home/runtime"
unset VAPRA_DATA_DIR QT_QPA_PLATFORM WAYLAND_DISPLAY

exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 20 display <&3 || fail "Xvfb did not start"
export DISPLAY=":$display"
openbox > "$work/openbox.log" 2>&1 &
pids+=($!)
# A bus of its own, so the program neither autolaunches one nor meets a running Vapra.
read -r address bus_pid < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -sd' ')
pids+=("$bus_pid")
export DBUS_SESSION_BUS_ADDRESS="$address"

title='^Vapra 1\.3\.1\.2$'
now_ns() { date +%s%N; }

# Starts the program; sets $vapra, $window and $elapsed (milliseconds to the viewable window).
start_program() {
  local t0 t1
  t0=$(now_ns)
  "$prefix/bin/vapra" > "$work/vapra.log" 2>&1 &
  vapra=$!
  window=""
  while [ -z "$window" ]; do
    window=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1 || true)
    kill -0 "$vapra" 2>/dev/null || fail "the program ended before its window showed: $(cat "$work/vapra.log")"
    [ $(( ($(now_ns) - t0) / 1000000 )) -lt 30000 ] || fail "no window titled \"Vapra 1.3.1.2\""
  done
  t1=$(now_ns)
  elapsed=$(( (t1 - t0) / 1000000 ))
}

stop_program() {
  wmctrl -i -c "$window"
  timeout 30 tail --pid="$vapra" -f /dev/null || fail "the program did not end"
  wait "$vapra" || fail "the program ended with an error"
}

times=()
for i in $(seq 1 "$runs"); do
  start_program
  times+=("$elapsed")
  stop_program
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
n=${#sorted[@]}
if [ $((n % 2)) -eq 1 ]; then median=${sorted[$((n / 2))]}
else median=$(( (sorted[n / 2 - 1] + sorted[n / 2]) / 2 )); fi
echo "cold start to the viewable main window: median ${median} ms over ${n} runs (each: ${times[*]} ms; target <= 300)"

# Memory: start once more and open the report with the toolbar's View button (the button's place
# depends on the style, so the first toolbar row is tried from the left until the report shows,
# beginning right of Open, Save, Copy and Paste).
start_program
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
report=""
for x in $(seq 100 4 180); do
  xdotool mousemove --window "$window" "$x" 8 click 1
  sleep 0.2
  report=$(xdotool search --onlyvisible --name '^Vapra Report$' 2>/dev/null | head -n 1 || true)
  [ -n "$report" ] && break
done
[ -n "$report" ] || fail "the report window could not be opened"
sleep 1
rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$vapra/status")
pss=$(awk '/^Pss:/ {print $2}' "/proc/$vapra/smaps_rollup" 2>/dev/null || echo "?")
echo "resident memory after start with the report open: $((rss / 1024)) MB RSS (${pss} kB PSS; target <= 100 MB)"
stop_program
