#pragma once

#include "ui/EditGrid.h"

#include <QVariant>

// Small helpers of the census grids.

// Puts the cursor back on a row after a reload, scrolled into view, when the row is still there.
inline void CursorZurueck(EditGrid* grid, int row) {
    if (row >= 0 && row < grid->GetRowCount()) {
        grid->SetCursor(row);
        grid->ScrollToCursor();
    }
}

// A count from a field or a cell: its number, or -1 when it holds none.
inline int BestandZahl(const QVariant& v) {
    bool ok = false;
    const int n = v.toInt(&ok);
    return v.isNull() || !ok ? -1 : n;
}
