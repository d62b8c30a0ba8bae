#include "IntranetFixture.h"

#include "intranet/IntranetProtocol.h"
#include "ui/DropList.h"
#include "ui/ProgressDialog.h"

#include <QApplication>
#include <QLabel>

// The census document: written for the selected club, read into BESTAND, downloaded from the
// intranet and saved to a file.
class tst_BeDat : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void writtenByteForByte();
    void clubWithoutCensus();
    void associationNames_data();
    void associationNames();
    void writtenDocumentReadsBack();
    void reading_data();
    void reading();
    void progressWindowPerAssociation();
    void downloadAndSecondDownload();
    void downloadWithoutUsableAnswer_data();
    void downloadWithoutUsableAnswer();
    void saveToFile();

private:
    // "year|club|association|birth year|men|women", ordered
    static QStringList rows();
    static void exec(const QString& sql, const QVariantList& binds = {});

    std::unique_ptr<IntranetFixture> f;
};

namespace {
// Pieces of a census document as the intranet sends it; values as text.
QByteArray bestand(const QByteArray& year, const QByteArray& jg, const QByteArray& frau,
                   const QByteArray& mann) {
    return "<Bestand><ErfassungsJahr>" + year + "</ErfassungsJahr><jahrgang>" + jg +
           "</jahrgang><aktiv_frau>" + frau + "</aktiv_frau><aktiv_mann>" + mann +
           "</aktiv_mann><passiv_frau/><passiv_mann/></Bestand>";
}
QByteArray block(int idobject, const QByteArray& name, const QByteArray& bestaende) {
    return "<sartblock><idobject>" + QByteArray::number(idobject) + "</idobject><Name>" + name +
           "</Name><sparten_nr>9</sparten_nr><bestandliste>" + bestaende +
           "</bestandliste></sartblock>";
}
QByteArray persp(int idobject, const QByteArray& blocks) {
    return "<perspective idobject=\"" + QByteArray::number(idobject) + "\"><sportarten>" + blocks +
           "</sportarten><kennzeichen>s</kennzeichen><op_id>1</op_id><benutzer>12345</benutzer>"
           "</perspective>";
}
QByteArray doc(const QByteArray& perspectives) {
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\" ?>\r\n"
           "<kvqdat><kvqperspectives>" +
           perspectives + "</kvqperspectives></kvqdat>";
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
} // namespace

void tst_BeDat::exec(const QString& sql, const QVariantList& binds) {
    Sql s;
    if (!s.Execute(sql, binds))
        qFatal("%s", qPrintable(s.GetLastError()));
}

QStringList tst_BeDat::rows() {
    QStringList out;
    for (const QStringList& r :
         IntranetFixture::rows("select ErfassungsJahr, Verein_ID, Verband_ID, jahrgang, "
                               "aktiv_mann, aktiv_frau from BESTAND order by ErfassungsJahr, "
                               "Verein_ID, Verband_ID, jahrgang, ID"))
        out << r.join('|');
    return out;
}

void tst_BeDat::init() {
    f = std::make_unique<IntranetFixture>();
    exec("insert into VEREIN (ID, OP_ID, KURZNAME, idobject) values (3, 4711, ?, 100101)",
         {QString("TSV Mühlbach")});
    exec("insert into VEREIN (ID, OP_ID, KURZNAME, idobject) values (4, 4712, ?, 100102)",
         {QString("SV Großenbrück")});
    const QList<QVariantList> verbaende{
        {1, "Gesamtverein", 0, 1}, {2, "Turnverband \"Bär\" & Co", 6, 54}, {5, "Fußball", 1, 16},
        {6, "Schwimmen", 7, 60},   {7, "Leichtathletik", 3, 28},           {8, "Tennis", 4, 51},
    };
    for (const QVariantList& v : verbaende)
        exec("insert into FACHVERBAND (ID, NAME, sparten_nr, idobject) values (?, ?, ?, ?)", v);
    f->main->PersDropList->Add(3, "TSV Mühlbach").Add(4, "SV Großenbrück");
    f->main->PersDropList->SetIndex(0);
    f->main->AktuellesErfassungsJahr = 2026;
    f->main->AktuellerBenutzer = "12345";
}

void tst_BeDat::cleanup() {
    f.reset();
}

void tst_BeDat::writtenByteForByte() {
    ZelvorMain& m = *f->main;
    m.InsertBestand(2026, 3, 5, 2008, 10, 2);
    m.InsertBestand(2026, 3, 1, 2008, 12, 7);
    m.InsertBestand(2026, 3, 1, 1958, 4, 3);
    m.InsertBestand(2026, 3, 2, 1958, 4, 3);
    m.InsertBestand(2026, 3, 9, 2000, 1, 0); // association without a row
    m.InsertBestand(2025, 3, 1, 1990, 1, 1); // other year
    m.InsertBestand(2026, 4, 1, 1990, 1, 1); // other club

    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\" ?>\r\n"
        "<kvqdat>\r\n"
        "\t<kvqperspectives>\r\n"
        "\t\t<perspective idobject=\"100101\">\r\n"
        "\t\t\t<sportarten>\r\n"
        "\t\t\t\t<sartblock>\r\n"
        "\t\t\t\t\t<idobject>1</idobject><Name>Gesamtverein</Name><sparten_nr>0</sparten_nr>"
        "<bestandliste>\r\n"
        "\t\t\t\t\t\t<Bestand>\r\n"
        "\t\t\t\t\t\t\t<ErfassungsJahr>2026</ErfassungsJahr><jahrgang>1958</jahrgang>"
        "<aktiv_frau>3</aktiv_frau><aktiv_mann>4</aktiv_mann><passiv_frau/><passiv_mann/>\r\n"
        "\t\t\t\t\t\t</Bestand><Bestand>\r\n"
        "\t\t\t\t\t\t\t<ErfassungsJahr>2026</ErfassungsJahr><jahrgang>2008</jahrgang>"
        "<aktiv_frau>7</aktiv_frau><aktiv_mann>12</aktiv_mann><passiv_frau/><passiv_mann/>\r\n"
        "\t\t\t\t\t\t</Bestand>\r\n"
        "\t\t\t\t\t</bestandliste>\r\n"
        "\t\t\t\t</sartblock><sartblock>\r\n"
        "\t\t\t\t\t<idobject>54</idobject><Name>Turnverband B\xe4r &amp; Co</Name>"
        "<sparten_nr>6</sparten_nr><bestandliste>\r\n"
        "\t\t\t\t\t\t<Bestand>\r\n"
        "\t\t\t\t\t\t\t<ErfassungsJahr>2026</ErfassungsJahr><jahrgang>1958</jahrgang>"
        "<aktiv_frau>3</aktiv_frau><aktiv_mann>4</aktiv_mann><passiv_frau/><passiv_mann/>\r\n"
        "\t\t\t\t\t\t</Bestand>\r\n"
        "\t\t\t\t\t</bestandliste>\r\n"
        "\t\t\t\t</sartblock><sartblock>\r\n"
        "\t\t\t\t\t<idobject>16</idobject><Name>Fu\xdf"
        "ball</Name><sparten_nr>1</sparten_nr><bestandliste>\r\n"
        "\t\t\t\t\t\t<Bestand>\r\n"
        "\t\t\t\t\t\t\t<ErfassungsJahr>2026</ErfassungsJahr><jahrgang>2008</jahrgang>"
        "<aktiv_frau>2</aktiv_frau><aktiv_mann>10</aktiv_mann><passiv_frau/><passiv_mann/>\r\n"
        "\t\t\t\t\t\t</Bestand>\r\n"
        "\t\t\t\t\t</bestandliste>\r\n"
        "\t\t\t\t</sartblock><sartblock>\r\n"
        "\t\t\t\t\t<idobject>0</idobject><Name></Name><sparten_nr>0</sparten_nr>"
        "<bestandliste>\r\n"
        "\t\t\t\t\t\t<Bestand>\r\n"
        "\t\t\t\t\t\t\t<ErfassungsJahr>2026</ErfassungsJahr><jahrgang>2000</jahrgang>"
        "<aktiv_frau>0</aktiv_frau><aktiv_mann>1</aktiv_mann><passiv_frau/><passiv_mann/>\r\n"
        "\t\t\t\t\t\t</Bestand>\r\n"
        "\t\t\t\t\t</bestandliste>\r\n"
        "\t\t\t\t</sartblock>\r\n"
        "\t\t\t</sportarten><kennzeichen>s</kennzeichen><op_id>4711</op_id>"
        "<benutzer>12345</benutzer>\r\n"
        "\t\t</perspective>\r\n"
        "\t</kvqperspectives>\r\n"
        "</kvqdat>";
    QCOMPARE(m.GenerateBeXML(), expected);
}

void tst_BeDat::clubWithoutCensus() {
    f->main->PersDropList->SetIndex(1);
    f->main->InsertBestand(2025, 4, 1, 1990, 1, 1); // last year's only
    QCOMPARE(f->main->GenerateBeXML(),
             QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\" ?>\r\n"
                        "<kvqdat>\r\n"
                        "\t<kvqperspectives>\r\n"
                        "\t\t<perspective idobject=\"100102\">\r\n"
                        "\t\t\t<sportarten></sportarten><kennzeichen>s</kennzeichen>"
                        "<op_id>4712</op_id><benutzer>12345</benutzer>\r\n"
                        "\t\t</perspective>\r\n"
                        "\t</kvqperspectives>\r\n"
                        "</kvqdat>"));
}

