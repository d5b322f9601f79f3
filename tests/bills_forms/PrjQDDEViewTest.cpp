// The project bill/quota view on a real project: the class check, the floor-type groups of a
// budget project, their binding through the hook and the stop request.
#include "../quantities/SummaryTreeTestSupport.h"
#include "BusiModel/bills/unCaPrjQDDEView.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "TestSupport.h"

using namespace summarytreetest;

namespace {

// The fixture owns the view and installs one hook for its lifetime. A test steers that hook by
// assigning OnCall, and may swap it between a grouping and a binding, since SetDataObject and
// DataViewBind both consult it on a budget project.
class PrjQDDEViewTest : public SummaryTreeTest {
protected:
    void SetUp() override
    {
        SummaryTreeTest::SetUp();
        // An empty project type makes the project an ordinary one, so a test gets floor groups
        // only after calling MakeBudget.
        dynamic_cast<TCaPrjSurvey*>(FPrj->GetCaPrjSurvey())->SetPrjType(QString());
        FView.SetShowChild(true);
        // With OnCall empty the hook leaves CanBind as the view passed it, and then the items are
        // shown.
        FView.OnBeforeDataItemBind = [this](TObject* AItem, bool& CanBind) {
            ++Calls;
            if (OnCall)
                OnCall(AItem, CanBind);
        };
    }
    // Called before SetDataObject in the tests, because the groups are built while the data object
    // is taken. A failed assertion here ends only this helper, not the calling test.
    void MakeBudget()
    {
        dynamic_cast<TCaPrjSurvey*>(FPrj->GetCaPrjSurvey())->SetPrjType(U("V2.7.0版本及以后"));
        ASSERT_TRUE(FPrj->PrjIsBudget());
    }
    // A bill item bound to a component on a floor of the code (none: no floor at all).
    TCaListing* BillOnFloor(const QString& ACode, const char* AFloor, const QStringList& AQuotas = {U("定额")})
    {
        // A null floor leaves the component without a page, and its bill is then expected under
        // 其它工程.
        TCaBluePrint* page = AFloor ? AddFloor(U(AFloor)) : nullptr;
        // The code is part of the set name, so bills with different codes get components in
        // different sets.
        TCaComponentSet* set = AddSet(U("管") + ACode);
        TCaComponent* comp = Comp(set, U("2"), page);
        return Bind(SummaryOf(comp), ACode, AQuotas);
    }
    // Reads the group tree itself, which is filled by SetDataObject. Groups that are refused,
    // empty or not yet bound are therefore listed too, unlike in RowTexts, which sees only the
    // bound rows.
    QStringList GroupNames() const
    {
        QStringList names;
        for (int i = 0; i < FView.RootGroup()->Count(); ++i)
            names << FView.RootGroup()->GetGroup(i)->GetName();
        return names;
    }
    // Group names and bill/quota codes of the rows, in order.
    QStringList RowTexts() const
    {
        QStringList rows;
        for (int i = 0; i < FView.Count(); ++i) {
            TObject* obj = FView.GetItem(i);
            if (auto* group = dynamic_cast<TCaPrjQDDEItem*>(obj))
                rows << group->GetDisplayName();
            else if (auto* item = dynamic_cast<TCaBaseItem*>(obj))
                rows << item->GetCode();
        }
        return rows;
    }

    TCaPrjQDDEView FView;
    int Calls = 0;
    std::function<void(TObject*, bool&)> OnCall;
};

} // namespace

TEST_F(PrjQDDEViewTest, OnlyTheBillQuotaListIsTakenAsDataObject)
{
    Bind(SummaryOf(Comp(AddSet(U("管")), U("1"))), U("030411001"));
    ASSERT_EQ(FView.SetDataObject(Bills()), 0);
    // A list of the wrong class gives -1 and changes nothing, whereas null is a valid value that
    // gives 0 and detaches the current list.
    EXPECT_EQ(FView.SetDataObject(FPrj->GetCaComponentList()), -1);
    EXPECT_EQ(FView.GetDataObject(), Bills()) << "the old data object stays";
    EXPECT_EQ(FView.SetDataObject(Summaries()), -1);
    EXPECT_EQ(FView.SetDataObject(nullptr), 0);
    EXPECT_EQ(FView.GetDataObject(), nullptr);
    EXPECT_EQ(FView.RootGroup()->Count(), 0);
}

