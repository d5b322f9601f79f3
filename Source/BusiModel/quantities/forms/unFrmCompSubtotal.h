#pragma once
// The page "构件小计": the project's quantities as a tree of chosen levels over a detail grid of
// the selected line's components. The tree is built on the page's worker thread; the grids are
// refreshed on the main thread afterwards. One bind of all subtotal pages runs at a time: the
// process-wide busy flag marks it, the cancel request of the subtotal views stops it.
#include "BusiModel/foundation/unBaseDataView.h"
#include "CommForm/fmThreadedShow.h"
#include <QHash>
#include <QPoint>
#include <QStringList>
#include <atomic>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QMenu;
class QSplitter;
class QToolBar;
class QWidget;
class TCaBaseLocator;
class TCaCompSummaryList;
class TCaProject;
class TCaSubTotalTreeView;
class TCaSubTotalTreeViewEx;
class TCaSubTotalViewItem;
class TCaSubtotalTreeView_ShowAllCalcResult;
class TFilterCondList;
class TPlainDataView;
class TSimpleViewComp;
class TZephraDataProvider;
class TZephraGrid;
class TfrmSearch;
struct ICaNoteImageForm;
struct IImageForm;

// Set while a subtotal bind runs, by any page.
extern std::atomic<int> SubTotalBindBusy;

// The visible parts of an embedded page, bit 0 first.
enum TShowControlItem : quint8 {
    scExpandOrCollapse,
    scFilter,
    scCompositionComp,
    scCalcResult,
    scCalcExpr,
    scDetailGrid,
    scExportExcel
};
using TShowControl = quint8;
constexpr TShowControl ShowControlBit(TShowControlItem AItem) { return TShowControl(1u << AItem); }

// The report part of the page: the tree grid over the active subtotal view.
class TfrmSubTotalReportFrame : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSubTotalReportFrame(QWidget* AParent = nullptr);
    ~TfrmSubTotalReportFrame() override;

    // Hands the levels to the active view, then the summary list (which builds the tree).
    void InitData(TCaCompSummaryList* ACompList, const QStringList* ASortTypeList);
    void InitDataFilterCond(TFilterCondList* AFilterCondList) { FFilterCondList = AFilterCondList; }
    void ExpandAll();
    void CollapseAll();
    // The plain view loses its data and the grid is bound again.
    void Clear();

    TCaSubTotalTreeView* SubTotalTreeView() const { return FSubTotalTreeView.get(); }
    TCaSubTotalTreeView* ActiveView() const { return FActiveView; }
    void SetActiveView(TCaSubTotalTreeView* Value) { FActiveView = Value; }
    TFilterCondList* FilterCondList() const { return FFilterCondList; }

    TZephraGrid* zqgSubTotalReport;
    std::unique_ptr<TZephraDataProvider> zdpSubTotalReport;

private:
    std::unique_ptr<TCaSubTotalTreeView> FSubTotalTreeView;
    TCaSubTotalTreeView* FActiveView = nullptr;
    TFilterCondList* FFilterCondList = nullptr;
};

class TfrmCompSubtotal : public TfrmThreadedShow, public ICaFrmObserver {
    Q_OBJECT
public:
    explicit TfrmCompSubtotal(QWidget* AParent = nullptr);
    ~TfrmCompSubtotal() override;

    // The page inside another window, showing AData; none when it could not be made.
    static TfrmCompSubtotal* CreateWithParent(QWidget* AParent, TShowControl AShowControls, TCaCompSummaryList* AData,
                                              TCaProject* AProject);

    bool InitData(TCaProject* AProject);
    void Clear();
    void UpdateFrm() override;
    bool NeedRefresh() override { return FNeedRefresh; }
    void RefreshViews();

    // --- the threaded bind --------------------------------------------------------------------------
    void BeginShowData() override;
    void StartDataBind() override;
    void ThreadDataBind() override;
    void AfterDataBind() override;
    void WaitDataBind() override;

    // --- handlers ---------------------------------------------------------------------------------------
    void ActionList1Update();
    void actExpandExecute();
    void actCollapseExecute();
    void actFilterExecute();
    void actClearFilterExecute();
    void actExportEXCElExecute();
    void actQueryExecute();
    void actShowByCompExecute();
    void actShowAllCalcResultExecute();
    void actFilterByCalcResultExecute();
    void actCustomSumExecute();
    void cbDisplay1Change();
    void cbDisplayDropDown();
    void cbCaclResultChange();
    void cbbLineShowStyleChange();
    // The report row became current.
    void ReportSelectCell(int ACol, int ARow);
    // A click on the detail grid at the cell.
    void DetailMouseUp(int ACol, int ARow);
    // Fills the detail grid for the node (none empties it).
    void FillDetail(TCaSubTotalViewItem* ANode);
    // The report grid's rows whose mark is set, in row order.
    std::vector<TCaSubTotalViewItem*> MarkedNodes() const;
    // Places the note of the quantity on the blueprint through the drawing view.
    void PlaceSumNote(const QString& ABluePrintID, const QString& AName, const QString& AQty);
    // The first screen point from (0, 0) down the diagonal in steps of 10 where no note of the
    // blueprint starts.
    QPoint FreeNotePoint(const QString& ABluePrintName) const;

