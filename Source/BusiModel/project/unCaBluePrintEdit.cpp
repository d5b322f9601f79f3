// The page's operations on many shapes at once: turning and mirroring the selection or the
// whole page with its image, rescaling, and what must happen before shapes are deleted.
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unBaseItem.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/geometry/unCaBaseImage.h"
#include "BusiModel/geometry/unCaShapeComponentIntf.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaExponentShape.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include "BusiModel/shapes/unCaNoteList.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "BusiModel/shapes/unCaShapeSegment.h"
#include "BusiModel/systems/unCaVerPipeRelationList.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// The graphic class is compared for equality, so a class derived from AClass does not match. Null
// and shapes that are not digitised give false. A true result therefore also proves that the shape
// is a TCaDigitizerShape, which the static_casts further down rely on.
bool IsGraphic(TCaBaseShape* AShape, TCaShapeGraphicClass AClass)
{
    auto* shape = dynamic_cast<TCaDigitizerShape*>(AShape);
    return shape && shape->GetGraphicClassType() == AClass;
}

bool IsPipeGraphic(TCaBaseShape* AShape)
{
    return IsGraphic(AShape, TCaShapeLine::StaticClass()) || IsGraphic(AShape, TCaShapeSegment::StaticClass());
}

} // namespace

// --- Turning and mirroring the selection ---------------------------------------------------

// The lists that turn and mirror with the page, in order; exponent marks stay.
std::array<TCaShapeList*, 5> TCaBluePrint::TurnedLists() const
{
    // These are plain pointers, the page keeps ownership. Callers use each entry without a null
    // test, so all five lists must exist when a turning or mirroring method runs.
    return {FDigitizerShapeList.get(), FShadowShapeList.get(), FAssistantShapeList.get(), FRegionShapeList.get(),
            FNoteList.get()};
}

TFloatPoint TCaBluePrint::GetObjectsCenter(const TCaShapeRefList& AShapeList)
{
    // Without this return an empty list would leave the start values below in place instead of
    // giving (0, 0).
    if (AShapeList.empty())
        return {};
    // The box starts inside out, with left and top at the largest float and right and bottom at
    // its negative, so the first rectangle replaces all four. numeric_limits<float>::min() would
    // not do for right and bottom: it is the smallest positive value and would win over negative
    // coordinates.
    float left = std::numeric_limits<float>::max();
    float top = left;
    float right = -left;
    float bottom = -left;
    for (TCaBaseShape* shape : AShapeList) {
        const TFloatRect r = shape->GetShapeRegion();
        left = std::min(left, r.Left);
        top = std::min(top, r.Top);
        right = std::max(right, r.Right);
        bottom = std::max(bottom, r.Bottom);
    }
    // The middle of the united box, not the mean of the shapes' centres. Rectangles (0, 0, 10, 20)
    // and (30, 10, 50, 40) unite to (0, 0, 50, 40) and give (25, 20), where the mean of the
    // centres would be (22.5, 17.5).
    return {(left + right) / 2, (top + bottom) / 2};
}

// Goes through CurAllSelectedShapeList, which refills the page's own list, so a reference held
// from an earlier call sees its content change.
TFloatPoint TCaBluePrint::GetObjectsCenter() { return GetObjectsCenter(CurAllSelectedShapeList()); }

void TCaBluePrint::RotateSelectedShape(double Angle)
{
    const TFloatPoint centre = GetObjectsCenter();
    RotateSelectedShapeByPoint(centre.X, centre.Y, Angle);
}

void TCaBluePrint::RotateSelectedShapeByPoint(double X, double Y, double Angle)
{
    // The centre is narrowed to float once, and all lists turn about this same value.
    const TFloatPoint centre{float(X), float(Y)};
    for (TCaShapeList* list : TurnedLists())
        list->RotateSelectedShape(centre, Angle);
}

