// Any bytes as an intranet document (login document, census document): a tree or XmlError.
#include "core/XmlTree.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const XmlNode doc =
            ParseXml(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        (void)doc.FirstElement().GetText();
    } catch (const XmlError&) {
    }
    return 0;
}
