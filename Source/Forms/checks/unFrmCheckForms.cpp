#include "Forms/checks/unFrmCheckForms.h"

TCaCheckForm::TCaCheckForm(const QString& AClassName, const QString& ACaption, QWidget* AParent)
    : QWidget(AParent, Qt::Tool)
{
    setObjectName(AClassName);
    setWindowTitle(ACaption);
}

void TCaCheckForm::Clear()
{
    FResults.clear();
    FProject = nullptr;
}

void TCaCheckForm::RunCheck(TObject* AProject)
{
    FResults.clear();
    FProject = AProject;
}

TfrmCheckNonVerticalPipe::TfrmCheckNonVerticalPipe(QWidget* AParent)
    : TCaCheckForm(QStringLiteral("TfrmCheckNonVerticalPipe"), QStringLiteral("未生成立管的点构件检查"), AParent)
{
}

bool TfrmCheckNonVerticalPipe::InitData(TObject* AProject, const QList<TObject*>& AShapes)
{
    RunCheck(AProject);
    return !AShapes.isEmpty();
}
