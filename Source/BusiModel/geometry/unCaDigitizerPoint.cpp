/*
 * Gives points and point lists an identity in the project and keeps the shape above them informed.
 * Identifier changes take the item out of the ID-path index under its old path, store the new
 * identifier and file the item again. The list's overrides run the base operation first, then have
 * the shape refresh its shadows and report a vertex near a changed end. Restoring a list matches
 * live points by identifier, makes the missing ones through the point factory and deletes the
 * rest. The classes have to be registered for that factory to make them by name.
 */
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/geometry/unCaShapeData.h"
#include "BusiModel/foundation/unCaHashTable.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringBuilder>

TObject* FindDigitizerShapeFrom(const TObject* AStart, TCaShapeData** AData)
{
    TCaShapeData* data = nullptr;
    for (const TObject* cur = AStart; cur;) {
        auto* node = Supports<const ICaBaseItem>(cur);
        if (!node)
            return nullptr;
        // The climb moves to the owner before testing, so AStart itself is not considered. With
        // the owners point, list, shape data, shape, the second round records the data and the
        // third returns the shape.
        cur = node->GetOwner();
        if (Supports<const ICaDigitizerShape>(cur)) {
            // Written only on success, so a caller has to initialise its variable, as
            // GetRotateAngle does.
            if (AData)
                *AData = data;
            return const_cast<TObject*>(cur);
        }
        // Each shape data met replaces the one before, which leaves the one nearest the shape.
        if (auto* d = Supports<const TCaShapeData>(cur))
            data = const_cast<TCaShapeData*>(d);
    }
    return nullptr;
}

namespace {

// Takes the item out of the ID-path index under its present path when the index files it
// there, so that no entry is left under a path the item no longer has.
void LeaveIDPathIndex(TCaBaseItem* AItem)
{
    if (AItem->GetIDValue() == 0)
        return;
    if (ICaProject* prj = AItem->GetProject())
        if (auto* index = Supports<TCaItemIDPathHash>(prj->GetHashObject())) {
            // The path is made from the present identifier, so this has to run before a new one is
            // stored.
            const QString path = AItem->GetIDPath();
            // Another item may be filed under the same path, for example with an equal identifier;
            // its entry must stay.
            if (index->ValueOf(path) == AItem)
                index->Remove(path);
        }
}

// Stores the identifier and files the item under its new path.
void SetIDIndexed(TCaBaseItem* AItem, quint32 AID)
{
    // With an unchanged identifier the entry is left alone, but the item is still filed below,
    // which covers one that was not in the index yet.
    if (AItem->GetIDValue() != AID)
        LeaveIDPathIndex(AItem);
    AItem->SetID(AID);
    AItem->AddToIDPathHash();
}

// The base item's owner, then the identifier drawn once more.
void SetOwnerDrawingTwice(TCaBaseItem* AItem)
{
    // Expects the base SetOwner to have run. The entry made for the first identifier has to go
    // before GenerateID replaces it, or it would stay behind under a path that no longer leads to
    // this item.
    LeaveIDPathIndex(AItem);
    AItem->GenerateID();
    AItem->AddToIDPathHash();
}

} // namespace

// --- TCaDigitizerPoint ---------------------------------------------------------------------

void TCaDigitizerPoint::SetOwner(TObject* AOwner)
{
    TCaComplexPoint::SetOwner(AOwner);
    SetOwnerDrawingTwice(this);
}

void TCaDigitizerPoint::SetIndexedID(quint32 AID) { SetIDIndexed(this, AID); }

QString TCaDigitizerPoint::IDAttributeText() const
{
    return QString(QLatin1String(" ID=\"") % IntToStr(FID) % QLatin1Char('"'));
}

int TCaDigitizerPoint::WriteToStream(QIODevice* Stream)
{
    WriteArcPointElement(Stream, IDAttributeText(), QString());
    return 0;
}

bool TCaDigitizerPoint::ReadIDAttribute(const TCaSAXAttributes& Attrs, bool AStrict)
{
    QString text;
    qint64 id = 0;
    if (AStrict)
        text = Attrs.GetValueFromName("ID");
    else if (!Attrs.TryGetValueFromName("ID", text))
        return false;
    // The range is tested in 64 bits before narrowing: 4294967295 is accepted, while 4294967296 is
    // refused instead of wrapping to 0.
    if (!TryStrToInt64(text, id) || id < 0 || id > qint64(0xFFFFFFFFu)) {
        if (AStrict)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
        return false;
    }
    SetIndexedID(quint32(id));
    return true;
}

int TCaDigitizerPoint::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*&)
{
    if (!SameText(Name, SelfAttrMarker))
        return -1;
    // Without a usable ID the other attributes are left unread, yet the answer is still 0 because
    // the element was recognised; -1 is for other element names.
    if (ReadIDAttribute(Attrs, false))
        ReadArcAttributes(Attrs, false);
    return 0;
}

