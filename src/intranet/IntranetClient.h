#pragma once

#include "core/club/VereinInfo.h"
#include "core/intranet/DownloadDokument.h"
#include "ui/UnsavedInput.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class DialogFeedback;
class HttpClient;
class IntranetSitzung;
class LoginDocument;
class QWidget;

// The program's exchange with the federation's intranet: the login (at start and before each
// upload), the two downloads (login document and census), the uploads (sports activities,
// census, club document), the census close, and the two documents written to files. It owns
// the session (header lines, cookie, user, the close's state) and the reader of the login
// document. The window creates it and wires its menu commands to it; what the client needs of
// the window and its pages it reaches through the callbacks it is given; what it sends it reads
// from the database.
//
// The methods are defined in the files of their part: IntranetRequest, HttpLogin, LocalUsers,
// StartLogin, LoginDat and BeDatDownload (downloads), BeDatParse, BeXmlGenerate,
// BeXmlSpeichern, VerXmlGenerate, BeUpload, VerDatUpload and BeAbschluss.
class IntranetClient {
public:
    // What the client needs of the window and its pages.
    struct Fenster {
        QWidget* window = nullptr;                  // parent of the client's dialogs
        std::function<std::optional<int>()> verein; // the selected club (VEREIN.ID)
        std::function<int()> erfassungsJahr;        // the census year in force
        std::function<void()> vereineLaden;         // club selector refilled, club loaded
        // The same while and after the login document gives the clubs new row ids, with the row
        // ids that name no club since (LoginDocument::VerloreneVereinIDs): a selector that
        // cannot be refilled and holds one of them shows a club that is no more.
        std::function<void(const QSet<int>& verloren)> vereineNeuLaden;
        std::function<void()> gesamtVerbandLesen; // after the login document was read
        // The pages whose stored data the club document and the census document carry: input
        // typed there and not stored would not be in them.
        UnsavedInput::Areas vereinsdatenSeiten;
        UnsavedInput::Areas bestandSeiten;
        // Asked first by a command that sends or writes a document: typed input not stored on
        // the document's pages is discarded, or (false) nothing is sent or written and the
        // input stays. None: nothing to ask.
        UnsavedInput::Check eingabenVerwerfen;
    };

    // `feedback` shows the failed writes and the progress of the documents read; it outlives
    // the client.
    IntranetClient(DialogFeedback& feedback, Fenster fenster);
    ~IntranetClient();
    IntranetClient(const IntranetClient&) = delete;
    IntranetClient& operator=(const IntranetClient&) = delete;

    // The session with the intranet: header lines, cookie, user, the census close's state.
    IntranetSitzung& Sitzung() const;
    // The reader of the login document (core/intranet/LoginDocument): it reports through the
    // feedback and keeps the old row ids of the clubs it cleared.
    LoginDocument& LoginDokument() const;

    // A client for one request to the intranet: base address + path, the User-Agent line and,
    // after a login, the session cookie.
    std::unique_ptr<HttpClient> IntranetRequest(const char* path) const;
    VereinInfo getVereinInfo(int vereinId);

    // Login
    bool HttpLogin(const QString& user, const QString& secret, bool secretIsHash);
    // The login that precedes an upload: with the stored hash, else through the dialog.
    enum class UploadLogin { Angemeldet, Abgebrochen, Fehlgeschlagen };
    UploadLogin LoginVorUpload();
    bool CheckUser(const QString& user, const QString& password);
    QString GetUserMD5();
    // The start-up login: false when the dialog was cancelled or the login failed.
    bool StartLogin();
    // Menu command "Vereinsdaten vom KVQ neu Laden".
    void VereinsdatenNeuLaden();

    // Downloads after a login
    // login document into the database; false: cancelled, failed, refused or not stored, the
    // command stops
    bool DownloadVerein();
    // census of the user's clubs into the database; false: nothing stored (said, or a census
    // that names no club)
    bool DownloadBe();
    // Both, the census only after a stored login document whose clubs were read again; false:
    // one of them not stored (said when the command's work is over, see ui/OneFailureBox).
    bool DownloadVereinUndBe();
    bool ParseLoginInfo(const QByteArray& answer); // false: not well-formed, nothing stored
    bool ParseBeDat(const QByteArray& text);       // false: not read or not stored (said)

    // A census parsed already (a download's, parsed once for its check and its store).
    bool ParseBeDat(const XmlNode& doc);

    // Documents of the selected club
    QByteArray GenerateBeXML();      // the census, for the census year in force
    QByteArray GenerateVerXML();     // the club document
    void BeXmlSpeichern();           // menu command "XML Bestandserhebungdaten auslesen"
    void VereinsdatenXmlSpeichern(); // menu command "XML Vereinsdaten auslesen"

    // Uploads and the census close (menu commands and their steps)
    void SendBeDaten();
    void SendVereinsdaten();
    void BeAbschliessen();
    bool HttpSendBeDat();
    bool HttpSendSaktivDat();
    bool BeIstDa(); // raises SqlExc when the census cannot be read
    bool HttpSendVerDat();
    bool HttpSendAbschluss();

private:
    int SelectedVereinId() const;
    // A command of the selected club asks first: with none chosen it says so (the selector is
    // empty after a club list that could not be read) and does nothing.
    bool VereinGewaehlt() const;
    // A download (after a login), when its answer is a document of its kind to store;
    // otherwise why not is said ("Die <was> konnten nicht …" or "Das Laden der <was> wurde
    // abgebrochen.", and that the stored data stays unchanged) and nothing is returned.
    // `abgebrochen`: the user cancelled it in the progress window.
    // The answer is parsed once: its tree is checked and stored, and the login document's copy
    // is cut from the same reading.
    struct Download {
        QByteArray bytes;
        DownloadDokument::Dokument gelesen;
    };
    std::optional<Download> Herunterladen(const char* path, const QString& was,
                                          DownloadDokument::Art art, bool& abgebrochen);

    DialogFeedback& feedback;
    Fenster fenster;
    std::unique_ptr<IntranetSitzung> sitzung;
    std::unique_ptr<LoginDocument> loginDoc;
    // The activity upload or the census close's request said why it stopped (a failed read,
    // a request that was cancelled or got no answer): nothing more is said of it.
    bool schrittGesagt = false;
};
