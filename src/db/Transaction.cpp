#include "db/Transaction.h"

#include "db/Sql.h"

Transaction::Transaction() {
    Sql sql;
    m_active = sql.Execute(QStringLiteral("BEGIN"));
}

Transaction::~Transaction() {
    Rollback();
}

void Transaction::Commit() {
    if (!m_active)
        return;
    m_active = false;
    try {
        Sql().ExecuteX(QStringLiteral("COMMIT"));
    } catch (const SqlExc&) {
        Sql().Execute(QStringLiteral("ROLLBACK"));
        throw;
    }
}

void Transaction::Rollback() {
    if (!m_active)
        return;
    m_active = false;
    Sql().Execute(QStringLiteral("ROLLBACK"));
}
