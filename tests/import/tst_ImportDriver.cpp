#include "core/Clock.h"
#include "import/ImportDriver.h"
#include "support/RowTexts.h"
#include "support/StartedClubDatabase.h"
#include "support/TestSeams.h"
#include "ui/ModalRunner.h"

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

private:
    QString write(const QString& name, const QByteArray& bytes);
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
            }};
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

QTEST_MAIN(tst_ImportDriver)
#include "tst_ImportDriver.moc"
