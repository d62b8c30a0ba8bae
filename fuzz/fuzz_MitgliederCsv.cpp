// Any bytes as a CSV member list: no crash, no hang, every line accounted for.
#include "core/import/MitgliederCsv.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<CsvZeile> zeilen = ReadMitgliederCsv(bytes, 2026);
    for (const CsvZeile& z : zeilen)
        if (z.art == CsvZeile::Art::Mitglied &&
            (!z.mitglied.Jahr || *z.mitglied.Jahr < 1880 || *z.mitglied.Jahr > 2025))
            __builtin_trap();
    return 0;
}
