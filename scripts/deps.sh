#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when missing.
# Scripts that need more name them as arguments: scripts/deps.sh lintian fakeroot
set -euo pipefail
packages=(cmake g++ make qt6-base-dev qt6-serialport-dev qt6-base-dev-tools libgl-dev clang-format lld python3)
# The accessibility bus test: a session bus, a virtual display, the bus and pyatspi.
packages+=(dbus-daemon xvfb at-spi2-core python3-pyatspi)
packages+=("$@")
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    echo "Installing: ${missing[*]}"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
