#pragma once

#include "core/census/Bestand.h"
#include "ui/EditGrid.h"

#include <QVariantList>

// Small helpers of the census grids.

// Puts the cursor back on a row after a reload, scrolled into view, when the row is still there.
inline void CursorZurueck(EditGrid* grid, int row) {
    if (row >= 0 && row < grid->GetRowCount()) {
        grid->SetCursor(row);
        grid->ScrollToCursor();
    }
}

// A birth year of the whole club as pages A and B show it. Bemerkung: empty (the warning sign)
// unless the associations cover the birth year.
inline QVariantList GesamtZeile(const BestandJahrgang& j) {
    const QVariant bemerkung = j.ohneVerband() ? QVariant(QString()) : QVariant(1);
    return {j.ID, "Gesamt", j.jahrgang, j.gesamt_m, j.gesamt_f, bemerkung};
}
