/*
 * A local HTTP or HTTPS server that plays the intranet for tests, answering from in-memory
 * documents, per-session login state and per-club upload state. Each accepted socket is read until
 * one whole request has arrived. The request is logged and classified by postKind, and may then be
 * dropped unanswered. Otherwise handle produces the answer, a per-kind status override may replace
 * it, and send writes it at once or after a delay. Configuration calls made before the requests
 * arrive shape the faults. A session comes from the cookie SID that loginPage issues; a login POST
 * must repeat that session's challenge and an MD5 response over user, challenge and the stored
 * hash before downloads and uploads are served.
 */
#include "intranet/sim/IntranetSimulator.h"

#include "core/Md5.h"
#include "core/XmlTree.h"
#include "core/intranet/IntranetProtocol.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRandomGenerator>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace {

// The declaration put in front of generated bodies; inUtf8 rewrites exactly this encoding
// attribute text.
const QByteArray XmlDecl =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\" ?>\r\n";

// The document with its root element renamed: what it holds is unchanged.
QByteArray underOtherRoot(const QByteArray& document) {
    // Skips the declaration and any "<!" markup such as a doctype or comment, so start lands on
    // the root's "<".
    qsizetype start = document.indexOf('<');
    while (start >= 0 && start + 1 < document.size() &&
           (document[start + 1] == '?' || document[start + 1] == '!'))
        start = document.indexOf('<', start + 1);
    // A document without any element is returned as it is.
    if (start < 0)
        return document;
    qsizetype end = start + 1;
    // The name ends at whitespace, "/" or ">", so "<kvqdat/>" gives "kvqdat".
    while (end < document.size() && !QByteArrayView(" \t\r\n/>").contains(document[end]))
        ++end;
    const QByteArray name = document.mid(start + 1, end - start - 1);
    QByteArray out = document;
    // The close tag is renamed before the start tag because it lies further on, so the earlier
    // start index stays valid. A self-closed root has no close tag, and only its start tag
    // changes.
    const qsizetype close = out.lastIndexOf("</" + name + '>');
    if (close >= 0)
        out.replace(close + 2, name.size(), "intranet_antwort");
    out.replace(start + 1, name.size(), "intranet_antwort");
    return out;
}

// The document with its first element `tag` written anew: `write` gets the element's text
// and gives the whole element. Unchanged without such an element.
template <class Write>
QByteArray withElement(const QByteArray& document, const QByteArray& tag, Write write) {
    // Only an attribute-free start tag written exactly as "<tag>" is found.
    const QByteArray open = '<' + tag + '>';
    const QByteArray close = "</" + tag + '>';
    const qsizetype start = document.indexOf(open);
    const qsizetype end = start < 0 ? -1 : document.indexOf(close, start);
    if (end < 0)
        return document;
    QByteArray out = document;
    const QByteArray text = document.mid(start + open.size(), end - start - open.size());
    // Replaces everything from the start tag through the end of the close tag: for "<a>x</a>",
    // start 0, end 4 and close size 4 give a length of 8.
    return out.replace(start, end + close.size() - start, write(text));
}

// The login document's hash in another written form that is still the hash; the census
// (without a hash) is returned unchanged.
QByteArray hashWrittenOtherwise(const QString& kind, const QByteArray& document) {
    QByteArray out = document;
    // blank-hash also pads the user name with line breaks and tabs, so both logininfo values must
    // be trimmed by the reader.
    if (kind == "blank-hash")
        out = withElement(out, "benutzer", [](const QByteArray& user) {
            return "<benutzer>\r\n\t\t" + user + " \r\n\t</benutzer>";
        });
    // Documents without a "<userMD5>" element, such as the census, come back from withElement
    // unchanged.
    return withElement(out, "userMD5", [&kind](const QByteArray& hash) -> QByteArray {
        if (kind == "upper-hash")
            return "<userMD5>" + hash.toUpper() + "</userMD5>";
        if (kind == "blank-hash")
            return "<userMD5> \t" + hash + "\r\n</userMD5>";
        if (kind == "cdata-hash")
            return "<userMD5><![CDATA[" + hash + "]]></userMD5>";
        // With a 32-digit hash this puts the comment between the two 16-digit halves.
        if (kind == "comment-hash")
            return "<userMD5>" + hash.left(16) + "<!-- MD5 -->" + hash.mid(16) + "</userMD5>";
        // The kind left over here, prefixed-hash, gets a namespace-prefixed element with the same
        // text.
        return "<kvq:userMD5 xmlns:kvq=\"urn:kvq:intranet\">" + hash + "</kvq:userMD5>";
    });
}

// The document in UTF-8, declared so.
QByteArray inUtf8(const QByteArray& document) {
    // Reading as Latin-1 maps each byte to one character, so each byte of 0x80 or above becomes
    // two UTF-8 bytes. Only the declaration text exactly as XmlDecl writes it is relabelled.
    return QString::fromLatin1(document)
        .replace(QStringLiteral("encoding=\"ISO-8859-1\""), QStringLiteral("encoding=\"UTF-8\""))
        .toUtf8();
}

