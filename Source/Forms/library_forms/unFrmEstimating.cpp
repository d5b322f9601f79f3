/*
 * Shows a project's components and quantities as a tree table and keeps the picked row and the
 * project's current component in step. UpdateFrm leads through Reload to a threaded pass:
 * StartDataBind stops an older build, ThreadDataBind builds the tree in the view, and
 * AfterDataBind binds it to the grid, selects the current row and marks rows. The grid's callbacks
 * ask FBaseItemCompDataView for the item behind a row to settle text, level and colours. Because
 * rows point at components, Clear and StopUpdate wait for the build to end before they drop the
 * tree.
 */
#include "Forms/library_forms/unFrmEstimating.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/component_sets/ui/unSetHiberarchy.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/data/unCaHiberachy.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/estimating/unCaEstimatingTreeView.h"
#include "CommForm/unCaBaseLocator.h"
#include "CommForm/unFrmSearch.h"
#include "Drawing/controller/unCaClipBoard.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "CommForm/unZephraGrid.h"
#include "CommForm/unZephraGridExport.h"
#include "CommForm/unZephraGridState.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include "BusiModel/geometry/unBitmap32.h"
#include <QAction>
#include <QTimer>
#include <QPainter>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QThread>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
using TViewItem = unCaEstimatingTreeView::TCaBaseViewItem;
namespace est = unCaEstimatingTreeView;

// Stays the last entry of cbb1 and is recognised by its text; the loops and index sums over the
// box rely on that place.
const QString CustomEntry = QStringLiteral("自定义层次展示");
const QColor PanelColor(255, 214, 163);
// This colour and the one for odd rows are used both by the cell callback and by DrawKindCell,
// which paints its own background and has to blend in with the rest of the row.
const QColor CurrentColor(169, 178, 202);
const QColor OddRowColor(232, 255, 255);

struct TColumnDef {
    const char* Field;
    const char* Title;
    int Width;
    bool Shown;
};
// The grid's fields in order; the hidden ones keep a width of their own.
const TColumnDef Columns[] = {
    {"Index", "序号", 30, true},         {"Name", "名称", 223, true},
    {"DigitizerType", "图形信息", 71, true}, {"Notes", "说明", 100, true},
    {"DigitalResult", "数字化结果", 100, false}, {"Loop", "系统编号", 100, true},
    {"Location", "位置", 100, true},      {"DisPlayTotalQty", "工程量", 131, true},
    {"DisPlayQty", "单层工程量", 141, true}, {"FloorNum", "层数", 68, true},
    {"Units", "单位", 60, false},         {"TotalQty", "工程量", 100, false},
    {"Qty", "单层工程量", 100, false},
};

// Tells a component that has calculation results from one that has none yet, so that ProviderText
// can keep a calculated zero and blank an uncalculated one.
bool HasCalcResult(TCaComponent* AComp)
{
    QList<TObject*> params;
    AComp->GetParamList()->GetParamlistByGroup(ParamGroupCalcResult, &params, false);
    return !params.isEmpty();
}
} // namespace

// === the layout file ===============================================================================

QByteArray WriteEstimatingGridState(const QString& AGridText)
{
    // The two names have to match those in ReadEstimatingGridStateFile, or a saved layout is not
    // found again.
    return WriteGridStateXml(QStringLiteral("构件"), QStringLiteral("zdgEstimating"), AGridText);
}

bool ReadEstimatingGridStateFile(const QString& AFileName, QString& AGridText, QString* AError)
{
    return ReadGridStateXmlFile(AFileName, QStringLiteral("构件"), QStringLiteral("zdgEstimating"), AGridText, AError);
}

QString TfrmEstimating::GridStateFileName() { return SysDataPath() + QStringLiteral("窗体控件数据/frmEstimating.xml"); }

QString TfrmEstimating::HiberarchyFileName() { return SysDataPath() + QStringLiteral("HiberarchyShow.xml"); }

// A missing file, a failed read, an empty text and an exception all end the same way: the columns
// stay as BuildControls made them.
void TfrmEstimating::LoadGridState()
{
    try {
        const QString file = GridStateFileName();
        QString text;
        if (QFileInfo::exists(file) && ReadEstimatingGridStateFile(file, text) && !text.isEmpty())
            (void)zdgEstimating->StringToGridData(text);
    } catch (...) {
        // The grid keeps its design layout.
    }
}

