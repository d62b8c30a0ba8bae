#include "app/ZelvorMain.h"
#include "core/TemporaryLeftovers.h"
#include "db/Sql.h"
#include "support/QueryRows.h"
#include "support/TempFolderSetting.h"
#include "support/TestSeams.h"
#include "support/WindowAccess.h"
#include "support/WriteProtect.h"
#include "ui/Splash.h"
#include "ui/SqlFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// The start in a program folder or on a database that cannot be written.
class tst_DatabaseStart : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { CloseSplash(); }
    void writeProtectedStartGoesOnReadOnly_data();
    void writeProtectedStartGoesOnReadOnly();
    void startRemovesOfficeFolderOfKilledImport();
};

namespace {
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

void tst_DatabaseStart::writeProtectedStartGoesOnReadOnly_data() {
    QTest::addColumn<QString>("protect"); // what cannot be written
    QTest::newRow("program folder") << "";
    QTest::newRow("database file") << "Zelvor.db3";
}

// Said once at the start; the club data can be read, a change is refused in German, and the
// database stays as it was.
void tst_DatabaseStart::writeProtectedStartGoesOnReadOnly() {
    QFETCH(QString, protect);
    ScratchProgramDir dir;
    {
        ZelvorMain first;
        WindowAccess(first).SetSplashWaitMs(0);
        QVERIFY(InitUpToLogin(first));
        QVERIFY(Sql().Execute("insert into VEREIN (NAME) values ('TSV Beispiel')"));
    }
    QVERIFY(!QFile::exists(dir.file("Zelvor.lock")));
    const QByteArray before = fileBytes(dir.file("Zelvor.db3"));

    WriteProtect protection(dir.file(protect));
    if (!protection.ok())
        QSKIP("the file system's immutable flag cannot be set here");
    RecordingPrompt prompt;
    ZelvorMain w;
    WindowAccess(w).SetSplashWaitMs(0);
    QVERIFY(InitUpToLogin(w));
    QCOMPARE(prompt.texts(), QStringList{"Das Programmverzeichnis ist schreibgeschützt: "
                                         "Änderungen können nicht gespeichert werden."});
    QCOMPARE(QueryRows("select NAME from VEREIN"), QList<QStringList>{{"TSV Beispiel"}});
    QCOMPARE(QFile::exists(dir.file("Zelvor.lock")), !protect.isEmpty());

    prompt.shown.clear();
    QVERIFY(!TrySql("ZelvorMain::SaveVerein", [] {
        Sql().Update("VEREIN", {{"NAME", "TSV Neu"}}, "NAME = ?", {"TSV Beispiel"});
    }));
    QCOMPARE(prompt.texts(),
             QStringList{"Die Datenbank ist schreibgeschützt: Die Änderung konnte nicht "
                         "gespeichert werden.\nZelvorMain::SaveVerein attempt to write a "
                         "readonly database]"});
    WindowAccess(w).CloseDatabase();
    QCOMPARE(fileBytes(dir.file("Zelvor.db3")), before);
}

// A spreadsheet import that was killed leaves its working folder with the converted member list
// in the temporary folder: the next start removes it, and leaves the folder of an import that
// another instance is running.
void tst_DatabaseStart::startRemovesOfficeFolderOfKilledImport() {
    QTemporaryDir temp;
    const TempFolderSetting setting(temp.path());
    const QString killed = temp.filePath("zelvor-office.zelvor-tmp-K1lled");
    const QString running = temp.filePath("zelvor-office.zelvor-tmp-Runs11");
    for (const QString& folder : {killed, running}) {
        QVERIFY(QDir().mkpath(folder + "/ausgabe"));
        QFile list(folder + "/ausgabe/mitglieder.fods");
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("<office:document/>");
    }
    // the killed run's lock went with its process; the running one holds its folder
    { TemporaryLeftovers::FolderHold gone(killed); }
    TemporaryLeftovers::FolderHold held(running);
    QVERIFY(held.ok());

    ScratchProgramDir dir;
    ZelvorMain w;
    WindowAccess(w).SetSplashWaitMs(0);
    QVERIFY(InitUpToLogin(w));
    QVERIFY(!QFileInfo::exists(killed));
    QVERIFY(QFileInfo::exists(running + "/ausgabe/mitglieder.fods"));
}

QTEST_MAIN(tst_DatabaseStart)
#include "tst_DatabaseStart.moc"
