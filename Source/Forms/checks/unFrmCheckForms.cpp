/*
 * Gives the check windows a title and a remembered project: RunCheck empties the results and keeps
 * the project, Clear drops both.
 */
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

