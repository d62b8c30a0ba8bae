#include "core/club/VereinInfo.h"
#include "db/ConfigVal.h"
#include "intranet/HttpClient.h"
#include "intranet/IntranetClient.h"
#include "intranet/IntranetSitzung.h"

std::unique_ptr<HttpClient> IntranetClient::IntranetRequest(const char* path) const {
    auto http =
        std::make_unique<HttpClient>(ReadConfigVal(QStringLiteral("BaseIntranetURL")) + path);
    http->AddHeaders(sitzung->UserAgentHeader());
    if (!sitzung->CookieHeader().isEmpty())
        http->AddHeaders(sitzung->CookieHeader());
    return http;
}

VereinInfo IntranetClient::getVereinInfo(int vereinId) {
    return ReadVereinInfo(vereinId);
}
