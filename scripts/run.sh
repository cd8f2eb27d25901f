#!/usr/bin/env bash
# Builds the client and the stand-in service (nothing else), starts the stand-in on loopback and runs the
# client against it. Installs what it needs on a fresh Debian 12 machine. Arguments go to the client; file
# names in them are taken from the folder run.sh was started in. WEB_PORT and GAME_PORT choose the
# stand-in's ports, BUILD_DIR the build folder (relative to the repository).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-build}
case "$BUILD_DIR" in /*) ;; *) BUILD_DIR="$ROOT/$BUILD_DIR" ;; esac
export BUILD_DIR
WEB_PORT=${WEB_PORT:-18080}
GAME_PORT=${GAME_PORT:-14447}

bash "$ROOT/scripts/deps.sh"
bash "$ROOT/scripts/build.sh" kaveltoRummy kaveltoStandin
program() { find "$BUILD_DIR" -name CMakeFiles -prune -o -type f -name "$1" -perm -u+x -print -quit; }
client=$(program kaveltoRummy)
standin_program=$(program kaveltoStandin)

# This run's own settings file: another run.sh beside this one keeps its own.
settings=$(mktemp "${TMPDIR:-/tmp}/kavelto-settings.XXXXXX")
standin=
cleanup() {
    if [ -n "$standin" ]; then kill "$standin" 2>/dev/null || true; fi
    rm -f "$settings"
}
trap cleanup EXIT
"$standin_program" --web-port "$WEB_PORT" --game-port "$GAME_PORT" --write-settings "$settings" \
    --store "$BUILD_DIR/standin-store.json" &
standin=$!
for _ in $(seq 100); do [ -s "$settings" ] && break; kill -0 "$standin" 2>/dev/null || break; sleep 0.1; done
if [ ! -s "$settings" ]; then
    echo "run.sh: the stand-in service did not start (is port $WEB_PORT or $GAME_PORT in use?)" >&2
    exit 1
fi

"$client" --settings "$settings" "$@"
