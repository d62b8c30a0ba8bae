#pragma once

#include "core/census/Mitglieder.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// The departments of a club (table Abteilung) and the links of persons to them
// (AbteilPersonZuordn). Every change of a person's links rebuilds the person's department
// text (PERSON.Abteilungen). Writes throw SqlExc.
namespace census {

struct Abteilung {
    qint64 id = 0;
    QVariant NAME;
};

struct AbteilPerson {
    qint64 id = 0;
    QVariant NachName, VorName;
    QVariant GeburtsDatum; // a QDate, Null when none is stored
};

// Called after each person of a long operation: done persons of the total.
using Fortschritt = std::function<void(int done, int total)>;

// The club's departments ordered by name; a failed query gives none (a list to show).
QList<Abteilung> LeseAbteilungen(int vereinId);
// The departments the person is linked to (of any club), ordered by name, and the club's
// departments the person is not linked to, ordered by name. Both raise SqlExc when they cannot
// be read: the member's department text is stored from what they show.
QList<Abteilung> LesePersonAbteilungen(qint64 personId);
QList<Abteilung> LeseFreieAbteilungen(int vereinId, qint64 personId);

// The club's members linked to the department (one row per link), or those not linked to it,
// ordered by surname and first name.
QList<AbteilPerson> LeseAbteilMitglieder(int vereinId, qint64 abteilungId);
QList<AbteilPerson> LeseNichtMitglieder(int vereinId, qint64 abteilungId);
// LeseNichtMitglieder's rows taken from the club's member list as LeseMitglieder read it
// (every member, unchanged since) and the department's members as LeseAbteilMitglieder read
// them: the members not in the department, in the member list's order.
QList<AbteilPerson> NichtMitgliederAus(const QList<Mitglied>& mitglieder,
                                       const QList<AbteilPerson>& abteilMitglieder);

// A new department of the club, without association; returns its id. The one insert of a
// department, for the department page and the department texts.
qint64 InsertAbteilung(int vereinId, const QVariant& name, const QVariant& sparten_nr = QVariant());

// Renames the department and rewrites the department text of each of its members, in one
// transaction, so that a later save of such a member does not bring the old name back.
void RenameAbteilung(qint64 abteilungId, const QVariant& name);

// Removes the department: its association assignments of the club (ZuordnungenLoeschen), its
// person links with the department text of each former member, and its row, in one
// transaction. A failure raises SqlExc and leaves all of it as it was.
void RemoveAbteilung(int vereinId, qint64 abteilungId, const Fortschritt& fortschritt = {});

// Links the persons to the department (or removes their links to it) and rebuilds their
// department texts, all in one transaction: either every person is moved or none.
void AbteilMitgliederZuordnen(qint64 abteilungId, const QList<qint64>& personIds, bool hinein,
                              const Fortschritt& fortschritt = {});

} // namespace census
