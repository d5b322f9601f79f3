// The page "工程定额": the project's quotas, the lines and components behind the chosen one, and
// the double click that adds a project quota to the current summary; and on "工程清单定额" the
// components behind the chosen quota with the line of the chosen component. The window keeps
// both pages' tabs hidden.
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/unCaCompQtyStat.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/bills/fmPatchGuild.h"
#include "Forms/bills/unFrmSelQDDE.h"
#include "Forms/bills/unFrmSelQDDEGrids.h"
#include <QHeaderView>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// Holds what the three grids built here read from: a provider, a view and a row list for each. The
// row lists are handed to Rebind by address, so this object has to outlive the binding; the
// deleter below ends that binding first.
struct TfrmSelQDDE::TQuotaPageViews {
    TZephraDataProvider zdpAllQ{QStringLiteral("zdpAllQ"), QStringLiteral("frmSelQDDE")};
    TZephraDataProvider zdpCompQ{QStringLiteral("zdpCompQ"), QStringLiteral("frmSelQDDE")};
    TZephraDataProvider zdpStatItems{QStringLiteral("zdpStatItems"), QStringLiteral("frmSelQDDE")};
    TPlainDataView FdvAllQ;
    TPlainDataView FdvCompQ;
    TPlainDataView FdvStatItems;
    // The grids' rows; none of them owns its objects.
    TCaGuidItemRefList FAllQRows;
    TCaGuidItemRefList FCompQRows;
    TCaGuidItemRefList FStatItemRows;
    TGridLinks FLinks;
};

void TfrmSelQDDE::TQuotaPageViewsDeleter::operator()(TQuotaPageViews* AViews) const
{
    // The links hold addresses of providers and views inside AViews, while the grids belong to
    // their parent widgets and can still exist at this point. Unlinking after the delete would
    // read freed memory, since FLinks is itself a member of AViews.
    UnlinkGrids(AViews->FLinks);
    delete AViews;
}

namespace {

QTableWidget* NewComponentList(QWidget* AParent, const char* AName)
{
    // Starts with one row, the same state FillComponentList resets to. Column 0 is a narrow column
    // without a heading, so data starts at column 1.
    auto* list = new QTableWidget(1, 6, AParent);
    list->setObjectName(QString::fromLatin1(AName));
    list->setHorizontalHeaderLabels({QString(), QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("专业"),
                                     QStringLiteral("楼层"), QStringLiteral("类别")});
    list->setColumnWidth(0, 12);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    return list;
}

// The components behind the quota's quantity flags, one row each from row 0, with the ID path of
// the line behind each row; one empty row for anything but a quota.
void FillComponentList(QTableWidget* AList, QStringList& APaths, TObject* AItem, TCaProject* AProject)
{
    // Paths and cells are reset together, because a click later uses the table row as an index
    // into APaths.
    APaths.clear();
    AList->clearContents();
    AList->setRowCount(1);
    auto* quota = dynamic_cast<TCaQuota*>(AItem);
    for (int i = 0; quota && i < quota->GetQtyOrdersCount(); ++i) {
        auto* linked = dynamic_cast<TCaCompQtyStat*>(quota->GetQtyLinkedItem(i));
        const QString path = linked ? linked->GetIDPath() : QString();
        // A path is appended even when it is empty, which keeps index and row in step. With three
        // links of which the second is no quantity line, APaths becomes {p0, "", p2}: row 1 stays
        // blank and row 2 still finds p2.
        APaths << path;
        // The line is looked up again in the project by its path, and the component is taken from
        // that result, not from the linked object. Without a project, or when the path finds no
        // quantity line, the row stays blank but its path is kept.
        auto* line = AProject && !path.isEmpty() ? dynamic_cast<TCaCompQtyStat*>(AProject->FindItemByIDPath(path)) : nullptr;
        TCaComponent* comp = line ? line->GetOwnerComponent() : nullptr;
        // Row 0 already exists from the reset, so the table grows only from the second link on. A
        // quota without links therefore shows one empty row while APaths is empty.
        if (i > 0)
            AList->setRowCount(i + 1);
        if (!comp)
            continue;
        const QStringList cells{comp->GetCode(), comp->GetName(), comp->GetCompSpec(), comp->GetFloor()};
        for (int c = 0; c < cells.size(); ++c)
            AList->setItem(i, c + 1, new QTableWidgetItem(cells[c]));
    }
}

} // namespace

