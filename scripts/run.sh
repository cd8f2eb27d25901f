#!/usr/bin/env bash
# Builds the client and the stand-in service, starts the stand-in on loopback and runs the client against it.
# Installs what it needs on a fresh Debian 12 machine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
WEB_PORT=${WEB_PORT:-18080}
GAME_PORT=${GAME_PORT:-14447}
SETTINGS="$BUILD_DIR/standin-settings.json"
rm -f "$SETTINGS" # written afresh by the stand-in once it listens

"$BUILD_DIR/tools/standin/kaveltoStandin" --web-port "$WEB_PORT" --game-port "$GAME_PORT" \
    --write-settings "$SETTINGS" --store "$BUILD_DIR/standin-store.json" &
standin=$!
trap 'kill $standin 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$SETTINGS" ] && break; kill -0 $standin 2>/dev/null || break; sleep 0.1; done
if [ ! -s "$SETTINGS" ]; then
    echo "run.sh: the stand-in service did not start (is port $WEB_PORT or $GAME_PORT in use?)" >&2
    exit 1
fi

"$BUILD_DIR/src/kaveltoRummy" --settings "$SETTINGS" "$@"
