#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unCaPrjSetting.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/forms/unFrmFilterCond.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaFilterCond.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unCaBaseLocator.h"
#include "CommForm/unFrmSearch.h"
#include "CommForm/unZephraGrid.h"
#include "CommForm/unZephraGridExport.h"
#include "Forms/bills/unFrmSelQDDE.h"
#include "Forms/reports/unFrmLocateCompSummary.h"
#include "Forms/reports/unReportForms.h"
#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QString ProjectData = QStringLiteral("工程数据");

void SetColumnShown(TZephraGrid* AGrid, const char* AField, bool AVisible, int AWidth = -1)
{
    if (TZephraColumn* column = FindGridColumn(AGrid, QString::fromLatin1(AField))) {
        column->SetVisible(AVisible);
        if (AWidth > 0)
            column->SetWidth(AWidth);
    }
}
} // namespace

TfrmCompSummaryList::TfrmCompSummaryList(QWidget* AParent) : TfrmThreadedShow(AParent)
{
    setObjectName(QStringLiteral("TfrmCompSummaryList"));
    setWindowTitle(QStringLiteral("汇总构件"));
    BuildControls();
    FCompSummaryListView = std::make_unique<TCaSummaryListTreeView>();
    FCompSummaryListView->OnBeforeDataItemBind = [this](TObject* AItem, bool& CanBind) { RowFilter(AItem, CanBind); };
    FCompSummaryListView->OnStopRequested = [this] { return PollStop(); };
    LinkGridToView(zqgCompSummaryList, zdpCompSummaryList.get(), FCompSummaryListView.get());
    FpdvComp = std::make_unique<TCaSummaryCompView>();
    FpdvComp->OnBeforeDataItemBind = [this](TObject* AItem, bool& CanBind) {
        CanBind = !FIsFiltered || FFilterCondList->Filter(AItem);
    };
    LinkGridToView(zqgComp, zdpComp.get(), FpdvComp.get());
    FFilterCondList = std::make_unique<TFilterCondList>();
    frmSearch = std::make_unique<TfrmSearch>(this);
    FBaseLocator = std::make_unique<TCaBaseLocator>(zqgCompSummaryList, FCompSummaryListView.get());
    ResetQtyColumns();
    ActionListUpdate();
}

TfrmCompSummaryList::~TfrmCompSummaryList()
{
    EndWorker();
    UnlinkGridFromView(zqgCompSummaryList, zdpCompSummaryList.get(), FCompSummaryListView.get());
    UnlinkGridFromView(zqgComp, zdpComp.get(), FpdvComp.get());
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
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    tbTools = new QToolBar(top);
    tbTools->setObjectName(QStringLiteral("tbTools"));
    tbTools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    row->addWidget(tbTools, 1);
    auto* levels = new QLabel(QStringLiteral("层次结构展示"), top);
    levels->hide();
    row->addWidget(levels);
    cbb1 = new QComboBox(top);
    cbb1->setObjectName(QStringLiteral("cbb1"));
    cbb1->hide();
    row->addWidget(cbb1);
    layout->addWidget(top);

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
    AddGridColumns(zqgCompSummaryList, zdpCompSummaryList.get(),
               {{"Index", "序号", 45},
                {"DisplayName", "名称", 241},
                {"TotalQty", "汇总工程量", 260},
                {"FilterQty", "汇总工程量", 260},
                {"CheckList", "已套", 100},
                {"CompSpec", "专业", 60}});
    zqgCompSummaryList->SetDrawExpandCellCol(1);
    SetColumnShown(zqgCompSummaryList, "CompSpec", false);
    if (TZephraColumn* check = FindGridColumn(zqgCompSummaryList, QStringLiteral("CheckList"))) {
        check->SetButtonStyle(tgbsCheckBox);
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
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);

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
    connect(cbb1, qOverload<int>(&QComboBox::activated), this, [this](int AIndex) {
        FCurSpec = AIndex <= 0 ? QString() : cbb1->itemText(AIndex);
        zdpCompSummaryList->DataBind();
        if (zqgCompSummaryList->RowCount() > zqgCompSummaryList->TitleRows())
            SelectRow(1);
    });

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
        } else if (AField == QLatin1String("ConvLocate"))
            AValue = QStringLiteral("→");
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
    zqgCompSummaryList->OnGetCellParams = [this](TZephraGrid*, int, int ARow, const QString& AField, QFont&,
                                                 QColor& AFontColor, QColor&) {
        if (AField != QLatin1String("TotalQty") && AField != QLatin1String("FilterQty"))
            return;
        auto* row = dynamic_cast<TCaSummaryListViewItem*>(
            FCompSummaryListView->GetItem(zqgCompSummaryList->RawToProviderRow(ARow)));
        if (row && row->GetTotalQty().contains(QStringLiteral("错误")))
            AFontColor = Qt::red;
    };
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
    zqgCompSummaryList->OnMouseDown = [this](TZephraBaseGrid*, Qt::MouseButton AButton, Qt::KeyboardModifiers, int X,
                                             int Y) {
        const TGridCoord cell = zqgCompSummaryList->MouseCoord(X, Y);
        if (AButton == Qt::LeftButton && cell.Y >= 0 && cell.Y < zqgCompSummaryList->TitleRows())
            TitleSort(cell.X);
    };
    zqgCompSummaryList->installEventFilter(this);
    zqgComp->installEventFilter(this);
}

