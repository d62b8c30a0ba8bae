#pragma once

#include <QByteArray>
#include <QString>

class HttpClient;

// Reading of the XML answer of an upload, a sports-activity action or the census close.
// Success when the top element's first child is the text "Ok" (or an element named so),
// after trimming; otherwise the text of the element "exception" (ISO-8859-1) is shown in an
// exclamation box, or the fallback text when it has none (no box when that is empty too).
// An answer that is not XML shows parseErrorText, the parser's text, "\r\n", "Content: " and
// the whole answer.
class UploadAntwort {
public:
    static bool Lesen(const QByteArray& answer, const QString& fallbackText,
                      const QString& parseErrorText);

    // The same, telling the caller what it was.
    struct Ergebnis {
        bool ok = false;
        bool xml = false; // the answer was XML (read, not refused as unreadable)
        QString meldung;  // on a refusal: the message shown (exception text or fallback)
    };
    static Ergebnis Auswerten(const QByteArray& answer, const QString& fallbackText,
                              const QString& parseErrorText);

    // Whether the last request got no answer: the user cancelled it in the progress window, or
    // it failed (no connection, the connection closed before the answer, no answer in time).
    // That is said, and there is nothing to read: `abgebrochen` for a cancel, else
    // `fehlgeschlagen` followed by the reason; either followed by `nachsatz`.
    static bool OhneAntwort(const HttpClient& http, const QString& abgebrochen,
                            const QString& fehlgeschlagen, const QString& nachsatz = QString());

    // The fallback text of the two document uploads.
    static QString UebertragungsFehler(const QByteArray& answer);
    // A document upload: `form` posted with the progress window. An answer is read with that
    // fallback text; a request that got none says so in the words of the downloads, naming
    // what was sent (`was`: "Bestandsdaten", "Vereinsdaten"), and gives a result that is
    // neither accepted nor XML: the caller keeps its copy and its state.
    static Ergebnis DokumentSenden(HttpClient& http, const QByteArray& form, const QString& was,
                                   const QString& parseErrorText);
};
