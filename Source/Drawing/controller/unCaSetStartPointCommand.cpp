/*
 * Sets or clears the start point of a tray component with a single click, Flag choosing which.
 * BeforeAddMousePoint finds the tray and settles the vertex index, inserting a vertex if need be;
 * AfterAddMousePoint then executes and stops the command. FComponent and insPos carry the choice
 * from the first step to DoExecute, which writes the index to the component and keeps the
 * project's bridge recorder in line when there is one.
 */
#include "Drawing/controller/unCaSetStartPointCommand.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "Drawing/controller/base/unCaBridgeStartPointRecorder.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaTrayKinds.h"

using traykinds::IsArcVertex;

namespace {

TCaDigitizerShape* TrayShape(TCaImageMediator& AMediator, TGPointF AAt, double AMagnification)
{
    // A current shape that is a tray wins wherever the click fell; only otherwise is the page
    // searched at the clicked point, and the first tray found is taken.
    auto* current = dynamic_cast<TCaDigitizerShape*>(AMediator.GetCurBaseShape());
    if (current && traykinds::IsTray(AMediator.GetCaComponent(current)))
        return current;
    TCaBluePrint* page = AMediator.GetCurBluePrint();
    if (!page)
        return nullptr;
    for (TCaBaseShape* shape : page->PickAllShape(nullptr, float(AAt.x), float(AAt.y), float(AMagnification)))
        if (auto* digitizer = dynamic_cast<TCaDigitizerShape*>(shape);
            digitizer && traykinds::IsTray(AMediator.GetCaComponent(digitizer)))
            return digitizer;
    return nullptr;
}

} // namespace

void TCaSetStartPointCommand::BeforeAddMousePoint(TMouseButton, TShiftState, int, int, TGPointF& APoint, bool& Accept)
{
    if (!FImageMediator) {
        Accept = false;
        return;
    }
    TCaImageMediator& m = *FImageMediator;
    Magnification = m.GetPickMagnification();
    TCaDigitizerShape* tray = TrayShape(m, APoint, Magnification);
    if (!tray) {
        (void)MessageDlg(QStringLiteral("请点选桥架(线槽\\虚拟管道)！"), mtInformation, MsgDlgButtons({mbOK}));
        Accept = false;
        return;
    }
    FComponent = m.GetCaComponent(tray);
    TCaPointList* points = tray->GetPointList();
    // Dividing by the magnification keeps the catch radius steady on screen: at magnification 3 it
    // is 15 / 3 = 5 blueprint units.
    if (TCaPoint* v = tray->PickPoint(APoint.x, APoint.y, 15 / Magnification)) {
        if (Flag && IsArcVertex(v)) {
            (void)MessageDlg(QStringLiteral("弧形点无法设置为起点，请重新设置！"), mtWarning, MsgDlgButtons({mbOK}));
            Accept = false;
            return;
        }
        insPos = points->IndexOf(v);
        return;
    }
    TCaPoint* selected = nullptr;
    int selectedCount = 0;
    for (int i = 0; i < points->Count(); ++i)
        if (points->GetPoint(i)->GetSelected()) {
            selected = points->GetPoint(i);
            ++selectedCount;
        }
    // A lone selected vertex stands in for a click that hit none. With two or more selected the
    // choice would be ambiguous, so the click position decides instead.
    if (selectedCount == 1) {
        if (Flag && IsArcVertex(selected)) {
            (void)MessageDlg(QStringLiteral("弧点无法设置为起点，请重新设置！"), mtWarning, MsgDlgButtons({mbOK}));
            Accept = false;
            return;
        }
        APoint = {selected->GetX(), selected->GetY()};
        insPos = points->IndexOf(selected);
        return;
    }
    // Clearing needs only the component, so no vertex is inserted for it.
    if (!Flag)
        return;
    insPos = tray->CheckInsertPoint(float(APoint.x), float(APoint.y), float(Magnification));
    if (insPos > 0) {
        TCaPoint* a = points->GetPoint(insPos - 1);
        TCaPoint* b = points->GetPoint(insPos);
        // Between two plain vertices the click is dropped onto the straight segment, so the new
        // vertex does not bend it: on (0, 0) to (10, 0), a click at (4, 1) becomes (4, 0). Next to
        // an arc vertex the click is used as it is.
        if (!IsArcVertex(a) && !IsArcVertex(b))
            APoint = PerpendicularFoot(APoint, TGLineSeg{{a->GetX(), a->GetY()}, {b->GetX(), b->GetY()}});
        (void)tray->InsertPoint(insPos, APoint.x, APoint.y, m.GetPointTypeByBaseShape(tray));
    }
}

void TCaSetStartPointCommand::AfterAddMousePoint()
{
    TCaBaseCommand::AfterAddMousePoint();
    (void)Execute();
    (void)Stop();
}

bool TCaSetStartPointCommand::DoExecute()
{
    if (!FComponent || !FImageMediator)
        return true;
    TCaBluePrint* page = FImageMediator->GetCurBluePrint();
    TCaProject* prj = FImageMediator->GetDataObj();
    TCaBridgeStartPointRecorder* rec = prj ? prj->GetBridgeRecorder() : nullptr;
    const QString blueprint = page ? page->GetIDPath() : QString();
    if (Flag) {
        if (rec) {
            // The active bridge's record is removed before the new one is added, whereas clearing
            // removes the record of the clicked component.
            rec->DeleteBridge(blueprint, rec->GetActiveBridgeIDPath());
            rec->AddBridge(blueprint, FComponent->GetIDPath());
        }
        FComponent->SetStartPointIndex(insPos);
    } else {
        FComponent->SetStartPointIndex(-1);
        if (rec)
            rec->DeleteBridge(blueprint, FComponent->GetIDPath());
    }
    return true;
}

bool TCaSetStartPointCommand::DoReset()
{
    const bool result = TCaBaseSelectAndCreateCommand::DoReset();
    // With no component DoExecute does nothing, so a choice from an earlier run cannot be applied
    // again.
    FComponent = nullptr;
    return result;
}

QString TCaSetStartPointCommand::GetDrawingHint()
{
    return Flag ? QStringLiteral("请在桥架(线槽\\虚拟管道)选择一个起点，ESC取消")
                : QStringLiteral("请左键点击桥架或线槽或虚拟管道构件即可！");
}
