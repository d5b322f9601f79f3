// Whether the component just drawn lies exactly on a like component of the current page: same
// graphic class, hit at one point, same name, same height as the new component's template and
// the same corners. Missing pieces answer "no duplicate"; the check changes nothing.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaExponentShape.h"
#include "Drawing/controller/unCaShapeKinds.h"
#include "Drawing/view/fmImage.h"
#include <QCoreApplication>
#include <cmath>

namespace {

// Strictly within 1e-9.
bool Near9(double A, double B) { return std::fabs(A - B) < 1e-9; }
bool SamePoint9(const TGPointF& A, const TGPointF& B) { return Near9(A.x, B.x) && Near9(A.y, B.y); }
// The looser of the two point tests, used to drop repeated points. Points 5e-7 apart in x are the
// same here but different for SamePoint9, which compares the corners.
bool SamePoint6(const TGPointF& A, const TGPointF& B) { return std::fabs(A.x - B.x) < 1e-6 && std::fabs(A.y - B.y) < 1e-6; }

// The index is not checked, so callers make sure first that the list has such a point.
TGPointF PointAt(const TCaPointList* AList, int AIndex)
{
    const TCaPoint* p = AList->GetPoint(AIndex);
    return {p->GetX(), p->GetY()};
}

const TCaPointList* PointsOf(TCaBaseShape* AShape) { return AShape ? AShape->GetPointList() : nullptr; }

TCaComponent* ComponentOf(TCaBaseShape* AShape)
{
    auto* shape = dynamic_cast<TCaDigitizerShape*>(AShape);
    return shape ? dynamic_cast<TCaComponent*>(shape->GetOwnerComponent()) : nullptr;
}

// The parameters of the current template of the component's set; none when a link is missing.
const TCaCompParamList* TemplateParams(TCaComponent* AComp)
{
    auto* set = dynamic_cast<TCaComponentSet*>(AComp->GetComponentSet());
    TCaTemplateComponent* temp = set ? set->GetCurrentTemplate() : nullptr;
    return temp ? temp->GetParamList() : nullptr;
}

} // namespace

bool TfrmImage::IsCurrentShapeDuplicate()
{
    TCaImageMediator& mediator = CaImageMediator();
    TCaBaseShape* shape = mediator.GetCurBaseShape();
    if (!shape)
        return false;
    // An exponent shape stands for its master, so the check goes on with the master. If that is
    // not found, the shape is null and the answer is false.
    if (auto* exponent = dynamic_cast<TCaExponentShape*>(shape)) {
        TCaProject* prj = mediator.GetDataObj();
        shape = prj ? dynamic_cast<TCaBaseShape*>(prj->FindItemByIDPath(exponent->GetMasterShapeIDPath())) : nullptr;
    }
    auto* digitizer = dynamic_cast<TCaDigitizerShape*>(shape);
    ICaComponent* comp = digitizer ? digitizer->GetOwnerComponentIntf() : nullptr;
    if (!comp || comp->GetIsSlantComp())
        return false;
    return cashapekinds::IsPointShape(digitizer) ? HasDuplicatePoint(digitizer) : HasDuplicateLine(digitizer);
}

bool TfrmImage::HasDuplicatePoint(TCaBaseShape* AShape)
{
    const TCaPointList* points = PointsOf(AShape);
    auto* shape = dynamic_cast<TCaDigitizerShape*>(AShape);
    if (!shape || !points || points->Count() == 0)
        return false;
    const TGPointF first = PointAt(points, 0);
    TCaShapeRefList candidates;
    CaImageMediator().GetSameDigitShapeList(shape, candidates, true);
    for (TCaBaseShape* candidate : candidates) {
        // The hit test sorts out candidates elsewhere on the page before names, parameters and
        // points are compared.
        if (candidate->PointHitTest(first.x, first.y, FCaImageProxy->GetScale()) == phNone)
            continue;
        QCoreApplication::processEvents();
        if (IsDuplicatePointOf(AShape, candidate))
            return true;
    }
    return false;
}

