#include "SheetImportFixture.h"
#include "core/import/LibreOfficeSuite.h"
#include "import/ImportDriver.h"
#include "support/RequiredSkip.h"
#include "support/WindowAccess.h"

#include <QProcess>

// Where the member list of a spreadsheet ends, in files that LibreOffice saved: data/listenende-*
// holds each case as a flat spreadsheet (.fods) and as the .ods, .xlsx and .xls that LibreOffice
// made of it (soffice --headless --convert-to ods|xlsx|xls listenende-*.fods). The list ends at
// the first row whose name cell is empty; where rows with a name follow, the import asks before
// anything changes, and only OK reads the members above. Empty rows before the list are passed
// over.
//
// LibreOffice takes seconds to start: the files of the table are converted as the program
// converts them (its options, a private profile) in one run before the cases, which then read
// LibreOffice's flat spreadsheets through the program's reader; one case goes the whole way
// through the program's own conversion.

namespace {

const QString EndeDaten = QStringLiteral(ZELVOR_TESTS_DIR "/import/data/");

// The club's five members before the import.
const char* EndeBisherige = "(3, 1, 'Alt', 'Anton', '1960-05-06', 'Mann'), "
                            "(3, 1, 'Alt', 'Berta', '1961-05-06', 'Frau'), "
                            "(3, 1, 'Alt', 'Carl', '1962-05-06', 'Mann'), "
                            "(3, 1, 'Alt', 'Dora', '1963-05-06', 'Frau'), "
                            "(3, 1, 'Alt', 'Emil', '1964-05-06', 'Mann')";
const QStringList EndeBisherigeZeilen = {
    "Alt|Anton|1960-05-06|Mann|<null>", "Alt|Berta|1961-05-06|Frau|<null>",
    "Alt|Carl|1962-05-06|Mann|<null>", "Alt|Dora|1963-05-06|Frau|<null>",
    "Alt|Emil|1964-05-06|Mann|<null>"};

// The five members of every file, as stored.
const QStringList EndeFuenf = {"Müller|Jörg|1975-03-04|Mann|", "Weiß|Änne|1980-12-24|Frau|",
                               "Schulz|Otto|1962-01-01|Mann|", "Öztürk|Ayşe|2003-02-28|Frau|",
                               "Brandt|Lena|1999-01-01|Frau|"};

const QStringList EndeFaelle = {"trennzeile", "verborgene-trennzeile", "ueberschrift-spalte-b",
                                "leere-erste-zeile", "durchschnitt"};
const QStringList EndeFormate = {"ods", "xlsx", "xls"};

// Serves the flat spreadsheets that LibreOffice made of the chosen files.
class UmgewandeltSuite : public OfficeSuite {
public:
    UmgewandeltSuite() { OfficeSuite::setCurrent(this); }
    ~UmgewandeltSuite() override { OfficeSuite::setCurrent(nullptr); }
    bool IsAvailable(const QString& name) const override { return name == "Open"; }
    OdsDokument Read(const QString& path, const std::function<void()>&) override {
        if (!fods.contains(path))
            throw OdsError{"nicht umgewandelt"};
        return ReadFlatOds(fods.value(path));
    }
    QMap<QString, QByteArray> fods;
};

// The question where the list of `datei` ends in row 5, with two rows with a name after it.
QString EndeFrageText(const QString& datei, const QString& grund, const QString& abhilfe) {
    return "Die Mitgliederliste der Datei " + datei + " endet in Zeile 5, denn " + grund +
           "\nDanach folgen noch 2 Zeilen mit einem Nachnamen, ab Zeile 6.\n\nOK: nur die 3 "
           "Mitglieder über Zeile 5 einlesen; sie ersetzen die 5 bisherigen Mitglieder des "
           "Vereins.\nAbbrechen: nichts ändern. Um die Zeilen danach einzulesen, " +
           abhilfe + ", speichern Sie die Datei und lesen Sie sie erneut ein.";
}

} // namespace

class tst_ListenEnde : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void filesSavedByLibreOffice_data();
    void filesSavedByLibreOffice();
    void throughTheProgramsConversion();

private:
    // Imports `path` as a user would: an .ods through the OpenOffice import, the others through
    // the Excel import, the question answered `ok`.
    void importiere(SheetImportFixture& f, const QString& path, bool ok) {
        f.files.paths << path;
        f.prompt.answers << ok;
        if (path.endsWith(".ods"))
            WindowAccess(*f.w).Importe().OpenOfficeImport();
        else
            WindowAccess(*f.w).Importe().ExcelImport();
    }

    QTemporaryDir umgewandelt;
    QMap<QString, QByteArray> fods; // "<case>.<format>" to LibreOffice's flat spreadsheet
};

