#!/usr/bin/env bash
# Counts and lists the skipped test functions of a CTest run (CTest counts a test program whose
# functions skipped as passed), from the run's log: scripts/skipped-tests.sh <LastTest.log>.
set -euo pipefail
log="${1:-Testing/Temporary/LastTest.log}"
[ -f "$log" ] || { echo "no test log: $log" >&2; exit 1; }
awk '
    /^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); test = $0; next }
    /^SKIP   : / { sub(/^SKIP   : /, ""); skips[++n] = test ": " $0 }
    END {
        printf "%d test function%s skipped\n", n, n == 1 ? "" : "s"
        for (i = 1; i <= n; ++i)
            print "  " skips[i]
    }
' "$log"
