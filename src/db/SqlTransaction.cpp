/*
 * Wraps one transaction on a connection. The constructor begins it or logs and throws SqlExc, and
 * m_open records that the destructor still has to roll back. Commit clears m_open; when the commit
 * fails, it rolls back and then throws.
 */
#include "db/SqlTransaction.h"

#include "core/Log.h"
#include "db/SqlExc.h"

#include <QSqlError>

namespace {
// Prefers the engine's own message and falls back to Qt's combined text when that is empty.
QString engineText(const QSqlError& e) {
    return e.databaseText().isEmpty() ? e.text() : e.databaseText();
}
} // namespace

SqlTransaction::SqlTransaction() : SqlTransaction(QSqlDatabase::database()) {}

SqlTransaction::SqlTransaction(const QSqlDatabase& db) : m_db(db) {
    if (!m_db.isOpen() || !m_db.transaction()) {
        const QString text =
            m_db.isOpen() ? engineText(m_db.lastError()) : QStringLiteral("database not open");
        Log::write("ERROR " + text + ": begin transaction");
        throw SqlExc(text);
    }
    m_open = true;
}

SqlTransaction::~SqlTransaction() {
    if (m_open)
        m_db.rollback();
}

void SqlTransaction::Commit() {
    if (!m_open)
        return;
    if (!m_db.commit()) {
        const QString text = engineText(m_db.lastError());
        Log::write("ERROR " + text + ": commit");
        m_db.rollback();
        m_open = false;
        throw SqlExc(text);
    }
    m_open = false;
}
