/*
 * Recomputes a club's census from its member list and stores it in place of the year's census. It
 * calls the caller's rechnen and speichern hooks before each of the two phases. The whole-club
 * association is checked before the members are read for the computation, and the log gets only
 * the count of members without a birth date.
 */
#include "core/census/BestandNeuBerechnung.h"

#include "core/Log.h"
#include "core/census/BestandRechnung.h"
#include "core/census/BestandStorage.h"
#include "core/census/Mitglieder.h"

BestandNeu BestandNeuBerechnen(int Verein_ID, int ErfassungsJahr, int GesamtVerbandID,
                               const BestandNeuSchritte& schritte) {
    BestandNeu neu;
    // A club without members returns gespeichert false and stores nothing, even when
    // GesamtVerbandID is unknown, because the check comes after this.
    if (census::AnzahlMitglieder(Verein_ID) == 0)
        return neu; // the stored census stays as it is
    BestandStorage::GesamtVerbandPruefen(GesamtVerbandID);
    if (schritte.rechnen)
        schritte.rechnen();
    BestandRechnung r = BestandBerechnen(Verein_ID, GesamtVerbandID, schritte.fortschritt);
    // the log counts them; the names are for the office
    if (!r.ohneGeburtsdatum.isEmpty())
        Log::write("Bestandserhebung: Mitglieder ohne Geburtsdatum nicht gezählt: " +
                   QString::number(r.ohneGeburtsdatum.size()));
    if (schritte.speichern)
        schritte.speichern();
    BestandStorage::BestandErsetzen(Verein_ID, ErfassungsJahr, r.bestand, schritte.fortschritt);
    neu.gespeichert = true;
    neu.ohneGeburtsdatum = std::move(r.ohneGeburtsdatum);
    return neu;
}
