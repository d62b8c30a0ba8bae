// Any bytes as a DOSB board file: no crash, no hang, records in line order before the line of
// the wrong length, texts trimmed, links of the known kinds only.
#include "core/import/DosbVorstand.h"

#include <cstddef>
#include <cstdint>

namespace {
bool getrimmt(const QString& s) {
    return s == s.trimmed();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const DosbVorstandDatei datei = ReadDosbVorstand(bytes, QDate(2026, 12, 14));
    int zeile = 0;
    for (const DosbVorstandSatz& s : datei.saetze) {
        if (s.zeile != zeile + 1)
            __builtin_trap();
        zeile = s.zeile;
        for (const QString* t : {&s.anrede, &s.Titel, &s.VorName, &s.NachName, &s.Strasse, &s.PLZ,
                                 &s.ORT, &s.Strasse2})
            if (!getrimmt(*t))
                __builtin_trap();
        if (s.Geschlecht.size() != 1 && s.Geschlecht != "Mann" && s.Geschlecht != "Frau")
            __builtin_trap();
        for (const auto& [art, text] : s.verbindungen)
            if (text.isEmpty() || !getrimmt(text) || art < 1 || art > 9 || art == 6 || art == 8)
                __builtin_trap();
    }
    if (datei.falscheLaenge != 0 && datei.falscheLaenge != zeile + 1)
        __builtin_trap();
    return 0;
}