void tst_BeDat::associationNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("plain") << "Turnen" << QByteArray("Turnen");
    QTest::newRow("quoted word") << "Verband \"Turnen\" e.V." << QByteArray("Verband Turnen e.V.");
    QTest::newRow("quoted whole") << "\"Turnen\"" << QByteArray("Turnen");
    QTest::newRow("single quote") << "12\" Verband" << QByteArray("12 Verband");
    QTest::newRow("three quotes keep the middle") << "a\"b\"c\"d" << QByteArray("ab&quot;cd");
    QTest::newRow("a-umlaut one byte") << "Bär" << QByteArray("B\xe4r");
    QTest::newRow("lacking in ISO-8859-1") << "Verband €" << QByteArray("Verband &#x1f;");
    QTest::newRow("special characters") << "Rad & <Kraft>" << QByteArray("Rad &amp; &lt;Kraft&gt;");
}

void tst_BeDat::associationNames() {
    QFETCH(QString, name);
    QFETCH(QByteArray, written);
    exec("update FACHVERBAND set NAME = ? where ID = 6", {name});
    f->main->InsertBestand(2026, 3, 6, 1990, 1, 1);
    const QByteArray xml = f->main->GenerateBeXML();
    QVERIFY2(xml.contains("<idobject>60</idobject><Name>" + written + "</Name><sparten_nr>7<"),
             xml.constData());
}

