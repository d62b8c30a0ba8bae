#include "core/census/BestandStorage.h"
#include "app/ZelvorMain.h"
#include "ui/DropList.h"
#include "ui/SqlFailure.h"

// The census rows of the table BESTAND (core/census/BestandStorage) for the window: the rows of
// the selected club and the census year in force.

// Works on the selected club (the key of the club selector) and the census year in force; a
// failure is passed on to the command that called it.
void ZelvorMain::ClearBestand() {
    BestandZaehlung.clear();
    BestandStorage::ClearBestand(PersDropList->GetKey().toInt(), AktuellesErfassungsJahr);
}

void ZelvorMain::RemoveBE() {
    const bool ok = TrySql("[ZelvorMain::RemoveBE()", [&] {
        BestandStorage::ClearBestand(PersDropList->GetKey().toInt(), AktuellesErfassungsJahr);
    });
    if (ok)
        LoadBestand();
}
