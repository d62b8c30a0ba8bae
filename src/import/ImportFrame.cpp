#include "app/ZelvorMain.h"
#include "app/layouts/WithVerbaendeZuordnungLayout.h"
#include "ui/EditGrid.h"
#include "ui/Prompt.h"

// What the member-list imports share after their rows: the pages reloaded, the departments
// without an association offered for assignment, the census computed anew.

void ZelvorMain::ImportAbschluss() {
    LoadMitglieder();
    LoadVerbaende();
    LoadAbteilungen();
    CheckAbteilungVerband();
    CalcBestand();
}

void ZelvorMain::CheckAbteilungVerband() {
    if (VerbaendeZuordnungLayout->FreieAbteilungen->IsEmpty())
        return;
    Prompt::Information(QStringLiteral(
        "Es hat einige Abteilungen während des Imports gegeben,\ndie keinem Landesfachverband "
        "des KVQs entsprechen!\nOrdnen Sie bitte Ihre Abteilungen den Landesfachverbänden zu!"));
    RunVerbaendeZuordnungDlg(SelectedVerein().value_or(0));
}
