#!/usr/bin/env bash
# Installs what is missing, builds Gemora into build/ (or $GEMORA_BUILD_DIR) and starts the
# viewer. Arguments go to the viewer (Qt's own options, such as -platform).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${GEMORA_BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh"
GEMORA_BUILD_DIR=$build "$root/scripts/build.sh" -DGEMORA_BUILD_VIEWER=ON
exec "$build/viewer/ui/Gemora" "$@"
