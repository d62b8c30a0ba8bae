#include "app/ZelvorMain.h"
#include "core/club/VereinInfo.h"
#include "intranet/HttpClient.h"
#include "intranet/IntranetSitzung.h"

std::unique_ptr<HttpClient> ZelvorMain::IntranetRequest(const char* path) const {
    auto http = std::make_unique<HttpClient>(getConfigVal("BaseIntranetURL") + path);
    http->AddHeaders(sitzung->UserAgentHeader());
    if (!sitzung->CookieHeader().isEmpty())
        http->AddHeaders(sitzung->CookieHeader());
    return http;
}

ZelvorMain::VereinInfo ZelvorMain::getVereinInfo(int vereinId) {
    return ReadVereinInfo(vereinId);
}
