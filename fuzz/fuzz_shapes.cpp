// Feeds arbitrary bytes to the readers of digitised shapes ("Shape") and of assistant shape
// lists ("AssShapeList"), chosen by the first byte. Damaged input may only raise the reader's
// errors; whatever was read must be written, read back and written again with the same bytes.
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "fuzz_support.h"
#include <QBuffer>
#include <cstdint>
#include <cstdlib>

namespace {

// The parent element that hands its one element to the item under test.
class TFuzzHost : public TObject, public IShSAXReader {
public:
    TFuzzHost(TCaPersistentBaseItem* AItem, QString AElement) : Item(AItem), Element(std::move(AElement)) { }
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override
    {
        if (Name != Element)
            return 0;
        TObject* none = nullptr;
        const int result = Item->StartElement(SelfAttrMarker, Attrs, none);
        Child = Item;
        return result;
    }
    int EndElement(const QString&, int&) override { return 0; }

    TCaPersistentBaseItem* Item;
    QString Element;
};

template <class T> struct TSet {
    T Item;
    QString Element;

    QByteArray Text()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        (void)SaveToXMLStream(&Item, &buffer, Element);
        return "<R>" + buffer.data() + "</R>";
    }
    bool Read(const QByteArray& Bytes)
    {
        TFuzzHost host(&Item, Element);
        return FuzzSAXRead(Bytes, &host);
    }
};

struct TShapeSet : TSet<TCaDigitizerShape> {
    TShapeSet() { Element = QStringLiteral("Shape"); }
};

struct TListSet : TSet<TCaAssistantShapeList> {
    TListSet() { Element = QStringLiteral("AssShapeList"); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = [] {
        RegisterGeometryClasses();
        RegisterShapeClasses();
        return true;
    }();
    (void)registered;
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    if (data[0] & 1)
        FuzzReadRoundTrip<TShapeSet>(bytes, "digitised shape");
    else
        FuzzReadRoundTrip<TListSet>(bytes, "assistant shape list");
    return 0;
}
