#!/usr/bin/env bash
# Configures and builds Gemora into build/ (or $GEMORA_BUILD_DIR). Extra arguments go to CMake.
# GEMORA_TARGETS names the ninja targets to build (default: everything). With GEMORA_PROGRESS=1
# ninja shows its progress, a step at a time; otherwise it prints only what fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${GEMORA_BUILD_DIR:-$root/build}
jobs=${GEMORA_JOBS:-$(nproc)}
quiet=--quiet
if [ "${GEMORA_PROGRESS:-0}" = 1 ]; then quiet=; fi
cmake -S "$root" -B "$build" -G Ninja -Wno-dev "$@" >/dev/null
# shellcheck disable=SC2086  # the targets are words, and no quiet flag is no argument
ninja -C "$build" -j "$jobs" $quiet ${GEMORA_TARGETS:-}
