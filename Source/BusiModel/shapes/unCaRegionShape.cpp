#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unCaShapeDefineRegion.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringBuilder>

// --- TCaRegionShapeData ----------------------------------------------------------------------

void TCaRegionShapeData::Assign(const TObject* Src)
{
    if (dynamic_cast<const TCaRegionShapeData*>(Src))
        TCaComplexShapeData::Assign(Src);
}

// --- TCaRegionShape --------------------------------------------------------------------------

TCaRegionShape::TCaRegionShape() : TCaDrawingShape(std::make_unique<TCaRegionShapeData>()) { }

std::unique_ptr<TCaShapeData> TCaRegionShape::CreateShapeData() const { return std::make_unique<TCaRegionShapeData>(); }

QString TCaRegionShape::GetLocation() { return ShapeGraphic()->GetShapeName(); }

TCaPointHitState TCaRegionShape::RegionPointHitTest(float APointX, float APointY, float AMagnification)
{
    return ShapeGraphic()->RegionPointHitTest(APointX, APointY, AMagnification);
}

TCaPointHitState TCaRegionShape::PickRegionFirstPointHit(float APointX, float APointY, float AMagnification)
{
    return ShapeGraphic()->PickRegionFirstPointHit(APointX, APointY, AMagnification);
}

TObject* TCaRegionShape::AddToProject(TObject* DstProject, TObject* ADstOwner, TObject*)
{
    return CopyItemIntoProject(this, DstProject, ADstOwner);
}

int TCaRegionShape::WriteToStream(QIODevice* Stream)
{
    WriteShapeParts(Stream, QStringLiteral("RegionShape"), XMLAttrText("ID", Int64ToXMLStr(FID)));
    return 0;
}

int TCaRegionShape::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (SameText(Name, SelfAttrMarker)) {
        ReadStoredID(Attrs);
        return 0;
    }
    return ReadShapePart(Name, Attrs, Child);
}

int TCaRegionShape::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, QStringLiteral("RegionShape")))
        PopAction = 1;
    return 0;
}

// --- TCaRegionShapeList ----------------------------------------------------------------------

void TCaRegionShapeList::Assign(const TObject* Src)
{
    if (auto* src = dynamic_cast<const TCaRegionShapeList*>(Src))
        AssignCopies<TCaRegionShape>(*src);
}

int TCaRegionShapeList::WriteToStream(QIODevice* Stream)
{
    WriteShapes(Stream, QStringLiteral("RegionShapeList"), false, QStringLiteral("RegionShape"), false);
    return 0;
}

int TCaRegionShapeList::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    return ReadListElement<TCaRegionShape>(Name, Attrs, Child, QStringLiteral("RegionShape"));
}

int TCaRegionShapeList::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, QStringLiteral("RegionShapeList")))
        PopAction = 1;
    return 0;
}

void TCaRegionShapeList::SetRegionShapeVisible(bool Value)
{
    for (const auto& item : FItems)
        if (auto* region = dynamic_cast<ICaRegionShape*>(item.get()))
            region->SetVisible(Value);
}

TCaRegionShape* TCaRegionShapeList::PickRegionFirstPointHit(float APointX, float APointY, float AMagnification)
{
    for (int i = Count() - 1; i >= 0; --i) {
        TCaRegionShape* region = GetRegionShape(i);
        if (region && !region->GetVisible() && region->PickRegionFirstPointHit(APointX, APointY, AMagnification) != phNone)
            return region;
    }
    return nullptr;
}

TCaRegionShape* TCaRegionShapeList::PickRegionShape(float APointX, float APointY, float AMagnification)
{
    for (int i = Count() - 1; i >= 0; --i) {
        TCaRegionShape* region = GetRegionShape(i);
        if (region && region->RegionPointHitTest(APointX, APointY, AMagnification) != phNone)
            return region;
    }
    return nullptr;
}

TCaRegionShape* NewRegionShape(TCaRegionShapeList& AList)
{
    auto region = std::make_unique<TCaRegionShape>();
    region->SetOwner(&AList);
    region->SetGraphicClassType(TCaShapeDefineRegion::StaticClass());
    TCaRegionShape* raw = region.get();
    (void)AList.Add(std::move(region));
    return raw;
}

void RegisterRegionShapeClasses()
{
    RegisterDefineRegionGraphicClasses();
    TCaShapeFactory::GetInstance().RegisterOwnClasses<TCaRegionShape>();
}
