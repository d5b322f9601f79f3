// The project bill/quota panel "工程清单/定额" in the main window: its progress relay, the summary
// list panel behind its reverse lookup, and its project binding.
#include "BusiModel/foundation/unCompSumListFormIntf.h"
#include "Forms/bills/unFrmPrjQDDE.h"
#include "Forms/reports/unReportForms.h"
#include "Shell/unMainForm.h"

void TfrmMain::WirePrjQDDE()
{
    if (!FPrjQDDEForm)
        return;
    FPrjQDDEForm->SetProgressTarget(this);
    SetProgressPanel(PrjQDDEProgressPanel, FPrjQDDEForm);
    FPrjQDDEForm->SetCompSumForm(dynamic_cast<ICompSumListForm*>(FCompSummaryListForm));
}

void TfrmMain::BindPrjQDDE(TCaProject* AProject)
{
    if (!FPrjQDDEForm)
        return;
    if (AProject)
        FPrjQDDEForm->InitData(AProject);
    else
        FPrjQDDEForm->Clear();
}
