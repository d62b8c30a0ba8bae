/*
 * Installs an SQLite authorizer on the connection's handle, with this object as its context. The
 * callback refuses reads of the named table, or only of the named column if one is given, and
 * counts each refusal. The destructor removes the authorizer.
 */
#include "support/ReadDenied.h"

#include "db/SqliteHandle.h"

#include <sqlite3.h>

ReadDenied::ReadDenied(const QString& table, const QString& column, const QSqlDatabase& db)
    : m_db(db), m_table(table.toUtf8()), m_column(column.toUtf8()) {
    if (sqlite3* h = SqliteHandle(m_db))
        sqlite3_set_authorizer(h, &ReadDenied::check, this);
}

ReadDenied::~ReadDenied() {
    if (sqlite3* h = SqliteHandle(m_db))
        sqlite3_set_authorizer(h, nullptr, nullptr);
}

int ReadDenied::check(void* self, int action, const char* table, const char* column, const char*,
                      const char*) {
    auto* d = static_cast<ReadDenied*>(self);
    // Names compare without regard to case, so a table read as verein matches one given as VEREIN.
    if (action != SQLITE_READ || !table || qstricmp(table, d->m_table.constData()) != 0)
        return SQLITE_OK;
    if (!d->m_column.isEmpty() && (!column || qstricmp(column, d->m_column.constData()) != 0))
        return SQLITE_OK;
    ++d->m_refused;
    return SQLITE_DENY;
}
