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
#include <type_traits>

namespace {

template <class T, const char* Element> struct TSet {
    T List;

    QByteArray Text() { return FuzzRootText(&List); }
    // False when the reader refused the bytes.
    bool Read(const QByteArray& Bytes)
    {
        TFuzzElementHost host(&List, Element);
        if (!FuzzSAXRead(Bytes, &host))
            return false;
        if constexpr (std::is_same_v<T, TCaShadowShapeList>)
            List.CreateShadowPointList();
        return true;
    }
};

constexpr char kShapeList[] = "ShadowShapeList";
constexpr char kSectionList[] = "ShadowSList";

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
        FuzzReadRoundTrip<TSet<TCaShadowSectionShapeList, kSectionList>>(bytes, "shadow section list");
    else
        FuzzReadRoundTrip<TSet<TCaShadowShapeList, kShapeList>>(bytes, "shadow shape list");
    return 0;
}
