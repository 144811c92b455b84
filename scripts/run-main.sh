#!/usr/bin/env bash
# The main job of `make run`: rate the built-in default coil with the command-line tool.
set -euo pipefail
build=${1:?build folder}
exec "$build/src/cli/vapra-cli" rate
