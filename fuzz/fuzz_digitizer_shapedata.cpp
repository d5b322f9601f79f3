// Feeds arbitrary bytes to the reader of digitizer shape data: its point list of digitizer,
// host and parasitic points and its extended data. Damaged input may only raise the reader's
// errors; whatever was read must be written, read back and written again with the same bytes.
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/geometry/unCaDigitizerShapeData.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "fuzz_support.h"
#include <QBuffer>
#include <cstdint>
#include <cstdlib>

namespace {

struct TSet {
    TCaDigitizerShapeData Data;

    QByteArray Text() { return FuzzRootText(&Data); }
    // False when the reader refused the bytes.
    bool Read(const QByteArray& Bytes)
    {
        TFuzzElementHost host(&Data, "ShapeData");
        return FuzzSAXRead(Bytes, &host);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzRoundTripInput<TSet>(data, size, "digitizer shape data", RegisterGeometryClasses);
}
