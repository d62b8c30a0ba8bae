#include "intranet/IntranetClient.h"
#include "intranet/IntranetSitzung.h"
#include "intranet/LoginDlg.h"
#include "ui/ModalRunner.h"
#include "ui/Prompt.h"
#include "ui/SqlFailure.h"

namespace {
const char* const LoginFalsch = "Entweder Ihre Benutzernummer oder Ihr Passwort ist falsch!!!";
} // namespace

bool IntranetClient::StartLogin() {
    LoginDlg dlg;
    if (ModalRunner::Run(dlg) != QDialog::Accepted)
        return false;
    const QString user = dlg.Benurzer->text();
    const QString password = dlg.Password->text();

    // A local user list that cannot be read ends the start, as an unreadable census year does:
    // taken for "no such user", the online login would replace what is stored here.
    bool bekannt = false;
    try {
        bekannt = CheckUser(user, password);
    } catch (const SqlExc& e) {
        ShowSqlFailure(QStringLiteral("[ZelvorMain::CheckUser"), e);
        return false;
    }
    if (bekannt) {
        Sitzung().SetAktuellerBenutzer(user);
        return true;
    }
    if (HttpLogin(user, password, false)) {
        // a login document not stored (cancelled, failed, refused) ends the downloads; the
        // login stands
        if (DownloadVerein())
            DownloadBe();
        Sitzung().SetAktuellerBenutzer(user);
        return true;
    }
    if (!Sitzung().LoginMeldungGezeigt())
        Prompt::Exclamation(LoginFalsch);
    return false;
}

void IntranetClient::VereinsdatenNeuLaden() {
    TrySql("[ZelvorMain::VereinsdatenNeuLaden()", [&] {
        const QString hash = GetUserMD5();
        // a login document not stored (cancelled, failed, refused) ends the command
        const auto herunterladen = [this] {
            if (DownloadVerein()) {
                DownloadBe();
                fenster.vereineLaden();
            }
        };
        if (!hash.isEmpty() && HttpLogin(Sitzung().AktuellerBenutzer(), hash, true)) {
            herunterladen();
            return;
        }
        LoginDlg dlg;
        if (ModalRunner::Run(dlg) != QDialog::Accepted)
            return;
        if (HttpLogin(dlg.Benurzer->text(), dlg.Password->text(), false)) {
            herunterladen();
            return;
        }
        if (!Sitzung().LoginMeldungGezeigt())
            Prompt::Exclamation(LoginFalsch);
    });
}
