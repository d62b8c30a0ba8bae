#include "core/TemporaryCopy.h"

#include "core/FileFailure.h"
#include "core/TemporaryLeftovers.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

TemporaryCopy::TemporaryCopy(const QString& target)
    : m_target(target), m_tmp(TemporaryLeftovers::Template(target)) {}

bool TemporaryCopy::Open() {
    // QTemporaryFile makes the file with mode 0600, so the rename stays on one file system.
    return m_tmp.open();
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
                    QFile::encodeName(m_target).constData()) != 0)
        return errno;
    m_tmp.setAutoRemove(false);
    return 0;
}
