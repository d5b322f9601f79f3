// Joining two runs into one, cutting a run in two, and selecting with a dragged box.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/geometry/unCaShapeIndex.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaNote.h"
#include "BusiModel/shapes/unCaNoteList.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaShapeKinds.h"
#include <algorithm>
#include <array>

namespace {

// The box of a drag, bounds included.
struct TBox {
    // The edges must be in order, Left up to Right and Top up to Bottom, or Holds is false for
    // every point; MutiSelectObjects sorts them before it builds a box.
    double Left, Top, Right, Bottom;
    bool Holds(double X, double Y) const { return X >= Left && X <= Right && Y >= Top && Y <= Bottom; }
    bool Contains(const TFloatRect& R) const
    {
        return R.Left >= Left && R.Right <= Right && R.Top >= Top && R.Bottom <= Bottom;
    }
    // Tests vertices only, so a line that crosses the box with all its vertices outside is no hit.
    // A shape without a point list is no hit either.
    bool HoldsAnyPoint(const TCaBaseShape* AShape) const
    {
        TCaPointList* points = AShape->GetPointList();
        for (int i = 0; points && i < points->Count(); ++i) {
            TCaPoint* point = points->GetPoint(i);
            if (Holds(point->GetX(), point->GetY()))
                return true;
        }
        return false;
    }
    bool HoldsAnyCorner(const TFloatRect& R) const
    {
        return Holds(R.Left, R.Top) || Holds(R.Left, R.Bottom) || Holds(R.Right, R.Bottom) || Holds(R.Right, R.Top);
    }
};

template <class F> void ForEachOf(const TCaShapeList* AList, F&& AFunc)
{
    for (int i = 0; AList && i < AList->Count(); ++i)
        AFunc(AList->GetShape(i));
}

// Makes a new point from the coordinates and class of APoint, which stays in its own list. AIndex
// counts only when inserting.
void CopyPoint(TCaPointList* ATo, int AIndex, const TCaPoint* APoint, bool AAppend)
{
    if (AAppend)
        (void)ATo->AddPoint(APoint->GetX(), APoint->GetY(), APoint->ClassType());
    else
        (void)ATo->InsertPoint(AIndex, APoint->GetX(), APoint->GetY(), APoint->ClassType());
}

} // namespace

// Uses the front shape of each list: the run that starts at the joint and the run that ends there,
// as PickShapeLineByFirstLastPoint sorts them. ReserveFlag picks the run that survives; the other
// gives up copies of its points and is removed. With start J, C, D and end A, B, J, both choices
// give A, B, J, C, D. For prFirst, B and then A go in at index 0, from n - 2 downwards so that
// their order holds; otherwise C and D are appended.
void TCaImageMediator::MergeShape(TCaShapeRefList& AFirstList, TCaShapeRefList& ALastList, TPipeReserve ReserveFlag)
{
    TCaBluePrint* page = GetCurBluePrint();
    if (!page || AFirstList.empty() || ALastList.empty())
        return;
    TCaBaseShape* start = AFirstList.front();
    TCaBaseShape* end = ALastList.front();
    TCaBaseShape* kept = ReserveFlag == prFirst ? start : end;
    TCaBaseShape* absorbed = ReserveFlag == prFirst ? end : start;
    TCaPointList* to = kept->GetPointList();
    TCaPointList* from = absorbed->GetPointList();
    const int n = from->Count();
    // The joint is kept once, as the kept run's own point.
    if (ReserveFlag == prFirst)
        for (int i = n - 2; i >= 0; --i)
            CopyPoint(to, 0, from->GetPoint(i), false);
    else
        for (int i = 1; i < n; ++i)
            CopyPoint(to, 0, from->GetPoint(i), true);
    // The absorbed run's shape takes its section off its component as it goes.
    (void)page->GetDigitizerShapeList()->Remove(absorbed);
    EnsureTrayExponentShape(kept, nullptr);
}

