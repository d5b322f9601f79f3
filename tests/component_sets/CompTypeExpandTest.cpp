// The stored open/closed states of the grouping levels and the filter trees' node.
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/component_sets/unCaCompTypeExpand.h"
#include "BusiModel/component_sets/unCaComponentSetIntf.h"
#include "BusiModel/component_sets/unTreeViewItem.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "ClassificationTestSupport.h"

// The loop leaves all five levels closed, and the checks after it build on that state.
TEST(CompTypeExpand, LevelCodes)
{
    TCaCompTypeExpand entry;
    for (const char* code : {"楼层", "专业", "构件大类", "构件小类", "构件"}) {
        SCOPED_TRACE(code);
        // A fresh entry has its levels open, so this read must succeed before anything is set.
        EXPECT_TRUE(entry.GetExpandedByCode(U(code)));
        entry.SetExpandedByCode(U(code), false);
        EXPECT_FALSE(entry.GetExpandedByCode(U(code)));
    }
    // An unknown code reads as closed here, while TCaComponentExpandItem answers open for a code
    // without a state.
    EXPECT_FALSE(entry.GetExpandedByCode(U("回路")));
    entry.SetExpandedByCode(U("回路"), true);
    // This setter knows the sub-class level by another code than SetExpandedByCode does: 构件小类
    // leaves the level closed, and 构件分类 opens it.
    entry.SetExpandedByCodeNew(U("构件小类"), true);
    EXPECT_FALSE(entry.GetCompSubClassExpand());
    entry.SetExpandedByCodeNew(U("构件分类"), true);
    EXPECT_TRUE(entry.GetCompSubClassExpand());
    // Opens the levels above the component. The component level was closed in the loop and is
    // still closed afterwards.
    entry.ExpandAll();
    EXPECT_TRUE(entry.GetFloorExpand() && entry.GetCompSpecExpand() && entry.GetCompCategoryExpand());
    EXPECT_FALSE(entry.GetCompComponentExpand()) << "the component level keeps its state";
}

TEST(CompTypeExpand, OneEntryPerComponent)
{
    TCaCompTypeExpandList list;
    // The lookup makes the entry when the ID is new, so asking is enough to add one; asking again
    // returns the same object.
    TCaCompTypeExpand* a = list.GetItemByCompID(U("12"));
    EXPECT_EQ(list.GetItemByCompID(U("12")), a);
    // As numbers 012 and 12 would be equal, as texts they are two IDs, which gives the count of 2
    // below.
    EXPECT_NE(list.GetItemByCompID(U("012")), a) << "IDs compare as texts";
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(a->GetOwner(), &list);
}

TEST(CompTypeExpand, ClosedEntryWrittenAndReadBack)
{
    TCaCompTypeExpandList list;
    // The quote and the angle bracket in the ID force the writer to escape the attribute value.
    TCaCompTypeExpand* closed = list.GetItemByCompID(U("7\"<"));
    // The component level is closed too, though the written element has no attribute for it; that
    // is why it reads back as open further down.
    for (const char* code : {"楼层", "专业", "构件大类", "构件小类", "构件"})
        closed->SetExpandedByCode(U(code), false);
    list.GetItemByCompID(U("8"));
    const QByteArray first = Written(&list);
    EXPECT_EQ(first, QByteArray("<CPTEList><CPExpand CPID=\"7&quot;&lt;\" FLE=\"F\" CSpecE=\"F\" CCateE=\"F\" CSubCE=\"F\"></CPExpand>"
                                "<CPExpand CPID=\"8\" FLE=\"T\" CSpecE=\"T\" CCateE=\"T\" CSubCE=\"T\"></CPExpand></CPTEList>"));
    TCaCompTypeExpandList again;
    SAXReadBytes(first, &again);
    // Equal bytes show that the four stored levels and the escaped ID survive the round trip.
    EXPECT_EQ(Written(&again), first);
    ASSERT_EQ(again.Count(), 2);
    TCaCompTypeExpand* read = again.GetExpand(0);
    EXPECT_EQ(read->GetComponentID(), U("7\"<"));
    EXPECT_FALSE(read->GetFloorExpand() || read->GetCompSpecExpand() || read->GetCompCategoryExpand() || read->GetCompSubClassExpand());
    EXPECT_TRUE(read->GetCompComponentExpand()) << "the component level is not stored";
    // The second argument replaces the name of the outer element; the entries keep theirs.
    EXPECT_TRUE(Written(&again, U("Expands")).startsWith("<Expands><CPExpand"));
}

