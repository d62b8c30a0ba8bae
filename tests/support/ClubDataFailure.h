#pragma once

#include <QString>

// The German sentence before the engine's text when a piece of the intranet's club data (the
// login document, a club record) could not be written.
inline const QString VereinsdatenNichtGespeichert =
    QStringLiteral("Die Vereinsdaten aus dem Intranet konnten nicht gespeichert werden. Es wurde "
                   "nichts davon übernommen: Die gespeicherten Daten bleiben, wie sie vor dem "
                   "Laden waren.\n");
