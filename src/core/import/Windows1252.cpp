/*
 * Converts between code page 1252 bytes and Qt text, one character per byte in both directions.
 * Both functions share the table for bytes 0x80 to 0x9F, and every other byte value stands for the
 * character of the same number.
 */
#include "core/import/Windows1252.h"

namespace {

// The characters of 0x80 to 0x9F.
constexpr char16_t Bereich80[32] = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178'};

} // namespace

QString FromWindows1252(QByteArrayView bytes) {
    // The text is sized once to the byte count and filled through a pointer. For example, byte
    // 0xE9 lies outside the table and becomes U+00E9.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = (b >= 0x80 && b < 0xA0) ? QChar(Bereich80[b - 0x80]) : QChar(b);
    }
    return text;
}

QByteArray ToWindows1252(QStringView text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        char b = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            b = char(u);
        } else {
            // Linear search of the 32 entries. Without a match b keeps '?', and so does each half
            // of a surrogate pair.
            for (int i = 0; i < 32; ++i)
                if (Bereich80[i] == u)
                    b = char(0x80 + i);
        }
        *out++ = b;
    }
    return bytes;
}
