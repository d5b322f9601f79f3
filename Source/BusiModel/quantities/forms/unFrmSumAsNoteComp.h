#pragma once
// "汇总为便签构件": the total of the marked subtotal lines, a name and a blueprint for the note
// component that will carry it.
#include <QDialog>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TCaBluePrint;
class TCaProject;
class TCaSubTotalViewItem;
class TPlainDataView;

class TfrmSumAsNoteComp : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSumAsNoteComp(QWidget* AParent = nullptr);
    ~TfrmSumAsNoteComp() override;

    // False when the dialog is not to be shown: a line reads "错误" (the user is told) or the
    // sum is 0.
    bool InitData(TCaProject* AProject, const std::vector<TCaSubTotalViewItem*>& ADataList);
    // The ID of the chosen blueprint; empty when none.
    QString SelectedBluePrintID() const;
    // The edited quantity as the shortest decimal text (as typed when it is no number).
    QString TotalQty() const;
    QString ComponentName() const;
    // The quantity in the edit; 0 for a text that is no number.
    double TotalQtyValue() const;
    void btnOkClick();

    QLabel* Label2;
    QListWidget* lbList;
    QGroupBox* grp1;
    QLineEdit* edtTotalQty;
    QLineEdit* edtCompName;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    bool ReadTotalQty(double& AValue) const;

    std::unique_ptr<TPlainDataView> FBluePrintView;
    TCaProject* FProject = nullptr;
};

// The text of the quantity as the edit shows it (",0.######").
QString SumAsNoteQtyText(double AValue);
