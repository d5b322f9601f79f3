// Duct extension: two ducts that stop short of each other are lengthened until they meet, by
// hand (two picks, undoable point by point) or for the ducts a recognition made.
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "Drawing/controller/unCaAddPointUndoCommand.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaMoveEndpointCommand.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include <algorithm>
#include <cmath>

namespace {

// Matched as a substring of the component category, so a longer category name that contains this
// text counts as a duct too.
const QString kDuct = QStringLiteral("风管");

// A null component is simply not a duct, so callers can pass the result of a lookup straight in.
bool IsDuct(TCaComponent* AComp) { return AComp && AComp->GetCompCategory().contains(kDuct); }

TGPointF Vertex(TCaDigitizerShape* AShape, int AIndex)
{
    const TCaPoint* p = AShape->GetPointList()->GetPoint(AIndex);
    return {p->GetX(), p->GetY()};
}

// The direction folded into [0, 180) degrees.
double FoldedAngle(const TGLineSeg& ASeg)
{
    // atan2 gives -180 to 180 degrees and fmod keeps the sign, so -30 stays -30 and becomes 150
    // below, while 180 becomes 0. A segment and its reverse therefore fold to the same angle.
    double a = std::atan2(ASeg.e.y - ASeg.s.y, ASeg.e.x - ASeg.s.x) * 180 / M_PI;
    a = std::fmod(a, 180.0);
    return a < 0 ? a + 180 : a;
}

bool Parallel(const TGLineSeg& A, const TGLineSeg& B, double ADegrees)
{
    // Folded angles wrap at 180, so nearly equal directions can differ by almost 180. With 1 and
    // 179 degrees the difference is 178, which passes the second test for a tolerance of 5.
    const double d = std::fabs(FoldedAngle(A) - FoldedAngle(B));
    return d <= ADegrees || d >= 180 - ADegrees;
}

// Compares each segment with its neighbour only, within 3 degrees. A duct of two points has no
// neighbours to compare and counts as straight.
bool IsDuctStraight(TCaDigitizerShape* AShape)
{
    const int n = AShape->GetPointList()->Count();
    for (int i = 0; i + 2 < n; ++i)
        if (!Parallel({Vertex(AShape, i), Vertex(AShape, i + 1)}, {Vertex(AShape, i + 1), Vertex(AShape, i + 2)}, 3))
            return false;
    return true;
}

// The two end segments, each ending at its end point: [0] at the first point, [1] at the last.
struct TDuctEnds {
    TGLineSeg Seg[2];
};

// Needs at least two points, which ExtendDuctPair checks first. A straight duct is taken whole, so
// (0,0), (5,0), (10,0) gives (10,0) to (0,0) and (0,0) to (10,0). A bent duct gives only its
// outermost segment at each end.
TDuctEnds EndSegments(TCaDigitizerShape* AShape)
{
    const int n = AShape->GetPointList()->Count();
    const TGPointF first = Vertex(AShape, 0);
    const TGPointF last = Vertex(AShape, n - 1);
    if (IsDuctStraight(AShape))
        return {{{last, first}, {first, last}}};
    return {{{Vertex(AShape, 1), first}, {Vertex(AShape, n - 2), last}}};
}

struct TRelation {
    // 0 means no join, 1 lengthens only A, 2 only B, 3 both up to a crossing, and 4 both across a
    // gap between parallel ducts. ExtendDuctPair relies on these values to choose which duct
    // grows.
    int R = 0;
    TGPointF OnA;   // the new end of the segment A's duct
    TGPointF OnB;
};

bool Within(const TGPointF& P, const TGPointF& Q, double AWidth) { return GPointDistance(P, Q) <= AWidth; }

// How end segment A (of the new duct) and B (of the old one) are joined; AWidth < 0: no limit.
TRelation GetDuctEndRelation(const TGLineSeg& A, const TGLineSeg& B, double AWidth)
{
    TRelation r;
    // The sign of the width also switches on the stricter alignment test for parallel ducts, not
    // just the distance limits.
    const bool automatic = AWidth >= 0;
    if (Parallel(A, B, 5)) {
        // If an end of B projects onto A, the two run side by side there and no gap lies between
        // them to close.
        if (IsPointOnLineSeg(A, PerpendicularFoot(B.s, A), 0, 0) || IsPointOnLineSeg(A, PerpendicularFoot(B.e, A), 0, 0))
            return r;
        // The line between the two ends must itself follow A within 3 degrees, which keeps ducts
        // running next to each other apart. Over a gap of 100 a sideways offset of 5 passes (2.9
        // degrees) and 6 does not (3.4).
        if (automatic && !Parallel({A.e, B.e}, A, 3))
            return r;
        // The ducts meet halfway, each on its own line so that neither bends. A from (0,0) to
        // (10,0) and B from (30,2) to (20,2) have midpoint (15,1), so A grows to (15,0) and B to
        // (15,2).
        const TGPointF m{(A.e.x + B.e.x) / 2, (A.e.y + B.e.y) / 2};
        const TGPointF ma = PerpendicularFoot(m, A);
        const TGPointF mb = PerpendicularFoot(m, B);
        // Accepts only ends that face each other: the meeting point must be nearer the end than
        // the start of both segments. It turns down the pairings that would grow a duct from its
        // far end.
        if (!(GPointDistance(ma, A.e) < GPointDistance(ma, A.s) && GPointDistance(mb, B.e) < GPointDistance(mb, B.s)))
            return r;
        if (automatic && (!Within(ma, A.e, AWidth) || !Within(mb, B.e, AWidth)))
            return r;
        r.R = 4;
        r.OnA = ma;
        r.OnB = mb;
        return r;
    }
    TGPointF x;
    if (!LineEquationIntersect(LineEquationOfSeg(A, A.e), LineEquationOfSeg(B, B.e), x, 0))
        return r;
    // A start lying between the crossing and its own end means the crossing is behind the segment,
    // and reaching it would fold the duct back over itself.
    if (IsPointOnLineSeg({x, A.e}, A.s, 0, 0) || IsPointOnLineSeg({x, B.e}, B.s, 0, 0))
        return r;
    if (automatic && (!Within(x, A.e, AWidth) || !Within(x, B.e, AWidth)))
        return r;
    // A crossing already on a segment needs no growth there. A from (0,0) to (10,0) and B from
    // (15,-5) to (15,5) cross at (15,0), on B but not on A, giving 1. If it lies on both, the
    // result is 0 and nothing is changed.
    r.R = (IsPointOnLineSeg(A, x, 0, 0) ? 0 : 1) + (IsPointOnLineSeg(B, x, 0, 0) ? 0 : 2);
    r.OnA = x;
    r.OnB = x;
    return r;
}

// Returns null when the component has no section list or no section with a digitizer shape, and
// callers must check for that.
TCaDigitizerShape* FirstDrawnShape(TCaComponent* AComp)
{
    TCaSectionShapeList* sections = AComp->GetSectionShapeList();
    for (int i = 0; sections && i < sections->Count(); ++i)
        if (TCaDigitizerShape* shape = sections->GetSection(i)->GetDigitizerShape())
            return shape;
    return nullptr;
}

} // namespace

