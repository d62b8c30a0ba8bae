#include "intranet/DocumentCopy.h"
#include "support/FileSizeLimit.h"
#include "support/PermissionBitsApply.h"
#include "support/TestSeams.h"
#include "support/WriteProtect.h"
#include "ui/QtTranslation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The copies of the exchanged documents in the working directory: written whole or not at all,
// readable by their owner only.
class tst_DocumentCopy : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void copyReplacesOldOneOwnerOnly_data();
    void copyReplacesOldOneOwnerOnly();
    void failedCopyKeepsOldOneAndIsSaid_data();
    void failedCopyKeepsOldOneAndIsSaid();
    void chosenFileInReadOnlyFolderIsSaid();

private:
    QTemporaryDir m_dir;
    QString m_oldCwd;
};

namespace {
const QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes, QFileDevice::Permissions mode) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    QVERIFY(f.setPermissions(mode));
}

QFileDevice::Permissions modeOf(const QString& path) {
    // the user's own bits and those of the group and the others
    return QFile::permissions(path) &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}
} // namespace

// Qt's texts in German, as the program has them: a cause is never read from a text.
void tst_DocumentCopy::initTestCase() {
    QVERIFY(QtTranslation::Install());
}

void tst_DocumentCopy::init() {
    QVERIFY(m_dir.isValid());
    m_oldCwd = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
}

