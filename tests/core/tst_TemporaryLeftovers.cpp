#include "core/TemporaryLeftovers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Leftovers of the copies written whole or not at all: exactly "<copy>.XXXXXX" goes, every
// other file, folder or link stays.
class tst_TemporaryLeftovers : public QObject {
    Q_OBJECT
private slots:
    void onlyOurLeftoversGo_data();
    void onlyOurLeftoversGo();
};

void tst_TemporaryLeftovers::onlyOurLeftoversGo_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind"); // file, folder, link
    QTest::addColumn<bool>("removed");
    QTest::newRow("login document") << "kvqdat.xml.a1B2c3"
                                    << "file" << true;
    QTest::newRow("census document") << "be.xml.XyZ789"
                                     << "file" << true;
    QTest::newRow("census upload") << "export_be.xml.000000"
                                   << "file" << true;
    QTest::newRow("club upload") << "export_verein.xml.abcdef"
                                 << "file" << true;
    QTest::newRow("the copy itself") << "kvqdat.xml"
                                     << "file" << false;
    QTest::newRow("five characters") << "kvqdat.xml.a1B2c"
                                     << "file" << false;
    QTest::newRow("seven characters") << "kvqdat.xml.a1B2c3d"
                                      << "file" << false;
    QTest::newRow("not a letter or digit") << "kvqdat.xml.a1B2c-"
                                           << "file" << false;
    QTest::newRow("not ASCII") << "kvqdat.xml.a1B2cä"
                               << "file" << false;
    QTest::newRow("another file's") << "mitglieder.csv.a1B2c3"
                                    << "file" << false;
    QTest::newRow("a name that only ends like ours") << "xbe.xml.a1B2c3"
                                                     << "file" << false;
    QTest::newRow("case differs") << "BE.xml.a1B2c3"
                                  << "file" << false;
    QTest::newRow("a folder") << "be.xml.a1B2c3"
                              << "folder" << false;
    QTest::newRow("a link") << "be.xml.a1B2c3"
                            << "link" << false;
}

void tst_TemporaryLeftovers::onlyOurLeftoversGo() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile target(dir.filePath("ziel"));
    QVERIFY(target.open(QIODevice::WriteOnly));
    target.write("bleibt");
    target.close();
    if (kind == "file") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("halb geschrieben");
    } else if (kind == "folder") {
        QVERIFY(QDir(dir.path()).mkdir(name));
    } else {
        QVERIFY(QFile::link(target.fileName(), path));
    }
    QCOMPARE(TemporaryLeftovers::Remove(dir.path(), TemporaryLeftovers::WorkingFolderCopies()),
             int(removed));
    QCOMPARE(QFileInfo::exists(path) || QFileInfo(path).isSymLink(), !removed);
    QVERIFY(QFileInfo::exists(target.fileName())); // a link's target is never touched
}

QTEST_MAIN(tst_TemporaryLeftovers)
#include "tst_TemporaryLeftovers.moc"
