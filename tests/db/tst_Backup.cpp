/*
 * Tests the copy of the database file Zelvor.db3 to Zelvor.bak, made either directly by
 * BackupDatabase or at "Beenden" through the main window. Each test works in a scratch program
 * folder and brings a ZelvorMain up to its login with no splash wait. It then checks the backup's
 * bytes, its permission bits and the file names left in the folder. Failure cases set up a missing
 * or damaged database, a folder where a file belongs, a size limit, write protection, permission
 * bits or a second connection holding a lock. They compare the German message boxes recorded by
 * RecordingPrompt and the new log lines.
 */
#include "app/ZelvorMain.h"
#include "core/AppPaths.h"
#include "core/Log.h"
#include "db/BackupDatabase.h"
#include "db/Sql.h"
#include "support/FileSizeLimit.h"
#include "support/OtherConnection.h"
#include "support/PermissionBitsApply.h"
#include "support/TestSeams.h"
#include "support/WindowAccess.h"
#include "support/WriteProtect.h"
#include "ui/QtTranslation.h"
#include "ui/Splash.h"

#include <QDir>
#include <QFile>
#include <QTest>

// The backup copy of the club database.
class TestBackup : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function and data row, so a splash shown by one case does not stay
    // open into the next.
    void cleanup() { CloseSplash(); }
    void secondBackupReplacesFirst();
    void failedCopyKeepsOldBackup_data();
    void failedCopyKeepsOldBackup();
    void damagedDatabaseKeepsOldBackup_data();
    void damagedDatabaseKeepsOldBackup();
    void failedBackupAtBeendenIsSaid_data();
    void failedBackupAtBeendenIsSaid();
};

// Registers BackupResult with Qt's meta-type system so it can serve as a QTest data column and be
// read with QFETCH.
Q_DECLARE_METATYPE(BackupResult)

namespace {
// An unopenable file gives an empty array, so a missing backup compares equal to an empty
// expectation.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncate replaces any earlier content; a failed open makes QVERIFY record the failure and return
// from this helper only, while the calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Keeps the owner, group and other bits of Qt's permission flags and drops the
// ReadUser/WriteUser/ExeUser bits, which describe the user running the test. A file readable and
// writable by its owner alone gives 0x6000.
int mode(const QString& path) {
    return QFile::permissions(path).toInt() & 0x7077;
}
} // namespace

void TestBackup::secondBackupReplacesFirst() {
    ScratchProgramDir dir;
    ZelvorMain w;
    WindowAccess(w).SetSplashWaitMs(0);
    QVERIFY(InitUpToLogin(w));

    // The connection stays open while the file is copied.
    QCOMPARE(BackupDatabase(), BackupResult::Copied);
    // The first copy must match the database byte for byte and carry owner read and write only,
    // with no bits for group or others.
    const QByteArray first = fileBytes(dir.file("Zelvor.bak"));
    QCOMPARE(first, fileBytes(dir.file("Zelvor.db3")));
    QCOMPARE(mode(dir.file("Zelvor.bak")), int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    // The new row changes the database file, so the second backup must differ from the first and
    // match the changed file.
    Sql().Insert("VEREIN", {{"NAME", "TSV Beispiel"}});
    QCOMPARE(BackupDatabase(), BackupResult::Copied);
    const QByteArray second = fileBytes(dir.file("Zelvor.bak"));
    QVERIFY(second != first);
    QCOMPARE(second, fileBytes(dir.file("Zelvor.db3")));
    // Only the plain name may match: the second copy replaces the first in place, with no
    // temporary or numbered copy beside it.
    QCOMPARE(QDir(dir.path()).entryList({"Zelvor.bak*"}), QStringList({"Zelvor.bak"}));

    // The backup is a working database with the latest row.
    WindowAccess(w).CloseDatabase();
    // With the window's database closed, the queries below run against the backup opened here,
    // which shows the copy is usable and not just equal in bytes.
    ScratchDatabase copy(dir.file("Zelvor.bak"));
    Sql sql;
    QVERIFY(sql.Execute("select NAME from VEREIN"));
    QVERIFY(sql.Fetch());
    QCOMPARE(sql[0].toString(), QString("TSV Beispiel"));
}

void TestBackup::failedCopyKeepsOldBackup_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<BackupResult>("result");
    // Every row leaves an earlier backup holding "alte Sicherung" and expects Failed; the
    // situation picks how the copy is made to fail.
    QTest::newRow("no database file") << "missing" << BackupResult::Failed;
    QTest::newRow("database path is a folder") << "folder" << BackupResult::Failed;
    QTest::newRow("backup cannot be replaced") << "target" << BackupResult::Failed;
}