// Cuts at an existing vertex k: ABaseShape keeps points 0 to k and a new run, with a component of
// its own, gets k to the end. Of five points cut at k = 2, the new run gets 2, 3 and 4 and the old
// one keeps 0, 1 and 2. A point that is not a vertex of the shape changes nothing.
void TCaImageMediator::BreakShape(TCaBaseShape* ABaseShape, TCaPoint* ABreakPoint, TCaShapeRefList* AObjectList)
{
    TCaComponent* src = GetCaComponent(ABaseShape);
    auto* set = src ? dynamic_cast<TCaComponentSet*>(src->GetComponentSet()) : nullptr;
    TCaProject* prj = GetDataObj();
    TCaBluePrint* page = GetCurBluePrint();
    if (!set || !prj || !page || !prj->GetCaComponentList())
        return;
    TCaPointList* points = ABaseShape->GetPointList();
    const int k = points ? points->IndexOf(ABreakPoint) : -1;
    if (k < 0)
        return;
    std::unique_ptr<TCaBaseItem> made = set->CreateComponent(src->GetCompDirect(), true);
    auto* comp = dynamic_cast<TCaComponent*>(made.get());
    // If the cast fails, made still owns the item and frees it on return; release comes only after
    // this check, so one pointer owns it at a time.
    if (!comp)
        return;
    (void)made.release();
    std::unique_ptr<TCaComponent> owned(comp);
    TCaComponentList* comps = prj->GetCaComponentList();
    comp->SetOwner(comps);
    comp->AssignWithoutSectionShape(src);
    if (comps->IOwningList::Add(std::move(owned)) < 0)
        return;
    TCaSectionShape* section = CreateSectionShape(comp);
    TCaDigitizerShape* shape = CreateDigitizerShape(page, comp->GetDigitizerType());
    if (!section || !shape)
        return;
    SetRelationShapeWithSection(section, shape);
    // Both parts share the break vertex.
    for (int i = k; i < points->Count(); ++i) {
        TCaPoint* point = points->GetPoint(i);
        (void)shape->AddPoint(point->GetX(), point->GetY(), point->ClassType());
    }
    EnsureTrayExponentShape(shape, comp);
    auto* line = dynamic_cast<TCaDigitizerShape*>(ABaseShape);
    // Needs the new run's points, which form the segments it tests against, and must come before
    // the deletion below: points that move are relinked to the new run's vertices and no longer
    // refer to the old ones about to go.
    if (line)
        MoveParasiticPointsToShape(line, shape);
    // Runs from the end so that the lower indices stay right, and stops above k because the break
    // vertex belongs to both runs.
    for (int i = points->Count() - 1; i > k; --i) {
        if (line)
            line->DeletePoint(i);
        else
            points->Delete(i);
    }
    if (AObjectList)
        for (TCaBaseShape* part : {ABaseShape, static_cast<TCaBaseShape*>(shape)})
            if (std::find(AObjectList->begin(), AObjectList->end(), part) == AObjectList->end())
                AObjectList->push_back(part);
    CalcProject();
}

