#include "core/SecretStore.h"
#include "core/intranet/LocalUsers.h"
#include "intranet/IntranetClient.h"
#include "intranet/IntranetSitzung.h"
#include "intranet/LoginDlg.h"
#include "ui/ModalRunner.h"
#include "ui/Prompt.h"
#include "ui/SqlFailure.h"

namespace {
const char* const LoginFalsch = "Entweder Ihre Benutzernummer oder Ihr Passwort ist falsch!!!";

// The question before the online login when the stored password cannot be checked: its
// downloads replace what is stored here, so "Abbrechen" is the default.
bool OnlineTrotzNichtPruefbaremPasswort(const QString& user) {
    const QString grund =
        SecretStore::KeyReadable()
            ? QStringLiteral("Es wurde mit einer anderen Schlüsseldatei als %1 geschützt oder "
                             "ist beschädigt.")
            : QStringLiteral("Die Schlüsseldatei %1 kann nicht gelesen werden.");
    return Prompt::OkCancelSafe(
        QStringLiteral("Das gespeicherte Passwort des Benutzers %1 kann nicht geprüft werden: %2\n"
                       "Soll die Anmeldung über das Intranet erfolgen? Die Vereinsdaten und die "
                       "Bestandserhebung werden dann aus dem Intranet geladen und ersetzen die "
                       "gespeicherten.")
            .arg(user, grund.arg(SecretStore::keyFile())));
}
} // namespace

bool IntranetClient::StartLogin() {
    LoginDlg dlg;
    if (ModalRunner::Run(dlg) != QDialog::Accepted)
        return false;
    const QString user = dlg.Benurzer->text();
    const QString password = dlg.Password->text();

    // A local user list that cannot be read ends the start, as an unreadable census year does:
    // taken for "no such user", the online login would replace what is stored here.
    // A stored password that cannot be checked (its key file lost or damaged) is no wrong
    // password either: the user decides whether the intranet's data may replace the stored.
    bool bekannt = false;
    bool nichtPruefbar = false;
    try {
        bekannt = CheckUser(user, password);
        nichtPruefbar = !bekannt && LocalUsers::HashNichtPruefbar(user);
    } catch (const SqlExc& e) {
        ShowSqlFailure(QStringLiteral("[ZelvorMain::CheckUser"), e);
        return false;
    }
    if (bekannt) {
        Sitzung().SetAktuellerBenutzer(user);
        return true;
    }
    if (nichtPruefbar && !OnlineTrotzNichtPruefbaremPasswort(user))
        return false;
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
        // A login document not stored (cancelled, failed, refused) ends the command. Once it is
        // stored the selector and the pages show its clubs; a census not stored changed
        // nothing, and the pages are not read again (under another program's lock they would
        // read empty).
        const auto herunterladen = [this] {
            if (DownloadVerein() && DownloadBe())
                fenster.vereineLaden();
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