void TfrmCompSummaryList::ResetQtyColumns()
{
    SetColumnShown(zqgCompSummaryList, "TotalQty", !FIsFiltered, 260);
    SetColumnShown(zqgCompSummaryList, "FilterQty", FIsFiltered, 260);
}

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
        totalQty = summary->TotalQty();
    }
    if (!summary) {
        CanBind = true;
        return;
    }
    CanBind = summary->CompCount() > 0 && (FCurSpec.isEmpty() || summary->GetCompSpec() == FCurSpec);
    if (CanBind && FIsFiltered)
        CanBind = FFilterCondList->Filter(summary) && !summary->GetFilterComList().empty();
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
    const int at = FCurSpec.isEmpty() ? 0 : cbb1->findText(FCurSpec);
    cbb1->setCurrentIndex(at < 0 ? 0 : at);
    FCurSpec = cbb1->currentIndex() <= 0 ? QString() : cbb1->currentText();
    BeginShowData();
}

// --- the threaded bind -----------------------------------------------------------------------------

void TfrmCompSummaryList::ThreadDataBind()
{
    Flags().Aborted.store(0);
    // A stop asked for before this pass belongs to the pass before.
    Flags().Stop.store(0);
    FShowValue = true;
    if (FProject) {
        if (TCaPrjSetting* setting = FProject->GetPrjSetting()) {
            QVariant value(true);
            setting->ReadValue(QStringLiteral("构件小计\\构件汇总界面展示"), QStringLiteral("显示计算结果为0的项目"),
                               value);
            FShowValue = value.toBool();
        }
        FCompSummaryList = FProject->GetCompSummaryListObj();
        if (FIsFiltered && FCompSummaryList)
            FCompSummaryList->UpdateSummaryFilterCond(FFilterCondList.get());
        FCompSummaryListView->SetDataObject(FCompSummaryList);
        FCompSummaryListView->SetSelectedComp(FProject->GetCurrentComponent());
        FCompSummaryListView->Collapse(true);
        FCompSummaryListView->SetIsFirst(true);
        if (!FCompSummaryListView->InitCompSummaryData())
            return;
    }
    TfrmThreadedShow::ThreadDataBind();
}