void TestBackup::failedCopyKeepsOldBackup() {
    QFETCH(QString, situation);
    ScratchProgramDir dir;
    QFETCH(BackupResult, result);
    if (situation == "target") {
        // A non-empty folder in the backup's place cannot be replaced by a file.
        {
            // The block ends this ScratchDatabase before the backup runs; the table gives the file
            // real content to copy.
            ScratchDatabase db(dir.file("Zelvor.db3"));
            QVERIFY(Sql().Execute("create table t (x)"));
        }
        QVERIFY(QDir(dir.path()).mkpath("Zelvor.bak"));
        writeFile(dir.file("Zelvor.bak/inhalt"), "alte Sicherung");
    } else {
        // For "missing" no Zelvor.db3 exists at all; for "folder" a directory takes its name, so
        // either way there is no database file to read.
        writeFile(dir.file("Zelvor.bak"), "alte Sicherung");
        if (situation == "folder")
            QVERIFY(QDir(dir.path()).mkdir("Zelvor.db3"));
    }
    QCOMPARE(BackupDatabase(), result);
    // In the "target" case the old backup's content is the file inside the folder.
    const QString old = situation == "target" ? "Zelvor.bak/inhalt" : "Zelvor.bak";
    QCOMPARE(fileBytes(dir.file(old)), QByteArray("alte Sicherung"));
    // No temporary copy is left behind.
    QCOMPARE(QDir(dir.path()).entryList({"Zelvor.bak*"}), QStringList({"Zelvor.bak"}));
}

void TestBackup::damagedDatabaseKeepsOldBackup_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("earlier"); // a backup of an earlier run is there
    // The rows cross two kinds of damage with whether an earlier backup exists, because the
    // sentence shown at Beenden depends on that.
    QTest::newRow("data page overwritten") << "page" << true;
    QTest::newRow("not a database") << "text" << true;
    QTest::newRow("data page overwritten, no earlier backup") << "page" << false;
    QTest::newRow("not a database, no earlier backup") << "text" << false;
}

