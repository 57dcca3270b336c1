#!/usr/bin/env bash
# Installs what is missing, builds the test configuration (sanitizers on) and runs every test.
set -euo pipefail
source "$(dirname "$0")/build-env.sh"

BUILD_DIR=${BUILD_DIR:-build/test}
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

cmake -S . -B "$BUILD_DIR" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug \
  -DCORVALTO_SANITIZE=ON \
  -DCORVALTO_WERROR=$werror \
  -DCORVALTO_TESTS=ON \
  -DCORVALTO_BENCH=ON
cmake --build "$BUILD_DIR"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)"
