// Feeds arbitrary bytes to the reader of a component library: ComponentStore with its storage
// identity, its TypeList classification tree and its SysComponentSet sets (a library without
// a folder reads no set or summary file). A text that reads must write a text that reads back
// and writes the same bytes again.
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "fuzz_support.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool registered = [] {
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterQuantitiesClasses();
        return true;
    }();
    (void)registered;
    (void)FuzzXMLRoundTrip(QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size)),
                           [] { return std::make_unique<TCaComponentStore>(); }, "ComponentStore");
    return 0;
}
