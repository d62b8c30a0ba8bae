#include "core/Clock.h"
#include "import/ImportDriver.h"
#include "support/OtherConnection.h"
#include "support/RowTexts.h"
#include "support/StartedClubDatabase.h"
#include "support/TestSeams.h"
#include "ui/ModalRunner.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The import driver without a window: it stores through the import run on a scratch database
// and reaches the pages only through its callbacks, which record here what was asked of them.
class tst_ImportDriver : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void csvImportReloadsThePagesAfterTheRun();
    void departmentsWithoutAssociation_data();
    void departmentsWithoutAssociation();
    void censusDocumentGoesToTheCensusReader();
    void exampleFileSavedOtherWays();
    void linesWithoutFamilyName();
    void exampleWithAStrayByte();
    void namelessRowsInEveryMemberList_data();
    void namelessRowsInEveryMemberList();
    void fileThatIsNoMemberList_data();
    void fileThatIsNoMemberList();
    void fileWithoutMembers_data();
    void fileWithoutMembers();
    void engineFailureInGerman_data();
    void engineFailureInGerman();

private:
    QString write(const QString& name, const QByteArray& bytes);
    // Imports `file` through the CSV import or, for a name ending in ".xml", the persons import.
    QString importFile(const QString& name, const QByteArray& file);
    ImportDriver::Fenster fenster();
    static QStringList members(int verein);

    std::unique_ptr<StartedClubDatabase> db;
    std::unique_ptr<RecordingPrompt> prompt;
    std::unique_ptr<ScriptedFileChooser> chooser;
    QTemporaryDir files;
    QStringList calls;   // the callbacks in the order the driver called them
    bool freie = false;  // the association page lists departments without an association
    QByteArray dokument; // what the census reader was handed
};

void tst_ImportDriver::init() {
    Clock::setFixed(QDate(2026, 5, 4));
    db = std::make_unique<StartedClubDatabase>();
    prompt = std::make_unique<RecordingPrompt>();
    chooser = std::make_unique<ScriptedFileChooser>();
    calls.clear();
    freie = false;
    dokument.clear();
    QSqlQuery q;
    QVERIFY(q.exec("insert into PERSON (ID, Verein_ID, MitgliedArt, NachName, VorName, "
                   "GeburtsDatum) values (1, 3, 1, 'Alt', 'Anton', '1970-01-01'), "
                   "(2, 4, 1, 'Fremd', 'Fritz', '1980-01-01')"));
}

void tst_ImportDriver::cleanup() {
    chooser.reset();
    prompt.reset();
    db.reset();
    Clock::setFixed(QDate());
}

QString tst_ImportDriver::write(const QString& name, const QByteArray& bytes) {
    const QString path = files.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test file");
    return path;
}

QString tst_ImportDriver::importFile(const QString& name, const QByteArray& file) {
    ImportDriver driver(fenster());
    const QString path = write(name, file);
    if (name.endsWith(".xml")) {
        driver.PersonenXmlImport(path);
    } else {
        chooser->paths.enqueue(path);
        driver.CsvImport();
    }
    return path;
}

namespace {
// A persons file of one club element with the persons given as XML.
QByteArray personsFile(const QByteArray& persons) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvq><kvqperspectives>"
           "<verein idobject=\"1\"><personenliste>" +
           persons + "</personenliste></verein></kvqperspectives></kvq>";
}

QByteArray utf16(QStringConverter::Encoding encoding, const QByteArray& utf8, bool mark) {
    QStringEncoder encode(encoding, mark ? QStringConverter::Flag::WriteBom
                                         : QStringConverter::Flag::Default);
    return encode(QString::fromUtf8(utf8));
}
} // namespace

