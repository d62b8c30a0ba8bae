#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

class QSslConfiguration;
class QTcpServer;
class QTcpSocket;

// Our own test peer for the federation's intranet: a small HTTP server that speaks the
// intranet's protocol (login page with a challenge and the session cookie, the login post
// with its MD5 response, the two document downloads, the upload endpoints) and records every
// request. Used in-process by the tests and by the executable zelvor-intranet-sim.
//
// It serves one user's federation: by default the built-in sample (user "12345", password
// "geheim", two clubs), or the documents of a data folder (kvqdat.xml: the login document,
// whose logininfo names the user and the password hash; be.xml: the census document;
// kvqdat2.xml, when present: the login document from the second download on).
class IntranetSimulator : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray target;                            // path with any query
        QByteArray path;                              // without the query
        QList<QByteArray> headerLines;                // exactly as received
        QList<QPair<QByteArray, QByteArray>> headers; // name, value
        QByteArray body;
        int connection = 0; // the number of the connection it came on, from 1
        QByteArray header(const QByteArray& name) const; // first of that name (any case)
        int headerCount(const QByteArray& name) const;
        QByteArray formValue(const QByteArray& field) const; // field of a form body
    };

    // What the intranet holds of a club (by its idobject) after the uploads.
    struct Club {
        QList<QByteArray> activities; // names of the sports activities, as received
        QByteArray census;            // the last census document accepted
        QByteArray clubDocument;      // the last club document accepted
        bool closed = false;          // the census of the year is closed
    };

    explicit IntranetSimulator(QObject* parent = nullptr);
    ~IntranetSimulator() override;

    // Serve HTTPS with this certificate and key (before listen).
    void useTls(const QSslConfiguration& config);
    bool listen(const QHostAddress& address = QHostAddress::LocalHost, quint16 port = 0);
    quint16 port() const;
    QString baseUrl() const; // http://127.0.0.1:<port> (https with TLS)
    QString errorString() const;
    void close();

    // Documents served; the login document also names the user and the password hash.
    bool loadDataFolder(const QString& folder, QString* error);
    void setDocuments(const QByteArray& loginDocument, const QByteArray& censusDocument);
    // A later state of the login document, served from the second download of the login
    // document on (the sample's: one club changed); empty serves the first one every time.
    // setDocuments() removes it.
    void setLoginDocumentUpdate(const QByteArray& loginDocument);
    QString userNumber() const { return m_user; }

    const QList<Request>& requests() const { return m_requests; }
    QList<Request> requests(const QByteArray& path) const;
    void clearRequests() { m_requests.clear(); }

    // Scripted behaviour.
    void setChallenge(const QString& challenge) { m_fixedChallenge = challenge; } // else random
    void setSessionId(const QString& sid) { m_fixedSid = sid; }                   // else random
    void setRefuseLogin(bool on) { m_refuseLogin = on; } // every login post fails
    void setNoChallenge(bool on) { m_noChallenge = on; } // login page without challenge
    void setDelay(int ms) { m_delayMs = ms; }            // every answer waits so long
    void setDropConnection(bool on) { m_drop = on; }     // close without any answer
    // The login post alone: its answer waits so long, or the connection closes without one.
    void setLoginPostDelay(int ms) { m_loginPostDelayMs = ms; }
    void setDropLoginPost(bool on) { m_dropLoginPost = on; }
    // The answers to the uploads of a kind ("aktivitaet": an activity add, "be": the census
    // upload, "verein": the club upload, "abschluss": the census close) wait so long (0: no
    // longer than others). False for another kind.
    bool setUploadDelay(const QString& kind, int ms);
    static QStringList uploadKinds();
    // The answers to the uploads of a kind (as for setUploadDelay) get this HTTP status and a
    // body of another server, after the upload was taken as usual: a gateway whose intranet took
    // the request answers so (502, 503, 504), or a server that failed at its end (500). The
    // body is the page named (errorPageKinds; "" an empty body), written for that status. 0
    // answers as usual again. False for another kind or page.
    bool setUploadStatus(const QString& kind, int status, const QString& page = QString());
    // The pages: "html" (well-formed HTML), "xhtml" (XHTML with its declaration and DOCTYPE),
    // "nginx" and "apache" (those servers' own error pages, not well-formed), "text" (plain
    // text), "json" (a JSON object).
    static QStringList errorPageKinds();
    static QByteArray errorPage(const QString& kind, int status);
    // A POST dropped once: the first request of this kind ("login": the login's post,
    // "aktivitaet": an activity add, "be": the census upload, "verein": the club upload,
    // "abschluss": the census close) is read and its connection closed without an answer, as
    // a server does whose kept-alive connection ends as the request arrives; the later ones
    // are answered. From then on the simulator keeps connections open after an answer
    // (HTTP/1.1 keep-alive) unless the request asks to close. False for another kind.
    bool setDropPost(const QString& kind);
    static QStringList dropPostKinds();
    // Connections kept open after an answer; setDropPost turns it on.
    void setKeepAlive(bool on) { m_keepAlive = on; }
    // A fixed answer for a path (any method), e.g. an exception answer of an upload.
    void setAnswer(const QByteArray& path, const QByteArray& body, int status = 200,
                   const QList<QByteArray>& extraHeaderLines = {});
    // A bad answer of the login-document download (IntranetPath::Verein) or the census
    // download (IntranetPath::Be), logged in or not: a status number ("404", "500": that status
    // with an error page), "redirect" (to another server), "oversize" (a body of 12 MB),
    // "truncated" (the document cut off in its middle), "cut-off" (the connection closes after
    // half of the announced body), "empty" (status 200 without a body), "blank" (a body of a
    // line end only), "foreign" (a well-formed document of another kind: an error page of the
    // intranet), "empty-root" (the expected root element with nothing in it), "endless" (a
    // chunked body that never ends), "slow" (the document at one byte a second),
    // "wrong-length" (a length larger than the body, the connection left open), "other-root"
    // (the good document under a root element of another name, which the program accepts),
    // "no-hash" (a login document of the user's number alone: no password hash, no clubs);
    // the login document's hash in other written forms, which the program reads as the hash
    // (the census is served unchanged): "upper-hash" (in capitals), "blank-hash" (blanks and
    // line breaks around the hash and the user number), "cdata-hash" (a CDATA section),
    // "comment-hash" (a comment in its middle), "prefixed-hash" (under a namespace prefix);
    // "no-club" (the document with an empty kvqperspectives: it names no club), "unknown-club"
    // (the document with a further club, 100199 "TV Neudorf", that the user's database does
    // not hold: its census in the census, its record in the login document); the document's
    // bytes written otherwise: "utf8-mark" (a UTF-8 byte-order mark before its ISO-8859-1
    // bytes), "two-marks" (the document in UTF-8, so declared, after two UTF-8 marks),
    // "utf8-stray" (the document in UTF-8, so declared, with the first club's short name, or
    // else its first letter beyond ASCII, left in ISO-8859-1), "utf8-bare" (the document in
    // UTF-8 without a declaration and without a mark), "own-entities" (a document type that
    // declares an entity of its own), "many-attributes" (its root element with 100,000
    // attributes);
    // "" answers well again.
    // False for any other text.
    bool setBadDownload(const QByteArray& path, const QString& kind);
    static QStringList badDownloadKinds(); // the texts besides status numbers

    // The uploads. Accepted requests change the club's state; a refusal is an exception answer.
    // The census upload and the club upload check their documents (well-formed, the expected
    // elements, the club's id and the user number matching the form); the close needs the
    // five confirmations and an accepted census, and refuses every census upload afterwards.
    const QMap<QByteArray, Club>& clubs() const { return m_clubs; }
    Club club(const QByteArray& orgid) const { return m_clubs.value(orgid); }
    // The n-th activity add after each delete (1 for the first) is refused with this message.
    void setRefuseActivityAdd(int n,
                              const QByteArray& latin1Message = "Sportaktivit\xe4t unbekannt");
    void setCensusClosed(const QByteArray& orgid, bool closed = true) {
        m_clubs[orgid].closed = closed;
    }

    // Verbose: one line per request on stdout (the executable).
    void setVerbose(bool on) { m_verbose = on; }

    static QByteArray uploadOk();
    static QByteArray uploadException(const QByteArray& latin1Text);

