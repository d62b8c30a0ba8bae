#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QWidget;

// One synchronous HTTP client for one intranet operation (the login's GET and POST share one,
// so do the sports-activity posts). A request blocks in a local event loop until the answer
// is in, the time-out has passed or the user pressed Cancel in the progress window. An answer
// that is not in after a moment opens the progress window; the program's windows go on drawing
// themselves and their timers run while a request waits.
//
// Header lines are added as text ("Name: value" and a line feed each) and sent as they are;
// Qt's cookie jar is never used. Bodies are sent as given, with the form content type.
// TLS certificate errors are never ignored.
class HttpClient {
public:
    explicit HttpClient(const QString& url = QString());
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The longest wait of a request: of Execute's one exchange, of all tries and redirects of a
    // download together. Default: DefaultTimeoutMs (tests may change it, see below).
    void Timeout(int ms);
    void AddHeaders(const QString& lines);
    void Get();                        // the next request is a GET (the default)
    void Post(const QByteArray& body); // the next request is a POST with this body
    // With it the progress window (with a Cancel button) opens at once; without it, only when
    // the answer has not come after ProgressDelayMs.
    void WithProgress(bool on);
    // Every request of this client fails at once with this error text, and nothing is sent
    // (the address could not be read).
    void Verweigern(const QString& error) { m_verweigert = error; }

    // One exchange without following redirects. Returns the answer body whatever the status;
    // empty when the request failed or was cancelled. A POST is sent at most once: a
    // connection that closes before the answer fails it, it is never sent again.
    QByteArray Execute();
    // A download: follows redirects to the same origin (at most maxRedirects), repeats a
    // request that got no answer (at most maxAttempts tries). A status from 400 to 499 gives
    // an empty body. Whatever is no document sets the error text: no answer, a redirect to
    // another server or one too many, a status other than 2xx, an empty body.
    QByteArray ExecuteDownload(int maxRedirects = 5, int maxAttempts = 3);

    // Outcome of the last request.
    int GetStatusCode() const { return m_status; }   // 0: no answer status
    QString GetErrorDesc() const { return m_error; } // empty unless the client failed
    bool IsCancelled() const { return m_cancelled; }
    // The whole body of the last POST went out on its connection: the server may have taken
    // the request, whether its answer came, was cancelled or timed out. False for a request
    // that ended before (no connection, cancelled while connecting) and for a GET.
    bool IsSent() const { return m_sent; }
    QByteArray GetHeaderText() const { return m_headerText; } // status line and header lines

    // An answer longer than this fails, however it arrives (with a length, chunked, without
    // one, with a wrong one); the reading stops at the limit.
    static constexpr qint64 MaxContentBytes = 10000000;
    static constexpr int DefaultTimeoutMs = 120000;
    static constexpr int ProgressDelayMs = 500;

    // Tests watch the progress window while a request waits (called once it is shown).
    static void setProgressObserver(std::function<void(QWidget*)> observer);
    // Tests shorten the wait of clients created from now on (0: DefaultTimeoutMs again).
    static void setDefaultTimeout(int ms);
    // Tests see each exchange as it starts: its method, address and longest wait.
    static void setExchangeObserver(std::function<void(const QByteArray&, const QUrl&, int)> o);

private:
    struct Outcome {
        int status = 0;
        QString error;
        bool cancelled = false;
        bool sent = false;
        QByteArray headerText;
        QByteArray body;
        QByteArray location;
        bool final = false; // too large or too slow: another try would fare no better
    };
    Outcome exchange(const QUrl& url, const QByteArray& method, const QByteArray& body,
                     int timeoutMs);
    void take(const Outcome& o);

    QUrl m_url;
    int m_timeoutMs;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QByteArray m_method = "GET";
    QByteArray m_body;
    bool m_progress = false;
    QString m_verweigert;
    std::unique_ptr<QNetworkAccessManager> m_nam;

    int m_status = 0;
    QString m_error;
    bool m_cancelled = false;
    bool m_sent = false;
    QByteArray m_headerText;
};
