#pragma once
// The docked panel "工程清单/定额": every bill item and quota of the project in a tree grid with
// a speciality, a display-style and (budget projects) a unit-type box; below it the component
// summaries behind the selected row. The filter of the tree is also the output selection: it
// sets each item's PrintSelect, and the bill exports write exactly what it shows.
//
// A full refresh binds on the panel's worker. That worker only reads the model and writes the
// PrintSelect flags; the sort by display code and the deletion of quotas whose summary is gone
// run on the main thread before the worker is signalled.
#include "BusiModel/foundation/unBaseDataView.h"
#include "CommForm/fmThreadedShow.h"
#include <QPixmap>
#include <QString>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;
class QToolButton;
class TCaBaseItemList;
class TCaListing;
class TCaPrjQDDEView;
class TCaProject;
class TCaQDDEItemList;
class TCaQuota;
class TPlainDataView;
class TSMxCryption;
class TZephraDataProvider;
class TZephraGrid;
struct ICompSumListForm;
struct TCaBillExportDialogs;
enum TCaBillFileKind : quint8;

// The panel's grid layout file: "root" / "工程清单定额" / "zqgPrjQDDE" holding the grid's layout
// text in code page 936 as Base64. The reader takes a damaged or foreign file as no layout.
QByteArray WritePrjQDDEGridState(const QString& AGridText);
// False, with the reason in AError, for a file that does not read or lacks the element.
bool ReadPrjQDDEGridStateFile(const QString& AFileName, QString& AGridText, QString* AError = nullptr);

// The panel kind its progress messages carry to the main window.
constexpr int PrjQDDEProgressPanel = 4;

class TfrmPrjQDDE : public TfrmThreadedShow, public ICaFrmObserver {
    Q_OBJECT
public:
    explicit TfrmPrjQDDE(QWidget* AParent = nullptr);
    ~TfrmPrjQDDE() override;

    bool InitData(TCaProject* AProject);
    void Clear();
    void UpdateFrm() override;
    bool NeedRefresh() override { return FNeedRefresh; }
    void RefreshPrjQDDEView() { BeginShowData(); }
    void SetCompSumForm(ICompSumListForm* AForm) { FCompSummaryListForm = AForm; }
    void RefreshStatSummary();
    void LoadGridState();
    void SaveGridState() const;
    // "系统数据/窗体控件数据/frmPrjQDDE.xml" of the program folder.
    static QString GridStateFileName();
    // The panel's tool-bar images by their index (unFrmPrjQDDEImages.cpp); an unknown index is empty.
    static QPixmap ToolBarImage(int AIndex);

    // Where the progress messages go (the main window); none: straight to the panel's circle.
    void SetProgressTarget(QObject* ATarget) { FProgressTarget = ATarget; }
    // The dialogs of the bill exports; a test answers them itself.
    void SetExportDialogs(std::unique_ptr<TCaBillExportDialogs> ADialogs);

    // --- the threaded refresh ----------------------------------------------------------------
    void StartDataBind() override;
    void ThreadDataBind() override;
    void AfterDataBind() override;
    void WaitDataBind() override;

    // --- actions -------------------------------------------------------------------------------
    void actQDDEItemDeleteExecute();
    void actExpandAllExecute();
    void actCollapseAllExecute();
    void actMoveUpExecute();
    void actMoveDownExecute();
    void actExportSJQDExecute();
    void actExportSJQD_06Execute();
    void actExportOtherQDExecute();
    void actExportToExcelExecute();
    void actExportToValuationExecute();
    void actlstAclstQDDEUpdate();
    void cbbSpecChange();
    void cbbSelectChange();
    void cbbPrjTypeChange();
    // A click on the title of the code column.
    void SortByCodeTitle();
    // The bind filter of the tree.
    void ItemFilter(TObject* AItem, bool& CanBind);

