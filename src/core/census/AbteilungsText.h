#pragma once

#include "db/Sql.h"

#include <QString>
#include <QStringList>

// A member's departments as one text, PERSON.Abteilungen: each name followed by ";", every
// name after the first preceded by one blank ("Handball; Tennis;").
namespace census {

// The names of a department text, in order. The separator is dropped; blanks at the start of
// a piece are removed except for a first piece that is followed by ";"; blanks at the end
// stay. Pieces that are empty or blanks only are no names. Only the blank counts as a blank.
QStringList SplitAbteilungen(const QString& text);

// The department text of the names: "A; B;" ("" for no names).
QString AbteilungenText(const QStringList& names);

// Links the person to every department of the club that the text names (LIKE, so ASCII
// letters without regard to case), creating the departments that the club lacks with the
// club's highest sparten_nr + 1 (census::InsertAbteilung); a department created here is
// assigned to the association of the same name when the club is a member of it
// (AbteilungZuordnen). All of it in one transaction (or the caller's): a failed read or write
// raises SqlExc and leaves no link, department or assignment of the text behind.
void ParseAbteilungen(int vereinId, qint64 personId, const QString& text);

// The statements ParseAbteilungen runs for every name (the department looked up, the person
// linked), kept over the persons of a run so that each is prepared once.
struct AbteilungsAnweisungen {
    Sql suche, verknuepfung;
};
void ParseAbteilungen(int vereinId, qint64 personId, const QString& text,
                      AbteilungsAnweisungen& anweisungen);

// Rebuilds the person's PERSON.Abteilungen from the links, in the order the database returns
// them; NULL for no department. Returns the text; throws SqlExc when the links cannot be read
// or the update fails.
QString UpdatePersonAbteilungen(qint64 personId);

} // namespace census
