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
// is in, the time-out has passed or the user pressed Cancel in the progress window.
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

    void Url(const QString& url);
    void Timeout(int ms); // whole exchange; default 120000
    void AddHeaders(const QString& lines);
    void Get();                        // the next request is a GET (the default)
    void Post(const QByteArray& body); // the next request is a POST with this body
    void WithProgress(bool on);        // progress window with a Cancel button

    // One exchange without following redirects. Returns the answer body whatever the status;
    // empty when the request failed or was cancelled.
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
    QByteArray GetHeaderText() const { return m_headerText; } // status line and header lines

    static constexpr qint64 MaxContentBytes = 10000000;

    // Tests watch the progress window while a request waits (called once it is shown).
    static void setProgressObserver(std::function<void(QWidget*)> observer);

private:
    struct Outcome {
        int status = 0;
        QString error;
        bool cancelled = false;
        QByteArray headerText;
        QByteArray body;
        QByteArray location;
    };
    Outcome exchange(const QUrl& url, const QByteArray& method, const QByteArray& body);
    void take(const Outcome& o);

    QUrl m_url;
    int m_timeoutMs = 120000;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QByteArray m_method = "GET";
    QByteArray m_body;
    bool m_progress = false;
    std::unique_ptr<QNetworkAccessManager> m_nam;

    int m_status = 0;
    QString m_error;
    bool m_cancelled = false;
    QByteArray m_headerText;
};
