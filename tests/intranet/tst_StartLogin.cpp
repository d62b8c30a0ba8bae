/*
 * Drives the intranet client's start-up login, its club-data reload and related commands against
 * the simulated intranet in IntranetFixture. The fixture also counts dialog runs, records the
 * prompts shown and logs every request the simulator receives. Each test sets up stored users, key
 * files, delays, a closed port or a database lock, then runs StartLogin, VereinsdatenNeuLaden,
 * LoginVorUpload, HttpLogin or DownloadBe. It then checks the current user, the session cookie,
 * the requests and the exact German text shown. Some tests restart the fixture with the simulator
 * closed to prove that the next start logs in offline.
 */
#include "IntranetFixture.h"

#include "core/AppPaths.h"
#include "core/Md5.h"
#include "core/SecretStore.h"
#include "core/intranet/IntranetProtocol.h"
#include "core/intranet/LoginDocument.h"

#include "support/OtherConnection.h"
#include "support/PermissionBitsApply.h"

#include <QTcpServer>

#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// The start-up login (offline against the local user list, else online), its place in the
// start-up body, and the reload of the club data from the intranet.
class tst_StartLogin : public QObject {
    Q_OBJECT
private slots:
    void firstStartOnlineNextStartOffline();
    void changedPasswordFallsBackToTheIntranet();
    void failures_data();
    void failures();
    void startUpBodyEndsTheProcessOnFailure_data();
    void startUpBodyEndsTheProcessOnFailure();
    void reloadWithStoredHashNeedsNoDialog();
    void reloadThroughTheDialog_data();
    void reloadThroughTheDialog();
    void reloadAtAClosedPortSpeaksGerman();
    void unreadableUserListEndsTheStart_data();
    void unreadableUserListEndsTheStart();
    void lockedDatabaseIsSaidAsLocked_data();
    void lockedDatabaseIsSaidAsLocked();
    void uncheckablePasswordAsksBeforeGoingOnline_data();
    void uncheckablePasswordAsksBeforeGoingOnline();

private:
    static QString freePortUrl();
    static void storeUserWithCensus(IntranetFixture& f);
};

// Lets the OS pick a free local port for a listener that is closed right away. The URL then names
// a port where nothing listens, and a connection there is refused, which the unreachable cases
// depend on.
QString tst_StartLogin::freePortUrl() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

// User 12345 stored here with password "geheim" (no one logged in yet) and a census computed
// here, which an online login would replace.
void tst_StartLogin::storeUserWithCensus(IntranetFixture& f) {
    f.main->Intranet().LoginDokument().SaveUser("12345", md5hex(QString("geheim")), "", {100101});
    // With no current user, StartLogin begins as if nobody were logged in.
    f.main->Intranet().Sitzung().SetAktuellerBenutzer(QString());
    // The census row is written directly, so tests can compare BESTAND before and after and see
    // that no online login replaced it.
    QVERIFY(Sql().Execute("insert into BESTAND (Verein_ID, ErfassungsJahr, jahrgang, aktiv_mann) "
                          "values (1, 2026, 1990, 27)"));
}

void tst_StartLogin::firstStartOnlineNextStartOffline() {
    IntranetFixture f;
    // The fixture answers the login dialog with this user number and password.
    f.typeLogin("12345", "geheim");
    QVERIFY(f.main->Intranet().StartLogin());
    QCOMPARE(f.main->Intranet().Sitzung().AktuellerBenutzer(), QString("12345"));
    QVERIFY(!f.main->Intranet().Sitzung().CookieHeader().isEmpty());
    // Two auth requests are expected: fetching the page and posting the login.
    QCOMPARE(f.sim.requests("/zelvor_auth.osp").size(), 2);
    QVERIFY(f.prompt.shown.isEmpty());

    // what the reading of the login document stores
    f.main->Intranet().LoginDokument().SaveUser("12345", md5hex(QString("geheim")), "100101",
                                                {100101, 100102});

    // next start, intranet gone: offline, nothing sent
    f.restart();
    f.sim.close();
    f.sim.clearRequests();
    // The simulator is closed, so any online attempt would fail. Success with no request and no
    // cookie shows the password was checked against the stored hash.
    QVERIFY(f.main->Intranet().StartLogin());
    QCOMPARE(f.main->Intranet().Sitzung().AktuellerBenutzer(), QString("12345"));
    QVERIFY(f.main->Intranet().Sitzung().CookieHeader().isEmpty());
    QVERIFY(f.sim.requests().isEmpty());
    QVERIFY(f.prompt.shown.isEmpty());
    // The dialog ran once on each of the two starts.
    QCOMPARE(f.dialogRuns, 2);
}

