// Feeds arbitrary bytes to the reader of an assistant shape ("Shape"), whose graphic is chosen
// by "GraphicType": rulers and scale lines, axis grids with their "PointList" child. Damaged
// input may only raise the reader's errors; whatever was read must be written, read back and
// written again with the same bytes.
#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "fuzz_support.h"
#include <cstdint>

namespace {

struct TSet {
    TCaAssistantShape Shape;

    QByteArray Text() { return FuzzRootText(&Shape); }
    // False when the reader refused the bytes.
    bool Read(const QByteArray& Bytes)
    {
        TFuzzElementHost host(&Shape, "Shape");
        return FuzzSAXRead(Bytes, &host);
    }
};

void RegisterClasses()
{
    RegisterGeometryClasses();
    RegisterShapeClasses();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzRoundTripInput<TSet>(data, size, "assistant shape graphic", RegisterClasses);
}
