#include "intranet/HttpClient.h"

#include "core/AppPaths.h"
#include "core/Log.h"
#include "ui/ProgressDialog.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLabel>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstring>

namespace {
constexpr qint64 ReadAheadBytes = 1024 * 1024;
std::function<void(QWidget*)> g_progressObserver;
std::function<void(const QByteArray&, const QUrl&, int)> g_exchangeObserver;
int g_defaultTimeoutMs = HttpClient::DefaultTimeoutMs;

int defaultPort(const QUrl& u) {
    return u.port(u.scheme() == "https" ? 443 : 80);
}

// The user's text for a failed connection; Qt's own (English) text goes to the log only.
QString failureText(QNetworkReply::NetworkError error, const QUrl& url) {
    const QString host = url.host();
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("Das Intranet ist nicht erreichbar: Der Rechner %1 hat die "
                              "Verbindung abgelehnt. Bitte prüfen Sie die Adresse des Intranets "
                              "oder versuchen Sie es später noch einmal.")
            .arg(host);
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("Das Intranet ist nicht erreichbar: Der Rechner %1 wurde nicht "
                              "gefunden. Bitte prüfen Sie die Internetverbindung.")
            .arg(host);
    case QNetworkReply::TimeoutError:
        return QStringLiteral("Zeitüberschreitung bei der Verbindung zu ") + host;
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("Keine sichere Verbindung zu %1: Das Zertifikat des Rechners "
                              "wurde nicht anerkannt.")
            .arg(host);
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ContentReSendError: // a POST whose connection closed before the answer
        return QStringLiteral("Der Rechner %1 hat die Verbindung vorzeitig beendet. Bitte "
                              "versuchen Sie es später noch einmal.")
            .arg(host);
    case QNetworkReply::OperationCanceledError:
        return QStringLiteral("Die Verbindung zu %1 wurde abgebrochen.").arg(host);
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
        return QStringLiteral("Das Intranet ist nicht erreichbar: Der Proxy-Server ist nicht "
                              "erreichbar oder lehnt die Verbindung ab.");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return QStringLiteral("Das Intranet ist nicht erreichbar: Es besteht keine "
                              "Netzwerkverbindung.");
    default:
        return QStringLiteral("Die Verbindung zum Intranet (%1) ist fehlgeschlagen.").arg(host);
    }
}

// The body of a POST, to be read once. When a connection closes before the answer (a kept-alive
// one that the server ended as the request arrived, or one it dropped), Qt sends the request
// again by itself, on a new connection; the intranet would then take an upload or an action
// twice. Qt rewinds the body before it sends it again: this body cannot be rewound once any of
// it was read, so Qt ends the request with ContentReSendError instead.
// Qt reads the body only as it writes it to the connection, after the connection (and its TLS
// handshake) stands: a body read to its end may have reached the server, one that was not
// cannot have been taken as a request.
class SendOnceBody final : public QIODevice {
public:
    explicit SendOnceBody(QByteArray data) : m_data(std::move(data)) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_data.size(); }
    bool seek(qint64 pos) override {
        if (m_read && pos != m_at)
            return false;
        m_at = pos;
        return QIODevice::seek(pos);
    }
    bool reset() override { return seek(0); }
    bool atEnd() const override { return m_at >= m_data.size(); }
    bool readWhole() const { return m_whole; }

protected:
    qint64 readData(char* out, qint64 max) override {
        const qint64 n = std::min(max, m_data.size() - m_at);
        if (n <= 0)
            return 0;
        std::memcpy(out, m_data.constData() + m_at, size_t(n));
        m_at += n;
        m_read = true;
        if (m_at >= m_data.size())
            m_whole = true;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_at = 0;
    bool m_read = false;
    std::atomic<bool> m_whole = false;
};

// The log's line for a request that failed: its method, its address without user, query and
// fragment, and why. What was sent (the form's values, the password, its hash, the cookie) is
// never written.
void logFailure(const QByteArray& method, const QUrl& url, const QString& why) {
    Log::write(
        QStringLiteral("HTTP ") + QString::fromLatin1(method) + ' ' +
        url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment) +
        ": " + why);
}

