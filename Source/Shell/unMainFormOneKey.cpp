// "一键识别设备": the one-key identification dialog over the drawing view's page, then the run.
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/recognition/forms/unFrmOneKeyIdentify.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/fmImage.h"
#include "Shell/unCaActionManager.h"
#include "Shell/unCaShellImageView.h"
#include "Shell/unMainForm.h"
#include "Shell/unShellForms.h"

void TfrmMain::AddOneKeyHandlers()
{
    ActionManager1->SetHandler(QStringLiteral("actOneKeyPickExecute"), [this] { actOneKeyPickExecute(); });
}

void TfrmMain::actOneKeyPickExecute()
{
    TCaProject* prj = GetCurProject();
    if (!prj)
        return;
    // Without a loop list, or with an empty one, the user is told to add a system number first and
    // the dialog is not built.
    auto* loops = dynamic_cast<TCaLoopList*>(prj->CurLoopList());
    if (!loops || loops->Count() == 0) {
        (void)MessageDlg(QStringLiteral("没有选择系统编号，请到工程绘制栏添加系统编号！"), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    auto* view = FImageView ? dynamic_cast<TfrmImage*>(FImageView->GetWidget()) : nullptr;
    TCaImageCADOper* oper = view ? view->CaImageCADOper() : nullptr;
    if (!oper)
        return;
    // The dialog is made on first use, owned by the window and kept for later runs. InitData
    // therefore has to run before each showing, to point it at the present page operator and
    // project.
    if (!frmOneKeyIdentify)
        frmOneKeyIdentify = new TfrmOneKeyIdentify(this);
    frmOneKeyIdentify->InitData(oper, prj);
    if (frmOneKeyIdentify->exec() != QDialog::Accepted)
        return;
    // The choices are read from the dialog after it was accepted; it outlives exec, so its fields
    // still hold them.
    oper->OneKeyIdentifyReady(frmOneKeyIdentify->FDistinguishMode, frmOneKeyIdentify->FIsDuplicate,
                              frmOneKeyIdentify->CadMainEquipment());
    prj->NotifyObservers(dynamic_cast<ICaFrmObserver*>(view));
}
