#pragma once

#include <QString>

// Why a file could not be written, in German, for the user's message. The system reports the
// reason as an error number (or Qt as the system's own text for it); the common ones have a
// sentence of their own, any other keeps the system's text.
namespace FileFailure {
QString Reason(int errorNumber);
// From the text of a failed QFile, QSaveFile or rename (the system's text of the error number).
QString Reason(const QString& systemText);
// Why a file could not be written (core/TemporaryCopy): as Reason, but an entry that is not there
// is the file's folder, since a file that is not there is made.
QString WriteReason(const QString& systemText);

// Writes all of `size` bytes to an open file descriptor, past short writes. 0 when all was
// written, else the system's error number (Qt's buffered writes lose it on a short write).
int WriteAll(int fd, const char* data, qint64 size);
} // namespace FileFailure
