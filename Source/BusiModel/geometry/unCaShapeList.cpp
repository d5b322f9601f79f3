#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringBuilder>
#include <algorithm>
#include <cmath>

// --- TCaShapeList ----------------------------------------------------------------------------

TCaShapeList::~TCaShapeList() { FreeItems(); }

void TCaShapeList::FreeItems()
{
    FInRect.clear();
    // From the last: a shape may still look at the list while it leaves.
    while (!FItems.empty())
        FItems.pop_back();
}

void TCaShapeList::Assign(const TObject* Src)
{
    auto* src = dynamic_cast<const TCaShapeList*>(Src);
    if (!src || src == this)
        return;
    TCaPersistentBaseItem::Assign(Src);
    FreeItems();
    for (const auto& item : src->FItems) {
        std::unique_ptr<TCaBaseShape> shape = TCaShapeFactory::GetInstance().CreateShapeInstanceByName(item->ClassName());
        if (!shape)
            continue;
        shape->SetOwner(this);
        TCaBaseShape* raw = shape.get();
        FItems.push_back(std::move(shape));
        raw->Assign(item.get());
    }
}

TCaBaseShape* TCaShapeList::GetItemById(const QString& ShapeId) const
{
    for (const auto& item : FItems)
        if (item->GetID() == ShapeId)
            return item.get();
    return nullptr;
}

void TCaShapeList::DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                                double CurOffsetX, double CurOffsetY, double Magnification, double HScale,
                                double VScale, TCaShapeRefList* ASelShapeList, bool bDrawOverview)
{
    FInRectCount = 0;
    FInRect.clear();
    for (const auto& item : FItems) {
        TCaBaseShape* shape = item.get();
        if (shape->GetSelected()) {
            if (ASelShapeList)
                ASelShapeList->push_back(shape);
            ++FInRectCount;
            FInRect.push_back(shape);
            continue;
        }
        const TRect rect = ViewPortRect;
        shape->DrawToBuffer(rect, Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale,
                            VScale, bDrawOverview);
        if (shape->GetInBufferRect() && shape->GetVisible()) {
            ++FInRectCount;
            FInRect.push_back(shape);
        }
    }
}

TCaBaseShape* TCaShapeList::PickShape(float APointX, float APointY, float AMagnification, bool)
{
    for (int i = Count() - 1; i >= 0; --i) {
        TCaBaseShape* shape = GetShape(i);
        if (shape->GetVisible() && shape->PointHit(APointX, APointY, AMagnification) != phNone)
            return shape;
    }
    return nullptr;
}

TCaBaseShape* TCaShapeList::PickShapeTest(float APointX, float APointY, float AMagnification, bool OnlyInRegion)
{
    if (OnlyInRegion) {
        for (auto it = FInRect.rbegin(); it != FInRect.rend(); ++it)
            if ((*it)->GetInBufferRect() && (*it)->GetVisible() &&
                (*it)->PointHitTest(APointX, APointY, AMagnification) != phNone)
                return *it;
        return nullptr;
    }
    for (int i = Count() - 1; i >= 0; --i) {
        TCaBaseShape* shape = GetShape(i);
        if (shape->GetVisible() && shape->PointHitTest(APointX, APointY, AMagnification) != phNone)
            return shape;
    }
    return nullptr;
}

TCaShapeRefList TCaShapeList::PickAllShape(TCaBaseShape* ASrcShape, float APointX, float APointY, float AMagnification)
{
    TCaShapeRefList result;
    for (int i = Count() - 1; i >= 0; --i) {
        TCaBaseShape* shape = GetShape(i);
        if (shape != ASrcShape && shape->PointHitTest(APointX, APointY, AMagnification) != phNone)
            result.push_back(shape);
    }
    return result;
}

void TCaShapeList::ClearSelectState()
{
    for (int i = Count() - 1; i >= 0; --i)
        if (GetShape(i)->GetSelected())
            GetShape(i)->SetSelected(false);
}

TCaBaseShape* TCaShapeList::GetFirstSelectedShape() const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (GetShape(i)->GetSelected())
            return GetShape(i);
    return nullptr;
}

