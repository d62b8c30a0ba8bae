#include "core/AppPaths.h"
#include "core/intranet/IntranetProtocol.h"
#include "intranet/HttpClient.h"
#include "intranet/sim/IntranetSimulator.h"
#include "support/TestSeams.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <sys/resource.h>

namespace {
// The most memory the process has held so far, in KiB.
long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
} // namespace

// The synchronous client against the simulator: what goes on the wire, status mapping,
// redirects, attempts, time-out and Cancel.
class tst_HttpClient : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void headerLinesAndBodyGoOutAsGiven();
    void statusMappingOfDownloads_data();
    void statusMappingOfDownloads();
    void redirectsStayOnTheOrigin();
    void downloadThatGivesNoDocumentSaysWhy_data();
    void downloadThatGivesNoDocumentSaysWhy();
    void droppedConnectionIsTriedThreeTimes();
    void postReachesTheServerOnce_data();
    void postReachesTheServerOnce();
    void answerWithoutEndStopsAtTheLimit_data();
    void answerWithoutEndStopsAtTheLimit();
    void totalWaitCoversRedirects();
    void waitingShowsProgressAndKeepsTimersRunning();
    void cancelledDownloadGivesNothing();
    void progressWindowOverTheWindowAndEscCancels_data();
    void progressWindowOverTheWindowAndEscCancels();
    void timeOutGivesErrorText();
    void cancelGivesNoStatusAndNoError();
    void postSentOrNot_data();
    void postSentOrNot();
    void repeatedSetCookieLinesStaySeparate();
    void answerAboveTheContentLimitFails();
    void getSid_data();
    void getSid();
    void failedRequestIsLogged_data();
    void failedRequestIsLogged();

private:
    std::unique_ptr<IntranetSimulator> m_sim;
    QString url(const char* path) const { return m_sim->baseUrl() + path; }
};

void tst_HttpClient::init() {
    m_sim = std::make_unique<IntranetSimulator>();
    QVERIFY(m_sim->listen());
}

void tst_HttpClient::cleanup() {
    HttpClient::setProgressObserver({});
    m_sim.reset();
}

void tst_HttpClient::headerLinesAndBodyGoOutAsGiven() {
    HttpClient http(url(IntranetPath::Saktiv));
    http.AddHeaders("User-Agent: Zelvor v.4.01\n");
    http.AddHeaders(MakeCookieHeader("ab12; path=/"));
    const QByteArray body = "aktion=aktiv_add&orgid=100101&aktivitaet_neu=Vater & Sohn + 50% &amp;";
    http.Post(body);
    http.Execute();
    QCOMPARE(http.GetStatusCode(), 200);
    const auto r = m_sim->requests().last();
    QCOMPARE(r.method, QByteArray("POST"));
    QCOMPARE(r.body, body);
    QVERIFY(r.headerLines.contains("User-Agent: Zelvor v.4.01"));
    QVERIFY(r.headerLines.contains("Cookie: SID=\"ab12; path=/\";"));
    QCOMPARE(r.headerCount("Cookie"), 1);
    QCOMPARE(r.headerCount("User-Agent"), 1);
    QCOMPARE(r.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(r.header("Content-Length"), QByteArray::number(body.size()));
}

void tst_HttpClient::statusMappingOfDownloads_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("download");
    QTest::addColumn<QByteArray>("result");
    QTest::newRow("download 200") << 200 << true << QByteArray("Inhalt");
    QTest::newRow("download 403") << 403 << true << QByteArray();
    QTest::newRow("download 499") << 499 << true << QByteArray();
    QTest::newRow("download 500") << 500 << true << QByteArray("Inhalt");
    QTest::newRow("upload 403") << 403 << false << QByteArray("Inhalt");
    QTest::newRow("upload 500") << 500 << false << QByteArray("Inhalt");
}

