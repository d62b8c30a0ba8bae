#include "core/import/FileText.h"

#include "core/import/Windows1252.h"

#include <QStringDecoder>

namespace {

const QByteArray Bom("\xEF\xBB\xBF");

// A UTF-16 file with its byte-order mark in either byte order.
bool istUtf16(const QByteArray& wholeFile) {
    return wholeFile.startsWith("\xFF\xFE") || wholeFile.startsWith("\xFE\xFF");
}

} // namespace

FileText::FileText(const QByteArray& wholeFile) {
    // A file that says it is UTF-8 is read so even where a byte is broken: the broken byte
    // becomes a replacement character, the rest keeps its letters. Without the mark, bytes
    // that are not UTF-8 would become replacement characters and not come back.
    m_utf8 = wholeFile.startsWith(Bom) || istUtf16(wholeFile) ||
             QString::fromUtf8(wholeFile).toUtf8() == wholeFile;
}

QString FileText::operator()(const QByteArray& bytes) const {
    return OhneSteuerzeichen(m_utf8 ? QString::fromUtf8(bytes) : FromWindows1252(bytes));
}

QByteArray FileText::OhneBom(const QByteArray& wholeFile) {
    if (istUtf16(wholeFile)) {
        // The mark tells the byte order; a broken last byte becomes a replacement character.
        QStringDecoder decode(wholeFile.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                               : QStringConverter::Utf16BE);
        return QString(decode(wholeFile.sliced(2))).toUtf8();
    }
    return wholeFile.startsWith(Bom) ? wholeFile.sliced(Bom.size()) : wholeFile;
}

QString FileText::OhneSteuerzeichen(QString text) {
    text.removeIf([](QChar c) { return c != u'\t' && c.category() == QChar::Other_Control; });
    return text;
}
