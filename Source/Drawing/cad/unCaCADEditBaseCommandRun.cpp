/*
 * Runs the shared life of a CAD edit command: starting binds the edit operator to the current
 * image and clears the old selection, picking turns a click into selected entities, and stopping
 * hides the pick-mode form and the snap mark. The selection lives in the operator, which also
 * paints its highlight. PickEntity reads the mode from a form that only DoStart asks for, so a
 * pick without that start falls back to a single entity.
 */
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Drawing/cad/unCaCADEditBaseCommand.h"
#include "Drawing/cad/unCaCADEntityEditOper.h"
#include "Drawing/cad/unCaCadGraphic.h"
#include "Drawing/cad/unCaCadImage.h"
#include <cmath>

ICaCADPickModeForm* TCaCADEditBaseCommand::PickModeForm()
{
    // The flag is kept apart from the pointer, so a creator that returns no form is asked once and
    // not on every call.
    if (!FPickFormMade) {
        FPickFormMade = true;
        if (PickModeFormCreator)
            FEntieySelectedTypeForm = PickModeFormCreator(this);
    }
    return FEntieySelectedTypeForm.get();
}

bool TCaCADEditBaseCommand::CanStart() { return FIFrmImage && FIFrmImage->CheckCanEditCADEntity(); }

bool TCaCADEditBaseCommand::DoStart()
{
    TCaBaseCommand::DoStart();
    try {
        if (TCaCadImage* image = CaCadImage())
            image->CadGraphic()->StartSelection();
        // Emptied before InitData, because InitData asks the view to repaint and DrawToBuffer
        // would highlight whatever the list still holds.
        FCADEditOper->SelectedCADEntityList().clear();
        if (TCaCadImage* image = CaCadImage())
            FCADEditOper->InitData(image);
        if (ICaCADPickModeForm* form = PickModeForm()) {
            const QPoint origin = OnGetImageOrigin ? OnGetImageOrigin() : QPoint();
            form->MoveTo(origin.x() + 5, origin.y() + 5);
            // ShowForm is called only on a change of state; a form already in the wanted state is
            // just moved.
            if (NeedSelectedTypeForm() != form->IsShowing())
                form->ShowForm(NeedSelectedTypeForm());
        }
    } catch (...) {
        return false;
    }
    return true;
}

bool TCaCADEditBaseCommand::DoStop()
{
    const bool result = TCaBaseCommand::DoStop();
    // Reads the field instead of calling PickModeForm, so stopping never creates a form.
    if (ICaCADPickModeForm* form = FEntieySelectedTypeForm.get(); form && form->IsShowing())
        form->ShowForm(false);
    if (OnClearSnapPoint)
        OnClearSnapPoint();
    return result;
}

void TCaCADEditBaseCommand::DrawToBuffer(TBitmap32& Buffer, int X, int Y, TGPointF BluePrintPoint)
{
    TCaBaseCommand::DrawToBuffer(Buffer, X, Y, BluePrintPoint);
    FCADEditOper->DrawToBuffer(Buffer);
}

bool TCaCADEditBaseCommand::PickEntity(double X, double Y)
{
    const TGPointF at = CanvasToCADPoint(X, Y);
    ShowBusyProgress(QStringLiteral("正在拾取图形，请稍候...."), false, true);
    SetBusyProgressMax(4);
    StepBusyProgressBy(1);
    auto focus = [this] {
        if (FIFrmImage)
            FIFrmImage->FocusImage();
    };
    TsgDXFEntity* entity = nullptr;
    try {
        entity = FCADEditOper->FindEntity({at.x, at.y, 0});
    } catch (...) {
        // The progress window has to go before the exception leaves, since no later line here
        // would hide it.
        HideBusyProgress(true);
        focus();
        throw;
    }
    StepBusyProgressBy(1);
    if (!entity) {
        HideBusyProgress(true);
        MessageDlg(QStringLiteral("未拾取到CAD实体，请重新选择CAD图纸上的实体!"), mtInformation, MsgDlgButtons({mbOK}));
        HideBusyProgress(true);
        focus();
        return false;
    }
    // The form's mode counts only for these exact class names. The layer command uses it only
    // while it has no command point yet; its later picks take the single entity.
    const QString name = ClassName();
    const bool byMode = name == QLatin1String("TCaMoveCADEntityCommand") || name == QLatin1String("TCaCopyCADEntityCommand")
                        || name == QLatin1String("TCaCADEntityDeleteCommand")
                        || (name == QLatin1String("TCaModifyCADEntityLayerCommand") && FCommandPointList->Count() == 0);
    const int mode = byMode && FEntieySelectedTypeForm ? FEntieySelectedTypeForm->PickMode() : 0;
    if (mode == 1)
        FCADEditOper->SelectSameLayerEntities(entity);
    else if (mode == 2)
        FCADEditOper->SelectSameLayerSameColorEntities(entity);
    else
        FCADEditOper->SelectSingleEntity(entity);
    StepBusyProgressBy(1);
    HideBusyProgress(true);
    focus();
    return true;
}

bool TCaCADEditBaseCommand::SnapCommandPoint(double X, double Y, double& NewX, double& NewY, QString& AKind)
{
    const double scale = OnGetProxyScale ? OnGetProxyScale() : 0;
    // Keeps the snap reach constant on screen: 15 at scale 1, 7.5 at scale 2, 30 at scale 0.5. A
    // missing or near-zero scale uses 15 and avoids the division.
    const double radius = std::abs(scale) < 1e-6 ? 15 : 15 / scale;
    return OnSnapPoint && OnSnapPoint(X, Y, radius, NewX, NewY, AKind);
}