ImportDriver::Fenster tst_ImportDriver::fenster() {
    const auto call = [this](const char* name) { return [this, name] { calls << name; }; };
    return ImportDriver::Fenster{
        .verein = [] { return std::optional<int>(3); },
        .erfassungsJahr = [] { return 2026; },
        .gesamtVerband = [] { return 1; },
        .mitgliederLaden = call("mitgliederLaden"),
        .mitgliederGeloescht = call("mitgliederGeloescht"),
        .verbaendeLaden = call("verbaendeLaden"),
        .abteilungenLaden = call("abteilungenLaden"),
        .freieAbteilungen =
            [this] {
                calls << "freieAbteilungen";
                return freie;
            },
        .verbaendeZuordnen =
            [this](int verein) { calls << "verbaendeZuordnen " + QString::number(verein); },
        .bestandBerechnen = call("bestandBerechnen"),
        .bestandLaden = call("bestandLaden"),
        .vereinsdatenLaden = call("vereinsdatenLaden"),
        .bestandsdokumentLesen =
            [this](const QByteArray& text) {
                calls << "bestandsdokumentLesen";
                dokument = text;
                return true;
            },
        .bestandSeiten = {},
        .mitgliederUndBestandSeiten = {},
        .eingabenVerwerfen = {}};
}

QStringList tst_ImportDriver::members(int verein) {
    return QueryLines("select NachName, VorName, GeburtsDatum, Geschlecht from PERSON where "
                      "Verein_ID = " +
                      QString::number(verein) + " order by ID");
}

void tst_ImportDriver::csvImportReloadsThePagesAfterTheRun() {
    ImportDriver driver(fenster());
    chooser->paths.enqueue(write("m.csv", "Name;Vorname;Geburtsjahr;Geschlecht\n"
                                          "Neu;Nina;1990;w\nNeu;Niko;1992;m\n"));
    driver.CsvImport();
    QCOMPARE(members(3), QStringList({"Neu|Nina|1990-01-01|Frau", "Neu|Niko|1992-01-01|Mann"}));
    QCOMPARE(members(4), QStringList({"Fremd|Fritz|1980-01-01|<null>"}));
    // The member page is emptied once the members are deleted; after the run every page that
    // shows members or departments is read again, then the census is computed.
    QCOMPARE(calls, QStringList({"mitgliederGeloescht", "mitgliederLaden", "verbaendeLaden",
                                 "abteilungenLaden", "freieAbteilungen", "bestandBerechnen"}));
    QVERIFY(prompt->shown.isEmpty());
}

void tst_ImportDriver::departmentsWithoutAssociation_data() {
    QTest::addColumn<bool>("free");
    QTest::addColumn<QStringList>("expectedCalls");
    QTest::addColumn<int>("boxes");
    QTest::newRow("none") << false << QStringList{"freieAbteilungen"} << 0;
    QTest::newRow("some") << true << QStringList{"freieAbteilungen", "verbaendeZuordnen 3"} << 1;
}

void tst_ImportDriver::departmentsWithoutAssociation() {
    QFETCH(bool, free);
    QFETCH(QStringList, expectedCalls);
    QFETCH(int, boxes);
    freie = free;
    ImportDriver driver(fenster());
    driver.CheckAbteilungVerband();
    QCOMPARE(calls, expectedCalls);
    QCOMPARE(prompt->shown.size(), boxes);
    if (boxes)
        QCOMPARE(int(prompt->shown[0].kind), int(Prompt::Kind::Information));
}

void tst_ImportDriver::censusDocumentGoesToTheCensusReader() {
    ImportDriver driver(fenster());
    const QByteArray text = "<?xml version=\"1.0\"?><kvqbestand/>";
    chooser->paths.enqueue(write("be.xml", text));
    driver.BestandslisteImport();
    QCOMPARE(dokument, text);
    QCOMPARE(calls, QStringList({"bestandsdokumentLesen", "bestandLaden"}));
    // The members are not touched.
    QCOMPARE(members(3), QStringList({"Alt|Anton|1970-01-01|<null>"}));
}

