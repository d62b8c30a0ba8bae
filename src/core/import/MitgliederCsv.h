#pragma once

#include "core/import/MitgliedZeile.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One non-empty line of a member list in CSV form, in file order.
struct CsvZeile {
    enum class Art {
        Mitglied,  // a member to store
        Kopfzeile, // the header line (first field "Name"): nothing to store
        Unlesbar   // the line cannot be split into fields: reported and skipped
    };
    Art art = Art::Mitglied;
    MitgliedZeile mitglied; // mitglied.zeile is the line number of every kind
    QString meldung;        // a year that was replaced, or why the line cannot be read
};

// Reads a member list: family name, first name, birth year, sex, departments per line,
// separated by commas or semicolons, fields in double quotes may hold either, a backslash
// escapes "n", a backslash or a quote. Empty lines are skipped and not counted; every other
// line counts, the header line included. A birth year below 1880 becomes 1890, one after
// the year before `aktuellesJahr` becomes that year, each with its message. Lines may be of
// any length and end in LF or CR LF. The texts are read as FileText reads them: a leading
// byte-order mark is skipped, control characters other than tab are dropped.
QList<CsvZeile> ReadMitgliederCsv(const QByteArray& bytes, int aktuellesJahr);
