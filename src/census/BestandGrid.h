#pragma once

#include "ui/EditGrid.h"

// Small helpers of the census grids.

// Puts the cursor back on a row after a reload, scrolled into view, when the row is still there.
inline void CursorZurueck(EditGrid* grid, int row) {
    if (row >= 0 && row < grid->GetRowCount()) {
        grid->SetCursor(row);
        grid->ScrollToCursor();
    }
}
