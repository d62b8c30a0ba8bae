/*
 * Checks the LibreOffice-backed spreadsheet import end to end. `init` gives every test a
 * `SheetImportFixture` holding one existing member, and `cleanup` restores the environment
 * variables before dropping the fixture and the temporary folder. One test converts real copies
 * with the installed program. The others call `fakeOnPath` so that the only `soffice` found is a
 * shell script, set its behaviour through environment variables, and then inspect the arguments,
 * umask and process IDs it records.
 */
#include "SheetImportFixture.h"
#include "import/ImportDriver.h"
#include "support/RequiredSkip.h"

#include "core/import/LibreOfficeSuite.h"
#include "support/WindowAccess.h"

#include <QElapsedTimer>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// The spreadsheet imports through LibreOffice: real .xlsx and .ods files (made once by
// LibreOffice from data/mitglieder.fods), the program missing from the PATH, and a stand-in
// "soffice" that shows how it is started, that its exit code is not believed and that a
// conversion that hangs is ended.

namespace {

// Test data folder, built at compile time by joining string literals with the `ZELVOR_TESTS_DIR`
// macro.
const QString Daten = QStringLiteral(ZELVOR_TESTS_DIR "/import/data/");

QStringList members() {
    return SheetImportFixture::members();
}

// The single member inserted by `init`, as `members()` lists it; failed imports are compared
// against it to show nothing changed.
const QStringList Bisherige = {"Alt|Anton|1960-05-06|Mann|<null>"};

// The script resets its own PATH so that `printf`, `cp` and `sleep` are found although the test
// narrows PATH to the script's folder. It writes every argument on its own line and its umask next
// to it. "hang" starts a background sleep, records its PID and the shell's PID, and waits. "copy"
// copies `FAKE_FODS` into the folder given after `--outdir`. With no mode set it converts nothing,
// and every mode exits 0.
const char* FakeSoffice =
    "#!/bin/sh\n"
    "PATH=/usr/bin:/bin\n"
    "printf '%s\\n' \"$@\" > \"$FAKE_ARGS\"\n"
    "umask > \"$FAKE_ARGS.umask\"\n"
    "case \"$FAKE_MODE\" in\n"
    "hang)\n"
    "    sleep 60 &\n"
    "    echo $! > \"$FAKE_PID\"\n"
    "    echo $$ > \"$FAKE_PID.launcher\"\n"
    "    wait\n"
    "    ;;\n"
    "copy)\n"
    "    prev=\n"
    "    for a in \"$@\"; do\n"
    "        [ \"$prev\" = \"--outdir\" ] && cp \"$FAKE_FODS\" \"$a/umgewandelt.fods\"\n"
    "        prev=$a\n"
    "    done\n"
    "    ;;\n"
    "esac\n"
    "exit 0\n";

// Whether the process `pid` has ended (gone, or a zombie not yet reaped).
bool ended(const QString& pid) {
    // Linux-only: the state field follows the command name in parentheses, so ") Z " marks a
    // zombie; a file that cannot be opened means the process is gone.
    QFile stat("/proc/" + pid + "/stat");
    return !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ");
}

// Gives an empty string when the file cannot be opened, so callers can poll until the file has
// content.
QString fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed()
                                          : QString();
}

// Sets an environment variable for the lifetime of the object.
class Env {
public:
    // The old value is read before `qputenv` so the destructor can put it back; `m_name` is kept
    // as a pointer, and every caller passes a string literal.
    Env(const char* name, const QByteArray& value) : m_name(name), m_old(qgetenv(name)) {
        qputenv(name, value);
    }
    ~Env() { qputenv(m_name, m_old); }

private:
    const char* m_name;
    QByteArray m_old;
};

} // namespace

class tst_LibreOfficeImport : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void realFilesImportTheSameMembers();
    void withoutLibreOfficeOnThePath();
    void startedWithArgumentsAndPrivateFolders();
    void exitCodeIsNotBelieved();
    void hangingConversionIsEnded();
    void conversionEndsWithTheProgram();

