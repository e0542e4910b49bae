#!/usr/bin/env bash
# Runs the view benchmarks under Xvfb with Mesa's software GL: view-bench.sh [BUILD_DIR]
# [benchmark options...]. The idle window should stay below 2% of one core. Dragging the largest
# cut with every label on (DragFrames): from the input event to the frame on screen within 10 ms
# (median) with the pointer off the stone and with the facet under it changing every frame, the
# frames at least one display refresh apart.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 \
  exec xvfb-run -a -s '-screen 0 1280x1024x24' "$build/bench/view_bench" "$@"
