#include "core/TemporaryLeftovers.h"

#include "core/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace TemporaryLeftovers {

namespace {
// The six characters that replace "XXXXXX" in a temporary file's name.
bool isTemporarySuffix(QStringView suffix) {
    if (suffix.size() != 6)
        return false;
    for (const QChar c : suffix)
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return false;
    return true;
}
} // namespace

QStringList ProgramFolderCopies() {
    return {QStringLiteral("Zelvor.db3"), QStringLiteral("Zelvor.bak"), QStringLiteral(".Zelvor")};
}

QStringList WorkingFolderCopies() {
    return {QStringLiteral("kvqdat.xml"), QStringLiteral("be.xml"), QStringLiteral("export_be.xml"),
            QStringLiteral("export_verein.xml")};
}

int Remove(const QString& folder, const QStringList& names) {
    const QDir dir(folder);
    int removed = 0;
    // Hidden entries too (".Zelvor.XXXXXX"); links are listed but not followed.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || !entry.isFile())
            continue;
        const QString file = entry.fileName();
        for (const QString& name : names) {
            if (file.size() == name.size() + 7 && file.startsWith(name + u'.') &&
                isTemporarySuffix(QStringView(file).sliced(name.size() + 1))) {
                if (QFile::remove(entry.filePath())) {
                    Log::write(QStringLiteral("Übrig gebliebene temporäre Datei entfernt: ") +
                               file);
                    ++removed;
                }
                break;
            }
        }
    }
    return removed;
}

} // namespace TemporaryLeftovers