void TfrmCompSummaryList::AfterDataBind()
{
    zdpCompSummaryList->DataBind();
    zqgCompSummaryList->RefreshData();
    const int rows = zqgCompSummaryList->RowCount();
    int row = FCompSummaryListView->GetRowForSelectedComponent();
    if (row < 1)
        row = 1;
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

void TfrmCompSummaryList::ShowSummaryComps(TCaCompSummary* ASummary)
{
    int index = 0;
    if (ASummary) {
        const int count = ASummary->CompCount();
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
    SetColumnShown(zqgComp, "ResvLen", ASummary && ASummary->GetHasResvLen());
    const int row = index < 0 || index + 1 >= zqgComp->RowCount() ? 1 : index + 1;
    if (row < zqgComp->RowCount())
        zqgComp->MoveColRow(1, row, true, true);
}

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

void TfrmCompSummaryList::LocateCompSummary(TObject* ASummary)
{
    if (OnShowOnDock)
        OnShowOnDock(this);
    auto* summary = dynamic_cast<TCaCompSummary*>(ASummary);
    if (!summary)
        return;
    FCompSummaryListView->SetSelectedComp(summary->CompCount() > 0 ? summary->GetComp(0) : nullptr);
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

void TfrmCompSummaryList::TitleSort(int ACol)
{
    static const QString Down = QStringLiteral("▼");
    static const QString Up = QStringLiteral("▲");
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
    if (caption.endsWith(Down)) {
        caption.chop(1);
        caption += Up;
        descending = false;
    } else if (caption.endsWith(Up)) {
        caption.chop(1);
        caption += Down;
    } else {
        for (int i = 1; i < zqgCompSummaryList->Columns()->Count(); ++i)
            if (TZephraColumn* other = zqgCompSummaryList->GetColumn(i); other && other != column) {
                QString text = other->Title()->Caption();
                other->Title()->SetCaption(text.remove(Down).remove(Up));
            }
        caption += Down;
    }
    column->Title()->SetCaption(caption);
    if (!FProject || !FCompSummaryList)
        return;
    // The order of the project's summaries changes: no pass may read them meanwhile.
    WaitDataBind();
    FProject->NotifyStopUpdateFrm();
    TCaCompSummary* selected = FSelectSummary;
    FCompSummaryList->Sort({field}, {descending ? 1u : 0u});
    (void)FCompSummaryListView->InitCompSummaryData();
    RebindTree();
    for (int row = zqgCompSummaryList->TitleRows(); selected && row < zqgCompSummaryList->RowCount(); ++row)
        if (GetSummaryOfRow(row) == selected) {
            SelectRow(row);
            break;
        }
    FProject->NotifyObservers(this);
}

void TfrmCompSummaryList::actReverseLookupExecute()
{
    TCaCompSummary* summary = FSelectSummary;
    if (!FProject || !summary)
        return;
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

void TfrmCompSummaryList::actMoveExecute(bool AUp)
{
    if (!FSelectSummary || !FCompSummaryList)
        return;
    const int from = FCompSummaryList->IndexOf(FSelectSummary);
    const QString spec = FSelectSummary->GetCompSpec();
    int to = -1;
    for (int i = AUp ? from - 1 : from + 1; i >= 0 && i < FCompSummaryList->Count(); i += AUp ? -1 : 1)
        if (TCaCompSummary* other = FCompSummaryList->GetSummary(i); other && other->GetCompSpec() == spec) {
            to = i;
            break;
        }
    if (to < 0)
        return;
    FCompSummaryList->Move(from, to);
    const int row = zqgCompSummaryList->Row();
    const int at = zqgCompSummaryList->RawToProviderRow(row);
    const int other = AUp ? at - 1 : at + 1;
    if (other >= 0 && other < FCompSummaryListView->Count()) {
        (void)FCompSummaryListView->Move(at, other);
        RebindTree();
        SelectRow(AUp ? row - 1 : row + 1);
    }
}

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

void TfrmCompSummaryList::actClearFilterExecute()
{
    FIsFiltered = false;
    ResetQtyColumns();
    BeginShowData();
}

void TfrmCompSummaryList::actQueryExecute()
{
    frmSearch->SetLocator(FBaseLocator.get());
    const QString last = frmSearch->SearchText();
    frmSearch->InitData(QStringLiteral("构件汇总查询页面"), QStringLiteral("查找内容"), last);
    frmSearch->SetFindDirection(FBaseLocator->FindDirection());
    frmSearch->SetFindOrigin(FBaseLocator->FindOrigin());
    frmSearch->SetFindArea(FBaseLocator->FindArea());
    while (frmSearch->exec() != QDialog::Rejected) {
    }
}

void TfrmCompSummaryList::actExportExcelExecute()
{
    const QString title = FProject ? FProject->GetPrjName() + QStringLiteral("_构件汇总表") : QStringLiteral("构件汇总表");
    (void)ExportGridToExcel(zqgCompSummaryList, title, true, true, true, true);
}

bool TfrmCompSummaryList::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(AEvent);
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
