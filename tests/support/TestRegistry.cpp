/*
 * Holds the name-to-run table that the registration macros fill during static initialisation and
 * that main reads.
 */
#include "support/TestRegistry.h"

#include <QFileInfo>
#include <QHash>
#include <cstdio>

namespace {
// As a function-local static, the table exists before any file's registration calls Add, whatever
// the initialisation order.
QHash<QString, TestRegistry::Run>& runs() {
    static QHash<QString, TestRegistry::Run> all;
    return all;
}
} // namespace

bool TestRegistry::Add(const char* file, Run run) {
    // "tests/x/tst_Foo.cpp" is stored as "tst_Foo"; a later file with the same base name replaces
    // the earlier one.
    runs().insert(QFileInfo(QString::fromLocal8Bit(file)).completeBaseName(), run);
    return true;
}

TestRegistry::Run TestRegistry::Find(const char* name) {
    return runs().value(QString::fromLocal8Bit(name));
}
