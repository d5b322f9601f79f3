#pragma once
// The bill/quota selection workbench "选择清单/定额": the project's summaries as a tree on the
// left, the quantity lines of the current summary and the bill and quota libraries to pick
// from on the right. It connects to the two library databases of the project and follows the
// project as one of its observers.
#include "BusiModel/foundation/unBaseDataView.h"
#include <QComboBox>
#include <QSqlDatabase>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSplitter;
class QTabWidget;
class QTableView;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;
class TCaCompSummary;
class TCaCompSummaryList;
class TCaProject;
class TCaQDDEItemList;
class TCaSelQDDESummaryView;
class TframSearch;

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

private:
    void BuildLayout();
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
    std::unique_ptr<TCaSelQDDESummaryView> FSummaryView;
    // The tree widget's item of each row of the summary view, in row order.
    QList<QTreeWidgetItem*> FRowItems;
    bool FFilling = false;
};
