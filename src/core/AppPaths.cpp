/*
 * Resolves the program's folder and base name from the running executable unless a test has set an
 * override. programFile and logFile build on both, so one override moves them all.
 */
#include "core/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
// Empty means not overridden, so passing an empty string acts like resetOverrides.
QString g_dir;
QString g_baseName;
} // namespace

QString AppPaths::programDir() {
    if (!g_dir.isEmpty())
        return g_dir;
    return QCoreApplication::applicationDirPath();
}

QString AppPaths::programBaseName() {
    if (!g_baseName.isEmpty())
        return g_baseName;
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString AppPaths::programFile(const QString& fileName) {
    return QDir(programDir()).filePath(fileName);
}

QString AppPaths::logFile() {
    return programFile(programBaseName() + ".log");
}

void AppPaths::overrideProgramDir(const QString& dir) {
    g_dir = dir;
}
void AppPaths::overrideProgramBaseName(const QString& name) {
    g_baseName = name;
}
void AppPaths::resetOverrides() {
    g_dir.clear();
    g_baseName.clear();
}
