#pragma once

#include <QString>

// The German sentence before the engine's text when a statement failed for a reason the engine
// has no sentence of its own for (a missing table, a row a trigger refused) and the command is
// none with a sentence of its own: a read changed nothing, a change stored nothing of it.
inline const QString NichtGelesen = QStringLiteral(
    "Die Daten konnten nicht aus der Datenbank gelesen werden. Es wurde nichts geändert.\n");
inline const QString NichtGespeichert =
    QStringLiteral("Die Änderung konnte nicht in der Datenbank gespeichert werden. Es wurde "
                   "nichts davon gespeichert: Die Daten bleiben, wie sie vorher waren.\n");
