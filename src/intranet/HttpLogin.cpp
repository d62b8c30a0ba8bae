#include "core/Md5.h"
#include "core/intranet/IntranetProtocol.h"
#include "intranet/HttpClient.h"
#include "intranet/IntranetClient.h"
#include "intranet/IntranetSitzung.h"
#include "intranet/LoginDlg.h"
#include "ui/ModalRunner.h"
#include "ui/Prompt.h"
#include "ui/SqlFailure.h"

#include <htmlcxx/html/ParserDom.h>

#include <string>

namespace {

// The value of the first <input name="challenge"> of the login page; empty without one.
QByteArray findChallenge(const QByteArray& page) {
    htmlcxx::HTML::ParserDom parser;
    const tree<htmlcxx::HTML::Node> dom =
        parser.parseTree(std::string(page.constData(), std::size_t(page.size())));
    for (auto it = dom.begin(); it != dom.end(); ++it) {
        if (!it->isTag() || it->tagName() != "input")
            continue;
        htmlcxx::HTML::Node node = *it;
        node.parseAttributes();
        const auto name = node.attribute("name");
        if (name.first && name.second == "challenge") {
            const auto value = node.attribute("value");
            return value.first ? QByteArray::fromStdString(value.second) : QByteArray();
        }
    }
    return QByteArray();
}

} // namespace

bool IntranetClient::HttpLogin(const QString& user, const QString& secret, bool secretIsHash) {
    IntranetSitzung& s = Sitzung();
    s.SetLoginMeldungGezeigt(false);

    const QString sentCookie = s.CookieHeader();
    const std::unique_ptr<HttpClient> http = IntranetRequest(IntranetPath::Auth);
    http->Timeout(LoginTimeoutMs);
    http->WithProgress(true);
    const QByteArray page = http->Execute();
    if (!http->GetErrorDesc().isEmpty()) {
        Prompt::Exclamation(http->GetErrorDesc());
        s.SetLoginMeldungGezeigt(true);
        return false;
    }
    if (http->GetStatusCode() == 0) {
        Prompt::Exclamation("Abgebrochen");
        s.SetLoginMeldungGezeigt(true);
        return false;
    }

    const QByteArray challenge = findChallenge(page);
    if (challenge.isEmpty() && page.contains(AlreadyLoggedInWord)) {
        // "Already logged in" holds only for the session of a login that the intranet
        // confirmed earlier in this run, and never for a page saying "nicht angemeldet".
        return s.IstBestaetigt(sentCookie) &&
               !QString::fromLatin1(page).contains("nicht angemeldet", Qt::CaseInsensitive);
    }

    const QString sid = GetSID(http->GetHeaderText());
    if (!sid.isEmpty()) {
        s.SetCookieHeader(MakeCookieHeader(sid));
        http->AddHeaders(s.CookieHeader());
    }

    const QByteArray userBytes = user.toUtf8();
    const QByteArray hash = secretIsHash ? secret.toUtf8() : md5hex(secret).toLatin1();
    const QByteArray response = md5hex(userBytes + ':' + challenge + ':' + hash).toLatin1();
    http->WithProgress(false);
    http->Post("username=" + userBytes + "&response=" + response + "&challenge=" + challenge);
    const QByteArray answer = http->Execute();
    // A post that was cancelled or got no answer is said as such, never as a wrong password.
    if (http->IsCancelled() || !http->GetErrorDesc().isEmpty()) {
        Prompt::Exclamation(http->IsCancelled()
                                ? QStringLiteral("Die Anmeldung im Intranet wurde abgebrochen.")
                                : QStringLiteral("Die Anmeldung im Intranet ist fehlgeschlagen: ") +
                                      http->GetErrorDesc());
        s.SetLoginMeldungGezeigt(true);
        return false;
    }
    if (!answer.contains(LoginSuccessText))
        return false;
    s.LoginBestaetigt(user);
    return true;
}

IntranetClient::UploadLogin IntranetClient::LoginVorUpload() {
    // a stored password that cannot be read is said, not taken for none
    QString hash;
    if (!TrySql(QStringLiteral("[ZelvorMain::GetUserMD5()"), [&] { hash = GetUserMD5(); }))
        return UploadLogin::Fehlgeschlagen;
    if (!hash.isEmpty() && HttpLogin(Sitzung().AktuellerBenutzer(), hash, true))
        return UploadLogin::Angemeldet;

    LoginDlg dlg;
    if (ModalRunner::Run(dlg) != QDialog::Accepted)
        return UploadLogin::Abgebrochen;
    if (HttpLogin(dlg.Benurzer->text(), dlg.Password->text(), false))
        return UploadLogin::Angemeldet;
    // A login that was cancelled or got no answer has said so: it is no wrong password.
    if (!Sitzung().LoginMeldungGezeigt())
        Prompt::Exclamation("Entweder Ihre Benutzernummer oder Ihr Passwort ist falsch!!!");
    return UploadLogin::Fehlgeschlagen;
}
