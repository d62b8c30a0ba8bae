// Any bytes as a DOSB census file: no crash, no hang, records in line order before the line
// of the wrong length.
#include "core/import/DosbBestand.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const DosbBestandDatei datei = ReadDosbBestand(bytes);
    int zeile = 0;
    for (const DosbBestandSatz& s : datei.saetze) {
        if (s.zeile != zeile + 1)
            __builtin_trap();
        zeile = s.zeile;
        if (s.sparten_nr && (*s.sparten_nr > 9999 || *s.sparten_nr < -999))
            __builtin_trap();
    }
    if (datei.falscheLaenge != 0 && datei.falscheLaenge != zeile + 1)
        __builtin_trap();
    if (qsizetype(datei.saetze.size()) * 86 > bytes.size())
        __builtin_trap();
    return 0;
}
