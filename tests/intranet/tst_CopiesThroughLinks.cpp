#include "IntranetFixture.h"
#include "core/census/BestandStorage.h"
#include "db/BackupDatabase.h"
#include "intranet/DocumentCopy.h"
#include "support/ClubSchema.h"
#include "support/FileSizeLimit.h"
#include "support/WriteProtect.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

// Every file the program writes whole or not at all, where its name is a symbolic link: the
// backup, the copies of the intranet's documents and the two XML exports are written at the
// link's target, in the target's folder, and the link stays; a link that leads nowhere and a
// target that may not be written are said, and nothing is touched.
class tst_CopiesThroughLinks : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void writtenThroughLink_data();
    void writtenThroughLink();
    void exportFailureKeepsFileAndIsSaid_data();
    void exportFailureKeepsFileAndIsSaid();
    void replacedFileKeepsModeAndOwner_data();
    void replacedFileKeepsModeAndOwner();

private:
    std::unique_ptr<IntranetFixture> f;
};

namespace {
QByteArray linkTestBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void linkTestWrite(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The entries of a folder but the program's log (a failure is written to it).
QStringList linkTestEntries(const QString& folder) {
    QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    entries.removeIf([](const QString& e) { return e.endsWith(".log"); });
    return entries;
}

// One writer: writes the file `name` in the working folder and returns the failure the user is
// told (empty: none); `expected` is what it writes.
struct LinkTestWriter {
    std::function<QString(IntranetFixture&)> write;
    std::function<QByteArray(IntranetFixture&)> expected;
};

QString shownTexts(IntranetFixture& f) {
    return f.prompt.texts().join('|');
}

LinkTestWriter linkTestWriter(const QString& name) {
    if (name == "Zelvor.bak")
        return {[](IntranetFixture&) {
                    QString reason;
                    return BackupDatabase(&reason) == BackupResult::Copied ? QString() : reason;
                },
                [](IntranetFixture& f) { return linkTestBytes(f.dir.file("Zelvor.db3")); }};
    if (name == "export verein") // "XML Vereinsdaten auslesen"
        return {[name](IntranetFixture& f) {
                    ScriptedFileChooser chooser;
                    chooser.paths.enqueue(f.dir.file(name));
                    f.main->Intranet().VereinsdatenXmlSpeichern();
                    return shownTexts(f);
                },
                [](IntranetFixture& f) { return f.main->Intranet().GenerateVerXML(); }};
    if (name == "export be") // "XML Bestandserhebungdaten auslesen"
        return {[name](IntranetFixture& f) {
                    ScriptedFileChooser chooser;
                    chooser.paths.enqueue(f.dir.file(name));
                    f.main->Intranet().BeXmlSpeichern();
                    return shownTexts(f);
                },
                [](IntranetFixture& f) { return f.main->Intranet().GenerateBeXML(); }};
    // the copies of the documents downloaded and sent
    return {[name](IntranetFixture& f) {
                DocumentCopy::Save(name, "<kvqdat>neu</kvqdat>");
                return shownTexts(f);
            },
            [](IntranetFixture&) { return QByteArray("<kvqdat>neu</kvqdat>"); }};
}
} // namespace

void tst_CopiesThroughLinks::init() {
    f = std::make_unique<IntranetFixture>();
    ExecSql("insert into VEREIN (ID, OP_ID, KURZNAME, NAME, idobject) values (3, 815, ?, ?, 4711)",
            {QString("TSV Mühlbach"), QString("Turnverein Mühlbach")});
    ExecSql("insert into FACHVERBAND (ID, NAME, sparten_nr, idobject) values (1, 'Gesamtverein', "
            "0, 1)");
    BestandStorage::InsertBestand(3, 2026, 1, 1990, 3, 2);
    WindowAccess(*f->main).VereinAuswahl().Add(3, "TSV Mühlbach");
    WindowAccess(*f->main).VereinAuswahl().SetIndex(0);
    WindowAccess(*f->main).SetAktuellesErfassungsJahr(2026);
}

void tst_CopiesThroughLinks::cleanup() {
    f.reset();
}

void tst_CopiesThroughLinks::writtenThroughLink_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("reason"); // of the failure; empty: written
    for (const char* name : {"Zelvor.bak", "kvqdat.xml", "be.xml", "export_be.xml",
                             "export_verein.xml", "export verein", "export be"}) {
        QTest::addRow("%s: link to another folder", name) << name << "other folder"
                                                          << "";
        QTest::addRow("%s: link over a link", name) << name << "two links"
                                                    << "";
        // the file at the link's end is not there yet (the first backup to another disk)
        QTest::addRow("%s: link to a new file", name) << name << "dangling"
                                                      << "";
        QTest::addRow("%s: relative link to a new file", name) << name << "relative dangling"
                                                               << "";
        QTest::addRow("%s: link into a missing folder", name)
            << name << "missing folder"
            << "Der Ordner der Datei ist nicht vorhanden";
        QTest::addRow("%s: write-protected target", name)
            << name << "protected"
            << "Der Ordner oder die Datei ist schreibgeschützt";
        // by root too, whom the system lets write it
        QTest::addRow("%s: read-only target", name)
            << name << "read-only"
            << "Der Ordner oder die Datei ist schreibgeschützt";
        QTest::addRow("%s: link to a folder", name) << name << "folder"
                                                    << "An der Stelle der Datei liegt ein Ordner";
    }
}