// The document's bytes as another sender writes them: "utf8-mark" a UTF-8 byte-order mark
// before the ISO-8859-1 bytes; "two-marks" the document in UTF-8 (so declared) after two marks;
// "utf8-stray" the document in UTF-8 (so declared) but the first club's short name (else the
// first letter beyond ASCII) left in ISO-8859-1; "utf8-bare" the document in UTF-8 without a
// declaration; "own-entities" a document type that declares an entity of its own (used
// nowhere); "many-attributes" the root element with 100,000 attributes.
QByteArray bytesWrittenOtherwise(const QString& kind, const QByteArray& document) {
    // The bytes stay ISO-8859-1 although they start with a UTF-8 byte-order mark.
    if (kind == "utf8-mark")
        return "\xEF\xBB\xBF" + document;
    if (kind == "two-marks")
        return "\xEF\xBB\xBF\xEF\xBB\xBF" + inUtf8(document);
    if (kind == "utf8-stray") {
        const QByteArray utf8 = inUtf8(document);
        // The whole document is first converted to UTF-8. Then the short name alone is turned back
        // into Latin-1, so only its letters beyond ASCII are single bytes.
        if (utf8.contains("<Kurzname>"))
            return withElement(utf8, "Kurzname", [](const QByteArray& name) {
                return "<Kurzname>" + QString::fromUtf8(name).toLatin1() + "</Kurzname>";
            });
        // Without a short name, the first byte of 0x80 or above in the original stays raw, and
        // everything before and after it is converted to UTF-8.
        const auto beyond = std::find_if(document.cbegin(), document.cend(),
                                         [](char c) { return uchar(c) >= 0x80; });
        // A pure ASCII document has no such byte and is only relabelled.
        if (beyond == document.cend())
            return utf8;
        const qsizetype at = beyond - document.cbegin();
        return inUtf8(document.left(at)) + document[at] +
               QString::fromLatin1(document.mid(at + 1)).toUtf8();
    }
    if (kind == "utf8-bare") {
        const QByteArray utf8 = inUtf8(document);
        // Drops everything through the first "?>" and the whitespace that follows; a document
        // without a declaration keeps its UTF-8 bytes whole.
        return utf8.startsWith("<?xml") ? utf8.mid(utf8.indexOf("?>") + 2).trimmed() : utf8;
    }
    if (kind == "many-attributes") {
        // The root start tag is looked for right after the declaration's "?>".
        const qsizetype root = document.indexOf("?>") + 2;
        const qsizetype name = document.indexOf('<', root) + 1;
        qsizetype end = name;
        while (end < document.size() && !QByteArrayView(" \t\r\n/>").contains(document[end]))
            ++end;
        QByteArray attributes;
        // Inserts 100,000 empty attributes, a0 to a99999, right after the root name and before its
        // own attributes or ">".
        for (int i = 0; i < 100000; ++i)
            attributes += " a" + QByteArray::number(i) + "=\"\"";
        return document.left(end) + attributes + document.mid(end);
    }
    // The remaining kind, own-entities, puts a doctype with an internal entity after the
    // declaration; nothing in the body refers to that entity.
    const qsizetype root = document.indexOf("?>") + 2;
    return document.left(root) + "\r\n<!DOCTYPE kvqdat [<!ENTITY kvq \"KVQ\">]>" +
           document.mid(root);
}

// The HTML wrapper, declared ISO-8859-1, used for login pages, the 404 page and numeric-status bad
// downloads.
QByteArray page(const QByteArray& inner) {
    return "<!DOCTYPE html>\r\n<html><head><meta charset=\"ISO-8859-1\"><title>KVQ Intranet</title>"
           "</head><body>\r\n" +
           inner + "\r\n</body></html>\r\n";
}

// The reason phrase for the status line and for error-page titles; a code not listed gets
// "Status".
QByteArray reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return "Status";
    }
}

} // namespace

// Compares names without regard to case and returns the first match; a missing header gives an
// empty value.
QByteArray IntranetSimulator::Request::header(const QByteArray& name) const {
    for (const auto& [n, v] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return QByteArray();
}

// Counts every line with that name, so a test can see a header that was sent more than once.
int IntranetSimulator::Request::headerCount(const QByteArray& name) const {
    int n = 0;
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            ++n;
    return n;
}

// Values are returned raw, without percent-decoding. The first pair with that name wins, and a
// pair without "=" is skipped.
QByteArray IntranetSimulator::Request::formValue(const QByteArray& field) const {
    for (const QByteArray& pair : body.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        if (eq >= 0 && pair.left(eq) == field)
            return pair.mid(eq + 1);
    }
    return QByteArray();
}

IntranetSimulator::IntranetSimulator(QObject* parent)
    : QObject(parent), m_server(new QTcpServer(this)) {
    connect(m_server, &QTcpServer::newConnection, this, &IntranetSimulator::onNewConnection);
    // setDocuments clears the update document, so the update has to be set after it.
    setDocuments(SampleFederation::LoginDocument(), SampleFederation::CensusDocument());
    setLoginDocumentUpdate(SampleFederation::LoginDocumentUpdate());
}

void IntranetSimulator::setLoginDocumentUpdate(const QByteArray& loginDocument) {
    m_loginDocUpdate = loginDocument;
}

IntranetSimulator::~IntranetSimulator() = default;

// The old server is deleted together with its listening socket, so listen must follow this call.
void IntranetSimulator::useTls(const QSslConfiguration& config) {
    delete m_server;
    auto* server = new QSslServer(this);
    server->setSslConfiguration(config);
    m_server = server;
    m_tls = true;
    // pendingConnectionAvailable reports a connection that nextPendingConnection can hand out;
    // onNewConnection takes it from there.
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this,
            &IntranetSimulator::onNewConnection);
}

bool IntranetSimulator::listen(const QHostAddress& address, quint16 port) {
    return m_server->listen(address, port);
}

quint16 IntranetSimulator::port() const {
    return m_server->serverPort();
}

// The scheme follows useTls and the address and port are the bound ones. After listening on port
// 0, this gives the port the system chose.
QString IntranetSimulator::baseUrl() const {
    return QStringLiteral("%1://%2:%3")
        .arg(m_tls ? "https" : "http", m_server->serverAddress().toString())
        .arg(port());
}

QString IntranetSimulator::errorString() const {
    return m_server->errorString();
}

void IntranetSimulator::close() {
    m_server->close();
}

// Loading new documents also restarts the download count and forgets the update document.
void IntranetSimulator::setDocuments(const QByteArray& loginDocument,
                                     const QByteArray& censusDocument) {
    m_loginDoc = loginDocument;
    m_loginDocUpdate.clear();
    m_loginDownloads = 0;
    m_censusDoc = censusDocument;
    m_user.clear();
    m_userMd5.clear();
    try {
        const XmlNode doc = ParseXml(m_loginDoc);
        // logininfo is looked for as a child of the root element.
        const XmlNode& info = doc.FirstElement()["logininfo"];
        // as the intranet takes them: without blanks around them, the hash in lower case
        m_user = info["benutzer"].GetText().trimmed();
        m_userMd5 = info["userMD5"].GetText().trimmed().toLower();
    } catch (const XmlError&) {
    }
}

