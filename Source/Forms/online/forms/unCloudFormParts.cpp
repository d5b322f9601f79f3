#include "Forms/online/forms/unCloudFormParts.h"
#include <QLabel>
#include <QLineEdit>

QLineEdit* NewCaptionedEdit(QWidget* AParent, const QString& ACaption, const char* AName, bool AVisible, QLabel*& ALabel)
{
    ALabel = new QLabel(ACaption, AParent);
    auto* edit = new QLineEdit(AParent);
    edit->setObjectName(QString::fromLatin1(AName));
    ALabel->setVisible(AVisible);
    edit->setVisible(AVisible);
    return edit;
}
