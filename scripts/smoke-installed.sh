#!/usr/bin/env bash
# Smoke test of an installed Vapra in a real X server: installs a build into a temporary prefix, checks
# what the installation holds, starts the installed program under Xvfb with a window manager, waits for
# its main window "Vapra 1.3.1.2", closes it as a user would (wmctrl), and expects exit code 0 and the
# program's settings written. Private home, settings and session bus; nothing of the user's is touched.
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "smoke-installed: $*" >&2; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/vapra bin/vapra-cli share/vapra/CoilMakers.xml share/icons/hicolor/scalable/apps/org.vantrel.Vapra.svg \
         share/mime/packages/org.vantrel.Vapra.xml share/applications/org.vantrel.Vapra.desktop \
         share/metainfo/org.vantrel.Vapra.metainfo.xml; do
  [ -e "$prefix/$f" ] || fail "the installation has no $f"
done
desktop-file-validate "$prefix/share/applications/org.vantrel.Vapra.desktop" || fail "the desktop entry is not valid"
# A prefix with blanks, quotes, '$' and '%' still gives a valid entry (its Exec path is quoted).
odd="$work/odd \"pre\$fix\" 100%"
cmake --install "$build" --prefix "$odd" >/dev/null
desktop-file-validate "$odd/share/applications/org.vantrel.Vapra.desktop" || fail "the desktop entry is not valid for $odd"
grep -q '^application/x-vapra-calculation:\*\.sqx$' <(cut -d: -f2- "$prefix/share/mime/globs2") ||
  fail "the MIME cache does not know *.sqx"
# The desktop knows *.sqx as a Vapra calculation and opens it in Vapra.
printf '<?xml version="1.0"?>\n<datafile/>\n' > "$work/coil.sqx"
gio_in_prefix() { XDG_DATA_DIRS="$prefix/share:/usr/share" XDG_DATA_HOME="$work/no-data" gio "$@"; }
# (Through files: grep -q leaving early would fail the pipeline under pipefail.)
gio_in_prefix info -a standard::content-type "$work/coil.sqx" > "$work/type.txt" 2>&1 || true
grep -q 'content-type: application/x-vapra-calculation$' "$work/type.txt" ||
  fail "a .sqx file is not application/x-vapra-calculation: $(cat "$work/type.txt")"
gio_in_prefix mime application/x-vapra-calculation > "$work/handler.txt" 2>&1 || true
grep -q 'Default application .*: org.vantrel.Vapra.desktop$' "$work/handler.txt" ||
  fail "Vapra is not the handler of application/x-vapra-calculation: $(cat "$work/handler.txt")"
# No compiled-in text may name the source tree: the installed programs find their data beside them.
for exe in vapra vapra-cli; do
  objcopy -O binary --only-section=.rodata "$prefix/bin/$exe" "$work/$exe.rodata"
  if grep -qF "$root" "$work/$exe.rodata"; then fail "bin/$exe carries the source tree's path $root"; fi
done

home="$work/home"
mkdir -p "$home/config" "$home/data" "$home/Documents" "$home/runtime"
chmod 700 "$home/runtime"
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
  XDG_DOCUMENTS_DIR="$home/Documents" XDG_RUNTIME_DIR="$home/runtime"
unset VAPRA_DATA_DIR QT_QPA_PLATFORM WAYLAND_DISPLAY

"$prefix/bin/vapra-cli" rate > "$work/rate.txt" 2>&1 || fail "the installed vapra-cli cannot rate the default coil"
# The default coil's tube data come from the installed catalogue.
grep -q '^Typical (1/2 inch steam)$' "$work/rate.txt" || { cat "$work/rate.txt" >&2; fail "vapra-cli did not find its data"; }

# Xvfb picks a free display and writes its number to fd 3.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 20 display <&3 || fail "Xvfb did not start"
export DISPLAY=":$display"
openbox > "$work/openbox.log" 2>&1 &
pids+=($!)

dbus-run-session -- "$prefix/bin/vapra" > "$work/vapra.log" 2>&1 &
vapra=$!
pids+=($vapra)
window=$(timeout 30 xdotool search --sync --name '^Vapra 1\.3\.1\.2$') ||
  { cat "$work/vapra.log" >&2; fail "no window titled \"Vapra 1.3.1.2\""; }
window=${window%%$'\n'*}
xprop -id "$window" _NET_WM_ICON > "$work/icon.txt" 2>&1 || true
grep -q 'Icon (' "$work/icon.txt" || fail "the main window has no icon"
# Nothing else opened: a missing catalogue, for one, would have put up its message box.
sleep 0.5
others=$(wmctrl -l | grep -v " Vapra 1\.3\.1\.2$" || true)
[ -z "$others" ] || fail "other windows opened with the main window: $others"
# The grid's context menu opens the coil selection ("Coil Selection" is its last item but one; Up from
# an open menu starts at the last), which closes again without changing the coil.
xdotool mousemove --window "$window" 150 130 click 3
sleep 0.5
xdotool key Up Up Return
selection=$(timeout 30 xdotool search --sync --onlyvisible --name '^Coil Selection$') ||
  fail "the context menu's \"Coil Selection\" opened no window"
wmctrl -i -c "${selection%%$'\n'*}"
timeout 10 bash -c 'while xdotool search --onlyvisible --name "^Coil Selection$" > /dev/null; do sleep 0.2; done' ||
  fail "the coil selection did not close"
wmctrl -i -c "$window"
rc=0
timeout 30 tail --pid="$vapra" -f /dev/null || fail "the program did not end after its window was closed"
wait "$vapra" || rc=$?
[ "$rc" -eq 0 ] || { cat "$work/vapra.log" >&2; fail "the program ended with exit code $rc"; }
grep -q '^\[VapraForm\]' "$XDG_CONFIG_HOME/Vantrel/Vapra.ini" 2>/dev/null ||
  fail "the main window's settings were not written to $XDG_CONFIG_HOME/Vantrel/Vapra.ini"

