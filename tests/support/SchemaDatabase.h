#pragma once

#include "support/TestSeams.h"

#include <QString>

// A scratch program folder with a database that holds every table of the club database and
// no rows: for the functions that work on the database without a window.
class SchemaDatabase {
public:
    SchemaDatabase();

private:
    ScratchProgramDir m_dir;
    ScratchDatabase m_db;
};

// Runs a statement on the default connection; a failure fails the running test.
void ExecSql(const QString& sql);
