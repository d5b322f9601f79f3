#pragma once
// The report windows the main window creates at start-up. The comparison outcome and the
// standard-answer window are stand-ins that keep the operations other windows call.
#include "BusiModel/foundation/ui/unCaObserverPanel.h"
#include "BusiModel/foundation/unCompSumListFormIntf.h"
#include "CommForm/fmThreadedShow.h"
#include "Forms/reports/unCaSummaryListTreeView.h"
#include "Forms/reports/unDmPrint.h"
#include <QDialog>
#include <QDomElement>
#include <QObject>
#include <QWidget>
#include <functional>
#include <memory>
#include <unordered_map>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class TCaLoadOrSavePrjResultData;
class TCaComparisonOutcomeList;
class TCaDocument;
class TCompDataView;
struct TCaLocateSummaryServices;
class QMenu;
class QToolBar;
class TCaBaseLocator;
class TCaCompSummary;
class TCaCompSummaryList;
class TCaProject;
class TFilterCondList;
class TObject;
class TZephraDataProvider;
class TZephraGrid;
class TfrmSearch;
class TfrmSelQDDE;
struct IImageForm;

// The component summary panel "汇总构件": the project's summaries as a tree by speciality over
// a grid of the selected summary's components. The tree is built on the panel's worker
// thread; from here a summary goes to the bill/quota selection workbench.
class TfrmCompSummaryList : public TfrmThreadedShow, public ICaFrmObserver, public ICompSumListForm {
    Q_OBJECT
public:
    explicit TfrmCompSummaryList(QWidget* AParent = nullptr);
    ~TfrmCompSummaryList() override;

    // A nil project is ignored.
    void initData(TObject* AProject);
    void clear();
    void SetImageForm(IImageForm* AForm) { FImageForm = AForm; }
    IImageForm* GetImageForm() const { return FImageForm; }
    void SetPrjQDDEForm(QWidget* AForm) { FPrjQDDEForm = AForm; }
    QWidget* GetPrjQDDEForm() const { return FPrjQDDEForm; }
    // The bill/quota selection workbench a summary is handed to.
    void SetSelQDDEForm(TfrmSelQDDE* AForm) { FSelQDDEForm = AForm; }
    // The main window's services for the reverse lookup.
    void SetLocateServices(std::weak_ptr<const TCaLocateSummaryServices> AServices) { FLocateServices = std::move(AServices); }
    // The upper grid's layout in "系统数据/窗体控件数据/frmCompSummaryList.xml"; failures leave it.
    void LoadGridState();
    void SaveGridState() const;
    static QString GridStateFileName();
    // The main window that relays the build's progress to this panel.
    void SetProgressTarget(QObject* ATarget) { FCompSummaryListView->SetProgressTarget(ATarget); }
    TCaSummaryBindFlags& BindFlags() { return FBindFlags; }
    TCaProject* GetProject() const { return FProject; }
    // Shows the panel on its dock; the owner sets it.
    std::function<void(QWidget* APanel)> OnShowOnDock;

    void UpdateFrm() override;
    bool NeedRefresh() override { return FNeedRefresh; }
    void LocateCompSummary(TObject* ASummary) override;

    void ShowSummaryData();
    // None for a group row and for rows above the data.
    TCaCompSummary* GetSummaryOfRow(int ARow) const;
    void ShowSummaryComps(TCaCompSummary* ASummary);
    TCaCompSummary* SelectedSummary() const { return FSelectSummary; }
    TCaSummaryListTreeView* TreeView() const { return FCompSummaryListView.get(); }

    // --- the threaded bind ----------------------------------------------------------------------
    void StartDataBind() override;
    void ThreadDataBind() override;
    void AfterDataBind() override;
    void WaitDataBind() override;