private:
    // A folder on the PATH with the stand-in "soffice" and nothing else.
    void fakeOnPath();

    // `files` points into this fixture, so it is set right after `f` and must not be used once `f`
    // is reset.
    std::unique_ptr<SheetImportFixture> f;
    ScriptedFileChooser* files = nullptr;
    std::unique_ptr<QTemporaryDir> tmp;
    // Set by `fakeOnPath` or a test and reset in `cleanup`, so later tests see the original PATH
    // and FAKE_ARGS.
    std::unique_ptr<Env> path, args;
};

void tst_LibreOfficeImport::init() {
    f = std::make_unique<SheetImportFixture>("(3, 1, 'Alt', 'Anton', '1960-05-06', 'Mann')");
    files = &f->files;
    tmp = std::make_unique<QTemporaryDir>();
}

// The environment is restored first, then the fixture is destroyed before the temporary folder is
// removed.
void tst_LibreOfficeImport::cleanup() {
    args.reset();
    path.reset();
    f.reset();
    tmp.reset();
}

// A failing `QVERIFY` here returns only from this helper, not from the calling test.
void tst_LibreOfficeImport::fakeOnPath() {
    const QString bin = tmp->filePath("bin");
    QDir().mkpath(bin);
    QFile script(bin + "/soffice");
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(FakeSoffice);
    script.close();
    // Without the owner execute bit the PATH lookup would not find the script.
    script.setPermissions(script.permissions() | QFile::ExeOwner);
    path = std::make_unique<Env>("PATH", bin.toLocal8Bit());
    args = std::make_unique<Env>("FAKE_ARGS", tmp->filePath("args").toLocal8Bit());
}

void tst_LibreOfficeImport::realFilesImportTheSameMembers() {
    if (LibreOfficeSuite::Program().isEmpty())
        ZELVOR_SKIP_UNLESS_REQUIRED(
            "LibreOffice is not installed (scripts/install-deps.sh installs it)");
    // The empty row ends the list: the import asks before it leaves the member after it out
    // (answered OK: the members above it are read); the second sheet is not read.
    const QStringList expected = {
        "Müller|Jörg|1975-03-04|Mann|Turnen", "Weiß|Änne|1980-12-24|Frau|Turnen;Tennis",
        "Schulz|Otto|1962-01-01|Mann|", "Öztürk|Ayşe|2003-02-28|Frau|Tennis"};
    const QString box = SheetImportFixture::departmentBox();
    // `bisherige` differs per import: the first replaces the one member from `init`, the second
    // the four members read by the first.
    const auto nichtGelesen = [](const QString& datei, const QString& bisherige) {
        return "Die Mitgliederliste der Datei " + datei +
               " endet in Zeile 6, denn die Zeile ist leer.\nDanach folgt noch 1 Zeile mit einem "
               "Nachnamen: Zeile 7.\n\nOK: nur die 4 Mitglieder über Zeile 6 einlesen; sie "
               "ersetzen " +
               bisherige +
               " des Vereins.\nAbbrechen: nichts ändern. Um die Zeilen danach einzulesen, "
               "löschen Sie Zeile 6 in der Datei, speichern Sie die Datei und lesen Sie sie "
               "erneut ein.";
    };
    // names with a blank and an umlaut, as users name their files
    const QString xlsx = tmp->filePath("Mitglieder Übersicht.xlsx");
    const QString ods = tmp->filePath("Mitglieder Übersicht.ods");
    QVERIFY(QFile::copy(Daten + "mitglieder.xlsx", xlsx));
    QVERIFY(QFile::copy(Daten + "mitglieder.ods", ods));

    files->paths << xlsx;
    WindowAccess(*f->w).Importe().ExcelImport();
    QCOMPARE(f->prompt.texts(), QStringList({nichtGelesen(xlsx, "das bisherige Mitglied"), box}));
    QCOMPARE(members(), expected);

    files->paths << ods;
    WindowAccess(*f->w).Importe().OpenOfficeImport();
    // Prompt texts accumulate, so the second check lists both imports' questions in order.
    QCOMPARE(f->prompt.texts(),
             QStringList({nichtGelesen(xlsx, "das bisherige Mitglied"), box,
                          nichtGelesen(ods, "die 4 bisherigen Mitglieder"), box}));
    QCOMPARE(members(), expected);
    QCOMPARE(f->dialogs, 2);
}