void tst_StartLogin::changedPasswordFallsBackToTheIntranet() {
    IntranetFixture f;
    // The stored hash is for "alt" while "geheim" is typed, so the offline check fails. The login
    // then goes online: two auth requests plus one to zelvor_be.osp.
    f.main->Intranet().LoginDokument().SaveUser("12345", md5hex(QString("alt")), "", {100101});
    f.main->Intranet().Sitzung().SetAktuellerBenutzer(QString());
    f.typeLogin("12345", "geheim");
    QVERIFY(f.main->Intranet().StartLogin());
    QCOMPARE(f.sim.requests("/zelvor_auth.osp").size(), 2);
    QCOMPARE(f.sim.requests("/zelvor_be.osp").size(), 1);
    QCOMPARE(f.main->Intranet().Sitzung().AktuellerBenutzer(), QString("12345"));
}

void tst_StartLogin::failures_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("requests");
    // For "*" exactly one prompt must appear, but its wording is not compared.
    QTest::addColumn<QString>("message"); // empty: none; "*": the client's error text
    const QString falsch = "Entweder Ihre Benutzernummer oder Ihr Passwort ist falsch!!!";
    QTest::newRow("dialog cancelled") << "cancel" << 0 << "";
    QTest::newRow("wrong password") << "wrong" << 2 << falsch;
    // Here the stored hash is for "geheim" while "falsch" is typed. The offline mismatch leads
    // online, where the intranet refuses, giving two requests and still only one message.
    QTest::newRow("wrong password offline, intranet refuses") << "storedWrong" << 2 << falsch;
    // Zero requests, because the connection goes to the closed port and never reaches the
    // simulator.
    QTest::newRow("intranet unreachable") << "unreachable" << 0 << "*";
    // Every answer is delayed 5 s and the progress window is cancelled after 100 ms, so only the
    // first request reaches the simulator.
    QTest::newRow("cancel in the progress window") << "progressCancel" << 1 << "Abgebrochen";
    QTest::newRow("cancel while the login is posted")
        << "postCancel" << 2 << "Die Anmeldung im Intranet wurde abgebrochen.";
    QTest::newRow("login post without an answer")
        << "postDropped" << 2 // the page and the post, never sent again
        << "Die Anmeldung im Intranet ist fehlgeschlagen: Der Rechner 127.0.0.1 hat die "
           "Verbindung vorzeitig beendet. Bitte versuchen Sie es später noch einmal.";
}

