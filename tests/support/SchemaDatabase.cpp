#include "support/SchemaDatabase.h"

#include "db/Schema.h"
#include "db/SqlSchema.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

SchemaDatabase::SchemaDatabase() : m_db(m_dir.file("Zelvor.db3")) {
    SqlSchema schema;
    All_Tables(schema);
    // In one transaction: a statement each would wait for the disk every time.
    QSqlDatabase db = QSqlDatabase::database();
    db.transaction();
    const int failed = SqlSchema::RunScript(schema.SchemaScript(), db);
    db.commit();
    if (failed != 0)
        QTest::qFail("schema not created", __FILE__, __LINE__);
}

void ExecSql(const QString& sql) {
    QSqlQuery q;
    if (!q.exec(sql))
        QTest::qFail(qPrintable("failed: " + sql), __FILE__, __LINE__);
}
