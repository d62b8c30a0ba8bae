/*
 * Turns an errno value into a German reason. The read or write wording is tried first, then the
 * fixed table, then the system's own text. WriteAll keeps writing until every byte is out and
 * returns errno rather than losing it.
 */
#include "core/FileFailure.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace FileFailure {

namespace {
struct Known {
    int number;
    const char* text;
};
// Searched in order; an errno value not listed here falls through to the system's text.
constexpr Known KnownReasons[] = {
    {ENOSPC, "Der Datenträger ist voll"},
    {EDQUOT, "Der zugeteilte Speicherplatz auf dem Datenträger ist erschöpft"},
    {EFBIG, "Die Datei überschreitet die erlaubte Größe"},
    {EROFS, "Der Datenträger ist schreibgeschützt"},
    {EACCES, "Keine Berechtigung zum Schreiben in diesem Ordner"},
    {EPERM, "Der Ordner oder die Datei ist schreibgeschützt"},
    {ENOENT, "Der Ordner oder die Datei ist nicht vorhanden"},
    {ENOTDIR, "Ein Teil des Pfades ist kein Ordner"},
    {EISDIR, "An der Stelle der Datei liegt ein Ordner"},
    {EIO, "Ein- oder Ausgabefehler des Datenträgers"},
};

QString systemText(int number) {
    return QString::fromLocal8Bit(std::strerror(number));
}
} // namespace

QString Reason(int errorNumber) {
    // Zero carries no cause, so no system text is asked for.
    if (errorNumber == 0)
        return QStringLiteral("Unbekannter Fehler");
    for (const Known& k : KnownReasons)
        if (k.number == errorNumber)
            return QString::fromUtf8(k.text);
    return QStringLiteral("Fehler des Systems (%1)").arg(systemText(errorNumber));
}

QString WriteReason(int errorNumber) {
    if (errorNumber == ENOENT)
        return QStringLiteral("Der Ordner der Datei ist nicht vorhanden");
    return Reason(errorNumber);
}

QString ReadReason(int errorNumber) {
    if (errorNumber == EACCES || errorNumber == EPERM)
        return QStringLiteral("Keine Berechtigung zum Lesen der Datei");
    if (errorNumber == ENOENT)
        return QStringLiteral("Die Datei ist nicht vorhanden");
    return Reason(errorNumber);
}

int WriteAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            // A signal interrupted the call before any byte was written, so the same chunk is
            // tried again.
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A write that makes no progress would loop forever, so it counts as an I/O error.
        if (n == 0)
            return EIO;
        data += n;
        size -= n;
    }
    return 0;
}

} // namespace FileFailure
