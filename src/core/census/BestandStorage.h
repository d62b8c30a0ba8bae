#pragma once

#include "core/census/Bestand.h"

#include <QString>

class Sql;

// The census rows of the table BESTAND: one row per club, census year, association and birth
// year. They run as plain statements whose failure reaches the log; the writes tell whether they
// succeeded and, when asked, the engine's text of a failure.
namespace BestandStorage {

bool InsertBestand(int ErfassungsJahr, int Verein_ID, int Verband_ID, int jahrgang, int aktiv_mann,
                   int aktiv_frau, QString* error = nullptr);
// The same on a statement of the caller's, which many rows in a row reuse.
bool InsertBestand(Sql& sql, int ErfassungsJahr, int Verein_ID, int Verband_ID, int jahrgang,
                   int aktiv_mann, int aktiv_frau, QString* error = nullptr);
// One club's census of one year; empty when the query fails.
BestandMap getBestand(int Verein_ID, int ErfassungsJahr);
// Deletes one club's census of one year.
bool ClearBe(int jahr, int vereinId, QString* error = nullptr);

} // namespace BestandStorage
