/*
 * Exercises IntranetSimulator directly over HTTP with HttpClient, without IntranetClient. The
 * tests cover the challenge login and cookie session, the per-path answers without a session, the
 * upload, activity and close rules with their scripted refusals, the content of SampleFederation's
 * sample documents, loading a data folder, and the standalone zelvor-intranet-sim executable. The
 * static login helper performs the GET-then-POST handshake and returns the cookie line, which each
 * later request adds as a header. Every test builds its own simulator, except executable, which
 * talks to a separate process on a free port it has probed for.
 */
#include "core/Md5.h"
#include "core/XmlTree.h"
#include "core/intranet/IntranetProtocol.h"
#include "intranet/HttpClient.h"
#include "intranet/sim/IntranetSimulator.h"
#include "support/RequiredSkip.h"

#include <QProcess>
#include <QSet>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

// The intranet simulator itself: its protocol, its sample federation and the executable.
class tst_IntranetSimulator : public QObject {
    Q_OBJECT
private slots:
    void protocolOfASession();
    void answersWithoutSession_data();
    void answersWithoutSession();
    void uploadsAndClose();
    void sampleLoginDocument();
    void sampleCensusDocument();
    void dataFolder();
    void executable();

private:
    // GET of the login page and POST of the response; returns the client's cookie line.
    static QString login(const QString& base, const QString& user, const QString& password);
};

namespace {
// A census document of one club with one birth year, as the program writes it.
QByteArray censusOf(const QByteArray& orgid, const QByteArray& user) {
    // One block with sparten_nr 0 and a single birth year, 1990, in 2026. orgid goes into the
    // perspective's idobject attribute and user into benutzer; uploadsAndClose varies both to
    // provoke refusals. The &amp; keeps the name well-formed XML.
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\" ?>\r\n"
           "<kvqdat><kvqperspectives><perspective idobject=\"" +
           orgid +
           "\"><sportarten><sartblock><idobject>1</idobject><Name>Gesamtverein &amp; Co</Name>"
           "<sparten_nr>0</sparten_nr><bestandliste><Bestand><ErfassungsJahr>2026"
           "</ErfassungsJahr><jahrgang>1990</jahrgang><aktiv_frau>1</aktiv_frau><aktiv_mann>2"
           "</aktiv_mann><passiv_frau/><passiv_mann/></Bestand></bestandliste></sartblock>"
           "</sportarten><kennzeichen>s</kennzeichen><op_id>4711</op_id><benutzer>" +
           user + "</benutzer></perspective></kvqperspectives></kvqdat>";
}
} // namespace

QString tst_IntranetSimulator::login(const QString& base, const QString& user,
                                     const QString& password) {
    // The first Execute is the GET of the login page, which carries the challenge and sets the
    // session cookie.
    HttpClient http(base + IntranetPath::Auth);
    const QByteArray page = http.Execute();
    // The offset 24 is the length of the searched text up to and including the opening quote. For
    // value="abc" the slice up to the next quote gives "abc". If the field is absent the challenge
    // stays empty and the login is still posted, which the no-challenge case relies on.
    const qsizetype at = page.indexOf("name=\"challenge\" value=\"");
    const QByteArray challenge =
        at < 0 ? QByteArray() : page.mid(at + 24, page.indexOf('"', at + 24) - at - 24);
    // The session id from this first answer becomes the cookie for the POST and for every later
    // request.
    const QString cookie = MakeCookieHeader(GetSID(http.GetHeaderText()));
    http.AddHeaders(cookie);
    // response = md5hex(user + ':' + challenge + ':' + md5hex(password)), so the password itself
    // never goes over the wire.
    const QByteArray response =
        md5hex(user.toUtf8() + ':' + challenge + ':' + md5hex(password).toLatin1()).toLatin1();
    http.Post("username=" + user.toUtf8() + "&response=" + response + "&challenge=" + challenge);
    // An empty string means refused, so callers test isEmpty.
    return http.Execute().contains(LoginSuccessText) ? cookie : QString();
}

