#include "db/BackupDatabase.h"

#include "core/AppPaths.h"
#include "core/FileFailure.h"
#include "core/Log.h"
#include "db/Sql.h"

#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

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

    // Created owner-only (0600) beside the target, so the rename stays on one file system.
    QTemporaryFile tmp(target + ".XXXXXX");
    if (!tmp.open())
        return failed(QStringLiteral("anlegen"), tmp.errorString());
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0)
            return failed(QStringLiteral("Zelvor.db3 lesen"), in.errorString());
        if (n == 0)
            break;
        // straight to the file: a short write (a full disk) keeps its reason
        if (const int error = FileFailure::WriteAll(tmp.handle(), buffer, n))
            return failed(QStringLiteral("schreiben"),
                          QString::fromLocal8Bit(std::strerror(error)));
    }
    if (::fsync(tmp.handle()) != 0)
        return failed(QStringLiteral("schreiben"), QString::fromLocal8Bit(std::strerror(errno)));
    tmp.close();

    // QFile::rename refuses to replace an existing file; the system rename replaces it in one step.
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(tmp.fileName()).toStdString(),
                            QFile::encodeName(target).toStdString(), ec);
    if (ec)
        return failed(QStringLiteral("umbenennen"),
                      QString::fromLocal8Bit(std::strerror(ec.value())));
    tmp.setAutoRemove(false);
    return BackupResult::Copied;
}