void TfrmEstimating::SaveGridState() const
{
    // The destructor calls this, and an exception leaving a destructor would end the program, so
    // everything is caught here.
    try {
        const QString file = GridStateFileName();
        if (QDir().mkpath(QFileInfo(file).absolutePath()))
            (void)AtomicWriteFile(file, WriteEstimatingGridState(zdgEstimating->GridDataToString()));
    } catch (...) {
        // Skipped: the next start uses the design layout.
    }
}

// === creation ======================================================================================

TfrmEstimating::TfrmEstimating(QWidget* AParent)
    : TfrmThreadedShow(AParent), FBaseItemCompDataView(std::make_unique<TCaEstimatingTreeView>())
{
    setObjectName(QStringLiteral("TfrmEstimating"));
    setWindowTitle(QStringLiteral("构件表"));
    BuildControls();
    BuildCommands();
    // The view gets the addresses of the form's own flags, so a Stop raised by StartDataBind or
    // WaitDataBind is seen by a build that is running.
    FBaseItemCompDataView->SetThreadFlags(&Flags().Stop, &Flags().Busy, &Flags().Aborted);
    // Comes after BuildControls, which creates the grid and the provider that are linked here to
    // the view.
    LinkGridToView(zdgEstimating, zdpEstimating.get(), FBaseItemCompDataView.get());
    FillHiberarchyBox();
    // Runs last because it uses the actions and cbb1 without null tests. With no project bound yet
    // it disables them.
    actlstUpdate();
}

TfrmEstimating::~TfrmEstimating()
{
    // The layout is saved while the grid still has its columns and provider. The worker is ended
    // before the view is unlinked, since the worker builds in that view.
    SaveGridState();
    if (FClipBoard)
        FClipBoard->OnAfterPasteItemAssign = nullptr;
    EndWorker();
    UnlinkGridFromView(zdgEstimating, zdpEstimating.get(), FBaseItemCompDataView.get());
    // The provider is a member and is destroyed before the grid, which goes with the child widgets
    // in the base destructor. Detaching it keeps the grid from holding a dead pointer in between.
    zdgEstimating->SetProvider(nullptr);
}