void tst_IntranetSimulator::protocolOfASession() {
    IntranetSimulator sim;
    QVERIFY(sim.listen());
    QVERIFY(sim.baseUrl().startsWith("http://127.0.0.1:"));

    HttpClient page(sim.baseUrl() + IntranetPath::Auth);
    const QByteArray html = page.Execute();
    QVERIFY(html.contains("<input type=\"hidden\" name=\"challenge\" value=\""));
    QVERIFY(!html.contains("erfolgreich"));
    // GetSID keeps the path attribute as part of the value.
    QVERIFY(GetSID(page.GetHeaderText()).endsWith("; path=/"));

    // A wrong password and a wrong user number are both refused.
    QVERIFY(login(sim.baseUrl(), "12345", "falsch").isEmpty());
    QVERIFY(login(sim.baseUrl(), "1234", "geheim").isEmpty());
    const QString cookie = login(sim.baseUrl(), "12345", "geheim");
    QVERIFY(!cookie.isEmpty());

    // a session that is logged in: "angemeldet" without challenge, downloads and uploads work
    HttpClient again(sim.baseUrl() + IntranetPath::Auth);
    again.AddHeaders(cookie);
    const QByteArray second = again.Execute();
    QVERIFY(second.contains("angemeldet"));
    QVERIFY(!second.contains("challenge"));

    HttpClient verein(sim.baseUrl() + IntranetPath::Verein);
    verein.AddHeaders(cookie);
    // The first club download returns LoginDocument. Every later one returns LoginDocumentUpdate,
    // as the two equal calls that follow show.
    QCOMPARE(verein.ExecuteDownload(), SampleFederation::LoginDocument());
    // from the second download on the first club has changed
    const QByteArray update = SampleFederation::LoginDocumentUpdate();
    QVERIFY(update.contains("<Kurzname>TSV M\xfchlbach 1921</Kurzname>"));
    QCOMPARE(verein.ExecuteDownload(), update);
    QCOMPARE(verein.ExecuteDownload(), update);
    HttpClient be(sim.baseUrl() + IntranetPath::Be);
    be.AddHeaders(cookie);
    QCOMPARE(be.ExecuteDownload(), SampleFederation::CensusDocument());
    HttpClient put(sim.baseUrl() + IntranetPath::PutBe);
    put.AddHeaders(cookie);
    // a document without a census is refused, a census of the club accepted
    put.Post("username=12345&orgid=100101&httpstream=<kvqdat/>");
    QVERIFY(put.Execute().contains("<exception>Die Bestandsdaten sind fehlerhaft."));
    put.Post("username=12345&orgid=100101&httpstream=" + censusOf("100101", "12345"));
    QCOMPARE(put.Execute(), IntranetSimulator::uploadOk());

    // scripted exception answer, ISO-8859-1
    sim.setAnswer(IntranetPath::PutBe, IntranetSimulator::uploadException("Jahrg\xe4nge fehlen"));
    QVERIFY(put.Execute().contains("<exception>Jahrg\xe4nge fehlen</exception>"));

    // no challenge, refused login
    sim.setNoChallenge(true);
    HttpClient bare(sim.baseUrl() + IntranetPath::Auth);
    const QByteArray noChallenge = bare.Execute();
    QVERIFY(!noChallenge.contains("challenge"));
    QVERIFY(!noChallenge.contains("angemeldet"));
    QVERIFY(!login(sim.baseUrl(), "12345", "geheim").isEmpty());
    sim.setRefuseLogin(true);
    QVERIFY(login(sim.baseUrl(), "12345", "geheim").isEmpty());
}