TEST(CompTypeExpand, DamagedEntryStopsTheReadingAndStays)
{
    TCaCompTypeExpandList list;
    try {
        // The first element shows how values are read: "t" and "TRUE" mean open, "x" means closed.
        // The second lacks three attributes and raises the error, so the third is not reached.
        SAXReadBytes("<CPTEList><CPExpand CPID=\"1\" FLE=\"F\" CSpecE=\"t\" CCateE=\"TRUE\" CSubCE=\"x\"/>"
                     "<CPExpand CPID=\"2\" FLE=\"F\"/><CPExpand CPID=\"3\" FLE=\"F\" CSpecE=\"F\" CCateE=\"F\" CSubCE=\"F\"/></CPTEList>",
                     &list);
        FAIL() << "the damaged entry must stop the reading";
    } catch (const EXMLError& e) {
        EXPECT_TRUE(e.Message().contains(U("read AcompTypeExpand Attribute error"))) << e.Message().toStdString();
    }
    ASSERT_EQ(list.Count(), 2) << "the entry made for the damaged element stays";
    EXPECT_TRUE(list.GetExpand(0)->GetCompSpecExpand());
    EXPECT_TRUE(list.GetExpand(0)->GetCompCategoryExpand());
    EXPECT_FALSE(list.GetExpand(0)->GetCompSubClassExpand());
    // The ID is already set when the missing attribute is noticed, so a caller that catches the
    // error finds a partly filled entry at the end of the list.
    EXPECT_EQ(list.GetExpand(1)->GetComponentID(), U("2"));
}

namespace {
// Offers the three class names through the interface without being a specialty, category or
// sub-class, so a node takes the names but keeps the type ntNone.
class TSetStandIn : public TTestItem, public ICaComponentSetClass {
public:
    QString GetCompSpec() const override { return U("弱电"); }
    QString GetCompCategory() const override { return U("广播"); }
    QString GetCompSubClass() const override { return U("音箱"); }
};
} // namespace

TEST_F(ClassificationTest, TreeViewItemShowsItsDataObject)
{
    TTreeViewItem node;
    EXPECT_TRUE(node.GetExpanded());
    node.Collapse(false);
    EXPECT_TRUE(node.GetExpanded()) << "nothing happens without a data object";
    EXPECT_EQ(node.GetNodeType(), ntNone);

    TCaCompSpecList specs;
    TCaCompSpec* spec = specs.AddItem(U("消防"));
    // AddItem returns the new child, so the chain ends at the sub-class 喷头 below 喷淋 below 消防.
    TCaCompSubClass* sub = spec->AddItem(U("喷淋"))->AddItem(U("喷头"));
    node.SetDataObject(spec);
    // The node passes the state on to its data object and reads it back from there, so both answer
    // closed.
    node.Collapse(false);
    EXPECT_FALSE(spec->GetExpanded());
    EXPECT_FALSE(node.GetExpanded());
    node.Expand(false);
    EXPECT_TRUE(spec->GetExpanded());

    struct TCase {
        TObject* Data;
        TNodeType Type;
        QString Spec, Category, SubClass;
    };
    TSetStandIn set;
    const TCase cases[] = {
        {spec, ntSpec, U("消防"), QString(), QString()},
        {spec->GetItem(0), ntCategory, U("消防"), U("喷淋"), QString()},
        {sub, ntSubClass, U("消防"), U("喷淋"), U("喷头")},
        {&set, ntNone, U("弱电"), U("广播"), U("音箱")},
    };
    for (const TCase& c : cases) {
        TTreeViewItem item;
        item.SetData(c.Data);
        // Clearing the data must not clear what the first call took from it: the type and names
        // checked below come from c.Data.
        item.SetData(nullptr);
        EXPECT_EQ(item.GetNodeType(), c.Type);
        EXPECT_EQ(item.GetSpec(), c.Spec);
        EXPECT_EQ(item.GetCategory(), c.Category);
        EXPECT_EQ(item.GetSubClass(), c.SubClass);
    }

    auto child = std::make_unique<TTreeViewItem>();
    // The name is set by hand and differs from the sub-class 喷头, so the copy below shows both
    // texts side by side.
    child->SetName(U("喷淋"));
    child->SetChecked(true);
    child->SetData(sub);
    child->SetDataObject(sub);
    // The plain pointer is taken before the move, because child is empty afterwards.
    TTreeViewItem* added = child.get();
    child->SetOwner(&node);
    node.Add(std::move(child));
    EXPECT_EQ(node.FindItemByName(U("喷淋")), added);
    // The whole name has to match; 喷 is just the beginning of 喷淋.
    EXPECT_EQ(node.FindItemByName(U("喷")), nullptr);

    // Assign takes over name, check mark, type and class names, but not the link to the data
    // object.
    TTreeViewItem copy;
    copy.Assign(added);
    EXPECT_EQ(copy.GetName(), U("喷淋"));
    EXPECT_TRUE(copy.GetChecked());
    EXPECT_EQ(copy.GetNodeType(), ntSubClass);
    EXPECT_EQ(copy.GetSubClass(), U("喷头"));
    EXPECT_EQ(copy.GetDataObject(), nullptr);

    // Built with false, this node does not own its children. The child still belongs to node, and
    // a second owner would delete it again.
    TTreeViewItem borrowed(false);
    borrowed.Add(added);
    EXPECT_EQ(borrowed.Count(), 1);
}
