/*
 * Shows a project's component summaries as a tree grid, with the components of the selected
 * summary in a second grid below it. ShowSummaryData restores the speciality choice and starts a
 * threaded pass: ThreadDataBind builds the tree rows off the main thread, then AfterDataBind binds
 * them to the grid and SelectRow fills the lower grid. FBindFlags is shared by the form, the
 * worker and the tree view, and carries the "building", "cancel" and "aborted" states between
 * them. Code that reorders or drops the summaries has to call WaitDataBind first, because a
 * running pass reads the same objects. Filtering, sorting, moving, searching, export and locating
 * in the drawing all work on these two views and on FSelectSummary.
 */
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unCaPrjSetting.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/forms/unFrmFilterCond.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaCompSummaryRead.h"
#include "BusiModel/quantities/unCaFilterCond.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unCaBaseLocator.h"
#include "CommForm/unFrmSearch.h"
#include "CommForm/unZephraGrid.h"
#include "CommForm/unZephraGridExport.h"
#include "CommForm/unZephraGridState.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/ui/fmLocateShape.h"
#include "Drawing/controller/ui/unCaLocateShapeCommand.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Forms/bills/unFrmPrjQDDE.h"
#include "Forms/bills/unFrmSelQDDE.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include "Forms/reports/unFrmCompSummaryListState.h"
#include "Forms/reports/unFrmLocateCompSummary.h"
#include "Forms/reports/unReportForms.h"
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>
#include <thread>

namespace {
// First entry of the speciality combo box. Index 0 is turned into an empty FCurSpec, so this text
// is not compared with a speciality.
const QString ProjectData = QStringLiteral("工程数据");

// A field that the grid has no column for is skipped silently. A width of zero or less, the
// default included, leaves the column's width as it is.
void SetColumnShown(TZephraGrid* AGrid, const char* AField, bool AVisible, int AWidth = -1)
{
    if (TZephraColumn* column = FindGridColumn(AGrid, QString::fromLatin1(AField))) {
        column->SetVisible(AVisible);
        if (AWidth > 0)
            column->SetWidth(AWidth);
    }
}
// Each sort mark is a single QChar. TitleSort relies on this when it takes a mark off with
// chop(1).
const QString SortDown = QStringLiteral("▼");
const QString SortUp = QStringLiteral("▲");

// The titles of columns 1 to the last without their sort marks, but for AKeep.
void ClearTitle(TZephraGrid* AGrid, const TZephraColumn* AKeep = nullptr)
{
    for (int i = 1; i < AGrid->Columns()->Count(); ++i)
        if (TZephraColumn* column = AGrid->GetColumn(i); column && column != AKeep) {
            QString text = column->Title()->Caption();
            column->Title()->SetCaption(text.remove(SortDown).remove(SortUp));
        }
}
} // namespace

// BuildControls comes first because the links below need its grids and providers. The callbacks
// capture this and read FIsFiltered, FCurSpec and FFilterCondList at bind time, so a later bind
// picks up changed values without setting the callbacks again.
TfrmCompSummaryList::TfrmCompSummaryList(QWidget* AParent) : TfrmThreadedShow(AParent)
{
    setObjectName(QStringLiteral("TfrmCompSummaryList"));
    setWindowTitle(QStringLiteral("汇总构件"));
    BuildControls();
    FCompSummaryListView = std::make_unique<TCaSummaryListTreeView>();
    FCompSummaryListView->OnBeforeDataItemBind = [this](TObject* AItem, bool& CanBind) { RowFilter(AItem, CanBind); };
    // The view gets the address of the form's own flags, so a cancel request stored by the form is
    // the one the view's build looks at.
    FCompSummaryListView->SetBindFlags(&FBindFlags);
    // The worker's pass also gives up when the base asks; a rebuild on the main thread does not.
    FCompSummaryListView->OnStopRequested = [this] { return QThread::currentThread() != thread() && PollStop(); };
    LinkGridToView(zqgCompSummaryList, zdpCompSummaryList.get(), FCompSummaryListView.get());
    FpdvComp = std::make_unique<TCaSummaryCompView>();
    FpdvComp->OnBeforeDataItemBind = [this](TObject* AItem, bool& CanBind) {
        CanBind = !FIsFiltered || FFilterCondList->Filter(AItem);
    };
    LinkGridToView(zqgComp, zdpComp.get(), FpdvComp.get());
    FFilterCondList = std::make_unique<TFilterCondList>();
    frmSearch = std::make_unique<TfrmSearch>(this);
    FBaseLocator = std::make_unique<TCaBaseLocator>(zqgCompSummaryList, FCompSummaryListView.get());
    ClearTitle(zqgCompSummaryList);
    ResetQtyColumns();
    ActionListUpdate();
}

TfrmCompSummaryList::~TfrmCompSummaryList()
{
    // The cancel request goes out before EndWorker so that a running build can give up early. The
    // worker has to be finished before the views it fills are unlinked below.
    FBindFlags.Cancel.exchange(1);
    EndWorker();
    FImageForm = nullptr;
    FPrjQDDEForm = nullptr;
    // Reads columns and widths from the grid, so it runs while the grid is still fully set up.
    SaveGridState();
    UnlinkGridFromView(zqgCompSummaryList, zdpCompSummaryList.get(), FCompSummaryListView.get());
    UnlinkGridFromView(zqgComp, zdpComp.get(), FpdvComp.get());
    // The grids are child widgets, which QWidget deletes in its own destructor, after the members
    // of this class are gone. They must let go of the providers here or they would hold pointers
    // to destroyed objects.
    zqgCompSummaryList->SetProvider(nullptr);
    zqgComp->SetProvider(nullptr);
    FBaseLocator.reset();
}

