#pragma once
// "选择构件类": the system library's sets to be copied into the custom library.
#include <QDialog>
#include <QList>

class QPushButton;
class TCaSysComponentSet;
class TfrmImportCompSetView;

class TfrmImportSysComp : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImportSysComp(QWidget* AParent = nullptr);

    // Shows the current system library.
    void InitData();
    // The checked sets of the list shown (owned by the system library).
    void GetSelectedCompSetList(QList<TCaSysComponentSet*>& AList) const;
    void btnOKClick();

    TfrmImportCompSetView* frmImportCompSetView;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};
