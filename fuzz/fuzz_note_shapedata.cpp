// Feeds arbitrary bytes to the reader of note component data: the "ExShapeData" element of a
// note component's shape data. Damaged input may only end the reading; whatever was read must
// be written, read back and written again with the same bytes.
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/shapes/unCaNoteShapeData.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "fuzz_support.h"
#include <cstdint>
#include <cstdlib>

namespace {

struct TSet {
    TCaNoteShapeData Data;

    QByteArray Text() { return FuzzRootText(&Data); }
    // False when the reader refused the bytes.
    bool Read(const QByteArray& Bytes)
    {
        TFuzzElementHost host(&Data, "ExShapeData");
        return FuzzSAXRead(Bytes, &host);
    }
};

// The note data take their look from the drawing settings: none are there, the defaults stand.
void Prepare()
{
    SetAppPath(FuzzFolder());
    SetMessageBoxProc([](const QString&, const QString&, TMsgBoxIcon) { });
    RegisterGeometryClasses();
    RegisterShapeClasses();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzRoundTripInput<TSet>(data, size, "note component data", Prepare);
}