void TfrmCompSummaryList::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("Panel1"));
    top->setAutoFillBackground(true);
    QPalette palette = top->palette();
    palette.setColor(QPalette::Window, QColor(0xFF, 0xD6, 0xA3));
    top->setPalette(palette);
    top->setFixedHeight(35);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    tbTools = new QToolBar(top);
    tbTools->setObjectName(QStringLiteral("tbTools"));
    tbTools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    row->addWidget(tbTools, 1);
    auto* levels = new QLabel(QStringLiteral("层次结构展示"), top);
    levels->hide();
    row->addWidget(levels);
    // The box is created hidden, yet it takes part in the logic: ShowSummaryData fills it and
    // reads FCurSpec back from it.
    cbb1 = new QComboBox(top);
    cbb1->setObjectName(QStringLiteral("cbb1"));
    cbb1->hide();
    row->addWidget(cbb1);
    layout->addWidget(top);

    // The form is the parent of each action and so deletes it. Names are plain Latin-1, while
    // captions and hints are UTF-8 literals and need fromUtf8.
    const auto newAction = [this](const char* AName, const char* ACaption, const char* AHint) {
        auto* action = new QAction(QString::fromUtf8(ACaption), this);
        action->setObjectName(QString::fromLatin1(AName));
        action->setToolTip(QString::fromUtf8(AHint));
        return action;
    };
    actExpandAll = newAction("actExpandAll", "全部展开", "全部展开");
    actCollapseAll = newAction("actCollapseAll", "全部折叠", "全部折叠");
    actMoveUp = newAction("actMoveUp", "上移", "上移");
    actMoveDown = newAction("actMoveDown", "下移", "下移");
    actSelQDDE = newAction("actSelQDDE", "套清单定额", "套清单定额");
    actExportSJQD = newAction("actExportSJQD", "导出省站清单", "导出省站工程量清单");
    actExportSJQD->setVisible(false);
    actClearFilter = newAction("actClearFilter", "清除过滤", "清除过滤");
    actFilter = newAction("actFilter", "设置过滤条件", "设置过滤条件");
    actQuery = newAction("actQuery", "查找名称", "查找名称");
    actExportExcel = newAction("actExportExcel", "导出Excel", "导出到excel");
    for (QAction* action : {actExpandAll, actCollapseAll, actMoveUp, actMoveDown, actSelQDDE, actExportSJQD,
                            actClearFilter, actFilter, actQuery, actExportExcel})
        tbTools->addAction(action);
    // Offered in the right-click menu of the upper grid and not on the toolbar. ActionListUpdate
    // hides it while no summary is selected.
    actReverseLookup = newAction("actReverseLookup", "对量反查", "对量反查");
    pmReverseLookup = new QMenu(this);
    pmReverseLookup->setObjectName(QStringLiteral("pmReverseLookup"));
    pmReverseLookup->addAction(actReverseLookup);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("splComp"));
    split->setHandleWidth(8);
    layout->addWidget(split, 1);
    zqgCompSummaryList = new TZephraGrid(split);
    zqgCompSummaryList->setObjectName(QStringLiteral("zqgCompSummaryList"));
    zqgCompSummaryList->SetGridViewState(gvTreeGrid);
    zqgCompSummaryList->SetOptions(zqgCompSummaryList->Options() | goColSizing);
    zdpCompSummaryList = std::make_unique<TZephraDataProvider>();
    // TotalQty and FilterQty carry the same title on purpose of display: ResetQtyColumns shows one
    // of them at a time, so the user sees a single quantity column whose source changes with the
    // filter.
    AddGridColumns(zqgCompSummaryList, zdpCompSummaryList.get(),
               {{"Index", "序号", 45},
                {"DisplayName", "名称", 241},
                {"TotalQty", "汇总工程量", 260},
                {"FilterQty", "汇总工程量", 260},
                {"CheckList", "已套", 100},
                {"CompSpec", "专业", 60}});
    zqgCompSummaryList->SetDrawExpandCellCol(1);
    zqgCompSummaryList->SetDefaultRowHeight(18);
    SetColumnShown(zqgCompSummaryList, "CompSpec", false);
    if (TZephraColumn* check = FindGridColumn(zqgCompSummaryList, QStringLiteral("CheckList"))) {
        check->SetButtonStyle(tgbsCheckBox);
        // The check box shows a state and cannot be ticked by the user.
        check->SetReadOnly(true);
    }
    split->addWidget(zqgCompSummaryList);
    zqgComp = new TZephraGrid(split);
    zqgComp->setObjectName(QStringLiteral("zqgComp"));
    zqgComp->SetOptions(zqgComp->Options() | goColSizing);
    zdpComp = std::make_unique<TZephraDataProvider>();
    AddGridColumns(zqgComp, zdpComp.get(),
               {{"Index", "序号", 35},
                {"Floor", "楼层", 38},
                {"Loop", "系统编号", 100},
                {"Location", "位置", 250},
                {"BluePrintNameStr", "图纸", 150},
                {"DisPlayTotalQty", "工程量", 85},
                {"ChsCompDirect", "构件走向", 100},
                {"ResvLen", "预留长度", 100},
                {"ConvLocate", "反查图元", 60}});
    split->addWidget(zqgComp);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    split->setSizes({400, 148});
    if (TZephraColumn* pages = FindGridColumn(zqgComp, QStringLiteral("BluePrintNameStr")))
        pages->SetReadOnly(true);

    connect(actExpandAll, &QAction::triggered, this, &TfrmCompSummaryList::actExpandAllExecute);
    connect(actCollapseAll, &QAction::triggered, this, &TfrmCompSummaryList::actCollapseAllExecute);
    connect(actMoveUp, &QAction::triggered, this, [this] { actMoveExecute(true); });
    connect(actMoveDown, &QAction::triggered, this, [this] { actMoveExecute(false); });
    connect(actSelQDDE, &QAction::triggered, this, &TfrmCompSummaryList::actSelQDDEExecute);
    connect(actFilter, &QAction::triggered, this, &TfrmCompSummaryList::actFilterExecute);
    connect(actClearFilter, &QAction::triggered, this, &TfrmCompSummaryList::actClearFilterExecute);
    connect(actQuery, &QAction::triggered, this, &TfrmCompSummaryList::actQueryExecute);
    connect(actExportExcel, &QAction::triggered, this, &TfrmCompSummaryList::actExportExcelExecute);
    connect(actReverseLookup, &QAction::triggered, this, &TfrmCompSummaryList::actReverseLookupExecute);
    // QComboBox emits activated for a choice by the user and not for changes made in code, so
    // refilling the box in ShowSummaryData does not come through here. The bind applies the new
    // FCurSpec through RowFilter without rebuilding the tree rows.
    connect(cbb1, qOverload<int>(&QComboBox::activated), this, [this](int AIndex) {
        FCurSpec = AIndex <= 0 ? QString() : cbb1->itemText(AIndex);
        zdpCompSummaryList->DataBind();
        if (zqgCompSummaryList->RowCount() > zqgCompSummaryList->TitleRows())
            SelectRow(1);
    });

    // Provider rows count from 0 and the shown number from 1, so provider row 0 reads "1".
    zdpCompSummaryList->OnGetProviderText = [](TObject*, int ARow, const QString& AField, QString& AValue, int&) {
        if (AField == QLatin1String("Index"))
            AValue = QString::number(ARow + 1);
    };
    zdpComp->OnGetProviderText = [this](TObject*, int ARow, const QString& AField, QString& AValue, int&) {
        if (AField == QLatin1String("Index"))
            AValue = QString::number(ARow + 1);
        else if (AField == QLatin1String("Floor")) {
            if (auto* comp = dynamic_cast<TCaComponent*>(FpdvComp->GetItem(ARow)))
                AValue = comp->GetFloor();
        }
    };
    // Paints the icon in the ConvLocate cell of rows that hold a component; title rows and rows
    // without an item keep the default drawing. The icon is centred by its own size: one 16 wide
    // starts 8 pixels left of the cell's centre. CompMouseUp handles the click on this cell.
    zqgComp->OnDrawCell = [this](TZephraGrid* ASender, int ACol, int ARow, const QRect& ARect, TGridDrawState) {
        QPainter* canvas = ASender->Canvas();
        const TZephraColumn* column = ACol >= 0 ? ASender->GetColumn(ACol) : nullptr;
        if (!canvas || ARow < ASender->TitleRows() || !column || column->FieldName() != QLatin1String("ConvLocate")
            || !FpdvComp->GetItem(ASender->RawToProviderRow(ARow)))
            return;
        canvas->fillRect(ARect, ASender->Color());
        const QPixmap icon = TfrmPrjQDDE::ToolBarImage(26);
        canvas->drawPixmap(ARect.center() - QPoint(icon.width() / 2, icon.height() / 2), icon);
    };
    zqgCompSummaryList->OnGetCellButtonStyle = [this](TZephraGrid*, int, int ARow, const QString& AField,
                                                      TZephraButtonStyle& AStyle) {
        // A group row has no speciality and shows no check box.
        if (AField == QLatin1String("CheckList") && !GetSummaryOfRow(ARow))
            AStyle = tgbsNone;
    };
    zqgCompSummaryList->OnDrawCellText = [this](TZephraGrid*, int, int ARow, const QString& AField, QString& AText) {
        if (AField == QLatin1String("CheckList") && !GetSummaryOfRow(ARow))
            AText.clear();
    };
    // The general colour rules run first, so the red for a quantity text containing "错误" overrides
    // whatever colour they chose.
    zqgCompSummaryList->OnGetCellParams = [this](TZephraGrid* ASender, int ACol, int ARow, const QString& AField,
                                                 QFont& AFont, QColor& AFontColor, QColor& ABackground) {
        ApplyGridColorRules(ASender, ACol, ARow, AField, AFont, AFontColor, ABackground);
        if (AField != QLatin1String("TotalQty") && AField != QLatin1String("FilterQty"))
            return;
        auto* row = dynamic_cast<TCaSummaryListViewItem*>(
            FCompSummaryListView->GetItem(zqgCompSummaryList->RawToProviderRow(ARow)));
        if (row && row->GetTotalQty().contains(QStringLiteral("错误")))
            AFontColor = Qt::red;
    };
    zqgComp->OnGetCellParams = [this](TZephraGrid* ASender, int ACol, int ARow, const QString& AField, QFont& AFont,
                                      QColor& AFontColor, QColor& ABackground) {
        ApplyGridColorRules(ASender, ACol, ARow, AField, AFont, AFontColor, ABackground);
        if (AField != QLatin1String("DisPlayTotalQty"))
            return;
        auto* comp = dynamic_cast<TCaComponent*>(FpdvComp->GetItem(zqgComp->RawToProviderRow(ARow)));
        try {
            if (comp && comp->GetDisPlayTotalQty().contains(QStringLiteral("错误")))
                AFontColor = Qt::red;
        } catch (...) {
            // A quantity that fails to read keeps the grid's colour.
        }
    };
    zqgComp->OnMouseUp = [this](TZephraBaseGrid*, Qt::MouseButton AButton, Qt::KeyboardModifiers, int X, int Y) {
        if (AButton != Qt::LeftButton)
            return;
        const TGridCoord cell = zqgComp->MouseCoord(X, Y);
        CompMouseUp(cell.X, cell.Y);
    };
    zqgCompSummaryList->OnColTitleClick = [this](TZephraBaseGrid*, int, bool&) {
        if (FProject)
            FProject->NotifyObservers(this);
    };
    // SelectRow may itself move the grid's row and so come back through this callback. The nested
    // call finds the grid already on that row and moves nothing, which ends the recursion.
    zqgCompSummaryList->OnAfterSelectCell = [this](TZephraGrid*, int, int, int, int ANewRow) { SelectRow(ANewRow); };
    zqgCompSummaryList->OnDblClick = [this](TZephraBaseGrid*) {
        if (zqgCompSummaryList->Row() >= zqgCompSummaryList->TitleRows())
            actSelQDDE->trigger();
    };
    zqgCompSummaryList->OnMouseUp = [this](TZephraBaseGrid* ASender, Qt::MouseButton AButton, Qt::KeyboardModifiers,
                                           int X, int Y) {
        if (AButton == Qt::RightButton)
            pmReverseLookup->popup(ASender->viewport()->mapToGlobal(QPoint(X, Y)));
    };
    // Sorting starts on the left press over a title row. The later title click does no sorting; it
    // notifies the project's observers.
    zqgCompSummaryList->OnMouseDown = [this](TZephraBaseGrid*, Qt::MouseButton AButton, Qt::KeyboardModifiers, int X,
                                             int Y) {
        const TGridCoord cell = zqgCompSummaryList->MouseCoord(X, Y);
        if (AButton == Qt::LeftButton && cell.Y >= 0 && cell.Y < zqgCompSummaryList->TitleRows())
            TitleSort(cell.X);
    };
    // Both grids pass their key presses through eventFilter, so Ctrl+F and F3 work whichever of
    // them has the focus.
    zqgCompSummaryList->installEventFilter(this);
    zqgComp->installEventFilter(this);
}

