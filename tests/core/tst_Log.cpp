/*
 * Tests that Log::write leaves the log file readable and writable only by its owner, and that it
 * appends to whatever was already there. It also tests that a symbolic link standing in the log's
 * place is neither followed nor replaced. Each case first redirects the program folder with
 * ScratchProgramDir, so that AppPaths::logFile names a path inside a throwaway folder.
 */
#include "core/AppPaths.h"
#include "core/Log.h"
#include "support/TestSeams.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// The log holds the failed statements: whatever the file was before, after a line is written it
// is the owner's alone, and the lines are appended.
class tst_Log : public QObject {
    Q_OBJECT
private slots:
    void ownerOnly_data();
    void ownerOnly();
    void linkInTheLogsPlaceIsNotFollowed_data();
    void linkInTheLogsPlaceIsNotFollowed();
};

void tst_Log::ownerOnly_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("mode"); // of the existing log
    // The mode 0 is unused here, since no file is made when exists is false.
    QTest::newRow("new log") << false << 0;
    QTest::newRow("0644 of an older start") << true << 0644;
    QTest::newRow("0666") << true << 0666;
    QTest::newRow("already 0600") << true << 0600;
}

void tst_Log::ownerOnly() {
    QFETCH(bool, exists);
    QFETCH(int, mode);
    ScratchProgramDir dir;
    const QString path = AppPaths::logFile();
    // Keeps the case from writing into a real log: the path must lie under the scratch folder.
    QVERIFY(path.startsWith(dir.path()));
    if (exists) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("alt\n");
        f.close();
        // Maps the read and write bits of an octal mode to Qt's flags, and never sets execute
        // bits. For example, 0644 becomes ReadOwner|WriteOwner|ReadGroup|ReadOther.
        const auto bits = [](int m) {
            QFileDevice::Permissions p;
            if (m & 0400)
                p |= QFileDevice::ReadOwner;
            if (m & 0200)
                p |= QFileDevice::WriteOwner;
            if (m & 0040)
                p |= QFileDevice::ReadGroup;
            if (m & 0020)
                p |= QFileDevice::WriteGroup;
            if (m & 0004)
                p |= QFileDevice::ReadOther;
            if (m & 0002)
                p |= QFileDevice::WriteOther;
            return p;
        };
        QVERIFY(QFile::setPermissions(path, bits(mode)));
    }
    Log::write("ohne Geburtsdatum nicht gezählt: Weißgerber, Björn (ID 11)");
    const QFileDevice::Permissions p = QFile::permissions(path);
    // ReadUser and WriteUser describe the current user's access rather than the file's mode, so
    // they are masked out. What remains must be exactly the owner's read and write, that is 0600,
    // whatever the mode was before.
    QCOMPARE(p & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // The log is appended to, not truncated: the earlier line survives only when a log already
    // existed.
    QCOMPARE(text.startsWith("alt\n"), exists);
    // Checking the end of the file covers the non-ASCII letters, which must come through the write
    // unchanged.
    QVERIFY(text.endsWith("Weißgerber, Björn (ID 11)\n"));
}

void tst_Log::linkInTheLogsPlaceIsNotFollowed_data() {
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("link to another file") << true;
    QTest::newRow("link to a file that does not exist") << false;
}

// Someone put a link where the log belongs: the line is not written, the file the link names is
// neither appended to, made, nor has its mode changed, and the link stays.
void tst_Log::linkInTheLogsPlaceIsNotFollowed() {
    QFETCH(bool, targetExists);
    ScratchProgramDir dir;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("fremd.txt");
    const QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (targetExists) {
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("fremde Daten\n");
        f.close();
        QVERIFY(QFile::setPermissions(target, mode));
    }
    // Makes the log's path a symbolic link to target, which may not exist.
    QVERIFY(QFile::link(target, AppPaths::logFile()));
    Log::write("ERROR insert into PERSON");
    // A second line is written too, so a repeated write after the refused first one is held to the
    // same rule.
    Log::write("noch eine Zeile");
    QVERIFY(QFileInfo(AppPaths::logFile()).isSymLink());
    QCOMPARE(QFileInfo(AppPaths::logFile()).symLinkTarget(), target);
    // For the dangling link, no file may appear at the target.
    QCOMPARE(QFileInfo::exists(target), targetExists);
    if (targetExists) {
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("fremde Daten\n"));
        // Uses the same mask as in ownerOnly: the target keeps exactly the 0644 mode set above.
        QCOMPARE(QFile::permissions(target) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 mode);
    }
}

QTEST_MAIN(tst_Log)
#include "tst_Log.moc"