void TCaBluePrint::RotateSelectedShapeFlipVert()
{
    // The centre is worked out once before the loop. Asked again between the lists it would be
    // taken from a selection already partly mirrored, and the lists would drift apart.
    const TFloatPoint centre = GetObjectsCenter();
    for (TCaShapeList* list : TurnedLists())
        list->RotateSelectedShapeFlipVert(centre.Y);
}

void TCaBluePrint::RotateSelectedShapeFlipHorz()
{
    const TFloatPoint centre = GetObjectsCenter();
    for (TCaShapeList* list : TurnedLists())
        list->RotateSelectedShapeFlipHorz(centre.X);
}

// --- Turning and mirroring the page ----------------------------------------------------------

void TCaBluePrint::RotateImageByCentre(TCaBaseImage* ACaBaseImage, TImageRotateOption AImageRotateOption)
{
    if (!ACaBaseImage)
        return;
    // The size must be read before the image turns, because a quarter turn exchanges width and
    // height and the shift below needs the old values.
    const double w = ACaBaseImage->Width();
    const double h = ACaBaseImage->Height();
    double angle = 0;
    double dx = 0;
    double dy = 0;
    switch (AImageRotateOption) {
    case iroLeft:
        ACaBaseImage->Rotate270();
        angle = 4.71238898038469;
        // A quarter turn moves the middle of the picture from (w/2, h/2) to (h/2, w/2), and the
        // shapes must follow. For 800 x 600 the shift is (-100, 100), which takes the centre (400,
        // 300) to (300, 400).
        dx = (h - w) / 2;
        dy = (w - h) / 2;
        break;
    case iroRight:
        ACaBaseImage->Rotate90();
        angle = 1.5707963267948966;
        dx = (h - w) / 2;
        dy = (w - h) / 2;
        break;
    case iro180:
        // A half turn keeps width and height, so the middle stays where it is and dx and dy remain
        // 0.
        ACaBaseImage->Rotate180();
        angle = 3.141592653589793;
        break;
    // An unknown option leaves before anything is saved or turned.
    default:
        return;
    }
    // Saving comes before the shapes are turned, so an exception thrown here leaves the shapes,
    // the scales and FRotateAngle as they were.
    ACaBaseImage->SaveToFile(FImageFile);
    RotateAllShapesByPoint(w / 2, h / 2, angle, dx, dy);
    // The angle is taken from the image, not added up here, so the page records what the image
    // itself reports.
    FRotateAngle = ACaBaseImage->GetRotateAngle();
}

void TCaBluePrint::RotateAllShapesByPoint(double X0, double Y0, double Angle, double DX, double DY)
{
    for (TCaShapeList* list : TurnedLists())
        list->RotateByPoint(X0, Y0, Angle, DX, DY);
    // The sine is above 0.707 in size between 45 and 135 degrees and again between 225 and 315,
    // where the old horizontal direction lies nearer the vertical. At 90 or 270 degrees it is
    // about 1 and the scales change places; at 30 degrees (0.5) or 180 (about 0) they stay.
    if (std::fabs(std::sin(Angle)) > std::sqrt(2.0) / 2)
        ExchangeScales();
}

// Mirroring leaves the image size alone, so unlike a quarter turn it needs no shift and no
// exchange of scales. As there, the image is saved first and the shapes follow only when that
// succeeded.
void TCaBluePrint::FlipVertically(TCaBaseImage* ACaBaseImage)
{
    if (!ACaBaseImage)
        return;
    ACaBaseImage->FlipVert();
    ACaBaseImage->SaveToFile(FImageFile);
    FlipAllShapesVertically(ACaBaseImage->Height() / 2);
}

void TCaBluePrint::FlipHorizontally(TCaBaseImage* ACaBaseImage)
{
    if (!ACaBaseImage)
        return;
    ACaBaseImage->FlipHorz();
    ACaBaseImage->SaveToFile(FImageFile);
    FlipAllShapesHorizontally(ACaBaseImage->Width() / 2);
}

void TCaBluePrint::FlipAllShapesVertically(double ACenterY)
{
    for (TCaShapeList* list : TurnedLists())
        list->RotateVertically(ACenterY);
}