    // --- handlers ---------------------------------------------------------------------------------
    void ActionListUpdate();
    void actExpandAllExecute();
    void actCollapseAllExecute();
    void actMoveExecute(bool AUp);
    void actSelQDDEExecute();
    void actFilterExecute();
    void actClearFilterExecute();
    void actQueryExecute();
    void actExportExcelExecute();
    // The reverse lookup of the selected summary on its pages, the main window's tools put away.
    void actReverseLookupExecute();
    // A click on the upper grid's title of that column: the summaries sorted by its field, "▼"
    // descending and "▲" ascending in turn, the tree rebuilt at once.
    void TitleSort(int ACol);
    void SelectRow(int ARow);
    void UpdateMoveActions(int ARow);
    // A release over the lower grid's locate cell: that component on its page.
    void CompMouseUp(int ACol, int ARow);

    QToolBar* tbTools;
    QAction* actExpandAll;
    QAction* actCollapseAll;
    QAction* actMoveUp;
    QAction* actMoveDown;
    QAction* actSelQDDE;
    QAction* actExportSJQD;
    QAction* actClearFilter;
    QAction* actFilter;
    QAction* actQuery;
    QAction* actExportExcel;
    QAction* actReverseLookup;
    QComboBox* cbb1;
    TZephraGrid* zqgCompSummaryList;
    TZephraGrid* zqgComp;
    QMenu* pmReverseLookup;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void BuildControls();
    void ResetQtyColumns();
    void RowFilter(TObject* AItem, bool& CanBind) const;
    void RebindTree();

    TCaProject* FProject = nullptr;
    TCaCompSummaryList* FCompSummaryList = nullptr;
    std::unique_ptr<TZephraDataProvider> zdpCompSummaryList;
    std::unique_ptr<TZephraDataProvider> zdpComp;
    std::unique_ptr<TCaSummaryListTreeView> FCompSummaryListView;
    std::unique_ptr<TCaSummaryCompView> FpdvComp;
    std::unique_ptr<TFilterCondList> FFilterCondList;
    std::unique_ptr<TfrmSearch> frmSearch;
    std::unique_ptr<TCaBaseLocator> FBaseLocator;
    bool FIsFiltered = false;
    bool FShowValue = true;
    QString FCurSpec;
    int FSelectedRow = -1;
    TCaCompSummary* FSelectSummary = nullptr;
    IImageForm* FImageForm = nullptr;
    QWidget* FPrjQDDEForm = nullptr;
    TfrmSelQDDE* FSelQDDEForm = nullptr;
    std::weak_ptr<const TCaLocateSummaryServices> FLocateServices;
    bool FNeedRefresh = false;
    TCaSummaryBindFlags FBindFlags;
};

// The comparison outcome "工程比对结果展示": the open project's summaries beside those of a
// second project; a double click on a row runs the reverse lookup of its source summary.
class TfrmComparisonOutcome : public QWidget {
    Q_OBJECT
public:
    explicit TfrmComparisonOutcome(QWidget* AParent = nullptr);
    ~TfrmComparisonOutcome() override;
    // Reads the second project into ADoc (an empty document the caller frees) and compares the
    // open project with it; false, the contents unchanged, when it cannot.
    bool InitData(TCaDocument* ADoc, const QString& APrjFilePath);
    void Clear();
    // Shows the window again when it was hidden for a reverse lookup.
    void FormAppear();
    void SetImageForm(IImageForm* AForm) { FImageForm = AForm; }
    IImageForm* GetImageForm() const { return FImageForm; }
    // The main window's services for the reverse lookup.
    void SetLocateServices(std::weak_ptr<const TCaLocateSummaryServices> AServices) { FLocateServices = std::move(AServices); }
    // Makes the main window's document the model's open one again after the second was read.
    std::function<void()> OnReenterDocument;
    TCaComparisonOutcomeList* OutcomeList() const { return FComparisonOutcomeList.get(); }
    bool IsLocateSummary() const { return FIsLocateSummary; }
    // The reverse lookup of the grid row's source summary.
    void LocateRow(int ARow);
    void ApplyShowMode();
    void actRefreshExecute();
    void actExportToExcelExecute();

    QLabel* lblHint;
    QComboBox* cbbShowModel;
    QAction* actExportToExcel;
    QAction* actRefresh;
    TZephraGrid* zqgComparisonOutcome;

protected:
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void BindGrid();

