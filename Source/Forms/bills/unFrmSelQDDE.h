#pragma once
// The bill/quota selection workbench "选择清单/定额": the project's summaries as a tree on the
// left, the quantity lines of the current summary and the bill and quota libraries to pick
// from on the right. It connects to the two library databases of the project and follows the
// project as one of its observers.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/bills/unCaItemCreator.h"
#include "BusiModel/quantities/unCaStatBinder.h"
#include <QComboBox>
#include <QSqlDatabase>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSplitter;
class QTabWidget;
class QTableView;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;
class QSortFilterProxyModel;
class QSqlQueryModel;
class QTabBar;
class TCaCompBusiType;
class TCaCompQtyStat;
class TCaCompSummary;
class TCaCompSummaryList;
class TCaProject;
class TCaGuidItem;
class TCaInputParamCond;
class TCaQDDEItemList;
class TCaQuota;
class TCaSelQDDESummaryView;
class TframSearch;
class TZephraGrid;
class QAction;
class QMenu;

// A library box whose drop-down list is as wide as its widest item plus 8 pixels, never
// narrower than the box.
class TCaLibComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;
    // The width the drop-down list takes.
    int PopupWidth() const;
};

class TfrmSelQDDE : public QWidget, public ICaFrmObserver {
    Q_OBJECT
public:
    explicit TfrmSelQDDE(QWidget* AParent = nullptr);
    ~TfrmSelQDDE() override;

    // --- What the main window and the summary list panel call ------------------------------
    void InitDBConnect(TCaProject* AProject);
    void InitData(TCaCompSummary* ASummary, TCaProject* AProject);
    void GetData(TCaCompSummary* ASummary, TCaProject* AProject);
    void Clear();
    void UpdateFrm() override;
    bool NeedRefresh() override { return FNeedRefresh; }
    bool IsShowing() const;
    void SwitchCostPattern(const QString& APattern);
    void RefreshQSpec();
    bool CheckFileAndTable(const QString& AFileName, const QString& ATableName);
    bool LoadLibraryBoxes();
    static QString ReadQuotaLibCode(const QString& AQuotaLib);
    void OpenListDB();
    // The bill library the box names: its text in pattern "清单", else the project's library.
    QString BoxListLib() const;
    void OpenQuotaDB();
    void OpenQuotaDBByName(const QString& AQuotaLib);
    // Removes every quota line of the project; the bill lines stay.
    void ClearAllQuotaStats();
    // Recalculates the current summary, marks the project modified, tells the other
    // observers and binds the lines again.
    void RefreshAfterStatChange();

    // --- The summary tree and its search ---------------------------------------------------
    int BindCompSummary();
    // The tree row of the summary; -1 when it has none.
    int RowOfSummary(TCaCompSummary* ASummary) const;
    void actQuerySummaryExecute();
    // The current summary's input-parameter conditions, its sum conditions (unFrmSelQDDESummary.cpp).
    void BindInputParamConds();
    void BindCompSumProperty();

    // --- Library browsing and guidance (unFrmSelQDDEGuide.cpp) ---------------------------
    bool LoadListLibBrowser();
    bool LoadQuotaLibBrowser();
    // Loads the work contents and guide quotas of a bill number.
    void ShowListingGuide(const QString& AListNo, bool ANeedSummary);
    bool LoadWorkContents(QSqlQueryModel* AQuery, const QString& AListNo, bool ANeedSummary);
    // An empty ASpec loads the quotas of the current work content with FDESpec as their speciality.
    void LoadGuideQuotas(QSqlQueryModel* AQuery, const QString& AListNo, const QString& ASpec, bool ANeedSummary);
    void FilterGuideQuotas();
    void FillGuideSpecTabs(QTabBar* ATabs, const QString& AListNo);
    void LocateGuideListing(const QString& AListCode);
    void LocateGuideQuota();
    // The chapter of a quota number: its first two characters, or "0" and the first one when
    // the second is "-".
    static QString QuotaChapterCode(const QString& AQuotaNo);
    // The bill number of the current quantity line: a bill line's own, a quota line's bill
    // line's; empty for none.
    QString CurrentLineListNo() const;
    const QString& GetLastListingNo() const { return FLastListingNo; }
    // The guide items of the current summary: the system library's matching summary first, then
    // the user library's, each bill code once.
    void CollectGuidItems();
    void BindGuidItems();
    const QList<TCaGuidItem*>& GetGuidItems() const { return FGuidItems; }
    // How many times the guide specialities were read from the bill database.
    int GetGuideSpecQueryCount() const { return FGuideSpecQueries; }
    int GetWorkContentLoadCount() const { return FWorkContentLoads; }