// Whether the body of a POST went out whole, for the log: the intranet may have taken it.
QString sentNote(const QByteArray& method, bool sent) {
    if (method != "POST")
        return QString();
    return sent ? QStringLiteral(" (die Anfrage war ganz gesendet)")
                : QStringLiteral(" (die Anfrage war nicht ganz gesendet)");
}

bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && defaultPort(a) == defaultPort(b);
}
} // namespace

HttpClient::HttpClient(const QString& url)
    : m_url(QUrl(url)), m_timeoutMs(g_defaultTimeoutMs),
      m_nam(std::make_unique<QNetworkAccessManager>()) {}

HttpClient::~HttpClient() = default;

void HttpClient::Timeout(int ms) {
    m_timeoutMs = ms;
}
void HttpClient::WithProgress(bool on) {
    m_progress = on;
}

void HttpClient::AddHeaders(const QString& lines) {
    const QByteArray bytes = lines.toLatin1();
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        // a later line of the same name takes the place of the earlier one
        for (qsizetype i = 0; i < m_headers.size(); ++i)
            if (m_headers[i].first.compare(name, Qt::CaseInsensitive) == 0)
                m_headers.removeAt(i--);
        m_headers.append({name, value});
    }
}

void HttpClient::Get() {
    m_method = "GET";
    m_body.clear();
}

void HttpClient::Post(const QByteArray& body) {
    m_method = "POST";
    m_body = body;
}

void HttpClient::setProgressObserver(std::function<void(QWidget*)> observer) {
    g_progressObserver = std::move(observer);
}

void HttpClient::setExchangeObserver(
    std::function<void(const QByteArray&, const QUrl&, int)> observer) {
    g_exchangeObserver = std::move(observer);
}

void HttpClient::setDefaultTimeout(int ms) {
    g_defaultTimeoutMs = ms > 0 ? ms : DefaultTimeoutMs;
}

