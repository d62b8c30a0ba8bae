#include "app/ZelvorMain.h"
#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "core/Clock.h"
#include "core/census/Mitglieder.h"
#include "core/import/MitgliederCsv.h"
#include "import/MitgliederImportLauf.h"
#include "import/WithImportProgress.h"
#include "ui/EditGrid.h"
#include "ui/EventPump.h"
#include "ui/FileChooser.h"
#include "ui/Prompt.h"
#include "ui/StaticText.h"

#include <QFile>

// "Mitgliederdaten aus einer csv-Datei einlesen": the selected club's member list replaced by
// the lines of a CSV file.

void ZelvorMain::CsvImport() {
    const QString path = FileChooser::ExecuteOpen(QStringLiteral("Zelvor CSV Datei Import"),
                                                  {QStringLiteral("Zelvor Dateien (*.csv) (*csv)"),
                                                   QStringLiteral("Alle Dateien (*.*) (*.*)")});
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Prompt::Exclamation(QStringLiteral("Fehler beim Öffnen der Datei ") + path +
                            QStringLiteral("!"));
        return;
    }
    const QList<CsvZeile> zeilen = ReadMitgliederCsv(file.readAll(), Clock::currentYear());
    file.close();

    WithImportProgress progress;
    progress.Layout(QStringLiteral("CSV Import Progress"));
    progress.DateiName->setText(path);
    EventPump::ShowNow(&progress);
    progress.Zeige(QStringLiteral("Öffne die Datei: ") + path);

    MitgliederImportLauf lauf(SelectedVerein().value_or(0), path);
    progress.Zeige(QStringLiteral("Lösche alle Mitgliederdaten"));
    if (!lauf.Beginne())
        return;
    MitgliedImportDatenLayout->MitgliederListe->Clear();
    for (const CsvZeile& z : zeilen) {
        if (!z.meldung.isEmpty() && z.art == CsvZeile::Art::Mitglied)
            Prompt::Exclamation(z.meldung);
        if (z.art == CsvZeile::Art::Unlesbar)
            Prompt::Exclamation(QStringLiteral("Die Zeile ") + QString::number(z.mitglied.zeile) +
                                QStringLiteral(" der Datei ") + path +
                                QStringLiteral(" kann nicht gelesen werden und wird übersprungen "
                                               "(") +
                                z.meldung + QStringLiteral(")."));
        if (z.art == CsvZeile::Art::Mitglied &&
            !lauf.Speichere(z.mitglied,
                            census::GeburtsDatumText(z.mitglied.Jahr.value_or(1890), 1, 1))) {
            LoadMitglieder(); // the previous members again
            return;
        }
        progress.Zeile(z.mitglied.zeile);
    }
    if (!lauf.Abschliessen()) {
        LoadMitglieder();
        return;
    }
    progress.hide();
    ImportAbschluss();
}
