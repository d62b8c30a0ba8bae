/*
 * Tests the census download, parsing and saving done by the main window's intranet object, each
 * test on its own IntranetFixture built in init and dropped in cleanup, so every test function
 * gets a new database, simulator and scratch working directory. init stores two clubs and six
 * associations, selects the first club, and sets census year 2026 and a current user. Tests then
 * log in against the simulator and call DownloadBe, ParseBeDat or BeXmlSpeichern. They check the
 * BESTAND rows through rows(), the copy be.xml in the working directory, the simulator's recorded
 * requests and the recorded message boxes.
 */
#include "IntranetFixture.h"

#include "core/census/BestandStorage.h"
#include "core/intranet/IntranetProtocol.h"
#include "support/ClubSchema.h"
#include "support/WindowAccess.h"
#include "ui/DropList.h"

#include <QRegularExpression>

// The census document in the window: downloaded from the intranet and read in, saved to a file,
// an unreadable document reported.
class tst_BeDat : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void unreadableDocumentShown();
    void downloadAndSecondDownload();
    void downloadWithoutUsableAnswer_data();
    void downloadWithoutUsableAnswer();
    void failedDownloadKeepsLastCopy_data();
    void failedDownloadKeepsLastCopy();
    void saveToFile();

private:
    // "year|club|association|birth year|men|women", ordered
    static QStringList rows();

    // Created in init and reset in cleanup, so the fixture's destructor restores HOME, the working
    // directory and the static HttpClient and ModalRunner hooks before the next test.
    std::unique_ptr<IntranetFixture> f;
};

namespace {
// Returns "<missing>" for a file that cannot be opened, so a comparison can tell an absent copy
// from an empty one.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
} // namespace

QStringList tst_BeDat::rows() {
    QStringList out;
    // ID comes last in the ordering, so duplicate rows keep their insertion order. Year 2026, club
    // 3, association 1, birth year 1990, 1 man and 1 woman gives "2026|3|1|1990|1|1".
    for (const QStringList& r :
         IntranetFixture::rows("select ErfassungsJahr, Verein_ID, Verband_ID, jahrgang, "
                               "aktiv_mann, aktiv_frau from BESTAND order by ErfassungsJahr, "
                               "Verein_ID, Verband_ID, jahrgang, ID"))
        out << r.join('|');
    return out;
}

void tst_BeDat::init() {
    f = std::make_unique<IntranetFixture>();
    // The names with umlauts are passed as bound parameters, not spliced into the SQL text.
    ExecSql("insert into VEREIN (ID, OP_ID, KURZNAME, idobject) values (3, 4711, ?, 100101)",
            {QString("TSV Mühlbach")});
    ExecSql("insert into VEREIN (ID, OP_ID, KURZNAME, idobject) values (4, 4712, ?, 100102)",
            {QString("SV Großenbrück")});
    // Each entry is ID, NAME, sparten_nr and idobject, in the column order of the insert below.
    const QList<QVariantList> verbaende{
        {1, "Gesamtverein", 0, 1}, {2, "Turnverband \"Bär\" & Co", 6, 54}, {5, "Fußball", 1, 16},
        {6, "Schwimmen", 7, 60},   {7, "Leichtathletik", 3, 28},           {8, "Tennis", 4, 51},
    };
    for (const QVariantList& v : verbaende)
        ExecSql("insert into FACHVERBAND (ID, NAME, sparten_nr, idobject) values (?, ?, ?, ?)", v);
    // The club selection list mirrors the two inserted clubs, and index 0 makes club 3 the
    // selected one.
    WindowAccess(*f->main).VereinAuswahl().Add(3, "TSV Mühlbach").Add(4, "SV Großenbrück");
    WindowAccess(*f->main).VereinAuswahl().SetIndex(0);
    // Downloaded rows are stored under this year whatever year the document states, as
    // downloadAndSecondDownload checks.
    WindowAccess(*f->main).SetAktuellesErfassungsJahr(2026);
    // Uses the same user number the tests log in with.
    f->main->Intranet().Sitzung().SetAktuellerBenutzer("12345");
}

void tst_BeDat::cleanup() {
    f.reset();
}

