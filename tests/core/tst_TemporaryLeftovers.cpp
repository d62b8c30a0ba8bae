/*
 * Tests the removal of temporary files left by interrupted writes, and of the office import's
 * working folders. TemporaryLeftovers::Remove takes a folder and the names of the copies written
 * there, and deletes each regular file named exactly after one of those copies plus the mark and
 * six ASCII letters or digits. It returns how many files it deleted. Template gives writers the
 * matching QTemporaryFile pattern, and IsTemporaryOf tests a single name. FolderHold marks a
 * working folder as in use, and RemoveLeftovers deletes the working folders that no hold protects.
 */
#include "core/AppPaths.h"
#include "core/TemporaryLeftovers.h"
#include "core/import/LibreOfficeSuite.h"
#include "support/TempFolderSetting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

// Leftovers of the copies written whole or not at all: exactly "<copy>.zelvor-tmp-XXXXXX" goes,
// every other file, folder or link stays, above all the copies users make and name themselves.
class tst_TemporaryLeftovers : public QObject {
    Q_OBJECT
private slots:
    void onlyOurLeftoversGo_data();
    void onlyOurLeftoversGo();
    void ourTemporaryFilesAreFoundAgain();
    void leftoversBesideALinksTargetGo();
    void officeFoldersNoRunHoldsGo_data();
    void officeFoldersNoRunHoldsGo();
};

void tst_TemporaryLeftovers::onlyOurLeftoversGo_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind"); // file, folder, link
    QTest::addColumn<bool>("removed");
    // Each row makes one entry named name of the given kind, and removed says whether Remove must
    // delete it.
    QTest::newRow("login document") << "kvqdat.xml.zelvor-tmp-a1B2c3"
                                    << "file" << true;
    QTest::newRow("census document") << "be.xml.zelvor-tmp-XyZ789"
                                     << "file" << true;
    QTest::newRow("census upload") << "export_be.xml.zelvor-tmp-000000"
                                   << "file" << true;
    QTest::newRow("club upload") << "export_verein.xml.zelvor-tmp-abcdef"
                                 << "file" << true;
    QTest::newRow("database") << "Zelvor.db3.zelvor-tmp-Q1w2E3"
                              << "file" << true;
    QTest::newRow("backup") << "Zelvor.bak.zelvor-tmp-Ab12Cd"
                            << "file" << true;
    // A name starting with a dot is one of the copies too, and such hidden files are matched like
    // any other.
    QTest::newRow("folder probe") << ".Zelvor.zelvor-tmp-zz99ZZ"
                                  << "file" << true;
    QTest::newRow("schema script") << "S_" + AppPaths::programBaseName() + ".sql.zelvor-tmp-s1S2s3"
                                   << "file" << true;
    // Copies that users make of their files and name themselves.
    QTest::newRow("user's Zelvor.db3.backup") << "Zelvor.db3.backup"
                                              << "file" << false;
    QTest::newRow("user's Zelvor.db3.240115") << "Zelvor.db3.240115"
                                              << "file" << false;
    QTest::newRow("user's Zelvor.bak.sicher") << "Zelvor.bak.sicher"
                                              << "file" << false;
    QTest::newRow("user's kvqdat.xml.sicher") << "kvqdat.xml.sicher"
                                              << "file" << false;
    QTest::newRow("user's be.xml.Kopie1") << "be.xml.Kopie1"
                                          << "file" << false;
    QTest::newRow("user's export_be.xml.alt123") << "export_be.xml.alt123"
                                                 << "file" << false;
    QTest::newRow("the copy itself") << "kvqdat.xml"
                                     << "file" << false;
    // The suffix must be exactly six characters, each an ASCII letter or digit, and the rows below
    // vary one point at a time.
    QTest::newRow("the mark without the six") << "kvqdat.xml.zelvor-tmp-"
                                              << "file" << false;
    QTest::newRow("five characters") << "kvqdat.xml.zelvor-tmp-a1B2c"
                                     << "file" << false;
    QTest::newRow("seven characters") << "kvqdat.xml.zelvor-tmp-a1B2c3d"
                                      << "file" << false;
    QTest::newRow("not a letter or digit") << "kvqdat.xml.zelvor-tmp-a1B2c-"
                                           << "file" << false;
    QTest::newRow("not ASCII") << "kvqdat.xml.zelvor-tmp-a1B2cä"
                               << "file" << false;
    // Both the mark and the copy's name are compared with case.
    QTest::newRow("the mark's case differs") << "kvqdat.xml.Zelvor-tmp-a1B2c3"
                                             << "file" << false;
    QTest::newRow("another file's") << "mitglieder.csv.zelvor-tmp-a1B2c3"
                                    << "file" << false;
    // The copy's name must be the whole part before the mark, not just its end.
    QTest::newRow("a name that only ends like ours") << "xbe.xml.zelvor-tmp-a1B2c3"
                                                     << "file" << false;
    QTest::newRow("case differs") << "BE.xml.zelvor-tmp-a1B2c3"
                                  << "file" << false;
    // A folder or a link with a matching name stays, because only regular files are deleted.
    QTest::newRow("a folder") << "be.xml.zelvor-tmp-a1B2c3"
                              << "folder" << false;
    QTest::newRow("a link") << "be.xml.zelvor-tmp-a1B2c3"
                            << "link" << false;
}