void tst_CopiesThroughLinks::writtenThroughLink() {
    QFETCH(QString, name);
    QFETCH(QString, situation);
    QFETCH(QString, reason);
    // the other disk: a folder of its own, holding the file the link leads to
    QTemporaryDir other;
    QVERIFY(other.isValid());
    const bool newFile = situation.contains("dangling") || situation == "missing folder";
    const QString target =
        other.filePath(situation == "missing folder" ? "fehlt/ziel.xml" : "ziel.xml");
    const QByteArray old = "<alt/>";
    if (situation == "folder")
        QVERIFY(QDir(other.path()).mkdir("ziel.xml"));
    else if (!newFile)
        linkTestWrite(target, old);
    if (situation == "read-only")
        QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                  QFileDevice::ReadOther));
    const QString link = f->dir.file(name);
    if (situation == "two links") {
        QVERIFY(QFile::link(target, other.filePath("zwischen.xml")));
        QVERIFY(QFile::link(other.filePath("zwischen.xml"), link));
    } else if (situation == "relative dangling") {
        const QByteArray relative = QFile::encodeName(QDir(f->dir.path()).relativeFilePath(target));
        QVERIFY(!relative.startsWith('/'));
        QCOMPARE(::symlink(relative.constData(), QFile::encodeName(link).constData()), 0);
    } else {
        QVERIFY(QFile::link(target, link));
    }
    const QStringList otherBefore = linkTestEntries(other.path());
    const QStringList hereBefore = linkTestEntries(f->dir.path());

    const LinkTestWriter writer = linkTestWriter(name);
    QString said;
    if (situation == "protected") {
        WriteProtect protect(target);
        if (!protect.ok())
            QSKIP("the file system's immutable flag cannot be set here");
        said = writer.write(*f);
    } else {
        said = writer.write(*f);
    }

    // The link stays a link to where it led, and no file is left beside it or its target.
    QVERIFY(QFileInfo(link).isSymLink());
    QStringList otherAfter = otherBefore;
    if (newFile && reason.isEmpty()) // the file made at the link's end, and nothing more
        otherAfter = QStringList{"ziel.xml"};
    QCOMPARE(linkTestEntries(other.path()), otherAfter);
    QCOMPARE(linkTestEntries(f->dir.path()), hereBefore);
    if (reason.isEmpty()) {
        QCOMPARE(said, QString());
        QCOMPARE(linkTestBytes(target), writer.expected(*f));
        // a file the program made is its owner's only
        if (newFile)
            QCOMPARE(QFile::permissions(target) & 0x0077, QFileDevice::Permissions());
    } else {
        QVERIFY2(said.contains(reason), qPrintable(said));
        // no earlier file at the link's end: none is said to stay
        if (newFile)
            QVERIFY2(!said.contains("bisherige"), qPrintable(said));
        if (situation == "protected" || situation == "read-only")
            QCOMPARE(linkTestBytes(target), old);
        if (newFile)
            QVERIFY(!QFileInfo::exists(target));
    }
}