// Shows exactly one of the two quantity columns. It has to run after each change of FIsFiltered,
// and after a saved layout is loaded.
void TfrmCompSummaryList::ResetQtyColumns()
{
    SetColumnShown(zqgCompSummaryList, "TotalQty", !FIsFiltered, 260);
    SetColumnShown(zqgCompSummaryList, "FilterQty", FIsFiltered, 260);
}

// Decides whether an item gets a row. It takes either a summary itself or a tree row that wraps
// one, and reads the quantity text from whichever it was given. A row without a summary is a group
// and is let through.
void TfrmCompSummaryList::RowFilter(TObject* AItem, bool& CanBind) const
{
    auto* summary = dynamic_cast<TCaCompSummary*>(AItem);
    QString totalQty;
    if (!summary) {
        auto* row = dynamic_cast<TCaSummaryListViewItem*>(AItem);
        summary = row ? row->GetDataObject() : nullptr;
        if (row)
            totalQty = row->GetTotalQty();
    } else {
        totalQty = ReadSummaryTotalQty(*summary);
    }
    if (!summary) {
        CanBind = true;
        return;
    }
    // An empty summary is dropped first, then one of another speciality; an empty FCurSpec accepts
    // every speciality.
    CanBind = summary->CompCount() > 0 && (FCurSpec.isEmpty() || summary->GetCompSpec() == FCurSpec);
    // With a filter on, the summary must pass the conditions and also have at least one component
    // left in its filtered list. ThreadDataBind updates that list before it builds the rows.
    if (CanBind && FIsFiltered)
        CanBind = FFilterCondList->Filter(summary) && !summary->GetFilterComList().empty();
    // The test compares text, not numbers: an empty quantity and "0" are hidden, while "0.5" or an
    // error text stays visible.
    if (CanBind && !FShowValue)
        CanBind = !(totalQty.isEmpty() || totalQty == QLatin1String("0"));
}

