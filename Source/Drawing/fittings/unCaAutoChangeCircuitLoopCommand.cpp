/*
 * Gives the loop of one component to everything wired to it on the current page, after asking the
 * user. StartChange sorts the page's shapes into point and line lists, checks that the start shape
 * touches something, and traces from it. The trace moves between devices and lines by closeness of
 * vertices and stops at distribution boxes. Each shape reached leaves its list and its component
 * joins FCompList, so the lists are also the record of what is still unvisited. ChangeCircuitLoops
 * then writes the loop into the collected components, and the lists are emptied at the end of
 * every run.
 */
#include "Drawing/fittings/unCaAutoChangeCircuitLoopCommand.h"
#include "Drawing/fittings/unCaFittingParams.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "Drawing/controller/unCaImageMediator.h"
#include <QScopeGuard>
#include <cmath>

using fittings::ShapeVertices;

namespace {
TGPointF FirstVertex(TCaDigitizerShape* AShape)
{
    const std::vector<TGPointF> v = ShapeVertices(AShape);
    // A shape without vertices gets a point so far out that it is never near a real position on
    // the page.
    return v.empty() ? TGPointF{1e300, 1e300} : v.front();
}
TCaComponent* CompOf(TCaDigitizerShape* AShape) { return dynamic_cast<TCaComponent*>(AShape->GetOwnerComponent()); }
} // namespace

bool TCaAutoChangeCircuitLoopCommand::IsNearPoint(const TGPointF& P, const TGPointF& Q)
{
    // The tolerance is a square, not a circle: from (0,0) the point (5,5) is near, while (6,0) is
    // not.
    return std::fabs(P.x - Q.x) <= 5 && std::fabs(P.y - Q.y) <= 5;
}

bool TCaAutoChangeCircuitLoopCommand::IsDistributionBoxComp(TCaComponent* AComp)
{
    // A shape without a component counts as a box, so the trace ends there instead of passing
    // through.
    if (!AComp)
        return true;
    const QString sub = AComp->GetCompSubClass();
    return sub == QStringLiteral("配电箱") || sub == QStringLiteral("低压开关柜") || sub == QStringLiteral("配电柜");
}

bool TCaAutoChangeCircuitLoopCommand::IsDistributionBox(TCaDigitizerShape* AShape) { return IsDistributionBoxComp(CompOf(AShape)); }

void TCaAutoChangeCircuitLoopCommand::CollectBluePrintShapes(TCaDigitizerShape* ASkip)
{
    auto* page = FImageMediator ? dynamic_cast<TCaBluePrint*>(FImageMediator->GetCurBluePrint()) : nullptr;
    if (!page)
        return;
    TCaDigitizerShapeList* shapes = page->GetDigitizerShapeList();
    for (int i = 0; i < shapes->Count(); ++i) {
        auto* shape = dynamic_cast<TCaDigitizerShape*>(shapes->GetShape(i));
        // The start shape stays out of the lists; otherwise it would match its own ends and be
        // collected as its own neighbour.
        if (!shape || shape == ASkip)
            continue;
        if (dynamic_cast<TCaShapePoint*>(shape->ShapeGraphic()))
            FPointShapeList.push_back(shape);
        else if (dynamic_cast<TCaShapeLine*>(shape->ShapeGraphic()))
            FLineShapeList.push_back(shape);
    }
}

bool TCaAutoChangeCircuitLoopCommand::IsNearPointShape(const TGPointF& P) const
{
    for (TCaDigitizerShape* shape : FPointShapeList)
        if (IsNearPoint(FirstVertex(shape), P))
            return true;
    return false;
}

bool TCaAutoChangeCircuitLoopCommand::IsNearLineVertex(const TGPointF& P) const
{
    for (TCaDigitizerShape* shape : FLineShapeList)
        for (const TGPointF& v : ShapeVertices(shape))
            if (IsNearPoint(v, P))
                return true;
    return false;
}

