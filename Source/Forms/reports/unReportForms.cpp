#include "Forms/reports/unReportForms.h"


TfrmComparisonOutcome::TfrmComparisonOutcome(QWidget* AParent) : QWidget(AParent, Qt::Tool)
{
    setObjectName(QStringLiteral("TfrmComparisonOutcome"));
    setWindowTitle(QStringLiteral("工程比对结果展示"));
}

bool TfrmComparisonOutcome::InitData(const QString&) { return false; }

TfrmAnswerSetAndExport::TfrmAnswerSetAndExport(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("TfrmAnswerSetAndExport"));
    setWindowTitle(QStringLiteral("标准答案设置与导出"));
}
