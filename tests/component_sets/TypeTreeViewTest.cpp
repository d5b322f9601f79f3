// The rows of the classification tree view and what a row reads of the object it stands for.
#include "ClassificationTestSupport.h"
#include "BusiModel/component_sets/unCaTypeTreeView.h"
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unCaParamConsts.h"

namespace {

// Checks the rows of the classification tree, first as single TCaBaseViewItem objects and then as
// a TCaTypeTreeView bound to a project. A row with a component as data object reads its name,
// code, description and drawing kind from that component, while a row without one answers what
// AddRow was given. The view tests call SetDataObject and then DataViewBind before they read rows,
// and bind again after an element of the tree was collapsed.
class TypeTreeViewTest : public ClassificationTest { };

} // namespace

TEST_F(TypeTreeViewTest, AComponentRowTakesNameCodeDescriptionAndDrawingKind)
{
    struct Case {
        const char* kind;
        const char* text;
    };
    // The left text is stored in the component and the right one is what the row shows. The first
    // four are the same, 面 is shown as 面积, 便签 as an empty text, and a kind that is not known falls
    // back to 无.
    const Case cases[] = {{"无", "无"}, {"点", "点"}, {"线", "线"}, {"线段", "线段"}, {"面", "面积"}, {"便签", ""}, {"未知", "无"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TCaBasePrjComp comp;
        comp.GetParamList()->InitCompParam();
        comp.GetParamList()->SetParamExpr(QStringLiteral("数字化类型"), U(c.kind));
        comp.SetName(U("照明配电箱"));
        comp.GetParamList()->AddParam(U("描述"), U("描述"), QString(), false, U("属性"), ptText,
                                      pitCommon, etEditBox);
        comp.SetDescription(U("暗装"));
        TCaBaseViewItem row;
        row.SetDataObject(&comp);
        EXPECT_EQ(row.GetName(), U("照明配电箱"));
        EXPECT_EQ(row.GetCode(), U("构件"));
        EXPECT_EQ(row.GetDescription(), U("暗装"));
        EXPECT_EQ(row.GetDigitizerTypeText(), U(c.text));
        row.SetDigitizerTypeText(U("点"));
        EXPECT_EQ(row.GetDigitizerTypeText(), U(c.text)) << "setting the kind's text changes nothing";
        EXPECT_EQ(row.GetDataObject(), &comp);
    }
}

TEST_F(TypeTreeViewTest, RowsHoldRowsOnlyAndAreFoundByNameBeforeTheFirstComponent)
{
    TCaBaseViewItem root;
    EXPECT_TRUE(root.GetExpanded()) << "without a data object a row is open";
    // There is no data object that could keep a closed state, so the row stays open.
    root.Collapse(false);
    EXPECT_TRUE(root.GetExpanded());
    root.SetDataObject(nullptr);
    EXPECT_EQ(root.GetDataObject(), nullptr);
    TTestItem foreign;
    // A TTestItem is not a row. Add refuses it with -1 and Insert ignores it without an error, so
    // the local object never gets into the list.
    EXPECT_EQ(root.Add(&foreign), -1);
    root.Insert(0, &foreign);
    EXPECT_EQ(root.Count(), 0);

    root.AddRow(U("电气"), U("专业"), nullptr);
    TCaBasePrjComp prjComp;
    prjComp.SetName(U("配管"));
    // Name and code are passed empty, yet the row answers 构件 as its code, because the component
    // takes precedence.
    root.AddRow(QString(), QString(), &prjComp);
    // This row does have the searched name, but it lies behind the component row, where
    // GetItemByName no longer looks.
    root.AddRow(U("配管"), U("专业"), nullptr);
    EXPECT_EQ(root.GetItemByName(U("电气")), root.GetRow(0));
    EXPECT_EQ(root.GetRow(1)->GetCode(), U("构件"));
    EXPECT_EQ(root.GetItemByName(U("配管")), nullptr) << "the search stops at the first component row";
    EXPECT_EQ(root.GetRow(0)->GetOwner(), &root);
    EXPECT_EQ(root.GetRow(0)->GetLayer(), 1);
    EXPECT_EQ(root.GetItem(3), nullptr);
    // With three rows, 3 is the first index past the end. GetItem answers null for it, whereas
    // Delete throws.
    EXPECT_THROW(root.Delete(3), ECaException);
    root.Move(2, 0);
    EXPECT_EQ(root.GetRow(0)->GetName(), U("配管"));
    // Extract gives the row up to the caller, hence the unique_ptr. Count goes from 3 to 2 and the
    // other two stay with root.
    std::unique_ptr<TObject> taken(root.Extract(root.GetRow(0)));
    EXPECT_EQ(root.Count(), 2);
}

TEST_F(TypeTreeViewTest, TheViewShowsTheProjectsClassificationAndNothingWithoutIt)
{
    TCaTypeTreeView view;
    EXPECT_EQ(view.GetDataViewName(), QStringLiteral("TCaTypeTreeView"));
    EXPECT_EQ(view.GetViewDataString(), QString());
    EXPECT_EQ(view.SetViewDataString(QStringLiteral("x")), 0);
    // DataViewBind answers 0 here and also with a project below, so its result does not tell
    // whether there are rows. Count does.
    EXPECT_EQ(view.DataViewBind(), 0);
    EXPECT_EQ(view.Count(), 0);

    TTreeProject prj;
    prj.Tree->AddCompSpec(U("电气"));
    prj.Tree->AddCompCategory(U("电气"), U("照明器具"));
    view.SetDataObject(&prj);
    EXPECT_EQ(view.DataViewBind(), 0);
    EXPECT_EQ(view.GetPrjObj(), &prj);
    EXPECT_EQ(view.GetCompBusiType(), prj.Tree);
    QStringList names;
    for (int i = 0; i < view.Count(); ++i)
        names << dynamic_cast<TCaBaseViewItem*>(view.GetItem(i))->GetName();
    // Depth first: the root, 电气, its category 照明器具, its category 其它, and last the speciality 其它.
    // The test added neither of the 其它 rows. 照明器具 holds no subclass and shows none, not even 其它.
    EXPECT_EQ(names, (QStringList{U("类别层次结构"), U("电气"), U("照明器具"), U("其它"), U("其它")}));
    // A closed category hides its rows; the element keeps the state.
    TCaCompCategory* lights = prj.Tree->GetSameCompCategory(U("电气"), U("照明器具"));
    ASSERT_NE(lights, nullptr);
    // Closing 电气 hides 照明器具 and the 其它 beside it, so five rows become three: root, 电气 and the
    // speciality 其它.
    prj.Tree->GetSameCompSpec(U("电气"))->Collapse(false);
    view.DataViewBind();
    EXPECT_EQ(view.Count(), 3);
}

TEST_F(TypeTreeViewTest, OtherRowsGoLastAtEveryLevelWhateverTheStoredOrder)
{
    TTreeProject prj;
    // Reading the tree from text allows 其它 to be stored first among the specialities and among the
    // subclasses. The category list has no 其它, and none is expected in the rows, unlike in the
    // tree built with AddCompCategory above.
    SAXReadBytes(U("<TypeList><SpecList Code=\"\"><Spec Code=\"其它\"></Spec><Spec Code=\"电气\">"
                   "<Category Code=\"照明\"><SubClass Code=\"其它\"></SubClass><SubClass Code=\"灯具\"></SubClass>"
                   "<SubClass Code=\"开关\"></SubClass></Category></Spec></SpecList></TypeList>")
                     .toUtf8(),
                 prj.Tree);
    TCaTypeTreeView view;
    view.SetDataObject(&prj);
    view.DataViewBind();
    QStringList rows;
    for (int i = 0; i < view.Count(); ++i) {
        auto* row = dynamic_cast<TCaBaseViewItem*>(view.GetItem(i));
        // Two blanks per layer make the level part of the compared text: 灯具 on layer 3 gets six
        // blanks, the root on layer 0 none.
        rows << QString(2 * row->GetLayer(), QLatin1Char(' ')) + row->GetName();
    }
    EXPECT_EQ(rows, (QStringList{U("类别层次结构"), U("  电气"), U("    照明"), U("      灯具"), U("      开关"), U("      其它"),
                                 U("  其它")}));
}