// kvqdat.xml is required. be.xml and kvqdat2.xml are optional, and a missing census leaves an
// empty census document. error must point to a string whenever false can be returned.
bool IntranetSimulator::loadDataFolder(const QString& folder, QString* error) {
    QFile login(QDir(folder).filePath("kvqdat.xml"));
    QFile census(QDir(folder).filePath("be.xml"));
    if (!login.open(QIODevice::ReadOnly)) {
        *error = login.fileName() + ": " + login.errorString();
        return false;
    }
    QByteArray censusBytes;
    if (census.open(QIODevice::ReadOnly))
        censusBytes = census.readAll();
    setDocuments(login.readAll(), censusBytes);
    QFile update(QDir(folder).filePath("kvqdat2.xml"));
    if (update.open(QIODevice::ReadOnly))
        setLoginDocumentUpdate(update.readAll());
    // Checked after setDocuments, so a folder that fails here has still replaced the documents.
    if (m_user.isEmpty() || m_userMd5.isEmpty()) {
        *error = login.fileName() + ": logininfo/benutzer oder logininfo/userMD5 fehlt";
        return false;
    }
    return true;
}

// Requests come in order of arrival, filtered by exact path. The query string is not part of the
// path, because onReadyRead cuts the target at "?".
QList<IntranetSimulator::Request> IntranetSimulator::requests(const QByteArray& path) const {
    QList<Request> out;
    for (const Request& r : m_requests)
        if (r.path == path)
            out.append(r);
    return out;
}

// A fixed answer for a path. handle returns it before any other handling, the login included, so
// no session or state changes on that path.
void IntranetSimulator::setAnswer(const QByteArray& path, const QByteArray& body, int status,
                                  const QList<QByteArray>& extraHeaderLines) {
    Answer a;
    a.status = status;
    a.body = body;
    a.headerLines = extraHeaderLines;
    // A body beginning with an XML declaration is served as XML, and anything else as HTML.
    a.contentType = body.trimmed().startsWith("<?xml") ? "text/xml; charset=ISO-8859-1"
                                                       : "text/html; charset=ISO-8859-1";
    m_answers.insert(path, a);
}

// Numeric statuses are not listed here; setBadDownload admits them separately.
QStringList IntranetSimulator::badDownloadKinds() {
    return {QStringLiteral("redirect"),     QStringLiteral("oversize"),
            QStringLiteral("truncated"),    QStringLiteral("cut-off"),
            QStringLiteral("empty"),        QStringLiteral("blank"),
            QStringLiteral("foreign"),      QStringLiteral("empty-root"),
            QStringLiteral("endless"),      QStringLiteral("slow"),
            QStringLiteral("wrong-length"), QStringLiteral("other-root"),
            QStringLiteral("no-hash"),      QStringLiteral("upper-hash"),
            QStringLiteral("blank-hash"),   QStringLiteral("cdata-hash"),
            QStringLiteral("comment-hash"), QStringLiteral("prefixed-hash"),
            QStringLiteral("no-club"),      QStringLiteral("unknown-club"),
            QStringLiteral("utf8-mark"),    QStringLiteral("two-marks"),
            QStringLiteral("utf8-stray"),   QStringLiteral("utf8-bare"),
            QStringLiteral("own-entities"), QStringLiteral("many-attributes")};
}

// An empty kind removes the fault. A number from 100 to 599 is taken as a status, so "503" is
// stored, while any other text must be a listed kind ("abc" gives false).
bool IntranetSimulator::setBadDownload(const QByteArray& path, const QString& kind) {
    bool number = false;
    const int status = kind.toInt(&number);
    if (kind.isEmpty()) {
        m_badDownloads.remove(path);
        return true;
    }
    if (!(number && status >= 100 && status <= 599) && !badDownloadKinds().contains(kind))
        return false;
    m_badDownloads.insert(path, kind);
    return true;
}

IntranetSimulator::Answer IntranetSimulator::badDownload(const QString& kind,
                                                         const QByteArray& document,
                                                         bool loginDocument) const {
    Answer a;
    a.contentType = "text/xml; charset=ISO-8859-1";
    // "empty" matches no branch below and keeps the default answer with an empty body.
    if (kind == "redirect") {
        a.status = 302;
        a.headerLines = {"Location: http://intranet.example.invalid/wartung.html"};
    } else if (kind == "oversize") {
        // More than 12 million bytes of 'x' inside the root element.
        a.body = XmlDecl + "<kvqdat>" + QByteArray(12 * 1000 * 1000, 'x') + "</kvqdat>\r\n";
    } else if (kind == "truncated") {
        // Half of the bytes, so the document is cut off mid-way and not well-formed.
        a.body = document.left(document.size() / 2);
    } else if (kind == "cut-off") {
        a.body = document;
        // The body is sent whole in the header's Content-Length, but send writes only half of it
        // and then closes the connection.
        a.cutOff = true;
    } else if (kind == "blank") {
        a.body = "\r\n";
    } else if (kind == "foreign") {
        // Well-formed XML with a root other than the intranet's.
        a.body = XmlDecl + "<fehler><text>Sitzung abgelaufen</text></fehler>\r\n";
    } else if (kind == "empty-root") {
        a.body = XmlDecl + "<kvqdat/>\r\n";
    } else if (kind == "other-root") {
        a.body = underOtherRoot(document);
    } else if (kind == "no-hash") {
        // Matched before the "-hash" suffix branch, because "no-hash" ends in "-hash" as well.
        a.body = XmlDecl + "<kvqdat><logininfo><benutzer>" + m_user.toLatin1() +
                 "</benutzer></logininfo></kvqdat>\r\n";
    } else if (kind.endsWith("-hash")) {
        a.body = hashWrittenOtherwise(kind, document);
    } else if (kind == "utf8-mark" || kind == "two-marks" || kind == "utf8-stray" ||
               kind == "utf8-bare" || kind == "own-entities" || kind == "many-attributes") {
        a.body = bytesWrittenOtherwise(kind, document);
    } else if (kind == "no-club") {
        a.body = withElement(document, "kvqperspectives", [](const QByteArray&) {
            return QByteArray("<kvqperspectives>\r\n\t</kvqperspectives>");
        });
    } else if (kind == "unknown-club") {
        // Appends one more club item to the existing list: a club record for the login document,
        // or a census entry for the census.
        a.body = withElement(document, "kvqperspectives", [loginDocument](const QByteArray& items) {
            return "<kvqperspectives>" + items +
                   (loginDocument ? SampleFederation::NewClubRecord()
                                  : SampleFederation::NewClubCensus()) +
                   "\t</kvqperspectives>";
        });
    } else if (kind == "endless") {
        a.stream = Answer::Stream::Endless;
    } else if (kind == "slow") {
        a.body = document;
        a.stream = Answer::Stream::Slow;
    } else if (kind == "wrong-length") {
        a.body = document;
        a.stream = Answer::Stream::WrongLength;
    } else if (kind != "empty") {
        // Only numeric statuses reach this point, since setBadDownload admits nothing else; they
        // are answered with an HTML page.
        a.status = kind.toInt();
        a.contentType = "text/html; charset=ISO-8859-1";
        a.body = page("<p>Fehler " + kind.toLatin1() + "</p>");
    }
    return a;
}

