/*
 * Binds the bill report views to small projects built by each test and compares the rows they
 * give, written as short strings. The display type picks one of three view classes. A data object
 * is set first, then DataViewBind fills the rows, which are read while the view is still alive. In
 * plain projects the rows are the bills and quotas themselves; after MakeBudget they are
 * TCaQDDEItem rows with item numbers, under group rows. The later tests check the values a row
 * carries, the filter called on single rows, and data objects that give no rows.
 */
#include "Forms/reports/unCaQDDEReportView.h"
#include "ReportTestSupport.h"
#include "BusiModel/foundation/unPropUtils.h"
#include <QMetaProperty>
#include <memory>
#include <vector>

using namespace reporttest;
using namespace summarytreetest;

namespace {

class QDDEReportViewTest : public ReportProjectTest {
protected:

    static std::unique_ptr<TCaQDDEReportBaseView> NewView(TDisplayType_QDDE AType)
    {
        // dtAll has no case of its own and lands in the default branch. BindRows compares the
        // view's display type with the requested one, so a wrong pairing here shows up as a
        // failure there.
        switch (AType) {
        case dtListing:
            return std::make_unique<TCaQDReportView>();
        case dtQuota:
            return std::make_unique<TCaDEReportView>();
        default:
            return std::make_unique<TCaQDDEReportView>();
        }
    }

    // A bill "配管<code>" with the quotas, bound to a component of the set with the quantity.
    TCaListing* BillOf(TCaComponentSet* ASet, const QString& AQty, TCaBluePrint* APage, const QString& ACode,
                       const QStringList& AQuotas)
    {
        // Read from the inside out: the component with the quantity, the summary item made from
        // it, then the bill bound to that item.
        return Bind(SummaryOf(Comp(ASet, AQty, APage)), ACode, AQuotas);
    }

    // A quota added after binding: no quantity line, quantity 0.
    static void AddUnboundQuota(TCaListing* ABill, const QString& AName)
    {
        auto quota = std::make_unique<TCaQuota>();
        quota->SetCode(ABill->GetCode() + U("-0"));
        quota->SetName(AName);
        quota->SetOwner(ABill);
        // The qualified call picks the Add that takes the unique_ptr, so the quota is handed over
        // here and must not be used through the local pointer afterwards. A failed ASSERT leaves
        // only this helper; the calling test goes on.
        ASSERT_GE(ABill->IOwningList::Add(std::move(quota)), 0);
    }

    // "ItemIndex|Name|SourceType" of report rows, "-|Name|class" of the items themselves.
    static QStringList Rows(const TBaseDataView& AView)
    {
        // A group row has no item number, so its string starts with the bar, as in "|地上工程|Root".
        // An object of neither class, or a null one, gives "?" and still counts as a row.
        QStringList rows;
        for (int i = 0; i < AView.Count(); ++i) {
            TObject* obj = AView.GetItem(i);
            if (auto* row = dynamic_cast<TCaQDDEItem*>(obj))
                rows << row->GetItemIndex() + u'|' + row->GetName() + u'|' + row->GetSourceType();
            else if (auto* item = dynamic_cast<TCaStatItem*>(obj))
                rows << U("-|") + item->GetName() + u'|' + item->ClassName();
            else
                rows << U("?");
        }
        return rows;
    }

    QStringList BindRows(TDisplayType_QDDE AType)
    {
        // A new view for each call, so nothing is left from an earlier bind. Rows copies the texts
        // out before the view is destroyed on return.
        std::unique_ptr<TCaQDDEReportBaseView> view = NewView(AType);
        EXPECT_EQ(view->GetDisplayType(), AType);
        EXPECT_EQ(view->SetDataObject(Bills()), 0);
        EXPECT_EQ(view->DataViewBind(), 0);
        return Rows(*view);
    }
};

} // namespace

