#include "import/ImportDriver.h"

#include "core/Clock.h"
#include "core/import/DosbBestandSpeichern.h"
#include "core/import/DosbSaetze.h"
#include "core/import/DosbVorstandSpeichern.h"
#include "core/import/MitgliederImport.h"
#include "import/ImportDatei.h"
#include "import/ImportFortschritt.h"
#include "import/WithImportProgress.h"
#include "ui/FileChooser.h"
#include "ui/Prompt.h"
#include "ui/SqlFailure.h"

#include <optional>

// The export files of the DOSB: "DOSB Bestandserhebungsdaten einlesen" replaces the selected
// club's members and census of the census year by the census records, "DOSB
// Vorstandsdatendaten einlesen" adds the officials of the board records. Each file is read
// whole before anything is written, and written in one transaction.

namespace {
// The file chosen with the DOSB file types under the selector's own title, and its bytes;
// none when the user cancels or the file cannot be read.
std::optional<QByteArray> DosbDatei(QString& path) {
    path = FileChooser::ExecuteOpen(QString(), {QStringLiteral("DOSB Dateien (*.dat) (*.dat)"),
                                                QStringLiteral("Alle Dateien (*.*) (*.*)")});
    if (path.isEmpty())
        return std::nullopt;
    return LeseImportDatei(path);
}
} // namespace

void ImportDriver::DosbBestandImport() {
    const std::optional<int> gewaehlt = Verein();
    if (!gewaehlt)
        return;
    const int verein = *gewaehlt;
    QString path;
    const std::optional<QByteArray> bytes = DosbDatei(path);
    if (!bytes)
        return;
    const DosbBestandDatei datei = ReadDosbBestand(*bytes);

    WithImportProgress progress;
    progress.Oeffne(QStringLiteral("DOSB Import Progress"), path);
    if (datei.falscheLaenge != 0) {
        // Nothing has been deleted yet: the members and the census stay as they were.
        Prompt::Information(FalscheDatensatzlaenge(datei.falscheLaenge));
        return;
    }
    // The club's members are deleted and its census of the year replaced in one run.
    ImportFortschritt fortschritt(progress, {});
    MitgliederImport lauf(verein, path, fortschritt);
    lauf.WeitereTag = QStringLiteral("[ZelvorMain::DosbBestandImport()");
    lauf.Weitere = [&] {
        DosbBestandSpeichern(verein, fenster.erfassungsJahr(), fenster.gesamtVerband(),
                             datei.saetze, [&](int zeile) { progress.Zeile(zeile); });
        if (!datei.saetze.isEmpty()) // the last line, however quickly it came
            progress.Zeige(QString::number(datei.saetze.last().zeile));
    };
    // A run that did not delete the members left the pages as they were: they show what is
    // stored, and are not read again (another program's lock would show them empty).
    if (ImportLauf(lauf, {}, &progress) != ImportEnde::Gespeichert)
        return;
    ImportAbschluss();
    fenster
        .bestandLaden(); // the club has no members now: the census pages show the imported census
}

void ImportDriver::DosbVorstandImport() {
    const std::optional<int> gewaehlt = Verein();
    if (!gewaehlt)
        return;
    const int verein = *gewaehlt;
    QString path;
    const std::optional<QByteArray> bytes = DosbDatei(path);
    if (!bytes)
        return;
    const DosbVorstandDatei datei = ReadDosbVorstand(*bytes, Clock::today());
    if (datei.falscheLaenge != 0) {
        Prompt::Information(FalscheDatensatzlaenge(datei.falscheLaenge));
        return;
    }
    if (!EingabenVerwerfen(Neuladen::Alle))
        return;
    if (TrySql(QStringLiteral("ZelvorMain::DosbVorstandImport()"),
               [&] { DosbVorstandSpeichern(verein, datei.saetze); }))
        fenster.vereinsdatenLaden();
}
