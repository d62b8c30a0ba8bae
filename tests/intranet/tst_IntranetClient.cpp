/*
 * Drives IntranetClient without a window against an in-process IntranetSimulator on a
 * StartedClubDatabase whose BaseIntranetURL row points at that simulator. init rebuilds database,
 * simulator, prompt recorder, feedback and client for every test function and data row, and
 * cleanup tears them down again with the client first. The Fenster callbacks stand in for the
 * window and count how often the client asks to load clubs or read the whole federation. One test
 * checks that a login and both downloads fill the tables and leave kvqdat.xml and be.xml behind.
 * The data-driven test spoils one download's answer and checks that one exclamation box appears
 * while tables and files stay byte for byte the same.
 */
#include "core/intranet/IntranetProtocol.h"
#include "db/Sql.h"
#include "intranet/HttpClient.h"
#include "intranet/IntranetClient.h"
#include "intranet/IntranetSitzung.h"
#include "intranet/sim/IntranetSimulator.h"
#include "support/QueryRows.h"
#include "support/StartedClubDatabase.h"
#include "support/TestSeams.h"
#include "ui/DialogFeedback.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The intranet client without a window: on a started club database, against the in-process
// simulator, with the window's part played by callbacks.
class tst_IntranetClient : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void loginAndDownloadsFillTheDatabase();
    void badAnswerChangesNothing_data();
    void badAnswerChangesNothing();

private:
    // When the file cannot be opened this returns "<missing>", so a missing file fails both the
    // startsWith("<?xml") checks and a comparison with an earlier copy.
    static QByteArray readFile(const QString& name);
    static QStringList stored(); // what the two downloads store, as comparable lines

    std::unique_ptr<StartedClubDatabase> db;
    std::unique_ptr<IntranetSimulator> sim;
    std::unique_ptr<RecordingPrompt> prompt;
    std::unique_ptr<DialogFeedback> feedback;
    std::unique_ptr<IntranetClient> client;
    // Counters bumped by the Fenster callbacks; init resets them for every test function and data
    // row.
    int vereineGeladen = 0;
    int gesamtVerbandGelesen = 0;
};

QByteArray tst_IntranetClient::readFile(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Runs five fixed queries, each ordered by ID, and joins every row's columns with '|'. Two
// snapshots therefore compare line by line, and every lookup of a row comes out the same way each
// time.
QStringList tst_IntranetClient::stored() {
    QStringList out;
    for (const char* query :
         {"select ID, idobject, KURZNAME from VEREIN order by ID",
          "select ID, Verein_ID, NachName from PERSON order by ID",
          "select ID, username, md5_pw, PERS_IDOBJECT from USERS order by ID",
          "select ID, user_ID, idobject from PERSPECTIVES order by ID",
          "select ErfassungsJahr, Verein_ID, Verband_ID, jahrgang, aktiv_mann, aktiv_frau from "
          "BESTAND order by ID"})
        for (const QStringList& r : QueryRows(QString::fromLatin1(query)))
            out << r.join('|');
    return out;
}

void tst_IntranetClient::init() {
    db = std::make_unique<StartedClubDatabase>();
    sim = std::make_unique<IntranetSimulator>();
    QVERIFY(sim->listen());
    // The client takes the intranet address from CFG_VALS, so this row sends it to this test's
    // simulator.
    Sql().Execute("update CFG_VALS set Conf_Val = ? where Conf_Name = 'BaseIntranetURL'",
                  {sim->baseUrl()});
    prompt = std::make_unique<RecordingPrompt>();
    feedback = std::make_unique<DialogFeedback>();
    vereineGeladen = 0;
    gesamtVerbandGelesen = 0;
    // No window and no selected club (an empty optional). The year 2026 is the one the census rows
    // are checked for; callbacks this test never needs stay empty.
    client = std::make_unique<IntranetClient>(
        *feedback, IntranetClient::Fenster{.window = nullptr,
                                           .verein = [] { return std::optional<int>(); },
                                           .erfassungsJahr = [] { return 2026; },
                                           .vereineLaden = [this] { ++vereineGeladen; },
                                           .vereineNeuLaden = {},
                                           .gesamtVerbandLesen = [this] { ++gesamtVerbandGelesen; },
                                           .vereinsdatenSeiten = {},
                                           .bestandSeiten = {},
                                           .eingabenVerwerfen = {}});
}

void tst_IntranetClient::cleanup() {
    // The observer is set on HttpClient as a class, not on an instance, so it is cleared here
    // before the objects go.
    HttpClient::setProgressObserver({});
    // The client goes first, ahead of the feedback object it was given.
    client.reset();
    feedback.reset();
    prompt.reset();
    sim.reset();
    db.reset();
}

void tst_IntranetClient::loginAndDownloadsFillTheDatabase() {
    QVERIFY(client->HttpLogin("12345", "geheim", false));
    QVERIFY(!client->Sitzung().CookieHeader().isEmpty());
    client->DownloadVerein();
    client->DownloadBe();
    QVERIFY(prompt->shown.isEmpty());
    const QStringList rows = stored();
    QVERIFY(!rows.filter(QRegularExpression("^1\\|100101\\|")).isEmpty()); // the first club
    // BESTAND lines begin with ErfassungsJahr, so a line starting with 2026 is a census row for
    // the year the callback returns.
    QVERIFY(!rows.filter(QRegularExpression("^2026\\|")).isEmpty());       // its census
    QCOMPARE(client->Sitzung().AktuellerBenutzer(), QString("12345"));
    // Across both downloads the whole federation is read exactly once.
    QCOMPARE(gesamtVerbandGelesen, 1);
    QVERIFY(vereineGeladen > 0);
    // Each successful download leaves its copy in the working directory.
    QVERIFY(readFile("kvqdat.xml").startsWith("<?xml"));
    QVERIFY(readFile("be.xml").startsWith("<?xml"));
}

// Every bad answer of either download: one box that names the download, says why and that the
// stored data stays; the database and both copies stay byte for byte.
void tst_IntranetClient::badAnswerChangesNothing_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message"); // the whole text; "…" at its end: its beginning
    // the census's: the login document before it is stored
    for (const auto& [path, was, leer, ohneHash] :
         {std::tuple{QByteArray(IntranetPath::Verein), QString("Vereinsdaten"),
                     QString("Vereinsdaten"),
                     QString("Das Login-Dokument des Intranets enthält keinen gültigen "
                             "Passwort-Hash.")},
          std::tuple{QByteArray(IntranetPath::Be), QString("Bestandsdaten"),
                     QString("Bestandsdaten"),
                     QString("Die Antwort des Intranets enthält keine Bestandsdaten.")}}) {
        // For the club download, was = "Vereinsdaten" gives "Die Vereinsdaten konnten nicht aus
        // dem Intranet geladen werden: " as the start of every message.
        const QString failed = "Die " + was + " konnten nicht aus dem Intranet geladen werden: ";
        // A census failure promises that the stored census stays unchanged; the club download
        // speaks of the stored data in general.
        const QString unveraendert = path == IntranetPath::Be
                                         ? "\nDie gespeicherten Bestandsdaten bleiben unverändert."
                                         : "\nDie gespeicherten Daten bleiben unverändert.";
        // Names the row "<was> <name>", for example "Bestandsdaten cut short", streams the path
        // into it, and returns a pointer so that *row(...) can stream the remaining columns.
        const auto row = [&](const char* name) {
            return &(QTest::addRow("%s %s", qPrintable(was), name) << path);
        };
        *row("blank") << "blank"
                      << failed + "Das Intranet hat eine leere Antwort gesendet." + unveraendert;
        *row("foreign document") << "foreign"
                                 << failed + "Die Antwort des Intranets enthält keine " + leer +
                                        "." + unveraendert;
        *row("user number only") << "no-hash" << failed + ohneHash + unveraendert;
        *row("empty root") << "empty-root"
                           << failed + "Die Antwort des Intranets enthält keine " + leer + "." +
                                  unveraendert;
        *row("cut short") << "truncated"
                          << failed + "Die Antwort des Intranets ist kein lesbares XML-Dokument.\n"
                                      "XML parsing error: …";
    }
}

