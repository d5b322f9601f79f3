#pragma once
// "定额规则" of the open project: its reserved-length rules edited in place, speciality by
// speciality, with a copy taken at opening that every close but OK puts back. "选择"
// replaces them by a system rule file, "恢复默认" by the rules the project was created with,
// "另存为" stores them as a system rule file; OK applies them and recalculates the project.
#include "Shell/forms/unCaResvRuleGrid.h"

class QPushButton;
class TCaProject;
class TCaSpecResvLenRuleList;
class TObject;

class TfrmPrjComputeRule : public TfrmResvRuleBase {
    Q_OBJECT
public:
    // For the open project (one must be open).
    explicit TfrmPrjComputeRule(QWidget* AParent = nullptr);
    ~TfrmPrjComputeRule() override;

    QString ResvLenRuleName() const { return FResvLenRuleName; }

    void btnSelectClick();
    void btnRestoreClick();
    void btnSaveAsClick();
    void btnOkClick();

    QPushButton* btnCancel;
    QPushButton* btnOk;
    QPushButton* btnRestore;
    QPushButton* btnSaveAs;
    QPushButton* btnSelect;

protected:
    void SpecChanged(const QString& ANewSpec) override;
    bool AcceptRow(TObject* AItem) const override;

private:
    void LoadCurrentSpec();
    void UpdateCaption();
    void ApplyRulesToProject();

    TCaProject* FProject = nullptr;
    TCaSpecResvLenRuleList* FPrjRuleList = nullptr;
    std::unique_ptr<TCaSpecResvLenRuleList> FBakRuleList;
    QString FResvLenRuleName;
};