void tst_StartLogin::failures() {
    QFETCH(QString, situation);
    QFETCH(int, requests);
    QFETCH(QString, message);
    IntranetFixture f;
    // Every row starts with the wrong password. Rows that must fail for another reason type the
    // right one below.
    f.typeLogin("12345", "falsch");
    if (situation == "cancel")
        f.cancelLogin();
    if (situation == "storedWrong")
        f.main->Intranet().LoginDokument().SaveUser("12345", md5hex(QString("geheim")), "", {});
    if (situation == "unreachable")
        IntranetFixture::setBaseUrl(freePortUrl());
    if (situation == "progressCancel" || situation == "postCancel") {
        f.typeLogin("12345", "geheim");
        if (situation == "progressCancel")
            f.sim.setDelay(5000);
        else
            f.sim.setLoginPostDelay(5000);
        IntranetFixture::cancelProgressAfter(100);
    }
    if (situation == "postDropped") {
        f.typeLogin("12345", "geheim");
        f.sim.setDropLoginPost(true);
    }
    // The user is cleared, so the empty user checked after the failure can only come from this
    // StartLogin.
    f.main->Intranet().Sitzung().SetAktuellerBenutzer(QString());

    QVERIFY(!f.main->Intranet().StartLogin());
    QCOMPARE(int(f.sim.requests().size()), requests);
    QVERIFY(f.main->Intranet().Sitzung().AktuellerBenutzer().isEmpty());
    if (message.isEmpty()) {
        QVERIFY(f.prompt.shown.isEmpty());
    } else {
        QCOMPARE(f.prompt.shown.size(), 1); // one message, never a second misleading one
        if (message != "*")
            QCOMPARE(f.prompt.shown[0].text, message);
    }
}

// "ended" means Init returns false and the process ender is called exactly once.
void tst_StartLogin::startUpBodyEndsTheProcessOnFailure_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("ended");
    QTest::newRow("login succeeds") << "ok" << false;
    QTest::newRow("dialog cancelled") << "cancel" << true;
    QTest::newRow("intranet unreachable") << "unreachable" << true;
    QTest::newRow("login post cancelled") << "postCancel" << true;
}

void tst_StartLogin::startUpBodyEndsTheProcessOnFailure() {
    QFETCH(QString, situation);
    QFETCH(bool, ended);
    IntranetFixture f;
    if (situation == "unreachable")
        IntranetFixture::setBaseUrl(freePortUrl());
    if (situation == "postCancel") {
        f.sim.setLoginPostDelay(5000);
        IntranetFixture::cancelProgressAfter(100);
    }
    // Dropping the main window makes the ZelvorMain built below a fresh start that opens the
    // database already created.
    f.main.reset(); // the database exists; the next start opens it

    int endings = 0;
    // The process ender is replaced by a counter, so a failed start is counted instead of ending
    // the test run.
    WindowAccess::setProcessEnder([&] { ++endings; });
    if (situation == "cancel")
        f.cancelLogin();
    else
        f.typeLogin("12345", "geheim");
    {
        ZelvorMain w;
        // A splash wait of zero keeps Init from pausing.
        WindowAccess(w).SetSplashWaitMs(0);
        QCOMPARE(w.Init(), !ended);
        QCOMPARE(w.Intranet().Sitzung().AktuellerBenutzer(), ended ? QString() : QString("12345"));
    }
    QCOMPARE(endings, ended ? 1 : 0);
    // Only the unreachable intranet and the cancelled post show a message; a cancelled dialog ends
    // the start silently.
    QCOMPARE(f.prompt.shown.size(),
             situation == "unreachable" || situation == "postCancel" ? 1 : 0);
    if (situation == "postCancel")
        QCOMPARE(f.prompt.shown[0].text, QString("Die Anmeldung im Intranet wurde abgebrochen."));
    QVERIFY(!QFile::exists(f.dir.file("Zelvor.bak"))); // no backup
}

void tst_StartLogin::reloadWithStoredHashNeedsNoDialog() {
    IntranetFixture f;
    f.main->Intranet().LoginDokument().SaveUser("12345", md5hex(QString("geheim")), "", {100101});
    f.typeLogin("12345", "geheim");
    // The stored hash matches, so the reload logs in without opening the dialog.
    f.main->Intranet().VereinsdatenNeuLaden();
    QCOMPARE(f.dialogRuns, 0);
    QCOMPARE(f.sim.requests("/zelvor_auth.osp").size(), 2);
    // The login post's response field is compared byte for byte with a fixed value for this stored
    // user.
    QCOMPARE(f.sim.requests("/zelvor_auth.osp").last().formValue("response"),
             QByteArray("8628eb3de87ee48208450115e3f6ea51"));
    QVERIFY(f.prompt.shown.isEmpty());
}

