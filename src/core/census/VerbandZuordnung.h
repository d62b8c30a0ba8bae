#pragma once

#include "core/census/IdName.h"

#include <QList>
#include <QString>
#include <QVariant>

// The assignment of a club's departments (Abteilung) to the state sport associations
// (FACHVERBAND): one row of AbteilVerbandZuordn per assignment. Plain functions on the default
// connection; every statement that writes the table is here. The queries fill the page's lists
// and only log a failure and then give what was read (usually nothing); the writes raise SqlExc
// with the engine's text.

// One entry of an association list: key FACHVERBAND.ID, shown text NAME(LANG_NAME).
struct VerbandEintrag {
    int id = 0;
    QString text;
};

// One department row of the two department lists: Abteilung.ID and its name.
using AbteilungEintrag = IdName;

// The associations in which the club is a member (VereinFachverbandZuordnung), without the
// whole-club row (sparten_nr 0), in the order the database returns them.
QList<VerbandEintrag> VereinsVerbaende(int verein);

// The associations that already have an assignment row written under the club, whatever
// their sparten_nr.
QList<VerbandEintrag> GenutzteVerbaende(int verein);

// The list of the assignment dialog: the associations already in use for the club, or, when
// there are none, the club's associations.
QList<VerbandEintrag> DialogVerbaende(int verein);

// The club's departments with an assignment row to the association (one row per assignment).
QList<AbteilungEintrag> AbteilungenImVerband(int verband, int verein);

// The club's departments that no assignment row names at all.
QList<AbteilungEintrag> FreieAbteilungenDesVereins(int verein);

// Assigns one department to the association under the club: the one insert of an
// assignment, for the assignment page and the department texts.
void AbteilungZuordnen(int abteilung, int verband, int verein);

// Assigns each department, in the given order, to the association under the club, all or
// none in one transaction (part of the caller's when one is open).
void AbteilungenZuordnen(const QList<int>& abteilungen, int verband, int verein);

// Removes every assignment of each department written under the club, whatever its
// association, all or none in one transaction (part of the caller's when one is open).
void ZuordnungenLoeschen(const QList<int>& abteilungen, int verein);
