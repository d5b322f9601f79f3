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
constexpr char kList[] = "AssShapeList";

void Register()
{
    RegisterGeometryClasses();
    RegisterShapeClasses();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzChoiceRoundTripInput<TFuzzElementSet<TCaDigitizerShape, kShape>,
                                    TFuzzElementSet<TCaAssistantShapeList, kList>>(data, size, "digitised shape",
                                                                                   "assistant shape list", Register);
}
