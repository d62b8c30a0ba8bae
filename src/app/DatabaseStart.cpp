#include "app/ZelvorMain.h"
#include "core/AppPaths.h"
#include "core/TemporaryLeftovers.h"
#include "core/import/LibreOfficeSuite.h"
#include "db/ConfigVal.h"
#include "db/InitDatabase.h"
#include "ui/DialogFeedback.h"
#include "ui/EventPump.h"
#include "ui/Prompt.h"
#include "ui/Splash.h"
#include "ui/SqlFailure.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

// The club database of the window: opened behind the splash, which shows the status texts of
// the start-up (db/InitDatabase), and closed with the window.

namespace {
void showStatus(const QString& text) {
    if (Splash* splash = GetSplash())
        splash->SetStatus(text);
    EventPump::Run();
}

// Why the database could not be opened or made, in German, said before the engine's text. A
// file that could not be read because it is in use, or the disk failed, is not called "no
// database".
QString oeffnenFehlgeschlagen(const std::optional<SqlExc>& fehler) {
    const QString path = AppPaths::programFile(QStringLiteral("Zelvor.db3"));
    const QFileInfo file(path);
    if (fehler && fehler->code() != SqlExc::NotADb && !SqlFailureSentence(*fehler).isEmpty())
        return SqlFailureLines(QStringLiteral("Die Datenbank ") + path +
                                   QStringLiteral(" kann nicht geöffnet werden."),
                               *fehler);
    if (file.exists() && file.size() > 0)
        return QStringLiteral("Die Datei ") + path +
               QStringLiteral(" kann nicht als Datenbank geöffnet werden.");
    QTemporaryFile probe(TemporaryLeftovers::Template(AppPaths::programDir() + "/.Zelvor"));
    if (!probe.open())
        return QStringLiteral("In das Programmverzeichnis ") + AppPaths::programDir() +
               QStringLiteral(" kann nicht geschrieben werden: Die Datenbank kann dort nicht "
                              "angelegt werden.");
    return QStringLiteral("Die Datenbank ") + path + QStringLiteral(" kann nicht angelegt werden.");
}
} // namespace

void ZelvorMain::InitDatabase() {
    // One start per program folder: a second one would find the database of the first half
    // created, or write beside it.
    if (instance.Acquire(InstanceLock::DefaultPath()) == InstanceLock::Result::Running) {
        Prompt::Exclamation(QStringLiteral("Das Programm läuft bereits."));
        return;
    }
    // No other start writes these copies now: what a killed start left of them goes.
    TemporaryLeftovers::Remove(AppPaths::programDir(), TemporaryLeftovers::ProgramFolderCopies());
    TemporaryLeftovers::Remove(QDir::currentPath(), TemporaryLeftovers::WorkingFolderCopies());
    // The spreadsheet imports' working folders are shared by all instances: only those that no
    // running import holds go.
    LibreOfficeSuite::RemoveLeftovers();
    ShowSplash();
    EventPump::Run();
    // The splash and its status line are drawn while the start-up waits.
    EventPump::Wait(splashWaitMs);
    EventPump::Run();

    const ClubDatabase::Start start = ClubDatabase::Open(showStatus, *windowFeedback);
    if (!start.open) {
        Prompt::Exclamation(oeffnenFehlgeschlagen(start.fehler) + "\n" +
                            tr("Can't create or open database file"));
        return;
    }
    session = QSqlDatabase::database();
    sessionOwned = true;
    // Said once; the program goes on with what it can read.
    if (start.readOnly)
        Prompt::Exclamation(QStringLiteral("Das Programmverzeichnis ist schreibgeschützt: "
                                           "Änderungen können nicht gespeichert werden."));
    // Without the whole-club association the census would be computed and stored under no
    // association: the program ends after the message, as without its database.
    if (start.gesamtVerbandFehler) {
        ShowSqlFailure(QStringLiteral("[ZelvorMain::ReadGesamtVerbandID()"),
                       *start.gesamtVerbandFehler);
        CloseDatabase();
        return;
    }
    if (start.gesamtVerbandId)
        GesamtVerbandID = *start.gesamtVerbandId;
}

void ZelvorMain::ReadGesamtVerbandID() {
    // Left unchanged when the whole-club row does not exist (yet) or cannot be read (said).
    TrySql(QStringLiteral("[ZelvorMain::ReadGesamtVerbandID()"), [this] {
        if (const auto id = ClubDatabase::ReadGesamtVerbandID())
            GesamtVerbandID = *id;
    });
}

void ZelvorMain::CloseDatabase() {
    if (!sessionOwned)
        return;
    session = QSqlDatabase();
    ClubDatabase::Close();
    sessionOwned = false;
}

QString ZelvorMain::getConfigVal(const QString& key) const {
    return ReadConfigVal(key);
}

const QSqlDatabase& ZelvorMain::Session() const {
    return session;
}

void ZelvorMain::SetSplashWaitMs(int ms) {
    splashWaitMs = ms;
}

int ZelvorMain::GetGesamtVerbandID() const {
    return GesamtVerbandID;
}

void ZelvorMain::SetGesamtVerbandID(int id) {
    GesamtVerbandID = id;
}
