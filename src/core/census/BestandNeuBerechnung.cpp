#include "core/census/BestandNeuBerechnung.h"

#include "core/Log.h"
#include "core/census/BestandRechnung.h"
#include "core/census/BestandStorage.h"
#include "core/census/Mitglieder.h"

BestandNeu BestandNeuBerechnen(int Verein_ID, int ErfassungsJahr, int GesamtVerbandID,
                               const BestandNeuSchritte& schritte) {
    BestandNeu neu;
    if (census::AnzahlMitglieder(Verein_ID) == 0)
        return neu; // the stored census stays as it is
    if (schritte.rechnen)
        schritte.rechnen();
    BestandRechnung r = BestandBerechnen(Verein_ID, GesamtVerbandID, schritte.fortschritt);
    for (const QString& name : r.ohneGeburtsdatum)
        Log::write("Bestandserhebung: ohne Geburtsdatum nicht gezählt: " + name);
    if (schritte.speichern)
        schritte.speichern();
    BestandStorage::BestandErsetzen(Verein_ID, ErfassungsJahr, r.bestand, schritte.fortschritt);
    neu.gespeichert = true;
    neu.ohneGeburtsdatum = std::move(r.ohneGeburtsdatum);
    return neu;
}