QByteArray IntranetSimulator::uploadOk() {
    // An upload success in the intranet's shape: the root's first child is the text "Ok".
    return XmlDecl + "<antwort>Ok</antwort>\r\n";
}

QByteArray IntranetSimulator::uploadException(const QByteArray& latin1Text) {
    // The text is inserted as given, without escaping, so it must already be ISO-8859-1 and free
    // of markup characters.
    return XmlDecl + "<antwort><exception>" + latin1Text + "</exception></antwort>\r\n";
}

// Random hexadecimal digits from the global generator: 16 for a session id, 6 for a challenge.
QString IntranetSimulator::newToken(int hexDigits) const {
    QString s;
    for (int i = 0; i < hexDigits; ++i)
        s += QString::number(QRandomGenerator::global()->bounded(16), 16);
    return s;
}

QStringList IntranetSimulator::dropPostKinds() {
    return {QStringLiteral("login"), QStringLiteral("aktivitaet"), QStringLiteral("be"),
            QStringLiteral("verein"), QStringLiteral("abschluss")};
}

// Each queued kind drops the next matching POST once (onReadyRead removes it). The call also turns
// keep-alive on for all later answers.
bool IntranetSimulator::setDropPost(const QString& kind) {
    if (!dropPostKinds().contains(kind))
        return false;
    m_dropPosts.append(kind);
    m_keepAlive = true;
    return true;
}

QStringList IntranetSimulator::uploadKinds() {
    return {QStringLiteral("aktivitaet"), QStringLiteral("be"), QStringLiteral("verein"),
            QStringLiteral("abschluss")};
}

// A delay of 0 or less leaves the general delay in force, because onReadyRead uses only positive
// values.
bool IntranetSimulator::setUploadDelay(const QString& kind, int ms) {
    if (!uploadKinds().contains(kind))
        return false;
    m_uploadDelays.insert(kind, ms);
    return true;
}

// A positive status makes that kind of upload be handled as usual, its state changed, and then
// answered with the error page. A status of 0 or less removes the override. An empty page kind
// gives an empty body.
bool IntranetSimulator::setUploadStatus(const QString& kind, int status, const QString& page) {
    if (!uploadKinds().contains(kind) || (!page.isEmpty() && !errorPageKinds().contains(page)))
        return false;
    if (status > 0) {
        m_uploadStatus.insert(kind, status);
        m_uploadPage.insert(kind, page);
    } else {
        m_uploadStatus.remove(kind);
        m_uploadPage.remove(kind);
    }
    return true;
}

QStringList IntranetSimulator::errorPageKinds() {
    return {QStringLiteral("html"),   QStringLiteral("xhtml"), QStringLiteral("nginx"),
            QStringLiteral("apache"), QStringLiteral("text"),  QStringLiteral("json")};
}

QByteArray IntranetSimulator::errorPage(const QString& kind, int status) {
    // Titles take the form "502 Bad Gateway"; a kind not handled below gives an empty body.
    const QByteArray title = QByteArray::number(status) + ' ' + reason(status);
    if (kind == "html")
        return "<html><head><title>" + title + "</title></head><body><h1>" + title +
               "</h1><p>The server returned an invalid or incomplete response.</p></body></html>";
    if (kind == "xhtml")
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
               "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
               "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n"
               "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>" +
               title + "</title></head>\r\n<body><h1>" + title +
               "</h1><p>The gateway did not receive a timely response.</p></body></html>\r\n";
    if (kind == "nginx")
        return "<html>\r\n<head><title>" + title + "</title></head>\r\n<body>\r\n<center><h1>" +
               title + "</h1></center>\r\n<hr><center>nginx</center>\r\n</body>\r\n</html>\r\n";
    if (kind == "apache")
        return "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\">\n<html><head>\n<title>" +
               title +
               "</title>\n</head><body>\n<h1>Proxy Error</h1>\n<p>The proxy server received an "
               "invalid\r\nresponse from an upstream server.<br />\r\nThe proxy server could not "
               "handle the request<p>Reason: <strong>Error reading from remote "
               "server</strong></p></p>\n<hr>\n<address>Apache Server at 127.0.0.1 Port "
               "80</address>\n</body></html>\n";
    if (kind == "text")
        return title + "\r\n";
    if (kind == "json")
        return "{\"status\":" + QByteArray::number(status) + ",\"error\":\"" + reason(status) +
               "\"}";
    return QByteArray();
}

