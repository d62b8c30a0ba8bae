#include "db/InitDatabase.h"

#include "core/AppPaths.h"
#include "core/Feedback.h"
#include "core/Log.h"
#include "core/TemporaryLeftovers.h"
#include "db/ConfigDefaults.h"
#include "db/GermanCollation.h"
#include "db/ReferenceData.h"
#include "db/ReferenceInsert.h"
#include "db/Schema.h"
#include "db/Sql.h"
#include "db/SqlSchema.h"
#include "db/upgrade/DbUpgrade.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace ClubDatabase {

namespace {
constexpr int BusyTimeoutMs = 2000;

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Whether a file can be made in the folder and the database file (when there is one) can be
// opened for writing.
bool writable(const QString& folder, const QString& path) {
    QTemporaryFile probe(TemporaryLeftovers::Template(folder + "/.Zelvor"));
    if (!probe.open())
        return false;
    QFile f(path);
    return !f.exists() || f.open(QIODevice::ReadWrite);
}

// The sports activities announce their progress after these many rows (10% ... 90%).
constexpr int SAktivitaetSteps[] = {57, 114, 171, 227, 284, 340, 396, 452, 508};
} // namespace

Start Open(const Status& status, Feedback& feedback) {
    // Every failing statement is written to the log by the SQL layer.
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
    // A database that cannot be written is read only; a new one cannot be made there.
    const bool readOnly = !isNew && !writable(AppPaths::programDir(), path);

    bool added = false;
    const auto fail = [&] {
        if (added)
            Close();
        if (removable) {
            QFile::remove(path);
            const QString journal = path + "-journal";
            if (QFileInfo(journal).isFile())
                QFile::remove(journal);
        }
        return Start{};
    };

    if (isNew) {
        // The database file is readable by its owner only.
        if (!existed) {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnly))
                return fail();
            removable = true;
        } else if (before.isFile() && before.size() == 0) {
            QFile::setPermissions(path, OwnerOnly);
        }
    }

    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE"); // the default connection
        added = true;
        db.setDatabaseName(path);
        // How long a statement waits for a lock that another program holds on the file before
        // it fails with "database is locked"; an import gives up at its first such failure.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs) +
                             (readOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
        if (!db.open())
            return fail();
        SortierungEinrichten(db, feedback);
    }
    // SQLite opens any file; whether it is a database shows at the first read. A file that is
    // none is reported like a failed open (and kept: it is not ours to delete); so is a first
    // read that fails for another reason (another program holds a lock on the file), with the
    // engine's failure, which tells the two apart.
    if (!isNew) {
        std::optional<SqlExc> fehler;
        {
            Sql probe;
            if (!probe.Execute("select count(*) from sqlite_master"))
                fehler = probe.LastFailure();
        }
        if (fehler) {
            Start failed = fail();
            failed.fehler = fehler;
            return failed;
        }
    }

    if (isNew) {
        status("erstelle die Datenbank...");
        if (!Create(QSqlDatabase::database(), status))
            return fail();
    } else if (!readOnly) {
        status("lege neue Tabellen an...");
        feedback.Try(DbUpgrade::FailureTag, DbUpgrade::DB_Version);
    }

    Start start;
    start.open = true;
    start.readOnly = readOnly;
    try {
        start.gesamtVerbandId = ReadGesamtVerbandID();
    } catch (const SqlExc& e) {
        start.gesamtVerbandFehler = e;
    }
    return start;
}

bool SortierungEinrichten(const QSqlDatabase& db, Feedback& feedback) {
    if (GermanCollation::Register(db))
        return true;
    Log::write(QStringLiteral("ERROR collation DEUTSCH and function KLEIN not registered"));
    feedback.Meldung(QStringLiteral(
        "Die deutsche Sortierung der Namen kann in der Datenbank nicht eingerichtet werden.\n"
        "Die Listen der Mitglieder, Abteilungen und Funktionsträger bleiben deshalb leer, und die "
        "Suche nach Namen findet nichts. Bitte installieren Sie das Programm neu."));
    return false;
}

std::optional<int> ReadGesamtVerbandID() {
    Sql sql;
    sql.ExecuteX("select Id from FACHVERBAND where sparten_nr = 0");
    if (sql.Fetch())
        return sql[0].toInt();
    return std::nullopt;
}

bool Create(QSqlDatabase db, const Status& status) {
    // All of the creation is one transaction: a database is either complete or not there.
    if (!db.transaction())
        return false;
    SqlSchema schema;
    All_Tables(schema);
    try {
        // A statement of the scripts that fails is logged and the next one runs; on a new,
        // empty file any such failure leaves the schema incomplete, so the creation fails.
        int failed = SqlSchema::RunScript(schema.Upgrade(), db);
        failed += SqlSchema::RunScript(schema.Attributes(), db);
        if (failed > 0)
            throw SqlExc(QStringLiteral("schema incomplete"));

        ReferenceInsert::All(ConfigDefaults(), db);

        status("lese Sportaktivitäten ein...");
        const ReferenceList& aktivitaeten = ReferenceData::SAktivitaet();
        size_t step = 0;
        for (qsizetype r = 0; r < aktivitaeten.rows.size(); ++r) {
            ReferenceInsert::Row(aktivitaeten, r, db);
            if (step < std::size(SAktivitaetSteps) && r + 1 == SAktivitaetSteps[step]) {
                ++step;
                status("lese Sportaktivitäten ein " + QString::number(step * 10) + "%");
            }
        }
        ReferenceInsert::All(ReferenceData::AdresseArt(), db);
        ReferenceInsert::All(ReferenceData::VerbindungArt(), db);
        status("lese DOSB Sportarten ein...");
        ReferenceInsert::All(ReferenceData::DosbSportarten(), db);
        status("lese DOSB Sportarten ein...");
        ReferenceInsert::All(ReferenceData::KvqDosbZuordnung(), db);
        status("lese Zuordnung ein ein...");
        ReferenceInsert::All(ReferenceData::DosbFachverband(), db);
        status("lese Fachverbände ein...");
        ReferenceInsert::All(ReferenceData::VereinsbeitragTyp(), db);
        ReferenceInsert::All(ReferenceData::VereinsbeitragZahlArt(), db);
    } catch (const SqlExc&) {
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        db.rollback();
        return false;
    }
    // Beside the program for reference; nothing reads them.
    schema.SaveScriptFiles(AppPaths::programDir(), AppPaths::programBaseName());
    return true;
}

void Close() {
    {
        QSqlDatabase db =
            QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
}

} // namespace ClubDatabase
