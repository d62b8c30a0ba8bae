#include "core/TemporaryLeftovers.h"

#include "core/AppPaths.h"
#include "core/Log.h"
#include "core/TemporaryCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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
    QStringList names{QStringLiteral("Zelvor.db3"), QStringLiteral("Zelvor.bak"),
                      QStringLiteral(".Zelvor")};
    // the schema script files (db/SqlSchema)
    for (const char* prefix : {"S_", "SD_", "A_", "AD_", "U_"})
        names << QString::fromLatin1(prefix) + AppPaths::programBaseName() + ".sql";
    return names;
}

QStringList WorkingFolderCopies() {
    return {QStringLiteral("kvqdat.xml"), QStringLiteral("be.xml"), QStringLiteral("export_be.xml"),
            QStringLiteral("export_verein.xml")};
}

namespace {
int removeIn(const QString& folder, const QStringList& names) {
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
} // namespace

int Remove(const QString& folder, const QStringList& names) {
    int removed = removeIn(folder, names);
    // A copy written through a link leaves its temporary file beside the file the link leads
    // to, named after that file.
    const QDir dir(folder);
    for (const QString& name : names) {
        const QFileInfo copy(dir.filePath(name));
        if (!copy.isSymLink())
            continue;
        // also where the link leads to a file not made yet (its first write was cut off)
        QString end;
        if (TemporaryCopy::FollowLinks(copy.filePath(), &end) != 0)
            continue;
        const QFileInfo target(end);
        removed += removeIn(target.absolutePath(), {target.fileName()});
    }
    return removed;
}

FolderHold::FolderHold(const QString& folder) {
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(FolderLockName));
    m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

FolderHold::~FolderHold() {
    if (m_fd >= 0)
        ::close(m_fd); // gives up the lock
}

namespace {
// Whether the leftover folder `path` (already checked to be a real folder of this user) is held
// by a running instance. A free one is returned with its lock taken in `fd`.
bool folderHeld(const QByteArray& path, const struct stat& st, int* fd) {
    const QByteArray lock = path + '/' + FolderLockName;
    *fd = ::open(lock.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (*fd < 0)
        // No lock file: held while the folder is young, its maker may be about to lock it.
        return errno != ENOENT || ::time(nullptr) - st.st_mtime < 60;
    if (::flock(*fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(*fd);
        *fd = -1;
        return true;
    }
    return false;
}
} // namespace

int RemoveFolders(const QString& folder, const QString& name) {
    const QDir dir(folder);
    int removed = 0;
    const QStringList entries =
        dir.entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (!IsTemporaryOf(entry, name))
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(entry));
        struct stat st;
        // lstat: a link of that name is not followed, and another user's folder is not ours
        if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
            continue;
        int fd = -1;
        if (folderHeld(path, st, &fd))
            continue;
        // QDir::removeRecursively does not follow links inside the folder.
        if (QDir(QFile::decodeName(path)).removeRecursively()) {
            Log::write(QStringLiteral("Übrig gebliebener temporärer Ordner entfernt: ") + entry);
            ++removed;
        }
        if (fd >= 0)
            ::close(fd);
    }
    return removed;
}

} // namespace TemporaryLeftovers
