#!/usr/bin/env bash
# Installs what is missing, builds the program and the intranet simulator (nothing else: the
# tests are built by scripts/test.sh) and starts Zelvor together with the simulator on
# 127.0.0.1:8088 (the intranet address of local builds); the simulator stops with the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh zelvor zelvor-intranet-sim

port=8088
./build/zelvor-intranet-sim --port "$port" --quiet &
sim=$!
trap 'kill "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true' EXIT

# Wait until the simulator listens (at most ten seconds).
for _ in $(seq 1 100); do
    if ! kill -0 "$sim" 2>/dev/null; then
        echo "The intranet simulator did not start (is port $port in use?)." >&2
        exit 1
    fi
    if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
        break
    fi
    sleep 0.1
done

# The program runs in its own folder: the copies of the downloaded documents ("kvqdat.xml",
# "be.xml") are written to the working directory and so stay beside the database.
cd build
./zelvor "$@"