// A damaged database opens without a word; "Beenden" then keeps the last good backup and says
// why, and says truly whether there is one.
void TestBackup::damagedDatabaseKeepsOldBackup() {
    QFETCH(QString, damage);
    QFETCH(bool, earlier);
    ScratchProgramDir dir;
    // Root page of SAktivitaet, read while the database is still good; SQLite numbers pages from
    // 1, hence page - 1 for the offset below.
    int page = 0;
    {
        // The window exists only in this block, so it is gone before the file is written below.
        ZelvorMain w;
        WindowAccess(w).SetSplashWaitMs(0);
        QVERIFY(InitUpToLogin(w));
        QCOMPARE(BackupDatabase(), BackupResult::Copied);
        Sql sql;
        QVERIFY(sql.Execute("select rootpage from sqlite_master where name = 'SAktivitaet'"));
        QVERIFY(sql.Fetch());
        page = sql[0].toInt();
    }
    // With no earlier backup, fileBytes returns an empty array, which the next check expects.
    if (!earlier)
        QVERIFY(QFile::remove(dir.file("Zelvor.bak")));
    const QByteArray good = fileBytes(dir.file("Zelvor.bak"));
    QCOMPARE(good.isEmpty(), !earlier);
    {
        QFile f(dir.file("Zelvor.db3"));
        QVERIFY(f.open(QIODevice::ReadWrite));
        if (damage == "page") {
            // The table's first page (4096 bytes a page) filled with rubbish.
            QVERIFY(f.seek(qint64(page - 1) * 4096));
            // For a root page of 3 the seek lands at byte 8192, and bytes 8192 to 12287 are
            // replaced.
            f.write(QByteArray(4096, '\x5a'));
        } else {
            // Truncating first removes every old database byte; 15 characters repeated 500 times
            // give a 7500-byte file of plain text.
            f.resize(0);
            f.write(QByteArray("Keine Datenbank").repeated(500));
        }
    }

    // The recorder exists before the window so all boxes are captured; clearing after start-up
    // leaves only what Beenden shows.
    RecordingPrompt prompt;
    ZelvorMain w;
    WindowAccess(w).SetSplashWaitMs(0);
    InitUpToLogin(w);
    prompt.shown.clear();
    WindowAccess(w).Beenden();
    const QString damaged = "Die Datenbank Zelvor.db3 ist beschädigt und wurde nicht gesichert. ";
    QCOMPARE(prompt.texts(),
             QStringList{damaged + (earlier ? "Die bisherige Sicherung Zelvor.bak wurde behalten."
                                            : "Eine frühere Sicherung Zelvor.bak gibt es nicht.")});
    QCOMPARE(fileBytes(dir.file("Zelvor.bak")), good);
    // A damaged database yields no backup and leaves no temporary file, so with no earlier backup
    // no matching name exists at all.
    QCOMPARE(QDir(dir.path()).entryList({"Zelvor.bak*"}),
             earlier ? QStringList({"Zelvor.bak"}) : QStringList());
}

void TestBackup::failedBackupAtBeendenIsSaid_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("earlier"); // a backup of an earlier run is there
    QTest::addColumn<QString>("message");
    const QString failed = "Die Sicherung Zelvor.bak konnte nicht geschrieben werden: ";
    const QString kept = " Die bisherige Sicherung Zelvor.bak wurde behalten.";
    const QString none = " Eine frühere Sicherung Zelvor.bak gibt es nicht.";
    const QString full = failed + "Die Datei überschreitet die erlaubte Größe.";
    // In each row, situation picks how writing fails, earlier says whether the last run's backup
    // remains, and message is the full expected text built from the shared pieces.
    QTest::newRow("disk full") << "size limit" << true << full + kept;
    QTest::newRow("disk full, no earlier backup") << "size limit" << false << full + none;
    QTest::newRow("write-protected folder")
        << "protected" << true << failed + "Der Ordner oder die Datei ist schreibgeschützt." + kept;
    // the folder's permission bits, as they stop a user who is not root: said in the program's
    // words with Qt's texts in German, as the program has them
    QTest::newRow("read-only folder")
        << "read-only" << true
        << failed + "Keine Berechtigung zum Schreiben in diesem Ordner." + kept;
    // a folder is no backup
    QTest::newRow("a folder in the backup's place")
        << "folder" << false << failed + "An der Stelle der Datei liegt ein Ordner." + none;
    // said as what it is, never as a damaged database
    const QString locked = "Die Datenbank Zelvor.db3 wird gerade von einem anderen Programm "
                           "benutzt: Die Sicherung Zelvor.bak konnte nicht geschrieben werden.";
    QTest::newRow("another program holds the database") << "locked" << true << locked + kept;
    QTest::newRow("another program holds the database, no earlier backup")
        << "locked" << false << locked + none;
}

