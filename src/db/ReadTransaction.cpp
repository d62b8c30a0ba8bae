#include "db/ReadTransaction.h"

#include "core/Log.h"
#include "db/Sql.h"

#include <QHash>
#include <QSqlError>

namespace {
// The open read transactions of this thread, by connection name.
thread_local QHash<QString, const ReadTransaction*> t_open;
} // namespace

ReadTransaction::ReadTransaction(QSqlDatabase db) : m_db(db) {
    if (m_db.isOpen() && !t_open.contains(m_db.connectionName()) && m_db.transaction())
        t_open.insert(m_db.connectionName(), this);
}

ReadTransaction::~ReadTransaction() {
    if (Active())
        End(m_db);
}

void ReadTransaction::Sperren(const QSqlDatabase& db) {
    // The schema is read by every statement: reading it takes the lock and nothing else.
    Sql sql(db);
    sql.ExecuteX(QStringLiteral("select count(*) from sqlite_master"));
}

bool ReadTransaction::Active() const {
    return t_open.value(m_db.connectionName()) == this;
}

bool ReadTransaction::OpenOn(const QSqlDatabase& db) {
    return !t_open.isEmpty() && t_open.contains(db.connectionName());
}

void ReadTransaction::End(const QSqlDatabase& db) {
    if (!t_open.remove(db.connectionName()))
        return;
    QSqlDatabase con = db;
    // It wrote nothing: a failed commit leaves nothing to keep.
    if (!con.commit()) {
        Log::write("ERROR " + con.lastError().text() + ": commit of a read transaction");
        con.rollback();
    }
}