void tst_HttpClient::statusMappingOfDownloads() {
    QFETCH(int, status);
    QFETCH(bool, download);
    QFETCH(QByteArray, result);
    m_sim->setAnswer(IntranetPath::Be, "Inhalt", status);
    HttpClient http(url(IntranetPath::Be));
    QCOMPARE(download ? http.ExecuteDownload() : http.Execute(), result);
    QCOMPARE(http.GetStatusCode(), status);
    // A download that got no document says so; an upload's answer is read by its caller.
    if (download && status != 200)
        QCOMPARE(http.GetErrorDesc(),
                 QString("Das Intranet hat mit dem HTTP-Status %1 geantwortet.").arg(status));
    else
        QVERIFY(http.GetErrorDesc().isEmpty());
}

// The simulator's bad answers of a download, each with the text the user reads.
void tst_HttpClient::downloadThatGivesNoDocumentSaysWhy_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("requests"); // at least
    QTest::newRow("not found") << "404"
                               << "Das Intranet hat mit dem HTTP-Status 404 geantwortet." << 1;
    QTest::newRow("server error") << "500"
                                  << "Das Intranet hat mit dem HTTP-Status 500 geantwortet." << 1;
    QTest::newRow("redirect to another server")
        << "redirect"
        << "Weiterleitung auf einen anderen Server abgelehnt (http://intranet.example.invalid)."
        << 1;
    QTest::newRow("redirect in a circle")
        << "circle"
        << "Das Intranet hat die Anfrage mehr als 5-mal weitergeleitet." << 6;
    QTest::newRow("above the size limit")
        << "oversize"
        << "Die Antwort des Intranets ist zu groß (mehr als 10000000 Bytes)." << 1;
    QTest::newRow("connection breaks off in the body")
        << "cut-off"
        << "Der Rechner 127.0.0.1 hat die Verbindung vorzeitig beendet. Bitte versuchen Sie es "
           "später noch einmal."
        << 3;
    QTest::newRow("empty") << "empty"
                           << "Das Intranet hat eine leere Antwort gesendet." << 1;
    // a document cut short is an answer: its reader refuses it
    QTest::newRow("truncated document") << "truncated"
                                        << "" << 1;
}

void tst_HttpClient::downloadThatGivesNoDocumentSaysWhy() {
    QFETCH(QString, answer);
    QFETCH(QString, error);
    QFETCH(int, requests);
    if (answer == "circle")
        m_sim->setAnswer(IntranetPath::Be, "", 302, {"Location: /zelvor_be.osp"});
    else
        QVERIFY(m_sim->setBadDownload(IntranetPath::Be, answer));
    HttpClient http(url(IntranetPath::Be));
    const QByteArray body = http.ExecuteDownload();
    QCOMPARE(http.GetErrorDesc(), error);
    QVERIFY(m_sim->requests().size() >= requests);
    if (error.isEmpty()) {
        QVERIFY(!body.isEmpty());
        QVERIFY(SampleFederation::CensusDocument().startsWith(body));
        QVERIFY(body.size() < SampleFederation::CensusDocument().size());
    }
}

void tst_HttpClient::redirectsStayOnTheOrigin() {
    m_sim->setAnswer(IntranetPath::Be, "BE-Daten");
    m_sim->setAnswer("/umleitung", "", 302, {"Location: /zelvor_be.osp"});
    {
        HttpClient http(url("/umleitung"));
        QCOMPARE(http.ExecuteDownload(), QByteArray("BE-Daten"));
        QCOMPARE(m_sim->requests().size(), 2);
    }
    // another host name is another origin: not followed
    m_sim->clearRequests();
    m_sim->setAnswer(
        "/fremd", "", 302,
        {"Location: http://localhost:" + QByteArray::number(m_sim->port()) + "/zelvor_be.osp"});
    {
        HttpClient http(url("/fremd"));
        QCOMPARE(http.ExecuteDownload(), QByteArray());
        QCOMPARE(m_sim->requests().size(), 1);
    }
    // at most five redirects
    m_sim->clearRequests();
    m_sim->setAnswer("/kreis", "", 302, {"Location: /kreis"});
    {
        HttpClient http(url("/kreis"));
        QCOMPARE(http.ExecuteDownload(), QByteArray());
        QCOMPARE(m_sim->requests().size(), 6);
    }
    // a request that is no download does not follow
    m_sim->clearRequests();
    {
        HttpClient http(url("/umleitung"));
        QCOMPARE(http.Execute(), QByteArray());
        QCOMPARE(http.GetStatusCode(), 302);
        QCOMPARE(m_sim->requests().size(), 1);
    }
}