// Takes the page's whole lists whether or not a shape is selected; RotateSelectedShapeFlipHorz is
// the counterpart for the selection alone.
void TCaBluePrint::FlipAllShapesHorizontally(double ACenterX)
{
    for (TCaShapeList* list : TurnedLists())
        list->RotateHorizontally(ACenterX);
}

void TCaBluePrint::ResetPointListPosition(double AByte)
{
    // A factor of 0 would collapse every shape into one point and could not be undone by another
    // factor, and a factor of 1 changes nothing, so both are refused within 1e-10.
    if (std::fabs(AByte) < 1e-10 || std::fabs(AByte - 1) < 1e-10 || FDigitizerShapeList->Count() == 0)
        return;
    TCaBaseShape* first = FDigitizerShapeList->GetShape(0);
    if (!first || first->GetPointList()->Count() == 0)
        return;
    // The fixed point is copied into plain numbers because the loop below also rewrites the point
    // it comes from. That point lands on itself: its distance is 0 whatever the factor.
    const double rx = first->GetPointList()->GetPoint(0)->GetX();
    const double ry = first->GetPointList()->GetPoint(0)->GetY();
    for (int i = 0; i < FDigitizerShapeList->Count(); ++i) {
        TCaPointList* points = FDigitizerShapeList->GetShape(i)->GetPointList();
        for (int p = 0; p < points->Count(); ++p) {
            TCaPoint* point = points->GetPoint(p);
            // With rx at 100 and a factor of 0.5, a point at X 140 goes to 120 and one at 60 goes
            // to 80. Only digitised shapes are rescaled; the other lists keep their positions.
            point->SetX(rx + (point->GetX() - rx) * AByte);
            point->SetY(ry + (point->GetY() - ry) * AByte);
        }
    }
}

// --- Before deleting shapes ------------------------------------------------------------------

void TCaBluePrint::BeforeDeleteSelectedDigitizerShape(TCaShapeRefList& ADeleteShapeList)
{
    // The list belongs to a single call: what an earlier deletion gathered is dropped here, so
    // shapes deleted together must be passed together.
    FDeletePipeList.clear();
    // Walking from the end lets entries be erased without skipping the one that follows.
    for (int i = int(ADeleteShapeList.size()) - 1; i >= 0; --i) {
        TCaBaseShape* shape = ADeleteShapeList[size_t(i)];
        if (IsGraphic(shape, TCaShapePoint::StaticClass())) {
            // The entry leaves the caller's list before the shape leaves the page, so the caller
            // does not meet a shape that has already been removed.
            ADeleteShapeList.erase(ADeleteShapeList.begin() + i);
            FDigitizerShapeList->Remove(shape);
        }
    }
    // Gathered only after the selected point shapes have gone, so a device being deleted in the
    // same step is not taken for one that the pipes still touch.
    TCaShapeRefList pointShapes;
    FDigitizerShapeList->GetPointShapeList(&pointShapes);
    for (int i = int(ADeleteShapeList.size()) - 1; i >= 0; --i)
        if (IsPipeGraphic(ADeleteShapeList[size_t(i)]))
            CollectDeletedPipeRelations(ADeleteShapeList[size_t(i)], pointShapes);
    DeletePipeWithCrossingPipe(&ADeleteShapeList);
    // The event is raised only when some pipe has relations to settle, and the handler receives
    // the page's own list by reference.
    if (!FDeletePipeList.empty() && FOnBeforeDeletePipeEvent)
        FOnBeforeDeletePipeEvent(this, FDeletePipeList);
}

