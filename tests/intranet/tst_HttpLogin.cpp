/*
 * Exercises the intranet client's HTTP login against the simulator that IntranetFixture provides.
 * Each test builds a fresh fixture, then shapes the simulator's behaviour or the base URL. It
 * calls HttpLogin or LoginVorUpload through f.main->Intranet() and inspects three things: the
 * recorded requests, the session's cookie header, and the prompts shown. A login is a GET of the
 * auth page followed by a POST of username, response and challenge, so most checks count those two
 * requests and read their headers and form fields. Several cases also bound the elapsed time to
 * show that cancels and timeouts cut the wait short.
 */
#include "IntranetFixture.h"

#include "core/Md5.h"
#include "core/intranet/IntranetProtocol.h"
#include "core/intranet/LoginDocument.h"

#include <QElapsedTimer>
#include <QTcpServer>

// The intranet login against the simulator: challenge and response, the session cookie, the
// failures the user sees, and the login that precedes an upload.
class tst_HttpLogin : public QObject {
    Q_OBJECT
private slots:
    void exchangeWithChallengeAndCookie();
    void storedHashIsUsedAsIs();
    void refusedLoginShowsNothing_data();
    void refusedLoginShowsNothing();
    void unreachableIntranetShowsClientError();
    void cancelInProgressWindow();
    void postWithoutAnswerIsNoWrongPassword_data();
    void postWithoutAnswerIsNoWrongPassword();
    void loginBeforeUploadSaysWhatFailed_data();
    void loginBeforeUploadSaysWhatFailed();
    void alreadyLoggedInShortcut_data();
    void alreadyLoggedInShortcut();
    void pageWithoutChallengePostsEmptyChallenge();
    void loginWithoutNewSidKeepsCookie();
    void loginBeforeUpload();

private:
    static QString freePortUrl();
};

// Listening on port 0 lets the system pick a free local port. Closing the listener again means a
// connection to the returned URL is refused, which is how the tests make the intranet unreachable.
QString tst_HttpLogin::freePortUrl() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

void tst_HttpLogin::exchangeWithChallengeAndCookie() {
    IntranetFixture f;
    // The false argument passes the password as plain text, unlike the stored-hash case below.
    QVERIFY(f.main->Intranet().HttpLogin("12345", "geheim", false));
    // A successful login shows no prompt and leaves LoginMeldungGezeigt unset.
    QVERIFY(f.prompt.shown.isEmpty());
    QVERIFY(!f.main->Intranet().Sitzung().LoginMeldungGezeigt());

    const auto reqs = f.sim.requests();
    // The two requests are the auth page GET and the login POST, in that order.
    QCOMPARE(reqs.size(), 2);
    QCOMPARE(reqs[0].method, QByteArray("GET"));
    QCOMPARE(reqs[0].path, QByteArray("/zelvor_auth.osp"));
    QCOMPARE(IntranetFixture::sentLine(reqs[0], "User-Agent"),
             QString("User-Agent: Zelvor v.4.01"));
    // The first GET has no Cookie header because no session exists yet.
    QCOMPARE(reqs[0].headerCount("Cookie"), 0);

    QCOMPARE(reqs[1].method, QByteArray("POST"));
    // The form fields come in a fixed order: username, response, challenge. The challenge is the
    // value the simulator's page offered.
    QCOMPARE(
        reqs[1].body,
        QByteArray("username=12345&response=8628eb3de87ee48208450115e3f6ea51&challenge=4f2a9c"));
    QCOMPARE(reqs[1].header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(IntranetFixture::sentLine(reqs[1], "User-Agent"),
             QString("User-Agent: Zelvor v.4.01"));
    // The POST already carries the SID cookie while the GET did not, so the cookie is taken from
    // the page's answer before the form is posted.
    QCOMPARE(IntranetFixture::sentLine(reqs[1], "Cookie"),
             QString("Cookie: SID=\"ab12; path=/\";"));
    // Exactly one Cookie line is sent, never a duplicate.
    QCOMPARE(reqs[1].headerCount("Cookie"), 1);

    // The stored header ends in a newline, unlike the single sent line compared above.
    QCOMPARE(f.main->Intranet().Sitzung().CookieHeader(),
             QString("Cookie: SID=\"ab12; path=/\";\n"));

    // every later request carries both lines
    const auto http = f.main->Intranet().IntranetRequest(IntranetPath::Verein);
    // Any later download reuses the session, as the two header checks below show.
    const QByteArray doc = http->ExecuteDownload();
    QCOMPARE(doc, SampleFederation::LoginDocument());
    const auto later = f.sim.requests().last();
    QCOMPARE(IntranetFixture::sentLine(later, "Cookie"), QString("Cookie: SID=\"ab12; path=/\";"));
    QCOMPARE(IntranetFixture::sentLine(later, "User-Agent"), QString("User-Agent: Zelvor v.4.01"));
}

void tst_HttpLogin::storedHashIsUsedAsIs() {
    IntranetFixture f;
    // True marks the password as an already hashed value. Passing md5hex of the password yields
    // the same response as the plain password in the first test, so the hash is not hashed again.
    QVERIFY(f.main->Intranet().HttpLogin("12345", md5hex(QString("geheim")), true));
    QCOMPARE(f.sim.requests().last().formValue("response"),
             QByteArray("8628eb3de87ee48208450115e3f6ea51"));
}

void tst_HttpLogin::refusedLoginShowsNothing_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("refuse");
    // The password is compared case for case, and the user number is posted untrimmed: the last
    // check in the test confirms that the trailing blank reaches the form.
    QTest::newRow("wrong password") << "12345"
                                    << "Geheim" << false;
    QTest::newRow("trailing blank in the user number") << "12345 "
                                                       << "geheim" << false;
    // Here the credentials are correct but the simulator refuses them.
    QTest::newRow("intranet refuses") << "12345"
                                      << "geheim" << true;
}

