#include "core/Log.h"

#include "core/AppPaths.h"
#include "core/FileFailure.h"

#include <QDateTime>
#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void Log::write(const QString& line) {
    // A new log is readable by its owner only, and a log that an older start left readable by
    // others is made so. Only a plain file of that name is the log: a link in its place is not
    // followed (the line is then not written), so no other file is appended to or has its mode
    // changed; a pipe or a device is not waited for.
    const int fd = ::open(QFile::encodeName(AppPaths::logFile()).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        if (st.st_mode & (S_IRWXG | S_IRWXO | S_IXUSR))
            ::fchmod(fd, S_IRUSR | S_IWUSR);
        const QString stamp = QDateTime::currentDateTime().toString("dd.MM.yyyy HH:mm:ss");
        const QByteArray text = (stamp + " " + line + "\n").toUtf8();
        FileFailure::WriteAll(fd, text.constData(), text.size());
    }
    ::close(fd);
}