// Needs tsAllQuato, tsPrjQD, zqgQuota and pgcSel to exist already. The handlers reach the views
// through FQuotaViews, as v is only a local reference.
void TfrmSelQDDE::BuildQuotaPage()
{
    FQuotaViews.reset(new TQuotaPageViews);
    TQuotaPageViews& v = *FQuotaViews;

    auto* page = new QVBoxLayout(tsAllQuato);
    page->setContentsMargins(2, 2, 2, 2);
    auto* split = new QSplitter(Qt::Vertical, tsAllQuato);
    split->setChildrenCollapsible(false);
    page->addWidget(split, 1);
    zqgAllQ = NewProviderGrid(split, "zqgAllQ", v.zdpAllQ, v.FdvAllQ,
                              {{"DispCode", "编号", 120, true, false},
                               {"Name", "名称", 180, true, false},
                               {"Unit", "单位", 50, true, false},
                               {"Concrete", "砼强度", 60, true, false},
                               {"Qty", "工程量", 80, true, false},
                               {"IsUsed", "已被引用", 60, true, false},
                               {"Spec", "专业", 60, true, false}});
    auto* lower = new QSplitter(Qt::Horizontal, split);
    lower->setChildrenCollapsible(false);
    zqgCompQ = NewProviderGrid(lower, "zqgCompQ", v.zdpCompQ, v.FdvCompQ,
                               {{"DispCode", "编号", 100, true, false},
                                {"Name", "名称", 160, true, false},
                                {"Qty", "数量", 80, true, false}});
    sgrdQComp = NewComponentList(lower, "sgrdQComp");

    // On "工程清单定额", below its two grids.
    auto* prjSplit = tsPrjQD->findChild<QSplitter*>();
    // With a splitter as parent, the new one becomes a further pane of it; if the page has none,
    // the page itself is the parent.
    auto* prjLower = new QSplitter(Qt::Horizontal, prjSplit ? static_cast<QWidget*>(prjSplit) : tsPrjQD);
    prjLower->setChildrenCollapsible(false);
    sGrdComp = NewComponentList(prjLower, "sGrdComp");
    zqgStatItems = NewProviderGrid(prjLower, "zqgStatItems", v.zdpStatItems, v.FdvStatItems,
                                   {{"DispCode", "编号", 100, true, false},
                                    {"Name", "名称", 160, true, false},
                                    {"Qty", "数量", 80, true, false}});
    v.FLinks = {{zqgAllQ, &v.zdpAllQ, &v.FdvAllQ},
                {zqgCompQ, &v.zdpCompQ, &v.FdvCompQ},
                {zqgStatItems, &v.zdpStatItems, &v.FdvStatItems}};
    // Only this grid has a Unit column, so only its provider gets the text handler.
    v.zdpAllQ.OnGetProviderText = [this](TObject*, int ARow, const QString& AField, QString& AValue, int& ACode) {
        UnitText(&FQuotaViews->zdpAllQ, ARow, AField, AValue, ACode);
    };

    zqgAllQ->OnAfterSelectCell = [this](TZephraGrid*, int, int, int, int ANewRow) {
        // Grid events and Row() give raw grid rows, while the provider counts its own, so each row
        // is converted before the object is fetched.
        ShowQuotaComponents(FQuotaViews->zdpAllQ.GetRowDataObj(zqgAllQ->RawToProviderRow(ANewRow)));
    };
    zqgAllQ->OnDblClick = [this](TZephraBaseGrid*) {
        AddProjectQuota(FQuotaViews->zdpAllQ.GetRowDataObj(zqgAllQ->RawToProviderRow(zqgAllQ->Row())));
    };
    zqgCompQ->OnDblClick = [this](TZephraBaseGrid*) {
        auto* line = dynamic_cast<TCaCompQtyStat*>(
            FQuotaViews->zdpCompQ.GetRowDataObj(zqgCompQ->RawToProviderRow(zqgCompQ->Row())));
        // The rows here are quantity lines, so the item the line belongs to is passed on;
        // AddProjectQuota ignores null and anything that is not a quota.
        AddProjectQuota(line ? line->GetStatItem() : nullptr);
    };
    zqgQuota->OnAfterSelectCell = [this](TZephraGrid*, int, int, int, int ANewRow) {
        ShowPrjQuotaComponents(PrjQuotaRowObj(ANewRow));
    };
    connect(sGrdComp, &QTableWidget::cellClicked, this, [this](int ARow, int) { sGrdCompClick(ARow); });
    // The list is gathered anew each time the page becomes current, so it follows the summary
    // chosen by then.
    connect(pgcSel, &QTabWidget::currentChanged, this, [this] {
        if (pgcSel->currentWidget() == tsAllQuato)
            BindAllQuotas();
    });
}