void tst_HttpClient::droppedConnectionIsTriedThreeTimes() {
    m_sim->setDropConnection(true);
    HttpClient http(url(IntranetPath::Verein));
    QCOMPARE(http.ExecuteDownload(), QByteArray());
    QCOMPARE(http.GetStatusCode(), 0);
    QVERIFY(!http.GetErrorDesc().isEmpty());
    // Qt itself sends a request again once when the first connection closes without answer.
    QVERIFY(m_sim->requests().size() >= 3);
    QVERIFY(m_sim->requests().size() <= 6);

    m_sim->clearRequests();
    HttpClient once(url(IntranetPath::Verein));
    QCOMPARE(once.Execute(), QByteArray());
    QCOMPARE(once.GetErrorDesc(), QString("Der Rechner 127.0.0.1 hat die Verbindung vorzeitig "
                                          "beendet. Bitte versuchen Sie es später noch einmal."));
    QVERIFY(m_sim->requests().size() <= 2);
}

void tst_HttpClient::postReachesTheServerOnce_data() {
    QTest::addColumn<bool>("afterGet");
    QTest::addColumn<int>("bodyBytes");
    QTest::newRow("the client's first request") << false << 100;
    QTest::newRow("after a GET of the same client") << true << 100;
    QTest::newRow("a body of 3 MB") << true << 3000000;
}

// A server that closes a POST's connection without an answer (as when its kept-alive connection
// ends as the request arrives) gets the POST once: Qt would send it again on a new connection,
// and an upload would reach the intranet twice. The POST fails as a connection closed early;
// the next one is sent. Every request goes on a connection of its own, so none is sent on a
// kept-alive connection that the server may be ending.
void tst_HttpClient::postReachesTheServerOnce() {
    QFETCH(bool, afterGet);
    QFETCH(int, bodyBytes);
    QVERIFY(m_sim->setDropPost("verein"));
    HttpClient http(url(IntranetPath::PutVerein));
    if (afterGet) {
        http.Execute();
        QCOMPARE(http.GetStatusCode(), 200);
    }
    const QByteArray body = "username=12345&httpstream=" + QByteArray(bodyBytes, 'x');
    http.Post(body);
    QCOMPARE(http.Execute(), QByteArray());
    QCOMPARE(http.GetStatusCode(), 0);
    QVERIFY(!http.IsCancelled());
    QCOMPARE(http.GetErrorDesc(), QString("Der Rechner 127.0.0.1 hat die Verbindung vorzeitig "
                                          "beendet. Bitte versuchen Sie es später noch einmal."));
    QCOMPARE(m_sim->requests().size(), afterGet ? 2 : 1);
    QCOMPARE(m_sim->requests().last().body, body);

    http.Post("username=12345&httpstream=<kvqdat/>");
    http.Execute();
    QCOMPARE(http.GetStatusCode(), 200);
    QCOMPARE(m_sim->requests().size(), afterGet ? 3 : 2);
    QSet<int> connections;
    for (const auto& r : m_sim->requests())
        connections.insert(r.connection);
    QCOMPARE(connections.size(), m_sim->requests().size());
}

