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
// only, and the user's password hash is taken out of it: the hash stands in for the password.
void SaveCopy(const QByteArray& answer) {
    DocumentCopy::Save(QStringLiteral("kvqdat.xml"), LoginDat::WithoutUserMD5(answer));
}

} // namespace

// A download that failed is said and changes nothing; the copy "kvqdat.xml" is replaced only by
// a document that was read and stored without a failure. A cancelled download ends the command
// that asked for it (false), and so does a document that could not be stored: it has said why
// once and left the database as it was, which the census download would not.
bool IntranetClient::DownloadVerein() {
    if (Sitzung().CookieHeader().isEmpty())
        return true;
    bool abgebrochen = false;
    bool gespeichert = true;
    const std::optional<QByteArray> answer =
        Herunterladen(IntranetPath::Verein, QStringLiteral("Vereinsdaten"),
                      DownloadDokument::Art::LoginDokument, abgebrochen);
    if (answer) {
        const int failures = feedback.failures();
        gespeichert = ParseLoginInfo(*answer) && feedback.failures() == failures;
        if (gespeichert)
            SaveCopy(*answer);
    }
    // a document that was not stored changed nothing to read again
    if (gespeichert && fenster.gesamtVerbandLesen)
        fenster.gesamtVerbandLesen();
    return !abgebrochen && gespeichert;
}

bool IntranetClient::ParseLoginInfo(const QByteArray& answer) {
    if (const auto error = loginDoc->ParseLoginInfo(answer)) {
        Prompt::Exclamation(*error);
        return false;
    }
    return true;
}
