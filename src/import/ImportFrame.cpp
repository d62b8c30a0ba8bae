#include "app/ZelvorMain.h"
#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "app/layouts/WithVerbaendeZuordnungLayout.h"
#include "import/MitgliederImportLauf.h"
#include "import/WithImportProgress.h"
#include "ui/EditGrid.h"
#include "ui/Prompt.h"

// What the member-list imports share after their rows: the pages reloaded, the departments
// without an association offered for assignment, the census computed anew.

bool ZelvorMain::ImportBeginne(MitgliederImportLauf& lauf, WithImportProgress& progress) {
    progress.Zeige(QStringLiteral("Lösche alle Mitgliederdaten"));
    if (!lauf.Beginne())
        return false;
    MitgliedImportDatenLayout->MitgliederListe->Clear();
    MitgliederListeStand.reset();
    return true;
}

bool ZelvorMain::ImportBeenden(MitgliederImportLauf& lauf, bool ok) {
    if (ok && lauf.Abschliessen())
        return true;
    lauf.Verwerfe();
    LoadMitglieder(); // the previous members again
    return false;
}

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