    // --- properties ---------------------------------------------------------------------------------
    IImageForm* ImageForm() const { return FImageForm; }
    void SetImageForm(IImageForm* Value) { FImageForm = Value; }
    bool UseCustomData() const { return FUseCustomData; }
    void SetUseCustomData(bool Value) { FUseCustomData = Value; }
    TCaCompSummaryList* CustomData() const { return FCustomData; }
    void SetCustomData(TCaCompSummaryList* Value) { FCustomData = Value; }
    QString CustomName() const { return FCustomName; }
    void SetCustomName(const QString& Value) { FCustomName = Value; }
    TCaSubTotalTreeViewEx* ViewCombined() const { return FSubTotalViewEx.get(); }
    TCaSubtotalTreeView_ShowAllCalcResult* ViewShowAll() const { return FSubTotalViewShowAll.get(); }
    TCaProject* Project() const { return FCaProject; }
    TPlainDataView* DetailView() const { return FPlainDataView.get(); }
    TCaSubTotalViewItem* SelectedNode() const { return FSelSTViewItem; }
    TfrmSearch* SearchForm() const { return frmSearch.get(); }
    TCaBaseLocator* Locator() const { return FBaseLocator.get(); }
    const QStringList& SortList() const { return FSortList; }
    // The file of the hierarchies in use.
    QString HiberarchyFileName() const;
    // What the page asks of the drawing view beyond IImageForm (the image form itself when it
    // offers it).
    void SetNoteImageForm(ICaNoteImageForm* Value) { FNoteImageForm = Value; }
    ICaNoteImageForm* NoteImageForm() const;

    TfrmSubTotalReportFrame* frmSubTotalReportFrameX;
    QToolBar* tbTools;
    QAction* actExpand;
    QAction* actCollapse;
    QAction* actClearFilter;
    QAction* actFilter;
    QAction* actExportEXCEl;
    QAction* actQuery;
    QAction* actShowByComp;
    QAction* actShowAllCalcResult;
    QAction* actFilterByCalcResult;
    QAction* actCustomSum;
    QWidget* RzPanel1;
    QWidget* RzPanel2;
    QWidget* RzPanel3;
    QComboBox* cbDisplay;
    QComboBox* cbCaclResult;
    QComboBox* cbbLineShowStyle;
    QCheckBox* ckbCompStyle;
    QCheckBox* ckbShowAllCalcResult;
    QCheckBox* ckbFilterByCalcRes;
    QMenu* pm1;
    QSplitter* splMain;
    TZephraGrid* zqgComp;
    std::unique_ptr<TZephraDataProvider> zdpComp;
    // The toolbar's separators (the spacers), by number 1 to 8.
    QAction* RzSpacer[9] = {};

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void BuildControls();
    void LoadDisplayList();
    void ApplyDisplay(const QString& AText);
    void FillResultCombo();
    void SwitchView(TCaSubTotalTreeView* AView);
    void ItemFilter(TObject* AItem, bool& CanBind);
    void RebindReport();
    void SetQtyTitles();
    TCaCompSummaryList* DataList() const;
    // A tool-bar widget and its spacer.
    void SetToolVisible(QWidget* AWidget, QAction* ASpacer, bool AVisible);
    bool FormKeyDown(QKeyEvent* AEvent);
    void StopRunningBind();
    void ReportProviderText(int ARow, const QString& AFieldName, QString& AValue);
    void DetailProviderText(int ARow, const QString& AFieldName, QString& AValue);
    void LinkSumNote(const QString& AName, const QString& AQty);

    QStringList FSortList;
    std::unique_ptr<TPlainDataView> FPlainDataView;
    std::unique_ptr<TCaSubTotalTreeViewEx> FSubTotalViewEx;
    std::unique_ptr<TCaSubtotalTreeView_ShowAllCalcResult> FSubTotalViewShowAll;
    std::unique_ptr<TSimpleViewComp> FSimpleItemRoot;
    TCaSubTotalViewItem* FSelSTViewItem = nullptr;
    IImageForm* FImageForm = nullptr;
    ICaNoteImageForm* FNoteImageForm = nullptr;
    bool FNeedRefresh = false;
    int FSelectRow = 1;
    int FCaclIndex = -1;
    TCaProject* FCaProject = nullptr;
    std::unique_ptr<TFilterCondList> FFilterCondList;
    bool FIsFiltered = false;
    bool FUseCustomData = false;
    TCaCompSummaryList* FCustomData = nullptr;
    int FOldSort = 0;
    TObject* FCurComponent = nullptr;
    std::unique_ptr<TfrmSearch> frmSearch;
    std::unique_ptr<TCaBaseLocator> FBaseLocator;
    QString FCustomName;
    QString FLastDispalyText;
    bool FInDisplayChange = false;
    QHash<QWidget*, QAction*> FWidgetActions;
};
