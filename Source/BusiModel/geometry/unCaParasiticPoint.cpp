/*
 * Holds a point on a host segment by two host point links and a fraction, and keeps the list
 * through which a host shape steers its attached points. Dragging, insertion and deletion project
 * the point onto a segment and then recompute the fraction, while a moved host reapplies the
 * unchanged fraction. Host points and list entries are remembered as ID paths beside raw pointers,
 * so copies and snapshots carry paths and look the objects up later. The list has to be told of
 * host edits at fixed moments: before a removal, but after an insertion or a move.
 */
#include "BusiModel/geometry/unCaParasiticPoint.h"
#include "BusiModel/geometry/unCaIDPathLink.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unNumberRange.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringBuilder>
#include <algorithm>
#include <cmath>

namespace {
TGPointF PositionOf(const TCaPoint* APoint) { return TGPointF{APoint->GetX(), APoint->GetY()}; }

// The neighbour of a host point that continues the host (not cyclic), when it is a digitizer
// point.
TCaDigitizerPoint* DigitizerNeighbour(const TCaPoint* APoint, bool APrevious)
{
    // A missing neighbour and one of another class both come out as null, and callers then keep
    // the current host pair.
    return dynamic_cast<TCaDigitizerPoint*>(APrevious ? APoint->PreviousPoint() : APoint->NextPoint());
}
} // namespace

// --- TCaParasiticPoint -----------------------------------------------------------------------

TCaDigitizerPoint* TCaParasiticPoint::GetFirstPoint() const
{
    return ResolveIDPathLinkAs<TCaDigitizerPoint>(this, FFirstPointIdPath, FFirstPoint);
}

TCaDigitizerPoint* TCaParasiticPoint::GetSecondPoint() const
{
    return ResolveIDPathLinkAs<TCaDigitizerPoint>(this, FSecondPointIdPath, FSecondPoint);
}

void TCaParasiticPoint::SetHostPoint(std::atomic<TObject*>& ACache, QString& APath, TCaDigitizerPoint* Value)
{
    // Cache and path are both replaced before CalcPointPosition, which reads the host points back
    // through them. While the other host point is still missing that call changes nothing, so a
    // new point gets its fraction with the second link.
    ACache.store(Value);
    if (!Value) {
        APath.clear();
        return;
    }
    APath = Value->GetIDPath();
    CalcPointPosition();
}

void TCaParasiticPoint::SetFirstPoint(TCaDigitizerPoint* Value)
{
    if (Value != GetFirstPoint())
        SetHostPoint(FFirstPoint, FFirstPointIdPath, Value);
}

void TCaParasiticPoint::SetSecondPoint(TCaDigitizerPoint* Value)
{
    if (Value != GetSecondPoint())
        SetHostPoint(FSecondPoint, FSecondPointIdPath, Value);
}

// Empties just the pointer caches; the paths stay and the getters resolve them again. Needed after
// a direct write to the path fields, or the getters could still answer the previous host points.
void TCaParasiticPoint::ForgetHostPoints()
{
    FFirstPoint.store(nullptr);
    FSecondPoint.store(nullptr);
}

void TCaParasiticPoint::CalcPointPosition()
{
    const TCaDigitizerPoint* first = GetFirstPoint();
    const TCaDigitizerPoint* second = GetSecondPoint();
    if (!first || !second)
        return;
    // The divisor is the way through the point, not the segment length, so the fraction stays
    // between 0 and 1 even for a point off the segment. Hosts at (0,0) and (10,0) with the point
    // at (3,0) give 3 / (3 + 7) = 0.3.
    const double d1 = PointDistanceXY(first->GetX(), first->GetY(), FX, FY);
    const double d2 = PointDistanceXY(FX, FY, second->GetX(), second->GetY());
    // A zero sum means that all three points coincide and no fraction exists; -1.0 marks that case
    // for ApplyPointPosition.
    FPointPosition = d1 + d2 != 0 ? d1 / (d1 + d2) : -1.0;
    FPositionSetted = true;
}

