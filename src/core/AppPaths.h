#pragma once

#include <QString>

// Where the program keeps its files: the database, its backup, the schema scripts and the
// log all lie in the program's own folder, whatever the working directory is.
class AppPaths {
public:
    static QString programDir();
    // The program file's name without its extension ("zelvor"); also the message-box title.
    static QString programBaseName();
    static QString programFile(const QString& fileName);
    static QString logFile();

    // Tests move the program folder (and the base name) to a scratch place.
    static void overrideProgramDir(const QString& dir);
    static void overrideProgramBaseName(const QString& name);
    static void resetOverrides();
};
