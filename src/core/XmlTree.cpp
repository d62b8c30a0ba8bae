#include "core/XmlTree.h"

#include "core/import/FileText.h"
#include "core/import/Windows1252.h"

#include <QStringDecoder>
#include <QXmlStreamReader>
#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace {

const XmlNode& emptyNode() {
    static const XmlNode empty;
    return empty;
}

// Our documents need fewer than ten levels; a deeper document is refused before its tree
// grows deep enough to make walking or destroying it a risk.
constexpr int MaxDepth = 256;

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
        return true;
    case XmlEncoding::Utf8:
        return bytesAreUtf8(bytes);
    case XmlEncoding::Utf16LE:
    case XmlEncoding::Utf16BE:
        return bytesAreUtf16(bytes, encoding == XmlEncoding::Utf16LE);
    }
    return true;
}

// The decoders keep a byte-order mark at the start of what they decode as the character
// U+FEFF: a second mark after the first is seen and counted (afterMark), never dropped unseen.
QString decodeAs(QByteArrayView bytes, XmlEncoding encoding) {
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
    case XmlEncoding::Utf16LE:
        return decode(QStringDecoder::Utf16LE);
    case XmlEncoding::Utf16BE:
        return decode(QStringDecoder::Utf16BE);
    }
    return QString::fromLatin1(bytes);
}

struct Decoded {
    QString text;
    XmlEncoding encoding;
    qsizetype markBytes = 0; // the byte-order mark before the text's bytes
    bool secondMark = false; // a mark at the start of the decoded text was taken away
    bool lineByLine = false; // decoded line by line (Utf8Else1252)
    QString markNotFitting;  // the encoding of a mark passed over, as its bytes are not in it
};

Decoded afterMark(QString text, XmlEncoding encoding, qsizetype markBytes, bool lineByLine,
                  const QString& markNotFitting) {
    const bool second = text.startsWith(QChar(0xFEFF)); // a second mark
    if (second)
        text.remove(0, 1);
    return {text, encoding, markBytes, second, lineByLine, markNotFitting};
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
    QString markNotFitting;
    if (encoding && !bytesAreIn(rest, *encoding)) {
        if (mark > 0)
            markNotFitting =
                *encoding == XmlEncoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("UTF-16");
        encoding.reset();
    }
    const XmlEncoding singleByte =
        reading == XmlReading::Latin1 ? XmlEncoding::Latin1 : XmlEncoding::Windows1252;
    const auto byRule = [&] {
        if (reading == XmlReading::Utf8Else1252 && bytesAreUtf8(rest))
            return XmlEncoding::Utf8;
        return singleByte;
    };
    if (!encoding) {
        const QByteArray name = declaredEncoding(rest);
        if (name == "utf-8" || name == "utf8") {
            if (bytesAreUtf8(rest))
                encoding = XmlEncoding::Utf8;
        } else if (name == "iso-8859-1" || name == "iso_8859-1" || name == "iso8859-1" ||
                   name == "latin1" || name == "latin-1" || name == "l1" || name == "cp819" ||
                   name == "ibm819" || name == "iso-ir-100" || name == "us-ascii" ||
                   name == "ascii") {
            encoding = singleByte;
        } else if (name == "windows-1252" || name == "cp1252" || name == "x-cp1252") {
            encoding = XmlEncoding::Windows1252;
        }
        if (!encoding) {
            encoding = byRule();
            // An imported file that does not say its encoding, or says UTF-8 and holds a stray
            // byte, is read as its member lists are: the stray byte alone as code page 1252.
            if (reading == XmlReading::Utf8Else1252 && *encoding == XmlEncoding::Windows1252)
                return afterMark(FileText::Utf8Else1252(rest), *encoding, mark, true,
                                 markNotFitting);
        }
    }
    return afterMark(decodeAs(rest, *encoding), *encoding, mark, false, markNotFitting);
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

// The number of bytes the characters take in the encoding they were decoded from.
qsizetype byteLength(QStringView text, XmlEncoding encoding) {
    switch (encoding) {
    case XmlEncoding::Latin1:
    case XmlEncoding::Windows1252:
        return text.size();
    case XmlEncoding::Utf16LE:
    case XmlEncoding::Utf16BE:
        return 2 * text.size();
    case XmlEncoding::Utf8:
        return text.toUtf8().size();
    }
    return text.size();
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
                throw XmlError{
                    QStringLiteral("Elements nested deeper than %1 levels.").arg(MaxDepth)};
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
    if (decoded.lineByLine || byteLength(whole, decoded.encoding) != rest.size() ||
        (decoded.encoding == XmlEncoding::Utf8 && QByteArrayView(whole.toUtf8()) != rest)) {
        without.failure = XmlWithout::Failure::BytePlaces;
        return;
    }
    QByteArray out;
    out.reserve(bytes.size());
    const qsizetype second = decoded.secondMark ? 1 : 0;
    qsizetype chars = 0;                 // characters of `whole` counted so far
    qsizetype place = decoded.markBytes; // their bytes end here
    const auto byteAt = [&](qsizetype character) {
        place += byteLength(QStringView(whole).mid(chars, character - chars), decoded.encoding);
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
                    throw XmlError{
                        QStringLiteral("Elements nested deeper than %1 levels.").arg(MaxDepth)};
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
                break;
            default:
                break;
            }
        }
        if (reader.hasError()) {
            // a document that its mark does not fit says so: the parser's text alone would
            // hide why it reads as it does
            if (!decoded.markNotFitting.isEmpty())
                throw XmlError{reader.errorString() +
                               QStringLiteral(" (The bytes after the byte-order mark are not %1.)")
                                   .arg(decoded.markNotFitting)};
            throw XmlError{reader.errorString()};
        }
        if (without) {
            if (ownEntities)
                without->failure = XmlWithout::Failure::OwnEntities;
            else
                cutContents(bytes, decoded, anchors, contents->places(), *without);
        }
        return doc;
    }
};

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
        return QStringLiteral("The document declares entities of its own.");
    case Failure::BytePlaces:
        return QStringLiteral("The places of the document's bytes cannot be told.");
    case Failure::ContentStays:
        return QStringLiteral("The content of %1 could not be taken out.").arg(name);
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
