#pragma once

#include <QByteArray>
#include <QString>

class HttpClient;

// Reading of the answer of an upload, a sports-activity action or the census close. An answer
// is the intranet's when it has one of the intranet's two shapes: the top element's first child
// is the text "Ok" (or an element named so), after trimming: success; or the top element has a
// child element "exception": a refusal, whose text (ISO-8859-1) is shown in an exclamation box,
// or the fallback text when it has none (no box when that is empty too). Every other answer is
// none of the intranet's, XML or not (an error page of a gateway or a web server, a text):
// parseErrorText, the parser's text (for a well-formed one FremdeAntwort), "\r\n", "Content: "
// and the whole answer are shown.
class UploadAntwort {
public:
    static bool Lesen(const QByteArray& answer, const QString& fallbackText,
                      const QString& parseErrorText);

    // The same, telling the caller what it was. `parseNachsatz` follows the parse-error box.
    struct Ergebnis {
        bool ok = false;
        bool xml = false; // the answer was the intranet's, read (accepted or refused)
        QString meldung;  // on a refusal: the message shown (exception text or fallback)
        // The request got no answer of the intranet to read (none, an empty one, a page or a
        // document not of its shape): the box said so whole, nothing follows.
        bool gesagt = false;
    };
    static Ergebnis Auswerten(const QByteArray& answer, const QString& fallbackText,
                              const QString& parseErrorText,
                              const QString& parseNachsatz = QString());

    // The words of one kind of request for an answer that is not the intranet's word.
    struct Worte {
        QString abgebrochen;    // the user cancelled it in the progress window
        QString fehlgeschlagen; // it failed before it went out whole; the reason follows
        QString ohneAntwort;    // it went out whole, its answer failed; the reason follows
        QString leer;           // the answer is empty; "HTTP-Status <n> (leere Antwort)" follows
        // Added where the request went out whole and no answer of the intranet was read (a
        // cancel or a failure after sending, a gateway's status, 502, 503 or 504, with an empty
        // body or one not of the intranet's shape): that the intranet may have taken it, and
        // what that means.
        QString vielleichtErhalten;
        // `vielleichtErhalten` also follows every empty answer and every body not of the
        // intranet's shape, whatever the status (the census close: only the intranet's word
        // tells that it was closed).
        bool jederStatus = false;
        QString nachsatz; // at the end of each of these boxes
    };
    // Whether the last request got no answer to read: the user cancelled it in the progress
    // window, it failed (no connection, the connection closed before the answer, no answer in
    // time), or the answer is empty. That is said in one box and there is nothing to read.
    static bool OhneAntwort(const HttpClient& http, const QByteArray& answer, const Worte& worte);
    // The answer of the last request: OhneAntwort, else read as Auswerten does. An answer that
    // is not the intranet's, whatever its status, is said whole in the parse-error box, with
    // vielleichtErhalten after a gateway's status (after every status with jederStatus) and
    // nachsatz: `gesagt`, and neither accepted nor read.
    static Ergebnis Antwort(const HttpClient& http, const QByteArray& answer, const Worte& worte,
                            const QString& fallbackText, const QString& parseErrorText);

    // Why a well-formed answer is none of the intranet's, in the parse-error box.
    static QString FremdeAntwort();
    // The fallback text of the two document uploads.
    static QString UebertragungsFehler(const QByteArray& answer);
    // A document upload: `form` posted with the progress window. An answer is read with that
    // fallback text; a request that got none says so in the words of the downloads, naming
    // what was sent (`was`: "Bestandsdaten", "Vereinsdaten"), and gives a result that is
    // neither accepted nor XML: the caller keeps its copy and its state.
    static Ergebnis DokumentSenden(HttpClient& http, const QByteArray& form, const QString& was,
                                   const QString& parseErrorText);
};
