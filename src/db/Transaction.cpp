#include "db/Transaction.h"

#include "core/Log.h"
#include "db/ReadTransaction.h"
#include "db/SqlExc.h"
#include "db/SqliteHandle.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

namespace {
int g_savepoints = 0; // numbers the savepoints of the parts

// Logs a failed begin, savepoint or commit and gives it as SqlExc with the engine's text.
SqlExc commitFailure(const QSqlError& err, const char* what) {
    SqlExc failure = SqlExc::FromError(err);
    Log::write("ERROR " + failure.text() + ": " + what);
    return failure;
}
} // namespace

Transaction::Transaction(QSqlDatabase db) : Transaction(Nested::Join, db) {}

bool Transaction::Open(const QSqlDatabase& db) {
    sqlite3* connection = SqliteHandle(db);
    return connection && !sqlite3_get_autocommit(connection);
}

Transaction::Transaction(Nested nested, QSqlDatabase db) : m_db(db) {
    if (!m_db.isOpen())
        return;                 // every statement fails on its own with "database not open"
    ReadTransaction::End(m_db); // its writes are never part of one
    if (!Open(m_db)) {
        if (!m_db.transaction())
            throw commitFailure(m_db.lastError(), "begin");
        m_owned = true;
        return;
    }
    if (nested != Nested::Part)
        return;
    const QString name = QStringLiteral("teil%1").arg(++g_savepoints);
    QSqlQuery query(m_db);
    if (!query.exec("savepoint " + name))
        throw commitFailure(query.lastError(), "savepoint");
    m_savepoint = name;
    m_owned = true;
}

Transaction::~Transaction() {
    Rollback();
}

void Transaction::Commit() {
    if (!m_owned)
        return;
    if (!m_savepoint.isEmpty()) {
        QSqlQuery query(m_db);
        if (!query.exec("release " + m_savepoint))
            throw commitFailure(query.lastError(), "release"); // Rollback() tells the rest
        m_owned = false;
        return;
    }
    if (!m_db.commit()) {
        const SqlExc failure = commitFailure(m_db.lastError(), "commit");
        m_db.rollback();
        m_owned = false;
        throw failure;
    }
    m_owned = false;
}

bool Transaction::Rollback() {
    if (!m_owned)
        return true;
    m_owned = false;
    if (m_savepoint.isEmpty()) {
        m_db.rollback(); // fails only where the engine has rolled back already
        return true;
    }
    // "rollback to" keeps the savepoint open; "release" ends it. Both fail when the caller's
    // transaction is gone.
    QSqlQuery query(m_db);
    return query.exec("rollback to " + m_savepoint) && query.exec("release " + m_savepoint);
}