// The example list saved with CR line ends, as older office programs write, or as UTF-16: the
// same members as with its own line ends, not one header line that empties the club.
void tst_ImportDriver::exampleFileSavedOtherWays() {
    QFile example(QStringLiteral(ZELVOR_TESTS_DIR "/../examples/mitglieder.csv"));
    QVERIFY(example.open(QIODevice::ReadOnly));
    const QByteArray lf = example.readAll();
    QVERIFY(lf.contains('\n') && !lf.contains('\r'));
    // The same file with other line ends, and as UTF-16 with its mark (as an editor saves it).
    const auto utf16 = [&](QStringConverter::Encoding encoding, const char* ends) {
        QStringEncoder encode(encoding, QStringConverter::Flag::WriteBom);
        return QByteArray(encode(QString::fromUtf8(lf).replace("\n", ends)));
    };
    // And as UTF-16 without the mark, as some programs save "Unicode text".
    const auto ohneMarke = [&](QStringConverter::Encoding encoding, const char* ends) {
        QStringEncoder encode(encoding);
        return QByteArray(encode(QString::fromUtf8(lf).replace("\n", ends)));
    };
    const QList<QByteArray> files{lf,
                                  QByteArray(lf).replace("\n", "\r"),
                                  QByteArray(lf).replace("\n", "\r\n"),
                                  utf16(QStringConverter::Utf16LE, "\r"),
                                  utf16(QStringConverter::Utf16BE, "\r\n"),
                                  ohneMarke(QStringConverter::Utf16LE, "\r\n"),
                                  ohneMarke(QStringConverter::Utf16BE, "\n")};
    QStringList expected;
    for (const QByteArray& file : files) {
        ImportDriver driver(fenster());
        chooser->paths.enqueue(write("m.csv", file));
        driver.CsvImport();
        if (expected.isEmpty())
            expected = members(3);
        QCOMPARE(members(3), expected);
    }
    QCOMPARE(expected.size(), lf.count('\n') - 1); // every line but the header
    QVERIFY(prompt->shown.isEmpty());
}

// Lines with nothing in the family name's place are no members: said once with their count.
void tst_ImportDriver::linesWithoutFamilyName() {
    ImportDriver driver(fenster());
    const QString path = write("m.csv", QByteArrayLiteral("Name;Vorname\n"
                                                          "Neu;Nina;1990;w\n"
                                                          "\0\0\0\0\n"
                                                          "  \t \n"
                                                          ";;;;\n"
                                                          ",,,,,\n"
                                                          "\"\";Vorname;1970;m\n"
                                                          "Neu;Niko;1992;m\n"));
    chooser->paths.enqueue(path);
    driver.CsvImport();
    QCOMPARE(members(3), QStringList({"Neu|Nina|1990-01-01|Frau", "Neu|Niko|1992-01-01|Mann"}));
    QCOMPARE(prompt->texts(),
             QStringList{"5 Zeilen der Datei " + path +
                         " ohne Nachnamen werden übersprungen: Zeilen 3, 4, 5, 6 und 7."});
    QCOMPARE(int(prompt->shown[0].kind), int(Prompt::Kind::Exclamation));
}

// The example list with a single byte of code page 1252 in one name (an é typed in another
// program): that byte reads as the code page's letter, every other letter as UTF-8, in its own
// line too.
void tst_ImportDriver::exampleWithAStrayByte() {
    QFile example(QStringLiteral(ZELVOR_TESTS_DIR "/../examples/mitglieder.csv"));
    QVERIFY(example.open(QIODevice::ReadOnly));
    const QByteArray lf = example.readAll();
    importFile("m.csv", lf);
    QStringList expected = members(3);
    QCOMPARE(expected.size(), 12);
    QVERIFY(expected.contains("Weißgerber|Björn|1983-01-01|Mann"));
    importFile("m.csv", QByteArray(lf).replace("Weißgerber", "Wei\xe9gerber"));
    expected.replace(expected.indexOf("Weißgerber|Björn|1983-01-01|Mann"),
                     "Weiégerber|Björn|1983-01-01|Mann");
    QCOMPARE(members(3), expected);
    QVERIFY(prompt->shown.isEmpty());
}

