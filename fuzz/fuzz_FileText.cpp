// Any bytes as an imported text file: the encoding decided (UTF-8 with or without its mark,
// UTF-16 with its mark in either byte order, code page 1252), the lines split at LF, CR LF and a
// CR alone, the control characters dropped. Every line is numbered in order, holds no line end
// and decodes to a text without control characters other than tab.
#include "core/import/DateiZeilen.h"
#include "core/import/FileText.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const FileText text(bytes);
    int nummer = 0;
    for (const DateiZeile& z : NichtLeereZeilen(FileText::OhneBom(bytes))) {
        if (z.zeile != ++nummer || z.bytes.isEmpty() || z.bytes.contains('\n') ||
            z.bytes.contains('\r'))
            __builtin_trap();
        for (const QChar c : text(z.bytes))
            if (c != u'\t' && c.category() == QChar::Other_Control)
                __builtin_trap();
    }
    return 0;
}
