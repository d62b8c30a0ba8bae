#include "core/TemporaryCopy.h"

#include "core/FileFailure.h"
#include "core/TemporaryLeftovers.h"

#include <QFile>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

TemporaryCopy::TemporaryCopy(const QString& target) : m_target(target) {}

int TemporaryCopy::Resolve(const QString& path, QString* file) {
    const QByteArray name = QFile::encodeName(path);
    *file = path;
    struct stat st;
    if (::lstat(name.constData(), &st) != 0)
        return errno == ENOENT ? 0 : errno; // a new file
    if (S_ISLNK(st.st_mode)) {
        // Every link on the way is followed; one that leads nowhere fails here (ENOENT): a
        // file made in its place could land on a disk that is not there.
        char real[PATH_MAX];
        if (!::realpath(name.constData(), real))
            return errno;
        *file = QFile::decodeName(real);
        if (::stat(real, &st) != 0)
            return errno;
    }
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
    // QTemporaryFile makes the file with mode 0600 in the folder of the file it replaces, so the
    // rename stays on one file system.
    m_tmp.setFileTemplate(TemporaryLeftovers::Template(m_file));
    return m_tmp.open();
}

QString TemporaryCopy::ErrorString() const {
    return m_error ? QString::fromLocal8Bit(std::strerror(m_error)) : m_tmp.errorString();
}

int TemporaryCopy::Write(const char* data, qint64 size) {
    // straight to the file: a short write (a full disk) keeps its reason
    return FileFailure::WriteAll(m_tmp.handle(), data, size);
}

int TemporaryCopy::Commit() {
    if (::fsync(m_tmp.handle()) != 0)
        return errno;
    m_tmp.close();
    // QFile::rename refuses to replace an existing file; the system's rename replaces it in
    // one step.
    if (std::rename(QFile::encodeName(m_tmp.fileName()).constData(),
                    QFile::encodeName(m_file).constData()) != 0)
        return errno;
    m_tmp.setAutoRemove(false);
    return 0;
}

QString TemporaryCopy::Save(const QString& target, const QByteArray& bytes) {
    TemporaryCopy file(target);
    if (!file.Open())
        return file.ErrorString();
    int error = file.Write(bytes.constData(), bytes.size());
    if (!error)
        error = file.Commit();
    return error ? QString::fromLocal8Bit(std::strerror(error)) : QString();
}
