#include "app/ZelvorMain.h"
#include "intranet/IntranetSitzung.h"
#include "intranet/LoginDlg.h"
#include "ui/ModalRunner.h"
#include "ui/Prompt.h"
#include "ui/SqlFailure.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {
std::function<void()> g_processEnder;

const char* const LoginFalsch = "Entweder Ihre Benutzernummer oder Ihr Passwort ist falsch!!!";
} // namespace

bool ZelvorMain::StartLogin() {
    LoginDlg dlg;
    if (ModalRunner::Run(dlg) != QDialog::Accepted)
        return false;
    const QString user = dlg.Benurzer->text();
    const QString password = dlg.Password->text();

    if (CheckUser(user, password)) {
        Sitzung().SetAktuellerBenutzer(user);
        return true;
    }
    if (HttpLogin(user, password, false)) {
        DownloadVerein();
        DownloadBe();
        Sitzung().SetAktuellerBenutzer(user);
        return true;
    }
    if (!Sitzung().LoginMeldungGezeigt())
        Prompt::Exclamation(LoginFalsch);
    return false;
}

void ZelvorMain::VereinsdatenNeuLaden() {
    if (!UngespeichertesVerwerfen())
        return;
    TrySql("[ZelvorMain::VereinsdatenNeuLaden()", [&] {
        const QString hash = GetUserMD5();
        if (!hash.isEmpty() && HttpLogin(Sitzung().AktuellerBenutzer(), hash, true)) {
            DownloadVerein();
            DownloadBe();
            LoadPerspektive();
            return;
        }
        LoginDlg dlg;
        if (ModalRunner::Run(dlg) != QDialog::Accepted)
            return;
        if (HttpLogin(dlg.Benurzer->text(), dlg.Password->text(), false)) {
            DownloadVerein();
            DownloadBe();
            LoadPerspektive();
            return;
        }
        if (!Sitzung().LoginMeldungGezeigt())
            Prompt::Exclamation(LoginFalsch);
    });
}

void ZelvorMain::setProcessEnder(std::function<void()> ender) {
    g_processEnder = std::move(ender);
}

void ZelvorMain::EndProcessAfterFailedLogin() {
    if (g_processEnder) {
        g_processEnder();
        return;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
    QEventLoop wait;
    QTimer::singleShot(500, &wait, &QEventLoop::quit);
    wait.exec();
    // Nothing of the program runs after this: no backup, no destruction of the main window.
    std::fflush(nullptr);
    std::_Exit(0);
}
