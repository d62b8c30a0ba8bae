// Any bytes as a persons file: a list of persons or XmlError, nothing else.
#include "core/XmlTree.h"
#include "core/import/PersonenXml.h"

#include "FuzzInput.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        (void)ReadPersonenXml(FuzzInput(data, size));
    } catch (const XmlError&) {
    }
    return 0;
}
