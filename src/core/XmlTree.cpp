#include "core/XmlTree.h"

#include "core/import/FileText.h"
#include "core/import/Windows1252.h"

#include <QHash>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace {

const XmlNode& emptyNode() {
    static const XmlNode empty;
    return empty;
}

// Our documents need fewer than ten levels; a deeper document is refused before its tree
// grows deep enough to make walking or destroying it a risk.
constexpr int MaxDepth = 256;

QString tooDeep() {
    return QStringLiteral("Das Dokument ist tiefer als %1 Ebenen verschachtelt.").arg(MaxDepth);
}

// ---- decoding: the document's bytes as characters, before the markup is read

// The encoding the XML declaration at the start of `bytes` names, lower case; empty without
// one. The declaration is ASCII in every encoding read here but UTF-16.
QByteArray declaredEncoding(QByteArrayView bytes) {
    if (!bytes.startsWith("<?xml"))
        return {};
    const qsizetype end = bytes.indexOf("?>");
    const QByteArrayView decl = bytes.first(end < 0 ? bytes.size() : end);
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    qsizetype i = decl.indexOf("encoding");
    if (i < 0)
        return {};
    i += 8;
    while (i < decl.size() && blank(decl[i]))
        ++i;
    if (i >= decl.size() || decl[i] != '=')
        return {};
    ++i;
    while (i < decl.size() && blank(decl[i]))
        ++i;
    if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\''))
        return {};
    const qsizetype close = decl.indexOf(decl[i], i + 1);
    if (close < 0)
        return {};
    return decl.sliced(i + 1, close - i - 1).toByteArray().toLower();
}

bool bytesAreUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes); // decodes when it becomes a text
    return !decoder.hasError();
}

// UTF-16 of whole code units, every surrogate in a pair.
bool bytesAreUtf16(QByteArrayView bytes, bool littleEndian) {
    if (bytes.size() % 2 != 0)
        return false;
    bool highBefore = false; // the unit before is a high surrogate waiting for its low one
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        const uchar first = uchar(bytes[i]);
        const uchar second = uchar(bytes[i + 1]);
        const uint unit = littleEndian ? first | uint(second) << 8 : uint(first) << 8 | second;
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (low != highBefore)
            return false;
        highBefore = high;
    }
    return !highBefore;
}

// Whether every byte is part of a character of that encoding: no byte would be decoded as a
// replacement character.
bool bytesAreIn(QByteArrayView bytes, XmlEncoding encoding) {
    switch (encoding) {
    case XmlEncoding::Latin1:
    case XmlEncoding::Windows1252:
    case XmlEncoding::Utf8ElseLatin1:
    case XmlEncoding::Utf8Else1252:
        return true;
    case XmlEncoding::Utf8:
        return bytesAreUtf8(bytes);
    case XmlEncoding::Utf16LE:
    case XmlEncoding::Utf16BE:
        return bytesAreUtf16(bytes, encoding == XmlEncoding::Utf16LE);
    }
    return true;
}

// UTF-8 up to its last bytes, which begin a sequence that is not complete: the bytes end in the
// middle of a character.
bool utf8EndsMidCharacter(QByteArrayView bytes) {
    for (qsizetype k = 1; k <= 3 && k <= bytes.size(); ++k) {
        const uchar lead = uchar(bytes[bytes.size() - k]);
        const qsizetype length = lead >= 0xF0 && lead <= 0xF4   ? 4
                                 : lead >= 0xE0 && lead <= 0xEF ? 3
                                 : lead >= 0xC2 && lead <= 0xDF ? 2
                                                                : 0;
        if (length == 0)
            continue; // a continuation byte, or no lead byte at all
        if (k >= length)
            return false;
        for (qsizetype i = bytes.size() - k + 1; i < bytes.size(); ++i)
            if ((uchar(bytes[i]) & 0xC0) != 0x80)
                return false;
        return bytesAreUtf8(bytes.first(bytes.size() - k));
    }
    return false;
}

// The bytes of whole UTF-16 characters at the start of `bytes`, where only an odd last byte or
// a high surrogate without its pair at the end keeps them from being UTF-16; -1 else.
qsizetype utf16WholeCharacters(QByteArrayView bytes, bool littleEndian) {
    qsizetype size = bytes.size() & ~qsizetype(1);
    if (size >= 2) {
        const uchar first = uchar(bytes[size - 2]);
        const uchar second = uchar(bytes[size - 1]);
        const uint unit = littleEndian ? first | uint(second) << 8 : uint(first) << 8 | second;
        if (unit >= 0xD800 && unit <= 0xDBFF)
            size -= 2;
    }
    if (size == bytes.size() || !bytesAreUtf16(bytes.first(size), littleEndian))
        return -1;
    return size;
}

