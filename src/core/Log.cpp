#include "core/Log.h"

#include "core/AppPaths.h"

#include <QDateTime>
#include <QFile>

namespace {
constexpr QFileDevice::Permissions LogOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
} // namespace

void Log::write(const QString& line) {
    QFile f(AppPaths::logFile());
    // The log names members: a new log is readable by its owner only, and a log that an older
    // start left readable by others is made so.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text, LogOwnerOnly))
        return;
    if (f.permissions() & ~(LogOwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser))
        f.setPermissions(LogOwnerOnly);
    const QString stamp = QDateTime::currentDateTime().toString("dd.MM.yyyy HH:mm:ss");
    f.write((stamp + " " + line + "\n").toUtf8());
}