// Turns the fraction back into coordinates without changing it, so repeated host moves add no
// drift to it. Hosts at (0,0) and (0,20) with fraction 0.3 give length 20, direction (0,1) and the
// point (0,6).
void TCaParasiticPoint::ApplyPointPosition()
{
    const TCaDigitizerPoint* first = GetFirstPoint();
    const TCaDigitizerPoint* second = GetSecondPoint();
    if (!FPositionSetted || !first || !second)
        return;
    // Exact comparison works here because -1.0 is a marker that cannot come out of dividing two
    // distances.
    if (FPointPosition == -1.0) {
        SetXY(second->GetX(), second->GetY());
        return;
    }
    const double dx = second->GetX() - first->GetX();
    const double dy = second->GetY() - first->GetY();
    const double length = std::hypot(dx, dy);
    // For coinciding host points the direction is a dummy (1,0). It is multiplied by length 0, so
    // the point lands on the first host point without a division by zero.
    const double ux = length != 0 ? dx / length : 1.0;
    const double uy = length != 0 ? dy / length : 0.0;
    SetXY(first->GetX() + length * FPointPosition * ux, first->GetY() + length * FPointPosition * uy);
}

// Changes the coordinates only. Callers set the new host point afterwards, and that setter derives
// the fraction from the position reached here.
void TCaParasiticPoint::MoveOntoSegment(const TCaPoint* A, const TCaPoint* B)
{
    TGPointF nearest;
    PointToLineSegDistance(TGPointF{FX, FY}, TGLineSeg{PositionOf(A), PositionOf(B)}, nearest);
    SetXY(nearest.x, nearest.y);
}

void TCaParasiticPoint::HostPointInsert(TObject* APoint)
{
    auto* inserted = dynamic_cast<TCaDigitizerPoint*>(APoint);
    TCaDigitizerPoint* first = GetFirstPoint();
    TCaDigitizerPoint* second = GetSecondPoint();
    if (!inserted || !first || !second)
        return;
    const TGPointF here{FX, FY};
    TGPointF near1, near2;
    const double d1 = PointToLineSegDistance(here, TGLineSeg{PositionOf(first), PositionOf(inserted)}, near1);
    const double d2 = PointToLineSegDistance(here, TGLineSeg{PositionOf(inserted), PositionOf(second)}, near2);
    // A tie goes to the first half. SetXY comes before the setter because the setter measures the
    // fraction from the current coordinates. Hosts at (0,0) and (10,0), a point at (6,0) and an
    // insertion at (4,0) give d1 = 2 and d2 = 0, so the pair becomes inserted and second with
    // fraction 2 / 6.
    if (d1 <= d2) {
        SetXY(near1.x, near1.y);
        SetSecondPoint(inserted);
    } else {
        SetXY(near2.x, near2.y);
        SetFirstPoint(inserted);
    }
}

void TCaParasiticPoint::HostPointDelete(TObject* APoint)
{
    auto* going = dynamic_cast<TCaDigitizerPoint*>(APoint);
    TCaDigitizerPoint* first = GetFirstPoint();
    TCaDigitizerPoint* second = GetSecondPoint();
    if (!going || !first || !second)
        return;
    // The outgoing point must still be in its list, since its neighbour is found by index. When
    // hosts at x = 0, 4 and 10 lose the one at 4, a point between 4 and 10 is projected onto 0 to
    // 10 and gets the host at 0 as its first.
    if (going == first) {
        if (TCaDigitizerPoint* previous = DigitizerNeighbour(going, true)) {
            MoveOntoSegment(previous, second);
            SetFirstPoint(previous);
            return;
        }
    }
    if (going == second)
        if (TCaDigitizerPoint* next = DigitizerNeighbour(going, false)) {
            MoveOntoSegment(first, next);
            SetSecondPoint(next);
        }
}

