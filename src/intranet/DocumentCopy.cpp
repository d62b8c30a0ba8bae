#include "intranet/DocumentCopy.h"

#include "core/FileFailure.h"
#include "core/Log.h"
#include "ui/Prompt.h"

#include <QDir>
#include <QSaveFile>
#include <cstring>

namespace DocumentCopy {

bool Save(const QString& name, const QByteArray& document) {
    QSaveFile file(QDir::current().filePath(name));
    QString reason;
    QString systemText;
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        systemText = file.errorString();
    } else if (const int error =
                   FileFailure::WriteAll(file.handle(), document.constData(), document.size())) {
        reason = FileFailure::Reason(error);
        systemText = QString::fromLocal8Bit(std::strerror(error));
    } else if (file.commit()) {
        return true;
    } else {
        systemText = file.errorString();
    }
    if (reason.isEmpty())
        reason = FileFailure::Reason(systemText);
    file.cancelWriting();
    Log::write("Kopie " + name + " nicht geschrieben: " + systemText);
    Prompt::Exclamation(QStringLiteral("Die Kopie %1 konnte nicht geschrieben werden: %2. Die "
                                       "bisherige Datei bleibt erhalten.")
                            .arg(name, reason));
    return false;
}

} // namespace DocumentCopy