void tst_ListenEnde::initTestCase() {
    const QString soffice = LibreOfficeSuite::Program();
    if (soffice.isEmpty())
        ZELVOR_SKIP_UNLESS_REQUIRED(
            "LibreOffice is not installed (scripts/install-deps.sh installs it)");
    // One file name per case and format: the flat spreadsheets come out side by side.
    QStringList dateien;
    for (const QString& fall : EndeFaelle)
        for (const QString& format : EndeFormate) {
            const QString kopie = umgewandelt.filePath(fall + "_" + format + "." + format);
            QVERIFY(QFile::copy(EndeDaten + "listenende-" + fall + "." + format, kopie));
            dateien << kopie;
        }
    QProcess office;
    office.start(soffice,
                 QStringList{"--headless", "--norestore", "--nolockcheck", "--nologo",
                             "--nodefault",
                             "-env:UserInstallation=" +
                                 QUrl::fromLocalFile(umgewandelt.filePath("profil")).toString(),
                             "--convert-to", "fods", "--outdir", umgewandelt.filePath("fods")} +
                     dateien);
    QVERIFY(office.waitForFinished(240000));
    for (const QString& fall : EndeFaelle)
        for (const QString& format : EndeFormate) {
            QFile file(umgewandelt.filePath("fods/" + fall + "_" + format + ".fods"));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            fods[fall + "." + format] = file.readAll();
        }
}

void tst_ListenEnde::filesSavedByLibreOffice_data() {
    QTest::addColumn<QString>("fall");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("boxes"); // "%1" is the path

    const QString leer =
        EndeFrageText("%1", "die Zeile ist leer.", "löschen Sie Zeile 5 in der Datei");
    const QString verborgen =
        EndeFrageText("%1", "die Zeile ist leer und in der Datei ausgeblendet.",
                      "blenden Sie Zeile 5 in der Datei ein und löschen Sie sie");
    const QString ueberschrift =
        EndeFrageText("%1", "die erste Spalte (Nachname) der Zeile ist leer.",
                      "löschen Sie Zeile 5 in der Datei oder tragen Sie dort den Nachnamen ein");
    const QStringList drei = EndeFuenf.mid(0, 3);
    for (const QString& format : EndeFormate) {
        const auto row = [&](const char* name, const QString& fall, bool ok,
                             const QStringList& expected, const QStringList& boxes) {
            QTest::addRow("%s (.%s)", name, qPrintable(format))
                << fall << format << ok << expected << boxes;
        };
        // An empty row between the members: asked before anything changes.
        row("an empty row, Abbrechen", "trennzeile", false, EndeBisherigeZeilen, {leer});
        row("an empty row, OK", "trennzeile", true, drei, {leer});
        // A hidden empty row: the question says that the user does not see it.
        row("a hidden empty row, Abbrechen", "verborgene-trennzeile", false, EndeBisherigeZeilen,
            {verborgen});
        row("a hidden empty row, OK", "verborgene-trennzeile", true, drei, {verborgen});
        // "Ausgetretene Mitglieder:" in the second column over former members.
        row("a caption in column B, Abbrechen", "ueberschrift-spalte-b", false, EndeBisherigeZeilen,
            {ueberschrift});
        row("a caption in column B, OK", "ueberschrift-spalte-b", true, drei, {ueberschrift});
        // An empty first row is passed over: the five are read, nothing is asked.
        row("an empty first row", "leere-erste-zeile", true, EndeFuenf, {});
        // An average without a label below the members ends the list: nothing to say.
        row("an average in the last row", "durchschnitt", true, EndeFuenf, {});
    }
}

void tst_ListenEnde::filesSavedByLibreOffice() {
    QFETCH(QString, fall);
    QFETCH(QString, format);
    QFETCH(bool, ok);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, boxes);
    SheetImportFixture f(EndeBisherige);
    WindowAccess(*f.w).CalcBestand();
    const QStringList census = QueryLines("select * from BESTAND order by ID");
    QVERIFY(!census.isEmpty());
    // a name as users give their files
    QTemporaryDir dir;
    const QString path = dir.filePath("Mitglieder 2026." + format);
    QVERIFY(QFile::copy(EndeDaten + "listenende-" + fall + "." + format, path));
    UmgewandeltSuite suite;
    suite.fods[path] = fods.value(fall + "." + format);
    importiere(f, path, ok);

    QStringList texts;
    for (const QString& box : boxes)
        texts << QString(box).replace("%1", path);
    QCOMPARE(f.prompt.texts(), texts);
    // the question's other answer removes members: Abbrechen is its default (Return, Esc)
    for (const RecordingPrompt::Shown& shown : f.prompt.shown)
        QCOMPARE(shown.kind, Prompt::Kind::OkCancelSafe);
    QCOMPARE(SheetImportFixture::members(), expected);
    if (!ok)
        QCOMPARE(QueryLines("select * from BESTAND order by ID"), census);
}

void tst_ListenEnde::throughTheProgramsConversion() {
    if (LibreOfficeSuite::Program().isEmpty())
        ZELVOR_SKIP_UNLESS_REQUIRED(
            "LibreOffice is not installed (scripts/install-deps.sh installs it)");
    SheetImportFixture f(EndeBisherige);
    QTemporaryDir dir;
    const QString path = dir.filePath("Mitglieder 2026.xlsx");
    QVERIFY(QFile::copy(EndeDaten + "listenende-verborgene-trennzeile.xlsx", path));
    importiere(f, path, false);
    QCOMPARE(f.prompt.texts(), QStringList{EndeFrageText(
                                   path, "die Zeile ist leer und in der Datei ausgeblendet.",
                                   "blenden Sie Zeile 5 in der Datei ein und löschen Sie sie")});
    QCOMPARE(SheetImportFixture::members(), EndeBisherigeZeilen);
}

QTEST_MAIN(tst_ListenEnde)
#include "tst_ListenEnde.moc"