void TCaParasiticPoint::MovePoint(double DX, double DY)
{
    TCaDigitizerPoint* first = GetFirstPoint();
    TCaDigitizerPoint* second = GetSecondPoint();
    if (!first || !second) {
        TCaDigitizerPoint::MovePoint(DX, DY);
        return;
    }
    // Projects the dragged target onto the segment, which stops it at the host ends. Hosts at x =
    // 0 and 10 with the point at 8 and DX = 5 aim at 13 and stop at 10. The remaining 3 are
    // dropped; if a next host point exists, the pair moves on to it with fraction 0 and a later
    // call slides along that segment.
    TGPointF nearest;
    PointToLineSegDistance(TGPointF{FX + DX, FY + DY}, TGLineSeg{PositionOf(first), PositionOf(second)}, nearest);
    SetXY(nearest.x, nearest.y);
    // The tolerance absorbs rounding in the projection, so a reached host point is still
    // recognised when the last digits differ.
    const auto at = [this](const TCaPoint* APoint) {
        return std::abs(FX - APoint->GetX()) < 1e-10 && std::abs(FY - APoint->GetY()) < 1e-10;
    };
    if (at(first)) {
        if (TCaDigitizerPoint* previous = DigitizerNeighbour(first, true)) {
            SetSecondPoint(first);
            SetFirstPoint(previous);
        }
    } else if (at(second)) {
        if (TCaDigitizerPoint* next = DigitizerNeighbour(second, false)) {
            SetFirstPoint(second);
            SetSecondPoint(next);
        }
    }
    // Needed for a slide inside the segment, where neither setter ran and the fraction would still
    // describe the old place.
    CalcPointPosition();
}

double TCaParasiticPoint::GetRotateAngle() const
{
    const TCaDigitizerPoint* first = GetFirstPoint();
    const TCaDigitizerPoint* second = GetSecondPoint();
    if (!first || !second)
        return TCaDigitizerPoint::GetRotateAngle();
    return VectorAngle(1, 0, second->GetX() - first->GetX(), second->GetY() - first->GetY());
}

TObject* TCaParasiticPoint::GetHostShape()
{
    const TCaDigitizerPoint* first = GetFirstPoint();
    return first ? first->GetDigitizerShape() : nullptr;
}

void TCaParasiticPoint::BeforeDele(TObject* Sender)
{
    TCaDigitizerPoint::BeforeDele(Sender);
    // Either host point can lead to the listener, so one link that still resolves is enough to
    // announce the deletion.
    const TCaDigitizerPoint* host = GetFirstPoint();
    if (!host)
        host = GetSecondPoint();
    if (!host)
        return;
    if (auto* listener = Supports<ICaParasiticPointListener>(host->GetDigitizerShape()))
        listener->ParasiticPointBeforeDelete(this);
}

void TCaParasiticPoint::Assign(const TObject* Src)
{
    auto* src = dynamic_cast<const TCaParasiticPoint*>(Src);
    if (!src || src == this)
        return;
    TCaDigitizerPoint::Assign(src);
    // Writes the fields directly, because the setters would look up live host points and measure
    // the fraction again.
    FFirstPointIdPath = src->FFirstPointIdPath;
    FSecondPointIdPath = src->FSecondPointIdPath;
    FPointPosition = src->FPointPosition;
    FPositionSetted = src->FPositionSetted;
    ForgetHostPoints();
}

bool TCaParasiticPoint::Equals(const TObject* Obj) const
{
    return dynamic_cast<const TCaParasiticPoint*>(Obj) && TCaDigitizerPoint::Equals(Obj);
}

int TCaParasiticPoint::WriteToStream(QIODevice* Stream)
{
    // StartElement looks these attributes up by the same names, so both sides have to change
    // together.
    WriteArcPointElement(Stream, IDAttributeText(),
                         QString(QLatin1String(" FP=\"") % XMLEncodeStr(FFirstPointIdPath) % QLatin1String("\" SP=\"") %
                                 XMLEncodeStr(FSecondPointIdPath) % QLatin1String("\" PPO=\"") %
                                 FloatToXMLStr(FPointPosition) % QLatin1String("\" POS=\"") %
                                 BoolToXMLStr(FPositionSetted) % QLatin1Char('"')));
    return 0;
}

