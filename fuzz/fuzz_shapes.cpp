// Feeds arbitrary bytes to the readers of digitised shapes ("Shape") and of assistant shape
// lists ("AssShapeList"), chosen by the first byte. Damaged input may only raise the reader's
// errors; whatever was read must be written, read back and written again with the same bytes.
#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "fuzz_support.h"
#include <cstdint>

namespace {

constexpr char kShape[] = "Shape";
constexpr char kAssShapeList[] = "AssShapeList";

void RegisterClasses()
{
    RegisterGeometryClasses();
    RegisterShapeClasses();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzRoundTripChoice<TFuzzElementSet<TCaDigitizerShape, kShape>,
                               TFuzzElementSet<TCaAssistantShapeList, kAssShapeList>>(
        data, size, "digitised shape", "assistant shape list", RegisterClasses);
}