// Builds one relation list per pipe from two sources: the vertical sub-components of the devices
// found on the pipe, and those the pipe itself records by ID path. A sub-component found both ways
// gets a single relation carrying both marks. The list is handed to FDeletePipeList only if
// entries remain after the clearing at the end.
void TCaBluePrint::CollectDeletedPipeRelations(TCaBaseShape* APipeShape, const TCaShapeRefList& APointShapeList)
{
    if (!IsPipeGraphic(APipeShape))
        return;
    auto* pipe = dynamic_cast<TCaComponent*>(static_cast<TCaDigitizerShape*>(APipeShape)->GetOwnerComponent());
    if (!pipe)
        return;
    auto relations = std::make_unique<TCaVerPipeRelationList>();
    relations->SetName(pipe->GetName());
    TCaShapeRefList devices;
    PickDeviceShapes(APipeShape, APointShapeList, &devices);
    for (TCaBaseShape* deviceShape : devices) {
        TCaBaseItem* device = static_cast<TCaDigitizerShape*>(deviceShape)->GetOwnerComponent();
        // An owner that offers no IList gives null here, and the loop condition then skips it.
        auto* subs = Supports<IList>(device);
        for (int i = 0; subs && i < subs->Count(); ++i) {
            auto* sub = dynamic_cast<TCaComponent*>(subs->GetItem(i));
            // Of everything the device holds, only components flagged as vertical sub-components
            // make a relation.
            if (sub && sub->GetIsVerSubComp())
                relations->CreateItem(device, sub, pipe)->SetIsOnHorLine(true);
        }
    }
    if (auto* root = Supports<ICaIDItem>(GetRoot())) {
        for (const QString& path : pipe->GetVerticalSubCompList()) {
            // The path may no longer lead to anything below the root; such an entry is passed
            // over.
            auto* sub = dynamic_cast<TCaBaseItem*>(root->FindItemByIDPath(path));
            if (!sub)
                continue;
            // Looks first for the relation that the device walk may have made, so that one
            // sub-component is not listed twice for the same pipe. Only a missing one is created,
            // with the sub-component's owner standing where the walk had put the device.
            TCaVerPipeRelation* relation = relations->FindItemByIDPath(sub->GetIDPath());
            if (!relation)
                relation = relations->CreateItem(sub->GetOwner(), sub, pipe);
            relation->SetIsHorRelated(true);
        }
    }
    // Both clearings must precede the count, as they can empty the list, and an empty one is not
    // to reach the user.
    relations->ClearToDel();
    relations->ClearNoProcess();
    if (relations->Count() > 0)
        FDeletePipeList.push_back(std::move(relations));
}

void TCaBluePrint::DeletePipeWithCrossingPipe(TCaShapeRefList* ADeleteShapeList)
{
    auto* root = Supports<ICaIDItem>(GetRoot());
    auto* project = dynamic_cast<TCaProject*>(GetRoot());
    // Without a root that resolves ID paths and is a TCaProject nothing is changed, since the
    // links between the pipes could not be untied.
    if (!ADeleteShapeList || !root || !project)
        return;
    TCaComponentList* compList = project->GetCaComponentList();
    for (int i = int(ADeleteShapeList->size()) - 1; i >= 0; --i) {
        TCaBaseShape* shape = (*ADeleteShapeList)[size_t(i)];
        // Only line shapes are looked at here; segments count as pipes when relations are gathered
        // but stay in the list at this step.
        if (!IsGraphic(shape, TCaShapeLine::StaticClass()))
            continue;
        auto* crossing = dynamic_cast<TCaComponent*>(static_cast<TCaDigitizerShape*>(shape)->GetOwnerComponent());
        if (!crossing || !crossing->GetIsCrossingPipe())
            continue;
        QStringList& spans = crossing->GetSpanCompIDPathList();
        // The link is kept on both sides. If crossing pipe A spans B and C, A's path is first
        // taken out of the lists of B and C, and then A's own list is emptied. Leaving out the
        // first half would keep the path of a removed component in B and C.
        for (int s = int(spans.size()) - 1; s >= 0; --s)
            if (auto* spanned = dynamic_cast<TCaComponent*>(root->FindItemByIDPath(spans[s])))
                spanned->GetSpanCompIDPathList().removeAll(crossing->GetIDPath());
        spans.clear();
        // The shape is taken off the list before its component is removed, so whoever goes on to
        // delete the listed shapes does not handle this one again.
        ADeleteShapeList->erase(ADeleteShapeList->begin() + i);
        if (compList)
            compList->Remove(crossing);
    }
}