double TCaDigitizerPoint::GetRotateAngle() const
{
    TCaShapeData* data = nullptr;
    // Both tests are needed: a shape can be found with no shape data on the way to it, and then
    // the angle is 0 too.
    if (!FindDigitizerShapeFrom(this, &data) || !data)
        return 0;
    return data->GetRotateAngle();
}

void TCaDigitizerPoint::SetIsArcPoint(bool Value)
{
    if (Value == FIsArcPoint)
        return;
    TCaComplexPoint::SetIsArcPoint(Value);
    if (auto* shape = Supports<ICaNotifyShadowShape>(GetDigitizerShape()))
        shape->NotifyShadowShapeRefreshPointList();
    Notify(this, upMsg);
}

bool TCaDigitizerPoint::GetIsHostPoint() const
{
    auto* host = Supports<ICaParasiticHost>(GetDigitizerShape());
    return host && host->IsHostPoint(this);
}

QString TCaDigitizerPoint::GetShapeIDPath() const
{
    auto* shape = Supports<const TCaBaseItem>(GetDigitizerShape());
    return shape ? shape->GetIDPath() : QString();
}

// --- TCaDigitizerPointMemenTo ----------------------------------------------------------------

void TCaDigitizerPointMemenTo::MemenTo(TObject* ADataItem)
{
    auto* point = Supports<TCaDigitizerPoint>(ADataItem);
    if (!point)
        return;
    TCaComplexPointMemenTo::MemenTo(point);
    FID = point->GetIDValue();
    // A drag snapshots every moved point twice: the shape's path is cut from the point's,
    // which the index entry is made with, instead of walking the owners three times.
    TObject* shape = point->GetDigitizerShape();
    // When this answers false the shape's path has not been supplied, so it is worked out from the
    // shape itself.
    if (!point->AddToIDPathHashWithPaths(FIDPath, shape, FShapeIDPath)) {
        auto* item = Supports<const TCaBaseItem>(shape);
        FShapeIDPath = item ? item->GetIDPath() : QString();
    }
}

void TCaDigitizerPointMemenTo::RestoreTo(TObject* ADataItem)
{
    auto* point = dynamic_cast<TCaDigitizerPoint*>(ADataItem);
    if (!point)
        return;
    TCaComplexPointMemenTo::RestoreTo(point);
    // Goes through the index-aware setter, so the entry under the present identifier is removed
    // before the recorded one is filed.
    point->SetIndexedID(FID);
}

// --- TCaDigitizerPointList -------------------------------------------------------------------

void TCaDigitizerPointList::SetOwner(TObject* AOwner)
{
    TCaComplexPointList::SetOwner(AOwner);
    SetOwnerDrawingTwice(this);
}

std::unique_ptr<TCaPoint> TCaDigitizerPointList::CreateCaPoint(TCaPointClass APointType)
{
    std::unique_ptr<TCaPoint> point;
    if (APointType && APointType->InheritsFrom(TCaDigitizerPoint::StaticClass()))
        point = TCaPointFactory::GetInstance().CreateCaPointByName(APointType->ClassName());
    // Catches a null class, a class that is no digitizer point, and a factory that returned
    // nothing suitable; each ends in a plain digitizer point.
    if (!dynamic_cast<TCaDigitizerPoint*>(point.get()))
        point = std::make_unique<TCaDigitizerPoint>();
    // Setting the owner already draws an identifier and files the point, although it is not yet a
    // member of the list.
    point->SetOwner(this);
    return point;
}

void TCaDigitizerPointList::NotifyShape(int AReportIndex, TOperator AOperator)
{
    TObject* shape = GetDigitizerShape();
    if (auto* shadow = Supports<ICaNotifyShadowShape>(shape))
        shadow->NotifyShadowShapeRefreshPointList();
    if (AReportIndex < 0)
        return;
    auto* listener = Supports<ICaNotifyPointListChange>(shape);
    // The index refers to the list after the change, so a deletion reports a remaining point and
    // not the removed one.
    const TCaPoint* point = GetPoint(AReportIndex);
    if (listener && point)
        listener->NotifyPointListChanged(nullptr, point->GetX(), point->GetY(), AOperator);
}

int TCaDigitizerPointList::AddPoint(double X, double Y, TCaPointClass APointType)
{
    const int index = TCaComplexPointList::AddPoint(X, Y, APointType);
    // Reports the former end vertex, not the new one: the third point gets index 2 and reports 1.
    // The first two points only refresh the shadows.
    NotifyShape(Count() > 2 ? index - 1 : -1, optAdd);
    return index;
}

int TCaDigitizerPointList::Add(TObject* AObj)
{
    const int index = TCaComplexPointList::Add(AObj);
    NotifyShape(index > 2 ? index - 1 : -1, optAdd);
    return index;
}

