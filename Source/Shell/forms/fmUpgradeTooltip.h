#pragma once
// "询问": whether to upgrade a project of an older version, and whether to save it under a new
// name afterwards. "升级" and "升级并另存" answer mrYes; "取消" (and Esc) mrCancel.
#include "Shell/forms/unModalResultDialog.h"

class QLabel;
class QPushButton;

class TfrmUpgradeTooltip : public TModalResultDialog {
    Q_OBJECT
public:
    explicit TfrmUpgradeTooltip(QWidget* AParent = nullptr);
    // True after "升级并另存".
    bool UpgradeAndSave() const { return FUpgradeAndSave; }

    QLabel* lblRepeatMsg;
    QPushButton* btnUpgrade;
    QPushButton* btnUpgradeAndSave;
    QPushButton* btnCancel;

private:
    bool FUpgradeAndSave = false;
};