void TCaBluePrint::BeforeDeleteCompList(const std::vector<TObject*>& ACompList)
{
    // The shapes of all components go into one list and one call. A call per component would lose
    // the relations of all but the last, because each call empties FDeletePipeList first.
    TCaShapeRefList shapes;
    for (TObject* item : ACompList) {
        auto* comp = Supports<ICaComponent>(item);
        if (!comp)
            continue;
        TObjectList compShapes(false);
        comp->GetShapeList(&compShapes);
        for (int i = 0; i < compShapes.Count(); ++i)
            if (auto* shape = dynamic_cast<TCaBaseShape*>(compShapes.Items(i)))
                shapes.push_back(shape);
    }
    BeforeDeleteSelectedDigitizerShape(shapes);
}

void TCaBluePrint::BeforeDeleteComp(TObject* AComp) { BeforeDeleteCompList({AComp}); }

void TCaBluePrint::RemoveShapeLabel(TObject* ABaseShape)
{
    // While the page goes its lists go one by one; nothing is left to tidy.
    auto* shape = dynamic_cast<TCaDigitizerShape*>(ABaseShape);
    if (!shape || !FDigitizerShapeList || !FNoteList)
        return;
    // The label is fetched while the shape still carries its path, and the path is emptied before
    // the note goes, so the shape never refers to a removed label.
    TCaBaseShape* label = shape->GetCaLabel();
    shape->SetLabelIdPath(QString());
    // The label is removed only if it stands in this page's note list; otherwise just the shape's
    // reference is cleared.
    if (label && FNoteList->IndexOf(label) >= 0)
        FNoteList->Remove(label);
}

// Works as RemoveShapeLabel does, for the exponent mark: fetch it, clear the path, then remove it
// if this page's list holds it.
void TCaBluePrint::RemoveShapeExponentShape(TObject* ABaseShape)
{
    auto* shape = dynamic_cast<TCaDigitizerShape*>(ABaseShape);
    if (!shape || !FDigitizerShapeList || !FExponentShapeList)
        return;
    TCaBaseShape* mark = shape->GetExponentShape();
    shape->SetExponentShapeIDPath(QString());
    if (mark && FExponentShapeList->IndexOf(mark) >= 0)
        FExponentShapeList->Remove(mark);
}

void TCaBluePrint::BaseShapeAfterPointChange(TObject* ABaseShape)
{
    auto* shape = Supports<TCaDigitizerShape>(ABaseShape);
    if (!shape)
        return;
    // The shape's own location is marked as out of date in every case, before the conditions that
    // decide whether its neighbours are affected too.
    shape->SetLocationHasChanged(true);
    TCaBaseItem* owner = shape->GetOwnerComponent();
    auto* comp = Supports<ICaComponent>(owner);
    auto* base = Supports<ICaBaseComponent>(owner);
    const TCaPointList* points = shape->GetPointList();
    // Anything but a horizontal point component stops here. The count is tested as well because
    // the first point is read next.
    if (!comp || !base || base->GetCompDirect() != cdHorizontal || comp->GetDigitizerType() != tdtPoint ||
        points->Count() == 0)
        return;
    // Shapes ending at a moved device name it in their location.
    const TCaPoint* first = points->GetPoint(0);
    for (TCaBaseShape* found : PickAllShape(nullptr, float(first->GetX()), float(first->GetY()), 1.0f))
        if (auto* other = dynamic_cast<TCaDigitizerShape*>(found))
            other->SetLocationHasChanged(true);
}

// --- Isolated points -------------------------------------------------------------------------

