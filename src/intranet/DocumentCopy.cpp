#include "intranet/DocumentCopy.h"

#include "core/FileFailure.h"
#include "core/Log.h"
#include "core/TemporaryCopy.h"
#include "ui/Prompt.h"
#include "ui/SaveFailure.h"

#include <QDir>

namespace DocumentCopy {

bool Save(const QString& name, const QByteArray& document) {
    const QString systemText = TemporaryCopy::Save(QDir::current().filePath(name), document);
    if (systemText.isEmpty())
        return true;
    Log::write("Kopie " + name + " nicht geschrieben: " + systemText);
    Prompt::Exclamation(QStringLiteral("Die Kopie %1 konnte nicht geschrieben werden: %2. Die "
                                       "bisherige Datei bleibt erhalten.")
                            .arg(name, FileFailure::WriteReason(systemText)));
    return false;
}

bool SaveAs(const QString& path, const QByteArray& document) {
    const QString systemText =
        TemporaryCopy::Save(path, document, TemporaryCopy::Permissions::KeptWhenReplaced);
    if (systemText.isEmpty())
        return true;
    ShowSaveFailure(path, systemText);
    return false;
}

} // namespace DocumentCopy
