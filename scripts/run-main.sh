#!/usr/bin/env bash
# The main job of `make run`: the desktop program. Without a display there is no window to open, so it
# says so and shows the default coil's report from the command-line tool instead.
set -euo pipefail
build=${1:?build folder}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "make run: no display (DISPLAY and WAYLAND_DISPLAY are unset), so here is the default coil's report from vapra-cli instead of the Vapra window."
  exec "$build/src/cli/vapra-cli" rate
fi
exec "$build/src/app/vapra"
