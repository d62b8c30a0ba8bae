#include "db/BackupDatabase.h"

#include "core/AppPaths.h"
#include "core/FileFailure.h"
#include "core/Log.h"
#include "core/TemporaryCopy.h"
#include "db/Sql.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The engine's integrity check of the database file, on a read-only connection of its own. The
// check reads in a transaction that stays open, with its read lock, until the object goes.
class IntegrityCheck {
public:
    enum class Outcome { Whole, Damaged, Locked, Unreadable };

    explicit IntegrityCheck(const QString& path) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
        db.open();
    }
    ~IntegrityCheck() {
        {
            QSqlDatabase db = QSqlDatabase::database(Name, false);
            if (db.isOpen())
                Sql(db).Execute(QStringLiteral("rollback"));
            db.close();
        }
        QSqlDatabase::removeDatabase(Name);
    }
    IntegrityCheck(const IntegrityCheck&) = delete;
    IntegrityCheck& operator=(const IntegrityCheck&) = delete;

    // A check that could not be made is no damage: a lock held by another program, or a read
    // that failed otherwise (*failure says why).
    Outcome Run(QString& failure) {
        QSqlDatabase db = QSqlDatabase::database(Name, false);
        if (!db.isOpen()) {
            failure = db.lastError().text();
            return Outcome::Unreadable;
        }
        Sql sql(db);
        if (!sql.Execute(QStringLiteral("begin")) ||
            !sql.Execute(QStringLiteral("pragma integrity_check"))) {
            const SqlExc e = sql.LastFailure();
            failure = e.text();
            if (e.locked())
                return Outcome::Locked;
            if (e.code() == SqlExc::Corrupt || e.code() == SqlExc::NotADb)
                return Outcome::Damaged;
            return Outcome::Unreadable;
        }
        // One row "ok" for a whole database, otherwise one row per fault found.
        const bool ok = sql.Fetch() && sql[0].toString() == QLatin1String("ok") && !sql.Fetch();
        return ok ? Outcome::Whole : Outcome::Damaged;
    }

private:
    static constexpr const char* Name = "zelvor_backup_check";
};
} // namespace

BackupResult BackupDatabase(QString* reason) {
    const QString source = AppPaths::programFile("Zelvor.db3");
    const QString target = AppPaths::programFile("Zelvor.bak");
    const QString readStep = QStringLiteral("Zelvor.db3 lesen");
    // The cause is the system's error number, worded by the program; the log keeps the
    // system's text.
    const auto failed = [reason, readStep](const QString& what, int error) {
        Log::write("Sicherung Zelvor.bak nicht geschrieben: " + what + ": " +
                   QString::fromLocal8Bit(std::strerror(error)));
        if (reason)
            *reason =
                what == readStep ? FileFailure::ReadReason(error) : FileFailure::WriteReason(error);
        return BackupResult::Failed;
    };

    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return failed(readStep, errno);
    const auto closeIn = qScopeGuard([in] { ::close(in); });
    IntegrityCheck check(source);
    QString failure;
    switch (check.Run(failure)) {
    case IntegrityCheck::Outcome::Whole:
        break;
    case IntegrityCheck::Outcome::Damaged:
        return BackupResult::Damaged;
    case IntegrityCheck::Outcome::Locked:
        Log::write("Sicherung Zelvor.bak nicht geschrieben: " + failure);
        return BackupResult::Locked;
    case IntegrityCheck::Outcome::Unreadable:
        Log::write("Sicherung Zelvor.bak nicht geschrieben: " + failure);
        if (reason)
            *reason = QStringLiteral("Die Datenbank Zelvor.db3 konnte nicht gelesen werden (") +
                      failure + ')';
        return BackupResult::Failed;
    }

    TemporaryCopy copy(target);
    if (!copy.Open())
        return failed(QStringLiteral("anlegen"), copy.Error());
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failed(readStep, errno);
        }
        if (n == 0)
            break;
        if (const int error = copy.Write(buffer, n))
            return failed(QStringLiteral("schreiben"), error);
    }
    if (const int error = copy.Commit())
        return failed(QStringLiteral("schreiben"), error);
    return BackupResult::Copied;
}

bool FruehereSicherungVorhanden() {
    const QFileInfo backup(AppPaths::programFile("Zelvor.bak"));
    return backup.isFile() && backup.size() > 0;
}
