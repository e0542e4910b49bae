#!/usr/bin/env bash
# Installs what is missing, builds the viewer and the plug-ins into build/ (or $GEMORA_BUILD_DIR),
# showing the build's progress, and starts the viewer. The tests and benchmarks are left for
# scripts/test.sh. Arguments go to the viewer (Qt's own options, such as -platform).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${GEMORA_BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh"
echo "Building the viewer and the plug-ins in $build"
GEMORA_BUILD_DIR=$build GEMORA_TARGETS=gemora_app GEMORA_PROGRESS=1 "$root/scripts/build.sh" -DGEMORA_BUILD_VIEWER=ON
exec "$build/viewer/ui/Gemora" "$@"