void tst_LibreOfficeImport::withoutLibreOfficeOnThePath() {
    // The temporary folder is still empty here, so no `soffice` is found and neither suite counts
    // as available.
    path = std::make_unique<Env>("PATH", tmp->path().toLocal8Bit());
    QVERIFY(!OfficeSheet::IsAvailable("Open"));
    QVERIFY(!OfficeSheet::IsAvailable("Microsoft"));
    files->paths << Daten + "mitglieder.xlsx" << Daten + "mitglieder.ods";
    WindowAccess(*f->w).Importe().ExcelImport();
    WindowAccess(*f->w).Importe().OpenOfficeImport();
    QCOMPARE(f->prompt.texts(),
             QStringList({"Entweder Microsoft Office oder OpenOffice muss installiert werden!!!",
                          "OpenOffice muss installiert werden!!!"}));
    // Both refusals leave the existing member untouched.
    QCOMPARE(members(), Bisherige);
}

void tst_LibreOfficeImport::startedWithArgumentsAndPrivateFolders() {
    fakeOnPath();
    QVERIFY(OfficeSheet::IsAvailable("Open"));
    QVERIFY(!OfficeSheet::IsAvailable("Microsoft"));
    const Env mode("FAKE_MODE", "copy");
    const Env fods("FAKE_FODS", (Daten + "mitglieder.fods").toLocal8Bit());
    // a name that a shell would take apart and run
    const QString datei = tmp->filePath("a b;$(touch x)'\".ods");
    QFile(datei).open(QIODevice::WriteOnly);
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(tmp->path());
    files->paths << datei;
    WindowAccess(*f->w).Importe().OpenOfficeImport();
    QDir::setCurrent(cwd);
    QCOMPARE(members().size(), 4);
    QVERIFY(!QFile::exists(tmp->filePath("x")));

    QFile recorded(tmp->filePath("args"));
    QVERIFY(recorded.open(QIODevice::ReadOnly));
    const QStringList a = QString::fromUtf8(recorded.readAll()).split('\n', Qt::SkipEmptyParts);
    // 11 = five flags, the profile setting, "--convert-to", "fods", "--outdir", the output folder
    // and the file.
    QCOMPARE(a.size(), 11);
    QCOMPARE(a.mid(0, 5), QStringList({"--headless", "--norestore", "--nolockcheck", "--nologo",
                                       "--nodefault"}));
    QVERIFY2(a[5].startsWith("-env:UserInstallation=file:///"), qPrintable(a[5]));
    QCOMPARE(a.mid(6, 3), QStringList({"--convert-to", "fods", "--outdir"}));
    QCOMPARE(a[10], datei);
    // profile and output in one private folder, gone afterwards
    const QString profil = QUrl(a[5].mid(QString("-env:UserInstallation=").size())).toLocalFile();
    const QDir privat = QFileInfo(a[9]).dir();
    QCOMPARE(QFileInfo(profil).dir(), privat);
    QVERIFY2(privat.dirName().startsWith("zelvor-office.zelvor-tmp-"),
             qPrintable(privat.dirName()));
    QVERIFY(!privat.exists());
    // what the conversion writes, others may not read: the member list among it
    QCOMPARE(fileText(tmp->filePath("args.umask")), QString("0077"));
    QCOMPARE(QFile::permissions(tmp->filePath("args")) & 0x0077, QFileDevice::Permissions());
}