signals:
    void requestReceived();

private:
    struct Answer {
        int status = 200;
        QList<QByteArray> headerLines;
        QByteArray contentType = "text/html; charset=ISO-8859-1";
        QByteArray body;
        bool cutOff = false; // announces the whole body, sends half of it and closes
        // How the body goes out: whole, chunked without an end, a byte a second, or announced
        // longer than it is and the connection left open.
        enum class Stream { Whole, Endless, Slow, WrongLength } stream = Stream::Whole;
    };
    struct Session {
        QString challenge;
        QString loggedInUser; // empty until the login post succeeded
    };

    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    // The kind of a POST in the sense of setDropPost, empty for other requests.
    static QString postKind(const Request& r);
    Answer handle(const Request& r);
    Answer loginPage(const Request& r);
    Answer loginPost(const Request& r);
    Answer upload(const Request& r, const Session& s);
    Answer activity(const Request& r);
    Answer censusUpload(const Request& r, const Session& s);
    Answer clubUpload(const Request& r, const Session& s);
    Answer closeCensus(const Request& r, const Session& s);
    static Answer xmlAnswer(const QByteArray& body);
    // An upload form: the leading fields (the first the user number, which must be the
    // session's; the second, when there is one, the club's id), then "&httpstream=" and the
    // document. False with the refusal in *refusal.
    static bool uploadForm(const Request& r, const Session& s, const QList<QByteArray>& names,
                           QList<QByteArray>* values, QByteArray* document, Answer* refusal);
    Session* sessionOf(const Request& r);
    // Writes the answer; keepAlive: the connection stays open for the next request.
    void send(QTcpSocket* socket, const Answer& a, bool keepAlive = false);
    static void sendEndless(QTcpSocket* socket);
    static void sendSlowly(QTcpSocket* socket, const QByteArray& bytes);
    QString newToken(int hexDigits) const;

    QTcpServer* m_server;
    bool m_tls = false;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QHash<QTcpSocket*, int> m_connections; // the number of each connection, from 1
    int m_connectionCount = 0;
    QList<Request> m_requests;
    QMap<QString, Session> m_sessions;
    QMap<QByteArray, Answer> m_answers;
    QMap<QByteArray, QString> m_badDownloads; // path -> kind
    Answer badDownload(const QString& kind, const QByteArray& document, bool loginDocument) const;

    QByteArray m_loginDoc;
    QByteArray m_loginDocUpdate;
    int m_loginDownloads = 0;
    QByteArray m_censusDoc;
    QString m_user;
    QString m_userMd5;

    QString m_fixedChallenge;
    QString m_fixedSid;
    bool m_refuseLogin = false;
    bool m_noChallenge = false;
    int m_delayMs = 0;
    bool m_drop = false;
    int m_loginPostDelayMs = 0;
    bool m_dropLoginPost = false;
    QMap<QString, int> m_uploadDelays;   // kind of POST -> ms
    QMap<QString, int> m_uploadStatus;   // kind of POST -> status of its answer
    QMap<QString, QString> m_uploadPage; // kind of POST -> the page of that answer
    QStringList m_dropPosts;             // kinds whose next POST is dropped
    bool m_keepAlive = false;
    bool m_verbose = false;

    QMap<QByteArray, Club> m_clubs;
    int m_refuseAdd = 0;
    QByteArray m_refuseAddMessage;
    int m_addsSinceDelete = 0;
};

// The built-in sample federation: its login document and census document (ISO-8859-1 bytes)
// for the sample user.
namespace SampleFederation {
inline constexpr char User[] = "12345";
inline constexpr char Password[] = "geheim";
QByteArray LoginDocument();
// The login document of a later download: the first club has a new short name, bank account,
// treasurer, board and associations; the federation's lists have grown.
QByteArray LoginDocumentUpdate();
QByteArray CensusDocument();
// The census of a later download: the second club's census has changed.
QByteArray LaterCensusDocument();
// A club that is not the sample user's (idobject 100199, "TV Neudorf"): its record as an item
// of the login document's kvqperspectives, and its census as an item of the census document's.
QByteArray NewClubRecord();
QByteArray NewClubCensus();
} // namespace SampleFederation