// Only POSTs to the login and upload paths get a kind. On the activity path only aktiv_add does,
// so a delete is never dropped, delayed or overridden by kind.
QString IntranetSimulator::postKind(const Request& r) {
    if (r.method != "POST")
        return QString();
    if (r.path == IntranetPath::Auth)
        return QStringLiteral("login");
    if (r.path == IntranetPath::Saktiv)
        return r.body.startsWith("aktion=aktiv_add&") ? QStringLiteral("aktivitaet") : QString();
    if (r.path == IntranetPath::PutBe)
        return QStringLiteral("be");
    if (r.path == IntranetPath::PutVerein)
        return QStringLiteral("verein");
    if (r.path == IntranetPath::Abschluss)
        return QStringLiteral("abschluss");
    return QString();
}

void IntranetSimulator::onNewConnection() {
    // Each socket gets a number in order of acceptance, shown in the log and stored with its
    // requests.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        m_connections.insert(socket, ++m_connectionCount);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // A disconnect forgets the socket's buffer and number. deleteLater defers the
            // deletion, since the socket is still emitting.
            m_buffers.remove(socket);
            m_connections.remove(socket);
            socket->deleteLater();
        });
    }
}

void IntranetSimulator::onReadyRead(QTcpSocket* socket) {
    // Bytes accumulate per socket until the header end and Content-Length bytes of body have
    // arrived.
    QByteArray& buf = m_buffers[socket];
    buf += socket->readAll();
    const qsizetype end = buf.indexOf("\r\n\r\n");
    if (end < 0)
        return;

    Request r;
    // Lines are split at '\n' and each loses its '\r'; the request line is trimmed before it is
    // split at spaces.
    const QList<QByteArray> lines = buf.left(end).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    r.method = requestLine.value(0);
    r.target = requestLine.value(1);
    r.path = r.target.left(r.target.indexOf('?') < 0 ? r.target.size() : r.target.indexOf('?'));
    // Without a Content-Length header the request has no body.
    qint64 length = 0;
    for (int i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        r.headerLines.append(line);
        const qsizetype colon = line.indexOf(':');
        if (colon > 0) {
            r.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
            if (line.left(colon).trimmed().compare("Content-Length", Qt::CaseInsensitive) == 0)
                length = line.mid(colon + 1).trimmed().toLongLong();
        }
    }
    // With the header end at 100 and a length of 20, at least 124 bytes must be buffered.
    if (buf.size() < end + 4 + length)
        return; // the body is still on its way
    r.body = buf.mid(end + 4, length);
    // what follows belongs to the next request on a kept-alive connection
    buf.remove(0, end + 4 + length);
    if (buf.isEmpty())
        m_buffers.remove(socket);
    // No more reading on this socket until the answer has gone out; send reconnects the handler
    // for a kept-alive connection.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);

    r.connection = m_connections.value(socket);
    m_requests.append(r);
    const QString kind = postKind(r);
    const bool loginPost = kind == "login";
    // Short-circuit evaluation means a queued drop is used up only when neither the general drop
    // nor the login drop applies.
    const bool dropped = m_drop || (loginPost && m_dropLoginPost) ||
                         (!kind.isEmpty() && m_dropPosts.removeOne(kind));
    if (m_verbose) {
        QTextStream out(stdout);
        out << r.method << ' ' << r.target;
        if (r.path == IntranetPath::Saktiv)
            out << ' ' << r.body;
        else if (!r.body.isEmpty())
            out << " (" << r.body.size() << " Bytes)";
        out << "  [Verbindung " << r.connection << ']';
        if (dropped)
            out << "  -> ohne Antwort geschlossen";
        out << '\n';
        out.flush();
    }
    // Emitted for every request, dropped ones included, after logging and before any answer.
    emit requestReceived();

    if (dropped) {
        // Closes without an answer; the disconnected handler cleans up.
        socket->abort();
        return;
    }
    // handle runs first, so an upload with a status override still takes effect; only its answer
    // is replaced.
    Answer answer = handle(r);
    if (const int status = m_uploadStatus.value(kind); status > 0) {
        answer = Answer(); // the upload was taken; its answer is lost
        answer.status = status;
        const QString page = m_uploadPage.value(kind);
        answer.body = errorPage(page, status);
        answer.contentType = page == "xhtml"  ? "application/xhtml+xml"
                             : page == "text" ? "text/plain"
                             : page == "json" ? "application/json"
                                              : "text/html";
    }
    const bool keepAlive =
        m_keepAlive && r.header("Connection").compare("close", Qt::CaseInsensitive) != 0;
    // The login delay takes precedence over a per-kind upload delay, which takes precedence over
    // the general delay.
    int delayMs = m_delayMs;
    if (loginPost && m_loginPostDelayMs > 0)
        delayMs = m_loginPostDelayMs;
    else if (m_uploadDelays.value(kind) > 0)
        delayMs = m_uploadDelays.value(kind);
    if (delayMs > 0) {
        // The socket may be gone or disconnected when the timer fires; then nothing is sent.
        QPointer<QTcpSocket> guarded(socket);
        QTimer::singleShot(delayMs, this, [this, guarded, answer, keepAlive] {
            if (guarded && guarded->state() == QAbstractSocket::ConnectedState)
                send(guarded, answer, keepAlive);
        });
    } else {
        send(socket, answer, keepAlive);
    }
}