TEST_F(QDDEReportViewTest, PlainProjectsListTheItemsTheFilterAccepts)
{
    TCaBluePrint* page = AddFloor(U("1"));
    TCaListing* bill = BillOf(AddSet(U("灯具")), U("5"), page, U("A"), {U("安装A1"), U("安装A2")});
    AddUnboundQuota(bill, U("未绑定"));
    // The expected rows below rely on a bill of 5 above a quota of 0, so adding the quota must not
    // have changed the bill's quantity.
    ASSERT_EQ(bill->GetQty(), 5);

    struct Case {
        const char* what;
        const char* costPattern;
        TDisplayType_QDDE type;
        QStringList rows;
    };
    const QString b = U("-|配管A|TCaListing"), q1 = U("-|安装A1|TCaQuota"), q2 = U("-|安装A2|TCaQuota"),
                  q0 = U("-|未绑定|TCaQuota");
    const Case cases[] = {
        {"bills only", "清单", dtListing, {b}},
        {"bills with quotas; a quota of 0 under a bill of 5 is listed", "清单", dtAll, {b, q1, q2, q0}},
        {"quotas only, those with a quantity", "清单", dtQuota, {q1, q2}},
        {"priced by quotas: no bill", "定额", dtListing, {}},
        {"priced by quotas: the quota report still lists the quotas", "定额", dtQuota, {q1, q2}},
        {"priced by quotas: quotas follow their bill's quantity", "定额", dtAll, {q1, q2, q0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The project is built once and only the pricing differs. Each case sets the pattern
        // itself, so the cases don't depend on their order.
        FPrj->SetCostPattern(U(k.costPattern));
        EXPECT_EQ(BindRows(k.type), k.rows);
    }
}

TEST_F(QDDEReportViewTest, ReportSpecialityLeavesOutBillsOfOtherSpecialities)
{
    for (const bool budget : {false, true}) {
        SCOPED_TRACE(budget ? "budget" : "plain");
        // The fixture is rebuilt by hand so that the budget pass doesn't start with the bills of
        // the plain one. The calls stay paired with the SetUp before and the TearDown after the
        // test body.
        TearDown();
        SetUp();
        if (budget)
            MakeBudget();
        TCaBluePrint* page = AddFloor(U("1"));
        BillOf(AddSet(U("灯具"), U("电气")), U("5"), page, U("A"), {U("安装A1")});
        BillOf(AddSet(U("水管"), U("给排水")), U("7"), page, U("B"), {U("安装B1")});
        ReportSpec = U("电气");
        const QStringList all = budget ? QStringList{U("|地上工程|Root"), U("1|配管A|TCaListing"), U("1.1|安装A1|TCaQuota")}
                                       : QStringList{U("-|配管A|TCaListing"), U("-|安装A1|TCaQuota")};
        EXPECT_EQ(BindRows(dtAll), all);
        // Without the bill row the quota moves up a level in the numbering: "1.1" in the full
        // report becomes "1" here.
        const QStringList quotas = budget ? QStringList{U("|地上工程|Root"), U("1|安装A1|TCaQuota")}
                                          : QStringList{U("-|安装A1|TCaQuota")};
        EXPECT_EQ(BindRows(dtQuota), quotas);
        // No set has this speciality. In the budget pass the group row goes too, as a group needs
        // at least one bill.
        ReportSpec = U("消防");
        EXPECT_EQ(BindRows(dtAll), QStringList());
    }
}

TEST_F(QDDEReportViewTest, BudgetProjectsGroupBillsBySpaceType)
{
    MakeBudget();
    TCaBluePrint* above = AddFloor(U("1"));
    TCaBluePrint* below = AddFloor(U("B1"));
    TCaListing* a = BillOf(AddSet(U("灯具")), U("5"), above, U("A"), {U("安装A1"), U("安装A2")});
    BillOf(AddSet(U("插座")), U("3"), below, U("B"), {U("安装B1")});
    // A bill without quotas: it has a row in the full and the bill report but adds nothing to the
    // quota report.
    BillOf(AddSet(U("开关")), U("2"), above, U("C"), {});
    AddUnboundQuota(a, U("未绑定"));

    struct Case {
        const char* what;
        TDisplayType_QDDE type;
        QStringList rows;
    };
    // Numbers start again at 1 in every group. Within a group the quota report counts on across
    // bills, and the unbound quota of 0, "1.3" in the full report, is left out there.
    const Case cases[] = {
        {"below ground first, no group without bills", dtAll,
         {U("|地下工程|Root"), U("1|配管B|TCaListing"), U("1.1|安装B1|TCaQuota"), U("|地上工程|Root"),
          U("1|配管A|TCaListing"), U("1.1|安装A1|TCaQuota"), U("1.2|安装A2|TCaQuota"), U("1.3|未绑定|TCaQuota"),
          U("2|配管C|TCaListing")}},
        {"bills only", dtListing,
         {U("|地下工程|Root"), U("1|配管B|TCaListing"), U("|地上工程|Root"), U("1|配管A|TCaListing"),
          U("2|配管C|TCaListing")}},
        {"quotas directly under their group, numbered in order", dtQuota,
         {U("|地下工程|Root"), U("1|安装B1|TCaQuota"), U("|地上工程|Root"), U("1|安装A1|TCaQuota"),
          U("2|安装A2|TCaQuota")}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(BindRows(k.type), k.rows);
    }

    // Priced by quotas the bill report has no rows, not even a group.
    FPrj->SetCostPattern(U("定额"));
    EXPECT_EQ(BindRows(dtListing), QStringList());
    // The index points at the quota case of the table above, so that case has to stay third.
    EXPECT_EQ(BindRows(dtQuota), cases[2].rows);
}

TEST_F(QDDEReportViewTest, ReportRowsCarryTheItemsValues)
{
    MakeBudget();
    TCaBluePrint* page = AddFloor(U("1"));
    TCaListing* bill = BillOf(AddSet(U("灯具")), U("5"), page, U("030411001"), {U("安装A1")});
    // Concrete and a characteristic get real text before the bind, so the comparisons below don't
    // just match two empty strings.
    bill->SetConcrete(U("C20"));
    bill->CharactorList()->AddCharactorItem(U("名称"))->SetContent(U("电线管"));
    TCaQDDEReportView view;
    ASSERT_EQ(view.SetDataObject(Bills()), 0);
    ASSERT_EQ(view.DataViewBind(), 0);
    // Row 0 is the group, row 1 the bill and row 2 its quota. The casts below are asserted because
    // the checks after them use both pointers.
    ASSERT_EQ(view.Count(), 3);
    auto* row = dynamic_cast<TCaQDDEItem*>(view.GetItem(1));
    auto* quotaRow = dynamic_cast<TCaQDDEItem*>(view.GetItem(2));
    ASSERT_TRUE(row && quotaRow);
    EXPECT_EQ(row->GetDisplayName(), bill->GetDisplayName());
    EXPECT_EQ(row->GetTotalQtyExpr(), bill->GetTotalQtyExpr());
    EXPECT_FALSE(row->GetTotalQtyExpr().isEmpty());
    EXPECT_EQ(row->GetQty(), 5);
    EXPECT_EQ(row->GetUnits(), U("m"));
    EXPECT_EQ(row->GetNotes(), bill->GetNotes());
    EXPECT_EQ(row->GetConcrete(), bill->GetConcrete());
    EXPECT_EQ(row->GetSpec(), bill->GetSpec());
    EXPECT_EQ(row->GetPrjSpec(), U("电气"));
    EXPECT_EQ(row->GetDispCode(), bill->GetDispCode());
    EXPECT_EQ(row->GetListingCharText(), bill->GetListingCharText());
    EXPECT_FALSE(row->GetListingCharText().isEmpty());
    EXPECT_TRUE(row->GetSpaceType().isEmpty());
    EXPECT_TRUE(quotaRow->GetListingCharText().isEmpty());
    EXPECT_EQ(quotaRow->GetQty(), 5);

    // Templates read the rows by property name, in this order.
    const QMetaObject* meta = row->GetMetaObject();
    // Counting from propertyOffset leaves out inherited properties. "Name" is therefore not in
    // this list, although it can be read by name below.
    QStringList names;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        names << QString::fromLatin1(meta->property(i).name());
    EXPECT_EQ(names, (QStringList{"DisplayName", "TotalQtyExpr", "UnitCoef", "Concrete", "Spec", "Qty", "Notes", "Units",
                                  "PrjSpec", "CalcExpr", "DispCode", "SpaceType", "ListingCharText", "SourceType",
                                  "ItemIndex"}));
    // GetPropValue returns 0 when it finds the property. Values are compared as text, so the
    // quantity 5 is expected as "5".
    for (const auto& [prop, text] : {std::pair{"ItemIndex", "1.1"}, std::pair{"SourceType", "TCaQuota"},
                                     std::pair{"Name", "安装A1"}, std::pair{"Qty", "5"}}) {
        QVariant value;
        EXPECT_EQ(GetPropValue(quotaRow, QString::fromLatin1(prop), value), 0) << prop;
        EXPECT_EQ(value.toString(), U(text)) << prop;
    }
}

TEST_F(QDDEReportViewTest, ReportRowsAreJudgedByTheirStoredValues)
{
    // The last three fields are the verdicts expected from the bill, quota and full report views.
    struct Case {
        const char* source;
        double qty;
        bool listing, quota, all;
    };
    const Case cases[] = {
        {"TCaListing", 2, true, false, true},
        {"TCaListing", 0, false, false, false},
        {"TCaQuota", 2, false, true, true},
        {"TCaQuota", 0, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.source) + (k.qty == 0 ? " of 0" : ""));
        // A row copied from an item of that class and quantity.
        TCaQDDEItem row;
        std::unique_ptr<TCaStatItem> item;
        if (QString::fromLatin1(k.source) == U("TCaListing"))
            item = std::make_unique<TCaListing>();
        else
            item = std::make_unique<TCaQuota>();
        // The quantity is set through the calculation expression, "2" giving 2. The assert on
        // GetQty confirms it before the filter is tried.
        item->SetCalcExpr(QString::number(k.qty));
        row.AssignFromStatItem(item.get());
        ASSERT_EQ(row.GetSourceType(), QString::fromLatin1(k.source));
        ASSERT_EQ(row.GetQty(), k.qty);
        for (const auto& [type, expected] : {std::pair{dtListing, k.listing}, std::pair{dtQuota, k.quota},
                                             std::pair{dtAll, k.all}}) {
            // Starts as true, so a refusal can only come from the view. The view has no data
            // object here: the filter sees nothing but the row, and a quota row of 0 is refused by
            // the full report as well.
            bool accept = true;
            NewView(type)->DoBeforeDataItemBind(&row, accept);
            EXPECT_EQ(accept, expected) << int(type);
        }
    }
    // A group row keeps the flag.
    TCaQDDEItem group;
    group.MakeGroup(U("地上工程"));
    bool accept = true;
    // The bill view refuses quota rows, yet it must let a group through.
    TCaQDReportView().DoBeforeDataItemBind(&group, accept);
    EXPECT_TRUE(accept);
}

TEST_F(QDDEReportViewTest, OtherDataObjectsGiveNoRows)
{
    TCaBluePrint* page = AddFloor(U("1"));
    BillOf(AddSet(U("灯具")), U("5"), page, U("A"), {U("安装A1")});
    for (const bool budget : {false, true}) {
        if (budget)
            MakeBudget();
        TCaQDDEReportView view;
        ASSERT_EQ(view.SetDataObject(Bills()), 0);
        ASSERT_EQ(view.DataViewBind(), 0);
        // Rows must exist first, or the empty view checked below would prove nothing.
        ASSERT_GT(view.Count(), 0);
        // The rows of a bind go with the next one.
        EXPECT_EQ(view.SetDataObject(Summaries()), 0);
        // The foreign data object is accepted when set and refused only by the bind, which returns
        // -1 and also empties the rows and the data structure.
        EXPECT_EQ(view.DataViewBind(), -1);
        EXPECT_EQ(view.Count(), 0);
        EXPECT_EQ(view.GetDataStruct()->Count(), 0);
        EXPECT_EQ(view.SetDataObject(nullptr), 0);
        EXPECT_EQ(view.DataViewBind(), -1);
    }
    // An empty bill list is still a valid data object: BindRows expects the bind to return 0, not
    // -1, and in this budget project no group row appears.
    Bills()->Clear();
    EXPECT_EQ(BindRows(dtAll), QStringList());
}
