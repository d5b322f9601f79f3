// Filter conditions: components by floor, loop and name, summaries by display name, tree-node
// values, and copies that own their entries.
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaFilterCond.h"
#include "BluePrintStandIn.h"
#include "CondTestSupport.h"

using namespace condtest;

namespace {

// A component whose system number is given as its loop text.
class TLoopComp : public TCaComponent {
public:
    // The override returns the public field, so a test sets the loop text directly instead of
    // giving the component a system to take it from.
    QString GetLoop() override { return Loop; }
    QString Loop;
};

// The helpers here build conditions by hand, so no filter dialog or tree is needed. A list is then
// asked in two ways: Filter takes an object and looks up its name, floor or loop, while
// FilterByValue takes the bare text of a tree node together with its kind.
class FilterCondTest : public CondTest {
protected:
    // A condition of the kind with entries of those names (codes for a loop condition).
    static std::unique_ptr<TFilterCond> Cond(TCondType AType, const QStringList& AEntries)
    {
        auto cond = std::make_unique<TFilterCond>();
        cond->SetCondType(AType);
        for (const QString& text : AEntries) {
            auto entry = std::make_unique<TTreeViewItem>();
            entry->SetOwner(cond.get());
            // Loop conditions are matched by the full path in the entry's code, such as 电气/WL1,
            // and the other kinds by the entry's name. An entry filled on the wrong side would
            // leave the condition without a usable text.
            if (AType == ctLoop)
                entry->SetCode(text);
            else
                entry->SetName(text);
            // The entry must be complete before this line, since the pointer is given up by the
            // move.
            cond->IOwningList::Add(std::move(entry));
        }
        return cond;
    }
    static void AddCond(TFilterCondList& AList, TCondType AType, const QStringList& AEntries)
    {
        auto cond = Cond(AType, AEntries);
        // The owner is set while cond still holds the condition; after the move on the next line
        // it must not be used.
        cond->SetOwner(&AList);
        AList.IOwningList::Add(std::move(cond));
    }

    TLoopComp* LoopComp(const QString& AName, const QString& ALoop)
    {
        auto comp = std::make_unique<TLoopComp>();
        comp->SetName(AName);
        comp->Loop = ALoop;
        // The project takes the component over and hands back a plain pointer, which the test must
        // not delete.
        return FPrj.AddNew(std::move(comp));
    }
};

} // namespace

TEST_F(FilterCondTest, EmptyConditionsLetEverythingPass)
{
    TFilterCondList list;
    TCaComponent* comp = NewComp(U("灯"));
    TCaCompSummary summary;
    EXPECT_TRUE(list.Filter(comp));
    EXPECT_TRUE(list.Filter(&summary));
    // With no conditions in the list even a null item passes.
    EXPECT_TRUE(list.Filter(nullptr));
    EXPECT_TRUE(list.FilterByValue(U("x"), ctFloor));
    // A condition without entries restricts nothing. It does not mean that no floor, loop or name
    // is allowed.
    for (TCondType type : {ctCompSummary, ctFloor, ctLoop})
        AddCond(list, type, {});
    EXPECT_TRUE(list.Filter(comp));
    EXPECT_TRUE(list.FilterByValue(U("x"), ctLevelLoop));
    // The loop above added the kinds in the order summary, floor, loop, so the floor condition
    // sits at index 1. A kind that was not added gives null.
    EXPECT_EQ(list.FindItemByCondType(ctFloor), list.GetCond(1));
    EXPECT_EQ(list.FindItemByCondType(ctRootLoop), nullptr);
    TTestItem other;
    // From here on the list does hold a floor entry, so the item below passes because of its type
    // and not because the list is empty.
    AddCond(list, ctFloor, {U("1层")});
    EXPECT_TRUE(list.Filter(&other)) << "anything but components and summaries passes";
}

