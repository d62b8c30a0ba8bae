#pragma once

#include "core/census/Bestand.h"

#include <optional>

class Sql;

// The census table BESTAND on the default connection: one row per club, census year,
// association and birth year. Every statement on the table is here. A club's census of a year
// is named by (Verein_ID, ErfassungsJahr), in this order.
//
// Every statement runs through the raising run: a failure raises SqlExc with the engine's text,
// so that an empty result always means "no rows". The caller that serves the user's command
// reports it.
namespace BestandStorage {

// A writer that stores whole-club rows checks first that it has the whole-club association
// (the row with sparten_nr 0, read at start and after each download): without it (-1, not
// stored or not read) it raises SqlExc and nothing is stored under a wrong association.
void GesamtVerbandPruefen(int GesamtVerbandID);

// One row, taken as it is (no check). A birth year or count the caller lacks (nullopt) is
// stored as NULL.
void InsertBestand(int Verein_ID, int ErfassungsJahr, int Verband_ID, std::optional<int> jahrgang,
                   std::optional<int> aktiv_mann, std::optional<int> aktiv_frau);
// The same on a statement of the caller's, which many rows in a row reuse.
void InsertBestand(Sql& sql, int Verein_ID, int ErfassungsJahr, int Verband_ID,
                   std::optional<int> jahrgang, std::optional<int> aktiv_mann,
                   std::optional<int> aktiv_frau);

// One club's census of one year (the row read last wins).
BestandMap getBestand(int Verein_ID, int ErfassungsJahr);
// Whether the club has any row in the year.
bool HatBestand(int Verein_ID, int ErfassungsJahr);

// Deletes one club's census of one year, whatever the association.
void ClearBestand(int Verein_ID, int ErfassungsJahr);

// Replaces the club's census of the year by `bestand` (one row per association and birth year,
// in ascending order), in one transaction: on failure nothing has changed and SqlExc is raised.
// `progress` runs after every row.
void BestandErsetzen(int Verein_ID, int ErfassungsJahr, const BestandMap& bestand,
                     const BestandFortschritt& progress = {});

// Page A: the whole-club birth years and the association sums (see BestandSeiteA).
BestandSeiteA SeiteALesen(int Verein_ID, int ErfassungsJahr);
// Whether some birth year of the club's census of the year counts members of no association
// (the sports-activity upload then needs at least one activity).
bool MitgliederOhneFachverband(int Verein_ID, int ErfassungsJahr);
// Whether the club has a whole-club row of the birth year in the year.
bool HatGesamtJahrgang(int Verein_ID, int ErfassungsJahr, int jahrgang);
// Page B: the association rows of one birth year, in database order.
QList<BestandVerbandZeile> JahrgangVerbaendeLesen(int Verein_ID, int ErfassungsJahr, int jahrgang);

// New whole-club counts m and f of birth year j, in one transaction: 0 and 0 delete the birth
// year with its association rows; otherwise association counts above the new totals are lowered
// to them, the whole-club row takes the new counts and rows left with 0 and 0 are deleted.
void GesamtAendern(int Verein_ID, int ErfassungsJahr, int GesamtVerbandID, int jahrgang,
                   int aktiv_mann, int aktiv_frau);
// Deletes a birth year of the club's census, the whole-club row and the association rows.
void JahrgangLoeschen(int Verein_ID, int ErfassungsJahr, int jahrgang);

// The counts of the row `ID` when it belongs to the club's census of the year.
void ZeileAendern(int ID, int Verein_ID, int ErfassungsJahr, int aktiv_mann, int aktiv_frau);
// Deletes the row `ID` when it belongs to the census year.
void ZeileLoeschen(int ID, int ErfassungsJahr);

} // namespace BestandStorage
