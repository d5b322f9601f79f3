// The workbench's summary component grid, the characteristics of the current line's bill item
// with the summaries that share that bill and their parameters, and the business-type copy
// behind the (hidden) speciality, category and subclass boxes.
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/unCaCompQtyStat.h"
#include "BusiModel/quantities/unCaCompSumCond.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/bills/fmPatchGuild.h"
#include "Forms/bills/unFrmSelQDDE.h"
#include "Forms/bills/unFrmSelQDDEGrids.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include <QComboBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

// Shows the components of the current summary, the characteristics of the current bill item, the
// summaries sharing that item and the parameters of one of them. BuildCharactorPages creates the
// grids and this shared state, so it must run before the Bind methods and the business-type
// methods, which use FCharViews unchecked. The Bind methods pick a list from the model, or fill
// one of the reference lists here, and hand it to Rebind. Selecting a related summary binds its
// parameters, and double-clicking a parameter writes its value into the current characteristic.
struct TfrmSelQDDE::TCharactorViews {
    TZephraDataProvider zdpCompSumSearch{QStringLiteral("zdpCompSumSearch"), QStringLiteral("frmSelQDDE")};
    TZephraDataProvider zdpListingCharactor{QStringLiteral("zdpListingCharactor"), QStringLiteral("frmSelQDDE")};
    TZephraDataProvider zdpRelatedSummary{QStringLiteral("zdpRelatedSummary"), QStringLiteral("frmSelQDDE")};
    TZephraDataProvider zdpRelatedSummaryParam{QStringLiteral("zdpRelatedSummaryParam"), QStringLiteral("frmSelQDDE")};
    TPlainDataView FdvCompSumSearch;
    TPlainDataView FdvListingCharactor;
    TPlainDataView FdvRelatedSummary;
    TPlainDataView FdvRelatedSummaryParam;
    // The rows of the component grid and of the related-summary grid; neither owns them.
    TCaGuidItemRefList FSummaryComps;
    TCaGuidItemRefList FRelatedSummaries;
    TCaCompBusiType FCompBusiType;
    TGridLinks FLinks;
};

void TfrmSelQDDE::TCharactorViewsDeleter::operator()(TCharactorViews* AViews) const
{
    // The grids belong to their parent widgets, not to this struct, and can outlive it. They must
    // let go of the providers and views before those are destroyed, or they would keep dangling
    // pointers.
    UnlinkGrids(AViews->FLinks);
    delete AViews;
}

namespace {

const QString ErrorText = QStringLiteral("错误");

} // namespace

// Adds every column to the provider and to the grid in the same pass, so the two agree on field
// names and order. The new grid is owned by AParent; the provider and the view stay the caller's
// and must be unlinked before they die.
TZephraGrid* NewProviderGrid(QWidget* AParent, const char* AName, TZephraDataProvider& AProvider, TPlainDataView& AView,
                             std::initializer_list<TColumnDef> AColumns)
{
    auto* grid = new TZephraGrid(AParent);
    grid->setObjectName(QString::fromLatin1(AName));
    // With no fixed columns, column 0 is the first data column, which the MoveColRow call in
    // BindRelatedSummaries counts on.
    grid->SetFixedCols(0);
    grid->SetOptions(grid->Options() | goColSizing);
    for (const TColumnDef& def : AColumns) {
        AProvider.AddField(QString::fromLatin1(def.Field));
        TZephraColumn* column = grid->AddColumn(QString::fromLatin1(def.Field), QString::fromUtf8(def.Title), def.Width);
        column->SetCanEdit(!def.ReadOnly);
        column->SetReadOnly(def.ReadOnly);
        // A hidden column is still registered with the provider as a field.
        if (def.Hidden)
            column->SetVisible(false);
    }
    grid->OnGetCellParams = ApplyGridColorRules;
    LinkGridToView(grid, &AProvider, &AView);
    return grid;
}

void UnlinkGrids(const TGridLinks& ALinks)
{
    for (const auto& [grid, provider, view] : ALinks)
        UnlinkGridFromView(grid, provider, view);
}

// The view gets its data first, then the provider binds to it, and the grid is refreshed last;
// another order would show the previous rows. Callers pass null when there is nothing to show.
void Rebind(TZephraGrid* AGrid, TZephraDataProvider& AProvider, TPlainDataView& AView, TObject* AData)
{
    (void)AView.SetDataObject(AData);
    (void)AProvider.DataBind();
    AGrid->RefreshView();
}

