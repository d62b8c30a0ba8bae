#include "db/Transaction.h"

#include "core/Log.h"
#include "db/ReadTransaction.h"
#include "db/SqliteHandle.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

namespace {
int g_savepoints = 0; // numbers the savepoints of the parts

// The transactions that Transaction objects opened and hold, by connection, on this thread.
struct Held {
    const Transaction* owner = nullptr;
    std::optional<SqlExc> ended; // the failure with which the engine ended it
};
thread_local QHash<QString, Held> t_held;

// Whether the engine is out of every transaction on the open connection `db`.
bool autocommit(const QSqlDatabase& db) {
    sqlite3* connection = SqliteHandle(db);
    return connection && sqlite3_get_autocommit(connection);
}

// Logs a failed statement of a transaction and gives it as SqlExc.
SqlExc logged(const SqlExc& failure, const char* what) {
    Log::write("ERROR " + failure.text() + ": " + what);
    return failure;
}
} // namespace

Transaction::Transaction(QSqlDatabase db) : Transaction(Nested::Join, db) {}

bool Transaction::Open(const QSqlDatabase& db) {
    sqlite3* connection = SqliteHandle(db);
    return connection && !sqlite3_get_autocommit(connection);
}

std::optional<SqlExc> Transaction::Ended(const QSqlDatabase& db) {
    if (t_held.isEmpty())
        return std::nullopt;
    const auto held = t_held.find(db.connectionName());
    if (held == t_held.end() || (!held->ended && !autocommit(db)))
        return std::nullopt;
    // Ended by a statement that did not go through Sql: its failure is not known.
    if (!held->ended)
        held->ended = SqlExc(QStringLiteral("the transaction was rolled back by the database"));
    return held->ended;
}

void Transaction::Failed(const QSqlDatabase& db, const SqlExc& failure) {
    if (t_held.isEmpty())
        return;
    const auto held = t_held.find(db.connectionName());
    if (held != t_held.end() && !held->ended && autocommit(db))
        held->ended = failure;
}

Transaction::Transaction(Nested nested, QSqlDatabase db) : m_db(db) {
    if (!m_db.isOpen())
        return;                 // every statement fails on its own with "database not open"
    ReadTransaction::End(m_db); // its writes are never part of one
    // The caller's transaction is gone: the work would run outside it, a part in a transaction
    // of its own.
    if (const std::optional<SqlExc> ended = Ended(m_db))
        throw logged(*ended, nested == Nested::Part ? "savepoint" : "begin");
    if (!Open(m_db)) {
        if (!m_db.transaction())
            throw failure(m_db.lastError(), "begin");
        m_owned = true;
        t_held.insert(m_db.connectionName(), Held{this, std::nullopt});
        return;
    }
    if (nested != Nested::Part)
        return;
    const QString name = QStringLiteral("teil%1").arg(++g_savepoints);
    QSqlQuery query(m_db);
    if (!query.exec("savepoint " + name))
        throw failure(query.lastError(), "savepoint");
    m_savepoint = name;
    m_owned = true;
}

Transaction::~Transaction() {
    Rollback();
}

SqlExc Transaction::failure(const QSqlError& err, const char* what) const {
    const SqlExc failed = SqlExc::FromError(err);
    Failed(m_db, failed);
    return logged(Ended(m_db).value_or(failed), what);
}

void Transaction::letGo() {
    const auto held = t_held.find(m_db.connectionName());
    if (held != t_held.end() && held->owner == this)
        t_held.erase(held);
}

void Transaction::Commit() {
    if (!m_owned)
        return;
    if (const std::optional<SqlExc> ended = Ended(m_db)) {
        Rollback();
        throw logged(*ended, m_savepoint.isEmpty() ? "commit" : "release");
    }
    QSqlQuery query(m_db);
    if (!m_savepoint.isEmpty()) {
        if (!query.exec("release " + m_savepoint))
            throw failure(query.lastError(), "release"); // Rollback() tells the rest
        m_owned = false;
        return;
    }
    // The statement itself, not QSqlDatabase::commit(): its failure keeps the engine's code (a
    // lock of another program is said as one).
    if (!query.exec(QStringLiteral("commit"))) {
        const SqlExc failed = failure(query.lastError(), "commit");
        Rollback();
        throw failed;
    }
    m_owned = false;
    letGo();
}

bool Transaction::Rollback() {
    if (!m_owned)
        return true;
    m_owned = false;
    if (m_savepoint.isEmpty()) {
        letGo();
        m_db.rollback(); // fails only where the engine has rolled back already
        return true;
    }
    // The caller's transaction is gone with the part.
    if (Ended(m_db))
        return false;
    // "rollback to" keeps the savepoint open; "release" ends it. Both fail when the caller's
    // transaction is gone.
    QSqlQuery query(m_db);
    return query.exec("rollback to " + m_savepoint) && query.exec("release " + m_savepoint);
}
