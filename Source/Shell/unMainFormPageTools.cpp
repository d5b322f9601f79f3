// The page tools of the ribbon that work on many pages at once: batch rotation and renaming.
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/view/fmImage.h"
#include "Shell/forms/fmBatchRenamePage.h"
#include "Shell/forms/fmBatchRotate.h"
#include "Shell/pages/fmPages.h"
#include "Shell/pages/unCaBluePrintPageView.h"
#include "Shell/unCaActionManager.h"
#include "Shell/unMainForm.h"
#include <QScopeGuard>

void TfrmMain::AddPageToolHandlers()
{
    ActionManager1->SetHandler(QStringLiteral("actPicRotateBatchExecute"), [this] {
        if (!FPagesFormObj)
            return;
        TfrmBatchRotate dialog(this);
        // The dialog saves through this callback, so it is set before InitData and exec.
        dialog.OnSaveProject = [this] { return SaveProject(false); };
        // When InitData fails the dialog is not shown, and nothing is reloaded.
        if (!dialog.InitData(FPagesFormObj->BluePrintView()) || dialog.exec() != QDialog::Accepted)
            return;
        TCaProject* project = GetCurProject();
        auto* pages = project ? dynamic_cast<TCaBluePrintList*>(project->GetBluePrintList()) : nullptr;
        // The current page may be among the rotated ones, so the view loads it again.
        if (TCaBluePrint* current = pages ? pages->GetCurrent() : nullptr; current && FImageForm)
            FImageForm->LoadBluePrint(current);
    });
    ActionManager1->SetHandler(QStringLiteral("actPicRenameBatchExecute"), [this] {
        TCaProject* project = GetCurProject();
        auto* pages = project ? dynamic_cast<TCaBluePrintList*>(project->GetBluePrintList()) : nullptr;
        if (!pages || pages->Count() == 0)
            return;
        // The cross is switched off while the dialog is open, and its former state is kept for the
        // guard below.
        const bool cross = FImageForm && FImageForm->GetNeedDrawCross();
        if (FImageForm)
            FImageForm->SetNeedDrawCross(false);
        // The guard restores the cross on every way out, exceptions included. It is declared
        // before the dialog, so the dialog is destroyed first and the cross comes back after it.
        const auto restore = qScopeGuard([this, cross] {
            if (FImageForm)
                FImageForm->SetNeedDrawCross(cross);
        });
        TfrmBatchRenamePage dialog(this);
        dialog.SetCaProject(project);
        dialog.OnFileNameStatus = [this](TCaBluePrint* APage) { SetFileNameStatusText(APage->GetImageFileInfo()); };
        dialog.exec();
    });
}
