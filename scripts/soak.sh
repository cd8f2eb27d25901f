#!/usr/bin/env bash
# The soak of the whole client: the real application object, offscreen, in a room of the stand-in run
# in-process, the lobby's clock moved by hand HOURS hours (default 8) in a few minutes, with a table every
# half hour. Builds what it needs into ${BUILD_DIR:-build}, prints the heap in use (and the resident size)
# per hour of the lobby, the cost of a lobby chat line and of a player entry, and ends non-zero when a
# check fails (the heap past the chat lines not flat, players' memory not given back, a frame tick or a
# timer left running). Loopback only. JOBS sets the build's parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
HOURS=${1:-8}
if ! [[ "$HOURS" =~ ^[0-9]+([.][0-9]+)?$ ]] || [[ "$HOURS" =~ ^0+([.]0*)?$ ]]; then
    echo "usage: scripts/soak.sh [HOURS]   (hours of the lobby's clock, more than 0; default 8)" >&2
    exit 2
fi
BUILD_DIR=${BUILD_DIR:-build}
bash scripts/build.sh tst_soak_soak

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
KAVELTO_SOAK_HOURS=$HOURS QT_QPA_PLATFORM=offscreen "$BUILD_DIR/tests/tst_soak_soak" >"$log" 2>&1 || status=$?
grep '^soak:' "$log" | sed 's/^soak: //' || true
if [ "$status" -ne 0 ]; then
    grep -E '^(FAIL!|   Loc|   Actual|   Expected)' "$log" >&2 || tail -n 20 "$log" >&2
    echo "soak.sh: a check failed (status $status)" >&2
fi
exit "$status"
