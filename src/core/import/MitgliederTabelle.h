#pragma once

#include "core/import/FlatOds.h"
#include "core/import/MitgliedZeile.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// A member list as a spreadsheet, first worksheet, from row 1: family name, first name, birth
// date or year, sex, departments. The two spreadsheet imports read it alike and differ where
// the office programs they were made for differed: the Excel import skips a header "Name" with
// blanks around it and reads a birth text as a date first; the OpenOffice import compares the
// header untrimmed and reads a birth text as a number only.
enum class TabellenImportArt { Excel, OpenOffice };

// The date `n` days after 30 December 1899: the day numbers of the spreadsheets' 1900 date
// system (25569 is 1 January 1970).
QDate SerialDatum(qint64 n);

// Reads a date written as day, month and year (numbers in that order, separated by anything
// that is neither a digit nor a letter; a part that is missing is taken from `heute`). An
// empty text gives the null date; a text that is no such date gives `heute`.
QDate ScanDatumOderHeute(const QString& text, const QDate& heute);

// What one row of the sheet is.
struct TabellenZeile {
    enum class Art {
        Kopfzeile, // the header row: nothing to store
        Leer,      // all five cells are empty: passed over before the first row with content,
                   // the end of the list after it
        Ende,      // the first cell is empty and another one is not (a caption, a sum beside
                   // it): the list has ended, the rows after it are not read
        Mitglied,  // a member to store with GeburtsDatum; one whose first cell holds only
                   // blanks has no name: no member to store (no year read), the import skips
                   // it and says so
        Fehler     // an impossible birth year: the import stops with `meldung`
    };
    Art art = Art::Mitglied;
    MitgliedZeile mitglied; // mitglied.zeile is the row number; names and sex trimmed
    QString GeburtsDatum;   // as stored, e.g. "1975-01-01"
    QString meldung;
};

// Reads row `zeile` from its first five cells (`zellen`, column 1 first; missing ones are
// empty). A birth year must lie from 1890 up to the year before `erfassungsJahr`; plain numbers
// from 1890 to 2050 are years without the upper limit, larger ones day numbers. `datei` goes
// into the message of a bad year.
TabellenZeile LeseTabellenZeile(TabellenImportArt art, int zeile, const QList<OdsZelle>& zellen,
                                const QString& datei, int erfassungsJahr, const QDate& heute);

// Whether a first cell holds a name (not blank, not the header).
std::function<bool(const OdsZelle&)> MitNamen(TabellenImportArt art);

// Where the list of a sheet ended, with rows that have a family name after it.
struct TabellenEnde {
    qint64 zeile = 0;         // the row that ended it
    bool leer = true;         // the row is empty (else only its first cell)
    bool verborgen = false;   // the row is hidden in the file
    qint64 mitNamen = 0;      // the rows after it with a family name
    qint64 ersteMitNamen = 0; // the first of them
};

// The question before an import of the `mitglieder` members above the end (at least one):
// where the list ends and why, what follows, that OK imports only the members above and
// replaces the club's members (`bisherige`, none: not read) and what to do to read the rest.
QString TabellenEndeFrage(const QString& datei, const TabellenEnde& ende, qsizetype mitglieder,
                          std::optional<qint64> bisherige);
// The box when the list ends before its first member while rows with a name follow: nothing is
// read, and what to do.
QString TabellenEndeVorMitgliedern(const QString& datei, const TabellenEnde& ende);