void tst_IntranetSimulator::uploadsAndClose() {
    IntranetSimulator sim;
    QVERIFY(sim.listen());
    const QString cookie = login(sim.baseUrl(), "12345", "geheim");
    QVERIFY(!cookie.isEmpty());
    // A fresh HttpClient for each request, always with the session cookie, so no state is carried
    // between posts except the cookie.
    const auto post = [&](const char* path, const QByteArray& body) {
        HttpClient http(sim.baseUrl() + path);
        http.AddHeaders(cookie);
        http.Post(body);
        return http.Execute();
    };
    const QByteArray ok = IntranetSimulator::uploadOk();

    // activities: the delete empties the list, each add appends its name as sent
    QCOMPARE(post(IntranetPath::Saktiv, "aktion=aktiv_add&orgid=100101&aktivitaet_neu=Alt"), ok);
    QCOMPARE(post(IntranetPath::Saktiv, "aktion=akt_delete&orgid=100101"), ok);
    QCOMPARE(post(IntranetPath::Saktiv, "aktion=aktiv_add&orgid=100101&aktivitaet_neu=Eltern & "
                                        "Kind"),
             ok);
    QCOMPARE(post(IntranetPath::Saktiv, "aktion=aktiv_add&orgid=100101&aktivitaet_neu=a=b%"), ok);
    QCOMPARE(sim.club("100101").activities, (QList<QByteArray>{"Eltern & Kind", "a=b%"}));
    // An empty name and an unknown action are both answered with an exception.
    QVERIFY(post(IntranetPath::Saktiv, "aktion=aktiv_add&orgid=100101&aktivitaet_neu=")
                .contains("<exception>"));
    QVERIFY(post(IntranetPath::Saktiv, "aktion=loeschen&orgid=100101").contains("<exception>"));
    // the second add after a delete is refused as scripted
    sim.setRefuseActivityAdd(2, "Nicht erlaubt");
    QCOMPARE(post(IntranetPath::Saktiv, "aktion=akt_delete&orgid=100101"), ok);
    QCOMPARE(post(IntranetPath::Saktiv, "aktion=aktiv_add&orgid=100101&aktivitaet_neu=A"), ok);
    QVERIFY(post(IntranetPath::Saktiv, "aktion=aktiv_add&orgid=100101&aktivitaet_neu=B")
                .contains("<exception>Nicht erlaubt</exception>"));
    QCOMPARE(sim.club("100101").activities, QList<QByteArray>{"A"});

    // close: only after a census, with all five confirmations, once
    const QByteArray close = "username=12345&orgid=100101&adr_check=1&vst_check=1&"
                             "gesamt_check=1&fach_check=1&aktiv_check=1";
    // A close request fails while no census has been stored.
    QVERIFY(post(IntranetPath::Abschluss, close).contains("keine Bestandsdaten"));
    // the census must be the club's own and name the user
    QVERIFY(post(IntranetPath::PutBe,
                 "username=12345&orgid=100101&httpstream=" + censusOf("100102", "12345"))
                .contains("fehlerhaft"));
    QVERIFY(post(IntranetPath::PutBe,
                 "username=12345&orgid=100101&httpstream=" + censusOf("100101", "99999"))
                .contains("fehlerhaft"));
    // An unterminated document is refused as "kein XML", and none of the three refusals stored
    // anything.
    QVERIFY(post(IntranetPath::PutBe, "username=12345&orgid=100101&httpstream=<kvqdat>")
                .contains("kein XML"));
    QVERIFY(sim.club("100101").census.isEmpty());
    QCOMPARE(post(IntranetPath::PutBe,
                  "username=12345&orgid=100101&httpstream=" + censusOf("100101", "12345")),
             ok);
    QCOMPARE(sim.club("100101").census, censusOf("100101", "12345"));
    // One confirmation set to 0 is enough to refuse the close, and the club stays open.
    QByteArray unconfirmed = close;
    unconfirmed.replace("fach_check=1", "fach_check=0");
    QVERIFY(post(IntranetPath::Abschluss, unconfirmed).contains("nicht alle Angaben"));
    QVERIFY(!sim.club("100101").closed);
    QCOMPARE(post(IntranetPath::Abschluss, close), ok);
    QVERIFY(sim.club("100101").closed);
    // A second close and any census upload after the close are refused.
    QVERIFY(post(IntranetPath::Abschluss, close).contains("abgeschlossen"));
    QVERIFY(post(IntranetPath::PutBe,
                 "username=12345&orgid=100101&httpstream=" + censusOf("100101", "12345"))
                .contains("bereits abgeschlossen"));

    // club document: the five containers and the user number
    const QByteArray club = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\" "
                            "?>\r\n<kvqdat><kvqperspectives><verein><idobject>100101</idobject>"
                            "<Name>TSV &amp; M\xfchlbach &#x1f;</Name><benutzer>12345</benutzer>"
                            "<adressen></adressen><konten></konten><verbindungen></verbindungen>"
                            "<funktionsinhaber></funktionsinhaber><verein26liste></verein26liste>"
                            "</verein></kvqperspectives></kvqdat>";
    // A document without a club is faulty, and a benutzer other than the posting user gives
    // "Falscher Benutzer".
    QVERIFY(post(IntranetPath::PutVerein, "username=12345&httpstream=<kvqdat/>")
                .contains("fehlerhaft"));
    QVERIFY(post(IntranetPath::PutVerein, "username=54321&httpstream=" + club)
                .contains("Falscher Benutzer"));
    QCOMPARE(post(IntranetPath::PutVerein, "username=12345&httpstream=" + club), ok);
    // The accepted document is stored byte for byte.
    QCOMPARE(sim.club("100101").clubDocument, club);
}

