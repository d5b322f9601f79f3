#pragma once
// "相关工程清单": the project's bill items of one bill-library code (or all of them), to reuse
// one for the current summary or to make a new one from the bill database. The workbench
// makes it without owner, calls one of the three initialisations and shows it modally only
// when that answers true; when nothing related exists the initialisation binds at once.
#include "BusiModel/quantities/unCaStatBinder.h"
#include <QDialog>
#include <QList>

class QAction;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TCaCompQtyStat;
class TCaCompQtyStatList;
class TCaCompSummary;
class TCaListing;
class TCaProject;

enum TCaPrjListStatus : quint8 { cpsAppend, cpsReplace };

class TfrmPrjListing : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPrjListing(QWidget* AParent = nullptr);
    ~TfrmPrjListing() override;

    bool InitAppendData(const QString& ACode, TCaCompQtyStatList* AList);
    bool InitReplaceData(const QString& ACode, TCaCompQtyStat* ALine);
    bool InitGuidData(TCaCompQtyStat* ALine, TCaCompQtyStatList* AList, TCaPrjListStatus AStatus);

    void AcUsePrjListingExecute();
    void AcCreateListingExecute();

    // --- Grid events -------------------------------------------------------------------------
    void zqgPrjListingSelectCell(int ARow);
    void zqgPrjListingAfterSelectCell(int ARow, int APrevRow);
    void zqgPrjListingDblClick();
    int zdpRelaCompGetProviderRowCount() const;
    TCaCompSummary* zdpRelaCompGetProviderRowDataObj(int ARow) const;

    // --- State -------------------------------------------------------------------------------
    TCaListing* GetCurSelPrjListing() const { return FCurSelPrjListing; }
    TCaPrjListStatus GetStatus() const { return FCaPrjListStatus; }
    const QList<TCaListing*>& GetPrjListings() const { return FPrjListings; }
    const TCaStatBinder& GetBinder() const { return FBinder; }

    // --- Controls ----------------------------------------------------------------------------
    QGroupBox* rgAppendOpt = nullptr;
    QRadioButton* rbWithQuota = nullptr;
    QRadioButton* rbWithoutQuota = nullptr;
    QLabel* lblHead = nullptr;
    QLabel* lblNo = nullptr;
    QLabel* lblTail = nullptr;
    QTableWidget* zqgPrjListing = nullptr;
    QTableWidget* zqgRelaComp = nullptr;
    QAction* AcUsePrjListing = nullptr;
    QAction* AcCreateListing = nullptr;
    QAction* AcCancel = nullptr;
    QPushButton* btnUsePrjListing = nullptr;
    QPushButton* btnCreateListing = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    // The project and summary of the list; false when its root is no project or its owner no
    // summary.
    bool InitCommon(TCaCompQtyStatList* AList);
    // The project's bill items whose code is ACode exactly, or all of them for a null code.
    void ListPrjListings(const QString& ACode, bool AAll);
    void ShowLabels(bool AShown);
    void FillPrjListingGrid();
    void FillRelaCompGrid();
    void ApplyUseVisibility();
    void SelectFirstRow();
    // The line of the current bill item that the summary grid's current row shows.
    TCaCompQtyStat* SelectedRelaLine() const;
    TCaStatBinder& PrepareBinder();

    TCaProject* FCaProject = nullptr;
    TCaCompSummary* FCurComp = nullptr;
    TCaCompQtyStatList* FCompQtyStatList = nullptr;
    TCaCompQtyStat* FReplaceCompQtyStat = nullptr;
    QString FOrgCode;
    // The project's bill items the grid lists, in list order.
    QList<TCaListing*> FPrjListings;
    TCaListing* FCurSelPrjListing = nullptr;
    TCaPrjListStatus FCaPrjListStatus = cpsAppend;
    int FselectRow = -1;
    TCaStatBinder FBinder;
    bool FFilling = false;
};
