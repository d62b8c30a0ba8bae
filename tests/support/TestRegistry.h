#pragma once

// The tests of one folder are built into one program (its sources compiled in batches, so the
// Qt headers are read once per batch and the program is linked once). Each test class keeps
// its own run: the program runs the class named by its first argument, in a process of its
// own, exactly as the class's own program did. This header, put before every test source of
// such a program, turns QTest's main macros (QTEST_MAIN, QTEST_GUILESS_MAIN,
// QTEST_APPLESS_MAIN) into the registration of the class under its file's name (tst_X).

#include <QTest>

namespace TestRegistry {
using Run = int (*)(int argc, char** argv);
// Registers `run` under the base name of `file`; returns true.
bool Add(const char* file, Run run);
// The run registered under `name`, or null.
Run Find(const char* name);
} // namespace TestRegistry

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                        \
    namespace {                                                                                    \
    int zelvorRun_##TestObject(int argc, char* argv[]) {                                           \
        TESTLIB_SELFCOVERAGE_START(#TestObject)                                                    \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                         \
        __VA_ARGS__                                                                                \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }                                                                                              \
    const bool zelvorRegistered_##TestObject =                                                     \
        TestRegistry::Add(__FILE__, zelvorRun_##TestObject);                                       \
    }
