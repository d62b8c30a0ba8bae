#include "intranet/UploadAntwort.h"

#include "core/XmlTree.h"
#include "intranet/HttpClient.h"
#include "ui/Prompt.h"

bool UploadAntwort::Lesen(const QByteArray& answer, const QString& fallbackText,
                          const QString& parseErrorText) {
    return Auswerten(answer, fallbackText, parseErrorText).ok;
}

UploadAntwort::Ergebnis UploadAntwort::Auswerten(const QByteArray& answer,
                                                 const QString& fallbackText,
                                                 const QString& parseErrorText) {
    Ergebnis result;
    XmlNode doc;
    try {
        doc = ParseXml(answer);
    } catch (const XmlError& e) {
        Prompt::Exclamation(parseErrorText + e.message +
                            "\r\nContent: " + QString::fromLatin1(answer));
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

bool UploadAntwort::OhneAntwort(const HttpClient& http, const QString& abgebrochen,
                                const QString& fehlgeschlagen, const QString& nachsatz) {
    if (http.IsCancelled()) {
        Prompt::Exclamation(abgebrochen + nachsatz);
        return true;
    }
    if (http.GetErrorDesc().isEmpty())
        return false;
    Prompt::Exclamation(fehlgeschlagen + http.GetErrorDesc() + nachsatz);
    return true;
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
    if (OhneAntwort(
            http, QStringLiteral("Das Senden der %1 wurde abgebrochen.").arg(was),
            QStringLiteral("Die %1 konnten nicht an das Intranet gesendet werden: ").arg(was)))
        return Ergebnis();
    return Auswerten(answer, UebertragungsFehler(answer), parseErrorText);
}
