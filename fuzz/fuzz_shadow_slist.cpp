// Feeds arbitrary bytes to the reader of a component's shadow sections ("ShadowSList" with its
// "ShadowSectionShape" elements). Damaged input may only raise the reader's errors; whatever
// was read must be written, read back and written again with the same bytes.
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "fuzz_support.h"
#include <cstdint>

namespace {

struct TSet {
    TCaShadowSectionShapeList List;

    QByteArray Text() { return FuzzRootText(&List); }
    // False when the reader refused the bytes.
    bool Read(const QByteArray& Bytes)
    {
        TFuzzElementHost host(&List, "ShadowSList");
        return FuzzSAXRead(Bytes, &host);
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
    return FuzzRoundTripInput<TSet>(data, size, "shadow section list", Register);
}
