// Feeds arbitrary bytes to the reader of a shadow shape's point list ("PointList" with "CX",
// "CY", "MX", "RX"). Damaged input may only raise the reader's errors; whatever was read must
// be written, read back and written again with the same bytes. A copy is rebuilt from a
// template through the matrices read and written, for the sanitizers only: the matrices are
// written with 15 digits, so points rebuilt from matrices read with more may differ in the
// last digit after a round trip.
#include "BusiModel/geometry/unCaShadowPoint.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "fuzz_support.h"
#include <QBuffer>
#include <cstdint>

namespace {

struct TSet {
    TCaDigitizerPointList Template;
    TCaShadowPointList List;

    TSet()
    {
        Template.AddPoint(0, 0, TCaDigitizerPoint::StaticClass());
        Template.AddPoint(10, 0, TCaHostPoint::StaticClass());
        Template.AddPoint(10, 20, TCaDigitizerPoint::StaticClass());
    }
    QByteArray Text() { return FuzzRootText(&List); }
    // False when the reader refused the bytes.
    bool Read(const QByteArray& Bytes)
    {
        TFuzzElementHost host(&List, "PointList");
        if (!FuzzSAXRead(Bytes, &host))
            return false;
        TCaShadowPointList rebuilt;
        rebuilt.Assign(&List);
        rebuilt.SetTempletePointList(&Template);
        rebuilt.CreatePointList();
        (void)FuzzRootText(&rebuilt);
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzRoundTripInput<TSet>(data, size, "shadow point list", RegisterGeometryClasses);
}
