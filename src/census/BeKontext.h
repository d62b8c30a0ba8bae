#pragma once

#include "core/census/Bestand.h"
#include "ui/UnsavedInput.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// What the census pages share: the club and the census year they show and the whole-club
// association row, as the window tells them, and the birth years of page A as the last load of
// the census read them (page C's extra cost, the summary and the census upload use them).
struct BeKontext {
    std::function<int()> verein;        // the selected club; 0 when the selector has none
    std::function<int()> jahr;          // the census year in force
    std::function<int()> gesamtVerband; // the whole-club association row
    // The birth years of census page A with their association sums, rebuilt by LoadBestand.
    QList<BestandJahrgang> BestandJahrgangListe;
    // Asks before a command of the census pages clears or reloads typed input (none: go on).
    UnsavedInput::Check eingabenVerwerfen;
    // The selected club for a command that stores census rows: none when the selector has
    // none, and the command stores nothing (ui/VereinAusgewaehlt).
    std::function<std::optional<int>()> gewaehlt;
    // The name of the selected club as the club selector shows it (for the questions).
    std::function<QString()> vereinsName;
};
