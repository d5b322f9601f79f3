#pragma once
// "工程名称": one name (of a project or a file); the caller may set the caption, the label and
// the starting text.
#include "Shell/forms/unModalResultDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmUnZipJob : public TModalResultDialog {
    Q_OBJECT
public:
    explicit TfrmUnZipJob(QWidget* AParent = nullptr);

    QString LabelCaption() const;
    void SetLabelCaption(const QString& Value);
    // The trimmed entry.
    QString AText() const;

    QLabel* JobNameLbl;
    QLineEdit* JobNameEdt;
    QPushButton* btn1;
    QPushButton* btn2;

private:
    void Btn1Click();
};