void tst_StartLogin::reloadThroughTheDialog_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("dialogs");
    QTest::addColumn<QStringList>("shown");
    const QString falsch = "Entweder Ihre Benutzernummer oder Ihr Passwort ist falsch!!!";
    QTest::newRow("no stored hash, right password") << "right" << 1 << QStringList();
    QTest::newRow("stored hash outdated, right password") << "outdated" << 1 << QStringList();
    QTest::newRow("dialog cancelled") << "cancel" << 1 << QStringList();
    QTest::newRow("wrong password") << "wrong" << 1 << QStringList{falsch};
    QTest::newRow("cancel while the login is posted")
        << "postCancel" << 1 << QStringList{"Die Anmeldung im Intranet wurde abgebrochen."};
}

void tst_StartLogin::reloadThroughTheDialog() {
    QFETCH(QString, situation);
    QFETCH(int, dialogs);
    QFETCH(QStringList, shown);
    IntranetFixture f;
    // An outdated stored hash forces the dialog even though a user is stored.
    if (situation == "outdated")
        f.main->Intranet().LoginDokument().SaveUser("12345", md5hex(QString("alt")), "", {});
    f.typeLogin("12345", situation == "wrong" ? "falsch" : "geheim");
    if (situation == "cancel")
        f.cancelLogin();
    if (situation == "postCancel") {
        f.sim.setLoginPostDelay(5000);
        IntranetFixture::cancelProgressAfter(100);
    }
    f.main->Intranet().VereinsdatenNeuLaden();
    if (situation == "postCancel")
        QVERIFY(f.sim.requests(IntranetPath::Verein).isEmpty());
    QCOMPARE(f.dialogRuns, dialogs);
    QCOMPARE(f.prompt.texts(), shown);
    // Only the cancelled dialog leaves the session without a cookie; the wrong password and the
    // cancelled post must still have one.
    QCOMPARE(f.main->Intranet().Sitzung().CookieHeader().isEmpty(), situation == "cancel");
}

// "Vereinsdaten vom KVQ neu Laden" with the intranet's address at a closed port: the user reads
// our German text, the log gets Qt's own.
void tst_StartLogin::reloadAtAClosedPortSpeaksGerman() {
    IntranetFixture f;
    f.main->Intranet().LoginDokument().SaveUser("12345", md5hex(QString("geheim")), "", {100101});
    f.main->Intranet().Sitzung().SetAktuellerBenutzer("12345");
    f.typeLogin("12345", "geheim");
    // The user and the right password are in place, so the only cause of failure is the closed
    // port.
    IntranetFixture::setBaseUrl(freePortUrl());
    f.main->Intranet().VereinsdatenNeuLaden();
    const QString refused = "Das Intranet ist nicht erreichbar: Der Rechner 127.0.0.1 hat die "
                            "Verbindung abgelehnt. Bitte prüfen Sie die Adresse des Intranets "
                            "oder versuchen Sie es später noch einmal.";
    QVERIFY(!f.prompt.shown.isEmpty());
    QCOMPARE(f.prompt.shown[0].text, refused);
    // No prompt may pass on Qt's English wording.
    for (const auto& shown : f.prompt.shown)
        QVERIFY2(!shown.text.contains("refused", Qt::CaseInsensitive), qPrintable(shown.text));
    QFile log(AppPaths::logFile());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    // The log must hold both the request line and Qt's own error text.
    QVERIFY2(logged.contains("HTTP GET http://127.0.0.1:") && logged.contains("Connection refused"),
             qPrintable(logged));
}

