#include "db/BackupDatabase.h"

#include "core/AppPaths.h"

#include <QFile>
#include <QTemporaryFile>
#include <filesystem>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#include <system_error>

bool BackupDatabase() {
    const QString source = AppPaths::programFile("Zelvor.db3");
    const QString target = AppPaths::programFile("Zelvor.bak");

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;

    // Created owner-only (0600) beside the target, so the rename stays on one file system.
    QTemporaryFile tmp(target + ".XXXXXX");
    if (!tmp.open())
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (tmp.write(buffer, n) != n)
            return false;
    }
    if (!tmp.flush())
        return false;
#ifdef Q_OS_UNIX
    if (::fsync(tmp.handle()) != 0)
        return false;
#endif
    tmp.close();

    // QFile::rename refuses to replace an existing file; the system rename replaces it in one step.
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(tmp.fileName()).toStdString(),
                            QFile::encodeName(target).toStdString(), ec);
    if (ec)
        return false;
    tmp.setAutoRemove(false);
    return true;
}
