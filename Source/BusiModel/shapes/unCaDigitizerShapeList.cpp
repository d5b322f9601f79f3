/*
 * Reads, writes, picks, clears and turns the shapes of one list, whose order is the drawing order:
 * a later shape lies on top. The picks therefore walk from the end. Those at a position first
 * narrow the list through CandidatesAt and then hit-test what is left, while the device picks go
 * through the whole list. A point component, told by its graphic class, can win over shapes drawn
 * above it. The group turns share ForEachTurning, which decides who takes part. Picks hand out
 * plain pointers to shapes the list holds, so a result must not be relied on after Clear.
 */
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/foundation/unChangeCounter.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapeArea.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "BusiModel/shapes/unCaShapeSegment.h"
#include <algorithm>
#include <array>

namespace {

// Null for a shape that is not a drawing shape, so such a shape matches none of the graphic
// classes the picks compare with.
TCaShapeGraphicClass GraphicClassOf(const TCaBaseShape* AShape)
{
    auto* drawing = dynamic_cast<const TCaDrawingShape*>(AShape);
    return drawing ? drawing->GetGraphicClassType() : nullptr;
}

bool Hits(TCaBaseShape* AShape, float APointX, float APointY, float AMagnification)
{
    return AShape->PointHitTest(APointX, APointY, AMagnification) != phNone;
}

// Both sides to 6 decimals, so that a device placed through a float text still matches.
bool SameAt6Decimals(double A, double B) { return RoundTo(A, -6) == RoundTo(B, -6); }

} // namespace

bool TCaDigitizerShapeList::IsPointComponent(const TCaBaseShape* AShape)
{
    return GraphicClassOf(AShape) == TCaShapePoint::StaticClass();
}

// A shape with exactly one point is placed by that point. With any other count the last picked
// point stands in, so the answer then depends on earlier picks and can be null; callers test it.
TCaPoint* TCaDigitizerShapeList::DeviceReferencePoint(TCaBaseShape* AShape)
{
    TCaPointList* points = AShape->GetPointList();
    if (points && points->Count() == 1)
        return points->GetPoint(0);
    return AShape->GetLastPickPoint();
}

// --- XML -------------------------------------------------------------------------------------

int TCaDigitizerShapeList::WriteToStream(QIODevice* Stream)
{
    WriteShapes(Stream, QStringLiteral("ShapeList"), true);
    return 0;
}

// The marker element carries the list's own ID, and each Shape element starts a new digitised
// shape that ReadShape takes over. Other elements are passed over with 0 and leave Child as it
// was.
int TCaDigitizerShapeList::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (SameText(Name, SelfAttrMarker)) {
        ReadStoredID(Attrs);
        return 0;
    }
    if (!SameText(Name, QStringLiteral("Shape")))
        return 0;
    return ReadShape(std::make_unique<TCaDigitizerShape>(), Attrs, Child);
}

int TCaDigitizerShapeList::EndElement(const QString& Name, int& PopAction)
{
    // Either list name ends the reading here; on any other closing element PopAction keeps the
    // value the caller gave it.
    if (SameText(Name, QStringLiteral("ShapeList")) || SameText(Name, QStringLiteral("AssShapeList")))
        PopAction = 1;
    return 0;
}

// --- Picks -----------------------------------------------------------------------------------

TCaBaseShape* TCaDigitizerShapeList::PickShape(float APointX, float APointY, float AMagnification, bool OnlyInRegion)
{
    // Holds the first hit from the top while the search goes on for a point component. With hits
    // on an area at 9, a line at 5 and a point component at 2, topmost becomes 9, yet 2 is
    // returned.
    TCaBaseShape* topmost = nullptr;
    const std::vector<int> candidates = CandidatesAt(APointX, APointY, AMagnification);
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        TCaBaseShape* shape = GetShape(*it);
        if (!shape->GetVisible() || (OnlyInRegion && !shape->GetInBufferRect()) ||
            !Hits(shape, APointX, APointY, AMagnification))
            continue;
        if (!topmost)
            topmost = shape;
        // Only a point component gets the PointHit call; a topmost shape of another kind is
        // returned after the hit test alone.
        if (IsPointComponent(shape)) {
            (void)shape->PointHit(APointX, APointY, AMagnification);
            return shape;
        }
    }
    return topmost;
}

