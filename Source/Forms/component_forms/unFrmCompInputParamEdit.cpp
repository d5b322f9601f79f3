#include "Forms/component_forms/unFrmCompInputParamEdit.h"

TfrmCompInputParamEdit::TfrmCompInputParamEdit(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("TfrmCompInputParamEdit"));
    setWindowTitle(QStringLiteral("构件布置参数"));
}
