#include "core/XmlTree.h"

#include "core/import/FileText.h"
#include "core/import/Windows1252.h"

#include <QStringDecoder>
#include <QXmlStreamReader>
#include <algorithm>
#include <optional>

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

QString decodeAs(QByteArrayView bytes, XmlEncoding encoding) {
    switch (encoding) {
    case XmlEncoding::Latin1:
        return QString::fromLatin1(bytes);
    case XmlEncoding::Windows1252:
        return FromWindows1252(bytes);
    case XmlEncoding::Utf8:
        return QString::fromUtf8(bytes);
    case XmlEncoding::Utf16LE:
    case XmlEncoding::Utf16BE: {
        QStringDecoder decoder(encoding == XmlEncoding::Utf16LE ? QStringDecoder::Utf16LE
                                                                : QStringDecoder::Utf16BE,
                               QStringDecoder::Flag::Stateless);
        return decoder.decode(bytes);
    }
    }
    return QString::fromLatin1(bytes);
}

struct Decoded {
    QString text;
    XmlEncoding encoding;
    qsizetype markBytes = 0; // the byte-order mark before the text's bytes
    bool secondMark = false; // a mark at the start of the decoded text was taken away
    bool lineByLine = false; // decoded line by line (Utf8Else1252)
};

Decoded afterMark(QString text, XmlEncoding encoding, qsizetype markBytes,
                  bool lineByLine = false) {
    const bool second = text.startsWith(QChar(0xFEFF)); // a second mark, or one the decoder kept
    if (second)
        text.remove(0, 1);
    return {text, encoding, markBytes, second, lineByLine};
}

Decoded decodeDocument(const QByteArray& bytes, XmlReading reading) {
    // A byte-order mark decides: what follows it is in that encoding, whatever it declares.
    QByteArrayView rest(bytes);
    std::optional<XmlEncoding> encoding;
    if (rest.startsWith("\xEF\xBB\xBF")) {
        encoding = XmlEncoding::Utf8;
        rest = rest.sliced(3);
    } else if (rest.startsWith("\xFF\xFE")) {
        encoding = XmlEncoding::Utf16LE;
        rest = rest.sliced(2);
    } else if (rest.startsWith("\xFE\xFF")) {
        encoding = XmlEncoding::Utf16BE;
        rest = rest.sliced(2);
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
                return afterMark(FileText::Utf8Else1252(rest), *encoding,
                                 bytes.size() - rest.size(), true);
        }
    }
    return afterMark(decodeAs(rest, *encoding), *encoding, bytes.size() - rest.size());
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
        copyOne();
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

class XmlTreeBuilder {
public:
    static XmlNode parse(const QByteArray& bytes, XmlReading reading) {
        XmlNode doc;
        if (bytes.trimmed().isEmpty())
            return doc;
        const Decoded decoded = decodeDocument(bytes, reading);
        doc.m_encoding = decoded.encoding;
        if (decoded.text.trimmed().isEmpty()) // a byte-order mark alone
            return doc;
        QXmlStreamReader reader(mapReferences(decoded.text));
        QList<XmlNode*> stack{&doc};
        QString pendingText;
        auto flushText = [&] {
            if (!pendingText.isEmpty() && !pendingText.trimmed().isEmpty()) {
                XmlNode t;
                t.m_type = XmlNode::Type::Text;
                t.m_text = unmapReferences(pendingText);
                stack.last()->m_children.append(t);
            }
            pendingText.clear();
        };
        while (!reader.atEnd()) {
            switch (reader.readNext()) {
            case QXmlStreamReader::StartElement: {
                if (stack.size() > MaxDepth)
                    throw XmlError{
                        QStringLiteral("Elements nested deeper than %1 levels.").arg(MaxDepth)};
                flushText();
                XmlNode e;
                e.m_type = XmlNode::Type::Element;
                e.m_name = reader.name().toString();
                const QXmlStreamAttributes attributes = reader.attributes(); // not detached
                for (const auto& a : attributes)
                    e.m_attrs.append(
                        {a.qualifiedName().toString(), unmapReferences(a.value().toString())});
                stack.last()->m_children.append(e);
                stack.append(&stack.last()->m_children.last());
                break;
            }
            case QXmlStreamReader::EndElement:
                flushText();
                stack.removeLast();
                break;
            case QXmlStreamReader::Characters:
                pendingText += reader.text();
                break;
            default:
                break;
            }
        }
        if (reader.hasError())
            throw XmlError{reader.errorString()};
        return doc;
    }
};

