#!/usr/bin/env bash
# Installs what is missing, builds everything (the tests with it) and runs every test headless.
# What this command installs and builds the tests may take for granted: ZELVOR_REQUIRE_ALL makes
# a test that would skip for want of it fail instead (tests/support/RequiredSkip.h). After
# CTest's own summary the skipped test functions are counted and listed with their reasons.
#
#   scripts/test.sh              the Release build in ./build
#   scripts/test.sh --sanitize   a build of its own in ./build-asan with AddressSanitizer
#                                (leaks included) and UndefinedBehaviorSanitizer: the first
#                                finding ends its test, which fails with the sanitizer's report
set -euo pipefail
cd "$(dirname "$0")/.."
sanitize=0
case "${1:-}" in
"") ;;
--sanitize) sanitize=1 ;;
*)
    echo "usage: scripts/test.sh [--sanitize]" >&2
    exit 2
    ;;
esac
bash scripts/install-deps.sh
if [ "$sanitize" -eq 1 ]; then
    flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="$flags" \
        -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags"
    cmake --build build-asan -j"$(nproc)"
    cd build-asan
    # Leaks are reported at the end of each test process; the suppressions name only leaks
    # proven to lie inside system libraries (each with its reason in the file).
    export ASAN_OPTIONS="detect_leaks=1:strict_init_order=1"
    export LSAN_OPTIONS="suppressions=$PWD/../scripts/sanitizer-leaks.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
else
    bash scripts/build.sh
    cd build
fi
export ZELVOR_REQUIRE_ALL=1
status=0
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" || status=$?
bash ../scripts/skipped-tests.sh Testing/Temporary/LastTest.log
exit "$status"
