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
// the hash stands in for the password. It is cut in the reading that the document was checked
// and stored from. A document whose hash cannot be taken out is not copied: the log says why.
void SaveCopy(const XmlWithout& ohneHash) {
    if (ohneHash.bytes) {
        DocumentCopy::Save(QStringLiteral("kvqdat.xml"), *ohneHash.bytes);
        return;
    }
    Log::write("Kopie kvqdat.xml nicht geschrieben: " + LoginDat::OhneHashFehler(ohneHash));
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
    const std::optional<Download> answer =
        Herunterladen(IntranetPath::Verein, QStringLiteral("Vereinsdaten"),
                      DownloadDokument::Art::LoginDokument, abgebrochen);
    bool gelesen = false;
    if (answer) {
        const int failures = feedback.failures();
        loginDoc->ParseLoginInfo(answer->gelesen.baum); // parsed already: it says its failures
        gelesen = feedback.failures() == failures;
        if (gelesen)
            SaveCopy(answer->gelesen.ohneHash);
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