bool TCaAutoChangeCircuitLoopCommand::HasConnectedShape(TCaComponent* AComp, TCaDigitizerShape* AShape) const
{
    const std::vector<TGPointF> v = ShapeVertices(AShape);
    if (v.empty())
        return false;
    // A box as the start never counts as connected, since it bounds circuits. The null test comes
    // first because IsDistributionBoxComp answers true for null.
    if (dynamic_cast<TCaShapePoint*>(AShape->ShapeGraphic()))
        return !(AComp && IsDistributionBoxComp(AComp)) && IsNearLineVertex(v.front());
    if (!dynamic_cast<TCaShapeLine*>(AShape->ShapeGraphic()))
        return false;
    const TGPointF f = v.front(), e = v.back();
    if (IsNearPointShape(f) || IsNearPointShape(e) || IsNearLineVertex(f) || IsNearLineVertex(e))
        return true;
    // Inner vertices count only where a device sits on them; another line touching one does not
    // connect here.
    for (size_t i = 1; i + 1 < v.size(); ++i)
        if (IsNearPointShape(v[i]))
            return true;
    return false;
}

void TCaAutoChangeCircuitLoopCommand::Reach(TCaDigitizerShape* AShape, std::vector<TCaDigitizerShape*>& AList, int AIndex)
{
    if (TCaComponent* comp = CompOf(AShape))
        FCompList.push_back(comp);
    // The erase marks the shape as visited, which keeps the trace finite on closed circuits. It
    // shifts later entries, so callers loop downwards or stop after it.
    AList.erase(AList.begin() + AIndex);
}

// The trace runs on a work list of frames in place of calls: each frame is one visit of a
// point, and its queued visits run before the frame goes on, as nested calls would.
void TCaAutoChangeCircuitLoopCommand::TraceCircuit(const TGPointF& P, TCaDigitizerShape* ALine)
{
    enum TStage : quint8 { sStart, sAfterDevices, sLines, sDone };
    struct TFrame {
        TGPointF P;
        TCaDigitizerShape* Line;
        TStage Stage = sStart;
        std::vector<std::pair<TGPointF, TCaDigitizerShape*>> Queue;
        size_t Next = 0;
    };
    std::vector<TFrame> stack;
    stack.push_back({P, ALine, sStart, {}, 0});
    while (!stack.empty()) {
        if (stack.back().Next < stack.back().Queue.size()) {
            // Copied by value, because the push below may reallocate the stack and with it the
            // queue the entry came from.
            const auto child = stack.back().Queue[stack.back().Next++];
            stack.push_back({child.first, child.second, sStart, {}, 0});
            continue;
        }
        // Taken only after the push branch, as a push would invalidate the reference. The queue is
        // spent here and is refilled by the next stage.
        TFrame& f = stack.back();
        f.Queue.clear();
        f.Next = 0;
        switch (f.Stage) {
        case sStart:
            // No line means the visit arrived at a device already collected, so only the lines
            // leaving it are of interest.
            if (!f.Line) {
                f.Stage = sLines;
                break;
            }
            {
                const std::vector<TGPointF> v = ShapeVertices(f.Line);
                // Devices sitting on the inner vertices are collected first, at most one per
                // vertex. A box there is left alone and the line is still followed to its end.
                for (size_t i = 1; i + 1 < v.size(); ++i)
                    for (int k = int(FPointShapeList.size()) - 1; k >= 0; --k) {
                        TCaDigitizerShape* shape = FPointShapeList[size_t(k)];
                        if (!IsNearPoint(FirstVertex(shape), v[i]))
                            continue;
                        if (!IsDistributionBox(shape)) {
                            f.Queue.push_back({FirstVertex(shape), nullptr});
                            Reach(shape, FPointShapeList, k);
                        }
                        break;
                    }
            }
            // The end point is looked up in a stage of its own, because the visits queued here may
            // take devices out of the list before it runs.
            f.Stage = sAfterDevices;
            break;
        case sAfterDevices: {
            f.Stage = sLines;
            for (int k = int(FPointShapeList.size()) - 1; k >= 0; --k) {
                TCaDigitizerShape* shape = FPointShapeList[size_t(k)];
                const TGPointF q = FirstVertex(shape);
                if (!IsNearPoint(q, f.P))
                    continue;
                if (!IsDistributionBox(shape)) {
                    Reach(shape, FPointShapeList, k);
                    f.Queue.push_back({q, nullptr});
                }
                // A device at the line's end takes over: its own queued visit gathers the lines,
                // so this frame is finished. A box ends the branch with nothing queued.
                f.Stage = sDone;
                break;
            }
            break;
        }
        case sLines:
            for (int k = int(FLineShapeList.size()) - 1; k >= 0; --k) {
                TCaDigitizerShape* shape = FLineShapeList[size_t(k)];
                const std::vector<TGPointF> v = ShapeVertices(shape);
                if (v.empty())
                    continue;
                const TGPointF first = v.front(), last = v.back();
                if (IsNearPoint(first, f.P) || IsNearPoint(last, f.P)) {
                    // The trace goes on from the far end. For a line from (0,0) to (100,0) and a
                    // visit at (2,1), the first vertex is near, so (100,0) is queued.
                    f.Queue.push_back({IsNearPoint(first, f.P) ? last : first, shape});
                    Reach(shape, FLineShapeList, k);
                    // Coming along a line with no device at its end, the trace follows one further
                    // line only; from a device it fans out to every line found.
                    if (f.Line)
                        break;
                    continue;
                }
                if (f.Line)
                    continue;
                for (size_t i = 1; i + 1 < v.size(); ++i)
                    if (IsNearPoint(v[i], f.P)) {
                        // The device sits in the middle of this line, so both ends are visited,
                        // though the line is collected once.
                        f.Queue.push_back({first, shape});
                        f.Queue.push_back({last, shape});
                        Reach(shape, FLineShapeList, k);
                        break;
                    }
            }
            f.Stage = sDone;
            break;
        case sDone:
            stack.pop_back();
            break;
        }
    }
}

