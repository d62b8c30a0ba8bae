#!/usr/bin/env bash
# Builds and runs every benchmark (bench/*.cpp); each prints its figure as a ratio to a floor
# measured in the same run. A benchmark that ends with another exit status than 0 (a step that
# could not be given as the user gives it, a box it did not expect, rows that differ from its
# floor's) fell short; every benchmark runs even so, the ones that fell short are named at the
# end and the script then ends with status 1.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build >/dev/null
targets=()
for src in bench/*.cpp; do
    targets+=("$(basename "${src%.cpp}")")
done
cmake --build build --target "${targets[@]}"
short=()
for t in "${targets[@]}"; do
    echo "== $t"
    status=0
    QT_QPA_PLATFORM=offscreen "build/bench/$t" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "== $t fell short (exit status $status)"
        short+=("$t")
    fi
done
if [ "${#short[@]}" -gt 0 ]; then
    echo "== fell short: ${short[*]}"
    exit 1
fi
echo "== all ${#targets[@]} benchmarks ran through"
