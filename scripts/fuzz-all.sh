#!/usr/bin/env bash
# The CI's fuzz stage: builds the fuzz targets (scripts/fuzz.sh) and runs each for FUZZ_SECONDS
# (default 12) from its corpus; a fault fails the stage, with its input kept under
# build-fuzz/faults/<target>. Nineteen targets at 12 s each: about four minutes after the build.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-12}
bash scripts/fuzz.sh --build
log=$(mktemp)
scratch=$(mktemp -d)
trap 'rm -rf "$log" "$scratch"' EXIT
failed=()
for target in $(bash scripts/fuzz.sh --list); do
    # A scratch corpus per run: what the short run finds is not kept.
    if FUZZ_SKIP_BUILD=1 FUZZ_WORK_DIR="$scratch" bash scripts/fuzz.sh "$target" "$seconds" >"$log" 2>&1; then
        echo "fuzz $target: $(grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec)' "$log" | tr '\n' ' ')"
    else
        echo "fuzz $target FOUND A FAULT:" >&2
        grep -E "invariant broken|ERROR|SUMMARY|Test unit written" "$log" >&2 || tail -20 "$log" >&2
        failed+=("$target")
    fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz faults in: ${failed[*]}" >&2; exit 1; }