void tst_StartLogin::unreadableUserListEndsTheStart_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("message");
    // said in German, the engine's text after it
    QTest::newRow("renamed table")
        << "renamed"
        << "Die gespeicherten Benutzer konnten nicht aus der Datenbank gelesen werden, das "
           "Passwort wurde nicht geprüft. Es wurde nichts geändert.\n"
           "[ZelvorMain::CheckUser no such table: USERS]";
    QTest::newRow("locked by another program")
        << "locked"
        << "Die Datenbank Zelvor.db3 wird gerade von einem anderen Programm benutzt: Die Daten "
           "konnten nicht gelesen werden. Bitte versuchen Sie es noch einmal, wenn das andere "
           "Programm beendet ist.\n[ZelvorMain::CheckUser database is locked]";
}

// A local user list that cannot be read is said, and the start ends there as without its
// census year: it is never "no such user", whose online login would download the census over
// the one computed here.
void tst_StartLogin::unreadableUserListEndsTheStart() {
    QFETCH(QString, situation);
    QFETCH(QString, message);
    IntranetFixture f;
    storeUserWithCensus(f);
    const auto census = f.rows("select * from BESTAND");
    f.typeLogin("12345", "geheim");
    // Opens a second connection to the same database file, used here to hold a lock from outside
    // the application.
    OtherConnection other(f.dir.file("Zelvor.db3"));
    QVERIFY(other.ok());
    if (situation == "renamed")
        QVERIFY(Sql().Execute("alter table USERS rename to USERS_ALT"));
    else
        QVERIFY(Sql(other.db()).Execute("begin exclusive"));

    QVERIFY(!f.main->Intranet().StartLogin());
    QCOMPARE(f.prompt.texts(), QStringList{message});
    QVERIFY(f.sim.requests().isEmpty());
    QVERIFY(f.main->Intranet().Sitzung().AktuellerBenutzer().isEmpty());
    // The lock is released before BESTAND is read again, so the final comparison is not itself
    // blocked.
    Sql(other.db()).Execute("rollback");
    QCOMPARE(f.rows("select * from BESTAND"), census);
}

void tst_StartLogin::lockedDatabaseIsSaidAsLocked_data() {
    QTest::addColumn<QString>("command");
    // The text after the lock sentence differs by command: a bracketed method name, the bare
    // engine text, or an added sentence about the census.
    QTest::addColumn<QString>("message"); // after the sentence that says the lock
    QTest::newRow("reload from the intranet")
        << "reload"
        << "\n[ZelvorMain::VereinsdatenNeuLaden() database is locked]";
    QTest::newRow("login before an upload") << "upload"
                                            << "\n[ZelvorMain::GetUserMD5() database is locked]";
    QTest::newRow("the intranet's address") << "address"
                                            << "\ndatabase is locked";
    QTest::newRow("the census download's clubs")
        << "census"
        << "\ndatabase is locked\nDie gespeicherten Bestandsdaten bleiben unverändert.";
}

