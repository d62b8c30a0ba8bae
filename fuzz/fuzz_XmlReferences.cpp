// The XML tree and character references. With the first byte even, the rest is a text that our
// writer escapes (control characters as references): the tree reads it back as written, with
// the line ends an XML reader normalises and without NUL, which has no reference. With the
// first byte odd, the rest stands raw between two tags: references of every kind, broken ones
// included, give a tree or XmlError.
#include "core/XmlTag.h"
#include "core/XmlTree.h"

#include <cstddef>
#include <cstdint>

namespace {
// Text that the tree drops as white space (QString::trimmed's, which includes the no-break
// space); a control character written as a reference is not white space to it.
bool nurLeerraum(const QString& text) {
    for (const QChar c : text)
        if (!c.isSpace() || (c.unicode() < 0x20 && c != u'\t' && c != u'\n'))
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (data[0] & 1) {
        try {
            (void)ParseXml("<a>" + rest + "</a>").FirstElement().GetText();
        } catch (const XmlError&) {
        }
        return 0;
    }
    XmlNode doc;
    try {
        doc = ParseXml(XmlHeader() + XmlTag("a").Text(rest));
    } catch (const XmlError&) {
        __builtin_trap(); // what we write must read back
    }
    QString expected = QString::fromLatin1(rest);
    expected.remove(QChar(0));
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    expected.replace(u'\r', u'\n');
    if (nurLeerraum(expected))
        expected.clear();
    if (doc.FirstElement().GetText() != expected)
        __builtin_trap();
    return 0;
}