// Every member-list import skips the rows without a family name by one rule, said once with
// their count, whatever encoding the file comes in.
void tst_ImportDriver::namelessRowsInEveryMemberList_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("box"); // "%1" is the path; empty: no box
    const QByteArray csv = "Name;Vorname\nDvořák;Łukasz;1990;m\n ;Ohne;1991\n;;;\n";
    const QString zwei =
        "2 Zeilen der Datei %1 ohne Nachnamen werden übersprungen: Zeilen 3 und 4.";
    const QString eine = "1 Zeile der Datei %1 ohne Nachnamen wird übersprungen: Zeile 1.";
    QTest::newRow("CSV") << "m.csv" << csv << zwei;
    QTest::newRow("CSV in UTF-16 little-endian without a mark")
        << "m.csv" << utf16(QStringConverter::Utf16LE, csv, false) << zwei;
    QTest::newRow("CSV in UTF-16 big-endian without a mark")
        << "m.csv" << utf16(QStringConverter::Utf16BE, csv, false) << zwei;
    QTest::newRow("CSV in UTF-16 with its mark")
        << "m.csv" << utf16(QStringConverter::Utf16LE, csv, true) << zwei;
    const QByteArray member = "<p><Name>Dvořák</Name><Vorname>Łukasz</Vorname>"
                              "<Geschlecht>m</Geschlecht><Geburtsjahr>1990</Geburtsjahr></p>";
    QTest::newRow("persons file: empty, blank and missing name")
        << "p.xml"
        << personsFile(member +
                       "<p><Name/><Vorname>Ohne</Vorname><Geburtsjahr>1991</Geburtsjahr></p>"
                       "<p><Name>  </Name><Geburtsjahr>1991</Geburtsjahr></p>"
                       "<p><Vorname>Ohne</Vorname></p>")
        << "3 Zeilen der Datei %1 ohne Nachnamen werden übersprungen: Zeilen 2, 3 und 4.";
    QTest::newRow("persons file: one without a name")
        << "p.xml" << personsFile("<p><Name/></p>" + member) << eine;
    QTest::newRow("persons file: all named") << "p.xml" << personsFile(member) << QString();
}

void tst_ImportDriver::namelessRowsInEveryMemberList() {
    QFETCH(QString, name);
    QFETCH(QByteArray, file);
    QFETCH(QString, box);
    const QString path = importFile(name, file);
    QCOMPARE(members(3), QStringList{"Dvořák|Łukasz|1990-01-01|Mann"});
    QCOMPARE(prompt->texts(), box.isEmpty() ? QStringList() : QStringList{box.arg(path)});
    if (!box.isEmpty())
        QCOMPARE(int(prompt->shown[0].kind), int(Prompt::Kind::Exclamation));
}

// A file in which no member has a birth year where the year belongs may be something else than
// a member list (a letter chosen by mistake) or a list of names only: the question says so and
// asks whether to read it all the same. Answered Abbrechen it changes nothing; answered OK the
// file is read as its format reads a missing year (a CSV line 1890, a person no birth date).
void tst_ImportDriver::fileThatIsNoMemberList_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("verein");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("entries"); // the entries the question counts; 0: not asked
    QTest::addColumn<QStringList>("expectedMembers");

    const QByteArray brief = "Liebe Mitglieder,\n\nam Samstag feiern wir unser Sommerfest.\n"
                             "Mit sportlichen Grüßen\nEuer Vorstand\n";
    const QByteArray ohneJahre =
        personsFile("<p><Name>Meier</Name><Geburtsjahr>k.A.</Geburtsjahr></p>"
                    "<p><Name>Kurz</Name></p>");
    const QStringList alt{"Alt|Anton|1970-01-01|<null>"};
    QTest::newRow("a letter, cancelled") << "brief.txt" << brief << 3 << false << 4 << alt;
    QTest::newRow("a letter, read")
        << "brief.txt" << brief << 3 << true << 4
        << QStringList{"Liebe Mitglieder||1890-01-01|",
                       "am Samstag feiern wir unser Sommerfest.||1890-01-01|",
                       "Mit sportlichen Grüßen||1890-01-01|", "Euer Vorstand||1890-01-01|"};
    QTest::newRow("a letter in UTF-16 without a mark, cancelled")
        << "brief.txt" << utf16(QStringConverter::Utf16LE, brief, false) << 3 << false << 4 << alt;
    QTest::newRow("names without years, cancelled")
        << "m.csv" << QByteArray("Meier;Anna\nKurz;Karl;;m\nLang;Lea;k.A.\n") << 3 << false << 3
        << alt;
    QTest::newRow("a letter for a club without members, cancelled")
        << "brief.txt" << brief << 5 << false << 4 << QStringList{};
    QTest::newRow("persons without a year, cancelled")
        << "p.xml" << ohneJahre << 3 << false << 2 << alt;
    QTest::newRow("persons without a year, read")
        << "p.xml" << ohneJahre << 3 << true << 2
        << QStringList{"Meier||<null>|Frau", "Kurz||<null>|Frau"};
    // One year in its place makes a member list; the others get the year rule.
    QTest::newRow("one year among names without")
        << "m.csv" << QByteArray("Meier;Anna\nKurz;Karl;1970;m\n") << 3 << false << 0
        << QStringList{"Meier|Anna|1890-01-01|", "Kurz|Karl|1970-01-01|Mann"};
    QTest::newRow("a year replaced by the year rule still counts")
        << "m.csv" << QByteArray("Meier;Anna;1066\n") << 3 << false << 0
        << QStringList{"Meier|Anna|1890-01-01|"};
}