void TfrmSelQDDE::BuildCharactorPages()
{
    FCharViews.reset(new TCharactorViews);
    TCharactorViews& v = *FCharViews;

    // Page "汇总构件属性": the summary's components under its sum conditions.
    auto* props = qobject_cast<QVBoxLayout*>(tsCompSumProperty->layout());
    zqgCompSumSearch = NewProviderGrid(tsCompSumProperty, "zqgCompSumSearch", v.zdpCompSumSearch, v.FdvCompSumSearch,
                                       {{"Index", "序号", 40, true, false},
                                        {"Floor", "楼层", 60, true, false},
                                        {"Loop", "回路", 60, true, false},
                                        {"Location", "位置", 80, true, false},
                                        {"BluePrintNameStr", "图纸", 100, true, false},
                                        {"DisPlayTotalQty", "工程量", 100, true, false},
                                        {"ConvLocate", "反查图元", 60, true, true},
                                        {"TotalQty", "工程量", 100, true, true}});
    if (props)
        props->addWidget(zqgCompSumSearch, 1);
    // This replaces the handler NewProviderGrid installed, so it has to call ApplyGridColorRules
    // itself. The rules run first, which lets the red of a failed quantity override their font
    // colour.
    zqgCompSumSearch->OnGetCellParams = [this](TZephraGrid* Sender, int ACol, int ARow, const QString& AField, QFont& AFont,
                                               QColor& AFontColor, QColor& ABackground) {
        ApplyGridColorRules(Sender, ACol, ARow, AField, AFont, AFontColor, ABackground);
        if (AField != QStringLiteral("DisPlayTotalQty"))
            return;
        // The displayed text is asked for again through the provider. The handler gets a raw grid
        // row, which has to be converted to a provider row first.
        QString total;
        if (FCharViews->zdpCompSumSearch.GetText(Sender->RawToProviderRow(ARow), AField, total) >= 0
            && total.contains(ErrorText))
            AFontColor = Qt::red;
    };

    // Page "项目特征": the characteristics above the related summaries and their parameters.
    auto* page = new QVBoxLayout(tsListingCharater);
    page->setContentsMargins(2, 2, 2, 2);
    auto* split = new QSplitter(Qt::Vertical, tsListingCharater);
    split->setChildrenCollapsible(false);
    page->addWidget(split);
    zqgListingCharactor = NewProviderGrid(split, "zqgListingCharactor", v.zdpListingCharactor, v.FdvListingCharactor,
                                          {{"Index", "序号", 40, true, false},
                                           {"Name", "特征名称", 140, true, false},
                                           {"Content", "特征描述", 200, false, false}});
    // Editing is switched on for this grid alone, and Content is its one column that is not
    // read-only.
    zqgListingCharactor->SetOptions(zqgListingCharactor->Options() | goEditing);
    // The choices come from the characteristic in the row itself, so two rows can offer different
    // lists. Other columns leave the pick list untouched.
    zqgListingCharactor->OnPickListGetOption = [this](TZephraGrid* Sender, int, int ARow, const QString& AField,
                                                       QStringList& APickList, quint32&) {
        if (AField != QStringLiteral("Content"))
            return;
        if (auto* item = dynamic_cast<TCaCharactorItem*>(
                FCharViews->zdpListingCharactor.GetRowDataObj(Sender->RawToProviderRow(ARow))))
            APickList = item->GetContentList();
    };
    auto* related = new QSplitter(Qt::Horizontal, split);
    related->setChildrenCollapsible(false);
    zqgRelatedSummary = NewProviderGrid(related, "zqgRelatedSummary", v.zdpRelatedSummary, v.FdvRelatedSummary,
                                        {{"Index", "序号", 40, true, false}, {"Name", "构件名称", 160, true, false}});
    zqgRelatedSummaryParam =
        NewProviderGrid(related, "zqgRelatedSummaryParam", v.zdpRelatedSummaryParam, v.FdvRelatedSummaryParam,
                        {{"Index", "序号", 40, true, false},
                         {"NameUnits", "参数名称", 120, true, false},
                         {"Value", "参数值", 120, true, false}});
    // TCharactorViewsDeleter unlinks exactly what is listed here. A grid added to these pages must
    // be entered too, or it would keep pointers into the deleted struct.
    v.FLinks = {{zqgCompSumSearch, &v.zdpCompSumSearch, &v.FdvCompSumSearch},
                {zqgListingCharactor, &v.zdpListingCharactor, &v.FdvListingCharactor},
                {zqgRelatedSummary, &v.zdpRelatedSummary, &v.FdvRelatedSummary},
                {zqgRelatedSummaryParam, &v.zdpRelatedSummaryParam, &v.FdvRelatedSummaryParam}};

    // The parameter provider is left out because it needs its own handler, set below, which tries
    // the row number first and then builds the name with units. The lambda copies the provider
    // pointer, which stays valid as long as FCharViews does.
    for (TZephraDataProvider* provider : {&v.zdpCompSumSearch, &v.zdpListingCharactor, &v.zdpRelatedSummary})
        provider->OnGetProviderText = [provider](TObject*, int ARow, const QString& AField, QString& AValue, int& ACode) {
            (void)RowNumberText(provider, ARow, AField, AValue, ACode);
        };
    TZephraDataProvider* params = &v.zdpRelatedSummaryParam;
    params->OnGetProviderText = [params](TObject*, int ARow, const QString& AField, QString& AValue, int& ACode) {
        if (RowNumberText(params, ARow, AField, AValue, ACode) || AField != QStringLiteral("NameUnits"))
            return;
        if (auto* cond = dynamic_cast<TCaInputParamCond*>(params->GetRowDataObj(ARow))) {
            AValue = InputParamNameUnits(cond);
            ACode = 0;
        }
    };
    // The same parameters as the workbench's own parameter grid shows.
    v.FdvRelatedSummaryParam.OnBeforeDataItemBind = [this](TObject* AItem, bool& CanBind) {
        // Items of another type keep the CanBind value they came with.
        if (auto* cond = dynamic_cast<TCaInputParamCond*>(AItem))
            CanBind = ShowsInputParam(cond->GetCondName());
    };
    // ANewRow counts the heading row, so raw row 1 stands for provider row 0.
    zqgRelatedSummary->OnAfterSelectCell = [this](TZephraGrid*, int, int, int, int ANewRow) {
        BindRelatedSummaryParams(zqgRelatedSummary->RawToProviderRow(ANewRow));
    };
    zqgRelatedSummaryParam->OnDblClick = [this](TZephraBaseGrid*) { zqgRelatedSummaryParamDblClick(); };

    connect(cbbSpec, &QComboBox::currentIndexChanged, this, [this] { cbbSpecChange(); });
    connect(cbbCategory, &QComboBox::currentIndexChanged, this, [this] { cbbCategoryChange(); });
}

