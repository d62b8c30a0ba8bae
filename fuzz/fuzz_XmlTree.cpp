// Any bytes as an intranet document (login document, census document): a tree or XmlError.
// The copy without the password hash's content, cut in the same reading, is made or refused;
// when made it is the input with exactly the content of every userMD5 element removed:
// - only bytes are taken out, never changed or added, and only where a userMD5 element is;
// - read again (in the input's encoding) it is the input's tree with every userMD5 element
//   emptied, nothing else changed, and cut again it stays as it is;
// - where the document is read one byte per character and holds no character reference, the
//   bytes taken out are exactly those a plain XML reader finds between each outermost userMD5
//   element's start tag and its end tag.
#include "core/XmlTree.h"
#include "core/import/Windows1252.h"

#include <QXmlStreamReader>
#include "FuzzInput.h"

#include <cstddef>
#include <cstdint>

namespace {

const QString Hash = QStringLiteral("userMD5");

// Whether `copy` is `node` with the children of every userMD5 element (and of nothing else)
// removed.
bool emptied(const XmlNode& node, const XmlNode& copy) {
    if (node.type() != copy.type() || node.GetTag() != copy.GetTag() ||
        node.GetRaw() != copy.GetRaw() || node.Attributes() != copy.Attributes())
        return false;
    if (node.IsElement() && node.GetTag() == Hash)
        return copy.GetCount() == 0;
    if (node.GetCount() != copy.GetCount())
        return false;
    for (int i = 0; i < node.GetCount(); ++i)
        if (!emptied(node.Node(i), copy.Node(i)))
            return false;
    return true;
}

bool hasHashElement(const XmlNode& node) {
    if (node.IsElement() && node.GetTag() == Hash)
        return true;
    for (int i = 0; i < node.GetCount(); ++i)
        if (hasHashElement(node.Node(i)))
            return true;
    return false;
}

bool isSubsequence(const QByteArray& part, const QByteArray& whole) {
    qsizetype j = 0;
    for (qsizetype i = 0; i < whole.size() && j < part.size(); ++i)
        if (whole[i] == part[j])
            ++j;
    return j == part.size();
}

// The copy as a plain reader cuts it where every byte is one character: none where that
// reader refuses the bytes.
std::optional<QByteArray> plainCut(const QByteArray& bytes, XmlEncoding encoding) {
    const QString text =
        encoding == XmlEncoding::Windows1252 ? FromWindows1252(bytes) : QString::fromLatin1(bytes);
    QXmlStreamReader reader(text);
    QByteArray out;
    qsizetype copied = 0;
    int inside = 0;
    qsizetype from = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (inside > 0)
                ++inside;
            else if (reader.name() == Hash) {
                inside = 1;
                from = reader.characterOffset();
            }
        } else if (token == QXmlStreamReader::EndElement && inside > 0 && --inside == 0) {
            const qsizetype to = text.lastIndexOf(u'<', reader.characterOffset() - 1);
            if (to > from) {
                out += bytes.mid(copied, from - copied);
                copied = to;
            }
        }
    }
    if (reader.hasError())
        return std::nullopt;
    return out + bytes.mid(copied);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = FuzzInput(data, size);
    XmlWithout without(Hash);
    XmlNode doc;
    try {
        doc = ParseXml(bytes, without);
        (void)doc.FirstElement().GetText();
    } catch (const XmlError&) {
        return 0;
    }
    if (!without.bytes)
        return 0;
    const QByteArray& copy = *without.bytes;
    if (!isSubsequence(copy, bytes) || (copy.size() < bytes.size() && !hasHashElement(doc)))
        __builtin_trap();
    XmlWithout again(Hash);
    XmlNode copyDoc;
    try {
        copyDoc = ParseXml(copy, again);
    } catch (const XmlError&) {
        __builtin_trap();
    }
    // The tree is compared where the copy is read in the input's encoding: without the hash's
    // bytes a declared UTF-8 may fit the bytes that it did not fit before.
    if (again.bytes != copy || (copyDoc.Encoding() == doc.Encoding() && !emptied(doc, copyDoc)))
        __builtin_trap();
    const bool oneByteEach =
        (doc.Encoding() == XmlEncoding::Latin1 || doc.Encoding() == XmlEncoding::Windows1252) &&
        !doc.IsVoid() && !bytes.startsWith("\xEF\xBB\xBF") && !bytes.startsWith("\xFF\xFE") &&
        !bytes.startsWith("\xFE\xFF") && !bytes.contains("&#");
    if (oneByteEach && plainCut(bytes, doc.Encoding()) != without.bytes)
        __builtin_trap();
    return 0;
}