// --- project ------------------------------------------------------------------------------------

void TfrmCompSummaryList::initData(TObject* AProject)
{
    auto* project = dynamic_cast<TCaProject*>(AProject);
    if (!project)
        return;
    FProject = project;
    FIsFiltered = false;
    ResetQtyColumns();
    ShowSummaryData();
    ActionListUpdate();
}

// The wait comes first because the worker reads FProject, the summary list and the tree view.
// After that the pointers are dropped and both views are bound to nothing, so no row refers to the
// closed project.
void TfrmCompSummaryList::clear()
{
    WaitDataBind();
    FProject = nullptr;
    FCompSummaryList = nullptr;
    FSelectSummary = nullptr;
    FpdvComp->SetDataObject(nullptr);
    zdpComp->DataBind();
    FCompSummaryListView->SetDataObject(nullptr);
    (void)FCompSummaryListView->InitCompSummaryData();
    zdpCompSummaryList->DataBind();
    ActionListUpdate();
}

// A form that cannot be seen does no work now and only records in FNeedRefresh that its data is
// out of date.
void TfrmCompSummaryList::UpdateFrm()
{
    if (CanBeSeen()) {
        FNeedRefresh = false;
        ShowSummaryData();
    } else {
        FNeedRefresh = true;
    }
}

void TfrmCompSummaryList::ShowSummaryData()
{
    if (!FProject)
        return;
    QStringList specs;
    if (TCaComponentList* comps = FProject->GetCaComponentList())
        comps->GetSpecStrList(specs);
    cbb1->clear();
    cbb1->addItem(ProjectData);
    cbb1->addItems(specs);
    // Refilling the box loses its selection, so the former speciality is looked up again. If the
    // project no longer has it, findText gives -1, the box goes to entry 0 and FCurSpec becomes
    // empty, which lists everything. This is settled before BeginShowData because RowFilter uses
    // FCurSpec.
    const int at = FCurSpec.isEmpty() ? 0 : cbb1->findText(FCurSpec);
    cbb1->setCurrentIndex(at < 0 ? 0 : at);
    FCurSpec = cbb1->currentIndex() <= 0 ? QString() : cbb1->currentText();
    BeginShowData();
}

// --- the threaded bind -----------------------------------------------------------------------------

void TfrmCompSummaryList::StartDataBind()
{
    // A running build is asked to give up; a request it has not taken yet is waited for.
    while (FBindFlags.Binding.load() == 1 && FBindFlags.Cancel.exchange(1) != 0)
        std::this_thread::yield();
    TfrmThreadedShow::StartDataBind();
}

