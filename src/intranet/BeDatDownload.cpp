#include "core/intranet/IntranetProtocol.h"
#include "intranet/DocumentCopy.h"
#include "intranet/HttpClient.h"
#include "intranet/IntranetClient.h"
#include "intranet/IntranetSitzung.h"
#include "ui/Prompt.h"

// The census of the user's clubs, downloaded after a login and read into BESTAND; the answer
// is kept as "be.xml" in the working directory. A download that failed is said and changes
// nothing; the copy is replaced only by a document that was read and stored.
void IntranetClient::DownloadBe() {
    if (Sitzung().CookieHeader().isEmpty())
        return;
    const auto http = IntranetRequest(IntranetPath::Be);
    const QByteArray answer = http->ExecuteDownload(5, 3);
    if (!http->GetErrorDesc().isEmpty()) {
        Prompt::Exclamation(QStringLiteral("Die Bestandsdaten konnten nicht aus dem Intranet "
                                           "geladen werden: ") +
                            http->GetErrorDesc() +
                            QStringLiteral("\nDie gespeicherten Daten bleiben unverändert."));
        return;
    }
    if (ParseBeDat(answer))
        DocumentCopy::Save(QStringLiteral("be.xml"), answer);
}
