#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest; then builds
# the libraries (plug-in host, viewer logic, shell) and plug-ins again under AddressSanitizer
# and UBSan and runs their tests, each test program as one CTest test (a sanitized process is
# slow to start). The sanitized libraries and plug-ins are optimised at -O1, as the sanitizers
# advise; the test programs keep their own -Og (GEMORA_TEST_COMPILE_OPTIONS, which come after
# the build type's flags and so win).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${GEMORA_JOBS:-$(nproc)}

"$root/scripts/install-deps.sh"

GEMORA_BUILD_DIR=$root/build "$root/scripts/build.sh"
ctest --test-dir "$root/build" -j "$jobs" --output-on-failure

GEMORA_BUILD_DIR=$root/build-asan "$root/scripts/build.sh" \
  -DGEMORA_SANITIZE=ON -DGEMORA_BUILD_VIEWER=OFF -DGEMORA_BUILD_BENCH=OFF -DGEMORA_TEST_EACH_CASE=OFF \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
# Undefined behaviour fails the test that shows it instead of scrolling past as a warning.
ASAN_OPTIONS=detect_leaks=1:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" -j "$jobs" --output-on-failure
