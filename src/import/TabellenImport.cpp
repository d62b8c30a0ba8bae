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

    // The rows are read from the first row with content up to the end of the list or the first
    // impossible birth year, which halts the run when it comes to it; headers are passed over
    // without a count. The list ends at the first row whose first cell is empty (a name of
    // blanks only is a row without a name, skipped and said). Where rows with a name follow
    // the end, the user decides before anything changes.
    sheet.ChooseTab(0);
    QList<MitgliederImportZeile> zeilen;
    QList<int> nummern;
    std::optional<TabellenEnde> ende;
    qsizetype mitglieder = 0; // with a name, above the end
    if (const qint64 erste = sheet.ErsteZeileMitText(5))
        for (int row = int(erste);; ++row) {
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
                mitglieder += !z.mitglied.NachName.isEmpty();
            } else if (z.art == TabellenZeile::Art::Fehler) {
                r.art = MitgliederImportZeile::Art::Halt;
                r.meldung = z.meldung;
            } else {
                r.art = MitgliederImportZeile::Art::Ohne; // its number is shown at once
                ende.emplace();
                ende->zeile = row;
                ende->leer = z.art == TabellenZeile::Art::Leer;
                ende->verborgen = sheet.ZeileVerborgen(row);
                ende->mitNamen = sheet.ZeilenAb(1, row + 1, MitNamen(art), &ende->ersteMitNamen);
            }
            zeilen.append(r);
            nummern.append(row);
            if (z.art != TabellenZeile::Art::Mitglied)
                break;
        }
    sheet.Quit();
    // Members below the end would be left out, and with them their rows in the club: asked
    // before anything is asked or deleted. Without a member above the end there is nothing to
    // import but the removal of every member: said, and nothing changes.
    if (ende && ende->mitNamen > 0) {
        if (mitglieder == 0) {
            Prompt::Exclamation(TabellenEndeVorMitgliedern(path, *ende));
            return;
        }
        if (!Prompt::OkCancelSafe(
                TabellenEndeFrage(path, *ende, mitglieder, VereinsMitglieder(*verein))))
            return;
    }

    ImportFortschritt fortschritt(progress, std::move(nummern), ende.has_value());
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