void TfrmEstimating::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pgcEstimating = new QTabWidget(this);
    pgcEstimating->setObjectName(QStringLiteral("pgcEstimating"));
    // With its tab bar hidden the single page looks like a plain panel.
    pgcEstimating->tabBar()->hide();
    layout->addWidget(pgcEstimating);
    auto* sheet = new QWidget(pgcEstimating);
    sheet->setObjectName(QStringLiteral("tsEstimating"));
    pgcEstimating->addTab(sheet, QStringLiteral("算量结果"));
    auto* sheetLayout = new QVBoxLayout(sheet);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    sheetLayout->setSpacing(0);

    Panel1 = new QWidget(sheet);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(35);
    Panel1->setAutoFillBackground(true);
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, PanelColor);
    Panel1->setPalette(pal);
    auto* top = new QHBoxLayout(Panel1);
    top->setContentsMargins(2, 2, 2, 2);
    ToolBar1 = new QToolBar(Panel1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    top->addWidget(ToolBar1);
    lblHiberarchy = new QLabel(QStringLiteral("层次结构展示"), Panel1);
    lblHiberarchy->setObjectName(QStringLiteral("lblHiberarchy"));
    top->addWidget(lblHiberarchy);
    cbb1 = new QComboBox(Panel1);
    cbb1->setObjectName(QStringLiteral("cbb1"));
    cbb1->setEditable(false);
    cbb1->setMinimumWidth(180);
    top->addWidget(cbb1);
    top->addStretch(1);
    sheetLayout->addWidget(Panel1);

    const auto newAction = [this](const char* AName, const char* AHint) {
        auto* action = new QAction(QString::fromUtf8(AHint), this);
        action->setObjectName(QString::fromLatin1(AName));
        action->setToolTip(QString::fromUtf8(AHint));
        return action;
    };
    actExpand = newAction("actExpand", "展开");
    actCollapse = newAction("actCollapse", "折叠");
    actLocate = newAction("actLocate", "反查图元");
    actExport = newAction("actExport", "导出到excel");
    for (QAction* action : {actExpand, actCollapse, actLocate, actExport})
        ToolBar1->addAction(action);

    zdgEstimating = new TZephraGrid(sheet);
    zdgEstimating->setObjectName(QStringLiteral("zdgEstimating"));
    zdgEstimating->SetGridViewState(gvTreeGrid);
    zdgEstimating->SetFixedCols(1);
    zdgEstimating->SetDefaultRowHeight(18);
    zdgEstimating->SetOptions(zdgEstimating->Options() | goColSizing | goColMoving | goRangeSelect);
    // Column 1 is "Name", right after the fixed "Index" column, so the expand marks stand beside
    // the names.
    zdgEstimating->SetDrawExpandCellCol(1);
    zdpEstimating = std::make_unique<TZephraDataProvider>(QStringLiteral("zdpEstimating"), QStringLiteral("frmEstimating"));
    // Provider field and grid column are made in pairs under the same field name; that name is how
    // a column finds its text. Hidden columns are added as well, so their fields can be asked for
    // like the others.
    for (const TColumnDef& def : Columns) {
        zdpEstimating->AddField(QString::fromLatin1(def.Field));
        TZephraColumn* column =
            zdgEstimating->AddColumn(QString::fromLatin1(def.Field), QString::fromUtf8(def.Title), def.Width);
        column->SetCanEdit(false);
        column->SetVisible(def.Shown);
        if (QLatin1String(def.Field) == QLatin1String("Index"))
            column->SetReadOnly(true);
    }
    sheetLayout->addWidget(zdgEstimating, 1);

    pmEstimating = new QMenu(this);
    pmEstimating->setObjectName(QStringLiteral("pmEstimating"));
    actLocate->setText(QStringLiteral("反查图元"));
    pmEstimating->addAction(actLocate);

    connect(actExpand, &QAction::triggered, this, [this] { actExpandExecute(); });
    connect(actCollapse, &QAction::triggered, this, [this] { actCollapseExecute(); });
    connect(actLocate, &QAction::triggered, this, [this] { actLocateExecute(); });
    connect(actExport, &QAction::triggered, this, [this] { actExportExecute(); });
    // activated fires only for a user's choice, unlike currentIndexChanged. FillHiberarchyBox and
    // cbb1Change can therefore set the index in code without starting another change.
    connect(cbb1, qOverload<int>(&QComboBox::activated), this, [this](int) { cbb1Change(); });

    // Fires for moves made in code too; FFollowingModel tells GridSelectCell which kind it is.
    zdgEstimating->OnAfterSelectCell = [this](TZephraGrid*, int, int, int, int ARow) { GridSelectCell(ARow); };
    zdpEstimating->OnGetProviderText = [this](TObject*, int ARow, const QString& AField, QString& AValue, int&) {
        ProviderText(ARow, AField, AValue);
    };
    zdpEstimating->OnGetProviderRowDataObjLayer = [this](TObject*, int ARow, int& ALayer) { RowLayer(ARow, ALayer); };
    zdgEstimating->OnGetCellParams = [this](TZephraGrid* AGrid, int ACol, int ARow, const QString& AField, QFont& AFont,
                                            QColor& AFontColor, QColor& ABackground) {
        // Runs first, so the colours set below win for data rows; title rows return early and keep
        // what the rules gave them.
        ApplyGridColorRules(AGrid, ACol, ARow, AField, AFont, AFontColor, ABackground);
        if (ARow < AGrid->TitleRows())
            return;
        // Grid rows count the title rows and provider rows do not, so the row has to be converted
        // before the view is asked for its item.
        const int providerRow = AGrid->RawToProviderRow(ARow);
        auto* rowItem = dynamic_cast<TCaBaseItem*>(FBaseItemCompDataView->GetItem(providerRow));
        if (ARow == AGrid->Row() || (rowItem && rowItem->GetSelected()))
            ABackground = CurrentColor;
        else
            ABackground = ARow % 2 ? OddRowColor : QColor(Qt::white);
        CellParams(AGrid->RawToProviderRow(ARow), AField, AFontColor, ABackground);
    };
    zdgEstimating->OnDrawCell = [this](TZephraGrid* AGrid, int ACol, int ARow, const QRect& ARect, TGridDrawState) {
        DrawKindCell(AGrid, ACol, ARow, ARect);
    };
    zdgEstimating->OnMouseUp = [this](TZephraBaseGrid* ASender, Qt::MouseButton AButton, Qt::KeyboardModifiers, int X,
                                      int Y) {
        if (AButton == Qt::RightButton)
            pmEstimating->popup(ASender->viewport()->mapToGlobal(QPoint(X, Y)));
    };
}

// === binding to a project ============================================================================