void tst_IntranetClient::badAnswerChangesNothing() {
    QFETCH(QByteArray, path);
    QFETCH(QString, kind);
    QFETCH(QString, message);
    // A good baseline first: login and both downloads succeed without a box, so there are copies
    // and tables to compare against.
    QVERIFY2(client->HttpLogin("12345", "geheim", false), qPrintable(prompt->texts().join("|")));
    client->DownloadVerein();
    client->DownloadBe();
    QVERIFY(prompt->shown.isEmpty());
    const QByteArray loginCopy = readFile("kvqdat.xml");
    const QByteArray censusCopy = readFile("be.xml");
    QVERIFY(loginCopy.startsWith("<?xml") && censusCopy.startsWith("<?xml"));
    const QStringList before = stored();

    // Returns false for a kind the simulator does not know, which would otherwise let the row pass
    // without any bad answer.
    QVERIFY(sim->setBadDownload(path, kind));
    // Only the download whose answer was spoiled is repeated.
    if (path == IntranetPath::Verein)
        client->DownloadVerein();
    else
        client->DownloadBe();

    QCOMPARE(prompt->shown.size(), 1);
    QCOMPARE(prompt->shown[0].kind, Prompt::Kind::Exclamation);
    const QString text = prompt->shown[0].text;
    // chopped(1) drops the trailing ellipsis. The parser's own error text cannot be foreseen, so
    // only the beginning and the fixed last line are checked.
    if (message.endsWith(u'…'))
        QVERIFY2(text.startsWith(message.chopped(1)) &&
                     text.endsWith(path == IntranetPath::Be
                                       ? "\nDie gespeicherten Bestandsdaten bleiben unverändert."
                                       : "\nDie gespeicherten Daten bleiben unverändert."),
                 qPrintable(text));
    else
        QCOMPARE(text, message);
    // Tables and both copies must be exactly as they were before the bad download.
    QCOMPARE(stored(), before);
    QCOMPARE(readFile("kvqdat.xml"), loginCopy);
    QCOMPARE(readFile("be.xml"), censusCopy);
    // The patterns also catch hidden names and names that go on after ".xml", so any leftover
    // partial or side file fails the test.
    QCOMPARE(QDir().entryList({"*.xml*", ".*.xml*"}, QDir::Files | QDir::Hidden),
             (QStringList{"be.xml", "kvqdat.xml"}));
}

QTEST_MAIN(tst_IntranetClient)
#include "tst_IntranetClient.moc"