TEST_F(FilterCondTest, ComponentsPassByFloorLoopAndName)
{
    TStandInFloor first;
    auto* page = FPrj.AddNew(std::make_unique<TStandInPageOf<TCaBaseItem>>());
    // The component reaches its floor through the page: wl1 gets the page's ID path below, and the
    // page names the floor. The second component gets no path and so counts under 其它层.
    page->Floor = &first;
    TLoopComp* wl1 = LoopComp(U("灯"), U("电气/WL1"));
    wl1->AddBluePrintIDPath(page->GetIDPath());
    TLoopComp* floorless = LoopComp(U("灯"), U("电气/WL2"));

    struct Case {
        TCondType Type;
        QStringList Set;
        bool Wl1;
        bool Floorless;
    };
    // The loop rows show that a whole loop text is compared without regard to case, as 电气/wl1 lets
    // 电气/WL1 through, and that one matching entry of several is enough. The last row shows that a
    // location condition rejects neither component, although its entry x fits nothing.
    const Case cases[] = {
        {ctFloor, {U("1层")}, true, false},
        {ctFloor, {U("其它层")}, false, true},
        {ctLoop, {U("电气/wl1")}, true, false},
        {ctLoop, {U("电气/WL2"), U("电气/WL1")}, true, true},
        {ctCompSummary, {U("灯")}, true, true},
        {ctCompSummary, {U("开关")}, false, false},
        {ctLocation, {U("x")}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Set.join(u',').toStdString());
        TFilterCondList list;
        AddCond(list, c.Type, c.Set);
        EXPECT_EQ(list.Filter(wl1), c.Wl1);
        EXPECT_EQ(list.Filter(floorless), c.Floorless);
    }
    // Conditions are joined by "and", the entries within one by "or". The floorless component
    // passes the name 灯 and the floor 其它层 and fails only on its loop, 电气/WL2 against 电气/WL1.
    TFilterCondList all;
    AddCond(all, ctCompSummary, {U("灯")});
    AddCond(all, ctFloor, {U("1层"), U("其它层")});
    AddCond(all, ctLoop, {U("电气/WL1")});
    EXPECT_TRUE(all.Filter(wl1));
    EXPECT_FALSE(all.Filter(floorless)) << "every condition must hold";
}

TEST_F(FilterCondTest, WiringFormAndSpecialNameNameTheComponent)
{
    TCaComponent* wire = NewComp(U("电线"));
    // The returned parameter still belongs to the wire, so changing its expression further down
    // changes the wire's name text without adding a second parameter.
    TCaCompParam* form = AddParam(wire, ParamCodeWiringForm, U("BV"));
    TCaComponent* other = NewComp(U("管"));
    AddParam(other, ParamCodeWiringForm, U("其它"));

    TFilterCondList byForm;
    AddCond(byForm, ctCompSummary, {U("电线(BV)")});
    EXPECT_TRUE(byForm.Filter(wire));
    TFilterCondList byName;
    AddCond(byName, ctCompSummary, {U("电线")});
    EXPECT_FALSE(byName.Filter(wire)) << "with a wiring form the plain name is not enough";
    TFilterCondList plain;
    AddCond(plain, ctCompSummary, {U("管")});
    EXPECT_TRUE(plain.Filter(other)) << "the form \"其它\" leaves the plain name";

    // The special name is tried when the name text is not in the set.
    form->SetParamExpr(U("BV-2"));
    TFilterCondList special;
    // The entry is taken from the component itself, and the next line pins its text, so a changed
    // name format shows up there and not as an unexplained filter result.
    AddCond(special, ctCompSummary, {wire->GetSpecialName()});
    EXPECT_EQ(wire->GetSpecialName(), U("电线(BV-2)"));
    EXPECT_TRUE(special.Filter(wire));
}

TEST_F(FilterCondTest, SummariesPassByTheirDisplayNameOnly)
{
    TCaCompSummary summary;
    summary.SetName(U("灯"));
    TFilterCondList list;
    AddCond(list, ctFloor, {U("5层")});
    AddCond(list, ctLoop, {U("电气/WL9")});
    EXPECT_TRUE(list.Filter(&summary)) << "floors and loops never reject a summary";
    AddCond(list, ctCompSummary, {U("开关")});
    EXPECT_FALSE(list.Filter(&summary));
    // The second entry goes in at index 1, behind 开关, and gets its name only afterwards. The
    // filter therefore has to read the names at the time of the call; a set remembered from the
    // rejection above would still lack 灯.
    list.GetCond(2)->IOwningList::Add(std::make_unique<TTreeViewItem>());
    dynamic_cast<TTreeViewItem*>(list.GetCond(2)->GetItem(1))->SetName(U("灯"));
    EXPECT_TRUE(list.Filter(&summary));
}

