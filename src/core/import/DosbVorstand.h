#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// One record of the DOSB board export: an official of the club with one function, the
// communication links and the addresses. Every text is read as ISO-8859-1 and trimmed.
struct DosbVorstandSatz {
    int zeile = 0;                  // the line number (non-empty lines counted)
    std::optional<int> Funktion_ID; // the function number; none without digits
    QString anrede;                 // salutation
    QString Geschlecht;             // "Mann" for "M", "Frau" for "W", else the character
    QString Titel, VorName, NachName;
    QDate GeburtsDatum;                      // invalid when the field holds no date
    QString Strasse;                         // address of kind 1 (Strasse)
    QString PLZ, ORT;                        // of both addresses
    QString Strasse2;                        // the second street line: address of kind 2
    QList<QPair<int, QString>> verbindungen; // kind and text of the filled links, file order
    QString freigabe;                        // "ja" for "J", "nein" for "N", else the character
    std::optional<qint64> op_id;             // the person's federation number
};

struct DosbVorstandDatei {
    QList<DosbVorstandSatz> saetze;
    int falscheLaenge = 0; // the first line that is not 637 characters long, 0 when none
};

// Reads a DOSB board file: records of 637 characters of ISO-8859-1, one per line (LF or
// CR LF). A birth date is read day, month, year; parts it leaves out are taken from `heute`.
DosbVorstandDatei ReadDosbVorstand(const QByteArray& datei, const QDate& heute);