void tst_LibreOfficeImport::exitCodeIsNotBelieved() {
    // No FAKE_MODE is set, so the script writes no output yet exits 0; the import must still
    // report an error.
    fakeOnPath();
    files->paths << Daten + "mitglieder.xlsx";
    WindowAccess(*f->w).Importe().ExcelImport();
    QCOMPARE(f->prompt.texts(),
             QStringList({"Fehler beim Öffnen der Datei " + Daten + "mitglieder.xlsx!"}));
    QCOMPARE(members(), Bisherige);
}

void tst_LibreOfficeImport::hangingConversionIsEnded() {
    fakeOnPath();
    const Env mode("FAKE_MODE", "hang");
    const Env pid("FAKE_PID", tmp->filePath("pid").toLocal8Bit());
    LibreOfficeSuite eilig(500);
    // The local suite is current only inside this block; the catch clears it so a thrown exception
    // leaves no pointer to it.
    OfficeSuite::setCurrent(&eilig);
    try {
        QElapsedTimer timer;
        timer.start();
        OfficeSheet sheet;
        QVERIFY(sheet.Init("Open"));
        int waits = 0;
        // The callback counts how often the caller is told it is still waiting; it must run at
        // least once during the hang.
        QVERIFY(!sheet.OpenSheet(Daten + "mitglieder.xlsx", false, [&] { ++waits; }));
        // Far below the script's 60-second sleep, so the conversion was ended rather than
        // finished.
        QVERIFY(timer.elapsed() < 10000);
        QVERIFY2(sheet.Fehler().contains("nicht umgewandelt"), qPrintable(sheet.Fehler()));
        QVERIFY(waits > 0);
    } catch (...) {
        OfficeSuite::setCurrent(nullptr);
        throw;
    }
    OfficeSuite::setCurrent(nullptr);
    // the office program's own children are ended with it
    QFile pidFile(tmp->filePath("pid"));
    QVERIFY(pidFile.open(QIODevice::ReadOnly));
    const QString child = QString::fromLatin1(pidFile.readAll()).trimmed();
    QVERIFY(!child.isEmpty());
    // Polled because the background sleep may end shortly after its launcher.
    QTRY_VERIFY_WITH_TIMEOUT(ended(child), 5000);
}

void tst_LibreOfficeImport::conversionEndsWithTheProgram() {
    fakeOnPath();
    const Env mode("FAKE_MODE", "hang");
    const QString pidFile = tmp->filePath("pid");
    const Env pid("FAKE_PID", pidFile.toLocal8Bit());
    // the program, killed while the office program converts
    const pid_t program = ::fork();
    QVERIFY(program >= 0);
    if (program == 0) {
        try {
            LibreOfficeSuite(60000).Read(Daten + "mitglieder.xlsx", {});
        } catch (...) {
        }
        ::_exit(0);
    }
    // Both PID files being filled means the script has reached its `wait`.
    QTRY_VERIFY_WITH_TIMEOUT(
        !fileText(pidFile).isEmpty() && !fileText(pidFile + ".launcher").isEmpty(), 10000);
    const QString launcher = fileText(pidFile + ".launcher");
    const QString child = fileText(pidFile);
    ::kill(program, SIGKILL);
    ::waitpid(program, nullptr, 0);
    // the launcher and the office program it started end with it
    QTRY_VERIFY_WITH_TIMEOUT(ended(launcher), 5000);
    // A surviving sleep is killed before the check fails, so it does not outlive the test.
    const bool childEnded = QTest::qWaitFor([&] { return ended(child); }, 5000);
    if (!childEnded)
        ::kill(child.toInt(), SIGKILL);
    QVERIFY(childEnded);
}

QTEST_MAIN(tst_LibreOfficeImport)
#include "tst_LibreOfficeImport.moc"
