// The component text form of grid layouts, round trip: any text the reader takes is written,
// and the written text must read back and write to the same text.
#include "CommForm/data/unCaComponentText.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "fuzz_support.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    TCaTextObject first;
    try {
        first = ComponentTextToObject(text);
    } catch (const ECaException&) {
        return 0;
    }
    const QString written = ComponentObjectToText(first);
    TCaTextObject second;
    try {
        second = ComponentTextToObject(written);
    } catch (const ECaException& e) {
        FuzzUnreadable("component text", e.Message(), written.toUtf8());
    }
    FuzzRequireEqual(written.toUtf8(), ComponentObjectToText(second).toUtf8(), "component text");
    return 0;
}
