// Feeds arbitrary bytes to the reader of a command's click records ("OperPointList" with
// "OperPoint" elements). Damaged input may only raise the reader's errors; whatever was read
// must be written, read back and written again with the same bytes.
#include "BusiModel/geometry/unCaCommandPointList.h"
#include "fuzz_support.h"
#include <QBuffer>
#include <cstdint>

namespace {

struct TSet {
    TCaCommandPointList List;

    QByteArray Text() { return FuzzRootText(&List); }
    // False when the reader refused the bytes.
    bool Read(const QByteArray& Bytes)
    {
        TFuzzElementHost host(&List, "OperPointList");
        return FuzzSAXRead(Bytes, &host);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzRoundTripInput<TSet>(data, size, "command point list");
}
