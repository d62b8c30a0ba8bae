#include "db/Transaction.h"

#include "core/Log.h"
#include "db/SqlExc.h"

#include <QSqlDriver>
#include <QSqlError>

Transaction::Transaction(QSqlDatabase db) : m_db(db) {
    m_owned = m_db.isOpen() && m_db.transaction();
}

Transaction::~Transaction() {
    if (m_owned)
        m_db.rollback();
}

void Transaction::Commit() {
    if (!m_owned)
        return;
    if (!m_db.commit()) {
        const QSqlError err = m_db.lastError();
        const QString text = err.databaseText().isEmpty() ? err.text() : err.databaseText();
        Log::write("ERROR " + text + ": commit");
        m_db.rollback();
        m_owned = false;
        throw SqlExc(text);
    }
    m_owned = false;
}