TEST_F(FilterCondTest, NodeValuesPassByKindRootLoopAndGradedLoop)
{
    TFilterCondList list;
    AddCond(list, ctCompSummary, {U("灯")});
    AddCond(list, ctFloor, {U("1层")});
    AddCond(list, ctLoop, {U("电气/WL1/WL1-1"), U("电气/WL10")});
    struct Case {
        const char* Value;
        TCondType Type;
        bool Passes;
    };
    // Each loop kind compares differently. A loop value must equal a whole code, ignoring case, so
    // 电气/WL1 fails. A root loop is the part after the first slash with its case kept, so WL1
    // passes while wl1 and the deeper WL1-1 fail. A graded loop passes when it is a code or one of
    // its parents, so 电气/WL1 passes as the parent of 电气/WL1/WL1-1.
    const Case cases[] = {
        {"1层", ctFloor, true},         {"2层", ctFloor, false},
        {"灯", ctCompSummary, true},    {"电气/wl10", ctLoop, true},
        {"电气/WL1", ctLoop, false},    {"WL1", ctRootLoop, true},
        {"wl1", ctRootLoop, false},     {"WL1-1", ctRootLoop, false},
        {"电气/WL1", ctLevelLoop, true}, {"电气/WL1/WL1-1", ctLevelLoop, true},
        {"电气/WL10", ctLevelLoop, true}, {"", ctLevelLoop, false},
        {"x", ctLocation, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Value) + " " + std::to_string(int(c.Type)));
        EXPECT_EQ(list.FilterByValue(U(c.Value), c.Type), c.Passes);
    }
    // Only 电气/WL10 checked: 电气/WL1 is no part of it.
    TFilterCondList ten;
    AddCond(ten, ctLoop, {U("电气/WL10")});
    // A plain starts-with test would accept this value, because 电气/WL10 begins with the same
    // characters. The comparison has to end at a slash or at the end of the code.
    EXPECT_FALSE(ten.FilterByValue(U("电气/WL1"), ctLevelLoop));
    EXPECT_TRUE(ten.FilterByValue(U("电气/WL10"), ctLevelLoop));
}

TEST_F(FilterCondTest, CopiesOwnTheirEntries)
{
    TFilterCondList list;
    AddCond(list, ctCompSummary, {U("灯")});
    AddCond(list, ctLoop, {U("电气/WL1")});
    QStringList codes;
    list.GetCond(1)->GetCondCodeSet(&codes);
    EXPECT_EQ(codes, QStringList{U("电气/WL1")});
    // A null target is allowed and does nothing that the test could see.
    list.GetCond(1)->GetCondCodeSet(nullptr);

    TFilterCondList copy;
    // The old floor condition must be gone after the assignment: the count below is 2, not 3.
    AddCond(copy, ctFloor, {U("旧")});
    copy.Assign(&list);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.GetCond(1)->GetCondType(), ctLoop);
    EXPECT_TRUE(copy.GetCond(1)->OwnsObjects());
    // Different entry objects with the copy's own condition as owner make this a deep copy, which
    // is what lets the source be cleared below.
    EXPECT_NE(copy.GetCond(1)->GetItem(0), list.GetCond(1)->GetItem(0));
    EXPECT_EQ(copy.GetCond(1)->GetEntry(0)->GetOwner(), copy.GetCond(1));
    list.Clear();
    // The list still holds the code from the first call, and the result is one entry, so the call
    // does not append a duplicate.
    copy.GetCond(1)->GetCondCodeSet(&codes);
    EXPECT_EQ(codes, QStringList{U("电气/WL1")}) << "the copy outlives its source";

    // A working condition refers to the nodes of its tree.
    auto source = Cond(ctFloor, {U("1层")});
    // Built with false, the condition does not own its entries, and Assign takes over the pointers
    // instead of copying. The source must outlive it, which holds here because source is declared
    // first and so destroyed last.
    TFilterCond working(false);
    working.Assign(source.get());
    ASSERT_EQ(working.Count(), 1);
    EXPECT_EQ(working.GetItem(0), source->GetItem(0));
    TFilterCond fromOther;
    fromOther.Assign(&list);
    EXPECT_EQ(fromOther.Count(), 0);
}
