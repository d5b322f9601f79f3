// Feeds arbitrary bytes to the readers of a page's shadow shape list ("ShadowShapeList", each
// "ShadowShape" with its shape data and graphic) and of a component's shadow sections
// ("ShadowSList"), chosen by the first byte. Damaged input may only raise the reader's
// errors; whatever was read must be written, read back and written again with the same bytes.
// Without templates the rebuild after loading a page finds nothing to copy.
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "fuzz_support.h"
#include <cstdint>

namespace {

constexpr char kShapeList[] = "ShadowShapeList";
constexpr char kSectionList[] = "ShadowSList";

// A page's shadows are rebuilt after loading, as the page does.
struct TShapeListSet : TFuzzElementSet<TCaShadowShapeList, kShapeList> {
    bool Read(const QByteArray& Bytes)
    {
        if (!TFuzzElementSet::Read(Bytes))
            return false;
        Item.CreateShadowPointList();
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
    return FuzzRoundTripChoice<TFuzzElementSet<TCaShadowSectionShapeList, kSectionList>, TShapeListSet>(
        data, size, "shadow section list", "shadow shape list", Register);
}
