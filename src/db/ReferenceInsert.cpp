/*
 * Writes built-in rows through parameterized inserts. Row binds one row of a list, and All calls
 * Row for each row in order, so an insert that throws stops the remaining rows.
 */
#include "db/ReferenceInsert.h"

#include "db/Sql.h"

void ReferenceInsert::Row(const ReferenceList& list, qsizetype row, const QSqlDatabase& db) {
    const QStringList& values = list.rows.at(row);
    QStringList marks;
    QVariantList binds;
    for (qsizetype i = 0; i < list.columns.size(); ++i) {
        marks << "?";
        // Columns past the end of a short row get NULL, and values beyond the column count are
        // never bound.
        const QString v = i < values.size() ? values.at(i) : QString();
        binds << (v.isNull() ? QVariant() : QVariant(v));
    }
    Sql sql(db);
    sql.ExecuteX("insert into " + list.table + "(" + list.columns.join(", ") + ") values(" +
                     marks.join(", ") + ")",
                 binds);
}

void ReferenceInsert::All(const ReferenceList& list, const QSqlDatabase& db) {
    for (qsizetype r = 0; r < list.rows.size(); ++r)
        Row(list, r, db);
}
