#include "intranet/UploadAntwort.h"

#include "core/Log.h"
#include "core/XmlTree.h"
#include "intranet/HttpClient.h"
#include "ui/Prompt.h"

namespace {
// A gateway's status: the intranet behind it may have taken the request, its answer is lost.
bool vonGateway(int status) {
    return status == 502 || status == 503 || status == 504;
}

// The intranet answers an upload in one of two shapes: the top element's first child is the
// text "Ok" (or an element so named), or the top element has a child element "exception". Any
// other document (a gateway's or a web server's error page, XHTML among them) is no answer of
// the intranet, however well-formed.
bool intranetForm(const XmlNode& top, const QString& status) {
    return status == QLatin1String("Ok") || top["exception"].IsElement();
}
} // namespace

bool UploadAntwort::Lesen(const QByteArray& answer, const QString& fallbackText,
                          const QString& parseErrorText) {
    return Auswerten(answer, fallbackText, parseErrorText).ok;
}

UploadAntwort::Ergebnis UploadAntwort::Auswerten(const QByteArray& answer,
                                                 const QString& fallbackText,
                                                 const QString& parseErrorText,
                                                 const QString& parseNachsatz) {
    Ergebnis result;
    XmlNode doc;
    QString grund; // why the answer is none of the intranet's
    try {
        doc = ParseXml(answer);
    } catch (const XmlError& e) {
        grund = e.message;
    }
    // The texts are characters already: the intranet's ISO-8859-1 one character per byte, a
    // document that declares another encoding read in that one.
    const XmlNode& top = doc.Node(0);
    const XmlNode& first = top.Node(0);
    const QString status = (first.IsElement() ? first.GetTag() : first.GetRaw()).trimmed();
    if (grund.isEmpty() && !intranetForm(top, status))
        grund = FremdeAntwort();
    if (!grund.isEmpty()) {
        Log::write(parseErrorText + grund +
                   QStringLiteral(" (Antwort %1 Bytes)").arg(answer.size()));
        Prompt::Exclamation(parseErrorText + grund + "\r\nContent: " + QString::fromLatin1(answer) +
                            parseNachsatz);
        return result;
    }
    result.xml = true;
    if (status == "Ok") {
        result.ok = true;
        return result;
    }
    QString message = top["exception"].GetText();
    if (message.isEmpty())
        message = fallbackText;
    if (!message.isEmpty())
        Prompt::Exclamation(message);
    result.meldung = message;
    return result;
}

bool UploadAntwort::OhneAntwort(const HttpClient& http, const QByteArray& answer,
                                const Worte& worte) {
    // Only a request that went out whole can have reached the intranet.
    const QString vielleicht = http.IsSent() ? worte.vielleichtErhalten : QString();
    QString text;
    if (http.IsCancelled()) {
        text = worte.abgebrochen + vielleicht;
    } else if (!http.GetErrorDesc().isEmpty()) {
        text = (http.IsSent() ? worte.ohneAntwort : worte.fehlgeschlagen) + http.GetErrorDesc() +
               vielleicht;
    } else if (answer.trimmed().isEmpty()) {
        // nothing to read: the status is the one reason there is
        const int status = http.GetStatusCode();
        text = worte.leer + QStringLiteral("HTTP-Status %1 (leere Antwort)").arg(status);
        if (vonGateway(status) || worte.jederStatus)
            text += worte.vielleichtErhalten;
    } else {
        return false;
    }
    Prompt::Exclamation(text + worte.nachsatz);
    return true;
}

UploadAntwort::Ergebnis UploadAntwort::Antwort(const HttpClient& http, const QByteArray& answer,
                                               const Worte& worte, const QString& fallbackText,
                                               const QString& parseErrorText) {
    Ergebnis result;
    if (OhneAntwort(http, answer, worte)) {
        result.gesagt = true;
        return result;
    }
    // An answer of the intranet's shape is its word, whatever the status. Any other body is
    // none: its box says it whole, and behind a gateway's status (for the close, behind every
    // status) the intranet may have taken the request.
    const bool ungewiss = vonGateway(http.GetStatusCode()) || worte.jederStatus;
    result = Auswerten(answer, fallbackText, parseErrorText,
                       (ungewiss ? worte.vielleichtErhalten : QString()) + worte.nachsatz);
    result.gesagt = !result.xml;
    return result;
}

QString UploadAntwort::FremdeAntwort() {
    return QStringLiteral("Die Antwort hat nicht die Form einer Antwort des Intranets: Sie meldet "
                          "weder einen Erfolg noch einen Fehler des Intranets.");
}

QString UploadAntwort::UebertragungsFehler(const QByteArray& answer) {
    return "Fehler bei der Uebertragung: " + QString::fromLatin1(answer);
}

UploadAntwort::Ergebnis UploadAntwort::DokumentSenden(HttpClient& http, const QByteArray& form,
                                                      const QString& was,
                                                      const QString& parseErrorText) {
    http.Post(form);
    http.WithProgress(true);
    const QByteArray answer = http.Execute();
    const Worte worte{
        .abgebrochen = QStringLiteral("Das Senden der %1 wurde abgebrochen.").arg(was),
        .fehlgeschlagen =
            QStringLiteral("Die %1 konnten nicht an das Intranet gesendet werden: ").arg(was),
        .ohneAntwort = QStringLiteral("Die %1 wurden an das Intranet gesendet, seine Antwort kam "
                                      "aber nicht an: ")
                           .arg(was),
        .leer = UebertragungsFehler(QByteArray()),
        // the upload replaces what the intranet holds: sending it twice does no harm
        .vielleichtErhalten = QStringLiteral("\nDas Intranet hat die %1 möglicherweise "
                                             "erhalten. Sie können sie ohne Bedenken noch "
                                             "einmal senden.")
                                  .arg(was),
        .jederStatus = false,
        .nachsatz = QString(),
    };
    return Antwort(http, answer, worte, UebertragungsFehler(answer), parseErrorText);
}
