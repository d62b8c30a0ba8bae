/*
 * Creates the full schema in one transaction and runs statements for tests. ExecSql ends the test
 * program with the engine's error on any failing statement.
 */
#include "support/ClubSchema.h"

#include "db/Schema.h"
#include "db/Sql.h"
#include "db/SqlSchema.h"

#include <QSqlDatabase>

void CreateClubTables() {
    SqlSchema schema;
    All_Tables(schema);
    // One commit for the whole script keeps the tests quick.
    QSqlDatabase db = QSqlDatabase::database();
    db.transaction();
    SqlSchema::RunScript(schema.SchemaScript(), db);
    db.commit();
}

// m_dir is declared before m_db, so the folder exists before the database file inside it is
// opened.
ScratchClubDatabase::ScratchClubDatabase() : m_db(m_dir.file("Zelvor.db3")) {
    CreateClubTables();
}

void ExecSql(const QString& statement, const QVariantList& binds) {
    Sql sql;
    if (!sql.Execute(statement, binds))
        qFatal("%s: %s", qPrintable(sql.GetLastError()), qPrintable(statement));
}

void ExecSqlAll(const QStringList& statements) {
    for (const QString& s : statements)
        ExecSql(s);
}
