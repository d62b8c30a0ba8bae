#include "import/ImportDriver.h"

#include "core/Clock.h"
#include "core/import/MitgliederImport.h"
#include "core/import/MitgliederTabelle.h"
#include "core/import/OfficeSheet.h"
#include "import/ImportFortschritt.h"
#include "import/WithImportProgress.h"
#include "ui/EventPump.h"
#include "ui/FileChooser.h"
#include "ui/Prompt.h"

// "Mitgliederdaten aus einer Excel-Datei einlesen" and "... aus einer OpenOffice-Datei
// einlesen": the selected club's member list replaced by the rows of a spreadsheet, read
// through the office suite. The two differ in the suites they accept, their titles and in how
// they read a row (MitgliederTabelle.h).

void ImportDriver::TabellenImport(TabellenImportArt art) {
    const std::optional<int> verein = Verein();
    if (!verein)
        return;
    const bool excel = art == TabellenImportArt::Excel;
    const QString path =
        excel ? FileChooser::ExecuteOpen(
                    QStringLiteral("Zelvor Excel Datei Import"),
                    {QStringLiteral("Excel Dateien (*.xls *.xlsx *.xla *xlt *.xlw) "
                                    "(*.xls *.xlsx *.xla *xlt *.xlw)"),
                     QStringLiteral("Alle Dateien (*.*) (*.*)")})
              : FileChooser::ExecuteOpen(
                    QStringLiteral("Zelvor OpenOffice Datei Import"),
                    {QStringLiteral("OpenOffice Tabellendokument (*.ods *.ots *.sxc) "
                                    "(*.ods *.ots *.sxc)"),
                     QStringLiteral("Alle Dateien (*.*) (*.*)")});
    if (path.isEmpty())
        return;

    QString suite;
    if (excel) {
        const bool open = OfficeSheet::IsAvailable(QStringLiteral("Open"));
        const bool microsoft = OfficeSheet::IsAvailable(QStringLiteral("Microsoft"));
        if (microsoft)
            suite = QStringLiteral("Microsoft");
        else if (open)
            suite = QStringLiteral("Open");
        else {
            Prompt::Exclamation(QStringLiteral(
                "Entweder Microsoft Office oder OpenOffice muss installiert werden!!!"));
            return;
        }
    } else {
        if (!OfficeSheet::IsAvailable(QStringLiteral("Open"))) {
            Prompt::Exclamation(QStringLiteral("OpenOffice muss installiert werden!!!"));
            return;
        }
        suite = QStringLiteral("Open");
    }
    OfficeSheet sheet;
    sheet.Init(suite);

    WithImportProgress progress;
    progress.Oeffne(excel ? QStringLiteral("Excel Import Progress")
                          : QStringLiteral("OpenOffice Import Progress"),
                    path);
    // The suite takes a few seconds to read the file: the windows keep being drawn meanwhile.
    if (!sheet.OpenSheet(path, false, [] { EventPump::Run(); })) {
        Prompt::Exclamation(QStringLiteral("Fehler beim Öffnen der Datei ") + path +
                            QStringLiteral("!"));
        return;
    }

    // The rows are read up to the end of the data or the first impossible birth year, which
    // halts the run when it comes to it; headers are passed over without a count. The data end
    // at a wholly empty row (a row with only its name left empty is a row without a name,
    // skipped and said); named rows below it are left out, and said once.
    sheet.ChooseTab(0);
    QList<MitgliederImportZeile> zeilen;
    QList<int> nummern;
    bool ende = false;
    QString nichtGelesen;
    for (int row = 1;; ++row) {
        QList<OdsZelle> zellen;
        for (int col = 1; col <= 5; ++col)
            zellen.append(sheet.GetValue(col, row));
        const TabellenZeile z =
            LeseTabellenZeile(art, row, zellen, path, fenster.erfassungsJahr(), Clock::today());
        if (z.art == TabellenZeile::Art::Kopfzeile)
            continue;
        MitgliederImportZeile r;
        r.mitglied = z.mitglied;
        if (z.art == TabellenZeile::Art::Mitglied) {
            r.GeburtsDatum = z.GeburtsDatum;
        } else if (z.art == TabellenZeile::Art::Ende) {
            r.art = MitgliederImportZeile::Art::Ohne; // its number is shown at once
            ende = true;
            qint64 ersteMitName = 0;
            if (const qint64 mitName = sheet.ZeilenAb(1, row + 1, MitNamen(art), &ersteMitName))
                nichtGelesen = NichtGeleseneZeilen(path, row, mitName, ersteMitName);
        } else {
            r.art = MitgliederImportZeile::Art::Halt;
            r.meldung = z.meldung;
        }
        zeilen.append(r);
        nummern.append(row);
        if (z.art != TabellenZeile::Art::Mitglied)
            break;
    }
    sheet.Quit();
    // before anything is asked or deleted: the user knows what the import leaves out
    if (!nichtGelesen.isEmpty())
        Prompt::Exclamation(nichtGelesen);

    ImportFortschritt fortschritt(progress, std::move(nummern), ende);
    MitgliederImport lauf(*verein, path, fortschritt);
    if (ImportLauf(lauf, {{QString(), zeilen}}, &progress) != ImportEnde::Gespeichert)
        return;
    if (excel)
        progress.hide();
    ImportAbschluss();
}

void ImportDriver::ExcelImport() {
    TabellenImport(TabellenImportArt::Excel);
}

void ImportDriver::OpenOfficeImport() {
    TabellenImport(TabellenImportArt::OpenOffice);
}