// The decoders keep a byte-order mark at the start of what they decode as the character
// U+FEFF: a second mark after the first is seen and counted (afterMark), never dropped unseen.
QString decodeAs(QByteArrayView bytes, XmlEncoding encoding, QList<qsizetype>* single) {
    const auto decode = [&](QStringDecoder::Encoding e) {
        QStringDecoder decoder(e, QStringDecoder::Flag::Stateless |
                                      QStringDecoder::Flag::ConvertInitialBom);
        return QString(decoder.decode(bytes));
    };
    switch (encoding) {
    case XmlEncoding::Latin1:
        return QString::fromLatin1(bytes);
    case XmlEncoding::Windows1252:
        return FromWindows1252(bytes);
    case XmlEncoding::Utf8:
        return decode(QStringDecoder::Utf8);
    case XmlEncoding::Utf8ElseLatin1:
        return FileText::Utf8Sonst(bytes, FileText::Einzelbyte::Latin1, single);
    case XmlEncoding::Utf8Else1252:
        return FileText::Utf8Sonst(bytes, FileText::Einzelbyte::Windows1252, single);
    case XmlEncoding::Utf16LE:
        return decode(QStringDecoder::Utf16LE);
    case XmlEncoding::Utf16BE:
        return decode(QStringDecoder::Utf16BE);
    }
    return QString::fromLatin1(bytes);
}

struct Decoded {
    QString text;
    XmlEncoding encoding = XmlEncoding::Latin1;
    qsizetype markBytes = 0; // the byte-order mark before the text's bytes
    bool secondMark = false; // a mark at the start of the decoded text was taken away
    // Utf8Else…: the places in the text (a second mark counted) of the characters read from a
    // single byte, ascending
    QList<qsizetype> single;
    QString markNotFitting;        // the encoding of a mark passed over, as its bytes are not in it
    bool endsMidCharacter = false; // the bytes end in the middle of a character
    qsizetype cutBytes = 0;        // the bytes of that character, left out of the text
};

// Sequence by sequence: UTF-8 where the bytes are, else each byte as the single-byte code says.
XmlEncoding sequenceBySequence(XmlReading reading) {
    return reading == XmlReading::Latin1 ? XmlEncoding::Utf8ElseLatin1 : XmlEncoding::Utf8Else1252;
}

// The one decision of a document's encoding, for every reader of documents and for the copy
// without an element's content.
Decoded decodeDocument(const QByteArray& bytes, XmlReading reading) {
    // A byte-order mark decides: what follows it is in that encoding, whatever it declares.
    // Where the bytes after it are not in that encoding (a UTF-8 mark before ISO-8859-1 bytes),
    // the mark is passed over and the document read as one without it: by its declaration,
    // else by the reader's rule. So no byte becomes a replacement character.
    QByteArrayView rest(bytes);
    std::optional<XmlEncoding> encoding;
    qsizetype mark = 0;
    if (rest.startsWith("\xEF\xBB\xBF")) {
        encoding = XmlEncoding::Utf8;
        mark = 3;
    } else if (rest.startsWith("\xFF\xFE")) {
        encoding = XmlEncoding::Utf16LE;
        mark = 2;
    } else if (rest.startsWith("\xFE\xFF")) {
        encoding = XmlEncoding::Utf16BE;
        mark = 2;
    } else if (rest.startsWith(QByteArrayView("<\0?\0", 4))) {
        encoding = XmlEncoding::Utf16LE; // a UTF-16 declaration without the mark
    } else if (rest.startsWith(QByteArrayView("\0<\0?", 4))) {
        encoding = XmlEncoding::Utf16BE;
    } else if (reading == XmlReading::Utf8Else1252) {
        // an imported file in UTF-16 without mark and declaration, told by its zero bytes
        if (const auto order = FileText::Utf16OhneMarke(rest))
            encoding =
                *order == QStringConverter::Utf16LE ? XmlEncoding::Utf16LE : XmlEncoding::Utf16BE;
    }
    rest = rest.sliced(mark);
    Decoded out;
    out.encoding = XmlEncoding::Latin1;
    out.markBytes = mark;
    if (encoding && (*encoding == XmlEncoding::Utf16LE || *encoding == XmlEncoding::Utf16BE) &&
        !bytesAreIn(rest, *encoding)) {
        // UTF-16 cut in the middle of a character: its markup shows in the whole characters
        const bool le = *encoding == XmlEncoding::Utf16LE;
        const qsizetype whole = utf16WholeCharacters(rest, le);
        if (whole >= 0 &&
            decodeAs(rest.first(std::min<qsizetype>(whole, 2)), *encoding, nullptr) == u"<") {
            out.endsMidCharacter = true;
            out.cutBytes = rest.size() - whole;
            rest = rest.first(whole);
        }
    }
    if (encoding && !bytesAreIn(rest, *encoding)) {
        if (mark > 0)
            out.markNotFitting =
                *encoding == XmlEncoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("UTF-16");
        encoding.reset();
    }
    const XmlEncoding singleByte =
        reading == XmlReading::Latin1 ? XmlEncoding::Latin1 : XmlEncoding::Windows1252;
    if (!encoding) {
        const QByteArray name = declaredEncoding(rest);
        if (name.isEmpty() || name == "utf-8" || name == "utf8") {
            // UTF-8 said or taken for granted: sequence by sequence where the bytes are not all
            // UTF-8
            encoding = sequenceBySequence(reading);
        } else if (name == "iso-8859-1" || name == "iso_8859-1" || name == "iso8859-1" ||
                   name == "latin1" || name == "latin-1" || name == "l1" || name == "cp819" ||
                   name == "ibm819" || name == "iso-ir-100" || name == "us-ascii" ||
                   name == "ascii") {
            encoding = singleByte;
        } else if (name == "windows-1252" || name == "cp1252" || name == "x-cp1252") {
            encoding = XmlEncoding::Windows1252;
        } else {
            // a name not known here: the reader's rule
            encoding =
                reading == XmlReading::Latin1 ? XmlEncoding::Latin1 : sequenceBySequence(reading);
        }
    }
    out.text = decodeAs(rest, *encoding, &out.single);
    // read sequence by sequence without a single byte: UTF-8
    if ((*encoding == XmlEncoding::Utf8ElseLatin1 || *encoding == XmlEncoding::Utf8Else1252) &&
        out.single.isEmpty())
        encoding = XmlEncoding::Utf8;
    if ((*encoding == XmlEncoding::Utf8 || *encoding == XmlEncoding::Utf8ElseLatin1 ||
         *encoding == XmlEncoding::Utf8Else1252) &&
        utf8EndsMidCharacter(rest))
        out.endsMidCharacter = true;
    out.encoding = *encoding;
    // a second mark
    out.secondMark = out.text.startsWith(QChar(0xFEFF));
    if (out.secondMark)
        out.text.remove(0, 1);
    return out;
}

