#include "core/intranet/DownloadDokument.h"
#include "core/intranet/IntranetProtocol.h"
#include "intranet/DocumentCopy.h"
#include "intranet/HttpClient.h"
#include "intranet/IntranetClient.h"
#include "intranet/IntranetSitzung.h"
#include "ui/Prompt.h"

// The census of the user's clubs, downloaded after a login and read into BESTAND; the answer
// is kept as "be.xml" in the working directory. A download that failed (no answer, a cancel,
// an answer that is no census with something to store) is said and changes nothing; the copy
// is replaced only by a document that was read and stored. A census that names no club (the
// user's clubs have none yet) changes nothing and is not said.
bool IntranetClient::DownloadBe() {
    if (Sitzung().CookieHeader().isEmpty())
        return false;
    bool abgebrochen = false;
    const std::optional<Download> answer =
        Herunterladen(IntranetPath::Be, QStringLiteral("Bestandsdaten"),
                      DownloadDokument::Art::Bestand, abgebrochen);
    if (!answer || !ParseBeDat(answer->gelesen.baum))
        return false;
    DocumentCopy::Save(QStringLiteral("be.xml"), answer->bytes);
    return true;
}

std::optional<IntranetClient::Download> IntranetClient::Herunterladen(const char* path,
                                                                      const QString& was,
                                                                      DownloadDokument::Art art,
                                                                      bool& abgebrochen) {
    // the census comes after the login document, which is stored by then: only the census
    // stays as it was
    const QString unveraendert =
        art == DownloadDokument::Art::Bestand
            ? QStringLiteral("\nDie gespeicherten Bestandsdaten bleiben unverändert.")
            : QStringLiteral("\nDie gespeicherten Daten bleiben unverändert.");
    const auto http = IntranetRequest(path);
    Download download;
    const QByteArray& answer = download.bytes = http->ExecuteDownload(5, 3);
    abgebrochen = http->IsCancelled();
    if (abgebrochen) {
        Prompt::Exclamation(QStringLiteral("Das Laden der ") + was +
                            QStringLiteral(" wurde abgebrochen.") + unveraendert);
        return std::nullopt;
    }
    QString fehler = http->GetErrorDesc();
    if (fehler.isEmpty()) {
        const std::optional<QString> dokument = DownloadDokument::Fehler(
            answer, art, Sitzung().AngemeldeterBenutzer(), &download.gelesen);
        if (dokument && dokument->isEmpty())
            return std::nullopt; // nothing to store and nothing to say
        // the answer was a document: what failed is the database, read for its check
        if (dokument && download.gelesen.datenbankFehler) {
            Prompt::Exclamation(QStringLiteral("Die ") + was +
                                QStringLiteral(" konnten nicht gespeichert werden: ") + *dokument +
                                unveraendert);
            return std::nullopt;
        }
        fehler = dokument.value_or(QString());
    }
    if (!fehler.isEmpty()) {
        Prompt::Exclamation(QStringLiteral("Die ") + was +
                            QStringLiteral(" konnten nicht aus dem Intranet geladen werden: ") +
                            fehler + unveraendert);
        return std::nullopt;
    }
    return download;
}