// However an answer too long or too slow arrives, the download stops at the size limit or at the
// total wait, holds little more than the limit in memory, and is not tried again.
void tst_HttpClient::answerWithoutEndStopsAtTheLimit_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<bool>("waitsForTheTimeOut");
    const QString tooLarge = "Die Antwort des Intranets ist zu groß (mehr als 10000000 Bytes).";
    const QString tooSlow = "Zeitüberschreitung bei der Verbindung zu 127.0.0.1";
    // The large answers end at the limit, long before their (generous) wait on a busy machine.
    // First, so that the memory the others held does not hide what it holds.
    QTest::newRow("chunked without end") << "endless" << tooLarge << 30000 << false;
    QTest::newRow("length above the limit") << "oversize" << tooLarge << 30000 << false;
    QTest::newRow("a byte a second") << "slow" << tooSlow << 2500 << true;
    QTest::newRow("length larger than the body") << "wrong-length" << tooSlow << 2500 << true;
}

void tst_HttpClient::answerWithoutEndStopsAtTheLimit() {
    QFETCH(QString, answer);
    QFETCH(QString, error);
    QFETCH(int, timeoutMs);
    QFETCH(bool, waitsForTheTimeOut);
    const long peakBefore = peakResidentKiB();
    QVERIFY(m_sim->setBadDownload(IntranetPath::Be, answer));
    HttpClient http(url(IntranetPath::Be));
    http.Timeout(timeoutMs);
    QElapsedTimer t;
    t.start();
    QCOMPARE(http.ExecuteDownload(), QByteArray());
    const qint64 took = t.elapsed();
    QCOMPARE(http.GetErrorDesc(), error);
    QCOMPARE(http.GetStatusCode(), 0);
    QVERIFY(!http.IsCancelled());
    QCOMPARE(m_sim->requests().size(), 1);
    if (waitsForTheTimeOut)
        QVERIFY2(took >= timeoutMs * 9 / 10, qPrintable(QString::number(took)));
    QVERIFY2(took < timeoutMs + 2000, qPrintable(QString::number(took)));
    // The limit, what Qt's network thread has queued for ours when the limit is seen, and the
    // simulator's buffers, with room; unbounded reading reached gigabytes.
    const long grewKiB = peakResidentKiB() - peakBefore;
    QVERIFY2(grewKiB < 256 * 1024, qPrintable(QString::number(grewKiB)));
}

