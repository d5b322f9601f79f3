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

// The parent element that hands "ShapeData" to the data under test.
class TFuzzHost : public TObject, public IShSAXReader {
public:
    explicit TFuzzHost(TCaPersistentBaseItem* AData) : Data(AData) { }
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override
    {
        if (Name != QLatin1String("ShapeData"))
            return 0;
        TObject* none = nullptr;
        const int result = Data->StartElement(SelfAttrMarker, Attrs, none);
        Child = Data;
        return result;
    }
    int EndElement(const QString&, int&) override { return 0; }
    int Characters(const QString&, const QString&) override { return 0; }

    TCaPersistentBaseItem* Data;
};

struct TSet {
    TCaDigitizerShapeData Data;

    QByteArray Text()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // A failed write leaves the text short, which the comparison of the round trip catches.
        (void)SaveToXMLStream(&Data, &buffer);
        return "<R>" + buffer.data() + "</R>";
    }
    // False when the reader refused the bytes.
    bool Read(const QByteArray& Bytes)
    {
        TFuzzHost host(&Data);
        return FuzzSAXRead(Bytes, &host);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = [] {
        RegisterGeometryClasses();
        return true;
    }();
    (void)registered;

    FuzzReadRoundTrip<TSet>(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), "digitizer shape data");
    return 0;
}
