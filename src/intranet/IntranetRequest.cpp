#include "app/ZelvorMain.h"
#include "db/Sql.h"
#include "intranet/HttpClient.h"

std::unique_ptr<HttpClient> ZelvorMain::IntranetRequest(const char* path) const {
    auto http = std::make_unique<HttpClient>(getConfigVal("BaseIntranetURL") + path);
    http->AddHeaders(UserAgentHeader);
    if (!CookieHeader.isEmpty())
        http->AddHeaders(CookieHeader);
    return http;
}

ZelvorMain::VereinInfo ZelvorMain::getVereinInfo(int vereinId) {
    VereinInfo info;
    Sql sql;
    if (sql.Execute("select op_id, idobject,KURZNAME from Verein where ID=" +
                    QString::number(vereinId)) &&
        sql.Fetch()) {
        info.op_id = sql[0].toInt();
        info.idobject = sql[1].toInt();
    }
    return info;
}
