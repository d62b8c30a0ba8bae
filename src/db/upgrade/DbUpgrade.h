#pragma once

// The version upgrade of an existing club database: one step per start, 0.0 -> 3.9 and
// 3.9 -> 4.0; any other version stays as it is. A database whose version cannot be read (no
// CFG_VALS, not a database, locked) is left alone: taking it for 0.0 would re-create its tables.
namespace DbUpgrade {

// The tag of a failed step for the user: "<tag> <engine text>]".
inline constexpr char FailureTag[] = "[ZelvorMain::DB_Version()";

// Runs the step that the stored version calls for. Raises SqlExc when a step fails; the step
// runs again at the next start.
void DB_Version();

// The steps and the tables they (re)create.
void NeueVersion3_9();
void NeueVersion4();
void Tbl_KvqDosbZuordnung_anl();
void Tbl_DosbFACHVERBAND_anl();
void Tbl_DosbSportarten_anl();
void Tbl_Vereinsbeitrag_anl();
void VereinsbeitragTyp_anl();
void VereinsbeitragZahlArt_anl();
void VereinFachverbandZuordnung_anl();
void BankVerbindungNeueSpalten();

} // namespace DbUpgrade