// Ends a running pass and returns when the model may be changed. Queued events are handled while
// it waits, so other handlers of this form can run before it returns.
void TfrmCompSummaryList::WaitDataBind()
{
    // Sampled before the waiting, since afterwards the pass is over and can no longer be
    // recognised as having run.
    const bool ran = BindEvent().Running();
    FBindFlags.Cancel.exchange(1);
    // The loop ends when the build has taken the request, so Cancel is no longer 1, or when
    // Binding has gone back to 0. Handling events here keeps the main thread responsive in the
    // meantime.
    while (FBindFlags.Binding.load() == 1 && FBindFlags.Cancel.load() == 1) {
        FBindFlags.Cancel.exchange(1);
        std::this_thread::yield();
        QCoreApplication::processEvents();
    }
    // The worker may have dropped the request as an older one: the base joins its pass anyway,
    // so the model may change once this returns.
    TfrmThreadedShow::WaitDataBind();
    // An aborted build posts nothing to end the wait.
    if (ran && FBindFlags.Aborted.load() && !BindEvent().Pending())
        EndShowData();
}

// The worker's part of a refresh: reads the setting for zero rows, gets the summary list and
// builds the tree rows. It touches no grid; AfterDataBind does that part.
void TfrmCompSummaryList::ThreadDataBind()
{
    Flags().Aborted.store(0);
    // Zero quantities are shown unless the project's setting says otherwise. The QVariant below
    // starts as true for the same reason, so a read that leaves it alone changes nothing.
    FShowValue = true;
    if (FProject) {
        if (TCaPrjSetting* setting = FProject->GetPrjSetting()) {
            QVariant value(true);
            setting->ReadValue(QStringLiteral("构件小计\\构件汇总界面展示"), QStringLiteral("显示计算结果为0的项目"),
                               value);
            FShowValue = value.toBool();
        }
        FCompSummaryList = FProject->GetCompSummaryListObj();
        // Has to precede the build, because RowFilter rejects summaries whose filtered component
        // list is empty.
        if (FIsFiltered && FCompSummaryList)
            FCompSummaryList->UpdateSummaryFilterCond(FFilterCondList.get());
        FCompSummaryListView->SetDataObject(FCompSummaryList);
        // The project's current component is handed over before the build; AfterDataBind later
        // asks the view for the row that belongs to it.
        FCompSummaryListView->SetSelectedComp(FProject->GetCurrentComponent());
        FCompSummaryListView->Collapse(true);
        FCompSummaryListView->SetIsFirst(true);
        // From here StartDataBind and WaitDataBind see a build they can cancel. Outside this
        // stretch they must not wait for a cancel to be taken, as nobody would take it.
        FBindFlags.Binding.exchange(1);
        FBindFlags.Aborted.store(false);
        // Puts Binding back to 0 on every way out of the block: normal end, early return and
        // exception. If it stayed 1, the wait loops on the main thread could spin without end. The
        // block closes before the base's pass is called, so that pass runs with Binding at 0.
        struct TBindingReset {
            std::atomic<int>& Binding;
            ~TBindingReset() { Binding.exchange(0); }
        } bindingReset{FBindFlags.Binding};
        // False means the build gave up. The base's pass is then skipped, and with it the
        // follow-up of a finished listing.
        if (!FCompSummaryListView->InitCompSummaryData())
            return;
    }
    TfrmThreadedShow::ThreadDataBind();
}

// Moves the finished rows into the grid and restores the selection. Without a row for the current
// component it falls back to row 1, the first below the title.
void TfrmCompSummaryList::AfterDataBind()
{
    zdpCompSummaryList->DataBind();
    zqgCompSummaryList->RefreshData();
    const int rows = zqgCompSummaryList->RowCount();
    int row = FCompSummaryListView->GetRowForSelectedComponent();
    if (row < 1)
        row = 1;
    // RowCount includes the title: with a count of 1 there is no data row, so row 1 fails the
    // test. The selection is then emptied, so FSelectSummary does not keep pointing at a summary
    // of the former listing.
    if (row < rows)
        SelectRow(row);
    else {
        FSelectSummary = nullptr;
        ShowSummaryComps(nullptr);
    }
    TfrmThreadedShow::AfterDataBind();
    ActionListUpdate();
}

// --- rows -----------------------------------------------------------------------------------------

TCaCompSummary* TfrmCompSummaryList::GetSummaryOfRow(int ARow) const
{
    const int at = zqgCompSummaryList->RawToProviderRow(ARow);
    if (at < 0)
        return nullptr;
    auto* row = dynamic_cast<TCaSummaryListViewItem*>(FCompSummaryListView->GetItem(at));
    return row ? row->GetDataObject() : nullptr;
}

// The common path for every selection, by click, by code or after a bind. It keeps the grid's row,
// FSelectedRow, FSelectSummary, the lower grid and the actions in step; a row outside the data
// range changes nothing.
void TfrmCompSummaryList::SelectRow(int ARow)
{
    if (ARow < zqgCompSummaryList->TitleRows() || ARow >= zqgCompSummaryList->RowCount())
        return;
    if (zqgCompSummaryList->Row() != ARow)
        zqgCompSummaryList->MoveColRow(1, ARow, true, true);
    FSelectedRow = ARow;
    FSelectSummary = GetSummaryOfRow(ARow);
    UpdateMoveActions(ARow);
    ShowSummaryComps(FSelectSummary);
    ActionListUpdate();
}

