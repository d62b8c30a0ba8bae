#pragma once

#include "core/census/IdName.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The club's sports activities per census year: the activities are the rows of SAktivitaet
// (the built-in list and those the users added), one row of SAktivitaetListe says that a club
// offers an activity in a census year. Plain functions on the default connection: the lists of
// the page and the dialog only log a failure and then give what was read; the look-ups before
// a write (FindeAktivitaet, SpartenNrNeueAktivitaet, AktivitaetGelistet) and the writes raise
// SqlExc.

// One activity: SAktivitaet.ID and NAME.
using AktivitaetEintrag = IdName;

// The club's activities of the year, ordered by name.
QList<AktivitaetEintrag> VereinsAktivitaeten(int verein, int jahr);

// What the upload of the club's activities of the year sends, read from the database and never
// from a page: the activities' names as stored, ordered by name, and whether the club's census
// of the year counts members of no association (then the intranet must accept at least one
// activity). A failed read raises SqlExc: it is never an empty list.
struct AktivitaetenSendung {
    QStringList namen;
    bool mitgliederOhneFachverband = false;
};
AktivitaetenSendung AktivitaetenZumSenden(int verein, int jahr);

// The activities that the club does not list for the year, ordered by name; with a filter,
// only those whose name begins with it (LIKE, so letters A-Z match in either case and "%"
// and "_" act as wildcards).
QList<AktivitaetEintrag> VerfuegbareAktivitaeten(int verein, int jahr);
QList<AktivitaetEintrag> VerfuegbareAktivitaeten(int verein, int jahr, const QString& filter);

// The first activity with this name, letters A-Z in either case; id Null when there is none.
// Every other character, "%" and "_" included, must match as it stands.
AktivitaetEintrag FindeAktivitaet(const QString& name);

// The sparten_nr that a new activity takes: the largest of all activities, 1 when none has
// a number.
int SpartenNrNeueAktivitaet();

// Whether the club lists the activity for the year.
bool AktivitaetGelistet(int verein, int aktivitaet, int jahr);

// What the user chose in the activity dialog: an existing activity (id not 0, with its
// name), or else the name of a new one.
struct AktivitaetWahl {
    int id = 0;
    QString name;    // the chosen activity's name
    QString neuName; // the typed name, used when id is 0
};

struct AktivitaetErgebnis {
    enum Art {
        Gelistet,      // the activity is now listed for the year
        SchonGelistet, // the club lists it for the year already: nothing written
        OhneName,      // neither a chosen activity nor a name: nothing written
    };
    Art art = OhneName;
    int id = 0;
    QString name; // the name the list shows: the chosen or the stored name, or the new one
};

// Adds the chosen activity to the club's list of the year. A new name that matches an
// existing activity (FindeAktivitaet) takes that activity; otherwise a new SAktivitaet row is
// written with SpartenNrNeueAktivitaet(). A new activity and its list row are written
// together or not at all.
AktivitaetErgebnis AktivitaetHinzufuegen(int verein, int jahr, const AktivitaetWahl& wahl);

// Removes the activity from the club's list of the year (every such row). The activity
// itself stays.
void AktivitaetEntfernen(int verein, int aktivitaet, int jahr);