int TCaParasiticPoint::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*&)
{
    if (!SameText(Name, SelfAttrMarker))
        return -1;
    ReadIDAttribute(Attrs, true);
    ReadArcAttributes(Attrs, true);
    FFirstPointIdPath = Attrs.GetValueFromName("FP");
    FSecondPointIdPath = Attrs.GetValueFromName("SP");
    ForgetHostPoints();
    const QString position = Attrs.GetValueFromName("PPO");
    // The range reaches below zero because the marker -1.0 is a regular stored value.
    FPointPosition = CheckedXMLNumber(XMLStrToFloatStrict(position), -MaxStoredFactor, MaxStoredFactor, "PPO", position);
    FPositionSetted = XMLStrToBool(Attrs.GetValueFromName("POS"));
    return 0;
}

// --- TCaParasiticPointMemenTo ----------------------------------------------------------------

void TCaParasiticPointMemenTo::MemenTo(TObject* ADataItem)
{
    TCaDigitizerPointMemenTo::MemenTo(ADataItem);
    auto* point = dynamic_cast<TCaParasiticPoint*>(ADataItem);
    if (!point)
        return;
    // Copies the paths without resolving them, so a host point that cannot be found at the moment
    // still keeps its path in the snapshot.
    FFirstPointIdPath = point->FFirstPointIdPath;
    FSecondPointIdPath = point->FSecondPointIdPath;
    FPointPosition = point->FPointPosition;
    FPositionSetted = point->FPositionSetted;
}

void TCaParasiticPointMemenTo::RestoreTo(TObject* ADataItem)
{
    TCaDigitizerPointMemenTo::RestoreTo(ADataItem);
    auto* point = dynamic_cast<TCaParasiticPoint*>(ADataItem);
    if (!point)
        return;
    point->FFirstPointIdPath = FFirstPointIdPath;
    point->FSecondPointIdPath = FSecondPointIdPath;
    point->ForgetHostPoints();
    point->FPointPosition = FPointPosition;
    point->FPositionSetted = FPositionSetted;
}

// --- TCaParasiticPointList -------------------------------------------------------------------

void TCaParasiticPointList::SetOwner(TObject* AOwner) { FOwner = AOwner; }

void TCaParasiticPointList::Refresh() const
{
    // Entries are a cache of paths: bringing them up to date changes no content.
    auto* self = const_cast<TCaParasiticPointList*>(this);
    // Pending paths become entries first, so the check for freed points covers them as well.
    self->ResolvePointIdPaths();
    self->DropGoneEntries();
}

void TCaParasiticPointList::ResolvePointIdPaths()
{
    // Without an owner, or a root that can search by path, the paths stay pending for a later
    // attempt. Once a search has run the whole pending list is cleared, including paths that found
    // no parasitic point.
    if (FParasiticPointIdPathList.isEmpty() || !FOwner)
        return;
    auto* root = Supports<ICaIDItem>(GetRoot());
    if (!root)
        return;
    for (const QString& path : std::as_const(FParasiticPointIdPathList))
        if (auto* point = dynamic_cast<TCaParasiticPoint*>(root->FindItemByIDPath(path))) {
            FItems.push_back(point);
            FItemPaths.insert(point, path);
        }
    FParasiticPointIdPathList.clear();
}

void TCaParasiticPointList::DropGoneEntries()
{
    // Runs backwards so that erasing an entry does not shift those still to be checked.
    for (int i = int(FItems.size()) - 1; i >= 0; --i) {
        TObject* item = FItems[size_t(i)];
        // Copied by value because the hash entry is removed below. An entry without a path cannot
        // be looked up and is kept.
        const QString path = FItemPaths.value(item);
        if (path.isEmpty() || !IDPathLinkGone(this, path, item))
            continue;
        // Removed before the new insertion: a new object may sit at the address of the freed one,
        // and removing later would then drop its path.
        FItemPaths.remove(item);
        std::atomic<TObject*> none{nullptr};
        if (auto* again = ResolveIDPathLinkAs<TCaParasiticPoint>(this, path, none)) {
            FItems[size_t(i)] = again;
            FItemPaths.insert(again, path);
        } else {
            FItems.erase(FItems.begin() + i);
        }
    }
}

int TCaParasiticPointList::PutEntry(int index, TObject* AObj)
{
    // An index outside the range appends: with three entries, 3, 4 and -1 all become position 3.
    const int pos = (index < 0 || index > int(FItems.size())) ? int(FItems.size()) : index;
    FItems.insert(FItems.begin() + pos, AObj);
    if (auto* item = Supports<TCaBaseItem>(AObj))
        FItemPaths.insert(AObj, item->GetIDPath());
    MarkProjectModified();
    return pos;
}

