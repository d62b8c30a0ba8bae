#include "core/import/FileText.h"

#include "core/import/Windows1252.h"

#include <QStringDecoder>

namespace {

const QByteArray Bom("\xEF\xBB\xBF");

// The byte order of a UTF-16 file, by its mark or by its zero bytes.
std::optional<QStringConverter::Encoding> utf16(const QByteArray& wholeFile) {
    if (wholeFile.startsWith("\xFF\xFE"))
        return QStringConverter::Utf16LE;
    if (wholeFile.startsWith("\xFE\xFF"))
        return QStringConverter::Utf16BE;
    return FileText::Utf16OhneMarke(wholeFile);
}

bool istUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes); // decodes when it becomes a text
    return !decoder.hasError();
}

// The length of the well-formed UTF-8 sequence at the start of `bytes` (no overlong form, no
// surrogate, nothing beyond U+10FFFF); 0 when none starts there.
qsizetype utf8Folge(QByteArrayView bytes) {
    const auto b = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const auto folge = [&](qsizetype i, unsigned char von = 0x80, unsigned char bis = 0xBF) {
        return i < bytes.size() && b(i) >= von && b(i) <= bis;
    };
    const unsigned char c = b(0);
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        return folge(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        const bool zweite = c == 0xE0   ? folge(1, 0xA0)
                            : c == 0xED ? folge(1, 0x80, 0x9F)
                                        : folge(1);
        return zweite && folge(2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const bool zweite = c == 0xF0   ? folge(1, 0x90)
                            : c == 0xF4 ? folge(1, 0x80, 0x8F)
                                        : folge(1);
        return zweite && folge(2) && folge(3) ? 4 : 0;
    }
    return 0;
}

} // namespace

FileText::FileText(const QByteArray& wholeFile) {
    // A file that says it is UTF-8 is read so even where a byte is broken: the broken byte
    // becomes a replacement character, the rest keeps its letters.
    m_utf8 = wholeFile.startsWith(Bom) || utf16(wholeFile).has_value();
}

QString FileText::operator()(const QByteArray& bytes) const {
    return OhneSteuerzeichen(m_utf8 ? QString::fromUtf8(bytes) : Utf8Else1252(bytes));
}

QByteArray FileText::OhneBom(const QByteArray& wholeFile) {
    if (const auto order = utf16(wholeFile)) {
        // A broken last byte becomes a replacement character.
        const bool mark = wholeFile.startsWith("\xFF\xFE") || wholeFile.startsWith("\xFE\xFF");
        QStringDecoder decode(*order);
        return QString(decode(mark ? wholeFile.sliced(2) : wholeFile)).toUtf8();
    }
    return wholeFile.startsWith(Bom) ? wholeFile.sliced(Bom.size()) : wholeFile;
}

QString FileText::OhneSteuerzeichen(QString text) {
    text.removeIf([](QChar c) { return c != u'\t' && c.category() == QChar::Other_Control; });
    return text;
}

QString FileText::Utf8Else1252(QByteArrayView bytes) {
    // a mark at the start of a line is no part of it
    QString text = Utf8Sonst(bytes, Einzelbyte::Windows1252);
    if (bytes.startsWith(Bom))
        text.remove(0, 1);
    return text;
}

QString FileText::Utf8Sonst(QByteArrayView bytes, Einzelbyte einzelbyte, QList<qsizetype>* single) {
    // every character as it stands, a U+FEFF too (QString::fromUtf8 would drop one that begins
    // a piece)
    const auto utf8 = [](QByteArrayView piece) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                         QStringDecoder::Flag::ConvertInitialBom);
        return QString(decoder.decode(piece));
    };
    if (istUtf8(bytes))
        return utf8(bytes);
    QString out;
    out.reserve(bytes.size());
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        // The longest stretch of whole UTF-8 sequences from here, then one byte that begins none.
        qsizetype ende = pos;
        while (ende < bytes.size()) {
            const qsizetype n = utf8Folge(bytes.sliced(ende));
            if (n == 0)
                break;
            ende += n;
        }
        out += utf8(bytes.sliced(pos, ende - pos));
        if (ende < bytes.size()) {
            if (single)
                single->append(out.size());
            const QByteArrayView byte = bytes.sliced(ende, 1);
            out += einzelbyte == Einzelbyte::Windows1252 ? FromWindows1252(byte)
                                                         : QString::fromLatin1(byte);
        }
        pos = ende + 1;
    }
    return out;
}

std::optional<QStringConverter::Encoding> FileText::Utf16OhneMarke(QByteArrayView bytes) {
    const qsizetype paare = bytes.size() / 2;
    if (paare == 0)
        return std::nullopt;
    qsizetype nullVorn = 0;   // the first byte of a pair is zero
    qsizetype nullHinten = 0; // the second byte of a pair is zero
    for (qsizetype i = 0; i < paare; ++i) {
        nullVorn += bytes[2 * i] == 0;
        nullHinten += bytes[2 * i + 1] == 0;
    }
    // A quarter of the pairs with the high byte zero, the other byte zero at most in one pair
    // of eight of those (a NUL, a character such as U+0100).
    const auto passt = [paare](qsizetype hoch, qsizetype tief) {
        return hoch * 4 >= paare && tief * 8 <= hoch;
    };
    if (passt(nullHinten, nullVorn))
        return QStringConverter::Utf16LE;
    if (passt(nullVorn, nullHinten))
        return QStringConverter::Utf16BE;
    return std::nullopt;
}
