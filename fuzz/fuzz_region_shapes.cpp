// Feeds arbitrary bytes to the readers of a page's region list ("RegionShapeList") and of one
// region shape ("RegionShape"), chosen by the first byte. Damaged input may only raise the
// reader's errors; whatever was read must be written, read back and written again with the
// same bytes.
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "fuzz_support.h"
#include <cstdint>

namespace {

constexpr char kRegionShapeList[] = "RegionShapeList";
constexpr char kRegionShape[] = "RegionShape";

void RegisterClasses()
{
    RegisterGeometryClasses();
    RegisterShapeClasses();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzRoundTripChoice<TFuzzElementSet<TCaRegionShape, kRegionShape>,
                               TFuzzElementSet<TCaRegionShapeList, kRegionShapeList>>(
        data, size, "region shape", "region shape list", RegisterClasses);
}