void tst_BeDat::unreadableDocumentShown() {
    // A row stored beforehand shows that a parse failure leaves the stored rows untouched.
    BestandStorage::InsertBestand(3, 2026, 1, 1990, 1, 1);
    const QStringList before = rows();
    // The <br> is never closed, so XML parsing fails at the closing </p>.
    f->main->Intranet().ParseBeDat("<html><body><p>Fehler<br></p></body></html>");
    QCOMPARE(rows(), before);
    QCOMPARE(f->prompt.shown.size(), 1);
    QCOMPARE(f->prompt.shown[0].kind, Prompt::Kind::Exclamation);
    QVERIFY2(f->prompt.shown[0].text.startsWith("XML parsing error: "),
             qPrintable(f->prompt.texts()[0]));
    // "XML parsing error: " is 19 characters long, so a longer text means the parser's own message
    // was appended.
    QVERIFY(f->prompt.shown[0].text.size() > 19); // the parser's text follows
}

void tst_BeDat::downloadAndSecondDownload() {
    ZelvorMain& m = *f->main;
    BestandStorage::InsertBestand(3, 2025, 1, 1990, 2, 2); // last year's census stays
    BestandStorage::InsertBestand(3, 2026, 1, 1800, 9, 9); // this year's is replaced
    // Logging in before clearRequests means only the census request is left in the record checked
    // below.
    QVERIFY(m.Intranet().HttpLogin("12345", "geheim", false));
    f->sim.clearRequests();

    m.Intranet().DownloadBe();
    // Whatever year the intranet states, the rows go under the census year in force.
    // Associations: 1 whole club, 2 gymnastics, 5 football, 6 swimming, 7 athletics, 8 tennis.
    const QStringList club3{"2026|3|1|1958|4|3",  "2026|3|1|1975|6|5",   "2026|3|1|1990|9|4",
                            "2026|3|1|2008|12|7", "2026|3|1|2014|15|11", "2026|3|2|1958|4|3",
                            "2026|3|2|1975|2|5",  "2026|3|2|2014|3|8",   "2026|3|5|1990|7|1",
                            "2026|3|5|2008|10|2", "2026|3|5|2014|12|3",  "2026|3|8|1975|4|2",
                            "2026|3|8|1990|2|3"};
    const QStringList club4{"2026|4|1|1983|3|4", "2026|4|1|2001|5|6", "2026|4|1|2012|8|9",
                            "2026|4|2|2012|2|3", "2026|4|6|1983|3|4", "2026|4|6|2001|5|5",
                            "2026|4|6|2012|8|9"};
    // The 2025 row sorts first, then club 3's 13 rows and club 4's 7 rows; the earlier
    // 2026|3|1|1800 row is gone.
    QCOMPARE(rows(), QStringList{"2025|3|1|1990|2|2"} + club3 + club4);
    // The raw answer is kept byte for byte as be.xml in the working directory.
    QCOMPARE(readFile("be.xml"), SampleFederation::CensusDocument());
    const auto sent = f->sim.requests(IntranetPath::Be);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].method, QByteArray("GET"));
    // sentLine returns the whole "Cookie: ..." line, so it is compared with the session's header
    // after trimming.
    QCOMPARE(IntranetFixture::sentLine(sent[0], "Cookie"),
             m.Intranet().Sitzung().CookieHeader().trimmed());
    QCOMPARE(IntranetFixture::sentLine(sent[0], "User-Agent"),
             QString("User-Agent: Zelvor v.4.01"));

    // A later download in which the second club's census changed.
    f->sim.setDocuments(SampleFederation::LoginDocument(), SampleFederation::LaterCensusDocument());
    // Only club 4's rows change: for example, birth year 2015 now appears under associations 1 and
    // 7, and be.xml is overwritten.
    m.Intranet().DownloadBe();
    const QStringList club4Later{"2026|4|1|1983|3|5", "2026|4|1|2001|6|6", "2026|4|1|2012|8|9",
                                 "2026|4|1|2015|4|2", "2026|4|6|1983|3|5", "2026|4|6|2001|6|6",
                                 "2026|4|6|2012|8|9", "2026|4|7|2015|4|2"};
    QCOMPARE(rows(), QStringList{"2025|3|1|1990|2|2"} + club3 + club4Later);
    QCOMPARE(readFile("be.xml"), SampleFederation::LaterCensusDocument());
    QVERIFY(f->prompt.shown.isEmpty());
}