// Lists the components of a summary sorted by drawing name, or empties the lower grid for null.
// The sort works on the summary itself, so the new order is also what other users of that summary
// see.
void TfrmCompSummaryList::ShowSummaryComps(TCaCompSummary* ASummary)
{
    int index = 0;
    if (ASummary) {
        const int count = ASummary->CompCount();
        // A selection sort through ExChange, with at most one exchange per position. For B, A, C
        // the first round finds A at 1 and exchanges 0 and 1; the second finds B in place and
        // exchanges nothing. The strict comparison picks the first of equal names, but an exchange
        // can still change the order of equals: B1, B2, A with B1 and B2 equal becomes A, B2, B1.
        for (int i = 0; i + 1 < count; ++i) {
            int smallest = i;
            QString least = dynamic_cast<TCaComponent*>(ASummary->GetComp(i))->GetBluePrintNameStr();
            for (int j = i + 1; j < count; ++j) {
                const QString name = dynamic_cast<TCaComponent*>(ASummary->GetComp(j))->GetBluePrintNameStr();
                if (name < least) {
                    least = name;
                    smallest = j;
                }
            }
            if (smallest != i)
                ASummary->ExChange(i, smallest);
        }
        FpdvComp->SetDataObject(ASummary);
        zdpComp->DataBind();
        index = FProject ? FpdvComp->IndexOf(FProject->GetCurrentComponent()) : -1;
    } else {
        FpdvComp->SetDataObject(nullptr);
        zdpComp->DataBind();
    }
    zqgComp->RefreshData();
    // Without a width argument the column keeps the width the user gave it while it comes and
    // goes.
    SetColumnShown(zqgComp, "ResvLen", ASummary && ASummary->GetHasResvLen());
    // Turns the index into a grid row by adding 1 for the title. With a RowCount of 5, index 2
    // gives row 3; index 4 would give 5, past the end, and falls back to row 1, as does -1 for a
    // component not in the list. In a grid with just its title the check below prevents the move.
    const int row = index < 0 || index + 1 >= zqgComp->RowCount() ? 1 : index + 1;
    if (row < zqgComp->RowCount())
        zqgComp->MoveColRow(1, row, true, true);
}

// A summary can move only past a neighbouring summary row; a group row next to it marks the end of
// its group. With rows group, S1, S2, group, S1 can go down but not up, and S2 up but not down.
void TfrmCompSummaryList::UpdateMoveActions(int ARow)
{
    if (!GetSummaryOfRow(ARow)) {
        actMoveUp->setEnabled(false);
        actMoveDown->setEnabled(false);
        return;
    }
    actMoveUp->setEnabled(ARow > 1 && GetSummaryOfRow(ARow - 1));
    actMoveDown->setEnabled(ARow + 1 < zqgCompSummaryList->RowCount() && GetSummaryOfRow(ARow + 1));
}

// Brings the form forward first, even if the argument turns out not to be a summary. The row is
// then found through the summary's first component.
void TfrmCompSummaryList::LocateCompSummary(TObject* ASummary)
{
    if (OnShowOnDock)
        OnShowOnDock(this);
    auto* summary = dynamic_cast<TCaCompSummary*>(ASummary);
    if (!summary)
        return;
    FCompSummaryListView->SetSelectedComp(summary->CompCount() > 0 ? summary->GetComp(0) : nullptr);
    // The tree is expanded before the bind so that a summary inside a collapsed group has a grid
    // row to select.
    FCompSummaryListView->Expand(true);
    zdpCompSummaryList->DataBind();
    zqgCompSummaryList->RefreshView();
    const int row = FCompSummaryListView->GetRowForSelectedComponent();
    SelectRow(row > 0 ? row : 1);
}

// --- actions ----------------------------------------------------------------------------------------

void TfrmCompSummaryList::ActionListUpdate()
{
    const bool project = FProject != nullptr;
    for (QAction* action : {actExpandAll, actCollapseAll, actSelQDDE, actFilter, actClearFilter, actQuery, actExportExcel})
        action->setEnabled(project);
    if (project) {
        const bool budget = FProject->PrjIsBudget();
        actMoveUp->setVisible(!budget);
        actMoveDown->setVisible(!budget);
    } else {
        actMoveUp->setEnabled(false);
        actMoveDown->setEnabled(false);
    }
    cbb1->setEnabled(project);
    actReverseLookup->setVisible(project && FSelectSummary);
    actReverseLookup->setEnabled(project && FSelectSummary);
}

// Sorts the project's summaries by the clicked column. The mark in the title is the stored sort
// state: "名称" becomes "名称▼" (descending), then "名称▲" (ascending), then "名称▼" again. Column 0, the
// number and both quantity columns cannot be sorted.
void TfrmCompSummaryList::TitleSort(int ACol)
{
    TZephraColumn* column = ACol > 0 ? zqgCompSummaryList->GetColumn(ACol) : nullptr;
    if (!column)
        return;
    const QString field = column->FieldName();
    if (field.compare(QLatin1String("Index"), Qt::CaseInsensitive) == 0
        || field.compare(QLatin1String("TotalQty"), Qt::CaseInsensitive) == 0
        || field.compare(QLatin1String("FilterQty"), Qt::CaseInsensitive) == 0)
        return;
    QString caption = column->Title()->Caption();
    bool descending = true;
    if (caption.endsWith(SortDown)) {
        caption.chop(1);
        caption += SortUp;
        descending = false;
    } else if (caption.endsWith(SortUp)) {
        caption.chop(1);
        caption += SortDown;
    } else {
        // A column without a mark becomes the new sort column, so the marks of the others are
        // removed and one mark remains.
        ClearTitle(zqgCompSummaryList, column);
        caption += SortDown;
    }
    column->Title()->SetCaption(caption);
    if (!FProject || !FCompSummaryList)
        return;
    // The order of the project's summaries changes: no pass may read them meanwhile.
    WaitDataBind();
    FProject->NotifyStopUpdateFrm();
    // Read after the wait, because events handled during it may have changed the selection.
    TCaCompSummary* selected = FSelectSummary;
    FCompSummaryList->Sort({field}, {descending ? 1u : 0u});
    (void)FCompSummaryListView->InitCompSummaryData();
    RebindTree();
    // Sorting changes the order of the summaries, so the old row number is useless and the row is
    // found again by the summary's pointer. If no row shows it, for instance inside a collapsed
    // group, nothing is selected here.
    for (int row = zqgCompSummaryList->TitleRows(); selected && row < zqgCompSummaryList->RowCount(); ++row)
        if (GetSummaryOfRow(row) == selected) {
            SelectRow(row);
            break;
        }
}

