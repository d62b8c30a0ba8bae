#include "intranet/UploadAntwort.h"

#include "core/XmlTree.h"
#include "intranet/HttpClient.h"
#include "ui/Prompt.h"

namespace {
// A gateway's status: the intranet behind it may have taken the request, its answer is lost.
bool vonGateway(int status) {
    return status == 502 || status == 503 || status == 504;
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
    try {
        doc = ParseXml(answer);
    } catch (const XmlError& e) {
        Prompt::Exclamation(parseErrorText + e.message +
                            "\r\nContent: " + QString::fromLatin1(answer) + parseNachsatz);
        return result;
    }
    result.xml = true;
    // The texts are characters already: the intranet's ISO-8859-1 one character per byte, a
    // document that declares another encoding read in that one.
    const XmlNode& top = doc.Node(0);
    const XmlNode& first = top.Node(0);
    const QString status = (first.IsElement() ? first.GetTag() : first.GetRaw()).trimmed();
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
        if (vonGateway(status) || worte.jederFehlerstatus)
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
    // An XML answer is the intranet's word, whatever the status; an error page of a gateway is
    // not, and the intranet behind it may have taken the request.
    const int status = http.GetStatusCode();
    const bool ungewiss = vonGateway(status) || (worte.jederFehlerstatus && status >= 400);
    result = Auswerten(answer, fallbackText, parseErrorText,
                       ungewiss ? worte.vielleichtErhalten + worte.nachsatz : QString());
    result.gesagt = ungewiss && !result.xml;
    return result;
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
        .jederFehlerstatus = false,
        .nachsatz = QString(),
    };
    return Antwort(http, answer, worte, UebertragungsFehler(answer), parseErrorText);
}