void tst_BeDat::downloadWithoutUsableAnswer_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QByteArray>("copy"); // "be.xml" afterwards
    QTest::addColumn<int>("messages");
    // Without a login no cookie exists, so DownloadBe sends nothing and shows nothing.
    QTest::newRow("not logged in: nothing requested")
        << "no cookie" << QByteArray("<missing>") << 0;
    QTest::newRow("empty answer") << "empty" << QByteArray("<missing>") << 1;
    QTest::newRow("session unknown to the intranet") << "refused" << QByteArray("<missing>") << 1;
    QTest::newRow("error page") << "page" << QByteArray("<missing>") << 1;
}

void tst_BeDat::downloadWithoutUsableAnswer() {
    QFETCH(QString, situation);
    QFETCH(QByteArray, copy);
    QFETCH(int, messages);
    ZelvorMain& m = *f->main;
    BestandStorage::InsertBestand(3, 2026, 1, 1990, 1, 1);
    BestandStorage::InsertBestand(4, 2026, 1, 1990, 3, 3);
    const QStringList before = rows();
    if (situation == "empty")
        f->sim.setAnswer(IntranetPath::Be, "");
    if (situation == "page")
        f->sim.setAnswer(IntranetPath::Be, "<html><p>Wartung</html>", 500);
    // "refused" skips the login and sets a cookie for a session the simulator does not know; every
    // other case except "no cookie" logs in properly.
    if (situation == "refused")
        m.Intranet().Sitzung().SetCookieHeader(MakeCookieHeader("unbekannt"));
    else if (situation != "no cookie")
        QVERIFY(m.Intranet().HttpLogin("12345", "geheim", false));
    f->sim.clearRequests();

    m.Intranet().DownloadBe();
    QCOMPARE(rows(), before);
    QCOMPARE(readFile("be.xml"), copy);
    // The count of 0 or 1 shows whether DownloadBe reached the intranet at all.
    QCOMPARE(f->sim.requests(IntranetPath::Be).size(), situation == "no cookie" ? 0 : 1);
    QCOMPARE(f->prompt.shown.size(), messages);
}

// Whatever the intranet answers that is not a census stored whole is said (but a census that
// names no club), and the copy of the last good census stays as it was.
void tst_BeDat::failedDownloadKeepsLastCopy_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message"); // its beginning
    // Every expected message starts with this text, and AddBadDownloadRows adds the simulator's
    // shared failure answers after it.
    const QString failed = "Die Bestandsdaten konnten nicht aus dem Intranet geladen werden: ";
    AddBadDownloadRows(failed);
    // The slow answer keeps the request running long enough for cancelProgressAfter(100) to press
    // Cancel; the expected text has no failure prefix.
    QTest::newRow("cancelled in the progress window")
        << "slow"
        << "Das Laden der Bestandsdaten wurde abgebrochen.\nDie gespeicherten Bestandsdaten "
           "bleiben unverändert.";
    QTest::newRow("user number only, no clubs")
        << "no-hash" << failed + "Die Antwort des Intranets enthält keine Bestandsdaten.";
    // Censuses from which nothing would be stored (served as they stand).
    const QString keinVerein =
        failed + "Die Bestandsdaten des Intranets gehören zu keinem der gespeicherten Vereine.";
    // Sets every idobject to 999, so no club in the census matches a stored one.
    QTest::newRow("clubs unknown here")
        << QString::fromLatin1(SampleFederation::LaterCensusDocument())
               .replace(QRegularExpression("idobject=\"[0-9]*\""), "idobject=\"999\"")
        << keinVerein;
    QTest::newRow("clubs without their id")
        << QString::fromLatin1(SampleFederation::LaterCensusDocument())
               .remove(QRegularExpression(" idobject=\"[0-9]*\""))
        << keinVerein;
    // a census that names no club (the user's clubs have none yet) is no failure: nothing said
    QTest::newRow("kvqperspectives without clubs")
        << "<kvqdat><kvqperspectives>\r\n</kvqperspectives></kvqdat>"
        << "";
    // The empty answer selects the case where a trigger makes storing fail, so the message uses
    // the storage text instead of the download text.
    QTest::newRow("census cannot be stored")
        << ""
        << "Die Bestandserhebungsdaten konnten nicht gespeichert werden: ";
}

