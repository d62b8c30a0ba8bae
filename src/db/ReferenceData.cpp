/*
 * Defines each reference-list accessor as a function returning a function-local static list, built
 * on its first call and kept for the program's life.
 */
#include "db/ReferenceData.h"

// Placeholder lists until the transcribed data lands.
namespace ReferenceData {
// Each list holds only its table name, written exactly as given, and two empty members.
// ReferenceInsert::All in Create therefore inserts no rows for these tables.
#define ZELVOR_EMPTY_LIST(fn, name)                                                                \
    const ReferenceList& fn() {                                                                    \
        static const ReferenceList l{name, {}, {}};                                                \
        return l;                                                                                  \
    }
ZELVOR_EMPTY_LIST(SAktivitaet, "SAktivitaet")
ZELVOR_EMPTY_LIST(AdresseArt, "ADRESSE_ART")
ZELVOR_EMPTY_LIST(VerbindungArt, "VERBINDUNG_ART")
ZELVOR_EMPTY_LIST(DosbSportarten, "DosbSportarten")
ZELVOR_EMPTY_LIST(KvqDosbZuordnung, "KvqDosbZuordnung")
ZELVOR_EMPTY_LIST(DosbFachverband, "DosbFACHVERBAND")
ZELVOR_EMPTY_LIST(VereinsbeitragTyp, "VereinsbeitragTyp")
ZELVOR_EMPTY_LIST(VereinsbeitragZahlArt, "VereinsbeitragZahlArt")
} // namespace ReferenceData
