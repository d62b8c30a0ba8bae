#pragma once

#include "support/TestSeams.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// Creates every table of the club database on the default connection (no configuration
// values, no reference lists): for tests of the plain functions over the database.
void CreateClubTables();

// A scratch program folder whose club database, with every table and no rows, is the default
// connection for the object's lifetime.
class ScratchClubDatabase {
public:
    ScratchClubDatabase();

private:
    ScratchProgramDir m_dir;
    ScratchDatabase m_db;
};

// Runs a statement with its bound values on the default connection; a failure ends the test
// program with the engine's text.
void ExecSql(const QString& statement, const QVariantList& binds = {});
// The same for each of `statements`, in order.
void ExecSqlAll(const QStringList& statements);
