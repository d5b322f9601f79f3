/*
 * Splits trays where they cross, sorts a picked tray into a numeric kind, and tests whether a
 * clicked point connects to a recorded start point. BreakBridges collects shapes of matching sort
 * and equal installation height, then puts a vertex into both shapes at a crossing. GetTrayKind
 * hands over to IsConnectedToStartTray when the project's recorder holds an active path. That test
 * may add a vertex to the clicked shape for its own duration, and on success it changes the
 * recorder's active path. AskAutoDispose stands apart and keeps its answer in the shared draw
 * settings.
 */
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/controller/base/unCaBridgeStartPointRecorder.h"
#include "Drawing/controller/unCaTrayKinds.h"

namespace {

// Shared by the crossing test and the search for the segment holding the crossing, so a point
// accepted by the first is judged by the same tolerance in the second.
constexpr double CrossTol = 1e-6;

bool SamePoint(const TGPointF& A, const TGPointF& B)
{
    // The allowed gap scales with the smaller magnitude but is at least 1e-12. For 5000 it is
    // 5e-9, so 5000 and 5000.000000001 count as equal; near zero the floor of 1e-12 decides.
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

// The height is the parameter's result as text, and callers compare it as text, so "3" and "3.0"
// would be different heights.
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
    // Positions are looked up on each call because earlier insertions shift them, while the two
    // vertex pointers still name the original ends.
    const int p = points->IndexOf(P);
    const int q = points->IndexOf(Q);
    // Also covers a Q that is not found or does not follow P: q = -1 gives -2, which is below p.
    if (p < 0 || q - 1 < p)
        return;
    int index = -1;
    if (q - p == 1) {
        index = q;
    } else {
        // X put in already, by the other segment of a vertex of the other tray it lies on.
        for (int t = p + 1; t < q; ++t)
            if (SamePoint(X, PointAt(points, t)))
                return;
        for (int t = p; t + 1 <= q; ++t)
            if (IsPointOnLineSegPts(PointAt(points, t), PointAt(points, t + 1), X, CrossTol, CrossTol)) {
                // The new vertex goes in front of the segment's end. With P at 2, Q at 5 and X
                // between vertices 3 and 4, t stops at 3 and index becomes 4.
                index = t + 1;
                break;
            }
    }
    if (index > 0)
        (void)AShape->InsertPoint(index, X.x, X.y, P->ClassType());
}

} // namespace

// The first picked tray or virtual pipe sets the subclass and height to look for; further picks
// are ignored because the loop breaks after it. The shapes to cut come from the whole page, not
// from the selection.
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
            // Trays must share the exact subclass text, while virtual pipes are matched by name
            // alone.
            if (tray ? other->GetCompSubClass() == subClass : other->GetName().contains(QStringLiteral("虚拟管道")))
                trays.push_back(shape);
        }
        break;
    }
    for (size_t i = 0; i < trays.size(); ++i) {
        TCaPointList* a = trays[i]->GetPointList();
        // The vertices are copied so that the segment pairs stay fixed while insertions grow the
        // live list. A segment cut by one tray is still tested whole against the next, which is
        // why InsertCrossingPoint has to search between its two ends.
        std::vector<TCaPoint*> first;
        for (int k = 0; k < a->Count(); ++k)
            first.push_back(a->GetPoint(k));
        // Starting at i + 1 takes each pair of shapes once and never compares a shape with itself.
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
                    // Both shapes are offered the point. Where one tray ends on the middle of
                    // another, the first call finds X at its own vertex and does nothing, and just
                    // the other tray gains a vertex.
                    InsertCrossingPoint(trays[i], x, first[s], first[s + 1]);
                    InsertCrossingPoint(trays[j], x, second[t], second[t + 1]);
                }
        }
    }
}

// Returns 1 for 桥架, 2 for 线槽, 4 for a virtual pipe, 3 for a tray with or connected to a start
// point, and 0 when nothing applies. A virtual pipe gives -1 while the current set is itself a
// virtual pipe.
int TCaImageMediator::GetTrayKind(const TCaShapeRefList& APicked, TGPointF AMousePoint, double AMagnification)
{
    int kind = 0;
    TCaComponent* tray = nullptr;
    TCaDigitizerShape* trayShape = nullptr;
    for (TCaBaseShape* picked : APicked) {
        TCaComponent* c = GetCaComponent(picked);
        if (!c)
            continue;
        const QString subClass = c->GetCompSubClass();
        // Must come before the 线槽 test, because this name contains 线槽 and would otherwise be taken
        // as kind 2.
        if (subClass == QStringLiteral("低压封闭式插接母线槽"))
            return 0;
        if (subClass.contains(QStringLiteral("桥架"))) {
            kind = 1;
        } else if (subClass.contains(QStringLiteral("线槽"))) {
            kind = 2;
        } else if (c->GetName().contains(QStringLiteral("虚拟管道"))) {
            TCaComponentSet* drawn = GetCurCaComponetSet();
            if (drawn && drawn->GetName().contains(QStringLiteral("虚拟管道")))
                return -1;
            kind = 4;
        } else {
            continue;
        }
        tray = c;
        trayShape = dynamic_cast<TCaDigitizerShape*>(picked);
        break;
    }
    if (kind == 0)
        return 0;
    TCaProject* prj = GetDataObj();
    TCaBridgeStartPointRecorder* rec = prj ? prj->GetBridgeRecorder() : nullptr;
    if (!rec || rec->GetActiveBridgeIDPath().isEmpty())
        return kind;
    // A component that carries a start point itself counts as connected, with no search.
    if (tray->GetStartPointIndex() != -1)
        return 3;
    try {
        return IsConnectedToStartTray(tray, trayShape, AMousePoint, AMagnification) ? 3 : kind;
    } catch (...) {
        // A failing test only withholds the automatic wiring.
        return 0;
    }
}

