/*
 * Collects the components of lines that run along a given line on the current page. Both lines are
 * turned into vertex lists, and their segments are compared pair by pair through the mediator's
 * segment relation until one pair qualifies. The given line's component goes in first, if it has
 * one, and the rest follow in page order. A standard exception thrown on the way discards what was
 * gathered so far.
 */
#include "Drawing/controller/unCaLineUponShape.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "Drawing/controller/unCaImageMediator.h"
#include <exception>
#include <vector>

namespace {

std::vector<TGPointF> Vertices(TCaBaseShape* AShape)
{
    // A null shape, or one without a point list, gives an empty vector; LiesOn then has no segment
    // to compare and returns false.
    std::vector<TGPointF> result;
    TCaPointList* points = AShape ? AShape->GetPointList() : nullptr;
    for (int i = 0; points && i < points->Count(); ++i)
        result.push_back({points->GetPoint(i)->GetX(), points->GetPoint(i)->GetY()});
    return result;
}

bool Collinear(const TGPointF& A1, const TGPointF& A2, const TGPointF& B1, const TGPointF& B2)
{
    // The result is zero when Q is on the line through O and P. With A from (0,0) to (4,0), B from
    // (4,0) to (9,0) gives 0 twice, while B from (4,0) to (4,3) gives 12 for its far end and
    // fails.
    const auto cross = [](const TGPointF& O, const TGPointF& P, const TGPointF& Q) {
        return (P.x - O.x) * (Q.y - O.y) - (P.y - O.y) * (Q.x - O.x);
    };
    return cross(A1, A2, B1) == 0 && cross(A1, A2, B2) == 0;
}

bool LiesOn(const std::vector<TGPointF>& A, const std::vector<TGPointF>& B)
{
    for (size_t i = 1; i < A.size(); ++i)
        for (size_t j = 1; j < B.size(); ++j) {
            const int relation = TCaImageMediator::GetSegmentRelation(A[i - 1], A[i], B[j - 1], B[j]);
            // Segments meeting end to end are reported as meeting at an end, along a line or not.
            if (relation == 4 || relation == 5 || relation == 6 ||
                (relation == 3 && Collinear(A[i - 1], A[i], B[j - 1], B[j])))
                return true;
        }
    return false;
}

} // namespace

QList<TObject*> GetAllLineUponShape(const TCaImageMediator& AMediator, TCaBaseShape* AShape)
{
    QList<TObject*> result;
    try {
        if (TCaComponent* own = AMediator.GetCaComponent(AShape))
            result << own;
        TCaBluePrint* page = AMediator.GetCurBluePrint();
        TCaDigitizerShapeList* shapes = page ? page->GetDigitizerShapeList() : nullptr;
        const std::vector<TGPointF> own = Vertices(AShape);
        for (int i = 0; shapes && i < shapes->Count(); ++i) {
            auto* other = dynamic_cast<TCaDigitizerShape*>(shapes->GetShape(i));
            if (!other || other == AShape || !dynamic_cast<TCaShapeLine*>(other->ShapeGraphic()))
                continue;
            TCaComponent* comp = AMediator.GetCaComponent(other);
            const QString subClass = comp ? comp->GetCompSubClass() : QString();
            if (!comp || subClass.contains(QStringLiteral("桥架")) || subClass.contains(QStringLiteral("线槽")))
                continue;
            // One entry is added per matching line, with no check for repeats.
            if (LiesOn(own, Vertices(other)))
                result << comp;
        }
    } catch (const std::exception&) {
        return {};
    }
    return result;
}
