#!/usr/bin/env bash
# Installs what is missing, builds everything (the tests with it) and runs every test headless.
# What this command installs and builds the tests may take for granted: ZELVOR_REQUIRE_ALL makes
# a test that would skip for want of it fail instead (tests/support/RequiredSkip.h). After
# CTest's own summary the skipped test functions are counted and listed with their reasons.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
cd build
export ZELVOR_REQUIRE_ALL=1
status=0
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" || status=$?
bash ../scripts/skipped-tests.sh Testing/Temporary/LastTest.log
exit "$status"