// Another program holds the database: each command says so, once, and nothing is asked for or
// sent as if nothing were stored (no login dialog, no request with an empty address, no census
// "of no stored club").
void tst_StartLogin::lockedDatabaseIsSaidAsLocked() {
    QFETCH(QString, command);
    QFETCH(QString, message);
    IntranetFixture f;
    f.typeLogin("12345", "geheim");
    // A successful online start first stores clubs and a user. The dialog and request counts taken
    // here are the baseline for the locked command.
    QVERIFY(f.main->Intranet().StartLogin()); // online: the clubs and the user are stored
    const int dialogs = f.dialogRuns;
    const qsizetype requests = f.sim.requests().size();
    // Clearing the prompts leaves only the messages of the locked command to count.
    f.prompt.shown.clear();
    OtherConnection other(f.dir.file("Zelvor.db3"));
    QVERIFY(other.ok());
    if (command == "census") // once the address is read: the check of the answer meets it
        HttpClient::setExchangeObserver([&](const QByteArray&, const QUrl&, int) {
            Sql(other.db()).Execute("begin exclusive");
        });
    else
        QVERIFY(Sql(other.db()).Execute("begin exclusive"));

    IntranetClient& intranet = f.main->Intranet();
    if (command == "reload")
        intranet.VereinsdatenNeuLaden();
    else if (command == "upload")
        QCOMPARE(intranet.LoginVorUpload(), IntranetClient::UploadLogin::Fehlgeschlagen);
    else if (command == "address")
        QVERIFY(!intranet.HttpLogin("12345", "geheim", false));
    else
        intranet.DownloadBe();
    // Released before the checks, whatever the command did.
    Sql(other.db()).Execute("rollback");

    const QString locked = "Die Datenbank Zelvor.db3 wird gerade von einem anderen Programm "
                           "benutzt: Die Daten konnten nicht gelesen werden. Bitte versuchen Sie "
                           "es noch einmal, wenn das andere Programm beendet ist.";
    QCOMPARE(f.prompt.shown.size(), 1);
    const QString text = f.prompt.shown[0].text;
    QVERIFY2(text.contains(locked + message), qPrintable(text));
    // No command may open the login dialog while the database is locked.
    QCOMPARE(f.dialogRuns, dialogs);
    if (command == "address") {
        QVERIFY2(text.contains("Die Adresse des Intranets konnte nicht aus der Datenbank gelesen "
                               "werden.\n" +
                               locked),
                 qPrintable(text));
        QCOMPARE(f.sim.requests().size(), requests); // nothing sent
    }
    if (command == "census")
        QVERIFY2(text.startsWith("Die Bestandsdaten konnten nicht gespeichert werden: Die "
                                 "gespeicherten Vereine konnten nicht gelesen werden.\n" +
                                 locked),
                 qPrintable(text));
}

void tst_StartLogin::uncheckablePasswordAsksBeforeGoingOnline_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("online");
    // "key" names how the key file is spoiled; "online" is the answer given to the question, true
    // for OK and false for Abbrechen.
    QTest::addColumn<QString>("reason"); // %1: the key file, %2: its owner
    QTest::addColumn<QString>("advice"); // what the user can do instead
    QTest::addColumn<QString>("after");  // what OK does with the key; %1: the set-aside name
    const QString restore = "Haben Sie eine Sicherung der Schlüsseldatei, legen Sie sie wieder an "
                            "ihren Platz";
    const QString aside = "Dabei wird die Schlüsseldatei in %1 umbenannt (sie bleibt erhalten), "
                          "eine neue angelegt und das Passwort mit ihr gespeichert.";
    const QString folder = "An der Stelle der Schlüsseldatei %1 liegt keine gewöhnliche Datei, "
                           "sondern ein Ordner oder eine Verknüpfung.";
    const QString removed = "Die Schlüsseldatei %1 ist nicht vorhanden (gelöscht oder verschoben).";
    const QString created =
        "Dabei wird eine neue Schlüsseldatei angelegt und das Passwort mit ihr gespeichert.";
    const QString noRight = "Sie haben kein Leserecht für die Schlüsseldatei %1.";
    const QString rightAdvice = "Geben Sie Ihrem Benutzer das Leserecht für die Datei und ihren "
                                "Ordner";
    const QString owned = "Die Schlüsseldatei %1 gehört dem Benutzer %2 und wird deshalb nicht "
                          "verwendet.";
    const QString ownerAdvice = "Lassen Sie die Datei Ihrem Benutzer übertragen (etwa vom "
                                "Systemverwalter)";
    QTest::newRow("folder for the key, Abbrechen")
        << "folder" << false << folder << restore << aside;
    QTest::newRow("folder for the key, OK") << "folder" << true << folder << restore << aside;
    QTest::newRow("link for the key, OK") << "link" << true << folder << restore << aside;
    QTest::newRow("key removed, Abbrechen") << "removed" << false << removed << restore << created;
    QTest::newRow("key removed, OK") << "removed" << true << removed << restore << created;
    QTest::newRow("no read permission, Abbrechen")
        << "no right" << false << noRight << rightAdvice << aside;
    QTest::newRow("no read permission, OK")
        << "no right" << true << noRight << rightAdvice << aside;
    QTest::newRow("key of another user, Abbrechen")
        << "other owner" << false << owned << ownerAdvice << aside;
    QTest::newRow("key of another user, OK")
        << "other owner" << true << owned << ownerAdvice << aside;
    QTest::newRow("key cut short, OK")
        << "short" << true << "Die Schlüsseldatei %1 ist beschädigt: Sie enthält keinen Schlüssel."
        << restore << aside;
    QTest::newRow("another key, OK")
        << "other" << true
        << "Es wurde mit einer anderen Schlüsseldatei als %1 geschützt oder ist beschädigt."
        << "Haben Sie die Schlüsseldatei ersetzt, legen Sie die frühere wieder an ihren Platz"
        << "Das Passwort wird dabei mit der vorhandenen Schlüsseldatei neu gespeichert.";
}