TEST_F(PrjQDDEViewTest, AnOrdinaryProjectShowsBillItemsWithTheirQuotasAndRefusedBillsStillShowQuotas)
{
    TCaListing* a = BillOnFloor(U("030411001"), "1", {U("甲"), U("乙")});
    BillOnFloor(U("030411002"), "2");
    ASSERT_EQ(FView.SetDataObject(Bills()), 0);
    EXPECT_FALSE(FView.IsBudget());
    EXPECT_EQ(FView.RootGroup()->Count(), 0) << "no groups outside budget projects";
    // The return value tells the two kinds of binding apart: 0 for an ordinary project here, 1 for
    // a budget project in the tests below.
    EXPECT_EQ(FView.DataViewBind(), 0);
    // Quota codes run by bill and then by quota: the first bill has 1-1 and 1-2, the second has
    // 2-1.
    EXPECT_EQ(RowTexts(), (QStringList{U("030411001"), U("1-1"), U("1-2"), U("030411002"), U("2-1")}));
    // Refuses the first bill only. Its quotas are asked for separately, so 1-1 and 1-2 remain
    // without their bill row.
    OnCall = [a](TObject* AItem, bool& CanBind) { CanBind = AItem != a; };
    EXPECT_EQ(FView.DataViewBind(), 0);
    EXPECT_EQ(RowTexts(), (QStringList{U("1-1"), U("1-2"), U("030411002"), U("2-1")}));
}

TEST_F(PrjQDDEViewTest, BudgetGroupsStandUndergroundOvergroundOtherWhateverOrderTheyAreMet)
{
    MakeBudget();
    // The bills are met in the order other, overground, underground, the reverse of the expected
    // group order, so a plain append would fail.
    BillOnFloor(U("030411001"), nullptr);
    BillOnFloor(U("030411002"), "3");
    BillOnFloor(U("030411003"), "B1");
    // No quantity link: no floor type, so the item is not shown.
    auto loose = std::make_unique<TCaListing>();
    loose->SetCode(U("030411009"));
    ASSERT_GE(Bills()->AddListing(loose.release()), 0);
    ASSERT_EQ(FView.SetDataObject(Bills()), 0);
    EXPECT_TRUE(FView.IsBudget());
    // The groups already exist before any DataViewBind.
    EXPECT_EQ(GroupNames(), (QStringList{U("地下工程"), U("地上工程"), U("其它工程")}));
    EXPECT_EQ(FView.DataViewBind(), 1);
    EXPECT_EQ(RowTexts(), (QStringList{U("地下工程"), U("030411003"), U("3-1"), U("地上工程"), U("030411002"), U("2-1"),
                                       U("其它工程"), U("030411001"), U("1-1")}));

    // Placing by name, with a kind that has no place.
    TCaPrjQDDEItem root;
    // An empty or unknown kind yields null and adds no group.
    EXPECT_EQ(root.GenSpaceTypeItem(QString()), nullptr);
    EXPECT_EQ(root.GenSpaceTypeItem(U("屋面工程")), nullptr);
    const struct {
        QStringList Met;
        QStringList Order;
    } cases[] = {
        {{U("地上工程")}, {U("地上工程")}},
        {{U("其它工程"), U("地上工程")}, {U("地上工程"), U("其它工程")}},
        {{U("地下工程"), U("其它工程"), U("地上工程")}, {U("地下工程"), U("地上工程"), U("其它工程")}},
        {{U("地上工程"), U("地下工程"), U("地上工程")}, {U("地下工程"), U("地上工程")}},
    };
    for (const auto& c : cases) {
        TCaPrjQDDEItem groups;
        for (const QString& name : c.Met) {
            // Asking again for a kind already placed must return the existing group: the last case
            // names 地上工程 twice and still ends with two groups. In the third case 地上工程 comes last
            // and has to be inserted between the other two.
            TCaPrjQDDEItem* made = groups.GenSpaceTypeItem(name);
            EXPECT_EQ(made, groups.GetItemByName(name));
        }
        QStringList order;
        for (int i = 0; i < groups.Count(); ++i)
            order << groups.GetGroup(i)->GetDisplayName();
        EXPECT_EQ(order, c.Order) << c.Met.join(U(",")).toStdString();
    }
}

