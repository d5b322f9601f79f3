// The summary trees in all-bills mode, a component whose calculation is in error seen
// through a grid's colour rules, and the floor view's records in any order, on a real project.
#include "BusiModel/expressions/unCaColorList.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "SummaryTreeTestSupport.h"
#include "TestGrid.h"
#include "TestSupport.h"
#include <algorithm>

using namespace summarytreetest;

namespace {

class SummaryTreeViewModesTest : public SummaryTreeTest {
protected:
    // A view of the class on the keys and expand-state list AIndex, in all-bills mode or not.
    template <class TView> std::unique_ptr<TView> BoundInMode(int AIndex, bool AAllListing)
    {
        auto view = std::make_unique<TView>();
        view->InitExpandList(SummaryExpandLists[size_t(AIndex)].get());
        view->InitSortTypeList(SummarySortKeyLists[size_t(AIndex)].get());
        view->SetAllListingItem(AAllListing);
        view->SetDataObject(Summaries());
        EXPECT_EQ(view->DataViewBind(), 0);
        return view;
    }
};

} // namespace

TEST_F(SummaryTreeViewModesTest, AllBillsModeGivesOneNodePerBillWhetherItHasQuotasOrNot)
{
    TCaComponentSet* pipe = AddSet(U("电线管"));
    TCaComponent* first = Comp(pipe, U("2"));
    Comp(pipe, U("3"));
    TCaComponent* steel = Comp(AddSet(U("钢管")), U("4"));
    TCaComponent* none = Comp(AddSet(U("桥架")), U("0"));
    TCaListing* withQuotas = Bind(SummaryOf(first), U("030411001"), {U("暗配"), U("明配")});
    TCaListing* plain = Bind(SummaryOf(first), U("030411002"));
    BindAgain(SummaryOf(steel), withQuotas);
    Bind(SummaryOf(none), U("030411003"));
    const QString quoted = withQuotas->GetDispCode();
    const QString bare = plain->GetDispCode();
    ASSERT_LT(quoted, bare);

    // Keys "清单" only.
    auto all = BoundInMode<TCaSummaryTreeView>(1, true);
    EXPECT_TRUE(all->GetAllListingItem());
    EXPECT_EQ(Rows(*all), QStringList({quoted + U("|9"), bare + U("|5")}))
        << "one node per bill, its quantity counted once per summary; a bill of quantity 0 gives none";
    ASSERT_EQ(all->GetSourceData().size(), 5u) << "one record per component and bill";
    for (const auto& record : all->GetSourceData()) {
        SCOPED_TRACE(record->FID.toStdString());
        EXPECT_TRUE(record->FHasQuota);
        EXPECT_TRUE(record->FIsListing);
        EXPECT_FALSE(record->FIsQuota);
        EXPECT_EQ(record->FQuotaCode, QString());
        auto* comp = dynamic_cast<TCaComponent*>(record->GetDataObject());
        ASSERT_NE(comp, nullptr);
        EXPECT_EQ(record->FID, comp->GetID() + U(":") + record->FListingCode);
    }
    TCaSummaryViewItem* bill = Row(*all, 0);
    EXPECT_EQ(bill->GetCode(), U("清单"));
    EXPECT_EQ(bill->GetLQName(), U("配管030411001"));
    EXPECT_EQ(bill->GetQuotaName(), QString());
    EXPECT_EQ(bill->GetCalcExpr(), U("  [水平:2]＋[水平:3]＋[水平:4]")) << "every component's calculation";
    EXPECT_EQ(Row(*all, 1)->GetTotalQty(), U("5"));

    // Without the mode the bill-only key list lists a bill once per quota item (the second
    // quota's keeps its first summary's quantity), and a bill without quota items not at all.
    auto perQuota = BoundInMode<TCaSummaryTreeView>(1, false);
    EXPECT_EQ(Rows(*perQuota), QStringList({quoted + U("|9"), quoted + U("|5")}));
    EXPECT_EQ(Row(*perQuota, 0)->GetQuotaName(), U("暗配"));
    EXPECT_EQ(Row(*perQuota, 1)->GetQuotaName(), U("明配"));
}

TEST_F(SummaryTreeViewModesTest, AllBillsModeOfThePerSummaryViewAddsEachSummarysBillOnce)
{
    TCaComponentSet* pipe = AddSet(U("电线管"));
    TCaComponent* first = Comp(pipe, U("2"));
    Comp(pipe, U("3"));
    TCaComponent* steel = Comp(AddSet(U("钢管")), U("4"));
    TCaListing* bill = Bind(SummaryOf(first), U("030411001"), {U("暗配"), U("明配")});
    BindAgain(SummaryOf(steel), bill);
    const QString code = bill->GetDispCode();

    auto view = BoundInMode<TCaSummaryTreeViewQ>(1, true);
    EXPECT_EQ(Rows(*view), QStringList({code + U("|9")}));
    ASSERT_EQ(view->GetSourceData().size(), 2u) << "one record per summary and bill";
    const TCaCompViewItem* record = view->GetSourceData().front().get();
    EXPECT_EQ(record->FID, SummaryOf(first)->GetID() + U(":") + code);
    EXPECT_TRUE(record->FHasQuota);
    EXPECT_EQ(record->GetDataObject(), first);
    EXPECT_EQ(record->FCalcExpr, U("3＋2"));
    EXPECT_EQ(Row(*view, 0)->GetCalcExpr(), U("  3＋2＋4"));

    // The mode leaves the floor view as it is.
    ReportSumCode = U("工程量");
    auto floorAll = BoundInMode<TCaSummaryTreeViewFloor>(3, true);
    auto floorPlain = BoundInMode<TCaSummaryTreeViewFloor>(3, false);
    EXPECT_EQ(Rows(*floorAll), Rows(*floorPlain));
    EXPECT_EQ(Rows(*floorAll), QStringList({U("其它层|"), U(" 电线管|5"), U(" 钢管|4")}));
}