bool TfrmImage::IsDuplicatePointOf(TCaBaseShape* AShape, TCaBaseShape* ACandidate)
{
    TCaComponent* a = ComponentOf(AShape);
    TCaComponent* b = ComponentOf(ACandidate);
    // A component is never its own duplicate, hence the test for a == b. Slanted candidates are
    // left out, as slanted new components are in IsCurrentShapeDuplicate.
    if (!a || !b || b->GetCompDirect() == cdSlant || a == b || a->GetName() != b->GetName())
        return false;
    // The heights of the new component are read from its template, those of the candidate from its
    // own parameters.
    const TCaCompParamList* tp = TemplateParams(a);
    if (!tp)
        return false;
    const TCaCompParamList* bp = b->GetParamList();
    // A vertical component is fixed by its start and end elevation, so both must agree; the others
    // have a single installation height to compare.
    if (a->GetCompDirect() == cdVertical)
        return SameParamValue(tp, bp, QStringLiteral("起点标高")) && SameParamValue(tp, bp, QStringLiteral("终点标高")) &&
               SameFirstPoint(AShape, ACandidate);
    return SameParamValue(tp, bp, QStringLiteral("安装高度")) && SameFirstPoint(AShape, ACandidate);
}

bool TfrmImage::SameFirstPoint(TCaBaseShape* AShape, TCaBaseShape* ACandidate)
{
    const TCaPointList* l1 = PointsOf(AShape);
    const TCaPointList* l2 = PointsOf(ACandidate);
    if (!l1 || !l2 || l1->Count() == 0 || l2->Count() == 0)
        return false;
    const TGPointF p1 = PointAt(l1, 0);
    const TGPointF p2 = PointAt(l2, 0);
    return SameValueEps(p1.x, p2.x, 1e-6) && SameValueEps(p1.y, p2.y, 1e-6);
}

bool TfrmImage::HasDuplicateLine(TCaBaseShape* AShape)
{
    const TCaPointList* points = PointsOf(AShape);
    auto* shape = dynamic_cast<TCaDigitizerShape*>(AShape);
    TCaBluePrint* page = CaImageMediator().GetCurBluePrint();
    if (!shape || !points || points->Count() == 0 || !page || !page->GetDigitizerShapeList())
        return false;
    // Lines are probed at their last point, point shapes at their first.
    const TGPointF last = PointAt(points, points->Count() - 1);
    TCaShapeRefList candidates;
    CaImageMediator().GetSameDigitShapeList(shape, candidates, true);
    for (TCaBaseShape* candidate : candidates) {
        if (candidate->PointHitTest(last.x, last.y, FCaImageProxy->GetScale()) == phNone)
            continue;
        QCoreApplication::processEvents();
        // The candidate comes first here, whereas IsDuplicatePointOf takes the new shape first.
        if (IsDuplicateLineOf(candidate, AShape))
            return true;
    }
    return false;
}

bool TfrmImage::IsDuplicateLineOf(TCaBaseShape* ACandidate, TCaBaseShape* AShape)
{
    TCaComponent* b = ComponentOf(ACandidate);
    TCaComponent* a = ComponentOf(AShape);
    if (!a || !b || b->GetCompDirect() == cdSlant || b->GetDigitizerType() == tdtNote)
        return false;
    if (a->GetDigitizerType() == tdtNote || a == b || a->GetName() != b->GetName())
        return false;
    const TCaCompParamList* tp = TemplateParams(a);
    if (!tp || !SameParamValue(tp, b->GetParamList(), QStringLiteral("安装高度")))
        return false;
    return SamePolyline(AShape, ACandidate);
}

