#pragma once

#include "core/census/Bestand.h"

// The census rows of the table BESTAND: one row per club, census year, association and birth
// year. They run as plain statements whose failure only reaches the log.
namespace BestandStorage {

void InsertBestand(int ErfassungsJahr, int Verein_ID, int Verband_ID, int jahrgang, int aktiv_mann,
                   int aktiv_frau);
// One club's census of one year; empty when the query fails.
BestandMap getBestand(int Verein_ID, int ErfassungsJahr);
// Deletes one club's census of one year.
void ClearBe(int jahr, int vereinId);

} // namespace BestandStorage