    // --- state ------------------------------------------------------------------------------------
    TCaProject* Project() const { return FProject; }
    TCaPrjQDDEView* View() const { return FcdvPrjQDDE.get(); }
    TCaBaseItemList* StatCompSummaryList() const { return FStatCompSummaryList.get(); }
    TObject* CurQDDEItem() const { return FCurQDDEItem; }
    int QDSelectRow() const { return FQDSelectRow; }
    QString CurSpec() const { return FCurSpec; }
    QString CurSelected() const { return FCurSelected; }
    QString PrjUnitType() const { return FPrjUnitType; }
    TSMxCryption* Encryption() const { return FEncryption.get(); }
    // The grid row of the object, -1 when it has none.
    int RowOfObject(const TObject* AObject) const;

    QToolBar* ToolBar1;
    QToolButton* btnExpandAll;
    QToolButton* btnCollapseAll;
    QToolButton* btnMoveUp;
    QToolButton* btnMoveDown;
    QToolButton* btnExportSJQD;
    QToolButton* btnExportToExcel;
    QToolButton* btnExportToValuation;
    QLabel* lblSpec;
    QComboBox* cbbSpec;
    QLabel* lblSelect;
    QComboBox* cbbSelect;
    QLabel* lblPrjType;
    QComboBox* cbbPrjType;
    QSplitter* Splitter1;
    TZephraGrid* zqgPrjQDDE;
    TZephraGrid* zqgStatCompSummary;
    std::unique_ptr<TZephraDataProvider> zdpPrjQDDE;
    std::unique_ptr<TZephraDataProvider> zdpStatCompSummary;
    QMenu* pm1;
    QMenu* pm2;
    QAction* actQDDEItemDelete;
    QAction* actExpandAll;
    QAction* actCollapseAll;
    QAction* actMoveUp;
    QAction* actMoveDown;
    QAction* actExportSJQD;
    QAction* actExportSJQD_06;
    QAction* actExportOtherQD;
    QAction* actExportToExcel;
    QAction* actExportToValuation;

private:
    void BuildControls();
    void FillSpecBox();
    void ApplyRootLayer();
    TCaQDDEItemList* QDDEList() const;
    // A bind visits a bill item's quotas right after the bill item, and each of them asks for
    // its quantity: the filter reads it once at the bill item and keeps it for its quotas.
    struct TBillQty {
        TCaListing* Bill = nullptr;
        bool Known = false;
        double Qty = 0;
        // The kept quantity for the kept bill item; any other is read afresh.
        double Of(TCaListing* ABill);
    };
    // AQty: the bind's kept quantity; none reads it afresh.
    bool ListingAccepted(TCaListing* AListing, TBillQty* AQty = nullptr);
    bool QuotaAccepted(TCaQuota* AQuota, TBillQty* AQty = nullptr);
    // Deletes the quotas the filter would show whose stored summary path leads nowhere.
    void RemoveOrphanQuotas();
    // Binds the tree on the main thread (after the orphans are gone) and refreshes the grid.
    void RebindTree();
    void SelectCell(int ARow);
    void CollectSummaries(TObject* AItem);
    void UpdateMoveActions();
    void GridSelectCell(int ARow);
    void ExpandOrCollapseAll(bool AExpand);
    void RunBillExport(TCaBillFileKind AKind);
    void PostProgress(int APercent);
    void ShowBindError(const QString& AMessage);
    void PrjQDDEProviderText(int ARow, const QString& AField, QString& AValue);

    TCaProject* FProject = nullptr;
    std::unique_ptr<TCaPrjQDDEView> FcdvPrjQDDE;
    std::unique_ptr<TPlainDataView> FStatCompSumView;
    std::unique_ptr<TCaBaseItemList> FStatCompSummaryList;
    TObject* FCurQDDEItem = nullptr;
    int FQDSelectRow = -1;
    QString FCurSpec;
    QString FCurSelected;
    QString FPrjUnitType;
    bool FNeedRefresh = false;
    ICompSumListForm* FCompSummaryListForm = nullptr;
    std::unique_ptr<TSMxCryption> FEncryption;
    std::unique_ptr<TCaBillExportDialogs> FExportDialogs;
    QObject* FProgressTarget = nullptr;
    TBillQty FFilterQty;
};