# Opening a calculation from the desktop starts Vapra on it: the desktop's handler of the file (gio
# open), the file named on the command line (with a blank in its name), read back over D-Bus.
"$prefix/bin/vapra-cli" rate --model "600 900 2r 10f 20c" --save "$work/my coil.sqx" > /dev/null
read -r address bus_pid < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -sd' ')
pids+=("$bus_pid")
export DBUS_SESSION_BUS_ADDRESS="$address"
gio_in_prefix open "$work/my coil.sqx" > "$work/open.log" 2>&1 || fail "gio open failed: $(cat "$work/open.log")"
gdbus wait --session --timeout 30 org.vantrel.Vapra || fail "Vapra did not start for the opened file"
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Vapra 1\.3\.1\.2$') ||
  fail "no window for the opened file"
window=${window%%$'\n'*}
model=$(/usr/bin/python3 -c '
import dbus
bus = dbus.SessionBus()
path = bus.get_object("org.vantrel.Vapra", "/org/vantrel/Vapra").CreateObject(dbus_interface="org.vantrel.Vapra.Factory")
print(bus.get_object("org.vantrel.Vapra", path).Get("org.vantrel.Vapra.IVapraCoil", "Model",
                                                    dbus_interface="org.freedesktop.DBus.Properties"))')
[ "$model" = "600 x 900  2r  10f  20c" ] || fail "the opened file's coil is \"$model\", not its own"
opened=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
  --method org.freedesktop.DBus.GetConnectionUnixProcessID org.vantrel.Vapra | sed -E 's/.*uint32 ([0-9]+).*/\1/')
wmctrl -i -c "$window"
[ -n "$opened" ] && [ -d "/proc/$opened" ] || fail "no process behind the bus name: $opened"
timeout 30 tail --pid="$opened" -f /dev/null || fail "the program of the opened file did not end"
# Read as assistive technology does (AT-SPI): the main window and the tool windows opened from it by
# keys alone name their controls, grid rows by their property, values with their units.
read -r address bus_pid < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -sd' ')
pids+=("$bus_pid")
export DBUS_SESSION_BUS_ADDRESS="$address"
/usr/libexec/at-spi-bus-launcher --launch-immediately > "$work/atspi.log" 2>&1 &
pids+=($!)
# Waits until no window has the title (a closed tool window gives the keys back to the main window).
gone() {
  for _ in $(seq 50); do wmctrl -l | grep -qF " $1" || { sleep 0.5; return 0; }; sleep 0.2; done
  fail "\"$1\" did not close"
}
# Sends keys to the main window's grid once the grid has the keyboard focus again (after a tool window
# closed, the window manager and the program hand it back in their own time).
keys() {
  local focused=no
  for _ in $(seq 10); do
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    if /usr/bin/python3 "$root/scripts/atspi-expect.py" Vapra "$main" --focused "table: Properties" 1 2>/dev/null; then
      focused=yes
      break
    fi
  done
  [ "$focused" = yes ] || fail "the main window's grid did not get the focus back"
  xdotool key "$@"
}
expect() { /usr/bin/python3 "$root/scripts/atspi-expect.py" Vapra "$@" || fail "the accessibility tree of \"$1\" is not as expected"; }
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$prefix/bin/vapra" > "$work/vapra-a11y.log" 2>&1 &
vapra=$!
pids+=($vapra)
window=$(timeout 30 xdotool search --sync --name '^Vapra 1\.3\.1\.2$') || fail "no window for the accessibility check"
window=${window%%$'\n'*}
main="Vapra 1.3.1.2"
expect "$main" "frame: $main" "table: Properties" "table column header: Value" "table row header: Barometer" \
  "table cell: Barometer: 101.200 kPa" "table cell: Steam Temperature: 150.0 °C" "tool bar: File tool bar" \
  "push button: Solve" "push button: Open" "push button: Help" "status bar: Status bar"
# The current row is the coil model's: Ctrl+Enter runs its "..." editor.
keys ctrl+Return
# The editor's title is the coil's model text (the last run's coil: the file opened above).
model=$(for _ in $(seq 50); do wmctrl -l | grep -v " $main\$" | cut -d' ' -f5- | grep . && break; sleep 0.2; done)
[ -n "$model" ] || fail "Ctrl+Enter on the coil model row did not open the fin-and-tube editor"
expect "$model" "text: Fin Height" "push button: Increase Fin Height" "text: Circuits" "push button: Maker..." \
  "check box: Keep entered airflow on auto size" "push button: Accept"
expect "$model" --press Cancel
gone "$model"
# Down, Ctrl+Enter: the barometer row's editor.
keys Down ctrl+Return
expect Barometer "text: Pressure" "text: Altitude" "push button: Accept" "push button: Cancel"
expect Barometer --press Cancel
gone Barometer
# Down again: the entering air's dialog, itself a grid of properties.
keys Down ctrl+Return
expect "On Coil Air" "table: Properties" "table row header: Dry Bulb" "push button: Accept"
expect "On Coil Air" --press Cancel
gone "On Coil Air"
wmctrl -i -c "$window"
timeout 30 tail --pid="$vapra" -f /dev/null ||
  fail "the program did not end after the accessibility check; windows: $(wmctrl -l)"

echo "smoke-installed: installed program opened \"Vapra 1.3.1.2\" and its \"Coil Selection\", closed with exit code 0, settings written; a .sqx opened from the desktop opens in it; its windows read over AT-SPI"
