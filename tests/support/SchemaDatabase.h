#pragma once

#include "support/TestSeams.h"

#include <QString>
#include <QStringList>

// A scratch club database with the full schema and the built-in address, communication and
// fee kinds, as the default connection, in a scratch program folder (its log lands there).
class SchemaDatabase {
public:
    SchemaDatabase();
    // Runs each statement; false at the first that fails.
    static bool exec(const QStringList& statements);

private:
    ScratchProgramDir m_dir;
    ScratchDatabase m_db;
};
