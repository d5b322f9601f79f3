// The merge command: the pages of another project, with what is drawn on them, into the open one.
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Shell/forms/fmMergeProject.h"
#include "Shell/unCaActionManager.h"
#include "Shell/unMainForm.h"

void TfrmMain::actMergeProjectExecute()
{
    TCaDocument* dst = GetCurDocument();
    if (!dst)
        return;
    TCaProject* prj = dst->GetDataObj();
    if (!AskSaveBeforeReplace(false))
        return;
    TCaDocument source;
    TfrmMergeProject wizard(this);
    wizard.InitData(&source, dst, dst->GetSavePath());
    wizard.FImageMediator = &TCaImageMediator::GetInstance();
    if (wizard.exec() != mrOk)
        return;
    bool merged = false;
    try {
        merged = wizard.MergeProject(dst, &source);
    } catch (const ECaException& e) {
        // Pages may have come in before the failure: the project is changed all the same.
        (void)MessageDlg(e.Message(), mtError, MsgDlgButtons({mbOK}));
        merged = true;
    }
    if (merged) {
        prj->NotifyObservers(nullptr);
        prj->SetDirty(true);
    }
}
