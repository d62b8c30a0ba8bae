#include "core/SecretStore.h"
#include "core/intranet/LocalUsers.h"
#include "intranet/IntranetClient.h"
#include "intranet/IntranetSitzung.h"
#include "intranet/LoginDlg.h"
#include "ui/ModalRunner.h"
#include "ui/OneFailureBox.h"
#include "ui/Prompt.h"
#include "ui/SqlFailure.h"

namespace {
const char* const LoginFalsch = "Entweder Ihre Benutzernummer oder Ihr Passwort ist falsch!!!";

// The question before the online login when the stored password cannot be checked: its
// downloads replace what is stored here, so "Abbrechen" is the default. It names the cause and
// what the user can do instead, and what the online login does with the key file: a key file
// that is there but cannot be used is never overwritten; with OK it is set aside under another
// name (*beiseite), so that the new key and the password stored with it end the question.
bool OnlineTrotzNichtPruefbaremPasswort(const QString& user, bool& beiseite) {
    using KeyState = SecretStore::KeyState;
    QString owner, reason;
    const KeyState state = SecretStore::KeyStatus(&owner, &reason);
    const QString path = SecretStore::keyFile();
    const QString erneut =
        QStringLiteral(" und starten Sie das Programm erneut (Abbrechen beendet es).");
    const QString zurueck =
        QStringLiteral("Haben Sie eine Sicherung der Schlüsseldatei, legen Sie sie wieder an "
                       "ihren Platz") +
        erneut;
    QString grund, abhilfe;
    switch (state) {
    case KeyState::Readable:
        grund = QStringLiteral("Es wurde mit einer anderen Schlüsseldatei als %1 geschützt oder "
                               "ist beschädigt.")
                    .arg(path);
        abhilfe = QStringLiteral("Haben Sie die Schlüsseldatei ersetzt, legen Sie die frühere "
                                 "wieder an ihren Platz") +
                  erneut;
        break;
    case KeyState::Missing:
        grund = QStringLiteral("Die Schlüsseldatei %1 ist nicht vorhanden (gelöscht oder "
                               "verschoben).")
                    .arg(path);
        abhilfe = zurueck;
        break;
    case KeyState::NoPermission:
        grund = QStringLiteral("Sie haben kein Leserecht für die Schlüsseldatei %1.").arg(path);
        abhilfe = QStringLiteral("Geben Sie Ihrem Benutzer das Leserecht für die Datei und ihren "
                                 "Ordner") +
                  erneut;
        break;
    case KeyState::OtherOwner:
        grund = QStringLiteral("Die Schlüsseldatei %1 gehört dem Benutzer %2 und wird deshalb "
                               "nicht verwendet.")
                    .arg(path, owner);
        abhilfe = QStringLiteral("Lassen Sie die Datei Ihrem Benutzer übertragen (etwa vom "
                                 "Systemverwalter)") +
                  erneut;
        break;
    case KeyState::NotAFile:
        grund = QStringLiteral("An der Stelle der Schlüsseldatei %1 liegt keine gewöhnliche "
                               "Datei, sondern ein Ordner oder eine Verknüpfung.")
                    .arg(path);
        abhilfe = zurueck;
        break;
    case KeyState::Damaged:
        grund = QStringLiteral("Die Schlüsseldatei %1 ist beschädigt: Sie enthält keinen "
                               "Schlüssel.")
                    .arg(path);
        abhilfe = zurueck;
        break;
    case KeyState::Unreadable:
        grund = QStringLiteral("Die Schlüsseldatei %1 kann nicht gelesen werden: %2.")
                    .arg(path, reason.isEmpty() ? QStringLiteral("Unbekannter Fehler") : reason);
        abhilfe = QStringLiteral("Prüfen Sie die Datei und ihren Datenträger") + erneut;
        break;
    }
    beiseite = state != KeyState::Readable && state != KeyState::Missing;
    QString danach;
    if (state == KeyState::Readable)
        danach = QStringLiteral("Das Passwort wird dabei mit der vorhandenen Schlüsseldatei neu "
                                "gespeichert.");
    else if (state == KeyState::Missing)
        danach = QStringLiteral("Dabei wird eine neue Schlüsseldatei angelegt und das Passwort "
                                "mit ihr gespeichert.");
    else
        danach = QStringLiteral("Dabei wird die Schlüsseldatei in %1 umbenannt (sie bleibt "
                                "erhalten), eine neue angelegt und das Passwort mit ihr "
                                "gespeichert.")
                     .arg(SecretStore::AsideName());
    return Prompt::OkCancelSafe(
        QStringLiteral("Das gespeicherte Passwort des Benutzers %1 kann nicht geprüft werden: %2\n"
                       "%3\n"
                       "Soll die Anmeldung über das Intranet erfolgen? Die Vereinsdaten und die "
                       "Bestandserhebung werden dann aus dem Intranet geladen und ersetzen die "
                       "gespeicherten. %4")
            .arg(user, grund, abhilfe, danach));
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
    bool schluesselBeiseite = false;
    if (nichtPruefbar && !OnlineTrotzNichtPruefbaremPasswort(user, schluesselBeiseite))
        return false;
    if (HttpLogin(user, password, false)) {
        // only now that the password is known to be right: the unusable key file makes room
        // for the new key that stores it (kept under the name the question gave)
        if (schluesselBeiseite)
            SecretStore::SetAside();
        // a login document not stored (cancelled, failed, refused) ends the downloads; the
        // login stands. A failure is said once the downloads are over.
        {
            const OneFailureBox box;
            DownloadVereinUndBe();
        }
        Sitzung().SetAktuellerBenutzer(user);
        return true;
    }
    if (!Sitzung().LoginMeldungGezeigt())
        Prompt::Exclamation(LoginFalsch);
    return false;
}

// The login document, then the census. What failed is said once the command's work is over
// (its progress windows closed, no lock held), in one box, which says first what was stored
// before: the club data, or the club data and the census.
bool IntranetClient::DownloadVereinUndBe() {
    if (!DownloadVerein())
        return false;
    OneFailureBox::Stored(QStringLiteral("Die Vereinsdaten aus dem Intranet wurden gespeichert, "
                                         "die Bestandsdaten nicht."));
    // The clubs could not be read again after the document: the census would meet the same
    // failure, and the selector may show none of them.
    if (OneFailureBox::Failed() || !DownloadBe())
        return false;
    OneFailureBox::Stored(QStringLiteral("Die Vereinsdaten und die Bestandsdaten aus dem Intranet "
                                         "wurden gespeichert."));
    return true;
}

void IntranetClient::VereinsdatenNeuLaden() {
    const OneFailureBox box; // the failure said once the work is over
    TrySql("[ZelvorMain::VereinsdatenNeuLaden()", [&] {
        const QString hash = GetUserMD5();
        // A login document not stored (cancelled, failed, refused) ends the command. Once it is
        // stored the selector and the pages show its clubs; a census not stored changed
        // nothing, and the pages are not read again (under another program's lock they would
        // read empty).
        const auto herunterladen = [this] {
            if (DownloadVereinUndBe())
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