bool TfrmEstimating::InitData(TObject* AProject)
{
    FProject = dynamic_cast<TCaProject*>(AProject);
    actlstUpdate();
    Reload();
    return true;
}

// Releases the project. The worker is stopped before anything else, as it could still be reading
// the component list that is taken away here.
void TfrmEstimating::Clear()
{
    WaitDataBind();
    FSelectedRow = -1;
    FSelectComp = nullptr;
    FProject = nullptr;
    FBaseItemCompDataView->SetSelectedComp(nullptr);
    FBaseItemCompDataView->SetDataObject(nullptr);
    // Binding keeps the last built tree unless a new one was prepared: an empty one is, so no
    // row keeps pointing into the closed project.
    FBaseItemCompDataView->PrepareData();
    zdpEstimating->DataBind();
    zdgEstimating->RefreshData();
    actlstUpdate();
}

// Asks for a fresh table and picks one of three ways: put off while an undo step runs, remembered
// in FNeedRefresh while the form cannot be seen, or started at once by Reload.
void TfrmEstimating::UpdateFrm()
{
    // An undo or redo step that frees components is under way: the table is built after it.
    if (TCaUndoCommandList::GetInstance().GetStepping()) {
        QueueReload(50);
        return;
    }
    if (!CanBeSeen()) {
        FNeedRefresh = true;
        return;
    }
    FNeedRefresh = false;
    Reload();
}

// Empties the table at once, ahead of a change that may free components: the build is stopped, the
// built tree is discarded, and the grid is bound again so that it draws no row of the old tree.
void TfrmEstimating::StopUpdate()
{
    WaitDataBind();
    FBaseItemCompDataView->DiscardBuilt();
    zdpEstimating->DataBind();
    zdgEstimating->RefreshData();
    // Queued: the change that asked for the stop runs first.
    QueueReload(0);
}

void TfrmEstimating::QueueReload(int ADelayMs)
{
    // One pending reload is enough, so further requests join it. A request with a delay of 0 then
    // waits for the timer already set, even if that one was started with 50.
    if (FReloadQueued)
        return;
    FReloadQueued = true;
    // With the form as its context the timer call is dropped if the form is destroyed first.
    QTimer::singleShot(ADelayMs, this, [this] {
        // Cleared before UpdateFrm is called, because UpdateFrm queues again while a step is still
        // under way and would otherwise be turned away.
        FReloadQueued = false;
        if (FProject && (FBaseItemCompDataView->IsDiscarded() || TCaUndoCommandList::GetInstance().GetStepping()))
            UpdateFrm();
    });
}

void TfrmEstimating::Reload()
{
    if (cbb1->currentIndex() < 0)
        FillHiberarchyBox();
    TCaComponentList* list = FProject ? FProject->GetCaComponentList() : nullptr;
    if (!list)
        return;
    // Has to be set before the pass starts: SelectCurrentRow later asks the view for the row of
    // this component.
    FBaseItemCompDataView->SetSelectedComp(list->GetCurrentCaComponent());
    BeginShowData();
}

// === the threaded refresh ==============================================================================

void TfrmEstimating::StartDataBind()
{
    // A running build is asked to stop; a request it has not taken yet is waited for, so that
    // the build stops at its next component and the next pass starts afresh.
    while (Flags().Busy.load() == 1) {
        // exchange returns the earlier value. 0 means this call has just raised the request, so
        // the loop can end; 1 means an older request is still waiting, so it yields and tries
        // again until that one is taken or Busy drops.
        if (Flags().Stop.exchange(1) == 0)
            break;
        QThread::yieldCurrentThread();
    }
    TfrmThreadedShow::StartDataBind();
}

void TfrmEstimating::ThreadDataBind()
{
    // Clears what an earlier, stopped pass may have left, before the new build starts.
    Flags().Aborted.store(0);
    FBaseItemCompDataView->SetDataObject(FProject ? FProject->GetCaComponentList() : nullptr);
    // Only the view is filled here and the grid is not touched; binding and drawing wait for
    // AfterDataBind.
    FBaseItemCompDataView->PrepareData();
    TfrmThreadedShow::ThreadDataBind();
}

void TfrmEstimating::AfterDataBind()
{
    ++FCompletedPasses;
    // Binding comes first, since the row count that SelectCurrentRow checks depends on it. The
    // marks come last and survive the row move, because GridSelectCell does not clear them while
    // it follows the model.
    zdpEstimating->DataBind();
    zdgEstimating->RefreshData();
    SelectCurrentRow();
    MarkClickSetRows();
    TfrmThreadedShow::AfterDataBind();
}

