#pragma once

// What the benchmarks of the window's commands share: the main window on a new club database,
// and the floor they are measured against.

#include "app/ZelvorMain.h"
#include "core/AppPaths.h"
#include "support/WindowAccess.h"
#include "ui/Splash.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

// Call before the QApplication is constructed: the benchmarks draw no window on a screen
// unless a platform is asked for. The offscreen platform's remark on every dialog shown is left
// out of their output.
inline void BenchOffscreen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static const QtMessageHandler qts = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (text == QLatin1String("This plugin does not support propagateSizeHints()"))
                return;
            if (qts)
                qts(type, context, text);
            else
                std::fprintf(stderr, "%s\n", qPrintable(text));
        });
}

// The main window started up to the login on a new club database in a scratch program folder
// on the disk beside the benchmark (a temporary folder may live in memory, without syncs),
// with HOME in a scratch folder. Ends the benchmark when the database cannot be made.
class BenchWindow {
    QTemporaryDir m_dir{QCoreApplication::applicationDirPath() + "/bench-XXXXXX"};
    QTemporaryDir m_home;
    // Set before the window is constructed.
    struct Paths {
        Paths(const QTemporaryDir& dir, const QTemporaryDir& home) {
            qputenv("HOME", QFile::encodeName(home.path()));
            AppPaths::overrideProgramDir(dir.path());
        }
    } m_paths{m_dir, m_home};

public:
    ZelvorMain w;

    BenchWindow() {
        WindowAccess(w).SetSplashWaitMs(0);
        if (!WindowAccess(w).InitWindow()) {
            std::fprintf(stderr, "no database\n");
            std::exit(1);
        }
        CloseSplash();
    }
    QString file(const QString& name) const { return m_dir.filePath(name); }
};

// The floor: the sqlite3 command-line tool running `script` (one transaction) on a copy of
// the database file `copyOf` made at `work`, in seconds.
inline double Sqlite3Seconds(const QString& copyOf, const QString& work, const QByteArray& script) {
    QFile::remove(work);
    QFile::copy(copyOf, work);
    QProcess sqlite;
    QElapsedTimer t;
    t.start();
    sqlite.start(QStringLiteral("sqlite3"), {work});
    sqlite.write(script);
    sqlite.closeWriteChannel();
    if (!sqlite.waitForFinished(120000) || sqlite.exitCode() != 0) {
        std::fprintf(stderr, "sqlite3 failed: %s\n",
                     sqlite.readAllStandardError().left(400).constData());
        std::exit(1);
    }
    return double(t.nsecsElapsed()) / 1e9;
}
