#!/usr/bin/env bash
# Installs what is missing, builds the program (Release) and starts it. The program keeps its files in
# its data folder: the build folder when it is writable, else the user's application-data folder.
set -euo pipefail
source "$(dirname "$0")/build-env.sh"

BUILD_DIR=${BUILD_DIR:-build/release}

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVALTO_TESTS=OFF -DCORVALTO_BENCH=OFF
cmake --build "$BUILD_DIR" --target corvalto
exec "$BUILD_DIR/corvalto" "$@"