bool TCaShapeList::SnapPoint(double OrgX, double OrgY, double ARadius, double& NewX, double& NewY,
                             QString& APointType, bool OnlyInRegion)
{
    TCaShapeRefList candidates;
    if (OnlyInRegion) {
        for (TCaBaseShape* shape : FInRect)
            if (shape->GetVisible())
                candidates.push_back(shape);
    } else {
        for (const auto& item : FItems)
            if (item->GetVisible() && item->GetInBufferRect())
                candidates.push_back(item.get());
    }
    bool found = false;
    double bestDistance = 0;
    for (TCaBaseShape* shape : candidates) {
        double x = NewX, y = NewY;
        QString kind = APointType;
        if (!shape->SnapPoint(OrgX, OrgY, ARadius, x, y, kind))
            continue;
        const double d = std::hypot(x - OrgX, y - OrgY);
        if (!found || d < bestDistance) {
            found = true;
            bestDistance = d;
            NewX = x;
            NewY = y;
            APointType = kind;
        }
    }
    return found;
}

void TCaShapeList::RotateByPoint(double X0, double Y0, double Angle, double DX, double DY)
{
    for (const auto& item : FItems)
        item->RotateByPoint(X0, Y0, Angle, DX, DY);
}

void TCaShapeList::RotateSelectedShape(const TFloatPoint& ACenterPoint, double Angle)
{
    if (ACenterPoint.X == 0 && ACenterPoint.Y == 0)
        return;
    for (const auto& item : FItems)
        if (item->GetSelected())
            item->RotateByPoint(ACenterPoint.X, ACenterPoint.Y, Angle, 0, 0);
}

void TCaShapeList::RotateSelectedShapeFlipVert(double ACenterY)
{
    for (const auto& item : FItems)
        if (item->GetSelected())
            item->RotateVertically(ACenterY);
}

void TCaShapeList::RotateSelectedShapeFlipHorz(double ACenterX)
{
    for (const auto& item : FItems)
        if (item->GetSelected())
            item->RotateHorizontally(ACenterX);
}

void TCaShapeList::RotateVertically(double CenterY)
{
    for (const auto& item : FItems)
        item->RotateVertically(CenterY);
}

void TCaShapeList::RotateHorizontally(double CenterX)
{
    for (const auto& item : FItems)
        item->RotateHorizontally(CenterX);
}

int TCaShapeList::Add(TObject* AObj)
{
    auto* shape = dynamic_cast<TCaBaseShape*>(AObj);
    if (!shape)
        return -1;
    shape->BeforeInsert(this, Count());
    FItems.emplace_back(shape);
    const int index = Count() - 1;
    FInRectCount = index;
    shape->AfterInsert(this, index);
    MarkProjectModified();
    return index;
}

void TCaShapeList::Insert(int index, TObject* AObj)
{
    auto* shape = dynamic_cast<TCaBaseShape*>(AObj);
    if (!shape)
        return;
    if (index < 0 || index > Count())
        index = Count();
    shape->BeforeInsert(this, index);
    FItems.insert(FItems.begin() + index, std::unique_ptr<TCaBaseShape>(shape));
    shape->AfterInsert(this, index);
    MarkProjectModified();
}

void TCaShapeList::Delete(int index)
{
    if (TCaBaseShape* shape = GetShape(index)) {
        shape->BeforeDele(this);
        ForgetInRect(shape);
        // The shape may have changed the list while it was told.
        const int at = IndexOf(shape);
        if (at >= 0)
            FItems.erase(FItems.begin() + at);
    }
    MarkProjectModified();
}

TCaBaseItem* TCaShapeList::CheckListItem(TObject* AObj)
{
    auto* item = dynamic_cast<TCaBaseItem*>(AObj);
    if (!item)
        throw ECaException(QStringLiteral("TCaShapeList的子项必须是TCaBaseItem或其派生类!"));
    return item;
}

void TCaShapeList::ForgetInRect(const TObject* AObj)
{
    FInRect.erase(std::remove(FInRect.begin(), FInRect.end(), AObj), FInRect.end());
}

