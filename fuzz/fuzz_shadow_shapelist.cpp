// Feeds arbitrary bytes to the reader of a page's shadow shape list ("ShadowShapeList"), whose
// every "ShadowShape" becomes a shadow with its shape data and graphic. Damaged input may only
// raise the reader's errors; whatever was read must be written, read back and written again
// with the same bytes. Without templates the rebuild after loading finds nothing to copy.
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "fuzz_support.h"
#include <cstdint>

namespace {

struct TSet {
    TCaShadowShapeList List;

    QByteArray Text() { return FuzzRootText(&List); }
    // False when the reader refused the bytes.
    bool Read(const QByteArray& Bytes)
    {
        TFuzzElementHost host(&List, "ShadowShapeList");
        if (!FuzzSAXRead(Bytes, &host))
            return false;
        List.CreateShadowPointList();
        return true;
    }
};

void Register()
{
    RegisterGeometryClasses();
    RegisterShapeClasses();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzRoundTripInput<TSet>(data, size, "shadow shape list", Register);
}