void TfrmCompSummaryList::actReverseLookupExecute()
{
    TCaCompSummary* summary = FSelectSummary;
    if (!FProject || !summary)
        return;
    // lock() gives null once the owner of the services is gone. The drawing window is then not
    // prepared, but the locating below is still started.
    const std::shared_ptr<const TCaLocateSummaryServices> services = FLocateServices.lock();
    if (services) {
        services->ShowImageDock();
        services->SetActionsEnable(false);
        services->SetNavigateVisible(false);
        services->SetCanOperComp(false);
        services->ClearSelection();
        services->HideComponentTools();
    }
    (void)StartLocateCompSummary(summary, FImageForm, FIsFiltered, FLocateServices);
}

// The provider is bound first so that the grid refreshes from the new rows.
void TfrmCompSummaryList::RebindTree()
{
    zdpCompSummaryList->DataBind();
    zqgCompSummaryList->RefreshData();
}

void TfrmCompSummaryList::actExpandAllExecute()
{
    FCompSummaryListView->Expand(true);
    RebindTree();
}

void TfrmCompSummaryList::actCollapseAllExecute()
{
    FCompSummaryListView->Collapse(true);
    RebindTree();
}

// Moves the selected summary one place within its speciality, in two steps: first in the project's
// list, then in the tree, which avoids a full rebuild.
void TfrmCompSummaryList::actMoveExecute(bool AUp)
{
    if (!FSelectSummary || !FCompSummaryList)
        return;
    const int from = FCompSummaryList->IndexOf(FSelectSummary);
    const QString spec = FSelectSummary->GetCompSpec();
    int to = -1;
    // Looks for the nearest summary of the same speciality in the chosen direction and skips the
    // others. In a list X1, Y1, X2 moving X2 up gives from 2 and to 0. If there is none, nothing
    // is moved.
    for (int i = AUp ? from - 1 : from + 1; i >= 0 && i < FCompSummaryList->Count(); i += AUp ? -1 : 1)
        if (TCaCompSummary* other = FCompSummaryList->GetSummary(i); other && other->GetCompSpec() == spec) {
            to = i;
            break;
        }
    if (to < 0)
        return;
    FCompSummaryList->Move(from, to);
    // The grid's row goes one up or down among its group's rows, which the next listing keeps.
    const int row = zqgCompSummaryList->Row();
    auto* item = dynamic_cast<TCaSummaryListViewItem*>(FCompSummaryListView->GetItem(zqgCompSummaryList->RawToProviderRow(row)));
    auto* group = item ? dynamic_cast<TCaSummaryListViewItem*>(item->GetOwner()) : nullptr;
    const int at = group ? group->IndexOf(item) : -1;
    const int other = AUp ? at - 1 : at + 1;
    // An index of 0 or more for at implies that group is not null, so group may be used after that
    // test. A neighbour outside the group leaves the tree rows as they are.
    if (at >= 0 && other >= 0 && other < group->Count()) {
        group->Move(at, other);
        RebindTree();
        // The moved summary now sits one row higher or lower, and the selection follows it there.
        SelectRow(AUp ? row - 1 : row + 1);
    }
}

// The workbench window is not created here; without one the action does nothing. It gets the
// summary of the current row, which is null on a group row.
void TfrmCompSummaryList::actSelQDDEExecute()
{
    TfrmSelQDDE* workbench = FSelQDDEForm;
    if (!FProject || !workbench)
        return;
    workbench->GetData(GetSummaryOfRow(zqgCompSummaryList->Row()), FProject);
    if (workbench->isHidden())
        workbench->show();
    if (workbench->isMinimized())
        workbench->showNormal();
    workbench->raise();
    workbench->activateWindow();
}

void TfrmCompSummaryList::actFilterExecute()
{
    if (!FProject)
        return;
    {
        // The dialog starts from the current conditions. Cancelling keeps both them and
        // FIsFiltered, and the list is still shown anew with the former state. The inner block
        // destroys the dialog before that refresh begins.
        TFrmFilterCond dialog(this);
        dialog.setWindowTitle(QStringLiteral("过滤条件"));
        dialog.InitData(FProject, FFilterCondList.get());
        if (dialog.exec() == QDialog::Accepted) {
            FFilterCondList->Assign(dialog.FilterCondList());
            if (FCompSummaryList)
                FCompSummaryList->UpdateSummaryFilterCond(FFilterCondList.get());
            FIsFiltered = true;
        }
    }
    ResetQtyColumns();
    BeginShowData();
}

// Only the switch is turned off. The conditions stay in FFilterCondList, so the filter dialog
// opens with them the next time.
void TfrmCompSummaryList::actClearFilterExecute()
{
    FIsFiltered = false;
    ResetQtyColumns();
    BeginShowData();
}

void TfrmCompSummaryList::actQueryExecute()
{
    // F3 in eventFilter repeats a search only if the search window has a locator, which is set
    // here.
    frmSearch->SetLocator(FBaseLocator.get());
    const QString last = frmSearch->SearchText();
    frmSearch->InitData(QStringLiteral("构件汇总查询页面"), QStringLiteral("查找内容"), last);
    frmSearch->SetFindDirection(FBaseLocator->FindDirection());
    frmSearch->SetFindOrigin(FBaseLocator->FindOrigin());
    frmSearch->SetFindArea(FBaseLocator->FindArea());
    // The window is opened again after any result but Rejected, so the user can search repeatedly
    // until closing it.
    while (frmSearch->exec() != QDialog::Rejected) {
    }
}