TCaBaseShape* TCaDigitizerShapeList::PickNonSelectedShape(float APointX, float APointY, float AMagnification,
                                                          bool OnlyInRegion)
{
    auto qualifies = [&](TCaBaseShape* shape) {
        return shape->GetVisible() && !shape->GetSelected() && Hits(shape, APointX, APointY, AMagnification);
    };
    // Shapes that cannot hold the position are left out; the order among the others stays.
    const std::vector<int> candidates = CandidatesAt(APointX, APointY, AMagnification);
    // In the region the kind decides before the drawing order: points, lines, areas, notes, then
    // the rest. A line lying under an area is thus picked first, whereas the branch below would
    // return the area.
    if (OnlyInRegion) {
        static const std::array<TCaShapeGraphicClass, 4> order = {
            TCaShapePoint::StaticClass(), TCaShapeLine::StaticClass(), TCaShapeArea::StaticClass(),
            TCaShapeNote::StaticClass()};
        std::array<TCaShapeRefList, order.size() + 1> groups;
        for (int position : candidates) {
            TCaBaseShape* shape = GetShape(position);
            const auto at = std::find(order.begin(), order.end(), GraphicClassOf(shape));
            // A class not in the order makes find return end, so its index is 4, the extra last
            // group. A segment lands there; a line goes to group 1.
            groups[size_t(at - order.begin())].push_back(shape);
        }
        for (const TCaShapeRefList& group : groups)
            for (auto it = group.rbegin(); it != group.rend(); ++it)
                if ((*it)->GetInBufferRect() && qualifies(*it))
                    return *it;
        return nullptr;
    }
    TCaBaseShape* topmost = nullptr;
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        TCaBaseShape* shape = GetShape(*it);
        if (!qualifies(shape))
            continue;
        if (IsPointComponent(shape))
            return shape;
        if (!topmost)
            topmost = shape;
    }
    return topmost;
}

// Lines and segments only, topmost first and without ASrcShape. Visibility is not asked, so hidden
// ones are returned too.
TCaShapeRefList TCaDigitizerShapeList::PickAllShape(TCaBaseShape* ASrcShape, float APointX, float APointY,
                                                    float AMagnification)
{
    TCaShapeRefList result;
    const std::vector<int> candidates = CandidatesAt(APointX, APointY, AMagnification);
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        TCaBaseShape* shape = GetShape(*it);
        const TCaShapeGraphicClass kind = GraphicClassOf(shape);
        if ((kind == TCaShapeLine::StaticClass() || kind == TCaShapeSegment::StaticClass()) && shape != ASrcShape &&
            Hits(shape, APointX, APointY, AMagnification))
            result.push_back(shape);
    }
    return result;
}

// Appends to AShapeList without clearing it, unlike the device picks, so a caller can gather
// several positions in one list.
void TCaDigitizerShapeList::PickShapes(float APointX, float APointY, float AMagnification, TCaShapeRefList& AShapeList)
{
    const std::vector<int> candidates = CandidatesAt(APointX, APointY, AMagnification);
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        TCaBaseShape* shape = GetShape(*it);
        if (shape->GetVisible() && Hits(shape, APointX, APointY, AMagnification))
            AShapeList.push_back(shape);
    }
}

// Compares positions instead of hit-testing, so the magnification plays no part and hidden devices
// count as well.
void TCaDigitizerShapeList::PickDeviceShapeByPoint(double X, double Y, float, TCaShapeRefList* ADeviceShapeList)
{
    if (!ADeviceShapeList)
        return;
    ADeviceShapeList->clear();
    for (int i = Count() - 1; i >= 0; --i) {
        TCaBaseShape* shape = GetShape(i);
        if (!IsPointComponent(shape))
            continue;
        const TCaPoint* point = DeviceReferencePoint(shape);
        // 10.0000004 and 10.0000001 both round to 10.000000 and match; 10.000002 does not.
        if (point && SameAt6Decimals(point->GetX(), X) && SameAt6Decimals(point->GetY(), Y))
            ADeviceShapeList->push_back(shape);
    }
}

void TCaDigitizerShapeList::PickAllDeviceShape(TCaBaseShape* APipeShape, TCaShapeRefList* ADeviceList,
                                               float AMagnification)
{
    if (!ADeviceList)
        return;
    // Emptied before the pipe is checked, so a caller that catches the exception holds an empty
    // list. Without a list the method returns earlier and a missing pipe raises nothing.
    ADeviceList->clear();
    if (!APipeShape)
        throw ECaException(QStringLiteral("PickAllDeviceShape needs a pipe shape"));
    for (int i = Count() - 1; i >= 0; --i) {
        TCaBaseShape* shape = GetShape(i);
        if (!IsPointComponent(shape))
            continue;
        const TCaPoint* point = DeviceReferencePoint(shape);
        if (point && APipeShape->PointHitTest(point->GetX(), point->GetY(), AMagnification) != phNone)
            ADeviceList->push_back(shape);
    }
}

void TCaDigitizerShapeList::GetPointShapeList(TCaShapeRefList* APointShapeList)
{
    if (!APointShapeList)
        return;
    APointShapeList->clear();
    for (int i = Count() - 1; i >= 0; --i)
        if (IsPointComponent(GetShape(i)))
            APointShapeList->push_back(GetShape(i));
}

