#pragma once

#include "core/census/AbteilungsText.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The members of a club: PERSON rows with MitgliedArt above 0 (rows with 0 are the club's
// function holders). Writes that go through the statement builders throw SqlExc.
namespace census {

struct Mitglied {
    qint64 id = 0;
    QVariant NachName, VorName;
    QVariant GeburtsDatum; // a QDate, Null when none is stored
    QVariant Geschlecht, Abteilungen;
};

// The club's members ordered by surname and first name; with a department (not 0) only its
// members (one row per link); with a name or first-name beginning only those whose names
// begin so (LIKE, the texts bound as parameters; "%" and "_" keep their pattern meaning).
// A failed query gives no rows (a list to show).
QList<Mitglied> LeseMitglieder(int vereinId, qint64 abteilungId = 0,
                               const QString& nachNameBeginn = QString(),
                               const QString& vorNameBeginn = QString());
// Every member of the club in that order, where the list decides what is written or told (the
// census's members left out): a failed query raises SqlExc.
QList<Mitglied> LeseMitgliederX(int vereinId);

// A new member (MitgliedArt 1) of the club; returns its id. Empty values are stored as NULL.
qint64 InsertMitglied(int vereinId, const Mitglied& m);
// The member's names, birth date, sex and department text.
void UpdateMitglied(const Mitglied& m);
// A member stored from the member list with its department text (ParseAbteilungen into the
// club's departments and links), whole or nothing in one transaction: a new member (returns
// its id), or a changed one whose department links are replaced.
qint64 MitgliedAnlegen(int vereinId, const Mitglied& m);
void MitgliedAendern(int vereinId, const Mitglied& m);
// The member row with its department links, in one transaction, so that a later person who
// takes the freed id does not inherit them. Function holders are not removed.
void RemoveMitglied(qint64 personId);
// Every department link of the person.
void ClearPersAbteilungen(qint64 personId);
// Every member of the club with the links to the club's departments; the departments, their
// associations, the function holders and the census stay.
void MitglClear(int vereinId);
// How many members the club has (function holders without membership are not counted).
int AnzahlMitglieder(int vereinId);

// The birth date as stored by the imports: the year without leading zeros, month and day with
// two digits ("1975-01-01", "0-01-01").
QString GeburtsDatumText(int year, int month, int day);

// One member row of an import with its birth date text (GeburtsDatumText; empty for none):
// the member (MitgliedArt 1, the texts as passed, an empty text stays empty) and its
// departments from the department text (ParseAbteilungen), in one transaction (or the
// caller's). Returns the member's id; a failed read or write raises SqlExc and leaves nothing of
// the row behind.
qint64 ImportZeile(int vereinId, const QString& NachName, const QString& VorName,
                   const QString& GeburtsDatum, const QString& Geschlecht,
                   const QString& Abteilungen);

// The statements of ImportZeile kept over the rows of an import, each prepared once.
struct ImportAnweisungen {
    Sql mitglied;
    AbteilungsAnweisungen abteilungen;
};
qint64 ImportZeile(int vereinId, const QString& NachName, const QString& VorName,
                   const QString& GeburtsDatum, const QString& Geschlecht,
                   const QString& Abteilungen, ImportAnweisungen& anweisungen);

} // namespace census

// Moved as bytes when a list of thousands of members grows.
Q_DECLARE_TYPEINFO(census::Mitglied, Q_RELOCATABLE_TYPE);

// A club's members as LeseMitglieder read them, kept by a window beside the list it filled.
struct MitgliederZeilen {
    QList<census::Mitglied> mitglieder;
};
