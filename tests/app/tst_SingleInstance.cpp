#include "app/ZelvorMain.h"
#include "core/AppPaths.h"
#include "db/Sql.h"
#include "support/QueryRows.h"
#include "support/TestSeams.h"
#include "support/WindowAccess.h"
#include "ui/ModalRunner.h"
#include "ui/Prompt.h"
#include "ui/Splash.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <cstdio>

// One start of the program per program folder.
class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { CloseSplash(); }
    void secondStartInTheSameProcess();
    void twoProcessesAtOnce();
};

namespace {
const char* const ChildEnv = "ZELVOR_TEST_CHILD_DIR";
const QString AlreadyRunning = "Das Programm läuft bereits.";

// Prints every message box of a child start.
class PrintingPrompt : public Prompt::Backend {
public:
    bool show(Prompt::Kind, const QString&, const QString& text) override {
        std::printf("box %s\n", qPrintable(text));
        std::fflush(stdout);
        return true;
    }
};

// A real start in the folder the parent gives; the login is cancelled, which ends the process.
int childStart(int argc, char** argv) {
    QApplication app(argc, argv);
    AppPaths::overrideProgramDir(qEnvironmentVariable(ChildEnv));
    PrintingPrompt prompt;
    Prompt::setBackend(&prompt);
    ModalRunner::setScript([](QDialog& dlg) {
        std::printf("dialog %s\n", qPrintable(dlg.windowTitle()));
        std::fflush(stdout);
        return int(QDialog::Rejected);
    });
    ZelvorMain w;
    WindowAccess(w).SetSplashWaitMs(0);
    w.Init();
    std::printf("ended\n");
    return 0;
}

bool start(ZelvorMain& w) {
    WindowAccess(w).SetSplashWaitMs(0);
    const bool ok = InitUpToLogin(w);
    CloseSplash();
    return ok;
}
} // namespace

void TestSingleInstance::secondStartInTheSameProcess() {
    ScratchProgramDir dir;
    RecordingPrompt prompt;
    {
        ZelvorMain first;
        QVERIFY(start(first));
        QVERIFY(QFile::exists(dir.file("Zelvor.lock")));
        {
            ZelvorMain second;
            QVERIFY(!start(second));
            QCOMPARE(prompt.texts(), QStringList{AlreadyRunning});
        }
        // The first start's database is open and whole.
        QCOMPARE(QueryRows("select count(*) from SAktivitaet"), QList<QStringList>({{"558"}}));
    }
    // The lock goes with the window: the next start runs.
    prompt.shown.clear();
    ZelvorMain third;
    QVERIFY(start(third));
    QVERIFY(prompt.shown.isEmpty());
}

// Two starts within 100 ms on a new program folder: one creates the database, the other says
// that the program is already running; the database is whole.
void TestSingleInstance::twoProcessesAtOnce() {
    ScratchProgramDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(ChildEnv, dir.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess a, b;
    for (QProcess* p : {&a, &b}) {
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(), {});
    }
    QVERIFY(a.waitForFinished(60000));
    QVERIFY(b.waitForFinished(60000));
    QStringList outputs = {QString::fromUtf8(a.readAllStandardOutput()),
                           QString::fromUtf8(b.readAllStandardOutput())};
    outputs.sort();
    // The start that ran reached its login (and ended when it was cancelled); the other ended
    // after its message.
    QCOMPARE(outputs, QStringList({"box " + AlreadyRunning + "\nended\n", "dialog Login\n"}));

    ScratchDatabase db(dir.file("Zelvor.db3"));
    QCOMPARE(QueryRows("pragma integrity_check"), QList<QStringList>({{"ok"}}));
    QCOMPARE(QueryRows("select (select count(*) from SAktivitaet), (select count(*) from "
                       "DosbFACHVERBAND), (select count(*) from CFG_VALS)"),
             QList<QStringList>({{"558", "103", "8"}}));
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(ChildEnv))
        return childStart(argc, argv);
    QApplication app(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SingleInstance.moc"