void TCaParasiticPointList::EraseEntry(int index)
{
    // The path goes first, since its key is read from the entry erased next. Callers make sure
    // that the index is valid.
    FItemPaths.remove(FItems[size_t(index)]);
    FItems.erase(FItems.begin() + index);
}

void TCaParasiticPointList::ClearEntries()
{
    FItems.clear();
    FItemPaths.clear();
}

int TCaParasiticPointList::Count() const
{
    const_cast<TCaParasiticPointList*>(this)->DropGoneEntries();
    // Pending paths are counted without a lookup, so three of them and no entries answer 3.
    // GetItem may then lower the count when a path finds nothing, which is why loops over the list
    // test for a null point.
    return std::max(int(FItems.size()), int(FParasiticPointIdPathList.size()));
}

TObject* TCaParasiticPointList::GetItem(int index) const
{
    Refresh();
    return TCaBaseItemList::GetItem(index);
}

int TCaParasiticPointList::Add(TObject* AObj)
{
    // Lets IndexOf see points that were still pending paths, which avoids a second entry for them.
    Refresh();
    const int held = IndexOf(AObj);
    if (held >= 0)
        return held;
    const int index = PutEntry(-1, AObj);
    NotifyOwnerCompDuctChange();
    return index;
}

// The list holds points of other shapes: no insertion hooks, nothing owned.
void TCaParasiticPointList::Insert(int index, TObject* AObj)
{
    Refresh();
    PutEntry(index, AObj);
}

void TCaParasiticPointList::Delete(int index)
{
    TObject* item = GetItem(index);
    // The entry goes before the point leaves its shape, so a call back into this list during
    // RemovePoint finds it already taken out.
    if (index >= 0 && index < int(FItems.size()))
        EraseEntry(index);
    auto* point = dynamic_cast<TCaParasiticPoint*>(item);
    if (!point)
        return;
    TObject* shapeObj = point->GetDigitizerShape();
    auto* shape = Supports<ICaDigitizerShape>(shapeObj);
    if (!shape)
        return;
    shape->RemovePoint(point);
    if (ICaBluePrint* bp = FindBluePrintFrom(shapeObj))
        bp->BaseShapeAfterDeletePoint(shapeObj);
}

int TCaParasiticPointList::Remove(TObject* AObj)
{
    Refresh();
    const int index = IndexOf(AObj);
    if (index >= 0)
        EraseEntry(index);
    MarkProjectModified();
    return index;
}

TObject* TCaParasiticPointList::Extract(TObject* AObj) { return Remove(AObj) >= 0 ? AObj : nullptr; }

void TCaParasiticPointList::Move(int CurIndex, int NewIndex)
{
    Refresh();
    TCaBaseItemList::Move(CurIndex, NewIndex);
}

void TCaParasiticPointList::Clear()
{
    // Delete takes entries out as it goes, so the loop starts at the end to keep the lower indexes
    // valid.
    for (int i = Count() - 1; i >= 0; --i)
        Delete(i);
    ClearEntries();
    MarkProjectModified();
}

void TCaParasiticPointList::AddPointIdPath(const QString& APointIdPath)
{
    if (!FParasiticPointIdPathList.contains(APointIdPath))
        FParasiticPointIdPathList.append(APointIdPath);
}

QString TCaParasiticPointList::GetPointIdPath(int index) const
{
    const TCaParasiticPoint* point = ParasiticAt(index);
    return point ? point->GetIDPath() : QString();
}

bool TCaParasiticPointList::IsHostPoint(const TObject* APoint) const
{
    Refresh();
    return std::any_of(FItems.begin(), FItems.end(), [APoint](TObject* item) {
        auto* point = dynamic_cast<const TCaParasiticPoint*>(item);
        return point && point->IsHostPoint(APoint);
    });
}

void TCaParasiticPointList::NotifyOwnerCompDuctChange()
{
    if (auto* host = Supports<ICaParasiticHost>(FOwner))
        host->NotifyOwnerCompDuctChange();
}

