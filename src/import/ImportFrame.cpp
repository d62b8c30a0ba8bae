#include "app/ZelvorMain.h"
#include "app/layouts/WithVerbaendeZuordnungLayout.h"
#include "census/MitgliederSeite.h"
#include "census/VerbaendeZuordnungSeite.h"
#include "core/import/MitgliederImport.h"
#include "import/WithImportProgress.h"
#include "ui/EditGrid.h"
#include "ui/Prompt.h"

// What the member-list imports share: the run over their rows, and after it the pages
// reloaded, the departments without an association offered for assignment, the census
// computed anew.

ImportEnde ZelvorMain::ImportLauf(MitgliederImport& lauf,
                                  const QList<MitgliederImportAbschnitt>& abschnitte,
                                  WithImportProgress* progress) {
    if (progress) {
        progress->Zeige(QStringLiteral("Lösche alle Mitgliederdaten"));
        lauf.Geloescht = [this] { mitglieder->MitgliederGeloescht(); };
    }
    const ImportEnde ende = lauf.Ersetze(abschnitte);
    if (!lauf.Meldung().isEmpty())
        Prompt::Exclamation(lauf.Meldung());
    if (ende == ImportEnde::Abgebrochen)
        LoadMitglieder(); // the previous members again
    return ende;
}

void ZelvorMain::ImportAbschluss() {
    LoadMitglieder();
    LoadVerbaende();
    LoadAbteilungen();
    CheckAbteilungVerband();
    CalcBestand();
}

void ZelvorMain::CheckAbteilungVerband() {
    if (VerbaendeZuordnungPage().Layout().FreieAbteilungen->IsEmpty())
        return;
    Prompt::Information(QStringLiteral(
        "Es hat einige Abteilungen während des Imports gegeben,\ndie keinem Landesfachverband "
        "des KVQs entsprechen!\nOrdnen Sie bitte Ihre Abteilungen den Landesfachverbänden zu!"));
    RunVerbaendeZuordnungDlg(SelectedVerein().value_or(0));
}
