// Feeds arbitrary bytes to the readers of the classification: the first byte chooses the
// speciality list (SpecList with Spec, LoopList, Category and SubClass elements), the
// business-type tree (TYPELIST holding a SpecList) or the standalone SubClassList. A text that
// reads must write a text that reads back and writes the same bytes again.
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "fuzz_support.h"
#include <cstdint>

namespace {
void RegisterClasses()
{
    RegisterComponentClasses();
    RegisterComponentSetsClasses();
    RegisterSystemsClasses();
}

template <class T> void RoundTrip(const QByteArray& Bytes, const char* AWhat)
{
    (void)FuzzXMLRoundTrip(Bytes, [] { return std::make_unique<T>(); }, AWhat);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool registered = [] {
        RegisterClasses();
        return true;
    }();
    (void)registered;
    if (Size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(Data + 1), qsizetype(Size - 1));
    switch (Data[0] % 3) {
    case 0:
        RoundTrip<TCaCompSpecList>(bytes, "SpecList");
        break;
    case 1:
        RoundTrip<TCaCompBusiType>(bytes, "TYPELIST");
        break;
    default:
        RoundTrip<TCaCompSubClassList>(bytes, "SubClassList");
        break;
    }
    return 0;
}