void tst_HttpLogin::refusedLoginShowsNothing() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, refuse);
    IntranetFixture f;
    f.sim.setRefuseLogin(refuse);
    QVERIFY(!f.main->Intranet().HttpLogin(user, password, false));
    // A refusal is no error for HttpLogin itself: it returns false without any prompt.
    // LoginVorUpload shows the wrong-password message instead.
    QVERIFY(f.prompt.shown.isEmpty());
    QVERIFY(!f.main->Intranet().Sitzung().LoginMeldungGezeigt());
    // Both the page and the post go to the auth path.
    QCOMPARE(f.sim.requests("/zelvor_auth.osp").size(), 2);
    QCOMPARE(f.sim.requests().last().formValue("username"), user.toUtf8());
}

void tst_HttpLogin::unreachableIntranetShowsClientError() {
    IntranetFixture f;
    IntranetFixture::setBaseUrl(freePortUrl());
    QVERIFY(!f.main->Intranet().HttpLogin("12345", "geheim", false));
    QCOMPARE(f.prompt.shown.size(), 1);
    // A connection failure shows one exclamation prompt and sets LoginMeldungGezeigt, so callers
    // know a message has already been shown.
    QCOMPARE(f.prompt.shown[0].kind, Prompt::Kind::Exclamation);
    // Our German text, not Qt's "Connection refused".
    QVERIFY2(f.prompt.shown[0].text.startsWith("Das Intranet ist nicht erreichbar: Der Rechner "
                                               "127.0.0.1 hat die Verbindung abgelehnt."),
             qPrintable(f.prompt.shown[0].text));
    QVERIFY(f.main->Intranet().Sitzung().LoginMeldungGezeigt());
    // A failed connection leaves no cookie behind.
    QVERIFY(f.main->Intranet().Sitzung().CookieHeader().isEmpty());

    // an address without a host fails the same way, without any request
    f.prompt.shown.clear();
    // With an empty base URL nothing reaches the simulator, yet the outcome is the same single
    // prompt.
    IntranetFixture::setBaseUrl("");
    QVERIFY(!f.main->Intranet().HttpLogin("12345", "geheim", false));
    QCOMPARE(f.prompt.shown.size(), 1);
    QVERIFY(f.main->Intranet().Sitzung().LoginMeldungGezeigt());
    QVERIFY(f.sim.requests().isEmpty());
}

