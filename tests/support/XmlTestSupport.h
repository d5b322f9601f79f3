#pragma once
// Element texts as the model writes and reads them, for the round trips of the tests.
#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unSysUtils.h"

// A parent element that hands its one child element to Target, the way a drawing shape hands
// "ShapeData" to its shape data and the shape data hands "PointList" to its point list.
class TTestReadHost : public TObject, public IShSAXReader {
public:
    TTestReadHost(TCaPersistentBaseItem* ATarget, QString AElement) : Target(ATarget), Element(std::move(AElement)) { }
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override
    {
        if (!SameText(Name, Element))
            return 0;
        TObject* none = nullptr;
        const int result = Target->StartElement(SelfAttrMarker, Attrs, none);
        Child = Target;
        return result;
    }
    int EndElement(const QString&, int&) override { return 0; }

    TCaPersistentBaseItem* Target;
    QString Element;
};

// The element text an item writes under the given name.
QString WrittenText(TCaPersistentBaseItem* Item, const QString& NodeName = QString());
// Reads Text into Target as the element Element.
void ReadInto(TCaPersistentBaseItem* Target, const QString& Element, const QString& Text);