void TfrmEstimating::WaitDataBind()
{
    // Raised before the base class waits, so that a running build can stop early instead of the
    // wait lasting for the whole list.
    Flags().Stop.exchange(1);
    TfrmThreadedShow::WaitDataBind();
}

void TfrmEstimating::SelectCurrentRow()
{
    try {
        if (zdgEstimating->RowCount() <= zdgEstimating->TitleRows())
            return;
        // Row 0 is the title, so the result is held between 1 and the last row: with 9 grid rows,
        // 12 becomes 8 and anything below 1 becomes 1.
        const int row = std::max(1, FBaseItemCompDataView->GetRowForSelectedComponent());
        // Showing the current component's row is no pick of the user's: row 1, a group row when
        // nothing is current, would otherwise clear the current set the user just chose.
        const bool wasFollowing = FFollowingModel;
        FFollowingModel = true;
        zdgEstimating->MoveColRow(1, std::min(row, zdgEstimating->RowCount() - 1), true, true);
        FFollowingModel = wasFollowing;
    } catch (...) {
        // The selection stays where it was.
    }
}

// Does the work of a pass directly in the caller's thread. With NeedGetData false the tree already
// built is bound again, which is enough when only the open and closed nodes have changed.
void TfrmEstimating::RefreshView(bool NeedGetData)
{
    if (cbb1->currentIndex() < 0)
        FillHiberarchyBox();
    TCaComponentList* list = FProject ? FProject->GetCaComponentList() : nullptr;
    if (!list)
        return;
    FBaseItemCompDataView->SetSelectedComp(list->GetCurrentCaComponent());
    FBaseItemCompDataView->SetDataObject(list);
    if (NeedGetData)
        FBaseItemCompDataView->PrepareData();
    zdpEstimating->DataBind();
    zdgEstimating->RefreshData();
    SelectCurrentRow();
    MarkClickSetRows();
}

// Works once per click: the clicked set is cleared at the end, so the next refresh does not mark
// its rows again.
void TfrmEstimating::MarkClickSetRows()
{
    auto* sets = FProject ? dynamic_cast<TCaComponentSetList*>(FProject->GetComponentSetList()) : nullptr;
    if (!sets)
        return;
    // The set the pages panel last clicked: its components drawn on the current page are marked.
    if (TCaComponentSet* clicked = sets->GetCurrentClickCompSet()) {
        auto* pages = dynamic_cast<TCaBluePrintList*>(FProject->GetBluePrintList());
        TCaBluePrint* page = pages ? pages->GetCurrent() : nullptr;
        const QString pagePath = page ? page->GetIDPath() : QString();
        // An empty page path ends the loop at once. Without that test startsWith would be true for
        // each section and mark components of other pages.
        for (int i = 0; !pagePath.isEmpty() && i < FBaseItemCompDataView->Count(); ++i) {
            auto* item = dynamic_cast<TViewItem*>(FBaseItemCompDataView->GetItem(i));
            auto* comp = item && item->GetCode() == est::ComponentCode ? dynamic_cast<TCaComponent*>(item->GetDataObject()) : nullptr;
            // Skips group rows, components with type code 0, for which DrawKindCell draws no mark,
            // and components of other sets.
            if (!comp || item->GetDigitizerTypeCode() == 0 || dynamic_cast<TCaComponentSet*>(comp->GetComponentSet()) != clicked)
                continue;
            // One section on the page is enough to mark the row, so the search stops at the first
            // hit.
            TCaSectionShapeList* sections = comp->GetSectionShapeList();
            for (int k = 0; sections && k < sections->Count(); ++k)
                if (sections->GetSection(k)->GetBluePrintID().startsWith(pagePath)) {
                    item->SetSelected(true);
                    break;
                }
        }
        zdgEstimating->viewport()->update();
    }
    sets->SetCurrentClickCompSet(nullptr);
}

// === rows =============================================================================================

TCaBaseItem* TfrmEstimating::GetViewItem(int ARow) const
{
    return dynamic_cast<TCaBaseItem*>(FBaseItemCompDataView->GetItem(zdgEstimating->RawToProviderRow(ARow)));
}

TCaBaseItem* TfrmEstimating::GetSelectedObj() const { return FSelectedRow < 0 ? nullptr : GetViewItem(FSelectedRow); }

