// Feeds arbitrary bytes to the DXF reader: the first byte chooses ASCII (even) or binary (odd,
// the rest after the binary sentinel). Input is either refused with the reader's error or read;
// what was read is written, read again and written again, and both writes must be equal.
#include "fuzz_support.h"
#include "Drawing/cad/kit/unsgCADdxfImage.h"
#include "Drawing/cad/kit/unsgCADtoDXF.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzFolder();
    if (size == 0)
        return 0;
    QByteArray input(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    if (data[0] & 1)
        input.prepend(QByteArray("AutoCAD Binary DXF\r\n\x1a", 21) + QByteArray(1, '\0'));
    TsgCADdxfImage first;
    try {
        first.LoadFromBytes(input);
    } catch (const EDXFReadError&) {
        return 0;
    }
    const QByteArray written = TsgCADtoDXF(&first).SaveToBytes();
    TsgCADdxfImage second;
    try {
        second.LoadFromBytes(written);
    } catch (const EDXFReadError& e) {
        FuzzUnreadable("dxf", e.Message(), written);
    }
    FuzzRequireEqual(written, TsgCADtoDXF(&second).SaveToBytes(), "dxf");
    return 0;
}
