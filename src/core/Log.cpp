#include "core/Log.h"

#include "core/AppPaths.h"

#include <QDateTime>
#include <QFile>

void Log::write(const QString& line) {
    QFile f(AppPaths::logFile());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    const QString stamp = QDateTime::currentDateTime().toString("dd.MM.yyyy HH:mm:ss");
    f.write((stamp + " " + line + "\n").toUtf8());
}
