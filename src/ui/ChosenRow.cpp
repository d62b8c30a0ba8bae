/*
 * The grid's chosen row id; the hint shows only for an unchosen, non-empty list.
 */
#include "ui/ChosenRow.h"

#include "ui/EditGrid.h"
#include "ui/Prompt.h"

std::optional<qint64> ChosenRowOrHint(const EditGrid& grid, const QString& hint) {
    const std::optional<qint64> chosen = grid.ChosenId();
    if (!chosen && !grid.IsEmpty())
        Prompt::Information(hint);
    return chosen;
}
