#include "core/census/BestandStorage.h"
#include "app/ZelvorMain.h"
#include "core/census/BestandSpeicher.h"
#include "db/Sql.h"
#include "ui/DropList.h"
#include "ui/SqlFailure.h"

// The census rows of the table BESTAND (core/census/BestandStorage) for the window: the rows of
// the selected club and the census year in force.

void ZelvorMain::InsertBestand(int ErfassungsJahr, int Verein_ID, int Verband_ID, int jahrgang,
                               int aktiv_mann, int aktiv_frau) {
    BestandEinfuegen(ErfassungsJahr, Verein_ID, Verband_ID, jahrgang, aktiv_mann, aktiv_frau);
}

BestandMap ZelvorMain::getBestand(int Verein_ID, int ErfassungsJahr) {
    return BestandLesen(Verein_ID, ErfassungsJahr);
}

// Works on the selected club (the key of the club selector) and the census year in force.
void ZelvorMain::ClearBestand() {
    BestandZaehlung.clear();
    BestandLoeschen(PersDropList->GetKey().toInt(), AktuellesErfassungsJahr);
}

void ZelvorMain::RemoveBE() {
    const bool ok = TrySql("[ZelvorMain::RemoveBE()", [&] {
        Sql sql;
        sql.Delete("BESTAND", "Verein_ID = ? and ErfassungsJahr = ?",
                   {PersDropList->GetKey().toInt(), AktuellesErfassungsJahr});
    });
    if (ok)
        LoadBestand();
}
