#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) into
# ${FUZZ_BUILD_DIR:-build-fuzz} and runs one of them.
#   scripts/fuzz.sh TARGET SECONDS   run fuzz_TARGET for SECONDS from its corpus (tests/fuzz/corpus/TARGET);
#                                    new inputs go to ${FUZZ_WORK_DIR:-build-fuzz/work}/TARGET, faults to
#                                    build-fuzz/faults/TARGET
#   scripts/fuzz.sh --list           the targets
#   scripts/fuzz.sh --build          only builds them
# Extra arguments after SECONDS go to libFuzzer (-jobs=4, -max_len=8192, ...). The targets speak to no
# network; nothing leaves this machine.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${FUZZ_BUILD_DIR:-build-fuzz}

targets() { ls tests/fuzz/fuzz_*.cpp | sed 's|.*/fuzz_||; s|\.cpp$||'; }

if [ "${1:-}" = "--list" ]; then
    targets
    exit 0
fi

# FUZZ_SKIP_BUILD=1: the targets are built already (fuzz-all.sh builds them once).
if [ "${FUZZ_SKIP_BUILD:-0}" != 1 ]; then
    bash scripts/deps.sh --fuzz
    launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
          -DKAVELTO_FUZZ=ON -DBUILD_TESTING=OFF "${launcher[@]}" >/dev/null
    mapfile -t all < <(targets)
    cmake --build "$BUILD" -j "${FUZZ_BUILD_JOBS:-8}" --target "${all[@]/#/fuzz_}"
fi
[ "${1:-}" = "--build" ] && exit 0

target=${1:?usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer options]}
seconds=${2:?usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer options]}
shift 2
[ -f "tests/fuzz/fuzz_$target.cpp" ] || { echo "no such target: $target (see --list)" >&2; exit 2; }
work=${FUZZ_WORK_DIR:-$BUILD/work}/$target
faults=$BUILD/faults/$target
mkdir -p "$work" "$faults"
# Qt keeps caches for the whole process: leaks are not looked for; every other fault stops the run.
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$BUILD/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
     -print_final_stats=1 -artifact_prefix="$faults/" "$@" "$work" "tests/fuzz/corpus/$target"
