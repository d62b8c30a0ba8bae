/*
 * Sets or clears the file system's immutable flag on a path through the FS_IOC_GETFLAGS and
 * FS_IOC_SETFLAGS ioctls; the constructor sets it, and the destructor clears it only where setting
 * it succeeded.
 */
#include "support/WriteProtect.h"

#include <QFile>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {
bool setImmutable(const QString& path, bool on) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // The flags are read first so that only the immutable bit changes and the file's other
        // attribute flags stay as they were.
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}
} // namespace

WriteProtect::WriteProtect(const QString& path) : m_path(path), m_on(setImmutable(path, true)) {}

WriteProtect::~WriteProtect() {
    if (m_on)
        setImmutable(m_path, false);
}