void tst_HttpLogin::cancelInProgressWindow() {
    IntranetFixture f;
    // The simulator withholds its answer for 5 s while the progress window is cancelled after 100
    // ms. The 4000 ms bound proves the cancel ends the wait instead of outlasting the delay.
    f.sim.setDelay(5000);
    IntranetFixture::cancelProgressAfter(100);
    QElapsedTimer t;
    t.start();
    QVERIFY(!f.main->Intranet().HttpLogin("12345", "geheim", false));
    QVERIFY(t.elapsed() < 4000);
    QCOMPARE(f.prompt.texts(), QStringList{"Abgebrochen"});
    QVERIFY(f.main->Intranet().Sitzung().LoginMeldungGezeigt());
    // A cancel during the GET stops the login before any POST.
    QCOMPARE(f.sim.requests().size(), 1); // no POST
}

// The login's post that was cancelled or got no answer says so; the caller then shows no
// "wrong password". The post waits at most 10 seconds.
void tst_HttpLogin::postWithoutAnswerIsNoWrongPassword_data() {
    // The situation column selects how the login post misbehaves, message is the exact single
    // prompt, and the two bounds frame the elapsed time.
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("atLeastMs");
    QTest::addColumn<int>("atMostMs");
    const QString failed = "Die Anmeldung im Intranet ist fehlgeschlagen: ";
    QTest::newRow("Abbrechen in the progress window")
        << "cancel"
        << "Die Anmeldung im Intranet wurde abgebrochen." << 0 << 4000;
    QTest::newRow("connection closed without an answer")
        << "drop"
        << failed + "Der Rechner 127.0.0.1 hat die Verbindung vorzeitig beendet. Bitte versuchen "
                    "Sie es später noch einmal."
        << 0 << 4000;
    // A 15 s post delay exceeds the 10 s limit, so the timeout must fire between 9.5 and 13 s.
    QTest::newRow("no answer within 10 seconds")
        << "slow" << failed + "Zeitüberschreitung bei der Verbindung zu 127.0.0.1" << 9500 << 13000;
    // Only one post is dropped here. The two-request count at the end shows the client does not
    // retry it on a new connection.
    QTest::newRow("kept-alive connection closed once without an answer")
        << "dropOnce"
        << failed + "Der Rechner 127.0.0.1 hat die Verbindung vorzeitig beendet. Bitte versuchen "
                    "Sie es später noch einmal."
        << 0 << 4000;
}

void tst_HttpLogin::postWithoutAnswerIsNoWrongPassword() {
    QFETCH(QString, situation);
    QFETCH(QString, message);
    QFETCH(int, atLeastMs);
    QFETCH(int, atMostMs);
    IntranetFixture f;
    // The cancel row delays the post by 5 s and cancels it at 100 ms; the slow row delays it by 15
    // s.
    if (situation == "drop")
        f.sim.setDropLoginPost(true);
    else if (situation == "dropOnce")
        QVERIFY(f.sim.setDropPost("login"));
    else
        f.sim.setLoginPostDelay(situation == "cancel" ? 5000 : 15000);
    if (situation == "cancel")
        IntranetFixture::cancelProgressAfter(100);
    QElapsedTimer t;
    t.start();
    QVERIFY(!f.main->Intranet().HttpLogin("12345", "geheim", false));
    QVERIFY2(t.elapsed() >= atLeastMs && t.elapsed() <= atMostMs,
             qPrintable(QString::number(t.elapsed())));
    QCOMPARE(f.prompt.texts(), QStringList{message});
    // Every failure row uses an exclamation prompt, matching the unreachable case.
    QCOMPARE(f.prompt.shown[0].kind, Prompt::Kind::Exclamation);
    QVERIFY(f.main->Intranet().Sitzung().LoginMeldungGezeigt());
    // the page and the post, which is never sent again
    QCOMPARE(f.sim.requests().size(), 2);
    QCOMPARE(f.sim.requests().last().method, QByteArray("POST"));
}