// ---- character references

// Character references to control characters (other than tab, line feed and carriage return)
// travel through the parser as two private-use characters: the marker U+E000 followed by
// U+E000 + code. A real U+E000, from a reference or written as it is, travels as the marker
// twice; every other character stays itself.
constexpr char16_t Marker = 0xE000;

bool isMappedControl(uint code) {
    return code > 0 && code < 32 && code != 9 && code != 10 && code != 13;
}

// The value of the character reference that starts at `pos` ("&#...;"), and its length;
// false when there is none there (the parser then judges the text).
bool readReference(const QString& text, qsizetype pos, uint& code, qsizetype& length) {
    const qsizetype n = text.size();
    qsizetype i = pos + 2;
    const bool hex = i < n && text[i] == u'x';
    if (hex)
        ++i;
    const qsizetype digitsFrom = i;
    quint64 value = 0;
    for (; i < n; ++i) {
        const char16_t d = text[i].unicode();
        int digit;
        if (d >= u'0' && d <= u'9')
            digit = d - u'0';
        else if (hex && d >= u'a' && d <= u'f')
            digit = d - u'a' + 10;
        else if (hex && d >= u'A' && d <= u'F')
            digit = d - u'A' + 10;
        else
            break;
        // beyond the last code point: left for the parser to refuse
        value = std::min<quint64>(value * (hex ? 16 : 10) + quint64(digit), 0x110000);
    }
    if (i == digitsFrom || i >= n || text[i] != u';')
        return false;
    code = uint(value);
    length = i + 1 - pos;
    return true;
}

// Where mapReferences made the text longer or shorter: from out[mapped] on, the mapped text
// goes on as the decoded text does from its character `decoded`.
struct Anchor {
    qsizetype mapped;
    qsizetype decoded;
};

