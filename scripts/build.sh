#!/usr/bin/env bash
# Configures and builds the project into ${BUILD_DIR:-build} (relative to the repository), all of it or only
# the targets named as arguments. CMAKE_OPTIONS adds configure options ("-DKAVELTO_SANITIZE=ON");
# JOBS sets the parallel jobs (default: every core). Uses ccache when it is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
read -ra options <<<"${CMAKE_OPTIONS:-}"
command -v ccache >/dev/null && options=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache "${options[@]}")
if ! log=$(cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVELTO_WERROR=ON \
               "${options[@]}" 2>&1); then
    printf '%s\n' "$log" >&2
    echo "build.sh: configuring $BUILD_DIR failed (see above)" >&2
    exit 1
fi
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}" "${targets[@]}"
