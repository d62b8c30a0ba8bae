#include "app/ZelvorMain.h"
#include "core/intranet/IntranetProtocol.h"
#include "intranet/DocumentCopy.h"
#include "intranet/HttpClient.h"

// The census of the user's clubs, downloaded after a login and read into BESTAND; the answer
// is kept as "be.xml" in the working directory.
void ZelvorMain::DownloadBe() {
    if (CookieHeader.isEmpty())
        return;
    const auto http = IntranetRequest(IntranetPath::Be);
    const QByteArray answer = http->ExecuteDownload(5, 3);
    ParseBeDat(answer);
    DocumentCopy::Save(QStringLiteral("be.xml"), answer);
}
