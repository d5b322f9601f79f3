#pragma once
// The guidance window of a component library ("清单/定额指引"): the library's system summaries
// as a tree, the guide items of the current summary, and the bill library's search frame whose
// result rows become guide items by a double click.
#include "BusiModel/foundation/unObject.h"
#include "Forms/bills/fmPatchGuild.h"
#include <QDialog>
#include <QList>
#include <memory>

class QAction;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;
class TCaComponentStore;
class TCaGuidItem;
class TCaPlCompDataView;
class TCaSysCompSummary;
class TCaSysCompSummaryView;
class TZephraDataProvider;
class TZephraGrid;
class TframSearch;
namespace unCaSysStoreQDDETreeView {
class TCaSummaryViewItem;
}

// Opens the bill library's search in the frame: the type tree over "ListType", the bills of
// "Listing" (the default rows those of the types below "01"), and the fields All, No, Name and
// Unit with the first chosen. Raises when a query fails.
void InitListingSearch(TframSearch* AFrame);

class TfrmSysStoreQDDEGuid : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSysStoreQDDEGuid(QWidget* AParent = nullptr);
    ~TfrmSysStoreQDDEGuid() override;

    // Fills the window for the library; the caller shows it modally afterwards.
    void InitData(TCaComponentStore* AStore, TObject* AComp = nullptr);

    // The summary of a summary-grid row; none for a speciality row or outside the rows.
    TCaSysCompSummary* SummaryOfRow(int ARow) const;
    // The summaries of the ticked rows, each once, in row order; without any, the current
    // row's summary.
    QList<TCaSysCompSummary*> TargetSummaries() const;
    // The summary of the summary grid's current row.
    TCaSysCompSummary* CurrentSummary() const;
    TCaSysCompSummaryView* SummaryView() const { return FdvSysSummary.get(); }
    TCaPlCompDataView* GuidItemView() const { return FdvGuidItem.get(); }
    QString SearchStr() const { return FSearchStr; }

    void actDBClickQDGridExecute();
    void actDeleGuidItemExecute();
    void actClearGuidItemsExecute();
    void actClearSelectedStateExecute();
    void actRefreshExecute();
    void actRGChangeExecute();
    void edtSearchChange(const QString& AText);
    void actSummaryExpandExecute();
    void actSummaryCollopseExecute();
    void actPatchGuidExecute();
    void actExitExecute();
    void cmbSpecChange();

    QAction* actDBClickQDGrid;
    QAction* actDeleGuidItem;
    QAction* actClearGuidItems;
    QAction* actClearSelectedState;
    QAction* actRefresh;
    QAction* actRGChange;
    QAction* actSummaryExpand;
    QAction* actSummaryCollopse;
    QAction* actPatchGuid;
    QAction* actExit;

    QToolButton* btnExpand;
    QToolButton* btnCollopse;
    QToolButton* btnPatchGuid;
    TGuidFilterGroup rgGuid;
    TZephraGrid* zqgSysCompSummary;
    QMenu* pmSysCompSummary;
    TframSearch* framSearch;
    QLabel* lblSpec;
    QComboBox* cmbSpec;
    QTableView* dbgrddbgAllQuotaListing;
    TZephraGrid* zqgGuidItem;
    QMenu* pmGuidItem;
    QLabel* lblSearch;
    QLineEdit* edtSearch;
    QPushButton* btnExit;

private:
    void BuildControls();
    void BuildGrids();
    void zqgSysCompSummarySelectCell(int ARow);
    void zdpSysCompSummaryGetProviderText(int ARow, const QString& AField, QString& AValue, int& ACode);
    void zdpGuidItemGetProviderText(int ARow, const QString& AField, QString& AValue, int& ACode);
    void BeforeSummaryBind(TObject* ADataItem, bool& CanBind) const;
    void OpenListDB();
    void InitSearchFrame();
    void ShowGuidItemsOfRow(int ARow);
    // Rebinds the guide grid over the guide items it shows.
    void RefreshGuidGrid();
    void RebindSummaryGrid();
    void RefreshSummaryAndGuidItems();
    void ApplyResultColumns();
    // The result grid's current row follows the result's.
    void FollowResultRow();
    // The guide item of a guide-grid row: the row's item, for a child row its parent.
    TCaGuidItem* GuidItemOfRow(int ARow) const;
    void Tell(const QString& AText);
    bool Ask(const QString& AText);

    std::unique_ptr<TZephraDataProvider> zdpSysCompSummary;
    std::unique_ptr<TZephraDataProvider> zdpGuidItem;
    std::unique_ptr<TCaSysCompSummaryView> FdvSysSummary;
    std::unique_ptr<TCaPlCompDataView> FdvGuidItem;
    TCaComponentStore* FCompStore = nullptr;
    TCaSysCompSummary* FGuidSummary = nullptr;
    QString FSearchStr;
    bool FListDBOpen = false;
};
