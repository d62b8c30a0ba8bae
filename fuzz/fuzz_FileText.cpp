// Any bytes as an imported text file: the encoding decided (UTF-8 with its mark, UTF-16 with its
// mark or told by its zero bytes in either byte order, else line by line UTF-8 or code page
// 1252), the lines split at LF, CR LF and a CR alone, the control characters dropped. Every line
// is numbered in order, holds no line end and decodes to a text without control characters
// other than tab; decoding line by line gives the lines' texts. Read as UTF-8 where it is and
// code page 1252 elsewhere, no byte becomes a replacement character.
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
        const QString zeile = text(z.bytes);
        for (const QChar c : zeile)
            if (c != u'\t' && c.category() == QChar::Other_Control)
                __builtin_trap();
        const QString gemischt = FileText::Utf8Else1252(z.bytes);
        if (zeile != FileText::OhneSteuerzeichen(gemischt) &&
            zeile != FileText::OhneSteuerzeichen(QString::fromUtf8(z.bytes)))
            __builtin_trap();
        if (gemischt.contains(QChar::ReplacementCharacter) && !z.bytes.contains("\xEF\xBF\xBD"))
            __builtin_trap();
    }
    return 0;
}