// Rewrites the character references of the markup and the character data that the parser
// would refuse (control characters) or that would collide with the marker; "&#0;" is dropped.
// Comments, CDATA sections and processing instructions are copied as they stand. A marker
// written as a character is doubled everywhere (CDATA sections included). One pass; each
// rewrite is noted in `anchors` when it is given.
QString mapReferences(const QString& text, QList<Anchor>* anchors = nullptr) {
    const bool markers = text.contains(QChar(Marker));
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto moved = [&] {
        if (anchors)
            anchors->append({out.size(), i});
    };
    // text[i] as it stands, a marker doubled
    const auto copyOne = [&] {
        const QChar c = text[i++];
        out += c;
        if (c == QChar(Marker)) {
            out += c;
            moved();
        }
    };
    const auto copyThrough = [&](const QString& end) {
        const qsizetype stop = text.indexOf(end, i);
        const qsizetype to = stop < 0 ? n : stop + end.size();
        if (!markers) {
            out += QStringView(text).mid(i, to - i);
            i = to;
        }
        while (i < to)
            copyOne();
    };
    while (i < n) {
        const QChar c = text[i];
        if (c == u'<') {
            const QStringView rest = QStringView(text).mid(i);
            if (rest.startsWith(u"<!--")) {
                copyThrough(QStringLiteral("-->"));
                continue;
            }
            if (rest.startsWith(u"<![CDATA[")) {
                copyThrough(QStringLiteral("]]>"));
                continue;
            }
            if (rest.startsWith(u"<?")) {
                copyThrough(QStringLiteral("?>"));
                continue;
            }
        } else if (c == u'&' && i + 1 < n && text[i + 1] == u'#') {
            uint code = 0;
            qsizetype length = 0;
            if (readReference(text, i, code, length)) {
                if (code == 0) {
                    i += length;
                    moved();
                    continue;
                }
                if (isMappedControl(code) || code == Marker) {
                    const uint second = code == Marker ? Marker : Marker + code;
                    out += QStringLiteral("&#xe000;&#x%1;").arg(second, 0, 16);
                    i += length;
                    moved();
                    continue;
                }
            }
        }
        if (markers) {
            copyOne();
            continue;
        }
        // up to the next place where a rewrite may begin, in one piece
        qsizetype next = i + 1;
        while (next < n && text[next] != u'<' && text[next] != u'&')
            ++next;
        out += QStringView(text).mid(i, next - i);
        i = next;
    }
    return out;
}