    std::unique_ptr<TCaComparisonOutcomeList> FComparisonOutcomeList;
    std::unique_ptr<TZephraDataProvider> zdpComparisonOutcome;
    std::unique_ptr<TCompDataView> FDataView;
    IImageForm* FImageForm = nullptr;
    std::weak_ptr<const TCaLocateSummaryServices> FLocateServices;
    bool FIsLocateSummary = false;
};

// The standard-answer window "标准答案设置与导出", shown modally (unFrmAnswerSetAndExport.cpp):
// the grading document of the open project as four check trees, one per section, whose ticks
// and scores are saved as "评分内容.xml" in the project folder; "导出" also writes the
// standard answer.
class TfrmAnswerSetAndExport : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAnswerSetAndExport(QWidget* AParent = nullptr);
    ~TfrmAnswerSetAndExport() override;

    // The grading document the trees show; loaded settings are matched against it.
    TCaLoadOrSavePrjResultData* ResultData() const { return FResultData.get(); }
    QTreeWidgetItem* SelectedNode() const { return FSelectedNode; }
    QTreeWidget* CurCheckTree() const { return FCurCheckTree; }
    // The score a node carries; 0 for a node without one.
    double NodeScore(const QTreeWidgetItem* ANode) const;

    void FormShow();
    void RzTabControl1Change();
    bool RefreshScoreLabels();
    void SetNodeScore(QTreeWidgetItem* ANode, double AValue);
    void AddScoreToAncestors(QTreeWidgetItem* ANode, double ADelta, bool AStopAtUnticked);
    // The sum of the scores of the ticked nodes without children.
    double TickedLeafScore(const QTreeWidget* ATree) const;
    // Empty when the text is good, else the message for the user.
    QString CheckDegreeText() const;
    void RzNumericEdit1KeyPress(QChar AKey);
    void btnOKClick();
    void btnExportClick();
    void btnCancleClick();

    QTabBar* RzTabControl1;
    QTreeWidget* RzCTFloorSetting;
    QTreeWidget* RzCTLoop;
    QTreeWidget* RzCTCompSum;
    QTreeWidget* RzCTFarSum;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* lbCurTabPoint;
    QLineEdit* RzNumericEdit1;
    QLabel* lbDegree;
    QLineEdit* lbledtDegree;
    QLineEdit* Edit1;
    QPushButton* btnExport;
    QPushButton* btnOK;
    QPushButton* btnCancle;

protected:
    void showEvent(QShowEvent* AEvent) override;
    void hideEvent(QHideEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    struct TNodeRecord {
        double Score = 0;
        QDomElement Element;
        // False while the score stands for a "Point" text that is no number.
        bool Numeric = true;
    };
    void LoadGradeSettings();
    void ClearTrees();
    void BuildTrees();
    void AddElementToTree(QTreeWidget* ATree, QTreeWidgetItem* ANode, const QDomElement& AElement);
    void AttachNodeScore(QTreeWidgetItem* ANode, const QDomElement& AElement);
    void RenewNodeText(QTreeWidgetItem* ANode);
    bool InComponentSection(const QTreeWidgetItem* ANode) const;
    void RzCTFloorSettingStateChange(QTreeWidgetItem* ANode);
    void WriteTreesToXml();
    // Saves the settings; false (after telling the user) when they could not be written.
    bool ConfirmSettings();
    QString SaveFolder() const;
    QTreeWidget* TreeOfTab(int AIndex) const;

    std::unique_ptr<TCaLoadOrSavePrjResultData> FResultData;
    QTreeWidgetItem* FSelectedNode = nullptr;
    QTreeWidget* FCurCheckTree = nullptr;
    std::unordered_map<const QTreeWidgetItem*, TNodeRecord> FRecords;
    // The tick each node had when last seen, to tell a change from what it was.
    std::unordered_map<const QTreeWidgetItem*, int> FStates;
    bool FBuilding = false;
};

// The print preview "打印预览" lives in its own unit.
#include "Forms/reports/unFrmReportPreview.h"
