#!/usr/bin/env bash
# Installs every Debian package that building, testing, benchmarking and fuzzing Vapra needs,
# plus the Qt 6 stack of the desktop program. Safe to run again: it only installs what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git make
  clang clang-format clang-tidy libclang-rt-14-dev
  libpugixml-dev libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
  qt6-base-dev qt6-base-dev-tools libqscintilla2-qt6-dev qt6-svg-dev
  xvfb xauth dbus libglib2.0-bin
  desktop-file-utils shared-mime-info xdotool openbox wmctrl x11-utils python3-dbus
  at-spi2-core python3-pyatspi appstream dpkg-dev lintian
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
