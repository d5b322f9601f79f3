// The component-set page view over a real project whose sets come from the shipped library:
// which sets appear, their order, the open states kept in the project's expand records and in
// the sets, the optional component rows, the main-equipment filter and visibility passed down.
#include "CommForm/compviews/unCaCompSetPageView.h"
#include "BusiModel/component_sets/unCaCompTypeExpand.h"
#include "CompViewsTestSupport.h"

using namespace compviewstest;
using unCaCompSetPageView::TCaBasePageViewItem;

namespace {

// Binds nothing by itself: a test adds its sets first, then calls DataViewBind and reads the rows,
// because the view builds its rows at a bind and not when the model changes.
class CompSetPageViewTest : public LibraryProjectTest {
protected:
    void SetUp() override
    {
        // The base step creates FPrj, so the view can be given the project only after it.
        LibraryProjectTest::SetUp();
        FView.SetDataObject(FPrj.get());
    }

    static TCaBasePageViewItem* RowOf(TObject* AObj) { return dynamic_cast<TCaBasePageViewItem*>(AObj); }
    // "level name" of every row.
    QStringList Rows() const
    {
        // An object that is no page row turns into "?", so a wrong type shows up as a text
        // mismatch instead of a null dereference.
        return RowTexts(FView, [](TObject* AObj) {
            TCaBasePageViewItem* row = RowOf(AObj);
            return row ? QString::number(row->GetLevel()) + QLatin1Char(' ') + row->GetName() : QStringLiteral("?");
        });
    }
    TCaBasePageViewItem* Row(const QString& AName) const
    {
        // Searches the shown rows from the top, so the first row of that name wins, whatever its
        // level. A row under a closed parent is not found and gives nullptr.
        for (int i = 0; i < FView.Count(); ++i)
            if (RowOf(FView.GetItem(i))->GetName() == AName)
                return RowOf(FView.GetItem(i));
        return nullptr;
    }
    // A set of the library moved into another category and subclass.
    TCaComponentSet* AddSetAs(const char* ALibraryName, const char* ACategory, const char* ASubClass)
    {
        // The set is already in the project's list when its category and subclass are overwritten,
        // so this has to happen before the bind that should show them.
        TCaComponentSet* set = AddSet(ALibraryName);
        set->SetCompCategory(U(ACategory));
        set->SetCompSubClass(U(ASubClass));
        return set;
    }

    TCaCompSetPageView FView;
};

} // namespace

// One set without components makes three rows: its category, its subclass and itself. The later
// binds must also clear these rows and the tree behind them, and they still answer 0, both for
// null and for an object that is no project.
TEST_F(CompSetPageViewTest, WithoutAProjectThereAreNoRows)
{
    AddSet("照明配电箱");
    ASSERT_EQ(FView.DataViewBind(), 0);
    EXPECT_EQ(FView.Count(), 3);
    for (TObject* other : {static_cast<TObject*>(nullptr), static_cast<TObject*>(Sets())}) {
        FView.SetDataObject(other);
        EXPECT_EQ(FView.DataViewBind(), 0);
        EXPECT_EQ(FView.Count(), 0);
        EXPECT_EQ(FView.GetTreeData()->Count(), 0);
    }
}

// Five sets go in and one is shown. Each of the other four is left out for a reason of its own:
// another speciality, the note digitizer type, no template component left, and a special name.
TEST_F(CompSetPageViewTest, OnlyTheShownSetsOfTheCurrentSpecialityAppear)
{
    AddSet("照明配电箱");
    AddSet("网络插座");   // 弱电
    AddSet("单联单控开关")->GetCurrentTemplate()->SetDigitizerType(tdtNote);
    AddSet("单管荧光灯")->ClearTemplateComponent();   // no digitizer type
    // The name alone drops this set: under its own name JDG20 gets a row in the other tests.
    AddSet("JDG20")->SetName(U("虚拟管道"));
    ASSERT_EQ(FView.DataViewBind(), 0);
    EXPECT_EQ(Rows(), U({"0 配电箱柜", "1 配电箱", "2 照明配电箱"}));

    TCaBasePageViewItem* set = RowOf(FView.GetItem(2));
    EXPECT_EQ(set->GetCode(), U("构件分类"));
    QVariant level;
    // Reads the level by property name, the way a grid column asks for it; 0 means the property
    // was found.
    ASSERT_EQ(set->GetProp(QStringLiteral("Level"), level), 0);
    EXPECT_EQ(level.toInt(), 2);
    EXPECT_EQ(set->GetDataObj(), Sets()->GetSet(0));
    EXPECT_EQ(set->GetSpec(), U("电气"));
    EXPECT_EQ(set->GetCategory(), U("配电箱柜"));
    EXPECT_EQ(set->GetSubClass(), U("配电箱"));
    EXPECT_EQ(set->GetCompSetSoure(), Sets()->GetSet(0)->GetCompSetSoure());
    EXPECT_EQ(RowOf(FView.GetItem(0))->GetCode(), U("构件大类"));
    EXPECT_EQ(RowOf(FView.GetItem(1))->GetCode(), U("构件小类"));
    EXPECT_TRUE(RowOf(FView.GetItem(1))->GetCategory() == U("配电箱柜") && RowOf(FView.GetItem(0))->GetSubClass().isEmpty());

    // Another current speciality shows its own sets.
    FPrj->SetCurPrjSepc(U("弱电"));
    ASSERT_EQ(FView.DataViewBind(), 0);
    EXPECT_EQ(Rows(), U({"0 综合布线", "1 信息插座", "2 网络插座"}));
    EXPECT_EQ(FView.GetSpecItem(U("综合布线")), FView.GetItem(0));
    EXPECT_EQ(FView.GetSpecItem(U("信息插座")), nullptr) << "only categories are looked up";
}