// On success the component whose start point was reached becomes the recorder's active one, so a
// true result changes project state.
bool TCaImageMediator::IsConnectedToStartTray(TCaComponent* ATray, TCaDigitizerShape* AShape, TGPointF AMousePoint,
                                              double AMagnification)
{
    TCaProject* prj = GetDataObj();
    auto* sets = prj ? dynamic_cast<TCaComponentSetList*>(prj->GetComponentSetList()) : nullptr;
    TCaComponentList* comps = prj ? prj->GetCaComponentList() : nullptr;
    TCaBridgeStartPointRecorder* rec = prj ? prj->GetBridgeRecorder() : nullptr;
    if (!sets || !comps || !rec || !AShape)
        return false;
    const QString subClass = ATray->GetCompSubClass();
    const QString height = HeightOf(ATray);
    std::vector<TObject*> sameTrays;
    for (int i = 0; i < comps->Count(); ++i) {
        auto* comp = dynamic_cast<TCaComponent*>(comps->GetItem(i));
        auto* set = comp ? dynamic_cast<TCaComponentSet*>(comp->GetComponentSet()) : nullptr;
        if (set && set->GetCompSubClass().contains(subClass) && HeightOf(comp) == height)
            sameTrays.push_back(comp);
    }

    TCaPointList* points = AShape->GetPointList();
    TGPointF q = AMousePoint;
    int inserted = -1;
    // Dividing by the magnification keeps the catch distance constant on screen: 15 units at 1,
    // 7.5 at 2. A vertex within reach is used as it is and nothing is inserted.
    if (TCaPoint* v = AShape->PickPoint(AMousePoint.x, AMousePoint.y, 15 / AMagnification)) {
        q = {v->GetX(), v->GetY()};
    } else {
        const int g = AShape->CheckInsertPoint(float(AMousePoint.x), float(AMousePoint.y), float(AMagnification));
        if (g >= 1) {
            TCaPoint* a = points->GetPoint(g - 1);
            TCaPoint* b = points->GetPoint(g);
            // The foot of the perpendicular lies on the straight line between a and b, so it is
            // used just for segments without an arc vertex; otherwise the mouse point stays.
            if (!traykinds::IsArcVertex(a) && !traykinds::IsArcVertex(b))
                q = PerpendicularFoot(AMousePoint, TGLineSeg{{a->GetX(), a->GetY()}, {b->GetX(), b->GetY()}});
            if (AShape->InsertPoint(g, q.x, q.y, GetPointTypeByBaseShape(AShape)) >= 0)
                inserted = g;
        }
    }
    // The provisional vertex goes again whatever the search does.
    struct TRemove {
        TCaDigitizerShape* Shape;
        int Index;
        // Being a destructor, it also runs when the search throws, before GetTrayKind catches the
        // exception. The stored index holds as long as nothing else changes this shape's points in
        // between.
        ~TRemove()
        {
            if (Index >= 0)
                Shape->DeletePoint(Index);
        }
    } remove{AShape, inserted};

    for (const QString& entry : rec->GetBridgeList()) {
        // Takes what follows the first equals sign: "a=b" gives "b", and "a=b=c" gives "b=c".
        auto* r = dynamic_cast<TCaComponent*>(prj->FindItemByIDPath(entry.section(QLatin1Char('='), 1)));
        if (!r || r->GetStartPointIndex() == -1 || HeightOf(r) != height)
            continue;
        TCaSectionShapeList* sections = r->GetSectionShapeList();
        TCaDigitizerShape* shape = sections && sections->Count() > 0 ? sections->GetSection(0)->GetDigitizerShape() : nullptr;
        TCaPoint* start = shape ? shape->GetPointList()->GetPoint(r->GetStartPointIndex()) : nullptr;
        if (!start)
            continue;
        TGPointF sp{start->GetX(), start->GetY()};
        // A click exactly on a start point ends the whole search, so later entries are not tried.
        if (sp.x == q.x && sp.y == q.y)
            return false;
        if (HasConnectionBetweenPoint(sp, q, sameTrays)) {
            rec->SetActiveBridgeIDPath(r->GetIDPath());
            return true;
        }
    }
    return false;
}

// An answer other than yes switches automatic wiring off. Ticking the box stops later prompts
// whichever answer was given, and the settings in memory hold even if saving fails.
bool TCaImageMediator::AskAutoDispose(const QString& AWord)
{
    bool ticked = false;
    const qint32 answer = MessageDlgRemember(QStringLiteral("是否使用\"") + AWord + QStringLiteral("\"自动布线功能？"),
                                             mtConfirmation, MsgDlgButtons({mbYes, mbNo}), ticked);
    TCaDrawSetting& settings = TCaDrawSetting::GetInstance();
    settings.SetAutoDispose(answer == mrYes);
    settings.SetPromptAutoDispose(!ticked);
    (void)settings.SaveToStbFile();
    return settings.GetAutoDispose();
}
