#pragma once
// The work-section options asked before every bill file export: automatic work sections, or
// the name of the one work section all bill items go into.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmExportSZQDOption : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool AutoFB READ AutoFB)
public:
    explicit TfrmExportSZQDOption(QWidget* AParent = nullptr);

    bool AutoFB() const { return FAutoFB; }
    QString SectionName() const { return FName; }

    void CheckBoxClick();
    void btnOkClick();
    void btnCancelClick() { reject(); }

    QCheckBox* CheckBox;
    QLabel* Label1;
    QLineEdit* nameEdit;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    bool FAutoFB = false;
    QString FName;
};
