#include "core/AppPaths.h"
#include "core/Log.h"
#include "support/TestSeams.h"

#include <QFile>
#include <QTest>

// The log names members: whatever the file was before, after a line is written it is the
// owner's alone, and the lines are appended.
class tst_Log : public QObject {
    Q_OBJECT
private slots:
    void ownerOnly_data();
    void ownerOnly();
};

void tst_Log::ownerOnly_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("mode"); // of the existing log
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
    QVERIFY(path.startsWith(dir.path()));
    if (exists) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("alt\n");
        f.close();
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
    QCOMPARE(p & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    QCOMPARE(text.startsWith("alt\n"), exists);
    QVERIFY(text.endsWith("Weißgerber, Björn (ID 11)\n"));
}

QTEST_MAIN(tst_Log)
#include "tst_Log.moc"
