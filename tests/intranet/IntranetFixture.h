#pragma once

#include "app/ZelvorMain.h"
#include "db/Sql.h"
#include "intranet/HttpClient.h"
#include "intranet/IntranetClient.h"
#include "intranet/IntranetSitzung.h"
#include "intranet/LoginDlg.h"
#include "intranet/sim/IntranetSimulator.h"
#include "support/QueryRows.h"
#include "support/TestSeams.h"
#include "support/WindowAccess.h"
#include "ui/ModalRunner.h"
#include "ui/Splash.h"

#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

// A main window on a freshly created club database in a scratch program folder, HOME in a
// scratch folder (the secret store's key), the in-process intranet simulator on 127.0.0.1 with
// a port chosen by the system, "BaseIntranetURL" pointing at it, and recorded message boxes.
// The working directory (where the downloaded documents are copied) is the scratch folder.
struct IntranetFixture {
    ScratchProgramDir dir;
    QString oldCwd = QDir::currentPath();
    QTemporaryDir home;
    QByteArray oldHome = qgetenv("HOME");
    QByteArray oldXdg = qgetenv("XDG_DATA_HOME");
    IntranetSimulator sim;
    std::unique_ptr<ZelvorMain> main;
    RecordingPrompt prompt;
    int dialogRuns = 0;

    IntranetFixture() {
        qputenv("HOME", QFile::encodeName(home.path()));
        qunsetenv("XDG_DATA_HOME");
        QDir::setCurrent(dir.path());
        sim.setChallenge("4f2a9c");
        sim.setSessionId("ab12");
        if (!sim.listen())
            qFatal("simulator cannot listen");
        main = std::make_unique<ZelvorMain>();
        WindowAccess(*main).SetSplashWaitMs(0);
        WindowAccess(*main).InitDatabase();
        CloseSplash();
        setBaseUrl(sim.baseUrl());
    }

    ~IntranetFixture() {
        ModalRunner::setScript({});
        HttpClient::setProgressObserver({});
        HttpClient::setExchangeObserver({});
        HttpClient::setDefaultTimeout(0);
        WindowAccess::setProcessEnder({});
        main.reset();
        QDir::setCurrent(oldCwd);
        qputenv("HOME", oldHome);
        if (!oldXdg.isEmpty())
            qputenv("XDG_DATA_HOME", oldXdg);
    }

    // The next start of the program on the fixture's database.
    void restart() {
        main.reset();
        main = std::make_unique<ZelvorMain>();
        WindowAccess(*main).SetSplashWaitMs(0);
        WindowAccess(*main).InitDatabase();
        CloseSplash();
    }

    static void setBaseUrl(const QString& url) {
        Sql sql;
        sql.Execute("update CFG_VALS set Conf_Val = ? where Conf_Name = 'BaseIntranetURL'", {url});
    }

    // The login dialog is answered with these texts and OK.
    void typeLogin(const QString& user, const QString& password) {
        ModalRunner::setScript([this, user, password](QDialog& d) {
            ++dialogRuns;
            auto& dlg = dynamic_cast<LoginDlg&>(d);
            dlg.Benurzer->setText(user);
            dlg.Password->setText(password);
            return int(QDialog::Accepted);
        });
    }

    void cancelLogin() {
        ModalRunner::setScript([this](QDialog&) {
            ++dialogRuns;
            return int(QDialog::Rejected);
        });
    }

    // Presses Cancel in the next request's progress window after `ms` milliseconds.
    static void cancelProgressAfter(int ms) {
        HttpClient::setProgressObserver([ms](QWidget* w) {
            QTimer::singleShot(ms, w, [w] {
                if (auto* b = w->findChild<QPushButton*>("CancelBtn"))
                    b->click();
            });
        });
    }

    static QList<QStringList> rows(const QString& query) { return QueryRows(query); }

    static QString sentLine(const IntranetSimulator::Request& r, const QByteArray& name) {
        for (const QByteArray& line : r.headerLines)
            if (line.startsWith(name + ":"))
                return QString::fromLatin1(line);
        return QString();
    }
};

// The rows of a download that brings no document, one per bad answer the simulator can give
// (--bad-verein / --bad-be): the answer and the beginning of the message, after `failed`, the
// download's own opening. A test adds its own rows for a document that cannot be stored. The
// slow answers end at the total wait, which a test shortens to BadDownloadWait(answer); the
// others end by themselves, which a busy machine may delay.
inline int BadDownloadWait(const QString& answer) {
    return answer == "slow" || answer == "wrong-length" ? 2000 : 30000;
}
inline void AddBadDownloadRows(const QString& failed) {
    QTest::newRow("not found") << "404"
                               << failed + "Das Intranet hat mit dem HTTP-Status 404 geantwortet.";
    QTest::newRow("server error") << "500"
                                  << failed +
                                         "Das Intranet hat mit dem HTTP-Status 500 geantwortet.";
    QTest::newRow("redirect to another server")
        << "redirect" << failed + "Weiterleitung auf einen anderen Server abgelehnt";
    QTest::newRow("too large") << "oversize" << failed + "Die Antwort des Intranets ist zu groß";
    QTest::newRow("connection breaks off") << "cut-off" << failed + "Der Rechner 127.0.0.1 hat";
    QTest::newRow("empty") << "empty" << failed + "Das Intranet hat eine leere Antwort gesendet.";
    QTest::newRow("document cut short")
        << "truncated"
        << failed +
               "Die Antwort des Intranets ist kein lesbares XML-Dokument.\nXML parsing error: ";
    QTest::newRow("blank") << "blank" << failed + "Das Intranet hat eine leere Antwort gesendet.";
    QTest::newRow("an element of 100,000 attributes")
        << "many-attributes"
        << failed + "Die Antwort des Intranets ist kein lesbares XML-Dokument.\nXML parsing "
                    "error: Ein Element hat mehr als 1000 Attribute. (Zeile 2)";
    QTest::newRow("foreign document")
        << "foreign" << failed + "Die Antwort des Intranets enthält keine ";
    QTest::newRow("empty root") << "empty-root"
                                << failed + "Die Antwort des Intranets enthält keine ";
    QTest::newRow("chunked without end")
        << "endless" << failed + "Die Antwort des Intranets ist zu groß (mehr als 10000000 Bytes).";
    QTest::newRow("a byte a second")
        << "slow" << failed + "Zeitüberschreitung bei der Verbindung zu 127.0.0.1\n";
    QTest::newRow("length larger than the body")
        << "wrong-length" << failed + "Zeitüberschreitung bei der Verbindung zu 127.0.0.1\n";
}
