#!/usr/bin/env bash
# Checks that a program file contains no code of the intranet simulator (run by the tests with
# the path of the zelvor executable).
set -euo pipefail
program="$1"
symbols=$(nm -C "$program")
if [ -z "$symbols" ]; then
    echo "no symbols read from $program" >&2
    exit 1
fi
found=$(grep -E 'IntranetSimulator|SampleFederation' <<<"$symbols" || true)
if [ -n "$found" ]; then
    echo "$program contains simulator code:" >&2
    echo "$found" | head -20 >&2
    exit 1
fi
