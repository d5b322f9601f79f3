/*
 * Turns a left press into a placed component. The press adds one command point, AfterAddMousePoint
 * sees that single point, executes the command and resets it, so the next press can start again.
 * DoExecute asks the mediator for a new component, makes it free-standing and gives its shape the
 * held point. The mediator must be set beforehand, because without it nothing is snapped and
 * DoExecute returns false.
 */
#include "Drawing/controller/unCaForceDisposeParasitCompCommand.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "Drawing/controller/unCaImageMediator.h"

TCaForceDisposeParasitCompCommand::TCaForceDisposeParasitCompCommand() = default;
TCaForceDisposeParasitCompCommand::~TCaForceDisposeParasitCompCommand() = default;

QString TCaForceDisposeParasitCompCommand::GetDrawingHint()
{
    const QString name = FComponentSet ? FComponentSet->GetName() : QString();
    return QStringLiteral("强制布置<") + name + QStringLiteral(">，右键退出");
}

TGPointF TCaForceDisposeParasitCompCommand::Snapped(TGPointF APoint) const
{
    TGPointF result = APoint;
    // Without a mediator, or when nothing is snapped, the caller gets its own point back; the
    // reset below discards whatever a failed SnapPoint may have left in result.
    if (FImageMediator && !FImageMediator->SnapPoint(APoint.x, APoint.y, result.x, result.y))
        result = APoint;
    return result;
}

void TCaForceDisposeParasitCompCommand::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y,
                                                  TGPointF BluePrintPoint)
{
    if (Button != mbLeft || FCommandPointList->Count() != 0)
        return;
    FMousePoint = BluePrintPoint;
    AddMousePoint(Button, Shift, X, Y, BluePrintPoint);
}

void TCaForceDisposeParasitCompCommand::MouseMove(TShiftState, int, int, TGPointF& BluePrintPoint)
{
    // The point is a reference, so the caller also goes on with the snapped position.
    BluePrintPoint = Snapped(BluePrintPoint);
    FMousePoint = BluePrintPoint;
}

void TCaForceDisposeParasitCompCommand::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y,
                                                TGPointF BluePrintPoint)
{
    if (Button != mbLeft || FCommandPointList->Count() != 1)
        return;
    const TGPointF point = Snapped(BluePrintPoint);
    const PCommandPoint held = FCommandPointList->GetItem(0);
    if (point.x != held->BitmapX && point.y != held->BitmapY)
        AddMousePoint(Button, Shift, X, Y, point);
}

void TCaForceDisposeParasitCompCommand::AfterAddMousePoint()
{
    TCaBaseCommand::AfterAddMousePoint();
    // Only the first point triggers a placement; Reset follows at once because MouseDown refuses a
    // press while a point is held.
    if (FCommandPointList->Count() == 1) {
        (void)Execute();
        (void)Reset();
    }
}

bool TCaForceDisposeParasitCompCommand::DoExecute()
{
    if (!FImageMediator || FCommandPointList->Count() < 1)
        return false;
    // A set given through SetComponentSet wins; otherwise the current one is taken on the first
    // placement and kept.
    if (!FComponentSet)
        FComponentSet = FImageMediator->GetCurCaComponetSet();
    if (!FComponentSet)
        return false;
    const PCommandPoint held = FCommandPointList->GetItem(0);
    // Copied by value, so the placement below no longer depends on the held command point.
    TGPointF p{held->BitmapX, held->BitmapY};
    QString msg;
    (void)FImageMediator->NewComponent(msg);
    if (auto* shape = dynamic_cast<TCaDigitizerShape*>(FImageMediator->GetCurBaseShape())) {
        if (auto* comp = dynamic_cast<TCaComponent*>(shape->GetOwnerComponent())) {
            if (comp->GetIsParasitic())
                comp->SetIsParasitic(false);
            comp->NotifySetIsOverHeight();
            FImageMediator->AddPointToBaseShape(0, 0, 0, shape, p);
            comp->UpdateCompRegionShapeList();
        }
    }
    FImageMediator->CalcProject();
    // The mediator's SetOpFunc drops the current command. If none is left after the placement,
    // this one is put back to receive the next click; a different command is left in place.
    if (!FImageMediator->GetCommand())
        FImageMediator->SetCommand(this);
    return true;
}
