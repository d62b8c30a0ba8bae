#pragma once

#include <QString>
#include <QTemporaryFile>

// A file written whole or not at all. The bytes go to a temporary file beside the target, named
// as the program names its temporary files (core/TemporaryLeftovers) and readable by its owner
// only; Commit puts them on the disk and renames the temporary file over the target in one
// step. Until then the target is untouched, and a copy destroyed without Commit removes its
// temporary file. A link in the target's place is replaced by the file, never written through.
class TemporaryCopy {
public:
    explicit TemporaryCopy(const QString& target);
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;

    // Makes the temporary file; false with the system's text in ErrorString().
    bool Open();
    QString ErrorString() const { return m_tmp.errorString(); }
    // Appends `size` bytes; 0, or the system's error number.
    int Write(const char* data, qint64 size);
    // 0 when the target now holds what was written, or the system's error number.
    int Commit();

private:
    const QString m_target;
    QTemporaryFile m_tmp;
};
