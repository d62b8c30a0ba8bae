#include "core/TemporaryLeftovers.h"

#include "core/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace TemporaryLeftovers {

namespace {
constexpr QStringView Mark = u".zelvor-tmp-";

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

QString Template(const QString& path) {
    return path + Mark.toString() + QStringLiteral("XXXXXX");
}

bool IsTemporaryOf(QStringView file, QStringView name) {
    return file.size() == name.size() + Mark.size() + 6 && file.startsWith(name) &&
           file.sliced(name.size()).startsWith(Mark) &&
           isTemporarySuffix(file.sliced(name.size() + Mark.size()));
}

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
    // Hidden entries too (".Zelvor.zelvor-tmp-XXXXXX"); links are listed but not followed.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || !entry.isFile())
            continue;
        const QString file = entry.fileName();
        for (const QString& name : names) {
            if (IsTemporaryOf(file, name)) {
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
