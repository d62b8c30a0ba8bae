#include "app/ZelvorMain.h"
#include "core/AppPaths.h"
#include "db/ConfigDefaults.h"
#include "db/InstanceLock.h"
#include "db/ReferenceData.h"
#include "db/ReferenceInsert.h"
#include "db/Schema.h"
#include "db/Sql.h"
#include "db/SqlSchema.h"
#include "ui/EventPump.h"
#include "ui/Prompt.h"
#include "ui/Splash.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {
void showStatus(const QString& text) {
    if (Splash* splash = GetSplash())
        splash->SetStatus(text);
    EventPump::Run();
}

constexpr int BusyTimeoutMs = 2000;

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The sports activities announce their progress after these many rows (10% ... 90%).
constexpr int SAktivitaetSteps[] = {57, 114, 171, 227, 284, 340, 396, 452, 508};
} // namespace

void ZelvorMain::InitDatabase() {
    // One start per program folder: a second one would find the database of the first half
    // created, or write beside it.
    if (Instance.Acquire(InstanceLock::DefaultPath()) == InstanceLock::Result::Running) {
        Prompt::Exclamation(QStringLiteral("Das Programm läuft bereits."));
        return;
    }

    // Every failing statement is written to the log by the SQL layer.
    ShowSplash();
    EventPump::Run();
    if (SplashWaitMs > 0)
        QThread::msleep(static_cast<unsigned long>(SplashWaitMs));
    EventPump::Run();

    const QString path = AppPaths::programFile("Zelvor.db3");
    const QFileInfo before(path);
    const bool existed = before.exists();
    bool isNew = true;
    {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            isNew = f.size() == 0;
    }
    // After a failed creation only a file that this start made itself is removed again.
    bool removable = false;

    const auto fail = [&] {
        CloseDatabase();
        if (removable) {
            QFile::remove(path);
            const QString journal = path + "-journal";
            if (QFileInfo(journal).isFile())
                QFile::remove(journal);
        }
        Prompt::Exclamation(tr("Can't create or open database file"));
    };

    if (isNew) {
        // The database file is readable by its owner only.
        if (!existed) {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnly)) {
                fail();
                return;
            }
            removable = true;
        } else if (before.isFile() && before.size() == 0) {
            QFile::setPermissions(path, OwnerOnly);
        }
    }

    session = QSqlDatabase::addDatabase("QSQLITE"); // the default connection
    SessionOwned = true;
    session.setDatabaseName(path);
    // How long a statement waits for a lock that another program holds on the file before it
    // fails with "database is locked"; an import gives up at its first such failure.
    session.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    if (!session.open()) {
        fail();
        return;
    }
    // SQLite opens any file; whether it is a database shows at the first read. A file that is
    // none is reported like a failed open (and kept: it is not ours to delete).
    if (!isNew && !Sql(session).Execute("select count(*) from sqlite_master")) {
        fail();
        return;
    }

    if (isNew) {
        showStatus("erstelle die Datenbank...");
        if (!CreateDatabase()) {
            fail();
            return;
        }
    } else {
        showStatus("lege neue Tabellen an...");
        DB_Version();
    }

    ReadGesamtVerbandID();
}

void ZelvorMain::ReadGesamtVerbandID() {
    // Left unchanged when the whole-club row does not exist (yet).
    Sql sql;
    if (sql.Execute("select Id from FACHVERBAND where sparten_nr = 0") && sql.Fetch())
        GesamtVerbandID = sql[0].toInt();
}

bool ZelvorMain::CreateDatabase() {
    // All of the creation is one transaction: a database is either complete or not there.
    if (!session.transaction())
        return false;
    SqlSchema schema;
    All_Tables(schema);
    try {
        // A statement of the scripts that fails is logged and the next one runs; on a new,
        // empty file any such failure leaves the schema incomplete, so the creation fails.
        int failed = SqlSchema::RunScript(schema.Upgrade(), session);
        failed += SqlSchema::RunScript(schema.Attributes(), session);
        if (failed > 0)
            throw SqlExc(QStringLiteral("schema incomplete"));

        ReferenceInsert::All(ConfigDefaults(), session);

        showStatus("lese Sportaktivitäten ein...");
        const ReferenceList& aktivitaeten = ReferenceData::SAktivitaet();
        size_t step = 0;
        for (qsizetype r = 0; r < aktivitaeten.rows.size(); ++r) {
            ReferenceInsert::Row(aktivitaeten, r, session);
            if (step < std::size(SAktivitaetSteps) && r + 1 == SAktivitaetSteps[step]) {
                ++step;
                showStatus("lese Sportaktivitäten ein " + QString::number(step * 10) + "%");
            }
        }
        ReferenceInsert::All(ReferenceData::AdresseArt(), session);
        ReferenceInsert::All(ReferenceData::VerbindungArt(), session);
        showStatus("lese DOSB Sportarten ein...");
        ReferenceInsert::All(ReferenceData::DosbSportarten(), session);
        showStatus("lese DOSB Sportarten ein...");
        ReferenceInsert::All(ReferenceData::KvqDosbZuordnung(), session);
        showStatus("lese Zuordnung ein ein...");
        ReferenceInsert::All(ReferenceData::DosbFachverband(), session);
        showStatus("lese Fachverbände ein...");
        ReferenceInsert::All(ReferenceData::VereinsbeitragTyp(), session);
        ReferenceInsert::All(ReferenceData::VereinsbeitragZahlArt(), session);
    } catch (const SqlExc&) {
        session.rollback();
        return false;
    }
    if (!session.commit()) {
        session.rollback();
        return false;
    }
    // Beside the program for reference; nothing reads them.
    schema.SaveScriptFiles(AppPaths::programDir(), AppPaths::programBaseName());
    return true;
}

void ZelvorMain::CloseDatabase() {
    if (!SessionOwned)
        return;
    const QString name = session.connectionName();
    session.close();
    session = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    SessionOwned = false;
}
