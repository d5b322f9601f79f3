// Feeds arbitrary bytes to the reader of the bookmark list ("BookmarkList" with its storage
// identity and bookmark references). References are resolved in an empty private folder, so
// every bookmark keeps its default values. Whatever was read must be written, read back and
// written again with the same bytes.
#include "BusiModel/project/unCaBookmarkList.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "Drawing/controller/unControllerRegistry.h"
#include "fuzz_support.h"
#include <cstdint>

namespace {

struct TSet {
    TCaBookmarkList List;

    TSet() { List.SetLoadSavePath(FuzzFolder() + QStringLiteral("marks/")); }
    QByteArray Text() { return FuzzRootText(&List); }
    bool Read(const QByteArray& Bytes)
    {
        TFuzzElementHost host(&List, "BookmarkList");
        return FuzzSAXRead(Bytes, &host);
    }
};

void Register()
{
    (void)FuzzFolder();
    RegisterControllerClasses();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzRoundTripInput<TSet>(data, size, "bookmark list", Register);
}