TEST_F(SummaryTreeViewModesTest, ALeafWithACalculationInErrorIsPaintedWithTheErrorColour)
{
    TCaBluePrint* one = AddFloor(U("1"));
    TCaComponentSet* pipe = AddSet(U("电线管"));
    Comp(pipe, U("2"), one);
    TCaComponent* bad = Comp(pipe, U("1/0+"), one);
    ASSERT_EQ(bad->GetTotalCalcResult(ParamCodeQuantity), U("错误"));
    Comp(AddSet(U("钢管")), U("3"), one);
    ReportSumCode = U("工程量");

    auto view = BoundInMode<TCaSummaryTreeViewFloor>(3, false);
    ASSERT_EQ(Rows(*view), QStringList({U("1|"), U(" 电线管|2"), U(" 钢管|3")}));
    TCaSummaryViewItem* floor = Row(*view, 0);
    TCaSummaryViewItem* wrong = Row(*view, 1);
    TCaSummaryViewItem* right = Row(*view, 2);
    EXPECT_TRUE(wrong->GetCalcExpr().contains(U("错误"))) << wrong->GetCalcExpr().toStdString();
    EXPECT_FALSE(wrong->GetCalcCorrect());
    QVariant value;
    ASSERT_EQ(wrong->GetProp(U("CalcCorrect"), value), 0);
    EXPECT_FALSE(value.toBool());
    const ICaCalcCorrect* asked = Supports<ICaCalcCorrect>(wrong);
    ASSERT_NE(asked, nullptr);
    EXPECT_FALSE(asked->GetCalcCorrect());
    EXPECT_TRUE(right->GetCalcCorrect());
    EXPECT_TRUE(floor->GetCalcCorrect()) << "a node with children";

    // The grid's colour rules, as shipped, over the view's rows (grid row 1 is row 0).
    TMessageBoxProc oldProc = SetMessageBoxProc([](const QString&, const QString&, TMsgBoxIcon) {});
    TCaColorList rules;
    const bool loaded =
        rules.LoadPreRuleFromFile(testsupport::DataDir() + QLatin1Char('/') + CaConsts::SysDataDir + U("ColorDefine.xml"));
    SetMessageBoxProc(oldProc);
    ASSERT_TRUE(loaded);
    const auto colourOf = [&rules](const char* ACode) {
        const TCondSet conds(U("Color"), U("颜色"));
        QString definition;
        EXPECT_TRUE(rules.GetItem(U(ACode))->GetConclusion(&conds, definition));
        qint32 background = -1;
        TCaCellFont font;
        TCaColorList::ApplyDefinition(definition, font, background);
        return background;
    };
    const qint32 errorColour = colourOf("ErrorCalcExpr");
    const qint32 defaultColour = colourOf("Default");
    ASSERT_NE(errorColour, defaultColour);
    TTestGrid grid;
    for (int i = 0; i < view->Count(); ++i)
        grid.FRows << view->GetItem(i);
    const auto paint = [&](int AGridRow, const char* AField) {
        TCaCellFont font;
        qint32 background = -1;
        rules.SetColor(&grid, 3, AGridRow, U(AField), font, background);
        return background;
    };
    EXPECT_EQ(paint(2, "CalcExpr"), errorColour);
    EXPECT_EQ(paint(2, "TotalQty"), defaultColour) << "only the calculation cell of a summary row";
    EXPECT_EQ(paint(3, "CalcExpr"), defaultColour);
    EXPECT_EQ(paint(1, "CalcExpr"), defaultColour);
}

namespace {

// Finds leaves among each group's children, as outside a bind.
class TFloorViewWithoutLeafIndex : public TCaSummaryTreeViewFloor {
protected:
    void BeginPlacing(size_t, bool) override { }
};

} // namespace

// However the records of summaries are interleaved (a summary's records coming back after
// another's), a bind merges a record into the leaf of its floor, name and summary that a
// search of the floor's children finds.
TEST_F(SummaryTreeViewModesTest, AFloorBindMergesInterleavedRecordsOfASummaryAsASearchOfTheChildrenDoes)
{
    const TPipesAndCables made = AddPipesAndCables();
    Comp(made.Cable, U("5"), made.Two);
    Comp(made.Cable, U("6"), made.Two);
    ReportSumCode = U("工程量");
    std::vector<int> order{0, 1, 2, 3, 4, 5};
    int orders = 0;
    do {
        // Placing changes the records of the leaves: each view takes records of its own.
        TCaSummaryTreeViewFloor view;
        TFloorViewWithoutLeafIndex searched;
        std::vector<std::unique_ptr<TCaSummaryTreeViewFloor>> sources;
        std::vector<QList<TCaCompViewItem*>> givens;
        for (int k = 0; k < 2; ++k) {
            sources.push_back(Bound<TCaSummaryTreeViewFloor>(3));
            ASSERT_EQ(sources.back()->GetSourceData().size(), 6u);
            QList<TCaCompViewItem*> given;
            for (int i : order)
                given << sources.back()->GetSourceData()[size_t(i)].get();
            givens.push_back(given);
        }
        BindFloorView(&view, SummarySortKeyLists[3].get(), 3, &givens[0]);
        BindFloorView(&searched, SummarySortKeyLists[3].get(), 3, &givens[1]);
        ASSERT_EQ(Rows(view), Rows(searched)) << "order " << orders;
        ASSERT_EQ(view.Count(), 6) << "two floors, two leaves on each";
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(orders, 720);
}