void tst_HttpLogin::alreadyLoggedInShortcut_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("result");
    // The shortcut succeeds only when a login confirmed the session cookie. A missing cookie, a
    // cookie set by hand, or a page saying nicht angemeldet all give false.
    QTest::newRow("session of a confirmed login") << "confirmed" << true;
    QTest::newRow("no session cookie") << "none" << false;
    QTest::newRow("cookie that no login confirmed") << "foreign" << false;
    QTest::newRow("confirmed session, page says nicht angemeldet") << "nicht" << false;
}

void tst_HttpLogin::alreadyLoggedInShortcut() {
    QFETCH(QString, situation);
    QFETCH(bool, result);
    IntranetFixture f;
    const QByteArray angemeldet = "<html><body><p>Sie sind bereits angemeldet.</p></body></html>";
    // A real login first creates the confirmed session for the rows that need one.
    if (situation == "confirmed" || situation == "nicht")
        QVERIFY(f.main->Intranet().HttpLogin("12345", "geheim", false));
    if (situation == "foreign")
        f.main->Intranet().Sitzung().SetCookieHeader(MakeCookieHeader("ab12; path=/"));
    if (situation == "nicht")
        f.sim.setAnswer("/zelvor_auth.osp",
                        "<html><body><p>Sie sind nicht angemeldet.</p></body></html>");
    else if (situation != "confirmed")
        f.sim.setAnswer("/zelvor_auth.osp", angemeldet);
    const QString cookieBefore = f.main->Intranet().Sitzung().CookieHeader();
    // Clearing the requests makes the counts below cover only the second login.
    f.sim.clearRequests();

    // The wrong password shows that every result here comes from the page alone, since no POST
    // checks the credentials.
    QCOMPARE(f.main->Intranet().HttpLogin("12345", "wrong password", false), result);
    QCOMPARE(f.sim.requests().size(), 1); // the page only, no POST
    // In every row the cookie is left as it was, with no prompt and no LoginMeldungGezeigt.
    QCOMPARE(f.main->Intranet().Sitzung().CookieHeader(), cookieBefore);
    QVERIFY(f.prompt.shown.isEmpty());
    QVERIFY(!f.main->Intranet().Sitzung().LoginMeldungGezeigt());
}

void tst_HttpLogin::pageWithoutChallengePostsEmptyChallenge() {
    IntranetFixture f;
    // The page offers no challenge field, yet the login still posts and succeeds.
    f.sim.setNoChallenge(true);
    QVERIFY(f.main->Intranet().HttpLogin("12345", "geheim", false));
    const auto post = f.sim.requests().last();
    QCOMPARE(post.method, QByteArray("POST"));
    // With no challenge, the response is md5hex of "12345::" followed by md5hex("geheim").
    const QByteArray response = md5hex(QString("12345::") + md5hex(QString("geheim"))).toLatin1();
    QCOMPARE(post.body, "username=12345&response=" + response + "&challenge=");
}

void tst_HttpLogin::loginWithoutNewSidKeepsCookie() {
    IntranetFixture f;
    // An existing SID "alt" is preset, and the page answers without a new one.
    f.main->Intranet().Sitzung().SetCookieHeader(MakeCookieHeader("alt"));
    f.sim.setAnswer("/zelvor_auth.osp",
                    "<html><body><form><INPUT name=\"challenge\" value=\"x\">"
                    "<input name=\"challenge\" value=\"c0ffee\"></form></body></html>");
    // The login fails here. The old cookie is kept and sent on both the GET and the POST.
    QVERIFY(!f.main->Intranet().HttpLogin("12345", "geheim", false));
    QCOMPARE(f.main->Intranet().Sitzung().CookieHeader(), QString("Cookie: SID=\"alt\";\n"));
    const auto reqs = f.sim.requests();
    QCOMPARE(IntranetFixture::sentLine(reqs[0], "Cookie"), QString("Cookie: SID=\"alt\";"));
    QCOMPARE(IntranetFixture::sentLine(reqs[1], "Cookie"), QString("Cookie: SID=\"alt\";"));
    // the tag name is taken exactly: the upper-case INPUT is passed over
    QCOMPARE(reqs[1].formValue("challenge"), QByteArray("c0ffee"));
}