TCaComponent* TfrmEstimating::ComponentOfRow(int AProviderRow) const
{
    auto* item = dynamic_cast<TViewItem*>(FBaseItemCompDataView->GetItem(AProviderRow));
    return item && item->GetCode() == est::ComponentCode ? dynamic_cast<TCaComponent*>(item->GetDataObject()) : nullptr;
}

// Searches the view's rows in order and returns a grid row, ready for moving the cursor. A null
// component, or one with no row of its own, gives -1.
int TfrmEstimating::RowOfComponent(const TObject* AComponent) const
{
    for (int i = 0; AComponent && i < FBaseItemCompDataView->Count(); ++i)
        if (ComponentOfRow(i) == AComponent)
            return zdgEstimating->ProviderToRawRow(i);
    return -1;
}

// AValue is adjusted in place: where no case below applies, the text it came with stays.
void TfrmEstimating::ProviderText(int ARow, const QString& AField, QString& AValue)
{
    if (AField == QLatin1String("Index")) {
        // Provider rows start at 0, so the first row is shown as 1.
        AValue = QString::number(ARow + 1);
        return;
    }
    auto* item = dynamic_cast<TViewItem*>(FBaseItemCompDataView->GetItem(ARow));
    if (!item)
        return;
    if (item->GetCode() != est::ComponentCode) {
        if (AField == QLatin1String("DigitizerType") || AField == QLatin1String("FloorNum"))
            AValue.clear();
        return;
    }
    auto* comp = dynamic_cast<TCaComponent*>(item->GetDataObject());
    // With results present every figure stands as it is. Without them the floor count and a
    // quantity of "0" are blanked, so that a component not yet calculated does not look like one
    // that came out as zero.
    if (!comp || HasCalcResult(comp))
        return;
    if (AField == QLatin1String("FloorNum"))
        AValue.clear();
    else if ((AField == QLatin1String("TotalQty") || AField == QLatin1String("Qty")) &&
             AValue.compare(QLatin1String("0"), Qt::CaseInsensitive) == 0)
        AValue.clear();
}

void TfrmEstimating::RowLayer(int ARow, int& ALayer)
{
    auto* item = dynamic_cast<TViewItem*>(FBaseItemCompDataView->GetItem(ARow));
    if (!item || item->GetCode() == est::ComponentCode || !FProject)
        return;
    // The level of a group row is the place of its code in the chosen hierarchy: with the levels
    // A, B, C a row with code B gets layer 1. Component rows and unknown codes keep the layer
    // passed in.
    const int at = FProject->GetCompBusiType()->GetHiberarchyList().indexOf(item->GetCode());
    if (at >= 0)
        ALayer = at;
}

void TfrmEstimating::CellParams(int ARow, const QString& AField, QColor& AFontColor, QColor&)
{
    // Set for each cell first, so that the red of an error does not carry over.
    AFontColor = Qt::black;
    if (AField != QLatin1String("DisPlayTotalQty") && AField != QLatin1String("DisPlayQty"))
        return;
    auto* item = dynamic_cast<TViewItem*>(FBaseItemCompDataView->GetItem(ARow));
    // An error text in either quantity turns both quantity cells of the row red.
    if (item && item->GetCode() == est::ComponentCode &&
        (item->GetDisPlayTotalQty().contains(QStringLiteral("错误")) || item->GetDisPlayQty().contains(QStringLiteral("错误"))))
        AFontColor = Qt::red;
}