bool TCaBluePrint::ExistPoint(const TGPointF& APoint, const std::vector<TGPointF>& AObjPointList)
{
    // Reach is a square, not a circle, and its border is outside: differences of (0.9, 0.9) match,
    // (1, 0) does not. A coordinate that is not a number never matches, since the comparisons are
    // false.
    return std::any_of(AObjPointList.begin(), AObjPointList.end(), [&APoint](const TGPointF& Q) {
        return std::fabs(APoint.x - Q.x) < 1 && std::fabs(APoint.y - Q.y) < 1;
    });
}

namespace {

// The line vertices of a page by unit cells. A point reaches a vertex only when both differences
// are below 1, so only the vertices of its own and the eight neighbouring cells can reach it.
// Cells are sorted keys, a column's three rows being one range. Vertices too far out for a cell
// (or not finite) are kept apart and always compared.
class TVertexCells {
public:
    // All vertices are added first, then Build is called once, then Reaches may be asked. A vertex
    // added after Build would break the key order that the search depends on.
    void Add(const TGPointF& P)
    {
        qint64 cx = 0;
        qint64 cy = 0;
        if (CellOf(P, cx, cy))
            FCells.push_back({Key(cx, cy), P});
        else
            FFar.push_back(P);
        // The full list is kept beside the cells for points that have no cell themselves, see
        // Reaches.
        FAll.push_back(P);
    }

    void Build()
    {
        // Order among vertices of the same cell does not matter, so comparing keys is enough for
        // lower_bound.
        std::sort(FCells.begin(), FCells.end(), [](const TCell& a, const TCell& b) { return a.Key < b.Key; });
    }

    bool Reaches(const TGPointF& P) const
    {
        qint64 cx = 0;
        qint64 cy = 0;
        // A point without a cell is compared with every vertex, not just the far ones: a point at
        // X 1000000000.2 has no cell but still reaches a vertex at 999999999.5 that has one.
        if (!CellOf(P, cx, cy))
            return TCaBluePrint::ExistPoint(P, FAll);
        // Two numbers less than 1 apart have floors that differ by at most 1, so three columns of
        // three rows suffice. The point (2.3, 5.7) lies in cell (2, 5) and looks at columns 1 to
        // 3, rows 4 to 6.
        for (qint64 x = cx - 1; x <= cx + 1; ++x) {
            auto it = std::lower_bound(FCells.begin(), FCells.end(), Key(x, cy - 1),
                                       [](const TCell& c, quint64 k) { return c.Key < k; });
            for (const quint64 last = Key(x, cy + 1); it != FCells.end() && it->Key <= last; ++it)
                if (std::fabs(P.x - it->P.x) < 1 && std::fabs(P.y - it->P.y) < 1)
                    return true;
        }
        // A point just inside the limit can still reach a vertex just outside it, so the far ones
        // are compared even after the cells gave nothing.
        return TCaBluePrint::ExistPoint(P, FFar);
    }

private:
    struct TCell {
        quint64 Key;
        TGPointF P;
    };
    // Keeps cell numbers small enough for the conversion to qint64 and for the 32 bits each has in
    // a key.
    static constexpr double kReach = 1e9;

    static bool CellOf(const TGPointF& P, qint64& cx, qint64& cy)
    {
        // Written as a negated "less than" so that a value that is not a number is turned away
        // too; testing for "greater or equal" would let it through to the integer conversion.
        if (!(std::fabs(P.x) < kReach && std::fabs(P.y) < kReach))
            return false;
        cx = qint64(std::floor(P.x));
        cy = qint64(std::floor(P.y));
        return true;
    }
    // Columns apart, rows in order within a column; both shifted to stay positive.
    static quint64 Key(qint64 cx, qint64 cy)
    {
        // The lowest cell is -1000000000 and its neighbour -1000000001, which the shift turns into
        // 1. The highest neighbour, 1000000000, becomes 2000000002, still below 2^32, so a row
        // never spills into the column half of the key.
        const auto shift = qint64(kReach) + 2;
        return (quint64(cx + shift) << 32) | quint64(cy + shift);
    }

