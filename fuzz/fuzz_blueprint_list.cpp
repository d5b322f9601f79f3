// Feeds arbitrary bytes to the reader of the blueprint list ("BluePrintList" with its storage
// identity and page references). References are resolved in an empty private folder, so no
// page file is found. Damaged input may only raise the reader's errors; whatever was read
// must be written, read back and written again with the same bytes.
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "fuzz_support.h"
#include <cstdint>

namespace {

struct TSet {
    TCaBluePrintList List;

    TSet() { List.SetLoadSavePath(FuzzFolder() + QStringLiteral("pages/")); }
    QByteArray Text() { return FuzzRootText(&List); }
    bool Read(const QByteArray& Bytes)
    {
        TFuzzElementHost host(&List, "BluePrintList");
        return FuzzSAXRead(Bytes, &host);
    }
};

void Register() { (void)FuzzFolder(); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzRoundTripInput<TSet>(data, size, "blueprint list", Register);
}