// One limit holds for the whole download, however many redirects it follows.
void tst_HttpClient::totalWaitCoversRedirects() {
    m_sim->setDelay(400);
    m_sim->setAnswer("/kreis", "", 302, {"Location: /kreis"});
    HttpClient http(url("/kreis"));
    http.Timeout(1000);
    QElapsedTimer t;
    t.start();
    QCOMPARE(http.ExecuteDownload(), QByteArray());
    QVERIFY2(t.elapsed() < 1800, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(http.GetErrorDesc(), QString("Zeitüberschreitung bei der Verbindung zu 127.0.0.1"));
    QVERIFY(m_sim->requests().size() <= 3);
}

// A quick answer opens no window. A slow one opens the application-modal progress window with
// "Abbrechen" after a moment; meanwhile the program's timers go on firing.
void tst_HttpClient::waitingShowsProgressAndKeepsTimersRunning() {
    m_sim->setAnswer(IntranetPath::Be, "BE-Daten");
    QElapsedTimer t;
    QList<qint64> openedAt;
    QPointer<QWidget> window;
    QString button;
    bool modal = false;
    HttpClient::setProgressObserver([&](QWidget* w) {
        openedAt.append(t.elapsed());
        window = w;
        modal = w->isModal() && w->isVisible();
        if (auto* b = w->findChild<QPushButton*>("CancelBtn"))
            button = b->text();
    });
    {
        HttpClient http(url(IntranetPath::Be));
        t.start();
        QCOMPARE(http.ExecuteDownload(), QByteArray("BE-Daten"));
        QVERIFY(openedAt.isEmpty());
    }

    m_sim->setDelay(1500);
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(50);
    HttpClient http(url(IntranetPath::Be));
    t.start();
    QCOMPARE(http.ExecuteDownload(), QByteArray("BE-Daten"));
    QCOMPARE(openedAt.size(), 1);
    QVERIFY2(openedAt[0] >= HttpClient::ProgressDelayMs - 50,
             qPrintable(QString::number(openedAt[0])));
    QVERIFY(modal);
    QCOMPARE(button, QString("Abbrechen"));
    QVERIFY(!window || !window->isVisible()); // closed with the answer
    QVERIFY2(ticks >= 15, qPrintable(QString::number(ticks)));
}

// Cancel in the progress window ends a download that drips: nothing comes back, no error text,
// no second try.
void tst_HttpClient::cancelledDownloadGivesNothing() {
    QVERIFY(m_sim->setBadDownload(IntranetPath::Be, "slow"));
    HttpClient::setProgressObserver([](QWidget* w) {
        QTimer::singleShot(200, w, [w] { w->findChild<QPushButton*>("CancelBtn")->click(); });
    });
    HttpClient http(url(IntranetPath::Be));
    QElapsedTimer t;
    t.start();
    QCOMPARE(http.ExecuteDownload(), QByteArray());
    QVERIFY(t.elapsed() < 3000);
    QVERIFY(http.IsCancelled());
    QVERIFY(http.GetErrorDesc().isEmpty());
    QCOMPARE(http.GetStatusCode(), 0);
    QCOMPARE(m_sim->requests().size(), 1);
}

void tst_HttpClient::progressWindowOverTheWindowAndEscCancels_data() {
    QTest::addColumn<bool>("mainWindow"); // the program's window is shown
    QTest::addColumn<QRect>("place");     // where it stands
    QTest::newRow("over the main window") << true << QRect(380, 260, 700, 460);
    QTest::newRow("main window at the left edge") << true << QRect(0, 40, 500, 420);
    QTest::newRow("before the main window shows") << false << QRect();
}

// The progress window of a slow request opens centred over the program's window (in the middle
// of the screen while none is shown), takes the keyboard, and Esc is its "Abbrechen".
void tst_HttpClient::progressWindowOverTheWindowAndEscCancels() {
    QFETCH(bool, mainWindow);
    QFETCH(QRect, place);
    QMainWindow main;
    if (mainWindow) {
        main.setGeometry(place);
        main.show();
        QApplication::setActiveWindow(&main);
        QVERIFY(QTest::qWaitForWindowActive(&main));
    }
    const QRect over =
        mainWindow ? main.frameGeometry() : QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(m_sim->setBadDownload(IntranetPath::Be, "slow"));
    QPoint middle;
    bool active = false;
    HttpClient::setProgressObserver([&](QWidget* w) {
        middle = w->frameGeometry().center();
        QTimer::singleShot(100, w, [&active, w] {
            active = QApplication::activeWindow() == w;
            QWidget* keys = QApplication::focusWidget();
            QTest::keyClick(keys && w->isAncestorOf(keys) ? keys : w, Qt::Key_Escape);
        });
    });
    HttpClient http(url(IntranetPath::Be));
    QElapsedTimer t;
    t.start();
    QCOMPARE(http.ExecuteDownload(), QByteArray());
    QVERIFY(t.elapsed() < 3000);
    QVERIFY(http.IsCancelled());
    QVERIFY(active);
    QVERIFY2((middle - over.center()).manhattanLength() <= 2,
             qPrintable(QString("%1,%2 for %3,%4")
                            .arg(middle.x())
                            .arg(middle.y())
                            .arg(over.center().x())
                            .arg(over.center().y())));
    QCOMPARE(m_sim->requests().size(), 1);
}

void tst_HttpClient::timeOutGivesErrorText() {
    m_sim->setDelay(3000);
    HttpClient http(url(IntranetPath::Auth));
    http.Timeout(200);
    QElapsedTimer t;
    t.start();
    QCOMPARE(http.Execute(), QByteArray());
    QVERIFY(t.elapsed() < 2500);
    QCOMPARE(http.GetStatusCode(), 0);
    QVERIFY(http.GetErrorDesc().startsWith(QString("Zeitüberschreitung")));
    QVERIFY(!http.IsCancelled());
}

void tst_HttpClient::cancelGivesNoStatusAndNoError() {
    m_sim->setDelay(5000);
    QWidget* seen = nullptr;
    bool modal = false;
    HttpClient::setProgressObserver([&](QWidget* w) {
        seen = w;
        modal = w->isModal();
        QTimer::singleShot(100, w, [w] { w->findChild<QPushButton*>("CancelBtn")->click(); });
    });
    HttpClient http(url(IntranetPath::PutBe));
    http.WithProgress(true);
    http.Post("username=12345&orgid=1&httpstream=<kvqdat/>");
    QElapsedTimer t;
    t.start();
    QCOMPARE(http.Execute(), QByteArray());
    QVERIFY(t.elapsed() < 4000);
    QVERIFY(seen);
    QVERIFY(modal);
    QVERIFY(http.IsCancelled());
    QCOMPARE(http.GetStatusCode(), 0);
    QVERIFY(http.GetErrorDesc().isEmpty());
}

void tst_HttpClient::postSentOrNot_data() {
    QTest::addColumn<QString>("server"); // "simulator", "silent", "none"
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<int>("bodyBytes"); // -1: a GET
    QTest::addColumn<QString>("end");   // "answer", "cancel", "time-out", "failure"
    QTest::addColumn<bool>("sent");
    QTest::newRow("answered") << "simulator"
                              << "http" << 100 << "answer" << true;
    QTest::newRow("cancelled while the answer waits") << "simulator"
                                                      << "http" << 100 << "cancel" << true;
    QTest::newRow("timed out while the answer waits") << "simulator"
                                                      << "http" << 100 << "time-out" << true;
    QTest::newRow("a GET cancelled") << "simulator"
                                     << "http" << -1 << "cancel" << false;
    QTest::newRow("no server") << "none"
                               << "http" << 100 << "failure" << false;
    // The connection stands, the TLS handshake never ends: nothing of the request went out.
    QTest::newRow("cancelled in the TLS handshake") << "silent"
                                                    << "https" << 100 << "cancel" << false;
    QTest::newRow("timed out in the TLS handshake") << "silent"
                                                    << "https" << 100 << "time-out" << false;
    // The server takes nothing in: the body stops in the full connection.
    QTest::newRow("cancelled while the body is on its way")
        << "silent"
        << "http" << 64 * 1024 * 1024 << "cancel" << false;
}

// Whether the body of a request went out whole, so that the server may have taken it: a request
// that ended before (no connection, cancelled or timed out while connecting or sending) cannot
// have reached the intranet, one whose answer was not waited for may have.
void tst_HttpClient::postSentOrNot() {
    QFETCH(QString, server);
    QFETCH(QString, scheme);
    QFETCH(int, bodyBytes);
    QFETCH(QString, end);
    QFETCH(bool, sent);
    QTcpServer silent; // connections stand in the backlog, never read
    QString base = m_sim->baseUrl();
    if (server == "silent") {
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        silent.pauseAccepting();
        base = QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(silent.serverPort());
    } else if (server == "none") {
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        base = QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort());
        silent.close();
    } else if (end != "answer") {
        m_sim->setDelay(5000);
    }
    if (end == "cancel")
        HttpClient::setProgressObserver([](QWidget* w) {
            QTimer::singleShot(300, w, [w] { w->findChild<QPushButton*>("CancelBtn")->click(); });
        });
    HttpClient http(base + IntranetPath::PutBe);
    http.Timeout(end == "time-out" ? 800 : 30000);
    http.WithProgress(true);
    if (bodyBytes >= 0)
        http.Post("username=12345&orgid=1&httpstream=" + QByteArray(bodyBytes, 'x'));
    http.Execute();
    QCOMPARE(http.IsCancelled(), end == "cancel");
    QCOMPARE(http.GetErrorDesc().isEmpty(), end == "answer" || end == "cancel");
    QCOMPARE(http.GetStatusCode(), end == "answer" ? 200 : 0);
    QCOMPARE(http.IsSent(), sent);
    if (server == "simulator" && end != "answer" && bodyBytes >= 0) // the server has it
        QCOMPARE(m_sim->requests(IntranetPath::PutBe).size(), 1);

    // the next request of the same client says its own
    if (server == "simulator") {
        m_sim->setDelay(0);
        HttpClient::setProgressObserver({});
        http.Get();
        http.Execute();
        QVERIFY(!http.IsSent());
    }
}

