#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the browser game into OUT (build-web/): the libraries from Debian's sources (cached),
# then the page (OUT/site/) and the programs the tests run under node.
#   tools/web/build.sh OUT [TARGETS...]     (default targets: liftoff liftoff-sim)
set -euo pipefail
ROOT=$(realpath "$(dirname "$0")/../..")
OUT=$(realpath -m "${1:?usage: build.sh OUT [TARGETS...]}")
shift
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(liftoff liftoff-sim)

"$ROOT/tools/web/build-libs.sh" "$OUT/libs"
# emcc finds acorn (for its JavaScript passes) among Debian's node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
tests=OFF
for t in "${targets[@]}"; do case "$t" in *_tests) tests=ON ;; esac; done
cmake -S "$ROOT" -B "$OUT/game" -DCMAKE_TOOLCHAIN_FILE="$ROOT/tools/web/Toolchain.cmake" \
    -DLIFTOFF_WEB_PREFIX="$OUT/libs/prefix" -DSDL2_DIR="$OUT/libs/prefix/lib/cmake/SDL2" \
    -DCMAKE_BUILD_TYPE=Release -DLIFTOFF_WEB=ON \
    -DLIFTOFF_DESKTOP=OFF -DLIFTOFF_BENCH=OFF -DLIFTOFF_TESTS="$tests" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="node;--no-experimental-fetch" >/dev/null
cmake --build "$OUT/game" -j"$JOBS" --target "${targets[@]}" >&2
