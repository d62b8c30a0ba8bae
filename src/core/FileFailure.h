#pragma once

#include <QString>

// Why a file could not be written or read, in German, for the user's message. The cause is the
// system's error number, never a text (the system's and Qt's texts are translated, each in its
// own way): the common ones have a sentence of the program's own, any other keeps the system's
// text in parentheses.
namespace FileFailure {
QString Reason(int errorNumber);
// Why a file could not be written (core/TemporaryCopy): as Reason, but an entry that is not there
// is the file's folder, since a file that is not there is made.
QString WriteReason(int errorNumber);
// Why a file could not be read: as Reason, but a missing right or entry is the file's.
QString ReadReason(int errorNumber);

// Writes all of `size` bytes to an open file descriptor, past short writes. 0 when all was
// written, else the system's error number (Qt's buffered writes lose it on a short write).
int WriteAll(int fd, const char* data, qint64 size);
} // namespace FileFailure
