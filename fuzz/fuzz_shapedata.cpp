// Feeds arbitrary bytes to the readers of arc-capable shape data (with its point list and
// arc points), of shape graphics and of extended shape data. Damaged input may only raise the
// reader's errors; whatever was read must be written, read back and written again with the
// same bytes.
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/geometry/unCaShapeFactory.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "fuzz_support.h"
#include <QBuffer>
#include <cstdint>
#include <cstdlib>

namespace {

class TFuzzGraphic : public TCaComplexShapeGraphic {
    CA_CLASS(TFuzzGraphic, TCaComplexShapeGraphic)
public:
    using TCaComplexShapeGraphic::TCaComplexShapeGraphic;
    QString GetDigitizerName() const override { return QString(); }
    void DrawToBuffer(const TRect&, TBitmap32&, double, double, double, double, double, double, double, bool) override { }
    TCaPointHitState PointHit(double, double, double) override { return phNone; }
    TCaPointHitState PointHitShape(double, double, double) override { return phNone; }
};

// The parent element that hands its child elements to the objects under test.
class TFuzzHost : public TObject, public IShSAXReader {
public:
    TFuzzHost(TCaPersistentBaseItem* AData, TCaPersistentBaseItem* AGraphic, TCaPersistentBaseItem* AExtend)
        : Data(AData), Graphic(AGraphic), Extend(AExtend)
    {
    }
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override
    {
        TCaPersistentBaseItem* target = Name == QLatin1String("ShapeData")      ? Data
                                        : Name == QLatin1String("ShapeGraphic") ? Graphic
                                        : Name == QLatin1String("ExShapeData")  ? Extend
                                                                                 : nullptr;
        if (!target)
            return 0;
        TObject* none = nullptr;
        const int result = target->StartElement(SelfAttrMarker, Attrs, none);
        Child = target;
        return result;
    }
    int EndElement(const QString&, int&) override { return 0; }
    int Characters(const QString&, const QString&) override { return 0; }

    TCaPersistentBaseItem* Data;
    TCaPersistentBaseItem* Graphic;
    TCaPersistentBaseItem* Extend;
};

QByteArray Written(TCaPersistentBaseItem* Item)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // A failed write leaves the text short, which the comparison of the round trip catches.
    (void)SaveToXMLStream(Item, &buffer);
    return buffer.data();
}

struct TSet {
    TCaComplexShapeData Data;
    TFuzzGraphic Graphic{&Data};
    TCaExtendShapeData Extend;

    QByteArray Text() { return "<R>" + Written(&Data) + Written(&Graphic) + Written(&Extend) + "</R>"; }
    // False when the reader refused the bytes.
    bool Read(const QByteArray& Bytes)
    {
        TFuzzHost host(&Data, &Graphic, &Extend);
        return FuzzSAXRead(Bytes, &host);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzRoundTripInput<TSet>(data, size, "shape data", RegisterGeometryClasses);
}
