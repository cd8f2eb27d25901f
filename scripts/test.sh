#!/usr/bin/env bash
# Builds everything and runs every test. Installs what it needs on a fresh Debian 12 machine.
# BUILD_DIR, CMAKE_OPTIONS and JOBS as for build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
cd "${BUILD_DIR:-build}"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "${JOBS:-$(nproc)}"