void tst_IntranetSimulator::answersWithoutSession_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("exception");
    // Downloads are GETs and answer 403 with an empty body. Uploads, activities and close are
    // POSTs and answer 200 with an exception element.
    QTest::newRow("login document") << QByteArray(IntranetPath::Verein) << 403 << false;
    QTest::newRow("census") << QByteArray(IntranetPath::Be) << 403 << false;
    QTest::newRow("club upload") << QByteArray(IntranetPath::PutVerein) << 200 << true;
    QTest::newRow("census upload") << QByteArray(IntranetPath::PutBe) << 200 << true;
    QTest::newRow("activities") << QByteArray(IntranetPath::Saktiv) << 200 << true;
    QTest::newRow("census close") << QByteArray(IntranetPath::Abschluss) << 200 << true;
}

void tst_IntranetSimulator::answersWithoutSession() {
    QFETCH(QByteArray, path);
    QFETCH(int, status);
    QFETCH(bool, exception);
    IntranetSimulator sim;
    QVERIFY(sim.listen());
    HttpClient http(sim.baseUrl() + QString::fromLatin1(path));
    // A cookie the simulator never issued counts as having no session.
    http.AddHeaders(MakeCookieHeader("unbekannt; path=/"));
    // The exception flag also decides between POST and GET: Post turns the request into a POST.
    if (exception)
        http.Post("username=12345");
    const QByteArray body = http.Execute();
    QCOMPARE(http.GetStatusCode(), status);
    if (exception)
        QVERIFY(body.contains("<exception>"));
    else
        QVERIFY(body.isEmpty());
}

