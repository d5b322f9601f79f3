// Feeds arbitrary bytes to the reader of the project's component list (COMPLIST with its
// storage identity, its expand states, its COMP elements and old Item references, which a
// list read without a folder ignores). A text that reads must write a text that reads back
// and writes the same bytes again.
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "fuzz_support.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool registered = [] {
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterProjectClasses();
        return true;
    }();
    (void)registered;
    (void)FuzzXMLRoundTrip(QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size)),
                           [] { return std::make_unique<TCaComponentList>(); }, "COMPLIST");
    return 0;
}