// The sets are added in an order that differs from the expected one, so the result can't come from
// insertion order. In that order the categories would run 灯具, 其它, 其他设备, 电气, 开关插座.
TEST_F(CompSetPageViewTest, ElectricalComesFirstAndTheOtherRowsLastWithOtherItselfAtTheEnd)
{
    // Added before the fluorescent lamp of the same category, yet its subclass 其它 must come after
    // 荧光灯: the rule for 其它 holds among subclasses too.
    AddSetAs("桥架200*100", "灯具", "其它");
    AddSet("单管荧光灯");   // 灯具 / 荧光灯
    AddSetAs("照明配电箱", "其它", "配电箱");
    // Its category is added before 开关插座 but is expected after it and still ahead of 其它.
    AddSetAs("JDG20", "其他设备", "配管");
    AddSetAs("BV2.5", "电气", "配线");
    AddSet("单联单控开关");   // 开关插座 / 开关
    ASSERT_EQ(FView.DataViewBind(), 0);
    EXPECT_EQ(Rows(), U({"0 电气", "1 配线", "2 BV2.5",                                     //
                         "0 灯具", "1 荧光灯", "2 单管荧光灯", "1 其它", "2 桥架200*100",   //
                         "0 开关插座", "1 开关", "2 单联单控开关",                           //
                         "0 其他设备", "1 配管", "2 JDG20",                                  //
                         "0 其它", "1 配电箱", "2 照明配电箱"}));
}

// Both sets share one category row and one subclass row, but the set rows are not merged by name.
// They are compared by index, as a search by name would find the first one twice.
TEST_F(CompSetPageViewTest, TwoSetsOfOneNameGetARowEach)
{
    AddSet("单管荧光灯");
    AddSet("单管荧光灯");
    ASSERT_EQ(FView.DataViewBind(), 0);
    EXPECT_EQ(Rows(), U({"0 灯具", "1 荧光灯", "2 单管荧光灯", "2 单管荧光灯"}));
    EXPECT_NE(RowOf(FView.GetItem(2))->GetDataObj(), RowOf(FView.GetItem(3))->GetDataObj());
}

