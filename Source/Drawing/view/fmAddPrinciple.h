#pragma once
// The two small dialogs of the schematic drawings panel share this check list: "添加原理图" lists
// the pages that are no schematic drawing, "移除原理图" (fmRemovePrinciple.h) those that are; OK
// flags or unflags the checked ones (by name, the first page of that name).
#include <QDialog>

class QListWidget;
class QPushButton;
class TCaProject;

class TfrmPrincipleCheckList : public QDialog {
    Q_OBJECT
public:
    // AAdd: the adding dialog, else the removing one.
    TfrmPrincipleCheckList(bool AAdd, QWidget* AParent = nullptr);
    void initData(TCaProject* AProject);
    void btnOKClick();
    // Cancel ends with mrClose (8).
    void btnCancelClick();

    QListWidget* CheckList;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    bool FAdd;
    TCaProject* FProject = nullptr;
};

class TfrmAddPrinciple : public TfrmPrincipleCheckList {
    Q_OBJECT
public:
    explicit TfrmAddPrinciple(QWidget* AParent = nullptr) : TfrmPrincipleCheckList(true, AParent) { }
};