void TfrmEstimating::DrawKindCell(TZephraGrid* AGrid, int ACol, int ARow, const QRect& ARect)
{
    QPainter* canvas = AGrid->Canvas();
    const TZephraColumn* column = AGrid->GetColumn(ACol);
    // The column is found by its field name because the user can move columns, which makes its
    // index unreliable.
    if (!canvas || ARow < AGrid->TitleRows() || !column || column->FieldName() != QLatin1String("DigitizerType"))
        return;
    auto* item = dynamic_cast<TViewItem*>(FBaseItemCompDataView->GetItem(AGrid->RawToProviderRow(ARow)));
    auto* comp = item && item->GetCode() == est::ComponentCode ? dynamic_cast<TCaComponent*>(item->GetDataObject()) : nullptr;
    if (!comp)
        return;
    const int kind = item->GetDigitizerTypeCode();
    // Other codes have no mark, and the cell stays as the grid drew it.
    if (kind < 1 || kind > 4)
        return;
    // The kind's mark in a square at the left edge, the drawing colour in a box at the right.
    canvas->save();
    const bool current = ARow == AGrid->Row() || item->GetSelected();
    // Covers what the grid has drawn in the cell but leaves the last pixel column and row free,
    // where the grid line runs.
    canvas->fillRect(ARect.adjusted(0, 0, -1, -1), current ? CurrentColor : ARow % 2 ? OddRowColor : QColor(Qt::white));
    canvas->setRenderHint(QPainter::Antialiasing);
    // The mark takes a square of the smaller side, inset by 3: in a cell of 71 x 18 that is 12 x
    // 12 at the left, with a colour box 18 wide and 12 high at the right.
    const int side = std::min(ARect.width(), ARect.height());
    const QRectF mark = QRectF(ARect.left(), ARect.top(), side, side).adjusted(3, 3, -3, -3);
    canvas->setPen(QPen(QColor(0, 0, 160), 1.5));
    switch (kind) {
    case 1: canvas->setBrush(QColor(0, 0, 160)); canvas->drawEllipse(mark.center(), 2.5, 2.5); break;
    case 2: canvas->drawLine(mark.bottomLeft(), mark.topRight()); break;
    case 3:
        canvas->drawPolyline(QPolygonF({mark.bottomLeft(), QPointF(mark.center().x(), mark.top()), mark.bottomRight()}));
        break;
    // Only code 4 gets here, as the range was tested above.
    default: canvas->setBrush(QColor(0, 0, 160, 60)); canvas->drawRect(mark); break;
    }
    canvas->setRenderHint(QPainter::Antialiasing, false);
    const QRect box(ARect.right() - 20, ARect.top() + 3, 18, ARect.height() - 6);
    canvas->fillRect(box, ToQColor(Color32(comp->GetDigitizerColor())));
    canvas->setPen(Qt::black);
    canvas->setBrush(Qt::NoBrush);
    canvas->drawRect(box);
    // Gives the canvas back with its old pen, brush and render hint, which the cells drawn next
    // rely on.
    canvas->restore();
}

// === commands ==========================================================================================

void TfrmEstimating::FillHiberarchyBox()
{
    // Fills the box with the stored presets followed by the custom entry, then selects the preset
    // that equals the project's hierarchy.
    THiberarchyShow presets;
    (void)presets.LoadFromFile(HiberarchyFileName());
    cbb1->clear();
    cbb1->addItems(presets.HiberarchyList());
    cbb1->addItem(CustomEntry);
    // No entry is selected unless one matches. Reload and RefreshView read an index below 0 as a
    // sign to fill the box again.
    cbb1->setCurrentIndex(-1);
    if (FProject) {
        const QString current = FProject->GetCompBusiType()->GetHiberarchyList().join(QLatin1Char(','));
        // The bound leaves out the last entry, the custom one, which is not a hierarchy.
        for (int i = 0; i + 1 < cbb1->count(); ++i)
            if (cbb1->itemText(i) == current) {
                cbb1->setCurrentIndex(i);
                break;
            }
    }
}

// Applies the chosen hierarchy to the project and refreshes the table. A preset is its own data:
// "A,B" splits into the levels A and B. The custom entry asks for the levels; if that is cancelled
// the hierarchy stays as it was, though the refresh still runs.
void TfrmEstimating::cbb1Change()
{
    if (!FProject)
        return;
    TCaCompBusiType* types = FProject->GetCompBusiType();
    const QString chosen = cbb1->currentText();
    if (chosen != CustomEntry) {
        types->SetHiberarchyList(chosen.split(QLatin1Char(','), Qt::SkipEmptyParts));
    } else {
        QStringList levels = types->GetHiberarchyList();
        bool accepted = false;
        // A hook, when set, stands in for the dialog and changes levels through its reference.
        if (OnExecHiberarchy) {
            accepted = OnExecHiberarchy(levels);
        } else {
            TfrmSetHiberarchy dialog(this);
            dialog.InitData(levels);
            accepted = dialog.exec() == QDialog::Accepted;
            if (accepted)
                levels = dialog.GetHiberarchyList();
        }
        if (accepted) {
            types->SetHiberarchyList(levels);
            const QString text = levels.join(QLatin1Char(','));
            const int existing = cbb1->findText(text);
            // A hierarchy already in the box is selected instead of added twice; the second test
            // keeps the custom entry from counting as a match.
            if (existing >= 0 && existing + 1 < cbb1->count()) {
                cbb1->setCurrentIndex(existing);
            } else {
                // Inserted just before the custom entry: with 4 entries it goes to index 3, the
                // count becomes 5, and 5 - 2 selects it.
                cbb1->insertItem(cbb1->count() - 1, text);
                cbb1->setCurrentIndex(cbb1->count() - 2);
                // The presets are read again before the new one is appended, so that saving keeps
                // those already in the file.
                THiberarchyShow presets;
                (void)presets.LoadFromFile(HiberarchyFileName());
                presets.HiberarchyList().append(text);
                (void)presets.SaveToFile(HiberarchyFileName());
            }
        }
    }
    UpdateFrm();
}