int TCaShapeList::Remove(TObject* AObj)
{
    TCaBaseItem* item = CheckListItem(AObj);
    item->BeforeDele(this);
    ForgetInRect(item);
    const int index = IndexOf(item);
    if (index >= 0)
        FItems.erase(FItems.begin() + index);
    return index;
}

TObject* TCaShapeList::Extract(TObject* AObj)
{
    TCaBaseItem* item = CheckListItem(AObj);
    item->BeforeDele(this);
    ForgetInRect(item);
    const int index = IndexOf(item);
    if (index < 0)
        return AObj;
    TObject* result = FItems[size_t(index)].release();
    FItems.erase(FItems.begin() + index);
    return result;
}

void TCaShapeList::Move(int CurIndex, int NewIndex)
{
    if (CurIndex < 0 || CurIndex >= Count() || NewIndex < 0 || NewIndex >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(CurIndex < 0 || CurIndex >= Count() ? CurIndex : NewIndex));
    std::unique_ptr<TCaBaseShape> item = std::move(FItems[size_t(CurIndex)]);
    FItems.erase(FItems.begin() + CurIndex);
    FItems.insert(FItems.begin() + NewIndex, std::move(item));
    MarkProjectModified();
}

void TCaShapeList::Clear()
{
    for (int i = Count() - 1; i >= 0; --i) {
        if (i >= Count())
            continue;
        TCaBaseShape* shape = GetShape(i);
        shape->BeforeDele(this);
        const int at = IndexOf(shape);
        if (at >= 0)
            FItems.erase(FItems.begin() + at);
    }
    FInRect.clear();
    FInRectCount = 0;
}

void TCaShapeList::WriteShapes(QIODevice* Stream, const QString& AOwnName, bool SkipAutoDeleted,
                               const QString& AItemName, bool AWithName)
{
    const QString name = ElementNameOr(AOwnName);
    WriteText(Stream, QString(QLatin1Char('<') % name % XMLAttrText("ID", Int64ToXMLStr(FID)) %
                              (AWithName ? XMLAttrText("NM", GetName()) : QString()) % QLatin1Char('>')));
    for (const auto& item : FItems)
        if (!SkipAutoDeleted || !item->GetAutoDeleted())
            WriteChild(Stream, item.get(), AItemName);
    WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>')));
}

int TCaShapeList::ReadShape(std::unique_ptr<TCaBaseShape> AShape, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    AShape->SetOwner(this);
    TObject* none = nullptr;
    const int result = AShape->StartElement(SelfAttrMarker, Attrs, none);
    Child = AShape.get();
    (void)Add(std::move(AShape));
    return result;
}

int TCaShapeList::IndexOf(const TObject* AObj) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (static_cast<const TObject*>(FItems[i].get()) == AObj)
            return int(i);
    return -1;
}

// --- TCaAssistantShapeList -------------------------------------------------------------------

int TCaAssistantShapeList::WriteToStream(QIODevice* Stream)
{
    WriteShapes(Stream, QStringLiteral("AssShapeList"), false);
    return 0;
}

int TCaAssistantShapeList::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    return ReadListElement<TCaAssistantShape>(Name, Attrs, Child, QStringLiteral("Shape"));
}

int TCaAssistantShapeList::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, QStringLiteral("ShapeList")) || SameText(Name, QStringLiteral("AssShapeList")))
        PopAction = 1;
    return 0;
}

// --- TCaAssistantShape -----------------------------------------------------------------------

int TCaAssistantShape::WriteToStream(QIODevice* Stream)
{
    WriteShapeParts(Stream, QStringLiteral("Shape"),
                    XMLAttrText("ID", Int64ToXMLStr(FID)) % XMLAttrText("ShapeType", ClassName()) %
                        XMLAttrText("Name", GetName()));
    return 0;
}

int TCaAssistantShape::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (SameText(Name, SelfAttrMarker)) {
        ReadStoredID(Attrs);
        SetName(Attrs.GetValueFromName("Name"));
        return 0;
    }
    return ReadShapePart(Name, Attrs, Child);
}

int TCaAssistantShape::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, QStringLiteral("Shape")))
        PopAction = 1;
    return 0;
}

void RegisterShapeListClasses() { TCaShapeFactory::GetInstance().RegisterOwnClasses<TCaAssistantShape>(); }