    // --- State --------------------------------------------------------------------------
    TCaProject* GetProject() const { return FProject; }
    TCaCompSummary* GetCurSummary() const { return FCurSummary; }
    TCaCompSummaryList* GetCompSummaryList() const { return FCompSummaryList; }
    const QString& GetCostPattern() const { return FCostPattern; }
    const QString& GetDESpec() const { return FDESpec; }
    bool GetShowValue() const { return FShowValue; }
    bool GetHasAdjustData() const { return FHasAdjustData; }
    QSqlDatabase GetQDCon() const { return FQDCon; }
    QSqlDatabase GetDECon() const { return FDECon; }
    // How many times the summary data were loaded (GetData with a project).
    int GetDataLoadCount() const { return FDataLoads; }

    std::function<void(TCaCompSummary* ASummary, int AResult)> FRefreshEvent;

    // Search state of the summary tree.
    bool NeedRequery = true;
    QStringList QueryRequest;
    int ShowIndex = -1;

protected:
    // The handlers a template window replaces for its own instances.
    virtual void FormCreate();
    virtual void cbbQuatoChange();
    virtual void cmbSpecChange();
    virtual void FormShow();
    virtual void FormHide();
    virtual void actQDDESettingExecute();
    virtual void zqgCompSummaryRowChange();
    virtual void zqgCalcQtyAfterSelectCell();
    virtual void adsWorkContentAfterScroll();
    virtual void tsListingGuildEnter();