namespace {
// The point an insertion at Index reports: the new first point, or the one before the new
// one when it became the last but one or the last; -1 for none.
int InsertReportIndex(int Index, int ACount)
{
    // ACount is the count after the insertion. With 5 points, index 0 reports 0, index 3 reports
    // 2, index 4 reports 3, and 1 or 2 report none; with two points or fewer nothing is reported.
    if ((Index == 0 || Index >= ACount - 1) && ACount > 2)
        return Index == 0 ? 0 : Index - 1;
    return -1;
}

// The point a removal at Index reports: the new first or the new last point; -1 for none.
int RemoveReportIndex(int Index, int ACount)
{
    // ACount is the count after the removal. Taking index 4 out of 5 points leaves 4 and reports
    // 3, index 0 reports 0, and index 2 reports none; a single remaining point is not reported.
    if ((Index == 0 || Index >= ACount) && ACount > 1)
        return Index == 0 ? 0 : ACount - 1;
    return -1;
}
} // namespace

void TCaDigitizerPointList::Insert(int index, TObject* AObj)
{
    TCaComplexPointList::Insert(index, AObj);
    NotifyShape(InsertReportIndex(index, Count()), optAdd);
}

int TCaDigitizerPointList::InsertPoint(int Index, double X, double Y, TCaPointClass APointType)
{
    const int index = TCaComplexPointList::InsertPoint(Index, X, Y, APointType);
    // A negative position asked for, or a negative result from the base, refreshes the shadows
    // without reporting a vertex.
    NotifyShape(Index >= 0 && index >= 0 ? InsertReportIndex(Index, Count()) : -1, optAdd);
    return index;
}

void TCaDigitizerPointList::Delete(int index)
{
    TCaComplexPointList::Delete(index);
    NotifyShape(RemoveReportIndex(index, Count()), optDel);
}

int TCaDigitizerPointList::Remove(TObject* AObj)
{
    // Looked up before the removal, as the item has no position afterwards.
    const int index = IndexOf(AObj);
    TCaComplexPointList::Remove(AObj);
    NotifyShape(index >= 0 ? RemoveReportIndex(index, Count()) : -1, optDel);
    return 0;
}

// --- TCaDigitizerPointListMemenTo ------------------------------------------------------------

void TCaDigitizerPointListMemenTo::RestoreTo(TObject* ADataItem)
{
    auto* list = dynamic_cast<TCaDigitizerPointList*>(ADataItem);
    if (!list)
        return;
    // The list's own identifier comes back first, because ID paths run through the owners and the
    // points below are filed under theirs.
    SetIDIndexed(list, FID);
    // Positions below this count hold finished points in snapshot order; what lies from here on is
    // still to be matched or surplus.
    int placed = 0;
    for (const auto& entry : FItems) {
        auto* snap = dynamic_cast<TCaDigitizerPointMemenTo*>(entry.get());
        if (!snap)
            continue;
        TCaDigitizerPoint* point = nullptr;
        // A snapshot with identifier 0 cannot be matched to a live point, so a new point is made
        // for it.
        if (snap->IDValue() != 0) {
            point = dynamic_cast<TCaDigitizerPoint*>(list->FindItemByIDValue(snap->IDValue()));
            if (point && point->GetIDValue() != snap->IDValue())
                point = nullptr;
        }
        if (point) {
            snap->RestoreTo(point);
        } else {
            std::unique_ptr<TCaPoint> made;
            if (snap->PointClass())
                made = TCaPointFactory::GetInstance().CreateCaPointByName(snap->PointClass()->ClassName());
            // The recorded class is tried first, so a host point comes back as a host point.
            // CreateCaPoint sets the owner itself, so only the factory's point needs it here.
            if (dynamic_cast<TCaDigitizerPoint*>(made.get()))
                made->SetOwner(list);
            else
                made = list->CreateCaPoint(TCaDigitizerPoint::StaticClass());
            point = static_cast<TCaDigitizerPoint*>(made.get());
            // Restored once it has an owner and before it is added, so the point joins the list
            // with its recorded position and identifier.
            snap->RestoreTo(point);
            list->Add(std::move(made));
        }
        const int at = list->IndexOf(point);
        // Two snapshots of one identifier place that point once.
        if (at >= placed) {
            // With snapshots A, B, C and live points C, A, D: A moves to 0, B is made at the end
            // and moves to 1, C is then already at 2, and D is left over.
            list->Move(at, placed);
            ++placed;
        }
    }
    // Deleting from the end leaves the placed positions unshifted. Each removal goes through the
    // list's own Delete, so the shape hears of it.
    while (list->Count() > placed)
        list->Delete(list->Count() - 1);
}

void RegisterDigitizerPointClasses()
{
    TCaPointFactory& factory = TCaPointFactory::GetInstance();
    // Each point class is registered together with its snapshot class; CreateCaPoint and the list
    // restore ask this factory by class name.
    factory.RegisterOwnClass(TCaDigitizerPoint::StaticClass(), TCaDigitizerPointMemenTo::StaticClass());
    factory.RegisterOwnClass(TCaHostPoint::StaticClass(), TCaHostPointMemenTo::StaticClass());
}
