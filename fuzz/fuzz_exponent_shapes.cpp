// Feeds arbitrary bytes to the reader of a page's wiring labels ("ExponentShapeList"). Damaged
// input may only raise the reader's errors; whatever was read must be written, read back and
// written again with the same bytes.
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/shapes/unCaExponentShape.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "fuzz_support.h"
#include <cstdint>

namespace {

struct TExponentSet {
    TCaExponentShapeList Item;

    QByteArray Text() { return FuzzRootText(&Item); }
    bool Read(const QByteArray& Bytes)
    {
        TFuzzElementHost host(&Item, "ExponentShapeList");
        return FuzzSAXRead(Bytes, &host);
    }
};

void RegisterClasses()
{
    (void)FuzzFolder();
    RegisterGeometryClasses();
    RegisterShapeClasses();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzRoundTripInput<TExponentSet>(data, size, "exponent shape list", RegisterClasses);
}
