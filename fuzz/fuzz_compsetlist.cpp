// Feeds arbitrary bytes to the reader of the component-set list: COMPSETLIST with its storage
// identity, its expand states and its COMPSET sets (templates, parameter lists, component
// paths). A text that reads must write a text that reads back and writes the same bytes
// again.
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "fuzz_support.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool registered = [] {
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        return true;
    }();
    (void)registered;
    (void)FuzzXMLRoundTrip(QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size)),
                           [] { return std::make_unique<TCaComponentSetList>(); }, "COMPSETLIST");
    return 0;
}
