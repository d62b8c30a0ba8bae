// Any bytes as an intranet document (login document, census document): a tree or XmlError.
// The copy without the hash element's content is made from any bytes or refused with XmlError;
// when made, it is no longer than the bytes, and made again it stays as it is.
#include "core/XmlTree.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const XmlNode doc = ParseXml(bytes);
        (void)doc.FirstElement().GetText();
    } catch (const XmlError&) {
    }
    try {
        const QByteArray copy = WithoutElementContent(bytes, QStringLiteral("userMD5"));
        if (copy.size() > bytes.size() ||
            WithoutElementContent(copy, QStringLiteral("userMD5")) != copy)
            __builtin_trap();
    } catch (const XmlError&) {
    }
    return 0;
}