void tst_BeDat::writtenDocumentReadsBack() {
    ZelvorMain& m = *f->main;
    m.InsertBestand(2026, 3, 1, 1958, 4, 3);
    m.InsertBestand(2026, 3, 5, 1958, 4, 0);
    m.InsertBestand(2026, 3, 2, 2010, 0, 3);
    const QStringList before = rows();
    const QByteArray xml = m.GenerateBeXML();
    m.ClearBe(2026, 3);
    QVERIFY(rows().isEmpty());
    m.ParseBeDat(xml);
    QCOMPARE(rows(), before);
    QVERIFY(f->prompt.shown.isEmpty());
}

void tst_BeDat::reading_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("message"); // start of the one message; empty: none

    // Stored before: club 3 this year (replaced when the document has club 3) and last year,
    // club 4 this year.
    const QString c3last = "2025|3|1|1990|2|2";
    const QString c3 = "2026|3|1|1990|1|1";
    const QString c4 = "2026|4|1|1990|3|3";

    QTest::newRow("year of the document differs")
        << doc(persp(100101, block(1, "Gesamtverein", bestand("2015", "1990", "5", "6")) +
                                 block(16,
                                       "Fu\xdf"
                                       "ball",
                                       bestand("2015", "2008", "2", "10"))))
        << QStringList{c3last, "2026|3|1|1990|6|5", "2026|3|5|2008|10|2", c4} << "";
    QTest::newRow("second club only")
        << doc(persp(100102, block(60, "Schwimmen", bestand("2026", "2001", "6", "5"))))
        << QStringList{c3last, c3, "2026|4|6|2001|5|6"} << "";
    QTest::newRow("two perspectives of one club: the second wins")
        << doc(persp(100101, block(1, "G", bestand("2026", "1990", "1", "1"))) +
               persp(100101, block(1, "G", bestand("2026", "1991", "8", "7"))))
        << QStringList{c3last, "2026|3|1|1991|7|8", c4} << "";
    QTest::newRow("empty sportarten deletes the year")
        << doc(persp(100101, "")) << QStringList{c3last, c4} << "";
    QTest::newRow("unknown club and association under 0")
        << doc(persp(999999, block(77, "X", bestand("2026", "1990", "1", "2"))))
        << QStringList{c3last, "2026|0|0|1990|2|1", c3, c4} << "";
    QTest::newRow("numbers from leading digits")
        << doc(persp(100101, block(1, "G",
                                   "<Bestand><jahrgang>19x5</jahrgang><aktiv_mann>x</aktiv_mann>"
                                   "</Bestand>")))
        << QStringList{c3last, "2026|3|1|19|0|0", c4} << "";
    QTest::newRow("list items whatever their names")
        << QByteArray("<wurzel><kvqperspectives><club idobject=\"100101\"><sportarten><s>"
                      "<idobject>54</idobject><bestandliste><j><jahrgang>1977</jahrgang>"
                      "<aktiv_mann>1</aktiv_mann><aktiv_frau>2</aktiv_frau></j></bestandliste>"
                      "</s></sportarten></club></kvqperspectives></wurzel>")
        << QStringList{c3last, "2026|3|2|1977|1|2", c4} << "";
    QTest::newRow("not well-formed: nothing stored")
        << QByteArray(doc(persp(100101, "")).chopped(9)) << QStringList{c3last, c3, c4}
        << "XML parsing error: ";
    QTest::newRow("an HTML page") << QByteArray("<html><body><p>Fehler<br></p></body></html>")
                                  << QStringList{c3last, c3, c4} << "XML parsing error: ";
    QTest::newRow("empty text") << QByteArray() << QStringList{c3last, c3, c4} << "";
}