HttpClient::Outcome HttpClient::exchange(const QUrl& url, const QByteArray& method,
                                         const QByteArray& body, int timeoutMs) {
    Outcome out;
    if (!m_verweigert.isEmpty()) {
        out.error = m_verweigert;
        out.final = true;
        logFailure(method, url, QStringLiteral("nicht gesendet: ") + m_verweigert);
        return out;
    }
    if (g_exchangeObserver)
        g_exchangeObserver(method, url, timeoutMs);
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != "http" && url.scheme() != "https")) {
        out.error = QStringLiteral("Ungültige Adresse des Intranets: ") +
                    url.toDisplayString(QUrl::RemovePassword);
        logFailure(method, url, QStringLiteral("nicht gesendet: ungültige Adresse"));
        return out;
    }

    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     QNetworkRequest::ManualRedirectPolicy);
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    for (const auto& [name, value] : m_headers)
        req.setRawHeader(name, value);
    if (method == "POST")
        req.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));

    // Every request on a connection of its own, closed after the answer: no request goes out
    // on a kept-alive connection that the server may be ending as it arrives.
    req.setRawHeader("Connection", "close");
    QNetworkReply* reply = nullptr;
    SendOnceBody* once = nullptr;
    if (method == "POST") {
        // A POST reaches the intranet at most once: a connection that closes before the answer
        // fails the request (see SendOnceBody).
        req.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        once = new SendOnceBody(body);
        reply = m_nam->post(req, once);
        once->setParent(reply);
    } else {
        reply = m_nam->get(req);
    }
    // Qt's network thread reads ahead of ours only so far: without a bound it queues whatever
    // the peer sends faster than this thread takes it in (gigabytes of an answer without end).
    reply->setReadBufferSize(ReadAheadBytes);

    // Why the wait ended. A handler only notes it and leaves the loop; the reply is aborted
    // after the loop, outside its own signals. A loop left before it runs would not notice
    // (QEventLoop::exec starts afresh), so the reason is checked before every exec.
    enum class End { Waiting, Finished, TimedOut, TooLarge, Cancelled };
    End end = reply->isFinished() ? End::Finished : End::Waiting;
    QEventLoop loop;
    const auto stop = [&](End why) {
        if (end == End::Waiting)
            end = why;
        loop.quit();
    };
    QByteArray received;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] { stop(End::TimedOut); });
    QObject::connect(reply, &QNetworkReply::finished, &loop, [&] { stop(End::Finished); });

    // The answer is taken in as it arrives, so that Qt holds little of it; however it comes
    // (with a length, chunked, without an end) the reading stops once it passes the limit.
    // Qt may report a long chunked body only by its progress while it holds the bytes itself.
    const auto takeIn = [&] {
        if (end == End::TooLarge)
            return;
        if (received.size() + reply->bytesAvailable() > MaxContentBytes) {
            received.clear();
            stop(End::TooLarge);
            return;
        }
        received += reply->readAll();
    };
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, takeIn);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 got, qint64) {
        if (got > MaxContentBytes) {
            received.clear();
            stop(End::TooLarge);
        } else {
            takeIn();
        }
    });
    // An answer that announces more than the limit is not waited for.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > MaxContentBytes)
            stop(End::TooLarge);
    });

    std::unique_ptr<WithProgressDialog> progress;
    const auto openProgress = [&] {
        progress = std::make_unique<WithProgressDialog>(WithProgressDialog::Cancel::Yes);
        CtrlLayoutProgress(*progress, AppPaths::programBaseName());
        progress->StatusTxt->setText(QStringLiteral("Verbindung zum Intranet..."));
        progress->Set(0, -1);
        QObject::connect(progress.get(), &WithProgressDialog::canceled, &loop,
                         [&] { stop(End::Cancelled); });
        auto show = [p = progress.get()](qint64 done, qint64 total) { p->Set(done, total); };
        QObject::connect(reply, &QNetworkReply::uploadProgress, progress.get(), show);
        QObject::connect(reply, &QNetworkReply::downloadProgress, progress.get(), show);
        progress->OpenMain();
        if (g_progressObserver)
            g_progressObserver(progress.get());
    };

    timer.start(std::max(timeoutMs, 0));
    if (end == End::Waiting && !m_progress) {
        // A quick answer shows no window: for its first moment the request waits without taking
        // user input (which stays queued), while timers and painting go on.
        QTimer moment;
        moment.setSingleShot(true);
        QObject::connect(&moment, &QTimer::timeout, &loop, &QEventLoop::quit);
        moment.start(ProgressDelayMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (end == End::Waiting) {
        // The progress window is application-modal: its Cancel is the only input that gets
        // through. Opening it lets events run, which may already end the wait.
        openProgress();
        while (end == End::Waiting)
            loop.exec(QEventLoop::AllEvents);
    }
    timer.stop();
    progress.reset();
    QObject::disconnect(reply, nullptr, &loop, nullptr);
    if (!reply->isFinished())
        reply->abort();
    out.sent = once && once->readWhole();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A connection that broke off after the status line (fewer bytes than announced) is no
    // answer: its body is cut short.
    const bool brokenOff = reply->error() > QNetworkReply::NoError &&
                           reply->error() < QNetworkReply::ProxyConnectionRefusedError;
    if (end == End::Finished)
        takeIn(); // what came with the end of the answer
    if (end == End::Finished && status.isValid() && !brokenOff) {
        out.status = status.toInt();
        out.headerText =
            "HTTP/1.1 " + QByteArray::number(out.status) + ' ' +
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray() + "\r\n";
        // Qt joins repeated header lines (Set-Cookie with "\n"): give each its own line again.
        for (const auto& [name, value] : reply->rawHeaderPairs())
            for (const QByteArray& part : value.split('\n'))
                out.headerText += name + ": " + part + "\r\n";
        out.location = reply->rawHeader("Location");
        out.body = std::move(received);
        if (out.status >= 400)
            logFailure(
                method, url,
                QStringLiteral("HTTP-Status %1 %2 (Antwort %3 Bytes)")
                    .arg(out.status)
                    .arg(QString::fromLatin1(
                        reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray()))
                    .arg(out.body.size()));
    } else if (end == End::Cancelled) {
        out.cancelled = true;
        logFailure(method, url,
                   QStringLiteral("vom Benutzer abgebrochen") + sentNote(method, out.sent));
    } else if (end == End::TimedOut) {
        out.error = QStringLiteral("Zeitüberschreitung bei der Verbindung zu ") + url.host();
        out.final = true;
        logFailure(method, url,
                   QStringLiteral("keine Antwort nach %1 ms").arg(timeoutMs) +
                       sentNote(method, out.sent));
    } else if (end == End::TooLarge) {
        out.error = QStringLiteral("Die Antwort des Intranets ist zu groß (mehr als %1 Bytes).")
                        .arg(MaxContentBytes);
        out.final = true;
        logFailure(method, url, out.error);
    } else {
        out.error = failureText(reply->error(), url);
        // Qt's own text names the cause (a certificate's fault, say), its code where the text
        // says nothing
        logFailure(method, url,
                   reply->errorString() +
                       QStringLiteral(" [%1]").arg(QString::fromLatin1(
                           QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(
                               reply->error()))) +
                       sentNote(method, out.sent));
    }
    reply->deleteLater();
    return out;
}

void HttpClient::take(const Outcome& o) {
    m_status = o.status;
    m_error = o.error;
    m_cancelled = o.cancelled;
    m_sent = o.sent;
    m_headerText = o.headerText;
}

QByteArray HttpClient::Execute() {
    const Outcome o = exchange(m_url, m_method, m_body, m_timeoutMs);
    take(o);
    return o.body;
}

QByteArray HttpClient::ExecuteDownload(int maxRedirects, int maxAttempts) {
    QUrl url = m_url;
    QByteArray method = m_method;
    QByteArray body = m_body;
    int redirects = 0;
    int attempts = 0;
    // The time-out holds for the whole download, all tries and redirects together.
    const QDeadlineTimer deadline(m_timeoutMs);
    for (;;) {
        const Outcome o = exchange(url, method, body, int(deadline.remainingTime()));
        take(o);
        if (o.cancelled)
            return QByteArray();
        if (o.status == 0) {
            // Only a request that got no answer is tried again, while time is left.
            if (!o.final && ++attempts < maxAttempts && !deadline.hasExpired())
                continue;
            return QByteArray();
        }
        const bool redirect =
            (o.status >= 301 && o.status <= 303) || o.status == 307 || o.status == 308;
        if (redirect && !o.location.isEmpty()) {
            const QUrl next = url.resolved(QUrl::fromEncoded(o.location));
            if (!sameOrigin(url, next)) { // other origins are never followed
                m_error = QStringLiteral("Weiterleitung auf einen anderen Server abgelehnt (%1).")
                              .arg(next.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemovePath |
                                                        QUrl::RemoveQuery));
                logFailure(method, url, m_error);
                return QByteArray();
            }
            if (++redirects > maxRedirects) {
                m_error = QStringLiteral("Das Intranet hat die Anfrage mehr als %1-mal "
                                         "weitergeleitet.")
                              .arg(maxRedirects);
                logFailure(method, url, m_error);
                return QByteArray();
            }
            if (deadline.hasExpired()) {
                m_error = QStringLiteral("Zeitüberschreitung bei der Verbindung zu ") + url.host();
                logFailure(method, url, QStringLiteral("keine Zeit mehr für die Weiterleitung"));
                return QByteArray();
            }
            url = next;
            if (o.status == 303) {
                method = "GET";
                body.clear();
            }
            continue;
        }
        if (o.status < 200 || o.status > 299) {
            m_error = QStringLiteral("Das Intranet hat mit dem HTTP-Status %1 geantwortet.")
                          .arg(o.status);
            if (o.status < 400) // an error status is logged by the exchange
                logFailure(method, url, QStringLiteral("HTTP-Status %1").arg(o.status));
        } else if (o.body.isEmpty()) {
            m_error = QStringLiteral("Das Intranet hat eine leere Antwort gesendet.");
            logFailure(method, url, QStringLiteral("leere Antwort (HTTP-Status %1)").arg(o.status));
        }
        if (o.status >= 400 && o.status <= 499)
            return QByteArray();
        return o.body;
    }
}