void TfrmCompSummaryList::actExportExcelExecute()
{
    // A project named P1 gives the title "P1_构件汇总表"; without a project the plain name is used.
    const QString title = FProject ? FProject->GetPrjName() + QStringLiteral("_构件汇总表") : QStringLiteral("构件汇总表");
    (void)ExportGridToExcel(zqgCompSummaryList, title, true, true, true, true);
}

bool TfrmCompSummaryList::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(AEvent);
        // The modifiers must be exactly Ctrl, so Ctrl+Shift+F is passed on. The key is consumed
        // even while actQuery is disabled, in which case trigger() does nothing.
        if (key->key() == Qt::Key_F && key->modifiers() == Qt::ControlModifier) {
            actQuery->trigger();
            return true;
        }
        if (key->key() == Qt::Key_F3 && frmSearch->Locator()) {
            frmSearch->LocateItem();
            return true;
        }
    }
    return TfrmThreadedShow::eventFilter(AWatched, AEvent);
}

// Locates the clicked component in the drawing. It reacts to data rows of the ConvLocate column
// alone and needs an image form.
void TfrmCompSummaryList::CompMouseUp(int ACol, int ARow)
{
    if (ACol < 0 || ARow < zqgComp->TitleRows() || ARow >= zqgComp->RowCount())
        return;
    TZephraColumn* column = zqgComp->GetColumn(ACol);
    if (!column || column->FieldName().compare(QLatin1String("ConvLocate"), Qt::CaseInsensitive) != 0)
        return;
    const int providerRow = zqgComp->RawToProviderRow(ARow);
    auto* comp = dynamic_cast<TCaComponent*>(FpdvComp->GetItem(providerRow));
    if (!comp || !FImageForm)
        return;
    // The services bring up the drawing dock if they still exist; otherwise the image form is
    // asked directly, provided it implements the interface.
    if (const std::shared_ptr<const TCaLocateSummaryServices> services = FLocateServices.lock())
        services->ShowImageDock();
    else if (auto* view = dynamic_cast<ICaNoteImageForm*>(FImageForm))
        view->ShowImageDock();
    TCaImageMediator& mediator = TCaImageMediator::GetInstance();
    TCaImageProxy* proxy = mediator.GetImageProxy();
    // The list of components to step through is opened for a loaded drawing and more than one
    // component. A single one goes straight to LocateShapeBy.
    if (proxy && proxy->GetIsLoaded() && FpdvComp->Count() > 1) {
        auto* command = dynamic_cast<TCaLocateShapeCommand*>(
            TCaCommandList::GetInstance().GetCommand(QStringLiteral("TCaLocateShapeCommand")));
        if (command) {
            command->SetIFrmImage(FImageForm);
            command->SetImageMediator(&mediator);
            command->Reset();
            command->Start();
            // The list window gets the same filter as the lower grid, and before InitData fills
            // it. providerRow counts filtered rows, so both lists must leave out the same
            // components for it to mean the same one.
            if (TfrmLocateShape* list = command->Form())
                list->CompView()->OnBeforeDataItemBind = [this](TObject* AItem, bool& CanBind) {
                    CanBind = !FIsFiltered || FFilterCondList->Filter(AItem);
                };
            command->InitData(FSelectSummary ? FSelectSummary->GetDisplayName() : QString(), FpdvComp->GetDataObject(),
                              FImageForm, providerRow);
            if (ICaCommandForm* form = command->CommandForm())
                form->ShowForm(true);
            mediator.SetCommand(command);
        }
    }
    // If no shape is found, the command is taken off the mediator again before the message
    // appears.
    if (!FImageForm->LocateShapeBy(comp, false, true)) {
        mediator.SetCommand(nullptr);
        MessageDlgOwned(QStringLiteral("该构件找不到对应的图形！"), mtInformation, MsgDlgButtons({mbOK}), this);
    }
}

// --- the grid layout file ----------------------------------------------------------------------------

QString TfrmCompSummaryList::GridStateFileName() { return SysDataPath() + QStringLiteral("窗体控件数据/frmCompSummaryList.xml"); }

// Stores the layout text under the names of the form and the grid.
// ReadCompSummaryListGridStateFile looks for the same two names, so they have to be changed
// together.
QByteArray WriteCompSummaryListGridState(const QString& AGridText)
{
    return WriteGridStateXml(QStringLiteral("汇总构件"), QStringLiteral("zqgCompSummaryList"), AGridText);
}

bool ReadCompSummaryListGridStateFile(const QString& AFileName, QString& AGridText, QString* AError)
{
    return ReadGridStateXmlFile(AFileName, QStringLiteral("汇总构件"), QStringLiteral("zqgCompSummaryList"), AGridText,
                                AError);
}

// Needs the columns from BuildControls. A missing file, a failed read or an empty text leaves them
// as built, and the clean-up at the end runs in each case.
void TfrmCompSummaryList::LoadGridState()
{
    try {
        const QString file = GridStateFileName();
        QString text;
        if (QFileInfo::exists(file) && ReadCompSummaryListGridStateFile(file, text) && !text.isEmpty())
            (void)zqgCompSummaryList->StringToGridData(text);
    } catch (...) {
        // The grid keeps its design layout.
    }
    // A layout saved while filtered or sorted must not bring back that state's columns or marks.
    ClearTitle(zqgCompSummaryList);
    ResetQtyColumns();
}

void TfrmCompSummaryList::SaveGridState() const
{
    // The destructor calls this method, and an exception leaving a destructor ends the program, so
    // whatever is thrown here has to stop here.
    try {
        const QString file = GridStateFileName();
        if (QDir().mkpath(QFileInfo(file).absolutePath()))
            (void)AtomicWriteFile(file, WriteCompSummaryListGridState(zqgCompSummaryList->GridDataToString()));
    } catch (...) {
        // Skipped: the next start uses the design layout.
    }
}
