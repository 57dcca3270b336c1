#!/usr/bin/env bash
# Installs what is missing, builds the program (Release) and starts it. The program keeps its files in
# its data folder: the build folder when it is writable, else the user's application-data folder.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-deps.sh

BUILD_DIR=${BUILD_DIR:-build/release}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVALTO_TESTS=OFF -DCORVALTO_BENCH=OFF
cmake --build "$BUILD_DIR" --target corvalto
exec "$BUILD_DIR/corvalto" "$@"
