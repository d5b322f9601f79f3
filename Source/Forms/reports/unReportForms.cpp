#include "Forms/reports/unReportForms.h"


TfrmAnswerSetAndExport::TfrmAnswerSetAndExport(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("TfrmAnswerSetAndExport"));
    setWindowTitle(QStringLiteral("标准答案设置与导出"));
}