// Flattens the project's items into one list, each listing followed by its quotas. For a listing
// with two quotas and then a separate quota this gives four rows; under the pattern "定额" the
// listing itself is left out and three remain.
void TfrmSelQDDE::BindAllQuotas()
{
    TQuotaPageViews& v = *FQuotaViews;
    v.FAllQRows.Clear();
    auto* project = FCurSummary ? dynamic_cast<TCaProject*>(FCurSummary->GetRoot()) : nullptr;
    TCaQDDEItemList* items = project ? project->GetCaQDDEItemList() : nullptr;
    const bool quotasOnly = FCostPattern == QStringLiteral("定额");
    for (int i = 0; items && i < items->Count(); ++i) {
        TObject* item = items->GetItem(i);
        auto* listing = dynamic_cast<TCaListing*>(item);
        if (!quotasOnly || !listing)
            (void)v.FAllQRows.Add(item);
        for (int q = 0; listing && q < listing->QuotaCount(); ++q)
            (void)v.FAllQRows.Add(listing->GetQuota(q));
    }
    Rebind(zqgAllQ, v.zdpAllQ, v.FdvAllQ, items ? &v.FAllQRows : nullptr);
    // The lower lists are filled explicitly for the row that is current after rebinding, so they
    // do not keep showing a quota from the previous list.
    ShowQuotaComponents(v.zdpAllQ.GetRowDataObj(zqgAllQ->RawToProviderRow(zqgAllQ->Row())));
}

void TfrmSelQDDE::ShowQuotaComponents(TObject* AItem)
{
    TQuotaPageViews& v = *FQuotaViews;
    auto* project = FCurSummary ? dynamic_cast<TCaProject*>(FCurSummary->GetRoot()) : nullptr;
    FillComponentList(sgrdQComp, FlstIDPath, AItem, project);
    v.FCompQRows.Clear();
    auto* quota = dynamic_cast<TCaQuota*>(AItem);
    // Links that are not quantity lines are skipped here but keep a blank row in sgrdQComp, so row
    // numbers of the two lists can differ.
    for (int i = 0; quota && i < quota->GetQtyOrdersCount(); ++i)
        if (auto* line = dynamic_cast<TCaCompQtyStat*>(quota->GetQtyLinkedItem(i)))
            (void)v.FCompQRows.Add(line);
    Rebind(zqgCompQ, v.zdpCompQ, v.FdvCompQ, quota ? &v.FCompQRows : nullptr);
}

void TfrmSelQDDE::ShowPrjQuotaComponents(TObject* AItem)
{
    // The project pages are built one after the other; the first binds before this list exists.
    if (!FQuotaViews)
        return;
    auto* project = FCurSummary ? dynamic_cast<TCaProject*>(FCurSummary->GetRoot()) : nullptr;
    FillComponentList(sGrdComp, FlstCompIDPath, AItem, project);
    // The paths were just replaced, so the line shown for the earlier component is dropped; -1
    // stands for no row.
    sGrdCompClick(-1);
}

void TfrmSelQDDE::sGrdCompClick(int ARow)
{
    TQuotaPageViews& v = *FQuotaViews;
    auto* project = FCurSummary ? dynamic_cast<TCaProject*>(FCurSummary->GetRoot()) : nullptr;
    // The bounds check also covers the lone empty row: a click on row 0 with no paths gives an
    // empty path, and the grid is bound to nothing.
    const QString path = ARow >= 0 && ARow < FlstCompIDPath.size() ? FlstCompIDPath[ARow] : QString();
    TObject* found = project && !path.isEmpty() ? project->FindItemByIDPath(path) : nullptr;
    v.FStatItemRows.Clear();
    if (found)
        (void)v.FStatItemRows.Add(found);
    Rebind(zqgStatItems, v.zdpStatItems, v.FdvStatItems, found ? &v.FStatItemRows : nullptr);
}

void TfrmSelQDDE::AddProjectQuota(TObject* AItem)
{
    // Rows of the project list can also be listings; a double click on one ends here without
    // effect.
    auto* quota = dynamic_cast<TCaQuota*>(AItem);
    if (!quota)
        return;
    if (TCaCompQtyStat* line = AddPrjQuotaStat(quota)) {
        // Refreshing comes first, so that the new line is selected in the updated lists. When no
        // line was added, neither step runs.
        RefreshAfterStatChange();
        SelectCalcQtyLine(line);
    }
}
