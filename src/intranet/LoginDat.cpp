#include "core/Log.h"
#include "core/intranet/DownloadDokument.h"
#include "core/intranet/IntranetProtocol.h"
#include "core/intranet/LoginDatRead.h"
#include "core/intranet/LoginDocument.h"
#include "intranet/DocumentCopy.h"
#include "intranet/HttpClient.h"
#include "intranet/IntranetClient.h"
#include "intranet/IntranetSitzung.h"
#include "ui/DialogFeedback.h"
#include "ui/Prompt.h"

// The login document: downloaded after a login and read into the database by the reader in
// core/intranet/LoginDocument.

namespace {

// The copy of the last login document in the working directory. It is readable by its owner
// only, and the user's password hash is taken out of it, in whatever form the reader takes it:
// the hash stands in for the password. A document whose hash cannot be taken out is not copied.
void SaveCopy(const QByteArray& answer) {
    if (const std::optional<QByteArray> copy = LoginDat::WithoutUserMD5(answer))
        DocumentCopy::Save(QStringLiteral("kvqdat.xml"), *copy);
    else
        Log::write("Kopie kvqdat.xml nicht geschrieben: der Passwort-Hash lässt sich nicht "
                   "herausnehmen");
}

} // namespace

// A download that failed is said and changes nothing; the copy "kvqdat.xml" is replaced only by
// a document that was read and stored without a failure. Only such a document lets the command
// that asked for it go on (true); a cancelled, failed or refused one, or one that could not be
// stored, ends it: it has said why once and left the database as it was, which the census
// download would not.
bool IntranetClient::DownloadVerein() {
    if (Sitzung().CookieHeader().isEmpty())
        return true;
    bool abgebrochen = false;
    const std::optional<QByteArray> answer =
        Herunterladen(IntranetPath::Verein, QStringLiteral("Vereinsdaten"),
                      DownloadDokument::Art::LoginDokument, abgebrochen);
    bool gelesen = false;
    if (answer) {
        const int failures = feedback.failures();
        gelesen = ParseLoginInfo(*answer) && feedback.failures() == failures;
        if (gelesen)
            SaveCopy(*answer);
    }
    // a document that was not stored changed nothing to read again
    if (gelesen && fenster.gesamtVerbandLesen)
        fenster.gesamtVerbandLesen();
    return gelesen;
}

bool IntranetClient::ParseLoginInfo(const QByteArray& answer) {
    if (const auto error = loginDoc->ParseLoginInfo(answer)) {
        Prompt::Exclamation(*error);
        return false;
    }
    return true;
}
