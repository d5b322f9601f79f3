// The project bill/quota panel "工程清单/定额" in the main window: its progress relay, the summary
// list panel behind its reverse lookup (which hands summaries to the selection workbench), and
// its project binding.
#include "BusiModel/foundation/unCompSumListFormIntf.h"
#include "Forms/bills/unFrmPrjQDDE.h"
#include "Forms/reports/unReportForms.h"
#include "Shell/unMainForm.h"
#include "Shell/unShellForms.h"

void TfrmMain::WirePrjQDDE()
{
    if (!FPrjQDDEForm)
        return;
    FPrjQDDEForm->SetProgressTarget(this);
    SetProgressPanel(PrjQDDEProgressPanel, FPrjQDDEForm);
    FPrjQDDEForm->SetCompSumForm(dynamic_cast<ICompSumListForm*>(FCompSummaryListForm));
    if (FCompSummaryListForm) {
        FCompSummaryListForm->SetProgressTarget(this);
        SetProgressPanel(SummaryListProgressPanel, FCompSummaryListForm);
        FCompSummaryListForm->SetSelQDDEForm(frmSelQDDE);
        FCompSummaryListForm->OnShowOnDock = [this](QWidget* APanel) { ShowFormOnImageDock(APanel); };
    }
}

void TfrmMain::BindPrjQDDE(TCaProject* AProject)
{
    // The summary list goes with the panel that locates summaries through it.
    if (!AProject && FCompSummaryListForm)
        FCompSummaryListForm->clear();
    if (!FPrjQDDEForm)
        return;
    if (AProject)
        FPrjQDDEForm->InitData(AProject);
    else
        FPrjQDDEForm->Clear();
}