void tst_HttpClient::repeatedSetCookieLinesStaySeparate() {
    m_sim->setAnswer(IntranetPath::Auth, "<html></html>", 200,
                     {"Set-Cookie: lang=de; path=/", "Set-Cookie: SID=xy9; path=/"});
    HttpClient http(url(IntranetPath::Auth));
    http.Execute();
    const QByteArray h = http.GetHeaderText();
    QVERIFY(h.startsWith("HTTP/1.1 200"));
    QVERIFY(h.contains("Set-Cookie: lang=de; path=/\r\n"));
    QVERIFY(h.contains("Set-Cookie: SID=xy9; path=/\r\n"));
    QCOMPARE(GetSID(h), QString("xy9; path=/"));
}

void tst_HttpClient::answerAboveTheContentLimitFails() {
    m_sim->setAnswer(IntranetPath::Be, QByteArray(HttpClient::MaxContentBytes + 1, 'x'));
    HttpClient http(url(IntranetPath::Be));
    QCOMPARE(http.Execute(), QByteArray());
    QCOMPARE(http.GetStatusCode(), 0);
    QVERIFY(!http.GetErrorDesc().isEmpty());

    m_sim->setAnswer(IntranetPath::Be, QByteArray(HttpClient::MaxContentBytes, 'x'));
    QCOMPARE(http.Execute().size(), HttpClient::MaxContentBytes);
}

