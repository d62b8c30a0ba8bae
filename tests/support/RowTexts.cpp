/*
 * Turns grid rows and query rows into one text per row, so a test can compare a whole list in one
 * check.
 */
#include "support/RowTexts.h"

#include "support/QueryRows.h"
#include "ui/EditGrid.h"

QStringList GridRows(const EditGrid& grid) {
    QStringList out;
    for (int r = 0; r < grid.GetRowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.GetColumnCount(); ++c)
            cells << grid.Get(r, c).toString();
        // A row with the cells "a", "" and "b" becomes "a::b", so an empty cell still keeps its
        // place.
        out << cells.join(':');
    }
    return out;
}

QStringList QueryLines(const QString& query) {
    QStringList out;
    for (const QStringList& r : QueryRows(query))
        out << r.join('|');
    return out;
}