TEST_F(PrjQDDEViewTest, RefusedGroupsTakeNoItemsAndEmptyOpenedGroupsGoWhileClosedOnesStay)
{
    MakeBudget();
    TCaListing* under = BillOnFloor(U("030411001"), "B1");
    BillOnFloor(U("030411002"), "2");
    BillOnFloor(U("030411003"), "3");
    // The overground group is refused when it is first met: it keeps no items.
    OnCall = [](TObject* AItem, bool& CanBind) {
        // Only groups are judged here; bills and quotas keep the value the view passed.
        if (auto* group = dynamic_cast<TCaPrjQDDEItem*>(AItem))
            CanBind = group->GetName() != U("地上工程");
    };
    ASSERT_EQ(FView.SetDataObject(Bills()), 0);
    TCaPrjQDDEItem* over = FView.RootGroup()->GetItemByName(U("地上工程"));
    ASSERT_NE(over, nullptr);
    // A refused group stays in the tree with its refusal recorded, but the bills on floors 2 and 3
    // are not filed under it.
    EXPECT_FALSE(over->GetCanBind());
    EXPECT_EQ(over->Count(), 0);

    // Everything of the underground group refused: opened it goes, closed it stays.
    OnCall = [under](TObject* AItem, bool& CanBind) {
        // The quotas must be refused along with their bill, because a refused bill alone still
        // shows its quotas and the group would not be empty.
        CanBind = !(AItem == under || (dynamic_cast<TCaQuota*>(AItem) &&
                                         static_cast<TCaQuota*>(AItem)->GetOwner() == under));
    };
    EXPECT_EQ(FView.DataViewBind(), 1);
    EXPECT_EQ(RowTexts(), QStringList{}) << "the underground group is empty and the refused one is out";
    // Closed, the group keeps its own row although nothing below it can be bound.
    FView.RootGroup()->GetItemByName(U("地下工程"))->Collapse(false);
    EXPECT_EQ(FView.DataViewBind(), 1);
    EXPECT_EQ(RowTexts(), QStringList{U("地下工程")});
}

TEST_F(PrjQDDEViewTest, AStopRequestEndsGroupingOrBindingKeepingWhatWasDone)
{
    MakeBudget();
    BillOnFloor(U("030411001"), "B1");
    BillOnFloor(U("030411002"), "2");
    BillOnFloor(U("030411003"), "3");
    // The test raises stop, and the view resets it to 0 when it takes the request. The outcome is
    // read through Stopped(), and stopped is cleared by hand before each new run.
    std::atomic<int> stop{0};
    std::atomic<int> stopped{0};
    FView.SetStopFlags(&stop, &stopped);
    // Raised while the second bill item's group is asked for.
    OnCall = [&](TObject* AItem, bool&) {
        if (auto* group = dynamic_cast<TCaPrjQDDEItem*>(AItem); group && group->GetName() == U("地上工程"))
            stop.exchange(1);
    };
    ASSERT_EQ(FView.SetDataObject(Bills()), 0);
    EXPECT_TRUE(FView.Stopped());
    EXPECT_EQ(stop.load(), 0) << "the request was taken";
    EXPECT_EQ(GroupNames(), (QStringList{U("地下工程"), U("地上工程")}));
    // The bill on floor 3 would have made the count 2, but grouping ended before it was reached.
    EXPECT_EQ(FView.RootGroup()->GetItemByName(U("地上工程"))->Count(), 1) << "the item met is still filed";

    // A full grouping, then a request met in the group binding after the first group.
    stopped.store(0);
    OnCall = {};
    // Taking the same list again groups it afresh, now to the end because no request is pending.
    ASSERT_EQ(FView.SetDataObject(Bills()), 0);
    ASSERT_FALSE(FView.Stopped());
    OnCall = [&](TObject* AItem, bool&) {
        if (auto* group = dynamic_cast<TCaPrjQDDEItem*>(AItem); group && group->GetName() == U("地下工程"))
            stop.exchange(1);
    };
    // The request is raised while the underground group is being asked for. That group is still
    // bound with its bill and quota, and the overground group is not reached. The result is 1 even
    // for a stopped binding.
    EXPECT_EQ(FView.DataViewBind(), 1);
    EXPECT_TRUE(FView.Stopped());
    EXPECT_EQ(RowTexts(), (QStringList{U("地下工程"), U("030411001"), U("1-1")}));

    // The request met before the first group: the opened empty groups are still taken out.
    stopped.store(0);
    // Raised before the binding starts, so no group gets any rows.
    stop.store(1);
    OnCall = {};
    EXPECT_EQ(FView.DataViewBind(), 1);
    EXPECT_TRUE(FView.Stopped());
    EXPECT_EQ(FView.Count(), 0);
}

TEST_F(PrjQDDEViewTest, AChildThatRaisesIsSkippedAndTheBindingGoesOn)
{
    MakeBudget();
    TCaListing* bad = BillOnFloor(U("030411001"), "2");
    BillOnFloor(U("030411002"), "2");
    ASSERT_EQ(FView.SetDataObject(Bills()), 0);
    // Raising differs from refusing: the bill's quota 1-1 disappears with it, while the next bill
    // in the same group is bound as usual.
    OnCall = [bad](TObject* AItem, bool&) {
        if (AItem == bad)
            throw ECaException(U("坏的清单"));
    };
    EXPECT_EQ(FView.DataViewBind(), 1);
    EXPECT_EQ(RowTexts(), (QStringList{U("地上工程"), U("030411002"), U("2-1")}));
}