void tst_BeDat::failedDownloadKeepsLastCopy() {
    QFETCH(QString, answer);
    QFETCH(QString, message);
    ZelvorMain& m = *f->main;
    // A good download first puts the first census into be.xml and BESTAND; every case must leave
    // that baseline as it is.
    QVERIFY(m.Intranet().HttpLogin("12345", "geheim", false));
    m.Intranet().DownloadBe();
    QCOMPARE(readFile("be.xml"), SampleFederation::CensusDocument());
    const QStringList before = rows();
    f->prompt.shown.clear();

    // The later census is queued so that a case that wrongly succeeded would show up as changed
    // rows.
    f->sim.setDocuments(SampleFederation::LoginDocument(), SampleFederation::LaterCensusDocument());
    if (answer.startsWith('<'))
        f->sim.setAnswer(IntranetPath::Be, answer.toLatin1());
    else
        QVERIFY(f->sim.setBadDownload(IntranetPath::Be, answer));
    // The trigger aborts every insert into BESTAND with 'voll', so storing fails after a
    // well-formed answer.
    if (answer.isEmpty())
        ExecSql("create trigger voll before insert on BESTAND begin select raise(abort, 'voll'); "
                "end");
    // The timeout is 2000 ms for slow and wrong-length answers and 30000 ms otherwise; elapsed
    // time must stay under that plus 3000, so under 5000 ms for slow.
    HttpClient::setDefaultTimeout(BadDownloadWait(answer));
    if (message.startsWith("Das Laden"))
        IntranetFixture::cancelProgressAfter(100);
    QElapsedTimer t;
    t.start();
    m.Intranet().DownloadBe();
    QVERIFY2(t.elapsed() < BadDownloadWait(answer) + 3000,
             qPrintable(QString::number(t.elapsed())));
    // The census that names no club expects no message at all.
    QCOMPARE(f->prompt.shown.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(f->prompt.shown[0].kind, Prompt::Kind::Exclamation);
        QVERIFY2(f->prompt.texts()[0].startsWith(message), qPrintable(f->prompt.texts()[0]));
    }
    // Only download failures check this ending; the cancel text already contains it, and the
    // storage failure text is not checked for it.
    if (message.startsWith("Die Bestandsdaten"))
        QVERIFY(f->prompt.texts()[0].endsWith(
            "\nDie gespeicherten Bestandsdaten bleiben unverändert."));
    QCOMPARE(rows(), before);
    QCOMPARE(readFile("be.xml"), SampleFederation::CensusDocument());
    // The pattern also matches leftover or hidden siblings such as be.xml.tmp or .be.xml, so only
    // be.xml itself may remain.
    QCOMPARE(QDir().entryList({"be.xml*", ".be.xml*"}, QDir::Files | QDir::Hidden),
             QStringList{"be.xml"});
}

void tst_BeDat::saveToFile() {
    ScriptedFileChooser chooser;
    ZelvorMain& m = *f->main;
    BestandStorage::InsertBestand(3, 2026, 1, 1990, 1, 1);
    const QString path = f->dir.file("bestand"); // no extension is added
    {
        // The 5000-byte old content means the exact comparison below also catches old bytes left
        // past the new end.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));
    }
    chooser.paths.enqueue(path);
    m.Intranet().BeXmlSpeichern();
    QCOMPARE(chooser.asked.size(), 1);
    QVERIFY(chooser.asked[0].save);
    QCOMPARE(chooser.asked[0].title, QString("Zelvor Bestandserhebungdaten speichern"));
    QCOMPARE(chooser.asked[0].filters, QStringList{"Zelvor Dateien (*.xml)"});
    QCOMPARE(readFile(path), m.Intranet().GenerateBeXML());
    // The chosen path is used as given, with no .xml added.
    QVERIFY(!QFile::exists(path + ".xml"));

    // Cancel writes nothing.
    QVERIFY(QFile::remove(path));
    m.Intranet().BeXmlSpeichern();
    QCOMPARE(chooser.asked.size(), 2);
    QVERIFY(!QFile::exists(path));
    QVERIFY(f->prompt.shown.isEmpty());
}

// QTEST_MAIN creates the application object and runs each private slot, with init and cleanup
// around every test function.
QTEST_MAIN(tst_BeDat)
#include "tst_BeDat.moc"
