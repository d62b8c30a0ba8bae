#include "db/OhneWarten.h"

#include "db/SqliteHandle.h"

#include <QSqlQuery>
#include <QVariant>
#include <sqlite3.h>
#include <utility>

OhneWarten::OhneWarten(QSqlDatabase db) : m_db(std::move(db)) {
    sqlite3* handle = SqliteHandle(m_db);
    if (!handle)
        return;
    // a setting of the connection: read without the file
    QSqlQuery q(m_db);
    // When the value cannot be read, m_vorher stays -1 and nothing changes.
    if (!q.exec(QStringLiteral("pragma busy_timeout")) || !q.next())
        return;
    m_vorher = q.value(0).toInt();
    sqlite3_busy_timeout(handle, 0);
}

OhneWarten::~OhneWarten() {
    if (m_vorher < 0)
        return;
    if (sqlite3* handle = SqliteHandle(m_db))
        sqlite3_busy_timeout(handle, m_vorher);
}
