/*
 * Reads a chosen import file whole into memory, telling the user in a box when it cannot be
 * opened.
 */
#include "import/ImportDatei.h"

#include "ui/Prompt.h"

#include <QFile>

std::optional<QByteArray> LeseImportDatei(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Prompt::Information(QStringLiteral("Kann die Datei ") + path +
                            QStringLiteral(" nicht öffnen\n"));
        return std::nullopt;
    }
    return file.readAll();
}
