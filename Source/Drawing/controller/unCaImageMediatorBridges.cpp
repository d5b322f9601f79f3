#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "Drawing/controller/unCaImageMediator.h"

namespace {

constexpr double CrossTol = 1e-6;

bool SamePoint(const TGPointF& A, const TGPointF& B)
{
    const auto same = [](double a, double b) {
        return std::abs(a - b) <= std::max(std::min(std::abs(a), std::abs(b)) * 1e-12, 1e-12);
    };
    return same(A.x, B.x) && same(A.y, B.y);
}

TGPointF PointAt(TCaPointList* APoints, int AIndex)
{
    TCaPoint* p = APoints->GetPoint(AIndex);
    return TGPointF{p->GetX(), p->GetY()};
}

QString HeightOf(TCaComponent* AComp) { return AComp->GetParamList()->GetParamResultByCode(ParamCodeInstallHeight); }

// Inserts X between the vertices P and Q (P before Q) of the shape, on the first segment
// between them that holds it; nothing when X is P or Q.
void InsertCrossingPoint(TCaDigitizerShape* AShape, const TGPointF& X, TCaPoint* P, TCaPoint* Q)
{
    TCaPointList* points = AShape->GetPointList();
    const TGPointF pp{P->GetX(), P->GetY()};
    const TGPointF qp{Q->GetX(), Q->GetY()};
    if (SamePoint(X, pp) || SamePoint(X, qp))
        return;
    const int p = points->IndexOf(P);
    const int q = points->IndexOf(Q);
    if (p < 0 || q - 1 < p)
        return;
    int index = -1;
    if (q - p == 1) {
        index = q;
    } else {
        for (int t = p; t + 1 <= q; ++t)
            if (IsPointOnLineSegPts(PointAt(points, t), PointAt(points, t + 1), X, CrossTol, CrossTol)) {
                index = t + 1;
                break;
            }
    }
    if (index > 0)
        (void)AShape->InsertPoint(index, X.x, X.y, P->ClassType());
}

} // namespace

void TCaImageMediator::BreakBridges(const TCaShapeRefList& AShapeList)
{
    TCaBluePrint* page = GetCurBluePrint();
    if (!page)
        return;
    std::vector<TCaDigitizerShape*> trays;
    for (TCaBaseShape* picked : AShapeList) {
        TCaComponent* c = GetCaComponent(picked);
        if (!c)
            continue;
        const QString subClass = c->GetCompSubClass();
        const bool tray = subClass.contains(QStringLiteral("桥架")) || subClass.contains(QStringLiteral("线槽"));
        const bool virtualPipe = c->GetName().contains(QStringLiteral("虚拟管道"));
        if (!tray && !virtualPipe)
            continue;
        const QString height = HeightOf(c);
        TCaDigitizerShapeList* shapes = page->GetDigitizerShapeList();
        for (int i = 0; i < shapes->Count(); ++i) {
            auto* shape = dynamic_cast<TCaDigitizerShape*>(shapes->GetItem(i));
            TCaComponent* other = shape ? GetCaComponent(shape) : nullptr;
            if (!other || HeightOf(other) != height)
                continue;
            if (tray ? other->GetCompSubClass() == subClass : other->GetName().contains(QStringLiteral("虚拟管道")))
                trays.push_back(shape);
        }
        break;
    }
    for (size_t i = 0; i < trays.size(); ++i) {
        TCaPointList* a = trays[i]->GetPointList();
        std::vector<TCaPoint*> first;
        for (int k = 0; k < a->Count(); ++k)
            first.push_back(a->GetPoint(k));
        for (size_t j = i + 1; j < trays.size(); ++j) {
            TCaPointList* b = trays[j]->GetPointList();
            std::vector<TCaPoint*> second;
            for (int k = 0; k < b->Count(); ++k)
                second.push_back(b->GetPoint(k));
            for (size_t s = 0; s + 1 < first.size(); ++s)
                for (size_t t = 0; t + 1 < second.size(); ++t) {
                    const TGLineSeg segA{{first[s]->GetX(), first[s]->GetY()}, {first[s + 1]->GetX(), first[s + 1]->GetY()}};
                    const TGLineSeg segB{{second[t]->GetX(), second[t]->GetY()},
                                         {second[t + 1]->GetX(), second[t + 1]->GetY()}};
                    TGPointF x{0, 0};
                    if (!LineSegIntersectPointEx(segA, segB, x, CrossTol, CrossTol))
                        continue;
                    InsertCrossingPoint(trays[i], x, first[s], first[s + 1]);
                    InsertCrossingPoint(trays[j], x, second[t], second[t + 1]);
                }
        }
    }
}
