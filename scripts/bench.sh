#!/usr/bin/env bash
# Builds and runs every benchmark (bench/*.cpp); each prints its figure as a ratio to a floor
# measured in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build >/dev/null
targets=()
for src in bench/*.cpp; do
    targets+=("$(basename "${src%.cpp}")")
done
cmake --build build --target "${targets[@]}"
for t in "${targets[@]}"; do
    echo "== $t"
    QT_QPA_PLATFORM=offscreen "build/bench/$t"
done
