#pragma once

#include "core/census/Bestand.h"

#include <QList>
#include <QStringList>

// The census computed from a club's member list: every member (PERSON rows of the club with
// MitgliedArt above 0) counted by birth year and sex under the whole club and once under each
// association (FACHVERBAND with sparten_nr above 0) that one of the member's departments is
// assigned to. A member is female when Geschlecht is exactly "Frau", male otherwise.

// Adds one member to the tally of one association.
void BestandZaehlen(BestandMap& tally, int Verband_ID, int jahrgang, bool weiblich);

struct BestandRechnung {
    BestandMap bestand;
    int mitglieder = 0; // members of the club, those without birth date included
    // The members left out for want of a readable birth date, as the member list shows them
    // and in its order: "Nachname, Vorname", an empty name part left out; where two members
    // share a name, with the member's number in the list: "Nachname, Vorname (Nr. n)".
    QStringList ohneGeburtsdatum;
};

// Counts the club's members (one query for the members, one for their associations, and one
// for the names of the members left out when there are such); `progress` runs after every
// member. A read that fails raises SqlExc: a census is never computed from part of
// the members.
BestandRechnung BestandBerechnen(int Verein_ID, int GesamtVerbandID,
                                 const BestandFortschritt& progress = {});

// The information for the office after a computation that left members out: how many, the
// first ten names, and how many more. Empty when none was left out.
QString OhneGeburtsdatumHinweis(const QStringList& ohneGeburtsdatum);
