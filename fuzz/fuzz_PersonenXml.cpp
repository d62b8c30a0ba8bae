// Any bytes as a persons file: a list of persons or XmlError, nothing else.
#include "core/XmlTree.h"
#include "core/import/PersonenXml.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        (void)ReadPersonenXml(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const XmlError&) {
    }
    return 0;
}