void tst_BeDat::reading() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, expected);
    QFETCH(QString, message);
    ZelvorMain& m = *f->main;
    m.InsertBestand(2025, 3, 1, 1990, 2, 2);
    m.InsertBestand(2026, 3, 1, 1990, 1, 1);
    m.InsertBestand(2026, 4, 1, 1990, 3, 3);
    m.ParseBeDat(text);
    QCOMPARE(rows(), expected);
    if (message.isEmpty()) {
        QVERIFY(f->prompt.shown.isEmpty());
    } else {
        QCOMPARE(f->prompt.shown.size(), 1);
        QCOMPARE(f->prompt.shown[0].kind, Prompt::Kind::Exclamation);
        QVERIFY2(f->prompt.shown[0].text.startsWith(message), qPrintable(f->prompt.texts()[0]));
        QVERIFY(f->prompt.shown[0].text.size() > message.size()); // the parser's text follows
    }
}

void tst_BeDat::progressWindowPerAssociation() {
    // What the progress window shows while the rows are stored.
    QStringList seen;
    QTimer watch;
    watch.setInterval(0);
    connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<WithProgressDialog*>(w); p && p->isVisible()) {
                const QString s = p->windowTitle() + " / " + p->StatusTxt->text();
                if (seen.isEmpty() || seen.last() != s)
                    seen << s;
            }
    });
    watch.start();
    f->main->ParseBeDat(doc(
        persp(100101, block(16,
                            "Fu\xdf"
                            "ball",
                            bestand("2026", "1990", "1", "1") + bestand("2026", "1991", "1", "1")) +
                          block(54, "Turnen", bestand("2026", "1990", "1", "1")) +
                          block(51, "Tennis", ""))));
    watch.stop();
    QCOMPARE(seen, QStringList({"BE-Daten Importieren / BE-Daten für TSV Mühlbach, Sparte "
                                "Fußball speichern",
                                "BE-Daten Importieren / BE-Daten für TSV Mühlbach, Sparte "
                                "Turnen speichern",
                                // drawn as it opens, also for an association without rows
                                "BE-Daten Importieren / BE-Daten für TSV Mühlbach, Sparte "
                                "Tennis speichern"}));
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(!(qobject_cast<WithProgressDialog*>(w) && w->isVisible()));
}

