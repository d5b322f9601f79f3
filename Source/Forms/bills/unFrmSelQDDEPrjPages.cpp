// The unique-bill indicator and the page "工程清单定额": the project's bill/quota items and the
// quotas of the chosen one. The window keeps the page's tab hidden.
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/bills/fmPatchGuild.h"
#include "Forms/bills/unFrmSelQDDE.h"
#include "Forms/bills/unFrmSelQDDEGrids.h"
#include <QCheckBox>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

// A provider and a view for each of the two grids. The grids' callbacks point into this object, so
// it has to stay at the same address while they are in use.
struct TfrmSelQDDE::TPrjPageViews {
    TZephraDataProvider zdpPrjQuotaListing{QStringLiteral("zdpPrjQuotaListing"), QStringLiteral("frmSelQDDE")};
    TZephraDataProvider zdpQuota{QStringLiteral("zdpQuota"), QStringLiteral("frmSelQDDE")};
    TPlainDataView FdvPrjQuotaListing;
    TPlainDataView FdvQuota;
    TGridLinks FLinks;
};

// Unlinks both grids while providers and views still exist; the grids themselves are not deleted
// here.
void TfrmSelQDDE::TPrjPageViewsDeleter::operator()(TPrjPageViews* AViews) const
{
    UnlinkGrids(AViews->FLinks);
    delete AViews;
}

namespace {

const QString UniqueListOption = QStringLiteral("工程唯一性清单");

} // namespace

// Answers for the "Unit" field alone. For other fields, and for rows whose object is no
// TCaStatItem, AValue and ACode are left as they came in.
void UnitText(TZephraDataProvider* AProvider, int ARow, const QString& AField, QString& AValue, int& ACode)
{
    if (AField != QStringLiteral("Unit"))
        return;
    if (auto* item = dynamic_cast<TCaStatItem*>(AProvider->GetRowDataObj(ARow))) {
        AValue = item->GetUnits();
        ACode = 0;
    }
}

// Builds two linked grids, bills above and quotas below. Choosing a row above rebinds the grid
// below, and entering the page or switching the tab rebinds both.
void TfrmSelQDDE::BuildPrjPages()
{
    FPrjViews.reset(new TPrjPageViews);
    TPrjPageViews& v = *FPrjViews;

    auto* page = new QVBoxLayout(tsPrjQD);
    page->setContentsMargins(2, 2, 2, 2);
    tbcPrjListing = new QTabBar(tsPrjQD);
    tbcPrjListing->setObjectName(QStringLiteral("tbcPrjListing"));
    tbcPrjListing->addTab(QStringLiteral("指引"));
    tbcPrjListing->addTab(QStringLiteral("全部"));
    page->addWidget(tbcPrjListing);
    auto* split = new QSplitter(Qt::Vertical, tsPrjQD);
    split->setChildrenCollapsible(false);
    page->addWidget(split, 1);
    zqgPrjQuotaListing = NewProviderGrid(split, "zqgPrjQuotaListing", v.zdpPrjQuotaListing, v.FdvPrjQuotaListing,
                                         {{"DispCode", "编号", 120, false, false},
                                          {"Name", "名称", 180, false, false},
                                          {"Unit", "单位", 50, false, false},
                                          {"Concrete", "砼强度", 60, true, false},
                                          {"Qty", "工程量", 80, true, false},
                                          {"IsUsed", "已被引用", 60, true, false},
                                          {"Spec", "专业", 60, false, false}});
    zqgQuota = NewProviderGrid(split, "zqgQuota", v.zdpQuota, v.FdvQuota,
                               {{"Code", "编号", 100, false, false},
                                {"Name", "名称", 180, false, false},
                                {"Unit", "单位", 50, false, false},
                                {"Qty", "工程量", 80, false, false},
                                {"IsUsed", "已被引用", 60, false, false},
                                {"Spec", "专业", 60, false, false}});
    // Filled once both grids exist; a grid added to this page needs an entry here too, or the
    // deleter would leave it linked.
    v.FLinks = {{zqgPrjQuotaListing, &v.zdpPrjQuotaListing, &v.FdvPrjQuotaListing},
                {zqgQuota, &v.zdpQuota, &v.FdvQuota}};
    // The pointer is captured by value because the loop variable is gone after each pass, while
    // the provider it points to lives on in FPrjViews.
    for (TZephraDataProvider* provider : {&v.zdpPrjQuotaListing, &v.zdpQuota})
        provider->OnGetProviderText = [provider](TObject*, int ARow, const QString& AField, QString& AValue, int& ACode) {
            UnitText(provider, ARow, AField, AValue, ACode);
        };

    // The event counts rows as the grid does, including what is not data, so the row is converted
    // before the provider is asked.
    zqgPrjQuotaListing->OnAfterSelectCell = [this](TZephraGrid*, int, int, int, int ANewRow) {
        BindPrjListingQuotas(zqgPrjQuotaListing->RawToProviderRow(ANewRow));
    };
    // Both tabs show the whole list.
    connect(tbcPrjListing, &QTabBar::currentChanged, this, [this] { BindPrjListings(); });
    connect(pgcSel, &QTabWidget::currentChanged, this, [this] {
        if (pgcSel->currentWidget() == tsPrjQD)
            BindPrjListings();
    });
}

// Ticks the box when the option's code list holds the number. The number is lowered first and the
// lookup is case-sensitive, so "01A" matches an entry "01a". A missing option or an empty number
// unticks the box.
void TfrmSelQDDE::UpdateUniqueListCheck(const QString& AListNo)
{
    TOption* option = SysOptionList ? SysOptionList->GetItemByName(UniqueListOption) : nullptr;
    QStringList codes;
    if (option && !AListNo.isEmpty())
        (void)option->GetCodeList(codes);
    chkUniqueList->setChecked(!AListNo.isEmpty() && codes.contains(AListNo.toLower()));
}

// The project is taken from the root of the current summary, not from FProject; with no summary,
// or a root of another type, the grid is bound to nothing.
void TfrmSelQDDE::BindPrjListings()
{
    TPrjPageViews& v = *FPrjViews;
    auto* project = FCurSummary ? dynamic_cast<TCaProject*>(FCurSummary->GetRoot()) : nullptr;
    Rebind(zqgPrjQuotaListing, v.zdpPrjQuotaListing, v.FdvPrjQuotaListing,
           project ? project->GetCaQDDEItemList() : nullptr);
    // Rebinding the upper grid replaces its rows, so the quotas below are bound again from its
    // current row; otherwise they would still belong to the earlier choice.
    BindPrjListingQuotas(zqgPrjQuotaListing->RawToProviderRow(zqgPrjQuotaListing->Row()));
}

// A row that holds no TCaListing gives a null, which empties the quota grid and unticks the
// unique-bill box. The components come last because they are read from the row the quota grid has
// after its rebind.
void TfrmSelQDDE::BindPrjListingQuotas(int ARow)
{
    TPrjPageViews& v = *FPrjViews;
    auto* listing = dynamic_cast<TCaListing*>(v.zdpPrjQuotaListing.GetRowDataObj(ARow));
    Rebind(zqgQuota, v.zdpQuota, v.FdvQuota, listing);
    UpdateUniqueListCheck(listing ? listing->GetCode() : QString());
    ShowPrjQuotaComponents(PrjQuotaRowObj(zqgQuota->Row()));
}

TObject* TfrmSelQDDE::PrjQuotaRowObj(int ARawRow) const
{
    return FPrjViews->zdpQuota.GetRowDataObj(zqgQuota->RawToProviderRow(ARawRow));
}