void IntranetSimulator::send(QTcpSocket* socket, const Answer& a, bool keepAlive) {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + reason(a.status) + "\r\n";
    out += "Server: zelvor-intranet-sim\r\n";
    // An empty body gets no Content-Type, except the endless stream, whose body comes later.
    if (!a.body.isEmpty() || a.stream == Answer::Stream::Endless)
        out += "Content-Type: " + a.contentType + "\r\n";
    for (const QByteArray& line : a.headerLines)
        out += line + "\r\n";
    switch (a.stream) {
    case Answer::Stream::Endless:
        // A chunked body with no length and no end.
        socket->write(out + "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
        sendEndless(socket);
        return;
    case Answer::Stream::Slow:
        out += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
        socket->write(out + "Connection: close\r\n\r\n");
        sendSlowly(socket, a.body);
        return;
    case Answer::Stream::WrongLength:
        // Declares 1000 bytes more than are written, so the client keeps waiting for the rest.
        out += "Content-Length: " + QByteArray::number(a.body.size() + 1000) + "\r\n";
        socket->write(out + "Connection: close\r\n\r\n" + a.body);
        return; // the rest never comes; the connection stays open
    case Answer::Stream::Whole:
        break;
    }
    out += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
    // A cut-off answer always closes, so the client sees the body end early.
    keepAlive = keepAlive && !a.cutOff;
    out += keepAlive ? "\r\n" : "Connection: close\r\n\r\n";
    out += a.cutOff ? a.body.left(a.body.size() / 2) : a.body;
    socket->write(out);
    if (!keepAlive) {
        socket->disconnectFromHost();
        return;
    }
    // the next request on the same connection
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    // A next request that is already buffered, or already waiting on the socket, may not raise
    // another readyRead, so it is handled on the next pass of the event loop.
    if (m_buffers.contains(socket) || socket->bytesAvailable() > 0)
        QTimer::singleShot(0, socket, [this, socket] { onReadyRead(socket); });
}

// Chunks of a census-like document that never ends, written whenever the socket has sent most
// of what it holds, until the client goes away.
void IntranetSimulator::sendEndless(QTcpSocket* socket) {
    const QByteArray item = "<perspective idobject=\"100101\"><sportarten/></perspective>\r\n";
    QByteArray data;
    // The item is repeated until one chunk holds at least 64 KiB; each chunk is preceded by its
    // size in hexadecimal.
    while (data.size() < 64 * 1024)
        data += item;
    const QByteArray chunk = QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
    const QByteArray start = XmlDecl + "<kvqdat><kvqperspectives>\r\n";
    // The opening of the document goes first, as a chunk of its own.
    socket->write(QByteArray::number(start.size(), 16) + "\r\n" + start + "\r\n");
    const auto more = [socket, chunk] {
        // Refills until four chunks are pending. Each bytesWritten calls this again, and no
        // terminating chunk is ever written.
        while (socket->state() == QAbstractSocket::ConnectedState &&
               socket->bytesToWrite() < 4 * chunk.size())
            socket->write(chunk);
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, more);
    more();
}

// The body at one byte a second; the connection closes after the last.
void IntranetSimulator::sendSlowly(QTcpSocket* socket, const QByteArray& bytes) {
    // The timer is a child of the socket, so it dies with it. The counter is shared because the
    // lambda is copied into the connection.
    auto* timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [socket, timer, bytes, sent] {
        if (*sent >= bytes.size()) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        // One byte per tick; the tick after the last byte disconnects.
        socket->write(bytes.mid((*sent)++, 1));
    });
    timer->start(1000);
}

IntranetSimulator::Session* IntranetSimulator::sessionOf(const Request& r) {
    // The program sends the cookie as SID="<id>; path=/"; a browser as SID=<id>.
    const QByteArray cookie = r.header("Cookie");
    const qsizetype at = cookie.indexOf("SID=");
    if (at < 0)
        return nullptr;
    // An opening quote is stripped and the id ends at the first quote, semicolon or space, so
    // SID="ab12; path=/" gives ab12.
    QByteArray sid = cookie.mid(at + 4);
    if (sid.startsWith('"'))
        sid = sid.mid(1);
    qsizetype stop = sid.size();
    for (char c : {'"', ';', ' '})
        if (const qsizetype i = sid.indexOf(c); i >= 0 && i < stop)
            stop = i;
    const auto it = m_sessions.find(QString::fromLatin1(sid.left(stop)));
    return it == m_sessions.end() ? nullptr : &it.value();
}

// Order of checks: fixed answers, then the login path, then bad downloads (served whether or not
// the user is logged in), then downloads and uploads that need a login, and everything else gets
// 404.
IntranetSimulator::Answer IntranetSimulator::handle(const Request& r) {
    if (m_answers.contains(r.path))
        return m_answers.value(r.path);

    if (r.path == IntranetPath::Auth)
        return r.method == "POST" ? loginPost(r) : loginPage(r);

    Session* s = sessionOf(r);
    const bool loggedIn = s && !s->loggedInUser.isEmpty();
    Answer a;
    if (const auto bad = m_badDownloads.constFind(r.path); bad != m_badDownloads.cend())
        return badDownload(*bad, r.path == IntranetPath::Verein ? m_loginDoc : m_censusDoc,
                           r.path == IntranetPath::Verein);
    if (r.path == IntranetPath::Verein || r.path == IntranetPath::Be) {
        if (!loggedIn) {
            // A download without a login gets 403 with an empty body.
            a.status = 403;
            return a;
        }
        a.contentType = "text/xml; charset=ISO-8859-1";
        // The first download of the login document gives m_loginDoc; later ones give the update
        // document when there is one.
        if (r.path == IntranetPath::Verein)
            a.body = m_loginDownloads++ > 0 && !m_loginDocUpdate.isEmpty() ? m_loginDocUpdate
                                                                           : m_loginDoc;
        else
            a.body = m_censusDoc;
        return a;
    }
    if (r.path == IntranetPath::PutVerein || r.path == IntranetPath::PutBe ||
        r.path == IntranetPath::Saktiv || r.path == IntranetPath::Abschluss) {
        if (!loggedIn) {
            a.contentType = "text/xml; charset=ISO-8859-1";
            // An upload without a login is refused in the intranet's exception shape.
            a.body = uploadException("Sie sind nicht angemeldet.");
            return a;
        }
        return upload(r, *s);
    }
    a.status = 404;
    a.body = page("<p>Seite nicht gefunden.</p>");
    return a;
}

