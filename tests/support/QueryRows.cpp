/*
 * Turns query results on the default connection into text rows, converting each value with
 * toString and marking NULL.
 */
#include "support/QueryRows.h"

#include "db/Sql.h"

QList<QStringList> QueryRows(const QString& query, bool* ok) {
    QList<QStringList> out;
    Sql sql;
    const bool ran = sql.Execute(query);
    if (ok)
        *ok = ran;
    while (ran && sql.Fetch()) {
        QStringList r;
        for (int i = 0; i < sql.GetColumns(); ++i)
            r << (sql[i].isNull() ? QStringLiteral("<null>") : sql[i].toString());
        out << r;
    }
    return out;
}

QString QueryValue(const QString& query) {
    const QList<QStringList> rows = QueryRows(query);
    // Only the first column of the first row is read; a failed query gives no rows and so an empty
    // string.
    return rows.isEmpty() ? QString() : rows[0][0];
}
