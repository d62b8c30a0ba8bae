#include "ui/SaveFailure.h"

#include "core/FileFailure.h"
#include "core/Log.h"
#include "ui/Prompt.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>

void ShowSaveFailure(const QString& path, int error) {
    // The log names no folder of the user's: the file's name is enough to find the failure.
    Log::write("Datei " + QFileInfo(path).fileName() +
               " nicht geschrieben: " + QString::fromLocal8Bit(std::strerror(error)));
    Prompt::Exclamation(QStringLiteral("Die Datei %1 konnte nicht gespeichert werden: %2. Eine "
                                       "Datei, die dort schon lag, bleibt unverändert.")
                            .arg(QDir::toNativeSeparators(path), FileFailure::WriteReason(error)));
}
