#include "app/ZelvorMain.h"
#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "core/Clock.h"
#include "core/census/Mitglieder.h"
#include "core/import/MitgliederCsv.h"
#include "import/MitgliederImportLauf.h"
#include "import/WithImportProgress.h"
#include "import/ZeilenMeldungen.h"
#include "ui/EditGrid.h"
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
    progress.Oeffne(QStringLiteral("CSV Import Progress"), path);

    MitgliederImportLauf lauf(SelectedVerein().value_or(0), path);
    if (!ImportBeginne(lauf, progress))
        return;
    ZeilenMeldungen meldungen(path);
    for (const CsvZeile& z : zeilen) {
        QString meldung;
        if (!z.meldung.isEmpty() && z.art == CsvZeile::Art::Mitglied)
            meldung = z.meldung;
        if (z.art == CsvZeile::Art::Unlesbar)
            meldung = QStringLiteral("Die Zeile ") + QString::number(z.mitglied.zeile) +
                      QStringLiteral(" der Datei ") + path +
                      QStringLiteral(" kann nicht gelesen werden und wird übersprungen (") +
                      z.meldung + QStringLiteral(").");
        if (!meldung.isEmpty() && !meldungen.Zeige(meldung)) {
            ImportBeenden(lauf, false); // stopped by the user: the previous members stay
            return;
        }
        if (z.art == CsvZeile::Art::Mitglied &&
            !lauf.Speichere(z.mitglied,
                            census::GeburtsDatumText(z.mitglied.Jahr.value_or(1890), 1, 1))) {
            ImportBeenden(lauf, false);
            return;
        }
        progress.Zeile(z.mitglied.zeile);
    }
    if (!ImportBeenden(lauf, true))
        return;
    progress.hide();
    ImportAbschluss();
}
