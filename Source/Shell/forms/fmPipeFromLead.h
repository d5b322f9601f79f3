#pragma once
// "导线穿管最小管径关系表": the smallest conduit diameter for a number of wires of one type and
// section in a conduit of one material, over "TEquPipeFromLead" of the hardware handbook (the
// project's copy when it has one). Every change waits in the table until "确定".
#include "Shell/forms/unModalResultDialog.h"
#include <QSqlDatabase>

class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QTableView;
class TCaPipeFromLeadTable;
class TUniDACDB;

class TfrmPipeFromLead : public TModalResultDialog {
    Q_OBJECT
public:
    explicit TfrmPipeFromLead(const QString& AProjectFolder, QWidget* AParent = nullptr);
    ~TfrmPipeFromLead() override;

    bool IsDataChange() const { return FIsDataChange; }
    TCaPipeFromLeadTable* Table() const { return tblPipeFromLead; }

    void btnAddClick();
    void btnOKClick();
    void btnCancelClick();
    void DeleteClick();
    // Positions the grid on the first row matching the non-empty texts of the four fields.
    void LocateByTexts();

    QLineEdit* edtWireType;
    QLineEdit* edtWireSection;
    QComboBox* cmbNumber;
    QComboBox* cmbNumberTo;
    QLineEdit* edtPipeType;
    QLineEdit* edtDiameter;
    QPushButton* btnAdd;
    QTableView* grdPipeFromLead;
    QMenu* pmGrid;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    // The grid's check of an edited text; false refuses it (after its message).
    bool CheckGridText(int ARow, int AColumn, const QString& AText);
    void SelectRow(int ARow);

    TCaPipeFromLeadTable* tblPipeFromLead;
    QSplitter* splMain;
    TUniDACDB* FDEDB = nullptr;
    QSqlDatabase FDECon;
    bool FIsDataChange = false;
    bool FIsNeedCheck = true;
    QString FCurFieldName;
    QString FCurFieldValue;
};
