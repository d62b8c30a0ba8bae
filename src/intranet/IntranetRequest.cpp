#include "core/club/VereinInfo.h"
#include "db/ConfigVal.h"
#include "db/SqlFailureSentence.h"
#include "intranet/HttpClient.h"
#include "intranet/IntranetClient.h"
#include "intranet/IntranetSitzung.h"

std::unique_ptr<HttpClient> IntranetClient::IntranetRequest(const char* path) const {
    // An address that cannot be read is said as such by every request, which sends nothing: it
    // is no empty, invalid address.
    QString adresse;
    QString fehler;
    try {
        adresse = ReadConfigValX(QStringLiteral("BaseIntranetURL"));
    } catch (const SqlExc& e) {
        fehler = SqlFailureLines(
            QStringLiteral("Die Adresse des Intranets konnte nicht aus der Datenbank gelesen "
                           "werden."),
            e);
    }
    auto http = std::make_unique<HttpClient>(adresse + path);
    if (!fehler.isEmpty())
        http->Verweigern(fehler);
    http->AddHeaders(sitzung->UserAgentHeader());
    if (!sitzung->CookieHeader().isEmpty())
        http->AddHeaders(sitzung->CookieHeader());
    return http;
}

VereinInfo IntranetClient::getVereinInfo(int vereinId) {
    return ReadVereinInfo(vereinId);
}
