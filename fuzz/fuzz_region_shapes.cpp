// Feeds arbitrary bytes to the readers of a page's region list ("RegionShapeList") and of one
// region shape ("RegionShape"), chosen by the first byte. Damaged input may only raise the
// reader's errors; whatever was read must be written, read back and written again with the
// same bytes.
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "fuzz_support.h"
#include <cstdint>
#include <cstdlib>

namespace {

template <class T, const char* Element> struct TSet {
    T Item;

    QByteArray Text() { return FuzzRootText(&Item); }
    // False when the reader refused the bytes.
    bool Read(const QByteArray& Bytes)
    {
        TFuzzElementHost host(&Item, Element);
        return FuzzSAXRead(Bytes, &host);
    }
};

constexpr char kRegionShapeList[] = "RegionShapeList";
constexpr char kRegionShape[] = "RegionShape";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = [] {
        (void)FuzzFolder();
        RegisterGeometryClasses();
        RegisterShapeClasses();
        return true;
    }();
    (void)registered;
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    if (data[0] & 1)
        FuzzReadRoundTrip<TSet<TCaRegionShape, kRegionShape>>(bytes, "region shape");
    else
        FuzzReadRoundTrip<TSet<TCaRegionShapeList, kRegionShapeList>>(bytes, "region shape list");
    return 0;
}
