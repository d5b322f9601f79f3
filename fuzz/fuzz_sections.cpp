// Feeds arbitrary bytes to the readers of a component's sections; the first byte chooses the
// element read ("SSLIST", "SShape" or "AdjustExprList"). Damaged input may only raise the
// reader's errors; what was read must be written, read back and written again with the same
// bytes.
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "fuzz_support.h"
#include <cstdint>

namespace {

std::unique_ptr<TCaPersistentBaseItem> NewReader(uint8_t AKind)
{
    switch (AKind % 3) {
    case 0:
        return std::make_unique<TCaSectionShapeList>();
    case 1:
        return std::make_unique<TCaSectionShape>();
    default:
        return std::make_unique<TCaAdjustExprList>();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool registered = [] {
        RegisterGeometryClasses();
        RegisterShapeClasses();
        RegisterComponentClasses();
        return true;
    }();
    (void)registered;
    if (Size == 0)
        return 0;
    (void)FuzzXMLRoundTrip(QByteArray(reinterpret_cast<const char*>(Data + 1), qsizetype(Size - 1)),
                           [kind = Data[0]] { return NewReader(kind); }, "section shapes");
    return 0;
}