// Works in two stages: the box first picks points of the shapes already selected, and only if it
// finds none does it select shapes. Dragging to the right takes shapes that lie wholly inside;
// dragging to the left takes those with a point inside. The result is false on every path, so
// callers learn the outcome from the selection itself.
bool TCaImageMediator::MutiSelectObjects(double X1, double Y1, double X2, double Y2, TShiftState Shift)
{
    TCaBluePrint* page = GetCurBluePrint();
    if (!page)
        return false;
    const TBox box{std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
    // A box over selected shapes edits their point selection and nothing else.
    bool pointsHit = false;
    const TCaShapeRefList selected = page->CurAllSelectedShapeList();
    for (TCaBaseShape* shape : selected) {
        // Old point marks go even when the box misses this shape, so the drag replaces the point
        // selection.
        shape->CleanPointSelected();
        TCaPointList* points = shape->GetPointList();
        for (int i = 0; points && i < points->Count(); ++i) {
            TCaPoint* point = points->GetPoint(i);
            if (!box.Holds(point->GetX(), point->GetY()))
                continue;
            shape->SetSelected(true);
            point->SetSelected(true);
            pointsHit = true;
        }
    }
    if (pointsHit)
        return false;
    if (Shift != ssCtrl) {
        SetCurComponent(nullptr);
        page->ClearSelectState();
    }
    // A box without width has no direction. The clearing is already done, so such a drag just
    // empties the selection unless ssCtrl is held.
    if (X1 == X2)
        return false;
    const bool shadows = Shift == ssAlt;
    const bool window = X1 < X2;
    const double scale = FImageScale;
    // Sets marks and never takes them off, so an ssCtrl drag over a selected shape leaves it
    // selected.
    const auto select = [](TCaBaseShape* AShape, bool AHit) {
        if (AHit && AShape->GetVisible())
            AShape->SetSelected(true);
    };
    // Only a shape with a point in the box can be selected, and the page's index names them
    // all, in the list's order.
    TCaDigitizerShapeList* digitizers = page->GetDigitizerShapeList();
    // The digitizers' kept selection marks, as the clearing left them: only the candidates'
    // selection is written below (the other lists hold no digitizer).
    const quint64 marksSince = digitizers->SelectionMarksGeneration();
    const std::vector<TCaShapeIndex::TCandidate> candidates =
        digitizers->CandidatesInRect(box.Left, box.Top, box.Right, box.Bottom);
    // The tests only read the model (as a redraw's bands do), on several threads; the notes,
    // which lay out their text, are tested with the selection after.
    enum : char { kMiss, kHit, kNote };
    // One char for each candidate lets the threads write to separate elements without a lock; a
    // vector of bool may pack several into one byte and would not.
    std::vector<char> hits(candidates.size(), kMiss);
    ShareOut(candidates.size(), 1024, [&](size_t AFrom, size_t ATo) {
        for (size_t i = AFrom; i < ATo; ++i) {
            TCaBaseShape* shape = digitizers->GetShape(candidates[i].Position);
            if (dynamic_cast<TCaShapeNote*>(cashapekinds::GraphicOf(shape))) {
                hits[i] = kNote;
                continue;
            }
            const bool hit = window ? box.Contains(shape->GetShapeRegion()) : box.HoldsAnyPoint(shape);
            hits[i] = hit && shape->GetVisible() ? kHit : kMiss;
        }
    });
    std::vector<int> written;
    for (size_t i = 0; i < candidates.size(); ++i) {
        TCaBaseShape* shape = digitizers->GetShape(candidates[i].Position);
        if (hits[i] == kHit) {
            shape->SetSelected(true);
            written.push_back(candidates[i].Position);
        } else if (hits[i] == kNote) {
            const TFloatRect region =
                static_cast<TCaShapeNote*>(cashapekinds::GraphicOf(shape))->GetShapeRegionWithMagnification(scale);
            select(shape, window ? box.Contains(region) : box.HoldsAnyCorner(region));
            // Recorded even when select left the note alone, unlike the misses of other shapes,
            // which are not written.
            written.push_back(candidates[i].Position);
        }
    }
    digitizers->SelectionWrittenAt(marksSince, std::move(written));
    const auto plain = [&](TCaBaseShape* shape) {
        select(shape, window ? box.Contains(shape->GetShapeRegion()) : box.HoldsAnyPoint(shape));
    };
    if (shadows)
        ForEachOf(page->GetShadowShapeList(), plain);
    ForEachOf(page->GetRegionShapeList(), plain);
    ForEachOf(page->GetNoteList(), [&](TCaBaseShape* shape) {
        auto* note = static_cast<TCaNote*>(shape);
        select(note, window ? box.Contains(note->GetLocation()) : box.HoldsAnyPoint(note));
    });
    return false;
}

bool TCaImageMediator::MouseInSelectedRegion(float APointX, float APointY, float AMagnification)
{
    TCaBaseShape* current = GetCurBaseShape();
    if (current && !current->GetLocked() && current->PtInRegion(APointX, APointY, AMagnification))
        return true;
    int count = 0;
    return GetSelectedShapeAtPoint(APointX, APointY, AMagnification, count) != nullptr;
}

// Returns the first hit in list order. ACount is the number of shapes looked through, not the
// number hit, and is 0 without a page.
TCaBaseShape* TCaImageMediator::GetSelectedShapeAtPoint(float APointX, float APointY, float AMagnification,
                                                        int& ACount)
{
    ACount = 0;
    TCaBluePrint* page = GetCurBluePrint();
    if (!page)
        return nullptr;
    TCaShapeRefList shapes;
    (void)page->GetSelectShapeListInBufferRect(shapes);
    ACount = int(shapes.size());
    for (TCaBaseShape* shape : shapes)
        if (shape->PtInRegion(APointX, APointY, AMagnification))
            return shape;
    return nullptr;
}

// Searches all selected shapes, not just those GetSelectShapeListInBufferRect gives, and ACount is
// their number whether or not a point is hit.
TCaPoint* TCaImageMediator::GetSelectedPointAtPoint(float APointX, float APointY, float AMagnification, int& ACount)
{
    ACount = 0;
    TCaBluePrint* page = GetCurBluePrint();
    if (!page)
        return nullptr;
    const TCaShapeRefList shapes = page->CurAllSelectedShapeList();
    ACount = int(shapes.size());
    for (TCaBaseShape* shape : shapes)
        if (TCaPoint* point = shape->PtInPoint(APointX, APointY, AMagnification))
            return point;
    return nullptr;
}
