#include "core/TemporaryCopy.h"

#include "core/FileFailure.h"
#include "core/TemporaryLeftovers.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TemporaryCopy::TemporaryCopy(const QString& target, Permissions permissions)
    : m_target(target), m_permissions(permissions) {}

TemporaryCopy::~TemporaryCopy() {
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_tmpName.isEmpty())
        ::unlink(QFile::encodeName(m_tmpName).constData());
}

int TemporaryCopy::FollowLinks(const QString& path, QString* end) {
    QByteArray name = QFile::encodeName(path);
    for (int links = 0;; ++links) {
        struct stat st;
        if (::lstat(name.constData(), &st) != 0) {
            if (errno != ENOENT)
                return errno;
            // Nothing there yet: the file is made at this place, which needs its folder.
            const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(name)).path());
            if (::stat(folder.constData(), &st) != 0)
                return errno;
            if (!S_ISDIR(st.st_mode))
                return ENOTDIR;
            break;
        }
        if (!S_ISLNK(st.st_mode))
            break;
        if (links == MaxLinks)
            return ELOOP;
        QByteArray to(st.st_size > 0 ? st.st_size + 1 : PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(name.constData(), to.data(), size_t(to.size()));
        if (n < 0)
            return errno;
        to.truncate(n);
        // A relative link leads from the folder it lies in.
        name = to.startsWith('/')
                   ? to
                   : QFile::encodeName(QFileInfo(QFile::decodeName(name)).path()) + '/' + to;
    }
    *end = QFile::decodeName(name);
    return 0;
}

int TemporaryCopy::Resolve(const QString& path, QString* file) {
    *file = path;
    // Every link on the way is followed, to the file at its end, which is made when it is not
    // there yet (a backup link that leads into a folder of its own before the first backup);
    // only a folder that is not there is a failure (ENOENT).
    if (const int error = FollowLinks(path, file))
        return error;
    struct stat st;
    if (::stat(QFile::encodeName(*file).constData(), &st) != 0)
        return errno == ENOENT ? 0 : errno; // a new file
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    // A file the user has made read-only is not replaced, by root neither, whom the system
    // lets write any file. Said as the file's protection, not the folder's.
    if (!(st.st_mode & S_IWUSR))
        return EPERM;
    if (::access(QFile::encodeName(*file).constData(), W_OK) != 0)
        return errno == EACCES ? EPERM : errno;
    return 0;
}

bool TemporaryCopy::Open() {
    m_error = Resolve(m_target, &m_file);
    if (m_error)
        return false;
    // The file is made with mode 0600 in the folder of the file it replaces, so the rename
    // stays on one file system; the system's own call, so that a failure keeps its number.
    QByteArray name = QFile::encodeName(TemporaryLeftovers::Template(m_file));
    m_fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (m_fd < 0) {
        m_error = errno;
        return false;
    }
    m_tmpName = QFile::decodeName(name);
    // A file that is replaced keeps its owner, and a file the user chose its permissions (made
    // readable by the group, it stays so). The owner first: changing it clears the set-id bits.
    struct stat st;
    if (::stat(QFile::encodeName(m_file).constData(), &st) == 0) {
        // Only root may give the file away; another user keeps what the system allows.
        if (::fchown(m_fd, st.st_uid, st.st_gid) != 0)
            (void)!::fchown(m_fd, uid_t(-1), st.st_gid);
        if (m_permissions == Permissions::KeptWhenReplaced &&
            ::fchmod(m_fd, st.st_mode & 07777) != 0) {
            m_error = errno;
            return false;
        }
    }
    return true;
}

int TemporaryCopy::Write(const char* data, qint64 size) {
    // straight to the file: a short write (a full disk) keeps its reason
    return FileFailure::WriteAll(m_fd, data, size);
}

int TemporaryCopy::Commit() {
    if (::fsync(m_fd) != 0)
        return errno;
    const int closed = ::close(m_fd);
    m_fd = -1;
    if (closed != 0 && errno != EINTR)
        return errno;
    // The system's rename replaces the file in one step.
    if (std::rename(QFile::encodeName(m_tmpName).constData(),
                    QFile::encodeName(m_file).constData()) != 0)
        return errno;
    m_tmpName.clear();
    // The new name is put on the disk with its folder; until then a power cut could bring the
    // old file back. The file is replaced by now: a folder that cannot be synced (some file
    // systems refuse it) changes nothing of that.
    const int folder = ::open(QFile::encodeName(QFileInfo(m_file).path()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return 0;
}

int TemporaryCopy::Save(const QString& target, const QByteArray& bytes, Permissions permissions) {
    TemporaryCopy file(target, permissions);
    if (!file.Open())
        return file.Error();
    const int error = file.Write(bytes.constData(), bytes.size());
    return error ? error : file.Commit();
}