// A condition named L with units m reads L(m); without units the name stands alone.
QString TfrmSelQDDE::InputParamNameUnits(const TCaInputParamCond* ACond)
{
    const QString units = ACond->GetUnits();
    return units.isEmpty() ? ACond->GetCondName() : ACond->GetCondName() + QLatin1Char('(') + units + QLatin1Char(')');
}

// With no project loaded nothing is filtered. The colour rules of the parameter grid count their
// rows with this same test, so a change here shifts both together; a separate filter in one place
// would colour the wrong rows.
bool TfrmSelQDDE::ShowsInputParam(const QString& AName) const
{
    if (!FProject)
        return true;
    if (AName == QStringLiteral("敷设方式"))
        return false;
    return AName != QStringLiteral("是否超高") || FProject->PrjIsBudget();
}

// The reference list is rebuilt from the current summary each time, leaving out null components.
// Without a summary the loop does not run and the grid is bound to null.
void TfrmSelQDDE::BindCompSumSearch()
{
    TCharactorViews& v = *FCharViews;
    v.FSummaryComps.Clear();
    for (int i = 0; FCurSummary && i < FCurSummary->CompCount(); ++i)
        if (TObject* comp = FCurSummary->GetComp(i))
            (void)v.FSummaryComps.Add(comp);
    Rebind(zqgCompSumSearch, v.zdpCompSumSearch, v.FdvCompSumSearch, FCurSummary ? &v.FSummaryComps : nullptr);
}

// A nested row gives null, so the characteristic and related-summary grids are emptied while a
// quota line below a bill line is current.
TCaCompQtyStat* TfrmSelQDDE::CurrentTopLine() const
{
    QTreeWidgetItem* item = zqgCalcQty->currentItem();
    return item && !item->parent() ? CurrentRowStat() : nullptr;
}

void TfrmSelQDDE::BindListingCharactors()
{
    TCaCompQtyStat* line = CurrentTopLine();
    // A top line may carry something other than a bill item. The cast then gives null, and the
    // grid is bound to nothing.
    auto* listing = line ? dynamic_cast<TCaListing*>(line->GetStatItem()) : nullptr;
    TCharactorViews& v = *FCharViews;
    Rebind(zqgListingCharactor, v.zdpListingCharactor, v.FdvListingCharactor,
           listing ? listing->CharactorList() : nullptr);
}

// Goes from the bill item back through the quantity lines linked to it and collects the summary
// owning each one. Links of another type and lines without an owner are skipped. The current
// summary is not filtered out.
void TfrmSelQDDE::BindRelatedSummaries()
{
    TCaCompQtyStat* line = CurrentTopLine();
    auto* listing = line ? dynamic_cast<TCaListing*>(line->GetStatItem()) : nullptr;
    TCharactorViews& v = *FCharViews;
    v.FRelatedSummaries.Clear();
    for (int i = 0; listing && i < listing->GetQtyOrdersCount(); ++i)
        if (auto* linked = dynamic_cast<TCaCompQtyStat*>(listing->GetQtyLinkedItem(i)))
            if (TObject* summary = linked->GetOwnerCompSummary())
                (void)v.FRelatedSummaries.Add(summary);
    Rebind(zqgRelatedSummary, v.zdpRelatedSummary, v.FdvRelatedSummary, listing ? &v.FRelatedSummaries : nullptr);
    // Row 0 is the heading, so a count above 1 means there is at least one summary to select.
    if (zqgRelatedSummary->RowCount() > 1)
        zqgRelatedSummary->MoveColRow(0, 1, true, true);
    // Bound explicitly because the selection handler cannot be relied on here: an empty list moves
    // no cell, and the parameters of the previous bill item would stay visible.
    BindRelatedSummaryParams(0);
}

