#pragma once

#include <QString>

// Said when a communication link of the club or of an official is to be stored without its
// number or address.
inline const QString VerbindungFehlt =
    QStringLiteral("Bitte geben Sie die Verbindung ein (Nummer oder Adresse). Eine Verbindung "
                   "ohne sie wird nicht gespeichert.");