IntranetSimulator::Answer IntranetSimulator::loginPage(const Request& r) {
    Answer a;
    // A logged-in session gets no new session and no new cookie.
    if (Session* s = sessionOf(r); s && !s->loggedInUser.isEmpty()) {
        a.body = page("<p>Sie sind bereits angemeldet.</p>");
        return a;
    }
    // A configured SID or challenge replaces the random one.
    const QString sid = m_fixedSid.isEmpty() ? newToken(16) : m_fixedSid;
    Session session;
    session.challenge =
        m_noChallenge ? QString() : (m_fixedChallenge.isEmpty() ? newToken(6) : m_fixedChallenge);
    m_sessions.insert(sid, session);
    a.headerLines.append("Set-Cookie: SID=" + sid.toLatin1() + "; path=/");
    // Without a challenge the session's challenge stays empty and the page carries no form.
    if (m_noChallenge) {
        a.body = page("<p>Bitte melden Sie sich mit Ihrer Benutzernummer an.</p>");
        return a;
    }
    a.body = page("<p>Sie sind nicht angemeldet.</p>\r\n"
                  "<form method=\"post\" action=\"/zelvor_auth.osp\">\r\n"
                  "<input type=\"text\" name=\"username\">\r\n"
                  "<input type=\"password\" name=\"password\">\r\n"
                  "<input type=\"hidden\" name=\"challenge\" value=\"" +
                  session.challenge.toLatin1() +
                  "\">\r\n"
                  "<input type=\"hidden\" name=\"response\" value=\"\">\r\n"
                  "<input type=\"submit\" value=\"Anmelden\">\r\n</form>");
    return a;
}

IntranetSimulator::Answer IntranetSimulator::loginPost(const Request& r) {
    Answer a;
    Session* s = sessionOf(r);
    const QByteArray user = r.formValue("username");
    const QByteArray challenge = r.formValue("challenge");
    const QByteArray response = r.formValue("response");
    // The response must be the MD5 hex of user, challenge and the stored lower-case hash, joined
    // by ':'. For user 4711 and challenge a1b2c3 that is the MD5 of "4711:a1b2c3:" followed by the
    // hash. Success and failure differ only in the page text.
    const bool ok =
        !m_refuseLogin && s && !m_user.isEmpty() && user == m_user.toLatin1() &&
        challenge == s->challenge.toLatin1() &&
        response == md5hex(user + ':' + challenge + ':' + m_userMd5.toLatin1()).toLatin1();
    if (ok) {
        s->loggedInUser = m_user;
        a.body = page("<p>Sie sind erfolgreich angemeldet.</p>");
    } else {
        a.body =
            page("<p>Die Anmeldung ist fehlgeschlagen: Benutzernummer oder Passwort falsch.</p>");
    }
    return a;
}

void IntranetSimulator::setRefuseActivityAdd(int n, const QByteArray& latin1Message) {
    m_refuseAdd = n;
    m_refuseAddMessage = latin1Message;
}

namespace {
// A form body's leading fields, each "name=value" up to the next "&", in this order; false
// when the body does not start so. The values go to *values.
bool leadingFields(const QByteArray& body, const QList<QByteArray>& names,
                   QList<QByteArray>* values, qsizetype* rest) {
    qsizetype pos = 0;
    for (const QByteArray& name : names) {
        // The first field has no leading "&", each later one does. For
        // "aktion=akt_delete&orgid=12" the values are akt_delete and 12, and rest ends at the
        // body's size.
        const QByteArray key = (pos == 0 ? QByteArray() : QByteArray("&")) + name + '=';
        // The names must come first, in this order and spelled exactly.
        if (body.mid(pos, key.size()) != key)
            return false;
        pos += key.size();
        qsizetype end = body.indexOf('&', pos);
        if (end < 0)
            end = body.size();
        // Values are appended, so a caller that reuses the list must clear it first.
        values->append(body.mid(pos, end - pos));
        pos = end;
    }
    *rest = pos;
    return true;
}

bool isNumber(const QByteArray& text) {
    bool ok = false;
    text.toLongLong(&ok);
    // Beyond what toLongLong refuses, a leading plus or space is rejected; empty text fails.
    return ok && !text.startsWith('+') && !text.startsWith(' ');
}
} // namespace

IntranetSimulator::Answer IntranetSimulator::upload(const Request& r, const Session& s) {
    Answer a = xmlAnswer(QByteArray());
    if (r.method != "POST") {
        // A method other than POST gets 405 with an exception body.
        a.status = 405;
        a.body = uploadException("Nur POST-Anfragen.");
        return a;
    }
    if (r.path == IntranetPath::Saktiv)
        return activity(r);
    if (r.path == IntranetPath::PutBe)
        return censusUpload(r, s);
    if (r.path == IntranetPath::PutVerein)
        return clubUpload(r, s);
    // Of the four upload paths that handle passes here, the remaining one is the census close.
    return closeCensus(r, s);
}

IntranetSimulator::Answer IntranetSimulator::activity(const Request& r) {
    Answer a = xmlAnswer(QByteArray());
    QList<QByteArray> v;
    qsizetype rest = 0;
    // A delete must consist of exactly these two fields. It clears that club's activities,
    // creating the club entry if needed, and restarts the add count.
    if (leadingFields(r.body, {"aktion", "orgid"}, &v, &rest) && v[0] == "akt_delete" &&
        rest == r.body.size() && isNumber(v[1])) {
        m_clubs[v[1]].activities.clear();
        m_addsSinceDelete = 0;
        a.body = uploadOk();
        return a;
    }
    const QByteArray nameKey = "&aktivitaet_neu=";
    v.clear();
    if (leadingFields(r.body, {"aktion", "orgid"}, &v, &rest) && v[0] == "aktiv_add" &&
        isNumber(v[1]) && r.body.mid(rest, nameKey.size()) == nameKey) {
        // The name is everything after the key, further "&"s included, and is not decoded.
        const QByteArray name = r.body.mid(rest + nameKey.size());
        if (name.isEmpty()) {
            a.body = uploadException("Keine Sportaktivit\xe4t angegeben.");
            return a;
        }
        // The counter also counts the refused add, so after the n-th add is refused, the next one
        // is accepted.
        if (++m_addsSinceDelete == m_refuseAdd) {
            a.body = uploadException(m_refuseAddMessage);
            return a;
        }
        m_clubs[v[1]].activities.append(name);
        a.body = uploadOk();
        return a;
    }
    a.body = uploadException("Unbekannte Aktion.");
    return a;
}