// --- List changes ----------------------------------------------------------------------------

void TCaDigitizerShapeList::MoveToListLast(TObject* ABaseShape)
{
    const int index = ABaseShape ? IndexOf(ABaseShape) : -1;
    if (index < 0)
        return;
    // A found index means the list has at least one item, so size() - 1 cannot wrap below zero.
    FItems.Move(size_t(index), FItems.size() - 1);
}

void TCaDigitizerShapeList::ClearSelectState()
{
    // Only the marked shapes can be selected: a large page holds few. The positions are taken
    // first, since each unselected shape moves the selection they are kept for.
    const std::vector<int> marked = SelectionMarked();
    // Read before the loop, because each SetSelected(false) moves the selection on;
    // SelectionWrittenAt needs the state the positions were taken from.
    const quint64 since = SelectionGeneration();
    // A mark only says the shape may be selected, so the shape itself is asked again.
    for (int at : marked)
        if (TCaBaseShape* item = GetShape(at); item && item->GetSelected()) {
            item->SetSelected(false);
            item->CleanPointSelected();
            item->CleanPointHitState();
        }
    SelectionWrittenAt(since, marked);
}

void TCaDigitizerShapeList::Clear()
{
    // Nothing of the last draw stays to be picked while the shapes are told.
    FInRect.clear();
    FInRectCount = 0;
    // Told from the first. The list is turned round so that each shape told is taken from the
    // end: taking each from the front would make clearing a large page quadratic.
    FItems.reverse();
    // Shapes A, B, C stand as C, B, A here, and A is told and taken first. Code reached from
    // BeforeDele sees this reversed order. The end is read afresh on each pass, since telling one
    // shape can remove others.
    while (!FItems.empty()) {
        TCaBaseShape* shape = FItems.back().get();
        shape->BeforeDele(this);
        // The shape may have taken itself or others out of the list while it was told.
        if (!FItems.empty() && FItems.back().get() == shape) {
            FItems.pop_back();
        } else {
            // The shape is no longer last: it is erased where it now stands, or left alone if it
            // has already gone.
            const int at = IndexOf(shape);
            if (at >= 0)
                FItems.erase(FItems.begin() + at);
        }
    }
}

// --- Group turns -----------------------------------------------------------------------------

template <class F> void TCaDigitizerShapeList::ForEachTurning(bool OnlySelected, F&& AFunc)
{
    // The loop walks FItems itself, so AFunc must not add, remove or reorder shapes.
    for (const auto& item : FItems) {
        if (OnlySelected && !item->GetSelected())
            continue;
        // The points of a parasitic shape hang on a host shape, which tells them of its own edits;
        // turning the shape here as well would move them a second time. It is left out even when
        // it is selected and its host is not. Shapes that are not digitised always take part.
        auto* digitized = dynamic_cast<TCaDigitizerShape*>(item.get());
        if (digitized && digitized->GetIsParasitic())
            continue;
        AFunc(item.get());
    }
}

void TCaDigitizerShapeList::RotateByPoint(double X0, double Y0, double Angle, double DX, double DY)
{
    ForEachTurning(false, [&](TCaBaseShape* s) { s->RotateByPoint(X0, Y0, Angle, DX, DY); });
}

void TCaDigitizerShapeList::RotateSelectedShape(const TFloatPoint& ACenterPoint, double Angle)
{
    // A centre of exactly (0, 0) counts as no centre and turns nothing; (0, 5) is accepted.
    if (ACenterPoint.X == 0 && ACenterPoint.Y == 0)
        return;
    ForEachTurning(true, [&](TCaBaseShape* s) { s->RotateByPoint(ACenterPoint.X, ACenterPoint.Y, Angle, 0, 0); });
}

void TCaDigitizerShapeList::RotateSelectedShapeFlipVert(double ACenterY)
{
    // All selected shapes share the one axis, so the group is mirrored as a whole and not each
    // shape in its own place.
    ForEachTurning(true, [&](TCaBaseShape* s) { s->RotateVertically(ACenterY); });
}

void TCaDigitizerShapeList::RotateSelectedShapeFlipHorz(double ACenterX)
{
    ForEachTurning(true, [&](TCaBaseShape* s) { s->RotateHorizontally(ACenterX); });
}

void TCaDigitizerShapeList::RotateVertically(double CenterY)
{
    ForEachTurning(false, [&](TCaBaseShape* s) { s->RotateVertically(CenterY); });
}

void TCaDigitizerShapeList::RotateHorizontally(double CenterX)
{
    ForEachTurning(false, [&](TCaBaseShape* s) { s->RotateHorizontally(CenterX); });
}
