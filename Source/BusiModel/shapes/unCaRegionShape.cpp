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
    if (TObject* existing = ExistsProject(DstProject))
        return existing;
    auto* owner = Supports<ICaCopyPaste>(FOwner);
    if (!owner)
        return nullptr;
    auto copy = std::make_unique<TCaRegionShape>();
    // The owner list takes the copy over when it answers it.
    if (!owner->AddToProject(DstProject, ADstOwner, copy.get()))
        return nullptr;
    TCaRegionShape* placed = copy.release();
    placed->Assign(this);
    AddMarkProject(DstProject, placed);
    return placed;
}

int TCaRegionShape::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(QStringLiteral("RegionShape"));
    WriteText(Stream, QString(QLatin1Char('<') % name % XMLAttrText("ID", Int64ToXMLStr(FID)) % QLatin1Char('>')));
    WriteChild(Stream, FShapeData.get(), QStringLiteral("ShapeData"));
    WriteChild(Stream, ShapeGraphic(), QStringLiteral("ShapeGraphic"));
    WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>')));
    return 0;
}

int TCaRegionShape::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (SameText(Name, SelfAttrMarker)) {
        ReadStoredID(Attrs);
        return 0;
    }
    if (SameText(Name, QStringLiteral("ShapeData")))
        return ReadShapeDataElement(Attrs, Child);
    if (SameText(Name, QStringLiteral("ShapeGraphic")))
        return ReadShapeGraphicElement(Attrs, Child);
    return 0;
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
    auto* src = dynamic_cast<const TCaRegionShapeList*>(Src);
    if (!src || src == this)
        return;
    FreeItems();
    for (const auto& item : src->FItems) {
        auto region = std::make_unique<TCaRegionShape>();
        region->SetOwner(this);
        TCaRegionShape* raw = region.get();
        FItems.push_back(std::move(region));
        raw->Assign(item.get());
    }
}

int TCaRegionShapeList::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(QStringLiteral("RegionShapeList"));
    WriteText(Stream, QString(QLatin1Char('<') % name % XMLAttrText("ID", Int64ToXMLStr(FID)) % QLatin1Char('>')));
    for (const auto& item : FItems)
        WriteChild(Stream, item.get(), QStringLiteral("RegionShape"));
    WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>')));
    return 0;
}

int TCaRegionShapeList::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (SameText(Name, SelfAttrMarker)) {
        ReadStoredID(Attrs);
        return 0;
    }
    if (!SameText(Name, QStringLiteral("RegionShape")))
        return 0;
    return ReadShape(std::make_unique<TCaRegionShape>(), Attrs, Child);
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
