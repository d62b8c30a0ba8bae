#pragma once

#include <QTest>

// A skip for want of something the test command provides: scripts/test.sh installs the packages
// the tests use, builds every target and sets ZELVOR_REQUIRE_ALL. Under that command such a skip
// could only hide the fault its test is for, so it fails; elsewhere (a developer's machine or a
// partial build) it is a skip with its reason. A skip for something no command can promise
// (what the file system or the process allows) stays a QSKIP.
#define ZELVOR_SKIP_UNLESS_REQUIRED(reason)                                                        \
    do {                                                                                           \
        if (qEnvironmentVariableIsSet("ZELVOR_REQUIRE_ALL"))                                       \
            QFAIL(reason " (the test command provides it)");                                       \
        QSKIP(reason);                                                                             \
    } while (false)