void tst_BeDat::downloadAndSecondDownload() {
    ZelvorMain& m = *f->main;
    m.InsertBestand(2025, 3, 1, 1990, 2, 2); // last year's census stays
    m.InsertBestand(2026, 3, 1, 1800, 9, 9); // this year's is replaced
    QVERIFY(m.HttpLogin("12345", "geheim", false));
    f->sim.clearRequests();

    m.DownloadBe();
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
    QCOMPARE(rows(), QStringList{"2025|3|1|1990|2|2"} + club3 + club4);
    QCOMPARE(readFile("be.xml"), SampleFederation::CensusDocument());
    const auto sent = f->sim.requests(IntranetPath::Be);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].method, QByteArray("GET"));
    QCOMPARE(IntranetFixture::sentLine(sent[0], "Cookie"), m.CookieHeader.trimmed());
    QCOMPARE(IntranetFixture::sentLine(sent[0], "User-Agent"),
             QString("User-Agent: Zelvor v.4.01"));

    // A later download in which the second club's census changed.
    f->sim.setDocuments(SampleFederation::LoginDocument(), SampleFederation::LaterCensusDocument());
    m.DownloadBe();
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
    QTest::newRow("not logged in: nothing requested")
        << "no cookie" << QByteArray("<missing>") << 0;
    QTest::newRow("empty answer") << "empty" << QByteArray() << 0;
    QTest::newRow("session unknown to the intranet") << "refused" << QByteArray() << 0;
    QTest::newRow("error page") << "page" << QByteArray("<html><p>Wartung</html>") << 1;
}

void tst_BeDat::downloadWithoutUsableAnswer() {
    QFETCH(QString, situation);
    QFETCH(QByteArray, copy);
    QFETCH(int, messages);
    ZelvorMain& m = *f->main;
    m.InsertBestand(2026, 3, 1, 1990, 1, 1);
    m.InsertBestand(2026, 4, 1, 1990, 3, 3);
    const QStringList before = rows();
    if (situation == "empty")
        f->sim.setAnswer(IntranetPath::Be, "");
    if (situation == "page")
        f->sim.setAnswer(IntranetPath::Be, copy, 500);
    if (situation == "refused")
        m.CookieHeader = MakeCookieHeader("unbekannt");
    else if (situation != "no cookie")
        QVERIFY(m.HttpLogin("12345", "geheim", false));
    f->sim.clearRequests();

    m.DownloadBe();
    QCOMPARE(rows(), before);
    QCOMPARE(readFile("be.xml"), copy);
    QCOMPARE(f->sim.requests(IntranetPath::Be).size(), situation == "no cookie" ? 0 : 1);
    QCOMPARE(f->prompt.shown.size(), messages);
}

void tst_BeDat::saveToFile() {
    ScriptedFileChooser chooser;
    ZelvorMain& m = *f->main;
    m.InsertBestand(2026, 3, 1, 1990, 1, 1);
    const QString path = f->dir.file("bestand"); // no extension is added
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));
    }
    chooser.paths.enqueue(path);
    m.BeXmlSpeichern();
    QCOMPARE(chooser.asked.size(), 1);
    QVERIFY(chooser.asked[0].save);
    QCOMPARE(chooser.asked[0].title, QString("Zelvor Bestandserhebungdaten speichern"));
    QCOMPARE(chooser.asked[0].filters, QStringList{"Zelvor Dateien (*.xml)"});
    QCOMPARE(readFile(path), m.GenerateBeXML());
    QVERIFY(!QFile::exists(path + ".xml"));

    // Cancel writes nothing.
    QVERIFY(QFile::remove(path));
    m.BeXmlSpeichern();
    QCOMPARE(chooser.asked.size(), 2);
    QVERIFY(!QFile::exists(path));
    QVERIFY(f->prompt.shown.isEmpty());
}

QTEST_MAIN(tst_BeDat)
#include "tst_BeDat.moc"
