#pragma once

#include "db/ReferenceData.h"

#include <QSqlDatabase>

// Writes the rows of a built-in list: one insert per row naming the list's columns in order,
// every value as text (the column's type affinity stores digits in an integer column as an
// integer), a null text as NULL. A failing insert throws SqlExc.
class ReferenceInsert {
public:
    static void Row(const ReferenceList& list, qsizetype row,
                    const QSqlDatabase& db = QSqlDatabase::database());
    static void All(const ReferenceList& list, const QSqlDatabase& db = QSqlDatabase::database());
};