XmlNode ParseXml(const QByteArray& bytes, XmlReading reading) {
    return XmlTreeBuilder::parse(bytes, reading);
}

XmlNode ParseXml(const QByteArray& bytes) {
    return XmlTreeBuilder::parse(bytes, XmlReading::Latin1);
}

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

// The contents of the elements of that name in a mapped text, as pairs of places: after the
// start tag's ">" up to the end tag's "<"; an element inside such an element is part of its
// content, an empty one (<name/>, <name></name>) has none. Throws XmlError where the parse of
// ParseXml does.
QList<std::pair<qsizetype, qsizetype>> contentPlaces(const QString& mapped, const QString& name) {
    QXmlStreamReader reader(mapped);
    QList<std::pair<qsizetype, qsizetype>> contents;
    int depth = 0;
    int inside = 0; // depth within an element of that name
    qsizetype from = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (depth++ >= MaxDepth)
                throw XmlError{
                    QStringLiteral("Elements nested deeper than %1 levels.").arg(MaxDepth)};
            if (inside > 0) {
                ++inside;
            } else if (reader.name() == name) {
                inside = 1;
                from = reader.characterOffset();
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            if (inside > 0 && --inside == 0) {
                const qsizetype to = mapped.lastIndexOf(u'<', reader.characterOffset() - 1);
                if (to > from) // else <name/>
                    contents.append({from, to});
            }
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        throw XmlError{reader.errorString()};
    return contents;
}

} // namespace

QByteArray WithoutElementContent(const QByteArray& bytes, const QString& name) {
    const Decoded decoded = decodeDocument(bytes, XmlReading::Latin1);
    if (decoded.text.trimmed().isEmpty()) // a document without nodes, as ParseXml reads it
        return bytes;
    // An entity the document declares itself puts its text wherever it is referred to, the
    // element's content included, while the declaration stays outside it: such a document
    // is not cut.
    QXmlStreamReader dtd(decoded.text);
    while (!dtd.atEnd() && dtd.readNext() != QXmlStreamReader::StartElement)
        if (dtd.tokenType() == QXmlStreamReader::DTD &&
            (!dtd.entityDeclarations().isEmpty() || dtd.text().contains(u"<!ENTITY")))
            throw XmlError{QStringLiteral("The document declares entities of its own.")};
    const QByteArrayView rest = QByteArrayView(bytes).sliced(decoded.markBytes);
    // A byte's place is told from the characters before it only where they decoded without
    // loss: one byte each, two each, or UTF-8 that gives the same bytes back.
    const QString whole = decoded.secondMark ? QChar(0xFEFF) + decoded.text : decoded.text;
    if (decoded.lineByLine || byteLength(whole, decoded.encoding) != rest.size() ||
        (decoded.encoding == XmlEncoding::Utf8 && QByteArrayView(whole.toUtf8()) != rest))
        throw XmlError{QStringLiteral("The places of the document's bytes cannot be told.")};

    QList<Anchor> anchors;
    const QList<std::pair<qsizetype, qsizetype>> contents =
        contentPlaces(mapReferences(decoded.text, &anchors), name);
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
    if (!contentPlaces(mapReferences(decodeDocument(out, XmlReading::Latin1).text), name).isEmpty())
        throw XmlError{QStringLiteral("The content of %1 could not be taken out.").arg(name)};
    return out;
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
