#!/usr/bin/env bash
# Configures and builds Gemora into build/ (or $GEMORA_BUILD_DIR). Extra arguments go to CMake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${GEMORA_BUILD_DIR:-$root/build}
jobs=${GEMORA_JOBS:-$(nproc)}
cmake -S "$root" -B "$build" -G Ninja -Wno-dev "$@" >/dev/null
ninja -C "$build" -j "$jobs" --quiet