void tst_ImportDriver::fileThatIsNoMemberList() {
    QFETCH(QString, name);
    QFETCH(QByteArray, file);
    QFETCH(int, verein);
    QFETCH(bool, answer);
    QFETCH(int, entries);
    QFETCH(QStringList, expectedMembers);
    ImportDriver::Fenster f = fenster();
    f.verein = [verein] { return std::optional<int>(verein); };
    ImportDriver driver(std::move(f));
    const QString path = write(name, file);
    prompt->answers.enqueue(answer);
    if (name.endsWith(".xml")) {
        driver.PersonenXmlImport(path);
    } else {
        chooser->paths.enqueue(path);
        driver.CsvImport();
    }
    const QString question =
        "In der Datei " + path +
        " nennt kein Eintrag ein Geburtsjahr, sie ist vielleicht keine Mitgliederliste.\nSoll sie "
        "trotzdem eingelesen werden?" +
        (verein == 3 ? " Ihre " + QString::number(entries) +
                           " Einträge ersetzen dann die 1 Mitglieder des Vereins."
                     : QString());
    if (entries) {
        QCOMPARE(prompt->texts().value(0), question);
        QCOMPARE(int(prompt->shown[0].kind), int(Prompt::Kind::OkCancelSafe));
        // Cancelled: nothing else is said.
        if (!answer)
            QCOMPARE(prompt->texts().size(), 1);
    } else {
        QVERIFY(!prompt->texts().join('\n').contains("nennt kein Eintrag"));
    }
    QCOMPARE(members(verein), expectedMembers);
    QCOMPARE(members(4), QStringList({"Fremd|Fritz|1980-01-01|<null>"}));
    // Cancelled: nothing happened, not even the reload.
    QCOMPARE(calls.contains("mitgliederLaden"), !entries || answer);
}

// A file that gives no member at all does not empty a club with members unless the user says so.
void tst_ImportDriver::fileWithoutMembers_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("verein");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("expectedBoxes"); // "%1" is the path
    QTest::addColumn<QStringList>("expectedMembers");

    const QString question = "In der Datei %1 wurden keine Mitglieder gefunden.\n"
                             "Sollen alle 1 Mitglieder des Vereins gelöscht werden?";
    const QStringList alt{"Alt|Anton|1970-01-01|<null>"};
    QTest::newRow("only a header, cancelled")
        << QByteArray("Name;Vorname\n") << 3 << false << QStringList{question} << alt;
    QTest::newRow("only a header, confirmed")
        << QByteArray("Name;Vorname\n") << 3 << true << QStringList{question} << QStringList{};
    QTest::newRow("an empty file, cancelled")
        << QByteArray() << 3 << false << QStringList{question} << alt;
    QTest::newRow("only lines without a name, cancelled")
        << QByteArray(";;;\n \n") << 3 << false << QStringList{question} << alt;
    QTest::newRow("only lines without a name, confirmed")
        << QByteArray(";;;\n \n") << 3 << true
        << QStringList{question, "2 Zeilen der Datei %1 ohne Nachnamen werden übersprungen: "
                                 "Zeilen 1 und 2."}
        << QStringList{};
    QTest::newRow("a club without members is not asked")
        << QByteArray("Name;Vorname\n") << 5 << false << QStringList{} << QStringList{};
}

