// Feeds arbitrary bytes to the reader of a blueprint page ("BluePrint" with its shape lists,
// notes and CAD edits). Damaged input may only raise the reader's errors; whatever was read
// must be written, read back and written again with the same bytes.
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "fuzz_support.h"
#include <cstdint>

namespace {

constexpr char BluePrintElement[] = "BluePrint";
using TSet = TFuzzElementSet<TCaBluePrint, BluePrintElement>;

void Register()
{
    (void)FuzzFolder();
    RegisterGeometryClasses();
    RegisterShapeClasses();
    RegisterProjectClasses();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzRoundTripInput<TSet>(data, size, "blueprint page", Register);
}
