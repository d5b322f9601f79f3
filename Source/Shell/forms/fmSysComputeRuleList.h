#pragma once
// "系统计算规则": the modal chooser of one system rule file, listed as the folder gives them.
#include "Shell/forms/unModalResultDialog.h"
#include <memory>
#include <vector>

class QListWidget;
class QPushButton;
class TOptionItem;

// The folder of the system rule files, with a trailing separator.
QString ResvRuleFolder();

class TfrmSysComputeRuleList : public TModalResultDialog {
    Q_OBJECT
public:
    explicit TfrmSysComputeRuleList(QWidget* AParent = nullptr);
    ~TfrmSysComputeRuleList() override;

    // Selects the entry of that text; nothing when there is none.
    void InitRuleIndex(const QString& AName);
    // The full path and the rule-set name of the selected entry; "" without one.
    QString SelectFile() const;
    QString SelectName() const;

    QListWidget* lsbSysRuleList;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void BtnOkClick();

    std::vector<std::unique_ptr<TOptionItem>> FItems;
    mutable QString FSelectFile;
};
