#include "db/Transaction.h"

#include "core/Log.h"
#include "db/SqlExc.h"

#include <QSqlDriver>
#include <QSqlError>

Transaction::Transaction(QSqlDatabase db) : m_db(db) {
    m_owned = m_db.isOpen() && m_db.transaction();
}

Transaction::~Transaction() {
    Rollback();
}

void Transaction::Commit() {
    if (!m_owned)
        return;
    if (!m_db.commit()) {
        const QSqlError err = m_db.lastError();
        const QString text = err.databaseText().isEmpty() ? err.text() : err.databaseText();
        // SQLITE_BUSY (5) and SQLITE_LOCKED (6): another program holds a lock
        const int code = err.nativeErrorCode().toInt() & 0xff;
        Log::write("ERROR " + text + ": commit");
        m_db.rollback();
        m_owned = false;
        throw SqlExc(text, code == 5 || code == 6);
    }
    m_owned = false;
}

void Transaction::Rollback() {
    if (!m_owned)
        return;
    m_db.rollback();
    m_owned = false;
}
