#include "intranet/DocumentCopy.h"

#include "core/FileFailure.h"
#include "core/Log.h"
#include "core/TemporaryCopy.h"
#include "ui/Prompt.h"
#include "ui/SaveFailure.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>

namespace DocumentCopy {

namespace {
QString copyErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}
} // namespace

bool Save(const QString& name, const QByteArray& document) {
    const QString path = QDir::current().filePath(name);
    // the earlier copy, or the file a link in its place leads to
    const bool bisher = QFileInfo(path).isFile();
    const int error = TemporaryCopy::Save(path, document);
    if (error == 0)
        return true;
    Log::write("Kopie " + name + " nicht geschrieben: " + copyErrorText(error));
    // Only a copy that was there is said to stay.
    QString text = QStringLiteral("Die Kopie %1 konnte nicht geschrieben werden: %2.")
                       .arg(name, FileFailure::WriteReason(error));
    if (bisher)
        text += QStringLiteral(" Die bisherige Datei bleibt erhalten.");
    Prompt::Exclamation(text);
    return false;
}

bool SaveAs(const QString& path, const QByteArray& document) {
    const int error =
        TemporaryCopy::Save(path, document, TemporaryCopy::Permissions::KeptWhenReplaced);
    if (error == 0)
        return true;
    ShowSaveFailure(path, error);
    return false;
}

} // namespace DocumentCopy