void TCaParasiticPointList::ClearParasiticRelation(TObject* AParasiticPoint)
{
    if (!dynamic_cast<TCaParasiticPoint*>(AParasiticPoint))
        return;
    Refresh();
    for (int i = int(FItems.size()) - 1; i >= 0; --i)
        if (FItems[size_t(i)] == AParasiticPoint) {
            EraseEntry(i);
            return;
        }
}

void TCaParasiticPointList::BeforeHostPointRemove(TObject* APoint)
{
    auto* host = dynamic_cast<TCaPoint*>(APoint);
    if (!host)
        return;
    for (int i = Count() - 1; i >= 0; --i) {
        TCaParasiticPoint* point = ParasiticAt(i);
        if (!point || !point->IsHostPoint(host))
            continue;
        // An end host point has one neighbour at most, so no merged segment remains for the
        // attached point. This has to run while the host point is still in its list, because
        // IsFirst, IsLast and the neighbour search look up its index.
        if (host->IsFirst() || host->IsLast())
            Delete(i);
        else
            point->HostPointDelete(host);
    }
}

void TCaParasiticPointList::AfterHostPointMoved(TObject* APoint)
{
    for (int i = 0; i < Count(); ++i)
        if (TCaParasiticPoint* point = ParasiticAt(i); point && point->IsHostPoint(APoint))
            point->HostPointMoved();
}

void TCaParasiticPointList::AfterHostMoved()
{
    for (int i = 0; i < Count(); ++i)
        if (TCaParasiticPoint* point = ParasiticAt(i))
            point->HostPointMoved();
}

void TCaParasiticPointList::AfterHostPointInsert(TObject* APoint)
{
    auto* inserted = dynamic_cast<TCaPoint*>(APoint);
    if (!inserted)
        return;
    for (int i = 0; i < Count(); ++i) {
        TCaParasiticPoint* point = ParasiticAt(i);
        // The new point must already be in the host's list for its predecessor to be found. If N
        // was inserted between A and B, the points whose first host point is A lie on the segment
        // just split.
        const TCaPoint* previous = inserted->PreviousPoint();
        if (point && previous && previous == point->GetFirstPoint())
            point->HostPointInsert(inserted);
    }
}

void TCaParasiticPointList::Assign(const TObject* Src)
{
    auto* src = dynamic_cast<const TCaParasiticPointList*>(Src);
    if (!src || src == this)
        return;
    TCaBaseItemList::Assign(src);
    ClearEntries();
    FParasiticPointIdPathList.clear();
    const int n = src->Count();
    for (int i = 0; i < n; ++i)
        FParasiticPointIdPathList.append(src->GetPointIdPath(i));
}

// --- TCaParasiticPointListMemenTo ------------------------------------------------------------

void TCaParasiticPointListMemenTo::MemenTo(TObject* ADataItem)
{
    TCaBaseItemMemoTo::MemenTo(ADataItem);
    FParasiticPointIdPathList.clear();
    auto* list = dynamic_cast<TCaParasiticPointList*>(ADataItem);
    if (!list)
        return;
    const int n = list->Count();
    for (int i = 0; i < n; ++i)
        if (const TCaParasiticPoint* point = list->ParasiticAt(i))
            FParasiticPointIdPathList.append(point->GetIDPath());
}

void TCaParasiticPointListMemenTo::RestoreTo(TObject* ADataItem)
{
    TCaBaseItemMemoTo::RestoreTo(ADataItem);
    auto* list = dynamic_cast<TCaParasiticPointList*>(ADataItem);
    if (!list)
        return;
    // ClearEntries leaves pending paths alone, so they are cleared separately before the recorded
    // ones are added.
    list->ClearEntries();
    list->FParasiticPointIdPathList.clear();
    for (const QString& path : std::as_const(FParasiticPointIdPathList))
        list->AddPointIdPath(path);
}

void RegisterParasiticPointClasses()
{
    TCaPointFactory::GetInstance().RegisterOwnClass(TCaParasiticPoint::StaticClass(),
                                                    TCaParasiticPointMemenTo::StaticClass());
}
