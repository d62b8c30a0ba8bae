#include "db/BackupDatabase.h"

#include "core/AppPaths.h"
#include "db/Sql.h"

#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryFile>
#include <filesystem>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#include <system_error>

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

BackupResult BackupDatabase() {
    const QString source = AppPaths::programFile("Zelvor.db3");
    const QString target = AppPaths::programFile("Zelvor.bak");

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return BackupResult::Failed;
    if (!passesIntegrityCheck(source))
        return BackupResult::Damaged;

    // Created owner-only (0600) beside the target, so the rename stays on one file system.
    QTemporaryFile tmp(target + ".XXXXXX");
    if (!tmp.open())
        return BackupResult::Failed;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0)
            return BackupResult::Failed;
        if (n == 0)
            break;
        if (tmp.write(buffer, n) != n)
            return BackupResult::Failed;
    }
    if (!tmp.flush())
        return BackupResult::Failed;
#ifdef Q_OS_UNIX
    if (::fsync(tmp.handle()) != 0)
        return BackupResult::Failed;
#endif
    tmp.close();

    // QFile::rename refuses to replace an existing file; the system rename replaces it in one step.
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(tmp.fileName()).toStdString(),
                            QFile::encodeName(target).toStdString(), ec);
    if (ec)
        return BackupResult::Failed;
    tmp.setAutoRemove(false);
    return BackupResult::Copied;
}