void tst_HttpLogin::loginBeforeUpload() {
    // stored hash accepted: no dialog
    {
        IntranetFixture f;
        // The stored user's hash matches the password, so the login succeeds without the dialog.
        // That is why dialogRuns stays 0.
        f.main->Intranet().LoginDokument().SaveUser("12345", md5hex(QString("geheim")), "",
                                                    {100101});
        // typeLogin preloads what the dialog would enter if it ran.
        f.typeLogin("12345", "geheim");
        QCOMPARE(f.main->Intranet().LoginVorUpload(), IntranetClient::UploadLogin::Angemeldet);
        QCOMPARE(f.dialogRuns, 0);
        QVERIFY(!f.main->Intranet().Sitzung().CookieHeader().isEmpty());
        QVERIFY(f.prompt.shown.isEmpty());
    }
    // stored hash outdated: the dialog decides; the current user stays
    {
        IntranetFixture f;
        // The stored hash belongs to another password. The dialog runs once, and the typed
        // password logs in.
        f.main->Intranet().LoginDokument().SaveUser("12345", md5hex(QString("alt")), "", {});
        f.typeLogin("12345", "geheim");
        QCOMPARE(f.main->Intranet().LoginVorUpload(), IntranetClient::UploadLogin::Angemeldet);
        QCOMPARE(f.dialogRuns, 1);
        QCOMPARE(f.main->Intranet().Sitzung().AktuellerBenutzer(), QString("12345"));
    }
    // no stored user, dialog cancelled: nothing shown
    {
        IntranetFixture f;
        // When the dialog is cancelled, the result is Abgebrochen and no prompt appears.
        f.cancelLogin();
        QCOMPARE(f.main->Intranet().LoginVorUpload(), IntranetClient::UploadLogin::Abgebrochen);
        QCOMPARE(f.dialogRuns, 1);
        QVERIFY(f.prompt.shown.isEmpty());
    }
}

// A login before an upload that was cancelled or got no answer says so, and nothing of a wrong
// password; the upload ends as after a failed login.
void tst_HttpLogin::loginBeforeUploadSaysWhatFailed_data() {
    QTest::addColumn<QString>("situation");
    // The message is matched as a prefix, since the rest of the text names the failure detail.
    QTest::addColumn<QString>("message"); // how the one message begins
    QTest::newRow("intranet unreachable") << "unreachable"
                                          << "Das Intranet ist nicht erreichbar: ";
    QTest::newRow("login post dropped") << "drop"
                                        << "Die Anmeldung im Intranet ist fehlgeschlagen: ";
    QTest::newRow("Abbrechen during the login post")
        << "cancel"
        << "Die Anmeldung im Intranet wurde abgebrochen.";
    QTest::newRow("wrong password")
        << "wrong"
        << "Entweder Ihre Benutzernummer oder Ihr Passwort ist falsch!!!";
}

void tst_HttpLogin::loginBeforeUploadSaysWhatFailed() {
    QFETCH(QString, situation);
    QFETCH(QString, message);
    IntranetFixture f;
    if (situation == "unreachable")
        IntranetFixture::setBaseUrl(freePortUrl());
    else if (situation == "drop")
        f.sim.setDropLoginPost(true);
    else if (situation == "cancel") {
        f.sim.setLoginPostDelay(5000);
        IntranetFixture::cancelProgressAfter(100);
    }
    // Only the wrong row types a bad password. The other rows fail in the network.
    f.typeLogin("12345", situation == "wrong" ? "falsch" : "geheim");
    // Every row ends as Fehlgeschlagen after one dialog run and exactly one message. Even the
    // wrong-password text comes only from here, since HttpLogin itself is silent on a refusal.
    QCOMPARE(f.main->Intranet().LoginVorUpload(), IntranetClient::UploadLogin::Fehlgeschlagen);
    QCOMPARE(f.dialogRuns, 1);
    QCOMPARE(f.prompt.texts().size(), 1);
    QVERIFY2(f.prompt.texts()[0].startsWith(message), qPrintable(f.prompt.texts()[0]));
}

// QTEST_MAIN runs each private slot as a test. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(tst_HttpLogin)
#include "tst_HttpLogin.moc"