// "Beenden" after an import whose backup cannot be written: a box with the reason in German,
// a line in the log, and the backup of the last run whole.
void TestBackup::failedBackupAtBeendenIsSaid() {
    QFETCH(QString, situation);
    QFETCH(bool, earlier);
    QFETCH(QString, message);
    ScratchProgramDir dir;
    RecordingPrompt prompt;
    ZelvorMain w;
    WindowAccess(w).SetSplashWaitMs(0);
    QVERIFY(InitUpToLogin(w));
    // This backup is the last run's backup that every failure case must leave untouched.
    QCOMPARE(BackupDatabase(), BackupResult::Copied);
    const QByteArray old = fileBytes(dir.file("Zelvor.bak"));
    // The old backup exceeds 100000 bytes and the import adds a 200000-byte blob, so the grown
    // database cannot fit under a limit equal to the old size.
    QVERIFY(old.size() > 100000);
    // The "folder" case removes the file itself further down, and a removal here would make that
    // later removal fail.
    if (!earlier && situation != "folder")
        QVERIFY(QFile::remove(dir.file("Zelvor.bak")));
    // a large import since
    Sql sql;
    QVERIFY(sql.Execute("create table IMPORT (x)"));
    QVERIFY(sql.Execute("insert into IMPORT values (zeroblob(200000))"));
    // the log is there already (a write-protected folder takes no new file)
    Log::write("Start");
    // Only bytes written after this offset are searched, so an older log line cannot satisfy the
    // final check.
    const qint64 logBefore = fileBytes(AppPaths::logFile()).size();
    prompt.shown.clear();

    if (situation == "size limit") {
        // The limit equals the old backup's size, which the grown database exceeds.
        FileSizeLimit limit(old.size());
        WindowAccess(w).Beenden();
    } else if (situation == "protected") {
        // When the immutable flag cannot be set for this scope, the case is skipped rather than
        // failed.
        WriteProtect protect(dir.path());
        if (!protect.ok())
            QSKIP("the file system's immutable flag cannot be set here");
        WindowAccess(w).Beenden();
    } else if (situation == "read-only") {
        // Qt's German texts must be in place before Beenden, since the expected reason is Qt's
        // error text in German.
        QVERIFY(QtTranslation::Install());
        // Owner read and execute only: the folder can be listed, but no file in it can be created
        // or replaced.
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        {
            // The case is skipped when the bits do not stop this process; afterwards the owner's
            // write bit is given back.
            PermissionBitsApply rights;
            if (!rights.ok())
                QSKIP("the permission bits cannot be made to stop this process");
            WindowAccess(w).Beenden();
        }
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner));
    } else if (situation == "locked") {
        // The exclusive transaction on a second connection locks the database during Beenden; the
        // rollback afterwards releases it.
        OtherConnection other(dir.file("Zelvor.db3"));
        QVERIFY(other.ok());
        QVERIFY(Sql(other.db()).Execute("begin exclusive"));
        WindowAccess(w).Beenden();
        Sql(other.db()).Execute("rollback");
    } else {
        // A subfolder keeps the folder at the backup's name non-empty, so no file can replace it.
        QVERIFY(QFile::remove(dir.file("Zelvor.bak")));
        QVERIFY(QDir(dir.path()).mkpath("Zelvor.bak/alt"));
        WindowAccess(w).Beenden();
    }
    QCOMPARE(prompt.texts(), QStringList{message});
    // Every failure here is shown as an exclamation box.
    QCOMPARE(prompt.shown[0].kind, Prompt::Kind::Exclamation);
    if (earlier)
        QCOMPARE(fileBytes(dir.file("Zelvor.bak")), old);
    // Only the "earlier" rows still have a backup file, and in the "folder" row the matching name
    // is the folder itself.
    QCOMPARE(QDir(dir.path()).entryList({"Zelvor.bak*"}),
             earlier || situation == "folder" ? QStringList({"Zelvor.bak"}) : QStringList());
    const QByteArray log = fileBytes(AppPaths::logFile()).mid(logBefore);
    QVERIFY2(log.contains("Sicherung Zelvor.bak nicht geschrieben"), log.constData());
}

QTEST_MAIN(TestBackup)
#include "tst_Backup.moc"
