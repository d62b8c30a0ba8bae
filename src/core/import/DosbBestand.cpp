/*
 * Splits a census file into its fixed-length records and reads four number fields from each by
 * byte offset. Records after a line of the wrong length are not read, and falscheLaenge tells
 * which line that was.
 */
#include "core/import/DosbBestand.h"

#include "core/ScanInt.h"
#include "core/import/DosbSaetze.h"

#include <QString>

namespace {
constexpr qsizetype BestandSatzLaenge = 86;

std::optional<int> zahl(const QByteArray& satz, qsizetype offset, qsizetype laenge) {
    return ScanInt(QString::fromLatin1(satz.mid(offset, laenge)));
}
} // namespace

DosbBestandDatei ReadDosbBestand(const QByteArray& datei) {
    const DosbSaetze saetze = ReadDosbSaetze(datei, BestandSatzLaenge);
    DosbBestandDatei out;
    out.falscheLaenge = saetze.falscheLaenge;
    for (const DosbSatz& s : saetze.saetze) {
        DosbBestandSatz b;
        b.zeile = s.zeile;
        b.sparten_nr = zahl(s.bytes, 26, 4);
        b.jahrgang = zahl(s.bytes, 34, 4);
        b.aktiv_mann = zahl(s.bytes, 38, 8);
        b.aktiv_frau = zahl(s.bytes, 54, 8);
        out.saetze.append(b);
    }
    return out;
}