// The stored password cannot be unprotected (the key file is lost, unreadable or damaged): that
// is no wrong password. The start asks before its online login would replace the stored club
// data and census, and names the true cause, the key file and what the user can do instead;
// "Abbrechen" (the default) ends the start with nothing sent and nothing changed, the key file
// included. After OK the password is stored with a usable key, so the next start is offline
// again without the question; a key file that was there is kept under the name the question
// gave.
void tst_StartLogin::uncheckablePasswordAsksBeforeGoingOnline() {
    QFETCH(QString, key);
    QFETCH(bool, online);
    QFETCH(QString, reason);
    QFETCH(QString, advice);
    QFETCH(QString, after);
    IntranetFixture f;
    storeUserWithCensus(f);
    const auto census = f.rows("select * from BESTAND");
    const auto users = f.rows("select * from USERS");
    const QString keyFile = SecretStore::keyFile();
    const QString asideName = keyFile + ".alt";
    const QByteArray keyPath = QFile::encodeName(keyFile);
    // These two cases change the existing key file in place; every other case first removes it.
    if (key != "no right" && key != "other owner")
        QVERIFY(QFile::remove(keyFile));
    if (key == "folder") {
        QVERIFY(QDir().mkpath(keyFile));
        // The file inside the folder lets the check after OK show that the folder was renamed
        // whole.
        QVERIFY(QFile(keyFile + "/inhalt").open(QIODevice::WriteOnly));
    }
    if (key == "link")
        QVERIFY(QFile::link(keyFile + ".woanders", keyFile));
    if (key == "other" || key == "short") {
        QFile other(keyFile);
        QVERIFY(other.open(QIODevice::WriteOnly));
        // A 10-byte file counts as cut short. A 32-byte file counts as a key other than the one
        // the password was stored with, which stays in use after OK.
        const QByteArray bytes(key == "other" ? 32 : 10, 'k');
        QCOMPARE(other.write(bytes), bytes.size());
    }
    if (key == "no right")
        QCOMPARE(::chmod(keyPath.constData(), 0), 0);
    if (key == "other owner")
        QCOMPARE(::chown(keyPath.constData(), 65534, 65534), 0);
    struct stat before;
    // lstat describes a link itself, not its target. The mode, owner and inode kept here are
    // compared afterwards to prove nothing was changed or moved.
    const bool present = ::lstat(keyPath.constData(), &before) == 0;
    QByteArray bytesBefore;
    if (present && S_ISREG(before.st_mode)) {
        QFile k(keyFile);
        QVERIFY(k.open(QIODevice::ReadOnly)); // root reads it all the same
        bytesBefore = k.readAll();
    }
    const struct passwd* pw = ::getpwuid(65534);
    // Falls back to the numeric id when the system has no name for it.
    const QString owner = pw ? QString::fromLocal8Bit(pw->pw_name) : QString("65534");

    std::optional<PermissionBitsApply> rights;
    // The test process can read the file despite mode 0, so PermissionBitsApply makes the read
    // right apply, only for the StartLogin call. The row is skipped where that cannot be done.
    if (key == "no right") {
        rights.emplace();
        if (!rights->ok())
            QSKIP("the read right cannot be made to apply here");
    }
    f.typeLogin("12345", "geheim");
    // Queues the answer to the question: true means OK, false means Abbrechen.
    f.prompt.answers.enqueue(online);
    QCOMPARE(f.main->Intranet().StartLogin(), online);
    rights.reset();

    QVERIFY(!f.prompt.shown.isEmpty());
    QCOMPARE(int(f.prompt.shown[0].kind), int(Prompt::Kind::OkCancelSafe));
    // For "removed" the text reads the reason with %1 set to the key path, then the restore
    // advice, the fixed closing sentences, and the sentence about creating a new key file.
    QCOMPARE(f.prompt.shown[0].text,
             "Das gespeicherte Passwort des Benutzers 12345 kann nicht geprüft werden: " +
                 QString(reason).replace("%1", keyFile).replace("%2", owner) + "\n" + advice +
                 " und starten Sie das Programm erneut (Abbrechen beendet es).\n"
                 "Soll die Anmeldung über das Intranet erfolgen? Die Vereinsdaten und die "
                 "Bestandserhebung werden dann aus dem Intranet geladen und ersetzen die "
                 "gespeicherten. " +
                 QString(after).replace("%1", asideName));
    struct stat now;
    if (!online) {
        QCOMPARE(f.prompt.shown.size(), 1);
        QVERIFY(f.sim.requests().isEmpty());
        QVERIFY(f.main->Intranet().Sitzung().AktuellerBenutzer().isEmpty());
        QCOMPARE(f.rows("select * from BESTAND"), census);
        QCOMPARE(f.rows("select * from USERS"), users);
        // the key file as it was: nothing made, moved or changed
        QCOMPARE(::lstat(keyPath.constData(), &now) == 0, present);
        if (present) {
            QCOMPARE(now.st_mode, before.st_mode);
            QCOMPARE(now.st_uid, before.st_uid);
            QCOMPARE(now.st_ino, before.st_ino);
        }
        QVERIFY(!QFileInfo::exists(asideName));
        return;
    }
    QCOMPARE(f.prompt.shown.size(), 1); // no word that the password was not stored
    QCOMPARE(f.sim.requests("/zelvor_auth.osp").size(), 2);
    QCOMPARE(f.sim.requests(IntranetPath::Be).size(), 1);
    QCOMPARE(f.main->Intranet().Sitzung().AktuellerBenutzer(), QString("12345"));
    // a key file that was there and could not be used is kept whole beside the new one
    const bool setAside = after.contains("umbenannt");
    QCOMPARE(::lstat(QFile::encodeName(asideName).constData(), &now) == 0, setAside);
    if (setAside) {
        // The same inode shows the old entry was renamed, not copied or recreated.
        QCOMPARE(now.st_ino, before.st_ino);
        QCOMPARE(now.st_mode & S_IFMT, before.st_mode & S_IFMT);
        QCOMPARE(now.st_uid, before.st_uid);
        if (S_ISREG(before.st_mode)) {
            QFile k(asideName);
            QVERIFY(k.open(QIODevice::ReadOnly));
            QCOMPARE(k.readAll(), bytesBefore);
        }
        if (key == "folder")
            QVERIFY(QFile::exists(asideName + "/inhalt"));
    }
    QVERIFY(SecretStore::KeyReadable());
    if (key == "other")
        QCOMPARE(QFileInfo(keyFile).size(), 32); // the other key stays in use

    // next start, intranet gone: the password is checked here again, without the question
    f.restart();
    f.sim.close();
    f.sim.clearRequests();
    f.prompt.shown.clear();
    f.typeLogin("12345", "geheim");
    QVERIFY(f.main->Intranet().StartLogin());
    QVERIFY(f.prompt.shown.isEmpty());
    QVERIFY(f.sim.requests().isEmpty());
}

QTEST_MAIN(tst_StartLogin)
#include "tst_StartLogin.moc"