void tst_IntranetSimulator::sampleLoginDocument() {
    const QByteArray bytes = SampleFederation::LoginDocument();
    QVERIFY(bytes.contains("M\xfchlbach")); // ISO-8859-1 bytes
    // The UTF-8 form of the same letter must not appear, so the document was not re-encoded.
    QVERIFY(!bytes.contains("\xc3\xbc"));
    const XmlNode root = ParseXml(bytes).FirstElement();
    QCOMPARE(root["logininfo"]["benutzer"].GetText(), QString("12345"));
    // The stored hash is md5hex of "geheim", the password login() uses in these tests.
    QCOMPARE(root["logininfo"]["userMD5"].GetText(), md5hex(QString("geheim")));

    QSet<QString> sparten;
    for (const XmlNode* s : root["kvqsportarten"].Elements())
        sparten << (*s)["sparten_nr"].GetText();
    QVERIFY(sparten.contains("0"));
    QSet<QString> arten;
    for (const XmlNode* a : root["FKT_ARTEN"].Elements())
        arten << (*a)["art"].GetText();
    QVERIFY(arten.contains("20") && arten.contains("502"));

    // Two clubs, each with every container the client imports filled in, and every function holder
    // with at least one function.
    const auto clubs = root["kvqperspectives"].Elements();
    QCOMPARE(clubs.size(), 2);
    for (const XmlNode* p : clubs) {
        const XmlNode& v = (*p)["verein"];
        QVERIFY(!v["idobject"].GetText().isEmpty());
        QVERIFY(!v["Kurzname"].GetText().isEmpty());
        QVERIFY(!v["konten"]["kontoblock"]["IBAN"].GetText().isEmpty());
        QVERIFY(!v["Freistellungen"]["Freistellung"]["FinanzAmt"].GetText().isEmpty());
        QVERIFY(v["verbindungen"].GetCount() > 0);
        QVERIFY(v["adressen"].GetCount() > 0);
        QVERIFY(v["funktionsinhaber"].GetCount() > 0);
        QVERIFY(v["verein26liste"].GetCount() > 0);
        QVERIFY((*p)["verbaende"].GetCount() > 0);
        for (const XmlNode* person : v["funktionsinhaber"].Elements())
            QVERIFY((*person)["funktionen"].GetCount() > 0);
    }
    // The first club's short name here is the one LoginDocumentUpdate changes.
    QCOMPARE(clubs[0]->operator[]("verein")["Kurzname"].GetText(), QString("TSV Mühlbach"));
}

void tst_IntranetSimulator::sampleCensusDocument() {
    const XmlNode root = ParseXml(SampleFederation::CensusDocument()).FirstElement();
    const auto clubs = root["kvqperspectives"].Elements();
    QCOMPARE(clubs.size(), 2);
    QStringList ids;
    for (const XmlNode* p : clubs) {
        ids << p->Attr("idobject");
        const auto blocks = (*p)["sportarten"].Elements();
        QVERIFY(blocks.size() >= 2);
        // Block 0, sparten_nr 0, is the whole club. Every birth year in any block, block 0
        // included, must also appear in its list.
        QCOMPARE((*blocks[0])["sparten_nr"].GetText(), QString("0"));
        // every birth year of an association is one of the whole club's
        QSet<QString> whole;
        for (const XmlNode* b : (*blocks[0])["bestandliste"].Elements())
            whole << (*b)["jahrgang"].GetText();
        for (const XmlNode* block : blocks)
            for (const XmlNode* b : (*block)["bestandliste"].Elements())
                QVERIFY(whole.contains((*b)["jahrgang"].GetText()));
    }
    // The clubs come in this order.
    QCOMPARE(ids, QStringList({"100101", "100102"}));
}

void tst_IntranetSimulator::dataFolder() {
    QTemporaryDir data;
    IntranetSimulator sim;
    QString error;
    // An empty folder fails, and the error names the missing kvqdat.xml.
    QVERIFY(!sim.loadDataFolder(data.path(), &error));
    QVERIFY(error.contains("kvqdat.xml"));

    QFile doc(data.filePath("kvqdat.xml"));
    QVERIFY(doc.open(QIODevice::WriteOnly));
    // A minimal login document: user 777 and the hash of "pw".
    doc.write("<kvqdat><logininfo><benutzer>777</benutzer><userMD5>" +
              md5hex(QString("pw")).toLatin1() + "</userMD5></logininfo></kvqdat>");
    doc.close();
    QVERIFY(sim.loadDataFolder(data.path(), &error));
    QCOMPARE(sim.userNumber(), QString("777"));
    QVERIFY(sim.listen());
    // After loading, the sample user is no longer accepted and only the folder's user can log in.
    QVERIFY(login(sim.baseUrl(), "12345", "geheim").isEmpty());
    const QString cookie = login(sim.baseUrl(), "777", "pw");
    QVERIFY(!cookie.isEmpty());
    HttpClient be(sim.baseUrl() + IntranetPath::Be);
    be.AddHeaders(cookie);
    // Without be.xml the census download is empty but still answers 200.
    QCOMPARE(be.ExecuteDownload(), QByteArray()); // no be.xml: an empty census
    QCOMPARE(be.GetStatusCode(), 200);
    HttpClient verein(sim.baseUrl() + IntranetPath::Verein);
    verein.AddHeaders(cookie);
    // Without kvqdat2.xml every club download returns the same document.
    QCOMPARE(verein.ExecuteDownload(), verein.ExecuteDownload()); // no kvqdat2.xml

    // kvqdat2.xml: the login document from the second download on
    QFile later(data.filePath("kvqdat2.xml"));
    QVERIFY(later.open(QIODevice::WriteOnly));
    later.write("<kvqdat><logininfo><benutzer>777</benutzer></logininfo><neu/></kvqdat>");
    later.close();
    // The download right after the reload still lacks <neu/> and the next one has it, so the
    // switch counts from this reload.
    QVERIFY(sim.loadDataFolder(data.path(), &error));
    QVERIFY(!verein.ExecuteDownload().contains("<neu/>"));
    QVERIFY(verein.ExecuteDownload().contains("<neu/>"));
}