void TfrmSelQDDE::BindRelatedSummaryParams(int ARow)
{
    TCharactorViews& v = *FCharViews;
    auto* summary = dynamic_cast<TCaCompSummary*>(v.zdpRelatedSummary.GetRowDataObj(ARow));
    Rebind(zqgRelatedSummaryParam, v.zdpRelatedSummaryParam, v.FdvRelatedSummaryParam,
           summary ? summary->GetInputParamCondList() : nullptr);
}

// Needs a current row in both grids, the parameter as source and the characteristic as target.
// Each missing one gets its own message, and nothing is written until both are found.
void TfrmSelQDDE::zqgRelatedSummaryParamDblClick()
{
    TCharactorViews& v = *FCharViews;
    auto* param = dynamic_cast<TCaInputParamCond*>(
        v.zdpRelatedSummaryParam.GetRowDataObj(zqgRelatedSummaryParam->RawToProviderRow(zqgRelatedSummaryParam->Row())));
    if (!param) {
        (void)MessageDlg(QStringLiteral("请选择相关构件的参数值！"), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    auto* item = dynamic_cast<TCaCharactorItem*>(
        v.zdpListingCharactor.GetRowDataObj(zqgListingCharactor->RawToProviderRow(zqgListingCharactor->Row())));
    if (!item) {
        (void)MessageDlg(QStringLiteral("请选择项目特征！"), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    item->SetContent(param->GetValue());
    // The row is read before the grid is bound again, since binding may move the selection. It is
    // restored if it still exists, so the user can go on with the same characteristic.
    const int row = zqgListingCharactor->Row();
    BindListingCharactors();
    if (row < zqgListingCharactor->RowCount())
        zqgListingCharactor->MoveColRow(zqgListingCharactor->Col(), row, true, true);
}

// --- The business-type copy -------------------------------------------------------------

TCaCompBusiType* TfrmSelQDDE::GetCompBusiType() const { return &FCharViews->FCompBusiType; }

// Null clears the form's copy. The copy must be up to date before the box is touched: cbbSpec is
// refilled with its signals on, and the handlers they start read FCompBusiType to fill the
// category and subclass boxes.
void TfrmSelQDDE::CopyCompBusiType(TObject* ASource)
{
    if (ASource)
        FCharViews->FCompBusiType.Assign(ASource);
    else
        FCharViews->FCompBusiType.Clear();
    QStringList specs;
    FCharViews->FCompBusiType.GetCompSpecList(specs);
    cbbSpec->clear();
    cbbSpec->addItems(specs);
}

namespace {

// The first item, or the second when the first is "其它" and there are two.
void FillChoosing(QComboBox* ABox, const QStringList& AItems)
{
    // Clearing and adding items would each fire currentIndexChanged and run cbbCategoryChange on a
    // half-filled box. With signals blocked, the caller has to start the next step itself.
    const QSignalBlocker quiet(ABox);
    ABox->clear();
    ABox->addItems(AItems);
    // Three items starting with "其它" give index 1, "其它" alone gives 0, and an empty list gives -1.
    ABox->setCurrentIndex(AItems.isEmpty() ? -1 : (AItems.size() >= 2 && AItems.first() == QStringLiteral("其它") ? 1 : 0));
}

} // namespace

void TfrmSelQDDE::cbbSpecChange()
{
    QStringList categories;
    // An empty speciality skips the lookup, so the empty list clears the category box, and the
    // call below clears the subclass box in turn.
    if (!cbbSpec->currentText().isEmpty())
        FCharViews->FCompBusiType.GetCompCategoryList(cbbSpec->currentText(), categories);
    FillChoosing(cbbCategory, categories);
    // Called directly because FillChoosing keeps the category box silent; without it the
    // subclasses would still belong to the old category.
    cbbCategoryChange();
}

void TfrmSelQDDE::cbbCategoryChange()
{
    QStringList subClasses;
    if (!cbbCategory->currentText().isEmpty())
        FCharViews->FCompBusiType.GetCompSubClassList(cbbCategory->currentText(), subClasses);
    FillChoosing(cbbSubClass, subClasses);
}