void TCaImageMediator::PrepareToMoveIsolatedLine(TCaPoint* APoint, TCaDigitizerShape* AShape)
{
    // Runs before the null check, so a call without a shape still ends the current drawing.
    StopDrawing(false);
    if (!AShape)
        return;
    if (!IsDuct(GetCaComponent(AShape))) {
        SetBaseSelectAndCreateCommand();
        if (auto* command = dynamic_cast<TCaMoveEndpointCommand*>(GetCommand())) {
            command->SetMovePoint(APoint);
            command->SetMoveshape(AShape);
            command->OnAfterCommandExecuteEvent = [this](TObject* Sender) { afterMoveIsoLatedLine(Sender); };
        }
        return;
    }
    ClearCurCommand();
    // The list must be empty here so that the shape becomes the first pick; otherwise it could be
    // taken as the second and joined at once.
    FDuctCompList.clear();
    PickDuctForExtension(AShape);
    SetPickupMetafileState(pmProvisionalExtension);
    FDuctPoint = APoint;
}

void TCaImageMediator::afterMoveIsoLatedLine(TObject*) { ClearCurCommand(); }

void TCaImageMediator::DuctExtension(TGPointF& AMousePoint)
{
    TCaBluePrint* page = GetCurBluePrint();
    if (!page)
        return;
    TCaBaseShape* shape = page->PickShape(float(AMousePoint.x), float(AMousePoint.y), float(GetImageScale()), 0);
    if (FDuctPoint)
        FDuctPoint->SetSelected(true);
    if (shape && IsDuct(GetCaComponent(shape)))
        PickDuctForExtension(shape);
}

void TCaImageMediator::PickDuctForExtension(TCaBaseShape* AShape)
{
    // The first pick is only remembered and selected. The next different shape completes the pair,
    // and picking the same one again changes nothing.
    if (FDuctCompList.empty()) {
        FDuctCompList.push_back(AShape);
        AShape->SetSelected(true);
        return;
    }
    auto* first = dynamic_cast<TCaDigitizerShape*>(FDuctCompList.front());
    if (FDuctCompList.front() == AShape)
        return;
    if (FPickupMetafileState == pmProvisionalExtension) {
        SetPickupMetafileState(pmNone);
        FDuctPoint = nullptr;
    }
    // The first duct was read from the list above, because clearing it drops the pointer. The list
    // is emptied even if the pair turns out not to join, so the next pick starts afresh.
    FDuctCompList.clear();
    if (TCaBluePrint* page = GetCurBluePrint())
        page->ClearSelectState();
    auto* second = dynamic_cast<TCaDigitizerShape*>(AShape);
    if (first && second)
        ExtendDuctPair(second, first, false, -1);
    CalcProject();
}