    std::vector<TCell> FCells;
    std::vector<TGPointF> FFar;
    std::vector<TGPointF> FAll;
};

// The components of the page's isolated point shapes in shape order, once per shape; with
// AFirstOnly it stops at the first.
void CollectIsolatedPoints(const TCaDigitizerShapeList* AList, bool AFirstOnly, std::vector<TObject*>& ACompList)
{
    // Two passes are needed: a line may stand later in the list than the point shape it touches,
    // so all vertices must be known before any point is judged.
    std::vector<TCaBaseShape*> pointShapes;
    TVertexCells vertices;
    for (int i = 0; i < AList->Count(); ++i) {
        TCaBaseShape* shape = AList->GetShape(i);
        if (IsGraphic(shape, TCaShapePoint::StaticClass())) {
            pointShapes.push_back(shape);
        } else if (IsGraphic(shape, TCaShapeLine::StaticClass())) {
            TCaPointList* points = shape->GetPointList();
            // Only the points of a line count, not the stretch between them. With a line from (0,
            // 0) to (100, 0), a device at (99.5, 0.5) is connected while one at (50, 0) is treated
            // as isolated.
            for (int p = 0; p < points->Count(); ++p)
                vertices.Add({points->GetPoint(p)->GetX(), points->GetPoint(p)->GetY()});
        }
    }
    vertices.Build();
    for (TCaBaseShape* shape : pointShapes) {
        TCaPointList* points = shape->GetPointList();
        if (points->Count() == 0)
            continue;
        // A point shape is judged by its first point alone.
        if (vertices.Reaches({points->GetPoint(0)->GetX(), points->GetPoint(0)->GetY()}))
            continue;
        auto* comp = dynamic_cast<TCaComponent*>(static_cast<TCaDigitizerShape*>(shape)->GetOwnerComponent());
        if (comp && comp->GetCompDirect() == cdHorizontal && !comp->GetIsParasitic()) {
            ACompList.push_back(comp);
            if (AFirstOnly)
                return;
        }
    }
}

} // namespace

bool TCaBluePrint::GetIsolatedPointList(std::vector<TObject*>& ACompList)
{
    // Found components are appended; whatever the caller's list already holds stays in it.
    CollectIsolatedPoints(FDigitizerShapeList.get(), false, ACompList);
    return true;
}

bool TCaBluePrint::HasIsolatedComp()
{
    std::vector<TObject*> comps;
    CollectIsolatedPoints(FDigitizerShapeList.get(), true, comps);
    return !comps.empty();
}

// --- Exponent marks and shadows --------------------------------------------------------------

void TCaBluePrint::GenerateExponentShape()
{
    for (int i = 0; i < FDigitizerShapeList->Count(); ++i) {
        auto* shape = dynamic_cast<TCaDigitizerShape*>(FDigitizerShapeList->GetShape(i));
        // A shape that already has a mark path is left alone, so the method can be run again
        // without doubling the marks.
        if (!shape || !shape->GetExponentShapeIDPath().isEmpty())
            continue;
        auto* comp = dynamic_cast<TCaComponent*>(shape->GetOwnerComponent());
        if (!comp)
            continue;
        const QString subClass = comp->GetCompSubClass();
        // The name must match in full, while the sub-class need only contain one of the two words.
        if (comp->GetName() != QStringLiteral("虚拟管道") && !subClass.contains(QStringLiteral("线槽")) &&
            !subClass.contains(QStringLiteral("桥架")))
            continue;
        auto* mark = dynamic_cast<TCaExponentShape*>(NewExponentShape(TCaExponentShapeGraphic::StaticClass()));
        if (!mark)
            continue;
        mark->SetName(QStringLiteral("配线状况"));
        // Shape and mark refer to each other by ID path, and both directions are set here.
        // RemoveShapeExponentShape finds the mark through the shape's side.
        mark->SetMasterShapeIDPath(shape->GetIDPath());
        shape->SetExponentShapeIDPath(mark->GetIDPath());
    }
}

void TCaBluePrint::CreateShadowShape() { FShadowShapeList->CreateShadowPointList(); }

// --- Copying into another project --------------------------------------------------------------

