#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The bytes of an import file the user chose; none when it cannot be read, after the
// information box "Kann die Datei <path> nicht öffnen".
std::optional<QByteArray> LeseImportDatei(const QString& path);