void tst_CopiesThroughLinks::exportFailureKeepsFileAndIsSaid_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("reason");
    for (const char* name : {"export verein", "export be"}) {
        QTest::addRow("%s: write-protected folder", name)
            << name << "protected folder"
            << "Der Ordner oder die Datei ist schreibgeschützt";
        QTest::addRow("%s: disk full", name) << name << "size limit"
                                             << "Die Datei überschreitet die erlaubte Größe";
        QTest::addRow("%s: a folder in its place", name)
            << name << "folder"
            << "An der Stelle der Datei liegt ein Ordner";
        QTest::addRow("%s: no such folder", name) << name << "no folder"
                                                  << "Der Ordner der Datei ist nicht vorhanden";
    }
}

// The XML exports to a file of the user's choice: a failure keeps the file that stood there
// and is said in a German box naming the file.
void tst_CopiesThroughLinks::exportFailureKeepsFileAndIsSaid() {
    QFETCH(QString, name);
    QFETCH(QString, situation);
    QFETCH(QString, reason);
    QTemporaryDir chosen;
    QVERIFY(chosen.isValid());
    QString path = chosen.filePath("verein.xml");
    if (situation == "no folder")
        path = chosen.filePath("fehlt/verein.xml");
    else if (situation == "folder")
        QVERIFY(QDir(chosen.path()).mkdir("verein.xml"));
    else
        linkTestWrite(path, "<alt/>");
    const QStringList before = linkTestEntries(chosen.path());

    ScriptedFileChooser chooser;
    chooser.paths.enqueue(path);
    const auto run = [&] {
        if (name == "export verein")
            f->main->Intranet().VereinsdatenXmlSpeichern();
        else
            f->main->Intranet().BeXmlSpeichern();
    };
    if (situation == "protected folder") {
        WriteProtect protect(chosen.path());
        if (!protect.ok())
            QSKIP("the file system's immutable flag cannot be set here");
        run();
    } else if (situation == "size limit") {
        FileSizeLimit limit(10);
        run();
    } else {
        run();
    }
    QCOMPARE(f->prompt.texts(),
             QStringList{"Die Datei " + path + " konnte nicht gespeichert werden: " + reason +
                         ". Eine Datei, die dort schon lag, bleibt unverändert."});
    QCOMPARE(f->prompt.shown[0].kind, Prompt::Kind::Exclamation);
    QCOMPARE(linkTestEntries(chosen.path()), before);
    if (situation != "folder" && situation != "no folder")
        QCOMPARE(linkTestBytes(path), QByteArray("<alt/>"));
}

void tst_CopiesThroughLinks::replacedFileKeepsModeAndOwner_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("expected"); // the mode after the write
    // the program's own copies hold members' and officials' data: owner-only
    for (const char* name :
         {"Zelvor.bak", "kvqdat.xml", "be.xml", "export_be.xml", "export_verein.xml"})
        QTest::addRow("%s: readable by the group", name) << name << 0664 << 0600;
    // a file the user chose keeps what the user gave it
    for (const char* name : {"export verein", "export be"}) {
        QTest::addRow("%s: readable by the group", name) << name << 0664 << 0664;
        QTest::addRow("%s: readable by all, written by the owner", name) << name << 0644 << 0644;
    }
}

// A file that stood there keeps, where the program runs as root, its owner and group, and a file
// the user chose its permissions; only what it holds is new.
void tst_CopiesThroughLinks::replacedFileKeepsModeAndOwner() {
    QFETCH(QString, name);
    QFETCH(int, mode);
    QFETCH(int, expected);
    const QString path = f->dir.file(name);
    linkTestWrite(path, "<alt/>");
    const QByteArray file = QFile::encodeName(path);
    QCOMPARE(::chmod(file.constData(), mode_t(mode)), 0);
    // as root the file is given to another user (an office account the backup belongs to)
    const bool root = ::geteuid() == 0;
    if (root)
        QCOMPARE(::chown(file.constData(), 4321, 4322), 0);
    struct stat before;
    QCOMPARE(::stat(file.constData(), &before), 0);

    const LinkTestWriter writer = linkTestWriter(name);
    QCOMPARE(writer.write(*f), QString());

    QCOMPARE(linkTestBytes(path), writer.expected(*f));
    struct stat after;
    QCOMPARE(::stat(file.constData(), &after), 0);
    QCOMPARE(after.st_mode & 07777, mode_t(expected));
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    if (root)
        QCOMPARE(after.st_uid, uid_t(4321));
}

QTEST_MAIN(tst_CopiesThroughLinks)
#include "tst_CopiesThroughLinks.moc"