void tst_IntranetSimulator::executable() {
    // The executable is expected in the parent of the test binary's directory.
    const QString program = QCoreApplication::applicationDirPath() + "/../zelvor-intranet-sim";
    if (!QFile::exists(program))
        ZELVOR_SKIP_UNLESS_REQUIRED("zelvor-intranet-sim not built beside the tests");
    // Port 0 lets the system pick a free port; the probe is closed again so the simulator can bind
    // the same one.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();

    QProcess sim;
    // Each option is checked below: --closed makes the census upload "bereits abgeschlossen",
    // --refuse-activity 1 refuses the first add, --bad-be 500 sets the status, and --bad-verein
    // empty gives an empty body with status 200.
    sim.start(program,
              {"--port", QString::number(port), "--challenge", "4f2a9c", "--closed", "100101",
               "--refuse-activity", "1", "--bad-be", "500", "--bad-verein", "empty"});
    // The process gets up to ten seconds to print its first line, which has to contain "bereit"
    // before any request is sent.
    QVERIFY(sim.waitForReadyRead(10000));
    const QByteArray ready = sim.readLine();
    QVERIFY2(ready.contains("bereit"), ready.constData());
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    const QString cookie = login(base, SampleFederation::User, SampleFederation::Password);
    QVERIFY(!cookie.isEmpty());
    // as scripted: the census of the club is closed, the first activity refused
    HttpClient put(base + IntranetPath::PutBe);
    put.AddHeaders(cookie);
    put.Post("username=12345&orgid=100101&httpstream=" + censusOf("100101", "12345"));
    QVERIFY(put.Execute().contains("bereits abgeschlossen"));
    HttpClient add(base + IntranetPath::Saktiv);
    add.AddHeaders(cookie);
    add.Post("aktion=aktiv_add&orgid=100101&aktivitaet_neu=Yoga");
    QVERIFY(add.Execute().contains("<exception>"));
    // the two downloads answer badly
    HttpClient be(base + IntranetPath::Be);
    be.AddHeaders(cookie);
    be.ExecuteDownload();
    QCOMPARE(be.GetStatusCode(), 500);
    HttpClient verein(base + IntranetPath::Verein);
    verein.AddHeaders(cookie);
    QCOMPARE(verein.ExecuteDownload(), QByteArray());
    QCOMPARE(verein.GetStatusCode(), 200);
    sim.kill();
    sim.waitForFinished();

    // A port of 0 and an unknown --bad-be kind must each end the process with a nonzero exit code.
    for (const QStringList& arguments :
         {QStringList{"--port", "0"}, QStringList{"--bad-be", "kaputt"}}) {
        QProcess bad;
        bad.start(program, arguments);
        QVERIFY(bad.waitForFinished(10000));
        QVERIFY(bad.exitCode() != 0);
    }
}

QTEST_MAIN(tst_IntranetSimulator)
#include "tst_IntranetSimulator.moc"
