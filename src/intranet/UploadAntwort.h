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

    // The fallback text of the two document uploads.
    static QString UebertragungsFehler(const QByteArray& answer);
    // A document upload: `form` posted with the progress window, the answer read with that
    // fallback text.
    static Ergebnis DokumentSenden(HttpClient& http, const QByteArray& form,
                                   const QString& parseErrorText);
};
