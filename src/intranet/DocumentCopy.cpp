#include "intranet/DocumentCopy.h"

#include "core/FileFailure.h"
#include "core/Log.h"
#include "core/TemporaryCopy.h"
#include "ui/Prompt.h"

#include <QDir>
#include <cstring>

namespace DocumentCopy {

bool Save(const QString& name, const QByteArray& document) {
    TemporaryCopy file(QDir::current().filePath(name));
    QString systemText;
    int error = 0;
    if (!file.Open())
        systemText = file.ErrorString();
    else if ((error = file.Write(document.constData(), document.size())) == 0 &&
             (error = file.Commit()) == 0)
        return true;
    else
        systemText = QString::fromLocal8Bit(std::strerror(error));
    const QString reason = error ? FileFailure::Reason(error) : FileFailure::Reason(systemText);
    Log::write("Kopie " + name + " nicht geschrieben: " + systemText);
    Prompt::Exclamation(QStringLiteral("Die Kopie %1 konnte nicht geschrieben werden: %2. Die "
                                       "bisherige Datei bleibt erhalten.")
                            .arg(name, reason));
    return false;
}

} // namespace DocumentCopy
