#!/usr/bin/env bash
# The main job of `make run`: rate the built-in default coil with the command-line tool.
set -euo pipefail
build=${1:?build folder}
# A build is not installed: its data is the source tree's.
export VAPRA_DATA_DIR=${VAPRA_DATA_DIR:-$(cd "$(dirname "$0")/.." && pwd)/data}
exec "$build/src/cli/vapra-cli" rate