void tst_TemporaryLeftovers::onlyOurLeftoversGo() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // Gives the link rows an existing target, so the link is not dangling and a removal through
    // the link would show as a missing target.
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
    // Both folders' names in one folder: every name is tried against every copy.
    QCOMPARE(TemporaryLeftovers::Remove(dir.path(), TemporaryLeftovers::ProgramFolderCopies() +
                                                        TemporaryLeftovers::WorkingFolderCopies()),
             int(removed));
    // QFileInfo::exists follows links, so isSymLink is asked too in order to see a link that
    // stays.
    QCOMPARE(QFileInfo::exists(path) || QFileInfo(path).isSymLink(), !removed);
    QVERIFY(QFileInfo::exists(target.fileName())); // a link's target is never touched
}

// What the writers make from the template is what the start removes.
void tst_TemporaryLeftovers::ourTemporaryFilesAreFoundAgain() {
    QTemporaryDir dir;
    const QStringList copies =
        TemporaryLeftovers::ProgramFolderCopies() + TemporaryLeftovers::WorkingFolderCopies();
    // Each round draws fresh random characters for every copy, so many different suffixes pass
    // through IsTemporaryOf and Remove.
    for (int round = 0; round < 20; ++round) {
        for (const QString& copy : copies) {
            QTemporaryFile f(TemporaryLeftovers::Template(dir.filePath(copy)));
            // Files are kept on close, so Remove has to delete them rather than QTemporaryFile.
            f.setAutoRemove(false);
            QVERIFY(f.open());
            QVERIFY2(TemporaryLeftovers::IsTemporaryOf(QFileInfo(f.fileName()).fileName(), copy),
                     qPrintable(f.fileName()));
        }
    }
    // Every file made must be found, which is 20 per copy.
    QCOMPARE(TemporaryLeftovers::Remove(dir.path(), copies), 20 * copies.size());
    // Hidden entries are included because one of the copies starts with a dot, and its leftovers
    // would otherwise go unseen.
    QVERIFY(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

namespace {
// QVERIFY returns from this helper on failure, which marks the case failed while the caller
// carries on.
void leftoverFile(const QString& path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("halb geschrieben");
}
} // namespace

// A copy written through a link leaves its temporary file beside the link's target: the start
// removes it there too, and only it.
void tst_TemporaryLeftovers::leftoversBesideALinksTargetGo() {
    QTemporaryDir here;
    QTemporaryDir other;
    leftoverFile(other.filePath("ziel.xml"));
    // be.xml, one of the working folder's copies, becomes a link to ziel.xml in another folder.
    QVERIFY(QFile::link(other.filePath("ziel.xml"), here.filePath("be.xml")));
    QVERIFY(QFile::link(other.filePath("fehlt.xml"), here.filePath("kvqdat.xml"))); // dangling
    leftoverFile(other.filePath("ziel.xml.zelvor-tmp-a1B2c3"));
    leftoverFile(other.filePath("ziel.xml.Kopie1"));
    leftoverFile(other.filePath("be.xml.zelvor-tmp-a1B2c3")); // not named after the target
    // the first copy through the link to a file not made yet, cut off
    leftoverFile(other.filePath("fehlt.xml.zelvor-tmp-a1B2c3"));
    leftoverFile(other.filePath("anders.xml.zelvor-tmp-a1B2c3")); // no copy leads there
    // Two files go: ziel.xml's leftover, named after be.xml's target, and fehlt.xml's, named after
    // the dangling kvqdat.xml link's target. Three stay: the leftover named after the link itself,
    // the user's Kopie1 copy, and anders.xml's leftover, which no link names.
    QCOMPARE(TemporaryLeftovers::Remove(here.path(), TemporaryLeftovers::WorkingFolderCopies()), 2);
    QCOMPARE(QDir(other.path()).entryList(QDir::Files, QDir::Name),
             QStringList({"anders.xml.zelvor-tmp-a1B2c3", "be.xml.zelvor-tmp-a1B2c3", "ziel.xml",
                          "ziel.xml.Kopie1"}));
    // The link itself is not replaced.
    QVERIFY(QFileInfo(here.filePath("be.xml")).isSymLink());
}

void tst_TemporaryLeftovers::officeFoldersNoRunHoldsGo_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("removed");
    const QString ours = "zelvor-office.zelvor-tmp-a1B2c3";
    // free has had a hold taken and released, and held keeps its hold during the removal. The two
    // no-lock kinds never had a hold, and only one of them is aged by an hour. other user is given
    // to another owner, link is a link to a folder elsewhere, and file is a plain file.
    QTest::newRow("left by a killed run") << ours << "free" << true;
    QTest::newRow("held by a running import") << ours << "held" << false;
    QTest::newRow("no lock file, an hour old") << ours << "old, no lock" << true;
    QTest::newRow("no lock file, just made") << ours << "new, no lock" << false;
    QTest::newRow("another user's") << ours << "other user" << false;
    QTest::newRow("a link to a folder") << ours << "link" << false;
    QTest::newRow("a file") << ours << "file" << false;
    QTest::newRow("another name") << "zelvor-officeX.zelvor-tmp-a1B2c3"
                                  << "free" << false;
    QTest::newRow("the mark without the six") << "zelvor-office.zelvor-tmp-"
                                              << "free" << false;
    QTest::newRow("a user's folder") << "zelvor-office"
                                     << "free" << false;
}

// The spreadsheet imports' working folders in the temporary folder hold the converted member
// list: the start removes those of earlier runs that no running import holds, and nothing else.
void tst_TemporaryLeftovers::officeFoldersNoRunHoldsGo() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    QTemporaryDir temp;
    QTemporaryDir elsewhere;
    // Points the temporary folder setting at temp while this object lives, and RemoveLeftovers
    // looks there.
    const TempFolderSetting setting(temp.path());
    const QString path = temp.filePath(name);
    // A link row keeps its content in the folder the link names, so a link that was followed would
    // lose that content.
    const QString content = (kind == "link" ? elsewhere.path() : path) + "/ausgabe";
    if (kind == "link")
        QVERIFY(QFile::link(elsewhere.path(), path));
    if (kind == "file")
        leftoverFile(path);
    else
        QVERIFY(QDir().mkpath(content));
    if (kind != "file")
        leftoverFile(content + "/mitglieder.fods");
    std::unique_ptr<TemporaryLeftovers::FolderHold> hold;
    if (kind == "free" || kind == "held" || kind == "other user" || kind == "link") {
        // The hold is taken on the real folder, which for a link row is the one elsewhere and not
        // the link.
        hold = std::make_unique<TemporaryLeftovers::FolderHold>(kind == "link" ? elsewhere.path()
                                                                               : path);
        QVERIFY(hold->ok());
        // Releasing the hold leaves a folder that was once held, as an ended or killed run would.
        if (kind != "held")
            hold.reset(); // the run ended without removing its folder
    }
    // Ageing comes after the content is written, because adding entries to the folder resets its
    // modification time to now.
    if (kind == "old, no lock" || kind == "other user" || kind == "free") {
        const struct utimbuf hourAgo { ::time(nullptr) - 3600, ::time(nullptr) - 3600 };
        QCOMPARE(::utime(QFile::encodeName(path).constData(), &hourAgo), 0);
    }
    // Changing the owner needs the right to do so, and without it the row is skipped.
    if (kind == "other user" && ::chown(QFile::encodeName(path).constData(), 65534, 65534) != 0)
        QSKIP("the folder cannot be given to another user here");

    // RemoveLeftovers returns how many folders it deleted, here 0 or 1.
    QCOMPARE(LibreOfficeSuite::RemoveLeftovers(), int(removed));
    QCOMPARE(QFileInfo::exists(path) || QFileInfo(path).isSymLink(), !removed);
    // A folder that stays keeps its content, and a link row keeps the content of its target. The
    // file row has no content to check.
    if (!removed)
        QCOMPARE(QFileInfo::exists(content + "/mitglieder.fods"), kind != "file");
}

QTEST_MAIN(tst_TemporaryLeftovers)
#include "tst_TemporaryLeftovers.moc"
