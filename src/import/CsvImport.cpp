#include "import/ImportDriver.h"

#include "core/Clock.h"
#include "core/census/Mitglieder.h"
#include "core/import/MitgliederCsv.h"
#include "core/import/MitgliederImport.h"
#include "import/ImportFortschritt.h"
#include "import/WithImportProgress.h"
#include "import/ZeilenMeldungen.h"
#include "ui/FileChooser.h"
#include "ui/Prompt.h"

#include <QFile>
#include <utility>

// "Mitgliederdaten aus einer csv-Datei einlesen": the selected club's member list replaced by
// the lines of a CSV file.

namespace {

// The lines as the run stores them: every line counts on the progress window, a member with a
// replaced year says so, a line that cannot be read says so and is skipped. Lines without a
// family name are skipped by the rule of every member-list import (ImportDriver::ImportLauf).
QList<MitgliederImportZeile> ImportZeilen(const QList<CsvZeile>& zeilen, const QString& path) {
    QList<MitgliederImportZeile> out;
    out.reserve(zeilen.size());
    for (const CsvZeile& z : zeilen) {
        MitgliederImportZeile r;
        r.mitglied = z.mitglied;
        switch (z.art) {
        case CsvZeile::Art::Mitglied:
            r.GeburtsDatum = census::GeburtsDatumText(z.mitglied.Jahr.value_or(1890), 1, 1);
            r.meldung = z.meldung;
            break;
        case CsvZeile::Art::Kopfzeile:
            r.art = MitgliederImportZeile::Art::Ohne;
            break;
        case CsvZeile::Art::Unlesbar:
            r.art = MitgliederImportZeile::Art::Ohne;
            r.meldung = QStringLiteral("Die Zeile ") + QString::number(z.mitglied.zeile) +
                        QStringLiteral(" der Datei ") + path +
                        QStringLiteral(" kann nicht gelesen werden und wird übersprungen (") +
                        z.meldung + QStringLiteral(").");
            break;
        }
        out.append(std::move(r));
    }
    return out;
}

} // namespace

void ImportDriver::CsvImport() {
    const std::optional<int> verein = Verein();
    if (!verein)
        return;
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

    QList<int> nummern;
    nummern.reserve(zeilen.size());
    for (const CsvZeile& z : zeilen)
        nummern.append(z.mitglied.zeile);
    ImportFortschritt fortschritt(progress, std::move(nummern));
    MitgliederImport lauf(*verein, path, fortschritt);
    ZeilenMeldungen meldungen(path);
    lauf.Zeilenmeldung = [&](const QString& meldung) { return meldungen.Zeige(meldung); };
    if (ImportLauf(lauf, {{QString(), ImportZeilen(zeilen, path)}}, &progress) !=
        ImportEnde::Gespeichert)
        return;
    progress.hide();
    ImportAbschluss();
}