TEST_F(CompSetPageViewTest, OpenStatesLiveInTheProjectAndSurviveRebinding)
{
    TCaComponentSet* lamp = AddSet("单管荧光灯");
    AddSetAs("桥架200*100", "灯具", "其它");
    AddSet("JDG20");
    TCaComponentSet* wire = AddSet("BV2.5");
    TCaComponent* placed = Place(wire, U("A区"));
    ASSERT_EQ(FView.DataViewBind(), 0);
    const QStringList all = Rows();
    // Two category rows, four subclass rows, four set rows and one component row make 11.
    ASSERT_EQ(all.size(), 11);
    EXPECT_EQ(all.last(), U("3 ") + placed->GetDispName());

    // The category row keeps its flag in the expand record of the first set under it.
    FView.GetSpecItem(U("灯具"))->Collapse(false);
    // The lamp was added before the tray, so its record is the one that speaks for 灯具. Both
    // category and subclass flags sit in that one record.
    TCaCompTypeExpand* record = Sets()->GetCompTypeExpandList()->GetItemByCompID(lamp->GetID());
    EXPECT_FALSE(record->GetCompCategoryExpand());
    EXPECT_TRUE(record->GetCompSubClassExpand());
    // The closed category hides its four lower rows, so 7 of the 11 remain.
    ASSERT_EQ(FView.DataViewBind(), 0);
    EXPECT_EQ(Rows(), U({"0 灯具", "0 配管、配线", "1 配管", "2 JDG20", "1 配线", "2 BV2.5"}) + QStringList{all.last()});
    EXPECT_FALSE(FView.GetSpecItem(U("灯具"))->GetExpanded());

    // The subclass row keeps its own flag; the set row the set's.
    Row(U("配线"))->Collapse(false);
    ASSERT_EQ(FView.DataViewBind(), 0);
    EXPECT_EQ(Rows(), U({"0 灯具", "0 配管、配线", "1 配管", "2 JDG20", "1 配线"}));
    FView.Expand(false);   // the root has no flag of its own
    ASSERT_EQ(FView.DataViewBind(), 0);
    EXPECT_EQ(Rows().size(), 5);

    // Opening everything opens the records, the sets and the components again.
    wire->Collapse(false);
    FView.Expand(true);
    EXPECT_TRUE(wire->GetExpanded());
    ASSERT_EQ(FView.DataViewBind(), 0);
    EXPECT_EQ(Rows(), all);
    // Closing the set's row writes straight through to the set, before any rebind.
    Row(U("BV2.5"))->Collapse(false);
    EXPECT_FALSE(wire->GetExpanded());
    ASSERT_EQ(FView.DataViewBind(), 0);
    EXPECT_EQ(Rows().size(), all.size() - 1) << "the component row is hidden under its set";

    // The deep Collapse closes every level, but only the categories stay in sight, as the rest
    // lies under closed parents.
    FView.Collapse(true);
    ASSERT_EQ(FView.DataViewBind(), 0);
    EXPECT_EQ(Rows(), U({"0 灯具", "0 配管、配线"}));
}

// A component that is not visible still gets its row: visibility is a value carried by the row,
// not a condition for showing it. The count of 5 is three rows down to the set plus two
// components.
TEST_F(CompSetPageViewTest, ComponentRowsFollowTheSetUnlessTurnedOff)
{
    TCaComponentSet* lamp = AddSet("单管荧光灯");
    TCaComponent* first = Place(lamp, U("A区"));
    TCaComponent* second = Place(lamp, U("B区"));
    ASSERT_EQ(lamp->Count(), 2);
    second->SetVisible(false);
    ASSERT_EQ(FView.DataViewBind(), 0);
    ASSERT_EQ(FView.Count(), 5);
    EXPECT_NE(first->GetDispName(), second->GetDispName());
    for (int i = 0; i < 2; ++i) {
        // The component rows start at index 3, right after the set's row, in the order of placing.
        TCaBasePageViewItem* row = RowOf(FView.GetItem(3 + i));
        TCaComponent* comp = i == 0 ? first : second;
        EXPECT_EQ(row->GetLevel(), 3);
        EXPECT_EQ(row->GetCode(), U("构件"));
        EXPECT_EQ(row->GetName(), comp->GetDispName());
        EXPECT_EQ(row->GetDataObj(), comp);
        EXPECT_EQ(row->GetVisible(), comp->GetVisible());
        EXPECT_EQ(row->GetSubClass(), U("荧光灯"));
    }

    FView.SetShowComponent(false);
    EXPECT_EQ(FView.Count(), 5) << "the flag takes effect at the next bind";
    ASSERT_EQ(FView.DataViewBind(), 0);
    EXPECT_EQ(Rows(), U({"0 灯具", "1 荧光灯", "2 单管荧光灯"}));
    // The set row has no children at all now, so the components were not built, rather than built
    // and hidden by a closed parent.
    EXPECT_EQ(RowOf(FView.GetItem(2))->Count(), 0);
}

TEST_F(CompSetPageViewTest, TheMainEquipmentFilterDropsOtherSetsAndTheirEmptyCategories)
{
    AddSet("照明配电箱")->SetIsMainEquipment(true);
    AddSet("单管荧光灯");
    // Shares the category of the main equipment but has its own subclass. With the filter on, that
    // subclass must go while the category stays for the sake of the other set.
    AddSetAs("单联单控开关", "配电箱柜", "其它");
    FView.SetFilterMainEquipment(true);
    ASSERT_EQ(FView.DataViewBind(), 0);
    EXPECT_EQ(Rows(), U({"0 配电箱柜", "1 配电箱", "2 照明配电箱"}));
    FView.SetFilterMainEquipment(false);
    ASSERT_EQ(FView.DataViewBind(), 0);
    // Two categories, three subclasses and three sets make 8 rows.
    EXPECT_EQ(Rows().size(), 8);
}