void tst_ImportDriver::fileWithoutMembers() {
    QFETCH(QByteArray, file);
    QFETCH(int, verein);
    QFETCH(bool, answer);
    QFETCH(QStringList, expectedBoxes);
    QFETCH(QStringList, expectedMembers);
    ImportDriver::Fenster f = fenster();
    f.verein = [verein] { return std::optional<int>(verein); };
    f.eingabenVerwerfen = [this](const UnsavedInput::Areas&) {
        calls << "eingabenVerwerfen";
        return true;
    };
    ImportDriver driver(std::move(f));
    const QString path = write("m.csv", file);
    chooser->paths.enqueue(path);
    prompt->answers.enqueue(answer);
    driver.CsvImport();
    QStringList boxes;
    for (const QString& b : expectedBoxes)
        boxes << QString(b).arg(path);
    QCOMPARE(prompt->texts(), boxes);
    // The question that empties the club has "Abbrechen" as its default: Return keeps them.
    for (const RecordingPrompt::Shown& shown : prompt->shown)
        if (shown.text.endsWith(QStringLiteral("gelöscht werden?")))
            QCOMPARE(int(shown.kind), int(Prompt::Kind::OkCancelSafe));
    QCOMPARE(members(verein), expectedMembers);
    QCOMPARE(members(4), QStringList({"Fremd|Fritz|1980-01-01|<null>"}));
    // Cancelled: nothing happened, not even the reload, and typed input was not given up for it.
    QCOMPARE(calls.contains("mitgliederGeloescht"), answer || expectedBoxes.isEmpty());
    QCOMPARE(calls.contains("eingabenVerwerfen"), answer || expectedBoxes.isEmpty());
}

// A run the engine stops says why in German first, then the engine's own text.
void tst_ImportDriver::engineFailureInGerman_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("locked by another program")
        << "locked"
        << "Die Datenbank Zelvor.db3 wird gerade von einem anderen Programm benutzt: Die Änderung "
           "konnte nicht gespeichert werden. Bitte versuchen Sie es noch einmal, wenn das andere "
           "Programm beendet ist.";
    QTest::newRow("read-only") << "readonly"
                               << "Die Datenbank ist schreibgeschützt: Die Änderung konnte nicht "
                                  "gespeichert werden.";
}

void tst_ImportDriver::engineFailureInGerman() {
    QFETCH(QString, kind);
    QFETCH(QString, sentence);
    std::unique_ptr<OtherConnection> other;
    if (kind == "locked") {
        other = std::make_unique<OtherConnection>(db->file("Zelvor.db3"));
        QVERIFY(other->ok());
        QSqlQuery lock(other->db());
        QVERIFY(lock.exec("begin immediate"));
    } else {
        QSqlQuery q;
        QVERIFY(q.exec("pragma query_only = 1"));
    }
    ImportDriver driver(fenster());
    const QString path = write("m.csv", "Neu;Nina;1990;w\n");
    chooser->paths.enqueue(path);
    driver.CsvImport();
    if (other) {
        QSqlQuery end(other->db());
        end.exec("rollback");
    } else {
        QSqlQuery q;
        QVERIFY(q.exec("pragma query_only = 0"));
    }
    QCOMPARE(prompt->texts().size(), 1);
    const QString text = prompt->texts()[0];
    QVERIFY2(text.startsWith(sentence + "\nDer Import der Datei " + path +
                             " wurde abgebrochen, die bisherigen Mitglieder bleiben erhalten.\n"
                             "Die Mitglieder können nicht gelöscht werden: "),
             qPrintable(text));
    QCOMPARE(members(3), QStringList({"Alt|Anton|1970-01-01|<null>"}));
}

QTEST_MAIN(tst_ImportDriver)
#include "tst_ImportDriver.moc"
