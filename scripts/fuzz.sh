#!/usr/bin/env bash
# Builds the fuzz targets of the readers with clang, AddressSanitizer and libFuzzer and runs each
# for a while (default 120 s each; ./scripts/fuzz.sh 600 for ten minutes) on random and truncated
# input, starting from the sample inputs in fuzz/corpus. Not part of the tests; CI runs it with
# 5 seconds each (.ci/run).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-120}"
# clang and its sanitizer and libFuzzer runtimes (only recommended by clang, so named here).
bash scripts/install-deps.sh clang libclang-rt-dev
cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz -j"$(nproc)"
for target in build-fuzz/fuzz_*; do
    [ -f "$target" ] && [ -x "$target" ] || continue # not the autogen folders
    name=$(basename "$target")
    work="build-fuzz/corpus-${name#fuzz_}"
    mkdir -p "$work"
    echo "== $name ($seconds s)"
    # Own working corpus, seeded from the checked-in samples; findings land in build-fuzz. An
    # input read longer than 5 s is a finding: a reader whose time grows faster than its input
    # (the seeds many-attributes.* stand for documents of 100,000 attributes, see
    # fuzz/FuzzInput.h).
    "$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=65536 \
        -artifact_prefix="build-fuzz/$name-" "$work" "fuzz/corpus/${name#fuzz_}"
done
echo "All fuzz targets ran without a finding."