// Follows the flag both ways: written on a row it goes down to the rows and sets below it at once,
// while a change made on the model reaches the rows at the next bind.
TEST_F(CompSetPageViewTest, HidingACategoryHidesItsRowsAndItsSets)
{
    TCaComponentSet* lamp = AddSet("单管荧光灯");
    TCaComponent* comp = Place(lamp, U("A区"));
    TCaComponentSet* tray = AddSetAs("桥架200*100", "灯具", "其它");
    TCaComponentSet* box = AddSet("照明配电箱");
    ASSERT_EQ(FView.DataViewBind(), 0);
    for (int i = 0; i < FView.Count(); ++i)
        EXPECT_TRUE(RowOf(FView.GetItem(i))->GetVisible()) << i;

    // Written by name, as a grid's check box writes it.
    ASSERT_EQ(FView.GetSpecItem(U("灯具"))->SetProp(QStringLiteral("Visible"), false), 0);
    for (const char* name : {"灯具", "荧光灯", "其它", "单管荧光灯", "桥架200*100"})
        EXPECT_FALSE(Row(U(name))->GetVisible()) << name;
    EXPECT_FALSE(lamp->GetVisible());
    EXPECT_FALSE(tray->GetVisible());
    EXPECT_FALSE(comp->GetVisible()) << "the set passes its flag to its components";
    EXPECT_TRUE(box->GetVisible());
    EXPECT_TRUE(Row(U("配电箱柜"))->GetVisible());

    // Rebuilt, a category is visible when any of its sets is.
    ASSERT_EQ(FView.DataViewBind(), 0);
    EXPECT_FALSE(Row(U("灯具"))->GetVisible());
    // The lamp stays hidden and the tray is shown, so the category counts as visible, while each
    // subclass follows its single set.
    tray->SetVisible(true);
    ASSERT_EQ(FView.DataViewBind(), 0);
    EXPECT_TRUE(Row(U("灯具"))->GetVisible());
    EXPECT_FALSE(Row(U("荧光灯"))->GetVisible());
    EXPECT_TRUE(Row(U("其它"))->GetVisible());

    // A component row changes only its own flag; a set row also the set's.
    comp->SetVisible(true);
    ASSERT_EQ(FView.DataViewBind(), 0);
    // The lamp has one component, so its row stands directly below the set's row.
    TCaBasePageViewItem* compRow = RowOf(FView.GetItem(FView.IndexOf(Row(U("单管荧光灯"))) + 1));
    ASSERT_EQ(compRow->GetDataObj(), comp);
    compRow->SetVisible(false);
    EXPECT_TRUE(comp->GetVisible());
    // The flag is not passed up: the category row keeps its own value although its only set is now
    // hidden.
    Row(U("照明配电箱"))->SetVisible(false);
    EXPECT_FALSE(box->GetVisible());
    EXPECT_TRUE(Row(U("配电箱柜"))->GetVisible());
}

// The setter refuses every text tried here with -1, the empty one included. The last two checks
// fix the defaults the other tests start from: components shown, equipment filter off.
TEST_F(CompSetPageViewTest, TheViewHasNoTextForm)
{
    EXPECT_EQ(FView.GetDataViewName(), U("TCaCompSetPageView"));
    EXPECT_TRUE(FView.GetViewDataString().isEmpty());
    for (const char* text : {"", "构件大类", "<rows/>"})
        EXPECT_EQ(FView.SetViewDataString(U(text)), -1) << text;
    EXPECT_TRUE(FView.GetShowComponent());
    EXPECT_FALSE(FView.GetFilterMainEquipment());
}

// A bind adds an expand record for a set that has none, so a bind changes the project. The count
// after the second bind shows that it does not add another each time.
TEST_F(CompSetPageViewTest, ABindReadsTheFirstRecordOfASetAndMakesOneOnlyOnce)
{
    TCaComponentSet* lamp = AddSet("单管荧光灯");
    TCaCompTypeExpandList* records = Sets()->GetCompTypeExpandList();
    ASSERT_EQ(FView.DataViewBind(), 0);
    const int made = records->Count();
    ASSERT_EQ(FView.DataViewBind(), 0);
    EXPECT_EQ(records->Count(), made) << "the second bind finds the record the first made";

    // A later record of the same set is not read.
    auto later = std::make_unique<TCaCompTypeExpand>();
    later->SetComponentID(lamp->GetID());
    // This record contradicts the first one. If the bind read it, 灯具 would be closed and a single
    // row would be left.
    later->SetCompCategoryExpand(false);
    later->SetOwner(records);
    (void)records->Add(std::move(later));
    ASSERT_EQ(FView.DataViewBind(), 0);
    EXPECT_TRUE(FView.GetSpecItem(U("灯具"))->GetExpanded());
    EXPECT_GT(Rows().size(), 1);
}