void tst_HttpClient::getSid_data() {
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<QString>("sid");
    QTest::newRow("with path") << QByteArray("HTTP/1.1 200 OK\r\nSet-Cookie: SID=ab12; path=/\r\n")
                               << "ab12; path=/";
    QTest::newRow("second line has the SID")
        << QByteArray("Set-Cookie: lang=de\r\nSet-Cookie: SID=\"q\"\n") << "\"q\"";
    QTest::newRow("last line without line end is not read")
        << QByteArray("Server: x\r\nSet-Cookie: SID=ab12") << "";
    QTest::newRow("name in other case") << QByteArray("set-cookie: SID=ab12\r\n") << "";
    QTest::newRow("control bytes and FF are skipped") << QByteArray("Set-Cookie: SID=a\x01\xff"
                                                                    "b\tc\r\n")
                                                      << "abc";
    QTest::newRow("sid after another cookie on the line")
        << QByteArray("Set-Cookie: x=1; SID=zz\r\n") << "zz";
    QTest::newRow("no Set-Cookie") << QByteArray("Content-Type: text/html\r\n") << "";
}

void tst_HttpClient::getSid() {
    QFETCH(QByteArray, headers);
    QFETCH(QString, sid);
    QCOMPARE(GetSID(headers), sid);
}