// The parser's text back with the characters that mapReferences stood in for.
QString unmapReferences(const QString& s) {
    if (!s.contains(QChar(Marker)))
        return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QChar(Marker) && i + 1 < s.size()) {
            const uint next = s[i + 1].unicode();
            if (next == Marker || (next > Marker && isMappedControl(next - Marker))) {
                out += QChar(char16_t(next == Marker ? Marker : next - Marker));
                ++i;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

} // namespace

namespace {

// The place in the decoded text of a place in the mapped one. `atStart`: the place where a
// piece begins, before any dropped reference that stands there; else after it.
qsizetype decodedPlace(const QList<Anchor>& anchors, qsizetype mapped, bool atStart) {
    const auto after =
        atStart ? std::lower_bound(anchors.cbegin(), anchors.cend(), mapped,
                                   [](const Anchor& a, qsizetype m) { return a.mapped < m; })
                : std::upper_bound(anchors.cbegin(), anchors.cend(), mapped,
                                   [](qsizetype m, const Anchor& a) { return m < a.mapped; });
    if (after == anchors.cbegin())
        return mapped;
    const Anchor& a = *(after - 1);
    return a.decoded + (mapped - a.mapped);
}

// The number of bytes the characters take in the encoding they were decoded from; for text read
// sequence by sequence, counted as UTF-8 (the characters read from single bytes are counted
// apart).
qsizetype byteLength(QStringView text, XmlEncoding encoding) {
    switch (encoding) {
    case XmlEncoding::Latin1:
    case XmlEncoding::Windows1252:
        return text.size();
    case XmlEncoding::Utf16LE:
    case XmlEncoding::Utf16BE:
        return 2 * text.size();
    case XmlEncoding::Utf8:
    case XmlEncoding::Utf8ElseLatin1:
    case XmlEncoding::Utf8Else1252:
        return text.toUtf8().size();
    }
    return text.size();
}

// The bytes a text read sequence by sequence was read from: UTF-8, but the characters at the
// places `single` (ascending) each one byte of the single-byte code.
QByteArray bytesBack(QStringView text, const QList<qsizetype>& single, XmlEncoding encoding) {
    QByteArray out;
    qsizetype from = 0;
    for (const qsizetype place : single) {
        out += text.mid(from, place - from).toUtf8();
        const QStringView one = text.mid(place, 1);
        out += encoding == XmlEncoding::Utf8Else1252 ? ToWindows1252(one) : one.toLatin1();
        from = place + 1;
    }
    return out + text.mid(from).toUtf8();
}

using Places = QList<std::pair<qsizetype, qsizetype>>;

// The contents of the elements of one name as the reader meets them, as pairs of places in the
// mapped text: after the start tag's ">" up to the end tag's "<"; an element inside such an
// element is part of its content, an empty one (<name/>, <name></name>) has none.
class ContentPlaces {
public:
    explicit ContentPlaces(const QString& name) : m_name(name) {}
    void start(const QXmlStreamReader& reader) {
        if (m_inside > 0)
            ++m_inside;
        else if (reader.name() == m_name) {
            m_inside = 1;
            m_from = reader.characterOffset();
        }
    }
    void end(const QXmlStreamReader& reader, const QString& mapped) {
        if (m_inside > 0 && --m_inside == 0) {
            const qsizetype to = mapped.lastIndexOf(u'<', reader.characterOffset() - 1);
            if (to > m_from) // else <name/>
                m_places.append({m_from, to});
        }
    }
    const Places& places() const { return m_places; }

private:
    QString m_name;
    int m_inside = 0; // depth within an element of that name
    qsizetype m_from = 0;
    Places m_places;
};

// The contents of the elements of that name in a mapped text. Throws XmlError where the parse
// of ParseXml does.
Places contentPlaces(const QString& mapped, const QString& name) {
    QXmlStreamReader reader(mapped);
    ContentPlaces contents(name);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (depth++ >= MaxDepth)
                throw XmlError{tooDeep()};
            contents.start(reader);
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            contents.end(reader, mapped);
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        throw XmlError{reader.errorString()};
    return contents.places();
}

// The document's bytes without the contents found in the reading `decoded` (whose references
// were mapped as `anchors` say), or why they cannot be made.
void cutContents(const QByteArray& bytes, const Decoded& decoded, const QList<Anchor>& anchors,
                 const Places& contents, XmlWithout& without) {
    const QByteArrayView rest = QByteArrayView(bytes).sliced(decoded.markBytes);
    // A byte's place is told from the characters before it only where they decoded without
    // loss: one byte each, two each, or UTF-8 that gives the same bytes back.
    const QString whole = decoded.secondMark ? QChar(0xFEFF) + decoded.text : decoded.text;
    const bool bySequence = decoded.encoding == XmlEncoding::Utf8ElseLatin1 ||
                            decoded.encoding == XmlEncoding::Utf8Else1252;
    const bool lossless =
        bySequence
            ? QByteArrayView(bytesBack(whole, decoded.single, decoded.encoding)) == rest
            : byteLength(whole, decoded.encoding) == rest.size() &&
                  (decoded.encoding != XmlEncoding::Utf8 || QByteArrayView(whole.toUtf8()) == rest);
    if (!lossless) {
        without.failure = XmlWithout::Failure::BytePlaces;
        return;
    }
    QByteArray out;
    out.reserve(bytes.size());
    const qsizetype second = decoded.secondMark ? 1 : 0;
    qsizetype chars = 0;                 // characters of `whole` counted so far
    qsizetype place = decoded.markBytes; // their bytes end here
    qsizetype nextSingle = 0;            // the first of decoded.single not counted yet
    const auto byteAt = [&](qsizetype character) {
        place += byteLength(QStringView(whole).mid(chars, character - chars), decoded.encoding);
        // a character read from a single byte took that one byte, not its UTF-8
        for (; nextSingle < decoded.single.size() && decoded.single[nextSingle] < character;
             ++nextSingle)
            place -= QStringView(whole).mid(decoded.single[nextSingle], 1).toUtf8().size() - 1;
        chars = character;
        return place;
    };
    qsizetype copied = 0;
    for (const auto& [fromMapped, toMapped] : contents) {
        const qsizetype fromByte = byteAt(decodedPlace(anchors, fromMapped, true) + second);
        const qsizetype toByte = byteAt(decodedPlace(anchors, toMapped, false) + second);
        out.append(bytes.constData() + copied, fromByte - copied);
        copied = toByte;
    }
    out.append(bytes.constData() + copied, bytes.size() - copied);

    // Read again as the reader reads it, no element of that name holds anything.
    try {
        if (contentPlaces(mapReferences(decodeDocument(out, XmlReading::Latin1).text), without.name)
                .isEmpty()) {
            without.bytes = out;
            return;
        }
    } catch (const XmlError&) {
    }
    without.failure = XmlWithout::Failure::ContentStays;
}

// The names of a document's elements, each kept once and shared by the elements of that name.
class ElementNames {
public:
    QString operator()(QStringView name) {
        const std::u16string_view key(name.utf16(), size_t(name.size()));
        if (const auto it = m_names.find(key); it != m_names.end())
            return it->second;
        QString kept = name.toString();
        // the key views the kept text's characters, which stay where they are while it is kept
        m_names.emplace(std::u16string_view(reinterpret_cast<const char16_t*>(kept.utf16()),
                                            size_t(kept.size())),
                        kept);
        return kept;
    }

private:
    std::unordered_map<std::u16string_view, QString> m_names;
};

// The parser puts an entity's text in at every reference to it and reads it anew each time,
// far slower than the document's own characters: a document of 400 KB that refers 100,000
// times to an entity of 4,000 characters would take minutes and hundreds of megabytes. So the
// characters that the references after the document type would put in are counted first; more
// than the document has itself (at least a million) are refused, with why in German.
std::optional<QString> entityUebermass(const QXmlStreamReader& reader, const QString& mapped) {
    const QXmlStreamEntityDeclarations declarations = reader.entityDeclarations();
    if (declarations.isEmpty())
        return std::nullopt;
    const qint64 most = std::max<qint64>(1000 * 1000, mapped.size());
    QHash<QString, QString> values;
    for (const QXmlStreamEntityDeclaration& d : declarations)
        if (!values.contains(d.name().toString()))
            values.insert(d.name().toString(), d.value().toString());
    // The references in `text` from `from` on (comments, CDATA sections and instructions
    // passed over), each with its name.
    const auto references = [](QStringView text, qsizetype from, const auto& each) {
        for (qsizetype i = from; i < text.size(); ++i) {
            if (text[i] == u'<') {
                const QStringView rest = text.mid(i);
                const auto skip = [&](QStringView end) {
                    const qsizetype to = text.indexOf(end, i);
                    i = to < 0 ? text.size() : to + end.size() - 1;
                };
                if (rest.startsWith(u"<!--"))
                    skip(u"-->");
                else if (rest.startsWith(u"<![CDATA["))
                    skip(u"]]>");
                else if (rest.startsWith(u"<?"))
                    skip(u"?>");
                continue;
            }
            if (text[i] != u'&' || i + 1 >= text.size() || text[i + 1] == u'#')
                continue;
            qsizetype end = i + 1;
            while (end < text.size() && end - i < 256 && text[end] != u';' &&
                   !text[end].isSpace() && text[end] != u'&' && text[end] != u'<')
                ++end;
            if (end < text.size() && text[end] == u';')
                each(text.mid(i + 1, end - i - 1), end - i + 1);
        }
    };
    // The characters an entity puts in, with those of the entities it refers to; more than
    // `most` where the chain is deeper than any document needs.
    QHash<QString, qint64> lengths;
    std::function<qint64(const QString&, int)> length = [&](const QString& name, int depth) {
        if (const auto it = lengths.constFind(name); it != lengths.cend())
            return *it;
        const auto value = values.constFind(name);
        if (value == values.cend())
            return qint64(0); // one the parser knows, or refuses
        if (depth > 64)
            return most + 1;
        lengths.insert(name, 0); // a reference to itself, which the parser refuses
        qint64 n = value->size();
        references(*value, 0, [&](QStringView inner, qsizetype written) {
            n = std::min(most + 1, n - written + length(inner.toString(), depth + 1));
        });
        lengths.insert(name, n);
        return n;
    };
    qint64 total = 0;
    references(mapped, reader.characterOffset(), [&](QStringView name, qsizetype) {
        if (total <= most)
            total += length(name.toString(), 0);
    });
    if (total <= most)
        return std::nullopt;
    return QStringLiteral("Die Verweise des Dokuments auf seine eigenen Entities ergäben mehr als "
                          "%1 Zeichen.")
        .arg(most);
}

// Where the bytes, not the markup, may be why a document is refused: a sentence of its own after
// the parser's text, which alone would hide it.
QString cause(const Decoded& decoded) {
    if (decoded.endsMidCharacter)
        return QStringLiteral(" (Das Dokument bricht mitten in einem Zeichen ab: es ist nicht "
                              "vollständig angekommen.)");
    if (decoded.markNotFitting == u"UTF-16")
        return QStringLiteral(" (Das Dokument beginnt mit der Byte-Order-Markierung von UTF-16, "
                              "seine Bytes danach sind aber kein UTF-16; es wurde ohne sie "
                              "gelesen.)");
    return QString();
}

} // namespace

class XmlTreeBuilder {
public:
    // `without`: also the bytes without an element's content, from the same reading; `tree`:
    // the tree is built (else only the document's form is read).
    static XmlNode parse(const QByteArray& bytes, XmlReading reading, XmlWithout* without,
                         bool tree = true) {
        XmlNode doc;
        if (bytes.trimmed().isEmpty()) {
            if (without) // a document without nodes: nothing to take out
                without->bytes = bytes;
            return doc;
        }
        const Decoded decoded = decodeDocument(bytes, reading);
        doc.m_encoding = decoded.encoding;
        if (decoded.text.trimmed().isEmpty()) { // a byte-order mark alone
            if (without)
                without->bytes = bytes;
            return doc;
        }
        if (const auto uebermass = XmlMarkupUebermass(decoded.text))
            throw XmlError{
                QStringLiteral("%1 (Zeile %2)").arg(uebermass->text).arg(uebermass->zeile), true};
        QList<Anchor> anchors;
        const QString mapped = mapReferences(decoded.text, without ? &anchors : nullptr);
        QXmlStreamReader reader(mapped);
        std::optional<ContentPlaces> contents;
        if (without)
            contents.emplace(without->name);
        // An entity the document declares itself puts its text wherever it is referred to, the
        // element's content included, while the declaration stays outside it.
        bool ownEntities = false;
        QList<XmlNode*> stack{&doc};
        ElementNames names;
        int depth = 0;
        QString pendingText;
        auto flushText = [&] {
            if (std::any_of(pendingText.cbegin(), pendingText.cend(),
                            [](QChar c) { return !c.isSpace(); })) {
                XmlNode& t = stack.last()->m_children.emplaceBack();
                t.m_type = XmlNode::Type::Text;
                t.m_text = unmapReferences(pendingText);
            }
            pendingText.clear();
        };
        while (!reader.atEnd()) {
            switch (reader.readNext()) {
            case QXmlStreamReader::StartElement: {
                if (depth++ >= MaxDepth)
                    throw XmlError{tooDeep()};
                if (contents)
                    contents->start(reader);
                if (!tree)
                    break;
                flushText();
                // built in its place: the elements before it in its parent's list are moved, not
                // copied, when the list grows
                XmlNode& e = stack.last()->m_children.emplaceBack();
                e.m_type = XmlNode::Type::Element;
                e.m_name = names(reader.name());
                const QXmlStreamAttributes attributes = reader.attributes(); // not detached
                for (const auto& a : attributes)
                    e.m_attrs.append(
                        {a.qualifiedName().toString(), unmapReferences(a.value().toString())});
                stack.append(&e);
                break;
            }
            case QXmlStreamReader::EndElement:
                --depth;
                if (contents)
                    contents->end(reader, mapped);
                if (!tree)
                    break;
                flushText();
                stack.removeLast();
                break;
            case QXmlStreamReader::Characters:
                if (tree)
                    pendingText += reader.text();
                break;
            case QXmlStreamReader::DTD:
                if (!reader.entityDeclarations().isEmpty() || reader.text().contains(u"<!ENTITY"))
                    ownEntities = true;
                if (const auto uebermass = entityUebermass(reader, mapped))
                    throw XmlError{*uebermass, true};
                break;
            default:
                break;
            }
        }
        if (reader.hasError())
            throw XmlError{reader.errorString() + cause(decoded)};
        if (without) {
            if (ownEntities)
                without->failure = XmlWithout::Failure::OwnEntities;
            else
                cutContents(bytes, decoded, anchors, contents->places(), *without);
        }
        return doc;
    }
};

namespace {

// The pass of XmlMarkupUebermass over the code units of `text` (QStringView or QByteArrayView).
template <typename View> std::optional<XmlUebermass> markupUebermass(View text) {
    const qsizetype n = text.size();
    const auto at16 = [&](qsizetype i) -> char16_t {
        if constexpr (std::is_same_v<View, QStringView>)
            return text[i].unicode();
        else
            return char16_t(uchar(text[i]));
    };
    const auto startsWith = [&](qsizetype i, std::string_view with) {
        if (n - i < qsizetype(with.size()))
            return false;
        for (size_t k = 0; k < with.size(); ++k)
            if (at16(i + qsizetype(k)) != char16_t(with[k]))
                return false;
        return true;
    };
    const auto blank = [](char16_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    qint64 zeile = 1;
    // from i past the next `end`, counting the lines
    const auto skipPast = [&](qsizetype i, std::string_view end) {
        while (i < n && !startsWith(i, end)) {
            zeile += at16(i) == '\n';
            ++i;
        }
        return std::min(n, i + qsizetype(end.size()));
    };
    QList<int> declarations; // the namespace declarations of each open element
    qint64 inForce = 0;
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = at16(i);
        if (c != '<') {
            zeile += c == '\n';
            ++i;
            continue;
        }
        if (startsWith(i, "<!--")) {
            i = skipPast(i + 4, "-->");
        } else if (startsWith(i, "<![CDATA[")) {
            i = skipPast(i + 9, "]]>");
        } else if (startsWith(i, "<?")) {
            i = skipPast(i + 2, "?>");
        } else if (startsWith(i, "</")) {
            if (!declarations.isEmpty())
                inForce -= declarations.takeLast();
            i += 2;
        } else if (startsWith(i, "<!")) {
            i += 2; // a declaration of the document type: its parts are read as text
        } else if (i + 1 < n && !blank(at16(i + 1)) && at16(i + 1) != '<' && at16(i + 1) != '>' &&
                   at16(i + 1) != '/') {
            // a start tag: its attributes are the "=" outside quoted values
            const qint64 tagZeile = zeile;
            int attributes = 0;
            int ownDeclarations = 0;
            char16_t quote = 0;
            qsizetype nameStart = -1; // where the name before the next "=" begins
            bool betweenNames = true; // after blanks: the next character begins a name
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                const char16_t d = at16(j);
                zeile += d == '\n';
                if (quote) {
                    if (d == quote) {
                        quote = 0;
                        betweenNames = true;
                    }
                } else if (d == '"' || d == '\'') {
                    quote = d;
                } else if (d == '>') {
                    break;
                } else if (d == '=') {
                    if (++attributes > MaxXmlAttribute)
                        return XmlUebermass{QStringLiteral("Ein Element hat mehr als %1 Attribute.")
                                                .arg(MaxXmlAttribute),
                                            tagZeile};
                    if (nameStart >= 0 && startsWith(nameStart, "xmlns") &&
                        (nameStart + 5 == j || at16(nameStart + 5) == ':' ||
                         blank(at16(nameStart + 5))))
                        ++ownDeclarations;
                    nameStart = -1;
                    betweenNames = false;
                } else if (blank(d)) {
                    betweenNames = true;
                } else if (betweenNames) {
                    nameStart = j;
                    betweenNames = false;
                }
            }
            const bool empty = j < n && at16(j - 1) == '/';
            if (!empty) {
                declarations.append(ownDeclarations);
                inForce += ownDeclarations;
                if (inForce > MaxXmlAttribute)
                    return XmlUebermass{
                        QStringLiteral("Im Dokument gelten an einer Stelle mehr als %1 "
                                       "Namensraum-Deklarationen.")
                            .arg(MaxXmlAttribute),
                        tagZeile};
            }
            i = j + 1;
        } else {
            ++i;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<XmlUebermass> XmlMarkupUebermass(QStringView text) {
    return markupUebermass(text);
}

std::optional<XmlUebermass> XmlMarkupUebermass(QByteArrayView bytes) {
    return markupUebermass(bytes);
}

XmlNode ParseXml(const QByteArray& bytes, XmlReading reading) {
    return XmlTreeBuilder::parse(bytes, reading, nullptr);
}

XmlNode ParseXml(const QByteArray& bytes) {
    return XmlTreeBuilder::parse(bytes, XmlReading::Latin1, nullptr);
}

XmlNode ParseXml(const QByteArray& bytes, XmlWithout& without) {
    without.bytes.reset();
    without.failure = XmlWithout::Failure::None;
    return XmlTreeBuilder::parse(bytes, XmlReading::Latin1, &without);
}

QByteArray WithoutElementContent(const QByteArray& bytes, const QString& name) {
    XmlWithout without(name);
    XmlTreeBuilder::parse(bytes, XmlReading::Latin1, &without, false);
    if (!without.bytes)
        throw XmlError{without.failureText()};
    return *without.bytes;
}

QString XmlWithout::failureText() const {
    switch (failure) {
    case Failure::None:
        break;
    case Failure::OwnEntities:
        return QStringLiteral("Das Dokument erklärt eigene Entities.");
    case Failure::BytePlaces:
        return QStringLiteral("Die Stellen der Bytes des Dokuments lassen sich nicht bestimmen.");
    case Failure::ContentStays:
        return QStringLiteral("Der Inhalt von %1 ließ sich nicht herausnehmen.").arg(name);
    }
    return QString();
}

QString XmlNode::Attr(const QString& name) const {
    for (const auto& [n, v] : m_attrs)
        if (n == name)
            return v;
    return QString();
}

const XmlNode& XmlNode::Node(int i) const {
    if (i < 0 || i >= m_children.size())
        return emptyNode();
    return m_children[i];
}

const XmlNode& XmlNode::operator[](const QString& tag) const {
    for (const XmlNode& c : m_children)
        if (c.IsElement() && c.m_name == tag)
            return c;
    return emptyNode();
}

QString XmlNode::GetText() const {
    if (!m_children.isEmpty() && m_children.first().IsText())
        return m_children.first().m_text;
    return QString();
}

const XmlNode& XmlNode::FirstElement() const {
    for (const XmlNode& c : m_children)
        if (c.IsElement())
            return c;
    return emptyNode();
}

QList<const XmlNode*> XmlNode::Elements() const {
    QList<const XmlNode*> out;
    for (const XmlNode& c : m_children)
        if (c.IsElement())
            out.append(&c);
    return out;
}