// Handles a move of the grid cursor. A user's pick is passed on to the project as its current
// component and set; a move made while following the model only updates FSelectComp and
// FSelectedRow.
void TfrmEstimating::GridSelectCell(int ARow)
{
    // A user's pick ends the marks set by MarkClickSetRows; a move made in code keeps them.
    if (!FFollowingModel)
        for (int i = 0; i < FBaseItemCompDataView->Count(); ++i)
            if (auto* row = dynamic_cast<TViewItem*>(FBaseItemCompDataView->GetItem(i)); row && row->GetCode() == est::ComponentCode)
                row->SetSelected(false);
    FSelectComp = nullptr;
    // Has to be set before GetSelectedObj, which reads it to find the item.
    FSelectedRow = ARow;
    zdgEstimating->viewport()->update();
    auto* item = dynamic_cast<TViewItem*>(GetSelectedObj());
    if (!item || !FProject)
        return;
    // Returning here keeps a refresh from writing back to the project and notifying observers,
    // which could start the next refresh.
    if (FFollowingModel) {
        if (item->GetCode() == est::ComponentCode)
            FSelectComp = dynamic_cast<TCaComponent*>(item->GetDataObject());
        return;
    }
    TCaComponentList* list = FProject->GetCaComponentList();
    auto* sets = dynamic_cast<TCaComponentSetList*>(FProject->GetComponentSetList());
    const auto clearCurrent = [&] {
        list->SetCurrentCaComponent(nullptr);
        if (sets)
            sets->SetCurrentCompSet(nullptr);
    };
    const bool onComponent = item->GetCode() == est::ComponentCode;
    actUp->setEnabled(onComponent);
    actDown->setEnabled(onComponent);
    if (!onComponent) {
        clearCurrent();
        return;
    }
    FSelectComp = dynamic_cast<TCaComponent*>(item->GetDataObject());
    // A component with type code 0 has no shape to select. It stays in FSelectComp but does not
    // become the project's current one.
    if (!FSelectComp || item->GetDigitizerTypeCode() == 0) {
        clearCurrent();
        return;
    }
    // Component, set and shape are all in place before the observers are told, so they see one
    // consistent state.
    list->SetCurrentCaComponent(FSelectComp);
    if (sets)
        sets->SetCurrentCompSet(dynamic_cast<TCaComponentSet*>(FSelectComp->GetComponentSet()));
    FProject->SelectBaseShape(FSelectComp);
    FProject->NotifyObservers(this);
}

void TfrmEstimating::actExpandExecute()
{
    FBaseItemCompDataView->Expand(true);
    // Only the open nodes have changed, so the built tree is bound again without collecting the
    // components anew.
    RefreshView(false);
}

void TfrmEstimating::actCollapseExecute()
{
    FBaseItemCompDataView->Collapse(true);
    RefreshView(false);
}

void TfrmEstimating::actLocateExecute()
{
    // Needs a component from the last selected row and an image form; with either missing the
    // command does nothing.
    if (FSelectComp && FImageFormIntf)
        (void)FImageFormIntf->LocateShapeBy(FSelectComp, false, true);
}

void TfrmEstimating::actExportExecute()
{
    // A project named "P" gives "P_工程构件表"; without a project the title begins with the underscore.
    const QString title = (FProject ? FProject->GetPrjName() : QString()) + QStringLiteral("_工程构件表");
    (void)ExportGridToExcel(zdgEstimating, title, true, true, true, true);
}

// Switches the commands by whether a project is bound. It enables actUp and actDown along with the
// rest, and the next row the user picks narrows them to component rows.
void TfrmEstimating::actlstUpdate()
{
    const bool enabled = FProject != nullptr;
    for (QAction* action : {actExpand, actCollapse, actUp, actDown, actEdit, actFind, actLocate, actExport})
        action->setEnabled(enabled);
    cbb1->setEnabled(enabled);
}
