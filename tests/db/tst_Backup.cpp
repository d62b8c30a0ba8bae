#include "app/ZelvorMain.h"
#include "db/BackupDatabase.h"
#include "db/Sql.h"
#include "support/TestSeams.h"
#include "ui/Splash.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// The backup copy of the club database.
class TestBackup : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { CloseSplash(); }
    void secondBackupReplacesFirst();
    void failedCopyKeepsOldBackup_data();
    void failedCopyKeepsOldBackup();
};

namespace {
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

int mode(const QString& path) {
    return QFile::permissions(path).toInt() & 0x7077;
}
} // namespace

void TestBackup::secondBackupReplacesFirst() {
    ScratchProgramDir dir;
    ZelvorMain w;
    w.SplashWaitMs = 0;
    QVERIFY(InitUpToLogin(w));

    // The connection stays open while the file is copied.
    QVERIFY(BackupDatabase());
    const QByteArray first = fileBytes(dir.file("Zelvor.bak"));
    QCOMPARE(first, fileBytes(dir.file("Zelvor.db3")));
    QCOMPARE(mode(dir.file("Zelvor.bak")), int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    Sql().Insert("VEREIN", {{"NAME", "TSV Beispiel"}});
    QVERIFY(BackupDatabase());
    const QByteArray second = fileBytes(dir.file("Zelvor.bak"));
    QVERIFY(second != first);
    QCOMPARE(second, fileBytes(dir.file("Zelvor.db3")));
    QCOMPARE(QDir(dir.path()).entryList({"Zelvor.bak*"}), QStringList({"Zelvor.bak"}));

    // The backup is a working database with the latest row.
    w.CloseDatabase();
    ScratchDatabase copy(dir.file("Zelvor.bak"));
    Sql sql;
    QVERIFY(sql.Execute("select NAME from VEREIN"));
    QVERIFY(sql.Fetch());
    QCOMPARE(sql[0].toString(), QString("TSV Beispiel"));
}

void TestBackup::failedCopyKeepsOldBackup_data() {
    QTest::addColumn<QString>("situation");
    QTest::newRow("no database file") << "missing";
    QTest::newRow("database path is a folder") << "folder";
    QTest::newRow("backup cannot be replaced") << "target";
}

void TestBackup::failedCopyKeepsOldBackup() {
    QFETCH(QString, situation);
    ScratchProgramDir dir;
    if (situation == "target") {
        // A non-empty folder in the backup's place cannot be replaced by a file.
        writeFile(dir.file("Zelvor.db3"), "Datenbank");
        QVERIFY(QDir(dir.path()).mkpath("Zelvor.bak"));
        writeFile(dir.file("Zelvor.bak/inhalt"), "alte Sicherung");
    } else {
        writeFile(dir.file("Zelvor.bak"), "alte Sicherung");
        if (situation == "folder")
            QVERIFY(QDir(dir.path()).mkdir("Zelvor.db3"));
    }
    QVERIFY(!BackupDatabase());
    const QString old = situation == "target" ? "Zelvor.bak/inhalt" : "Zelvor.bak";
    QCOMPARE(fileBytes(dir.file(old)), QByteArray("alte Sicherung"));
    // No temporary copy is left behind.
    QCOMPARE(QDir(dir.path()).entryList({"Zelvor.bak*"}), QStringList({"Zelvor.bak"}));
}

QTEST_MAIN(TestBackup)
#include "tst_Backup.moc"
