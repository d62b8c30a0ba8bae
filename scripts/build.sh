#!/usr/bin/env bash
# Configures Zelvor into ./build (Release) and builds it.
#   scripts/build.sh [target...] [-Dname=value...]
# Without targets everything is built: the program, the simulator, the tools, the tests and the
# benchmarks. Options beginning with "-" go to the configuration.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=()
options=()
for a in "$@"; do
    case "$a" in
    -*) options+=("$a") ;;
    *) targets+=(--target "$a") ;;
    esac
done
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "${options[@]}"
cmake --build build -j"$(nproc)" "${targets[@]}"