TObject* TCaBluePrint::AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj)
{
    if (!AddObj)
        return FindOrCreateDstBluePrint(DstProject, ADstOwner);
    // Picks the list of a page that matches the kind of the object, so the same choice serves both
    // this page and the destination.
    auto listFor = [](TCaBluePrint* APage, TObject* AObj) -> TCaShapeList* {
        if (dynamic_cast<TCaDigitizerShape*>(AObj))
            return APage->GetDigitizerShapeList();
        if (dynamic_cast<TCaShadowShape*>(AObj))
            return APage->GetShadowShapeList();
        if (dynamic_cast<TCaRegionShape*>(AObj))
            return APage->GetRegionShapeList();
        if (dynamic_cast<TCaExponentShape*>(AObj))
            return APage->GetExponentShapeList();
        if (dynamic_cast<TCaNote*>(AObj))
            return APage->GetNoteList();
        return nullptr;
    };
    // Asked of this page first, so that an object of a foreign kind is refused before a
    // destination page is created for it.
    if (!listFor(this, AddObj))
        return nullptr;
    auto* page = dynamic_cast<TCaBluePrint*>(ADstOwner);
    if (!page)
        page = FindOrCreateDstBluePrint(DstProject, ADstOwner);
    if (!page)
        return nullptr;
    TCaShapeList* list = listFor(page, AddObj);
    auto* item = dynamic_cast<TCaBaseItem*>(AddObj);
    // The owner is set before adding and taken back if the list refuses with a negative index, so
    // a refused object does not keep pointing at a list it is not in.
    item->SetOwner(list);
    if (list->Add(AddObj) < 0) {
        item->SetOwner(nullptr);
        return nullptr;
    }
    return page;
}

TCaBluePrint* TCaBluePrint::FindOrCreateDstBluePrint(TObject* DstProject, TObject* ADstOwner)
{
    // A page already copied to this project is reused, which brings several shapes pasted from one
    // page together on one destination page.
    if (auto* existing = dynamic_cast<TCaBluePrint*>(ExistsProject(DstProject)))
        return existing;
    auto* owner = Supports<ICaCopyPaste>(GetOwner());
    if (!owner)
        return nullptr;
    // The new page is held by the unique_ptr until the owner has placed it; if the owner refuses,
    // it is destroyed on return.
    auto page = std::make_unique<TCaBluePrint>();
    if (!owner->AddToProject(DstProject, ADstOwner, page.get()))
        return nullptr;
    TCaBluePrint* placed = page.release();
    placed->AssignCopyProperties(this);
    // Records the copy against the project, so that the lookup at the top can find it for the next
    // shape.
    AddMarkProject(DstProject, placed);
    return placed;
}

void TCaBluePrint::AssignFileAndScales(const TCaBluePrint* ASrc)
{
    TCaPersistentBaseItem::Assign(ASrc);
    FBluePrintFileName = ASrc->FBluePrintFileName;
    FImageFile = ASrc->FImageFile;
    FImageId = ASrc->FImageId;
    ASrc->GetExpanded() ? Expand(false) : Collapse(false);
    // The flags are copied along with the values, so a direction without a scale in the source has
    // none here either.
    FIsHorizontalScaleSetted = ASrc->FIsHorizontalScaleSetted;
    FIsVerticalScaleSetted = ASrc->FIsVerticalScaleSetted;
    FHorizontalScale = ASrc->FHorizontalScale;
    FVerticalScale = ASrc->FVerticalScale;
    // Copied straight into the field because SetPrecision ignores its argument.
    FPrecision = ASrc->FPrecision;
}

void TCaBluePrint::AssignCopyProperties(const TObject* Src)
{
    auto* src = dynamic_cast<const TCaBluePrint*>(Src);
    // Another kind of object, null or the page itself leaves everything unchanged.
    if (!src || src == this)
        return;
    AssignFileAndScales(src);
    // The copy keeps the source's sub-file name.
    FStorageData->AssignAll(src->FStorageData.get());
}