void TCaAutoChangeCircuitLoopCommand::ChangeCircuitLoops(const QString& AIDPath)
{
    auto* prj = FImageMediator ? dynamic_cast<TCaProject*>(FImageMediator->GetDataObj()) : nullptr;
    for (TCaComponent* comp : FCompList) {
        comp->SetLoopIDPath(AIDPath);
        const QString name = comp->GetName().trimmed();
        // A vertical sub-component follows only if its trimmed name equals that of its component;
        // others keep their loop. Without a project the paths cannot be resolved and this part is
        // skipped.
        for (const QString& path : comp->GetVerticalSubCompList())
            if (auto* sub = prj ? dynamic_cast<TCaComponent*>(prj->FindItemByIDPath(path)) : nullptr;
                sub && sub->GetName().trimmed() == name)
                sub->SetLoopIDPath(AIDPath);
    }
    // Recalculation and notification come once, after all loops are written, so observers do not
    // see a half-changed circuit.
    if (prj) {
        (void)prj->Calc();
        prj->NotifyObservers(nullptr);
    }
}

void TCaAutoChangeCircuitLoopCommand::StartChange(TCaComponent* AComponent)
{
    // Runs on every return, including a "no" from the user, so the command always finishes and no
    // shape pointers stay behind for the next run.
    auto finish = qScopeGuard([this] {
        FPointShapeList.clear();
        FLineShapeList.clear();
        FCompList.clear();
        SetCommandState(cmsFinish);
    });
    if (!AComponent)
        return;
    TObjectList shapes(false);
    AComponent->GetShapeList(&shapes);
    auto* s = shapes.Count() > 0 ? dynamic_cast<TCaDigitizerShape*>(shapes.Items(0)) : nullptr;
    if (!s)
        return;
    CollectBluePrintShapes(s);
    // Passing this check also means the shape has vertices and is a point or a line, which the
    // code below relies on.
    if (!HasConnectedShape(AComponent, s))
        return;
    if (MessageDlg(QStringLiteral("是否修改同一回路其它构件的系统编号？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes)
        return;
    const std::vector<TGPointF> v = ShapeVertices(s);
    if (dynamic_cast<TCaShapePoint*>(s->ShapeGraphic())) {
        TraceCircuit(v.front(), nullptr);
    } else {
        // Both traces share the lists, so whatever the first end reached is not collected again
        // from the second.
        TraceCircuit(v.front(), s);
        TraceCircuit(v.back(), s);
    }
    ChangeCircuitLoops(AComponent->GetLoopIDPath());
}