IntranetSimulator::Answer IntranetSimulator::xmlAnswer(const QByteArray& body) {
    Answer a;
    a.contentType = "text/xml; charset=ISO-8859-1";
    a.body = body;
    return a;
}

bool IntranetSimulator::uploadForm(const Request& r, const Session& s,
                                   const QList<QByteArray>& names, QList<QByteArray>* values,
                                   QByteArray* document, Answer* refusal) {
    qsizetype rest = 0;
    const QByteArray docKey = "&httpstream=";
    // The fields must be followed by "&httpstream=". When an org id is among them, it must be a
    // number.
    if (!leadingFields(r.body, names, values, &rest) || r.body.mid(rest, docKey.size()) != docKey ||
        (values->size() > 1 && !isNumber(values->at(1)))) {
        refusal->body = uploadException("Unvollst\xe4ndige Anfrage.");
        return false;
    }
    // The first value must be the user logged in on this session.
    if (values->at(0) != s.loggedInUser.toLatin1()) {
        refusal->body = uploadException("Falscher Benutzer.");
        return false;
    }
    *document = r.body.mid(rest + docKey.size());
    return true;
}

IntranetSimulator::Answer IntranetSimulator::censusUpload(const Request& r, const Session& s) {
    Answer a = xmlAnswer(QByteArray());
    QList<QByteArray> v;
    QByteArray document;
    if (!uploadForm(r, s, {"username", "orgid"}, &v, &document, &a))
        return a;
    const QByteArray orgid = v[1];
    if (m_clubs.value(orgid).closed) {
        a.body = uploadException("Die Bestandserhebung ist bereits abgeschlossen.");
        return a;
    }
    try {
        const XmlNode doc = ParseXml(document);
        const XmlNode& root = doc.FirstElement();
        // Only the first perspective element is checked.
        const XmlNode& p = root["kvqperspectives"]["perspective"];
        bool counts = true;
        // Every count field of every bestandliste entry must be a number; a missing element has no
        // text and fails.
        for (const XmlNode* sart : p["sportarten"].Elements())
            for (const XmlNode* b : (*sart)["bestandliste"].Elements())
                for (const char* tag : {"ErfassungsJahr", "jahrgang", "aktiv_frau", "aktiv_mann"})
                    counts =
                        counts && isNumber((*b)[QString::fromLatin1(tag)].GetText().toLatin1());
        if (root.GetTag() != "kvqdat" || !p.IsElement() || p.Attr("idobject").toLatin1() != orgid ||
            p["benutzer"].GetText().toLatin1() != v[0] || p["sportarten"].Elements().isEmpty() ||
            !counts) {
            a.body = uploadException("Die Bestandsdaten sind fehlerhaft.");
            return a;
        }
    } catch (const XmlError& e) {
        a.body = uploadException("Die Bestandsdaten sind kein XML: " + e.message.toLatin1());
        return a;
    }
    // The raw census is stored for the club; closeCensus requires it.
    m_clubs[orgid].census = document;
    a.body = uploadOk();
    return a;
}

IntranetSimulator::Answer IntranetSimulator::clubUpload(const Request& r, const Session& s) {
    Answer a = xmlAnswer(QByteArray());
    QList<QByteArray> v;
    QByteArray document;
    if (!uploadForm(r, s, {"username"}, &v, &document, &a))
        return a;
    QByteArray orgid;
    try {
        const XmlNode doc = ParseXml(document);
        const XmlNode& root = doc.FirstElement();
        const XmlNode& verein = root["kvqperspectives"]["verein"];
        // The club's id comes from the document's verein element, not from the form.
        orgid = verein["idobject"].GetText().toLatin1();
        bool containers = true;
        for (const char* tag :
             {"adressen", "konten", "verbindungen", "funktionsinhaber", "verein26liste"})
            containers = containers && verein[QString::fromLatin1(tag)].IsElement();
        if (root.GetTag() != "kvqdat" || !isNumber(orgid) || !containers ||
            verein["benutzer"].GetText().toLatin1() != v[0]) {
            a.body = uploadException("Die Vereinsdaten sind fehlerhaft.");
            return a;
        }
    } catch (const XmlError& e) {
        a.body = uploadException("Die Vereinsdaten sind kein XML: " + e.message.toLatin1());
        return a;
    }
    // The raw document is stored for the club; nothing else here depends on it.
    m_clubs[orgid].clubDocument = document;
    a.body = uploadOk();
    return a;
}

IntranetSimulator::Answer IntranetSimulator::closeCensus(const Request& r, const Session& s) {
    Answer a = xmlAnswer(QByteArray());
    QList<QByteArray> v;
    qsizetype rest = 0;
    // Exactly these seven fields, with nothing after them.
    if (!leadingFields(r.body,
                       {"username", "orgid", "adr_check", "vst_check", "gesamt_check", "fach_check",
                        "aktiv_check"},
                       &v, &rest) ||
        rest != r.body.size() || !isNumber(v[1])) {
        a.body = uploadException("Unvollst\xe4ndige Anfrage.");
        return a;
    }
    if (v[0] != s.loggedInUser.toLatin1()) {
        a.body = uploadException("Falscher Benutzer.");
        return a;
    }
    // Each of the five confirmation fields must be "1".
    for (int i = 2; i < 7; ++i)
        if (v[i] != "1") {
            a.body = uploadException("Es wurden nicht alle Angaben best\xe4tigt.");
            return a;
        }
    // An unknown club is created here and then refused, because it has no census.
    Club& c = m_clubs[v[1]];
    if (c.closed) {
        a.body = uploadException("Die Bestandserhebung ist bereits abgeschlossen.");
        return a;
    }
    if (c.census.isEmpty()) {
        a.body = uploadException("Es liegen keine Bestandsdaten vor.");
        return a;
    }
    // Once a club is closed, further census uploads for it are refused (see censusUpload).
    c.closed = true;
    a.body = uploadOk();
    return a;
}