void TCaImageMediator::ExtendDuctPair(TCaDigitizerShape* ANew, TCaDigitizerShape* AOld, bool AAutomatic,
                                      double AWidth)
{
    if (ANew->GetPointList()->Count() < 2 || AOld->GetPointList()->Count() < 2)
        return;
    const TDuctEnds n = EndSegments(ANew);
    const TDuctEnds o = EndSegments(AOld);
    // Pairs of new end and old end, with 0 the first point and 1 the last. The first pairing that
    // gives a relation wins.
    static const int pairings[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (const auto& pairing : pairings) {
        const TRelation r = GetDuctEndRelation(n.Seg[pairing[0]], o.Seg[pairing[1]], AAutomatic ? AWidth : -1);
        if (r.R < 1)
            continue;
        const auto grow = [&](TCaDigitizerShape* ADuct, bool AtLast, const TGPointF& AAt) {
            TCaPointList* points = ADuct->GetPointList();
            const int index =
                points->InsertPoint(AtLast ? -1 : 0, AAt.x, AAt.y, TCaDigitizerPoint::StaticClass());
            // A negative index means no point went in, so there is nothing to announce or record.
            if (index < 0)
                return;
            ADuct->Notify(ADuct, upMsg);
            if (!AAutomatic)
                RecordDuctEndPoint(ADuct, points->GetPoint(index), index);
        };
        if (r.R != 1)
            grow(AOld, pairing[1] == 1, r.OnB);
        if (r.R != 2)
            grow(ANew, pairing[0] == 1, r.OnA);
        // Stops after one join, as the end segments were measured before the ducts grew and no
        // longer match them.
        return;
    }
}

void TCaImageMediator::RecordDuctEndPoint(TCaDigitizerShape* ADuct, TCaPoint* APoint, int AIndex)
{
    // Each added point gets its own command, so a join that lengthens both ducts takes two undo
    // steps. The raw pointer must be used before the command is moved into the list.
    auto command = std::make_unique<TCaAddPointUndoCommand>();
    command->SetImageMediator(this);
    command->AddAfterDataObject(APoint);
    command->SetInsertIndex(AIndex);
    (void)ModifyPointLoopByLine(ADuct, command.get());
    (void)TCaUndoCommandList::GetInstance().AddCommand(std::move(command));
}

void TCaImageMediator::ClearDuctCompList()
{
    TCaBluePrint* page = GetCurBluePrint();
    // The selection is cleared only in the two extension states, so a selection made for another
    // purpose survives. The list is emptied in any case.
    if (page && (FPickupMetafileState == pmExtension || FPickupMetafileState == pmProvisionalExtension))
        page->ClearSelectState();
    FDuctCompList.clear();
}

void TCaImageMediator::ClearDuctPoint()
{
    FDuctCompList.clear();
    FDuctPoint = nullptr;
}

void TCaImageMediator::AutoDuctExtension(const std::vector<TObject*>& newDuctList)
{
    for (size_t i = 0; i < newDuctList.size(); ++i) {
        auto* a = dynamic_cast<TCaComponent*>(newDuctList[i]);
        TCaBaseShape* shapeA = a ? FirstDrawnShape(a) : nullptr;
        if (!shapeA)
            continue;
        // Starting after i visits each pair once: three ducts give 0-1, 0-2 and 1-2. Later pairs
        // see the points that earlier ones added.
        for (size_t j = i + 1; j < newDuctList.size(); ++j) {
            auto* b = dynamic_cast<TCaComponent*>(newDuctList[j]);
            TCaBaseShape* shapeB = b ? FirstDrawnShape(b) : nullptr;
            // The thinner duct's line width limits how far either may grow. These joins are not
            // recorded for undo.
            if (shapeB)
                DuctBaseShapeExtension(shapeA, shapeB, std::min(a->GetShapeLineWidth(), b->GetShapeLineWidth()));
        }
    }
}

void TCaImageMediator::DuctBaseShapeExtension(TCaBaseShape*& srcDuctShape, TCaBaseShape*& dstDuctShape,
                                              double widthest)
{
    auto* src = dynamic_cast<TCaDigitizerShape*>(srcDuctShape);
    auto* dst = dynamic_cast<TCaDigitizerShape*>(dstDuctShape);
    if (src && dst && src != dst)
        ExtendDuctPair(src, dst, true, widthest);
}
