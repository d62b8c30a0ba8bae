#!/usr/bin/env bash
# Builds and runs every benchmark (build/bench/bench_*). Each prints its figures as a ratio to
# a floor measured in the same run. Not part of the tests or CI.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
for bench in build/bench/bench_*; do
    [ -x "$bench" ] || continue
    echo "== $(basename "$bench")"
    "$bench"
done
