#include "db/BackupDatabase.h"

#include "core/AppPaths.h"
#include "core/FileFailure.h"
#include "core/Log.h"
#include "core/TemporaryCopy.h"
#include "db/Sql.h"

#include <QFile>
#include <QSqlDatabase>
#include <cstring>

namespace {
// The engine's integrity check of the database file, on a read-only connection of its own.
bool passesIntegrityCheck(const QString& path) {
    const QString name = QStringLiteral("zelvor_backup_check");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            Sql sql(db);
            // One row "ok" for a whole database, otherwise one row per fault found.
            ok = sql.Execute(QStringLiteral("pragma integrity_check")) && sql.Fetch() &&
                 sql[0].toString() == QLatin1String("ok") && !sql.Fetch();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}
} // namespace

BackupResult BackupDatabase(QString* reason) {
    const QString source = AppPaths::programFile("Zelvor.db3");
    const QString target = AppPaths::programFile("Zelvor.bak");
    const auto failed = [reason](const QString& what, const QString& systemText) {
        Log::write("Sicherung Zelvor.bak nicht geschrieben: " + what + ": " + systemText);
        if (reason)
            *reason = FileFailure::Reason(systemText);
        return BackupResult::Failed;
    };

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("Zelvor.db3 lesen"), in.errorString());
    if (!passesIntegrityCheck(source))
        return BackupResult::Damaged;

    TemporaryCopy copy(target);
    if (!copy.Open())
        return failed(QStringLiteral("anlegen"), copy.ErrorString());
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0)
            return failed(QStringLiteral("Zelvor.db3 lesen"), in.errorString());
        if (n == 0)
            break;
        if (const int error = copy.Write(buffer, n))
            return failed(QStringLiteral("schreiben"),
                          QString::fromLocal8Bit(std::strerror(error)));
    }
    if (const int error = copy.Commit())
        return failed(QStringLiteral("schreiben"), QString::fromLocal8Bit(std::strerror(error)));
    return BackupResult::Copied;
}