void tst_HttpClient::failedRequestIsLogged_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("method");
    // how the log's line ends, after the address (Qt's text of a network error, in the language
    // of its translation, before the code); "" no line
    QTest::addColumn<QString>("why");
    QTest::newRow("answered") << "none"
                              << "POST"
                              << "";
    QTest::newRow("error status of a gateway") << "502"
                                               << "POST"
                                               << "HTTP-Status 502 Bad Gateway (Antwort 21 Bytes)";
    QTest::newRow("error status of the server") << "500"
                                                << "POST"
                                                << "HTTP-Status 500 Internal Server Error "
                                                   "(Antwort 21 Bytes)";
    QTest::newRow("error status of a download") << "404"
                                                << "GET"
                                                << "HTTP-Status 404 Not Found (Antwort 21 Bytes)";
    QTest::newRow("time-out") << "time-out"
                              << "POST"
                              << "keine Antwort nach 500 ms (die Anfrage war ganz gesendet)";
    QTest::newRow("cancel") << "cancel"
                            << "POST"
                            << "vom Benutzer abgebrochen (die Anfrage war ganz gesendet)";
    QTest::newRow("connection closed without an answer")
        << "drop"
        << "POST"
        << "[ContentReSendError] (die Anfrage war ganz gesendet)";
    QTest::newRow("no server") << "refused"
                               << "POST"
                               << "[ConnectionRefusedError] (die Anfrage war nicht ganz gesendet)";
    QTest::newRow("address not read") << "refused by the program"
                                      << "POST"
                                      << "nicht gesendet: Die Adresse ist nicht lesbar.";
    QTest::newRow("empty download") << "empty download"
                                    << "GET"
                                    << "leere Antwort (HTTP-Status 200)";
}

// Every request that failed leaves a line in the log with its method, its address and its
// status or reason, and never a value it sent: not the form's fields, not the cookie.
void tst_HttpClient::failedRequestIsLogged() {
    QFETCH(QString, failure);
    QFETCH(QString, method);
    QFETCH(QString, why);
    ScratchProgramDir dir;
    QString base = m_sim->baseUrl();
    const QByteArray page = "<html>Fehler</html>\r\n";
    if (failure == "502" || failure == "500")
        m_sim->setAnswer(IntranetPath::PutBe, page, failure.toInt());
    else if (failure == "404")
        m_sim->setAnswer(IntranetPath::Be, page, 404);
    else if (failure == "empty download")
        QVERIFY(m_sim->setBadDownload(IntranetPath::Be, "empty"));
    else if (failure == "time-out" || failure == "cancel")
        m_sim->setDelay(5000);
    else if (failure == "drop")
        m_sim->setDropConnection(true);
    QTcpServer closed;
    if (failure == "refused") {
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        base = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
        closed.close();
    }
    if (failure == "cancel")
        HttpClient::setProgressObserver([](QWidget* w) {
            QTimer::singleShot(300, w, [w] { w->findChild<QPushButton*>("CancelBtn")->click(); });
        });
    const QString address = base + (method == "GET" ? IntranetPath::Be : IntranetPath::PutBe);
    HttpClient http(address);
    http.Timeout(failure == "time-out" ? 500 : 30000);
    http.AddHeaders("Cookie: SID=\"c0ffee77\";\n");
    if (failure == "refused by the program")
        http.Verweigern("Die Adresse ist nicht lesbar.");
    if (method == "POST") {
        http.WithProgress(true);
        http.Post("username=98765&orgid=99999&httpstream=<kvqdat><userMD5>"
                  "0123456789abcdef0123456789abcdef</userMD5></kvqdat>");
        http.Execute();
    } else {
        http.ExecuteDownload(5, 1);
    }

    QFile file(AppPaths::logFile());
    const QString log =
        file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    if (why.isEmpty()) {
        QCOMPARE(log, QString());
        return;
    }
    const QStringList lines = log.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].contains(" HTTP " + method + ' ' + address + ": "), qPrintable(lines[0]));
    QVERIFY2(lines[0].endsWith(": " + why) || lines[0].endsWith(' ' + why), qPrintable(lines[0]));
    for (const char* sent : {"98765", "99999", "kvqdat", "0123456789abcdef", "c0ffee77"})
        QVERIFY2(!log.contains(QLatin1String(sent)), sent);
}

QTEST_MAIN(tst_HttpClient)
#include "tst_HttpClient.moc"
