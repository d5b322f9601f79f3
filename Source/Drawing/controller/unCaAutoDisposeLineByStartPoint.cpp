/*
 * Lays a wire from one clicked point on a tray back to the start point set for the trays.
 * BeforeAddMousePoint checks the click and finds the tray holding the start; AfterAddMousePoint
 * adds the start vertex as the second point and executes at once. DoExecute then searches the
 * route, creates the wire along it and hands over to manual drawing.
 */
#include "Drawing/controller/unCaAutoDisposeLineByStartPoint.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "Drawing/controller/base/unCaBridgeStartPointRecorder.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaTrayKinds.h"

namespace {

// The tray's vertex at its start point index, on its first section's shape.
TCaPoint* StartVertex(TCaComponent* ATray)
{
    TCaSectionShapeList* sections = ATray ? ATray->GetSectionShapeList() : nullptr;
    TCaDigitizerShape* shape = sections && sections->Count() > 0 ? sections->GetSection(0)->GetDigitizerShape() : nullptr;
    return shape ? shape->GetPointList()->GetPoint(ATray->GetStartPointIndex()) : nullptr;
}

} // namespace

TCaAutoDisposeLineByStartPoint::TCaAutoDisposeLineByStartPoint()
{
    FShowDrawingState = false;
    AllowUndo = true;
}

void TCaAutoDisposeLineByStartPoint::BeforeAddMousePoint(TMouseButton Button, TShiftState Shift, int X, int Y,
                                                         TGPointF& APoint, bool& Accept)
{
    // Cleared first, so a refused click does not leave the tray of the previous one behind.
    FBridgeShape = nullptr;
    TCaAutoDisposeLineForBridgeCommand::BeforeAddMousePoint(Button, Shift, X, Y, APoint, Accept);
    if (!Accept || !FImageMediator)
        return;
    // From here on the click counts as refused, so each early return needs only its message; the
    // two successful ends set it to true again.
    Accept = false;
    TCaImageMediator& m = *FImageMediator;
    ComputeMagnification();
    TCaDigitizerShape* container = ContainerAt(APoint);
    if (!container) {
        (void)MessageDlg(GetDrawingHint(), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    FBridgeShape = container;
    // Kept from the first click on, so later clicks do not replace the set to return to.
    if (!FOldCompSet)
        FOldCompSet = m.GetCurCaComponetSet();
    TCaComponent* clicked = m.GetCaComponent(container);
    FCurState = StateOf(clicked);
    // The clicked tray is preferred when it carries a start point itself; otherwise the active
    // tray of the project's recorder is used.
    TCaComponent* start = clicked && clicked->GetStartPointIndex() != -1 ? clicked : nullptr;
    if (!start) {
        TCaProject* prj = m.GetDataObj();
        TCaBridgeStartPointRecorder* rec = prj ? prj->GetBridgeRecorder() : nullptr;
        start = rec && prj ? dynamic_cast<TCaComponent*>(prj->FindItemByIDPath(rec->GetActiveBridgeIDPath())) : nullptr;
    }
    if (!start || start->GetStartPointIndex() == -1) {
        (void)MessageDlg(QStringLiteral("起点设置有异常，请重新设置！"), mtWarning, MsgDlgButtons({mbOK}));
        return;
    }
    FBridgeComponent = start;
    FFloorRelativeHeight = traykinds::HeightOf(start);
    AllowDeletePipe = AllowModifyWiringType = FCurState != ssVirtual;
    // The pick distance shrinks as the view is enlarged: 15 at magnification 1, 5 at magnification
    // 3.
    TCaPoint* near = container->PickPoint(APoint.x, APoint.y, 15 / Magnification);
    if (!near) {
        PutOnTray(container, APoint, false);
        Accept = true;
        return;
    }
    APoint = {near->GetX(), near->GetY()};
    // The start vertex itself is refused, as there would be no way to lay between the two ends.
    if (clicked == start && container->GetPointList()->IndexOf(near) == start->GetStartPointIndex()) {
        (void)MessageDlg(QStringLiteral("此点为起点，无法自动布线！请重新选择！"), mtWarning, MsgDlgButtons({mbOK}));
        return;
    }
    Accept = true;
}

void TCaAutoDisposeLineByStartPoint::AfterAddMousePoint()
{
    TCaBaseCommand::AfterAddMousePoint();
    // Adding the start vertex raises the count to 2, so the block below runs in the same call.
    // Without a start vertex the count stays at 1 and nothing is executed.
    if (FCommandPointList->Count() == 1) {
        if (TCaPoint* start = StartVertex(FBridgeComponent)) {
            FMousePoint = {start->GetX(), start->GetY()};
            FCommandPointList->AddCommandPoint(0, 0, FMousePoint);
        }
    }
    if (FCommandPointList->Count() == 2) {
        (void)Execute();
        (void)Reset();
    }
}

bool TCaAutoDisposeLineByStartPoint::DoExecute()
{
    QStringList arcs;
    std::unique_ptr<TCaDigitizerPointList> route = SearchRoute(arcs);
    if (!route || route->Count() == 0) {
        (void)MessageDlg(QStringLiteral("无法到达您所设置的起点，请在连通的") + ContainerName(FCurState) +
                             QStringLiteral("上选择点！"),
                         mtInformation, MsgDlgButtons({mbOK}));
        return false;
    }
    // Stays empty when creation fails without a reason to show, and then no box appears.
    QString msg;
    if (!CreateWireAlongRoute(route.get(), arcs, msg)) {
        if (!msg.isEmpty())
            (void)MessageDlg(msg, mtInformation, MsgDlgButtons({mbOK}));
        return false;
    }
    ContinueManualDrawing();
    return true;
}

void TCaAutoDisposeLineByStartPoint::ContinueManualDrawing()
{
    if (FImageMediator)
        (void)HandOverToOldSet();
}