// Compares the corners left after simplifying, so extra points on a straight run do not matter:
// (0,0), (5,0), (10,0) equals (0,0), (10,0). Open lines match in either direction; closed ones
// must begin at the same corner.
bool TfrmImage::SamePolyline(TCaBaseShape* AShape, TCaBaseShape* ACandidate)
{
    const TCaPointList* s = PointsOf(AShape);
    const TCaPointList* c = PointsOf(ACandidate);
    if (!s || !c)
        return false;
    TArrayGPointF l1;
    TArrayGPointF l2;
    SimplifyPointList(s, l1);
    SimplifyPointList(c, l2);
    // Tested on the source lists, because SimplifyPointList drops the repeated end point that
    // marks a closed line.
    const bool closed1 = IsClosedPointList(s);
    const bool closed2 = IsClosedPointList(c);
    const int n = int(l1.size());
    if (n == 0 || n != int(l2.size()) || closed1 != closed2)
        return false;
    if (!closed1) {
        bool forward;
        if (SamePoint9(l1[0], l2[0]))
            forward = true;
        else if (SamePoint9(l1[0], l2[n - 1]))
            forward = false;
        else
            return false;
        // In reverse the indexes run against each other: with n = 3, corner 0 is compared with 2,
        // 1 with 1 and 2 with 0.
        for (int i = 0; i < n; ++i)
            if (!SamePoint9(l1[i], forward ? l2[i] : l2[n - 1 - i]))
                return false;
        return true;
    }
    // The sign of the area tells the direction of a ring. With equal signs the corners are
    // compared index by index.
    if (IsPolygonAreaPositive(l1, n) == IsPolygonAreaPositive(l2, n)) {
        for (int i = 0; i < n; ++i)
            if (!SamePoint9(l1[i], l2[i]))
                return false;
        return true;
    }
    if (!SamePoint9(l1[0], l2[0]))
        return false;
    // For opposite directions the rings share corner 0 and then run apart: with n = 4, corner 1 is
    // compared with 3, 2 with 2 and 3 with 1.
    for (int i = 1; i < n; ++i)
        if (!SamePoint9(l1[i], l2[n - i]))
            return false;
    return true;
}

void TfrmImage::SimplifyPointList(const TCaPointList* ASource, TArrayGPointF& ATarget)
{
    ATarget.clear();
    if (!ASource || ASource->Count() == 0)
        return;
    ATarget.push_back(PointAt(ASource, 0));
    for (int i = 1; i < ASource->Count(); ++i) {
        const TGPointF p = PointAt(ASource, i);
        bool repeated = false;
        // Each point is compared with all points kept so far, not just the previous one, so a
        // later return to an earlier corner is dropped too.
        for (const TGPointF& q : ATarget)
            if (SamePoint6(q, p)) {
                repeated = true;
                break;
            }
        if (repeated)
            continue;
        const qsizetype count = ATarget.size();
        // The last kept point goes when it lies within 0.5 of the line from its predecessor to the
        // new point. With (0,0), (5,0.2) and (10,0) the distance is 0.2 and the middle point is
        // removed; (5,2) would stay.
        if (count >= 2 && PointToLineDistance(ATarget[count - 1], TGLineSeg{ATarget[count - 2], p}, 0) <= 0.5)
            ATarget.removeLast();
        ATarget.push_back(p);
    }
}

bool TfrmImage::IsClosedPointList(const TCaPointList* AList)
{
    // At least three points are needed, so two equal points do not count as a closed line.
    return AList && AList->Count() > 2 && SamePoint9(PointAt(AList, 0), PointAt(AList, AList->Count() - 1));
}

bool TfrmImage::SameParamValue(const TCaCompParamList* AList1, const TCaCompParamList* AList2, const QString& ACode)
{
    TCaCompParam* p1 = AList1 ? AList1->GetItemByCode(ACode) : nullptr;
    TCaCompParam* p2 = AList2 ? AList2->GetItemByCode(ACode) : nullptr;
    // A parameter missing on either side counts as different, even when both lists lack it.
    return p1 && p2 && Near9(p1->GetParamValue(), p2->GetParamValue());
}