    void showEvent(QShowEvent* AEvent) override;
    void hideEvent(QHideEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

    // Loads the automatic binding template of the project.
    void LoadAutoQDDEList();
    // Rebinds the grid of the current summary's quantity lines.
    int BindCalcQty();
    void ReadShowValue();

public:
    // --- Controls, by the names the window gives them -----------------------------------
    QPushButton* btnAppend = nullptr;
    QPushButton* btnInsert = nullptr;
    QPushButton* btnReplace = nullptr;
    QPushButton* btnAutoFillQD = nullptr;
    QCheckBox* chkAutoLocate = nullptr;
    QCheckBox* chkUniqueList = nullptr;
    QGroupBox* rgQuoFilter = nullptr;
    QPushButton* btnClose = nullptr;
    QToolButton* btnAutoQDDE = nullptr;
    QToolButton* btnQDDESetting = nullptr;
    QComboBox* cbbSpec = nullptr;
    QComboBox* cbbCategory = nullptr;
    QComboBox* cbbSubClass = nullptr;
    QToolButton* btnExpand = nullptr;
    QToolButton* btnCollapse = nullptr;
    QToolButton* btnQuerySummary = nullptr;
    QLineEdit* querySummaryText = nullptr;
    QTreeWidget* zqgCompSummary = nullptr;
    QTreeWidget* zqgInputParamCondList = nullptr;
    QTabWidget* pgcComp = nullptr;
    QWidget* tbsListing = nullptr;
    QWidget* tbsPropertites = nullptr;
    QWidget* tsCompSumProperty = nullptr;
    QPushButton* btnPreComp = nullptr;
    QPushButton* btnNextComp = nullptr;
    QCheckBox* rzchckbx1 = nullptr;
    QPushButton* btnAdjustDE = nullptr;
    QLabel* lblListCode = nullptr;
    QLabel* lblListName = nullptr;
    QTreeWidget* zqgCalcQty = nullptr;
    QTabWidget* pgcSel = nullptr;
    QWidget* tsCharGuild = nullptr;
    QWidget* tsListingGuild = nullptr;
    QWidget* tsPrjQD = nullptr;
    QWidget* tsAllQuato = nullptr;
    QWidget* tsSelQD = nullptr;
    QWidget* tsSelQuato = nullptr;
    QWidget* tsListingCharater = nullptr;
    TCaLibComboBox* cmbSpec = nullptr;
    TframSearch* frmsearchList = nullptr;
    QTabWidget* pgcListGuide = nullptr;
    QWidget* tsQuotaGuide = nullptr;
    QTableView* dbgGuideQuota = nullptr;
    TCaLibComboBox* cbbQuato = nullptr;
    TframSearch* frmsearchQuato = nullptr;
    QList<QSplitter*> Splitters;
    QTreeWidget* zqgCompSumProperty = nullptr;
    // Page "清单定额指引": work contents, guide quotas and their filter.
    QTableView* dbgrdWorkContent = nullptr;
    QTableView* dbgrdCompListQ = nullptr;
    QLineEdit* edtQDDEQuery = nullptr;
    QPushButton* btnQDDEQuery = nullptr;
    QTabBar* tbcSpecCompList = nullptr;
    QSqlQueryModel* adsWorkContent = nullptr;
    QSqlQueryModel* adsCompListQ = nullptr;
    QSortFilterProxyModel* FGuideQuotaFilter = nullptr;
    // The bill and quota grids show the two browsers' results; the sub-page's query and tabs.
    QTableView* dbgAllQuotaListing = nullptr;
    QTableView* dbgrd1 = nullptr;
    QTabBar* tbcAllistSpec = nullptr;
    QSqlQueryModel* adsAllListQ = nullptr;
    QStringList FUsedListGuildSpecs;
    // The guide item grid of page "清单定额指引".
    QTreeWidget* zqgCompList = nullptr;

private:
    void BuildLayout();
    void BuildGuidePage();
    void BuildSummaryPropertyPage();
    QSplitter* NewSplitter(Qt::Orientation AOrientation, QWidget* AParent);
    void FillSummaryTree();
    bool PassesSummaryFilter(TObject* AItem) const;
    void SelectLib(QComboBox* ABox, const QString& AName);
    void ShowIndexRow();

    TCaProject* FProject = nullptr;
    TCaCompSummary* FCurSummary = nullptr;
    TCaCompSummary* FCiteSummary = nullptr;
    TCaCompSummaryList* FCompSummaryList = nullptr;
    TCaQDDEItemList* FCaQDDEList = nullptr;
    QSqlDatabase FQDCon;
    QSqlDatabase FDECon;
    QString FCostPattern;
    QString FQDSpec;
    QString FDESpec;
    bool FShowValue = true;
    bool FHasAdjustData = true;
    bool FNeedRefresh = false;
    QString FLastListingNo;
    QString FLastQueryText;
    int FDataLoads = 0;
    // The library's guide items; the libraries own them.
    QList<TCaGuidItem*> FGuidItems;
    int FGuideSpecQueries = 0;
    int FWorkContentLoads = 0;
    std::unique_ptr<TCaSelQDDESummaryView> FSummaryView;
    // The tree widget's item of each row of the summary view, in row order.
    QList<QTreeWidgetItem*> FRowItems;
    bool FFilling = false;

    // --- The summary component grid, the bill characteristics and related summaries, and the
    // business-type copy (unFrmSelQDDECharactor.cpp) ------------------------------------------
public:
    void BindCompSumSearch();
    // The characteristics of the current line's bill item (a top-level bill line only).
    void BindListingCharactors();
    // One row per quantity flag of that bill item: the summary of the line behind the flag.
    void BindRelatedSummaries();
    void BindRelatedSummaryParams(int ARow);
    // The current characteristic's description becomes the current parameter's value.
    void zqgRelatedSummaryParamDblClick();
    // The top-level line of the current quantity row; none for a sub-line or without a row.
    TCaCompQtyStat* CurrentTopLine() const;
    // The summary's input parameter shown in the parameter grids: "敷设方式" never, "是否超高"
    // only in budget projects (every one while no project is bound).
    bool ShowsInputParam(const QString& AName) const;
    // The parameter's name followed by "(units)" when it has units.
    static QString InputParamNameUnits(const TCaInputParamCond* ACond);
    TCaCompBusiType* GetCompBusiType() const;
    void cbbSpecChange();
    void cbbCategoryChange();
    TZephraGrid* zqgCompSumSearch = nullptr;
    TZephraGrid* zqgListingCharactor = nullptr;
    TZephraGrid* zqgRelatedSummary = nullptr;
    TZephraGrid* zqgRelatedSummaryParam = nullptr;

private:
    struct TCharactorViews;
    struct TCharactorViewsDeleter {
        void operator()(TCharactorViews* AViews) const;
    };
    void BuildCharactorPages();
    // Copies the business-type tree and lists its specialities in the speciality box.
    void CopyCompBusiType(TObject* ASource);
    std::unique_ptr<TCharactorViews, TCharactorViewsDeleter> FCharViews;
    // ===== Adding bill items and quotas (unFrmSelQDDEAdd.cpp) ==============================
public:
    // False, after a message, without a current summary or one without calculated results.
    bool CheckCanTakeQDDE();
    TCaCompQtyStat* AddListingStat(const QString& AListNo, TCaCompSummary* ASummary);
    TCaCompQtyStat* AddQuotaStat(const QString& AQuotaNo, const QString& ASpec, TCaCompQtyStat* ATarget,
                                 const QString& ASectionCode);
    TCaCompQtyStat* AddPrjQuotaStat(TCaQuota* AQuota);
    // The top-level line of the quantity grid's current row; none without one.
    TCaCompQtyStat* CurrentListingStat() const;
    // The line of the quantity grid's current row; none without one.
    TCaCompQtyStat* CurrentRowStat() const;
    QString DefaultListingSumCode(const QString& AListNo);
    QString DefaultQuotaSumCode(TCaCompQtyStat* ALine);
    void actAutoFillQDExecute();
    void actAutoQDDEExecute();
    // Makes the line the quantity grid's current row.
    void SelectCalcQtyLine(TCaCompQtyStat* ALine);
    // The operations' context, filled from the window before each use.
    TCaStatBinder& PrepareBinder();
    const TCaStatBinder& GetBinder() const { return FBinder; }

private:
    void ConnectAddGestures();
    TCaCompQtyStat* LineOfCalcQtyItem(QTreeWidgetItem* AItem) const;
    void GuideItemDblClick(QTreeWidgetItem* AItem);

protected:
    // The double clicks of the bill result, the guide quotas and the quota result.
    virtual void ListGridDblClick();
    virtual void GuideQuotaGridDblClick();
    virtual void QuotaGridDblClick();

private:
    QString QuotaBrowserField(const QString& AField) const;
    TCaStatBinder FBinder;
    // ===== end of adding bill items and quotas ==============================================

    // --- The unique-bill indicator and the project's bill page "工程清单定额", whose tab the
    // window keeps hidden (unFrmSelQDDEPrjPages.cpp) -----------------------------------------
public:
    // Ticks "清单编号工程唯一" when the option list "工程唯一性清单" holds the lower-cased number.
    void UpdateUniqueListCheck(const QString& AListNo);
    // The project's bill/quota items, with a current summary that belongs to a project.
    void BindPrjListings();
    // The quotas of the bill grid's row; the indicator follows a bill item's code.
    void BindPrjListingQuotas(int ARow);
    QTabBar* tbcPrjListing = nullptr;
    TZephraGrid* zqgPrjQuotaListing = nullptr;
    TZephraGrid* zqgQuota = nullptr;

private:
    struct TPrjPageViews;
    struct TPrjPageViewsDeleter {
        void operator()(TPrjPageViews* AViews) const;
    };
    void BuildPrjPages();
    std::unique_ptr<TPrjPageViews, TPrjPageViewsDeleter> FPrjViews;

    // --- The display colour rules of the summary tree, the input-parameter grid and the sum
    // conditions (unFrmSelQDDEColorRules.cpp) ------------------------------------------------
private:
    void InstallSummaryColorRules();
    // ===== A number typed on the quantity grid (unFrmSelQDDETyped.cpp) =======================
public:
    // The row is a line, an item creator below a line (a new quota line), or the summary's line
    // list or a creator of it (a new bill line). 0 success, -1 refused.
    int ApplyTypedCode(TObject* ARow, const QString& ACode, const QString& ASpec);
    // A "DispCode" cell stored with the text: trimmed, the number applied when the summary can
    // take items, then the lines recalculated and rebound. 0 success, -1 refused.
    int CalcQtyDispCodeEdited(TObject* ARow, const QString& AValue);
    // The quota adjustment of a quota just read, only while the quota database has adjustment data.
    virtual void AdjustQuota(TCaQuota* AQuota);

private:
    // The rows' positions from the top of the quantity grid, and the line back from them.
    static QList<int> CalcQtyItemPath(QTreeWidgetItem* AItem);
    TCaCompQtyStat* LineOfCalcQtyPath(const QList<int>& APath) const;
    // ===== end of typed numbers =================================================================

    // ===== The page "工程定额" and the linked components of "工程清单定额", both pages with
    // hidden tabs (unFrmSelQDDEQuotaPage.cpp) ===================================================
public:
    // The project's quotas (in pattern "清单" each bill item with its quotas below it).
    void BindAllQuotas();
    // The components behind the quota's quantity flags into `sgrdQComp`, and the lines behind
    // them into `zqgCompQ`; another object empties both.
    void ShowQuotaComponents(TObject* AItem);
    // The components behind the quota chosen on "工程清单定额" into `sGrdComp`.
    void ShowPrjQuotaComponents(TObject* AItem);
    // The line stored for the row of `sGrdComp` into `zqgStatItems`; nothing for none.
    void sGrdCompClick(int ARow);
    // A double click on a project quota or on a line of one adds the quota to the current summary.
    void AddProjectQuota(TObject* AItem);
    TZephraGrid* zqgAllQ = nullptr;
    TZephraGrid* zqgCompQ = nullptr;
    TZephraGrid* zqgStatItems = nullptr;
    QTableWidget* sgrdQComp = nullptr;
    QTableWidget* sGrdComp = nullptr;
    // The ID paths of the lines behind the rows of `sgrdQComp` and of `sGrdComp`.
    QStringList FlstIDPath;
    QStringList FlstCompIDPath;

private:
    struct TQuotaPageViews;
    struct TQuotaPageViewsDeleter {
        void operator()(TQuotaPageViews* AViews) const;
    };
    void BuildQuotaPage();
    // The object of the raw row of `zqgQuota` (unFrmSelQDDEPrjPages.cpp).
    TObject* PrjQuotaRowObj(int ARawRow) const;
    std::unique_ptr<TQuotaPageViews, TQuotaPageViewsDeleter> FQuotaViews;
    // ===== end of the page "工程定额" ===========================================================

    // ===== The bill-item header's characteristic grid (unFrmSelQDDEHeader.cpp) ================
public:
    // A characteristic value stored in the header grid: the current summary's characteristic
    // check; its messages when it fails and has any. Answers the message shown, empty for none.
    QString zdpCharAfterSetProviderEidtText();
    // "特征名", "特征值": bound to a view that is given no data object, so it stays empty.
    TZephraGrid* zqgHeadCharactor = nullptr;

private:
    struct THeaderViews;
    struct THeaderViewsDeleter {
        void operator()(THeaderViews* AViews) const;
    };
    void BuildHeaderCharactors();
    std::unique_ptr<THeaderViews, THeaderViewsDeleter> FHeaderViews;
    // ===== end of the header's characteristic grid ==============================================
    // ===== The quantity grid's columns, creator rows, editing, deleting and menu
    // (unFrmSelQDDEQtyGrid.cpp) =================================================================
public:
    // The grid's columns by their position in the tree; the header shows them in the window's order.
    enum TCalcQtyColumn : int {
        cqcDispCode, cqcName, cqcUnits, cqcQty, cqcIndex, cqcAdjCoefExpr, cqcSumCode, cqcAdjustInfo,
        cqcMainEquipInfo, cqcUnitCoef, cqcDisPlayQty, cqcDisPlayMathExpr, cqcConcrete, cqcNotes, cqcMathExpr,
        cqcQtyExpr, cqcColumnCount
    };
    static QString CalcQtyField(int AColumn);
    static int CalcQtyColumn(const QString& AField);
    // The object of a grid row: its line, or the item creator of a creator row (owned by the
    // summary's line list for a new bill line, by the line above for a new quota line).
    virtual TObject* CalcQtyRowObject(QTreeWidgetItem* AItem) const;
    static bool IsCalcQtyCreatorRow(const QTreeWidgetItem* AItem);
    // A row's positions from the top of the grid, and its object again from them.
    static QList<int> CalcQtyPathOf(QTreeWidgetItem* AItem);
    TObject* CalcQtyRowOfPath(const QList<int>& APath, bool ACreator) const;
    // Whether the cell takes typing, and whether its editor has an ellipsis button.
    virtual bool zqgCalcQtyGetCellCanEdit(TObject* ARow, const QString& AField, bool& AEllipsis) const;
    virtual QStringList zqgCalcQtyPickListGetOption(TObject* ARow, const QString& AField) const;
    QString zdpCalcQtyGetProviderText(TObject* ARow, const QString& AField, int ARowNo);
    // A cell's text stored in the row object; 0 success, -1 refused.
    virtual int zdpCalcQtyAfterSetProviderEidtText(TObject* ARow, const QString& AField, const QString& AValue);
    void zqgCalcQtyEditButtonClick(const QString& AField, TObject* ARow);
    // The lines of the selected rows, when rows other than the current one alone are selected.
    QList<TCaCompQtyStat*> SelectedCalcQtyLines() const;
    void actDelCompQtyExecute();
    void actModifyMainEquipExecute();
    void actAdjustDEExecute();
    virtual void actlst1Update();
    // Opens the grid's menu at the point of the grid's viewport.
    void zqgCalcQtyContextPopup(const QPoint& APos);
    QAction* actDelCompQty = nullptr;
    QAction* actModifyMainEquip = nullptr;
    QAction* actAdjustDE = nullptr;
    QMenu* pmCalcQty = nullptr;

private:
    void SetupCalcQtyGrid();
    // The summary picker of a line's name; true when a summary was picked and taken.
    bool CiteSummaryForLine(TCaCompQtyStat* ALine);
    void FillCalcQtyItem(QTreeWidgetItem* AItem, TObject* ARow);
    // Whether the view shows the row; a line of no summary leaves its parent and is not shown.
    bool zdpCalcQtyBeforeBindRow(TObject* ARow);
    void AddCalcQtyCreator(TObject* AHolder, QTreeWidgetItem* AParent);

protected:
    // A cell's text changed in the grid.
    virtual void CalcQtyCellEdited(QTreeWidgetItem* AItem, int AColumn);

private:
    mutable std::vector<std::unique_ptr<TCaItemCreator>> FCalcQtyCreators;
    // ===== end of the quantity grid ===========================================================
};