void tst_DocumentCopy::cleanup() {
    QDir::setCurrent(m_oldCwd);
    QFile::setPermissions(m_dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir(m_dir.filePath("be.xml")).removeRecursively();
    for (const QString& f : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(m_dir.filePath(f));
}

void tst_DocumentCopy::copyReplacesOldOneOwnerOnly_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("old"); // an older copy readable by everybody is there
    for (const char* name : {"kvqdat.xml", "be.xml", "export_be.xml", "export_verein.xml"}) {
        QTest::addRow("%s new", name) << name << false;
        QTest::addRow("%s over an old one", name) << name << true;
    }
}

void tst_DocumentCopy::copyReplacesOldOneOwnerOnly() {
    QFETCH(QString, name);
    QFETCH(bool, old);
    if (old)
        writeFile(m_dir.filePath(name), QByteArray(5000, 'a'),
                  OwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    RecordingPrompt prompt;
    const QByteArray document = "<?xml version=\"1.0\"?><kvqdat>M\xfcller</kvqdat>";
    QVERIFY(DocumentCopy::Save(name, document));
    QCOMPARE(fileBytes(m_dir.filePath(name)), document);
    QCOMPARE(modeOf(m_dir.filePath(name)), OwnerOnly);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    QVERIFY(prompt.shown.isEmpty());
}

void tst_DocumentCopy::failedCopyKeepsOldOneAndIsSaid_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("earlier"); // an earlier copy is there
    QTest::addColumn<QString>("reason");
    QTest::newRow("disk full while writing")
        << "size limit" << true << "Die Datei überschreitet die erlaubte Größe";
    QTest::newRow("write-protected folder")
        << "protected" << true << "Der Ordner oder die Datei ist schreibgeschützt";
    // by root too, whom the system lets write it; said as the file's protection
    QTest::newRow("read-only copy")
        << "read-only" << true << "Der Ordner oder die Datei ist schreibgeschützt";
    QTest::newRow("a folder in the copy's place")
        << "folder" << true << "An der Stelle der Datei liegt ein Ordner";
    // the folder's permission bits, as they stop a user who is not root; the cause is said in
    // the program's words, whatever language the system's texts are in
    QTest::newRow("read-only folder")
        << "read-only folder" << true << "Keine Berechtigung zum Schreiben in diesem Ordner";
    // the first login: there is no earlier copy to keep
    QTest::newRow("read-only folder, no earlier copy")
        << "read-only folder" << false << "Keine Berechtigung zum Schreiben in diesem Ordner";
    QTest::newRow("write-protected folder, no earlier copy")
        << "protected" << false << "Der Ordner oder die Datei ist schreibgeschützt";
    QTest::newRow("disk full, no earlier copy")
        << "size limit" << false << "Die Datei überschreitet die erlaubte Größe";
    QTest::newRow("working folder removed, no earlier copy")
        << "removed folder" << false << "Der Ordner der Datei ist nicht vorhanden";
}

void tst_DocumentCopy::failedCopyKeepsOldOneAndIsSaid() {
    QFETCH(QString, situation);
    QFETCH(bool, earlier);
    QFETCH(QString, reason);
    const QByteArray before = "<be>alt</be>";
    // the old copy; where a folder takes the copy's place, a file in it
    const QString old = situation == "folder" ? "be.xml/alt" : "be.xml";
    if (situation == "folder")
        QVERIFY(QDir(m_dir.path()).mkdir("be.xml"));
    if (earlier)
        writeFile(m_dir.filePath(old), before,
                  situation == "read-only"
                      ? QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther
                      : OwnerOnly);
    const QByteArray document = "<be>" + QByteArray(200000, 'n') + "</be>";

    RecordingPrompt prompt;
    bool saved = true;
    if (situation == "size limit") {
        FileSizeLimit limit(100000);
        saved = DocumentCopy::Save("be.xml", document);
    } else if (situation == "protected") {
        WriteProtect protect(m_dir.path());
        if (!protect.ok())
            QSKIP("the file system's immutable flag cannot be set here");
        saved = DocumentCopy::Save("be.xml", document);
    } else if (situation == "read-only folder") {
        QVERIFY(
            QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        PermissionBitsApply rights;
        if (!rights.ok())
            QSKIP("the permission bits cannot be made to stop this process");
        saved = DocumentCopy::Save("be.xml", document);
    } else if (situation == "removed folder") {
        // the program's working folder was removed while it ran
        QVERIFY(QDir(m_dir.path()).mkdir("arbeit"));
        QVERIFY(QDir::setCurrent(m_dir.filePath("arbeit")));
        QVERIFY(QDir(m_dir.path()).rmdir("arbeit"));
        saved = DocumentCopy::Save("be.xml", document);
        QDir::setCurrent(m_dir.path());
    } else {
        saved = DocumentCopy::Save("be.xml", document);
    }
    QVERIFY(!saved);
    if (earlier)
        QCOMPARE(fileBytes(m_dir.filePath(old)), before);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             earlier ? QStringList{"be.xml"} : QStringList());
    // only a copy that was there is said to stay; a folder in its place is none
    const bool kept = earlier && situation != "folder";
    QCOMPARE(prompt.texts(),
             QStringList{"Die Kopie be.xml konnte nicht geschrieben werden: " + reason + "." +
                         (kept ? " Die bisherige Datei bleibt erhalten." : "")});
    QCOMPARE(prompt.shown[0].kind, Prompt::Kind::Exclamation);
}

// A file the user chose in a folder he may not write: the cause in the program's words.
void tst_DocumentCopy::chosenFileInReadOnlyFolderIsSaid() {
    QVERIFY(QDir(m_dir.path()).mkdir("ablage"));
    const QString folder = m_dir.filePath("ablage");
    const QString path = folder + "/verein.xml";
    RecordingPrompt prompt;
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    bool saved = true;
    {
        PermissionBitsApply rights;
        if (!rights.ok())
            QSKIP("the permission bits cannot be made to stop this process");
        saved = DocumentCopy::SaveAs(path, "<kvqdat/>");
    }
    QFile::setPermissions(folder, OwnerOnly | QFileDevice::ExeOwner);
    QVERIFY(!saved);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(prompt.texts(),
             QStringList{"Die Datei " + path +
                         " konnte nicht gespeichert werden: Keine Berechtigung zum Schreiben in "
                         "diesem Ordner. Eine Datei, die dort schon lag, bleibt unverändert."});
}

QTEST_MAIN(tst_DocumentCopy)
#include "tst_DocumentCopy.moc"
