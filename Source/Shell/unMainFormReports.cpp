// The summary report "汇总报表", the result display settings "工程结果" and the standard-answer
// window "标准答案设置与导出" of the main window.
#include "BusiModel/project/unCaProject.h"
#include "Forms/reports/unReportForms.h"
#include "Forms/reports/unFrmReportPreview.h"
#include "Shell/forms/fmPrjDefParam.h"
#include "Shell/unCaActionManager.h"
#include "Shell/unMainForm.h"

void TfrmMain::AddReportHandlers()
{
    // The handler keys carry an "Execute" suffix that the action names in the ribbon rows lack:
    // the item actSummaryReport there is keyed as actSummaryReportExecute here.
    ActionManager1->SetHandler(QStringLiteral("actSummaryReportExecute"), [this] { actSummaryReportExecute(); });
    ActionManager1->SetHandler(QStringLiteral("actPrjSettingExecute"), [this] { actPrjSettingExecute(); });
    ActionManager1->SetHandler(QStringLiteral("actAnswerSetAndExportExecute"), [this] { actAnswerSetAndExportExecute(); });
}

void TfrmMain::actAnswerSetAndExportExecute()
{
    // The window is made in CreateDockForms and freed in FreeDockForms, so the pointer is null
    // outside that span. The same window is shown again at each call.
    if (FAnswerSetAndExport)
        FAnswerSetAndExport->exec();
}

void TfrmMain::actSummaryReportExecute()
{
    TCaProject* project = GetCurProject();
    if (!project)
        return;
    TfrmReportPreview preview(this);
    preview.Initialize(project);
    preview.InitData();
    preview.exec();
}

void TfrmMain::actPrjSettingExecute()
{
    TCaProject* project = GetCurProject();
    if (!project)
        return;
    TfrmPrjDefParam dialog(this);
    if (!dialog.InitData(project))
        return;
    // Observers are told only after OK; Cancel or a failed InitData sends no notice.
    if (dialog.exec() == mrOk)
        project->NotifyObservers(nullptr);
}
