#include "Drawing/recognition/forms/unFrmOneKeyIdentify.h"

TfrmOneKeyIdentify::TfrmOneKeyIdentify(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("TfrmOneKeyIdentify"));
    setWindowTitle(QStringLiteral("一键识别设备"));
}
