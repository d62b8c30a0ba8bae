#pragma once

#include "core/census/Bestand.h"

#include <functional>

// The census rows of the table BESTAND on the default connection: one row per club, census
// year, association and birth year.

// Progress of a long run: step `pos` of `total`.
using BestandFortschritt = std::function<void(qint64 pos, qint64 total)>;

// Plain statements: a failure only reaches the log.
void BestandEinfuegen(int ErfassungsJahr, int Verein_ID, int Verband_ID, int jahrgang,
                      int aktiv_mann, int aktiv_frau);
BestandMap BestandLesen(int Verein_ID, int ErfassungsJahr); // the row read last wins
void BestandLoeschen(int Verein_ID, int ErfassungsJahr);

// Number of association and birth-year entries of a census.
qint64 BestandEintraege(const BestandMap& bestand);

// Replaces the club's census of the year by `bestand` (one row per association and birth year,
// in ascending order), in one transaction: on failure nothing has changed and SqlExc is raised.
// `progress` runs after every row.
void BestandErsetzen(int ErfassungsJahr, int Verein_ID, const BestandMap& bestand,
                     const BestandFortschritt& progress = {});

// New whole-club counts m and f of birth year j, in one transaction: 0 and 0 delete the birth
// year with its association rows; otherwise association counts above the new totals are lowered
// to them, the whole-club row takes the new counts and rows left with 0 and 0 are deleted.
// Raises SqlExc (nothing changed) on failure.
void GesamtAendern(int ErfassungsJahr, int Verein_ID, int GesamtVerbandID, int jahrgang,
                   int aktiv_mann, int aktiv_frau);
