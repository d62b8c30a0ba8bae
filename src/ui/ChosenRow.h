#pragma once

#include <QString>
#include <optional>

class EditGrid;

// The row of `grid` that a page's one-row button acts on: the row the user chose (EditGrid's
// "Chosen row"). Where the list has rows but none is chosen, the information box `hint` says so
// ("Wählen Sie bitte eine Abteilung aus") and there is none; an empty list says nothing.
std::optional<qint64> ChosenRowOrHint(const EditGrid& grid, const QString& hint);
