#include "import/ImportDriver.h"

#include "core/import/MitgliederImport.h"
#include "import/WithImportProgress.h"
#include "ui/Prompt.h"

// What the member-list imports share: the run over their rows, and after it the pages
// reloaded, the departments without an association offered for assignment, the census
// computed anew.

ImportDriver::ImportDriver(Fenster f) : fenster(std::move(f)) {}

int ImportDriver::Verein() const {
    return fenster.verein().value_or(0);
}

ImportEnde ImportDriver::ImportLauf(MitgliederImport& lauf,
                                    const QList<MitgliederImportAbschnitt>& abschnitte,
                                    WithImportProgress* progress) {
    if (progress) {
        progress->Zeige(QStringLiteral("Lösche alle Mitgliederdaten"));
        lauf.Geloescht = [this] { fenster.mitgliederGeloescht(); };
    }
    const ImportEnde ende = lauf.Ersetze(abschnitte);
    if (!lauf.Meldung().isEmpty())
        Prompt::Exclamation(lauf.Meldung());
    if (ende == ImportEnde::Abgebrochen)
        fenster.mitgliederLaden(); // the previous members again
    return ende;
}

void ImportDriver::ImportAbschluss() {
    fenster.mitgliederLaden();
    fenster.verbaendeLaden();
    fenster.abteilungenLaden();
    CheckAbteilungVerband();
    fenster.bestandBerechnen();
}

void ImportDriver::CheckAbteilungVerband() {
    if (!fenster.freieAbteilungen())
        return;
    Prompt::Information(QStringLiteral(
        "Es hat einige Abteilungen während des Imports gegeben,\ndie keinem Landesfachverband "
        "des KVQs entsprechen!\nOrdnen Sie bitte Ihre Abteilungen den Landesfachverbänden zu!"));
    fenster.verbaendeZuordnen(Verein());
}
