/*
 * Small helpers that CAD edit commands call between mouse events and edits. They reach the
 * controller and proxy through the command, cast them to the concrete classes and leave out the
 * dependent work when a cast gives null. SnapStepPoint settles a clicked or hovered point; after
 * an edit, InvalidateLoad and then RepaintImage bring the result to the view.
 */
#include "Drawing/cad/edit/unCaCADEditCommandSteps.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unBitmapText.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Drawing/cad/unCaCADEditBaseCommand.h"
#include "Drawing/cad/unCaCadGraphic.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaImageMediator.h"

namespace cadedit {

namespace {
constexpr int RubberBandAlpha = 200;
} // namespace

bool SnapStepPoint(TCaCADEditBaseCommand* ACommand, TGPointF& APoint)
{
    double x = 0, y = 0;
    QString kind;
    auto* mediator = dynamic_cast<TCaImageMediator*>(ACommand->ImageMediator());
    // The result goes into x and y first, so a failed snap leaves APoint as the caller passed it.
    if (ACommand->SnapCommandPoint(APoint.x, APoint.y, x, y, kind)) {
        APoint = {x, y};
        if (mediator)
            mediator->SetSnapPoint(x, y, kind);
        return true;
    }
    // The command's own handler is the fallback when it has no controller of the expected class.
    if (mediator)
        mediator->ClearSnapPoint();
    else if (ACommand->OnClearSnapPoint)
        ACommand->OnClearSnapPoint();
    return false;
}

void DrawingEdited(TCaCADEditBaseCommand* ACommand)
{
    if (TCaCadImage* image = ACommand->CaCadImage())
        image->CadGraphic()->DrawingEdited();
}

void InvalidateLoad(TCaCADEditBaseCommand* ACommand)
{
    // A repeated edit calls DrawingEdited alone, without asking the proxy to render again.
    DrawingEdited(ACommand);
    if (auto* proxy = dynamic_cast<TCaImageProxy*>(ACommand->ImageProxy()))
        proxy->InvalidateLoad();
}

void RepaintImage(IImageForm* AImageForm)
{
    if (AImageForm)
        AImageForm->RefreshImage(false);
}

void DrawRubberBand(TCaCADEditBaseCommand* ACommand, TBitmap32& Buffer, const TGPointF& AFrom, const TGPointF& ATo,
                    double AWidth)
{
    auto* proxy = dynamic_cast<TCaImageProxy*>(ACommand->ImageProxy());
    if (!proxy)
        return;
    DrawThickLine(Buffer, proxy->BluePrintPointToMouseX(float(AFrom.x)), proxy->BluePrintPointToMouseY(float(AFrom.y)),
                  proxy->BluePrintPointToMouseX(float(ATo.x)), proxy->BluePrintPointToMouseY(float(ATo.y)), AWidth,
                  clBlue, RubberBandAlpha);
}

// Callers compare the answer with mrYes or mrNo, and any other value leaves their command running.
qint32 AskYesNo(const QString& AText) { return MessageDlg(AText, mtConfirmation, MsgDlgButtons({mbYes, mbNo})); }

void Inform(const QString& AText) { MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

// A null entity gives false, since casting null yields null. A polyline with 2 points passes, one
// with 3 does not.
bool IsLineEntity(const TsgDXFEntity* AEntity)
{
    if (dynamic_cast<const TsgDXFLine*>(AEntity))
        return true;
    const auto* poly = dynamic_cast<const TsgDXFPolyline*>(AEntity);
    return poly && poly->PolyPointCount() == 2;
}

QString HandleText(const TsgDXFEntity* AEntity) { return AEntity ? QString::number(AEntity->Handle()) : QString(); }

QString PickHintText() { return QStringLiteral("请选择CAD图纸上的实体"); }

QString NextStepHintText() { return QStringLiteral("左键继续选择CAD图纸上的实体，右键进入下一步，Esc键退出"); }

QString NothingPickedQuestion() { return QStringLiteral("未选中任何CAD实体，点击“是”继续选择，点击“否”退出"); }

} // namespace cadedit
