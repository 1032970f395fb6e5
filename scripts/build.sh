#!/usr/bin/env bash
# Configures and builds into build/ (or $KX4_BUILD_DIR) with warnings as errors.
# Arguments go to the configure step (scripts/test --sanitize passes its flags).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KX4_BUILD_DIR:-$root/build}"
"$root/scripts/deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKX4_WERROR=ON "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
