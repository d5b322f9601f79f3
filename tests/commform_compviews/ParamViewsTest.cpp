// The parameter tree and list views over the parameters of shipped templates: the fixed groups,
// the digitiser group thinned by the digitiser type, the filter, and group open states that
// outlast rebinding.
#include "CommForm/compviews/unCaCompParamListView.h"
#include "CommForm/compviews/unCaCompParamTreeView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaDigitizerParam.h"
#include "CompViewsTestSupport.h"

using namespace compviewstest;

// A parameter class derived from the digitiser parameter: the thinning spares it.
class TTestDerivedDigitizerParam : public TCaDigitizerParam {
    // A gadget declared in a .cpp needs the generated .moc of that same file, which is why it is
    // included at the end.
    Q_GADGET
    CA_CLASS(TTestDerivedDigitizerParam, TCaDigitizerParam)
};

namespace {

class ParamViewsTest : public LibraryProjectTest {
protected:
    void SetUp() override
    {
        LibraryProjectTest::SetUp();
        // Points into a set owned by the project, so it is good until TearDown. Neither view is
        // given it here; each test picks the data object itself.
        FParams = AddSet("照明配电箱")->GetTemplateComponent(0)->GetParamList();
    }

    // A parameter of the class appended to the list.
    template <class T> static T* AddParam(TCaCompParamList& AList, const QString& ACode, const QString& AGroup)
    {
        auto param = std::make_unique<T>();
        param->SetCode(ACode);
        param->SetName(ACode);
        param->SetGroup(AGroup);
        // The owner is set first, then the list takes the raw pointer, and only after that does
        // the smart pointer let go. The pointer returned lets a test go on changing the parameter.
        param->SetOwner(&AList);
        T* raw = param.get();
        EXPECT_GE(AList.Add(raw), 0);
        (void)param.release();
        return raw;
    }

    // Group rows as "#title", parameters by code.
    static QStringList Rows(const TBaseDataView& AView)
    {
        // Parameters are tested for first; another item list counts as a group, and anything else
        // becomes "?".
        return RowTexts(AView, [](TObject* AObj) {
            if (dynamic_cast<TCaCompParam*>(AObj))
                return static_cast<TCaCompParam*>(AObj)->GetCode();
            auto* group = dynamic_cast<TCaBaseItemList*>(AObj);
            return group ? QLatin1Char('#') + group->GetName() : QStringLiteral("?");
        });
    }
    // The codes of the list's parameters in list order.
    QStringList Codes() const
    {
        QStringList codes;
        for (int i = 0; i < FParams->Count(); ++i)
            codes << FParams->GetParam(i)->GetCode();
        return codes;
    }
    // The codes of the digitiser group after a bind of the tree view.
    static QStringList GraphicGroup(const TCaCompParamTreeView& AView)
    {
        const QStringList rows = Rows(AView);
        const qsizetype from = rows.indexOf(U("#图形信息"));
        const qsizetype to = rows.indexOf(U("#其它"));
        // Cuts out the rows between the two headings. With them at rows 11 and 17, for example, it
        // takes 17 - 11 - 1 = 5 rows from row 12. A missing heading gives "?", which can't be
        // mistaken for an empty group.
        return from < 0 || to < from ? QStringList{U("?")} : rows.mid(from + 1, to - from - 1);
    }

    TCaCompParamList* FParams = nullptr;
    TCaCompParamTreeView FTree;
    TCaCompParamListView FList;
};

} // namespace

// Each view is bound to real parameters first, so that there is something to clear. The groups
// must be emptied too, not just the shown rows.
TEST_F(ParamViewsTest, WithoutADataObjectBothViewsAnswerMinusOneAndShowNothing)
{
    for (TCaCompParamGroupView* view : {static_cast<TCaCompParamGroupView*>(&FTree), static_cast<TCaCompParamGroupView*>(&FList)}) {
        SCOPED_TRACE(view->GetDataViewName().toStdString());
        view->SetDataObject(FParams);
        ASSERT_EQ(view->DataViewBind(), 0);
        EXPECT_GT(view->Count(), 0);
        view->SetDataObject(nullptr);
        EXPECT_EQ(view->DataViewBind(), -1);
        EXPECT_EQ(view->Count(), 0);
        for (int i = 0; i < view->GroupCount(); ++i)
            EXPECT_EQ(view->GetGroup(i)->Count(), 0);
    }
}

// Having no list is not an error: both binds answer 0. The three headings left are the ones the
// tree shows even when empty, while 计算结果 and 计算参数 need a parameter to appear.
TEST_F(ParamViewsTest, OverAnObjectThatIsNoListTheTreeShowsOnlyItsFixedGroups)
{
    TCaCompParam* param = FParams->GetParam(0);
    ASSERT_EQ(dynamic_cast<IList*>(param), nullptr);
    FTree.SetDataObject(param);
    FList.SetDataObject(param);
    EXPECT_EQ(FTree.DataViewBind(), 0);
    EXPECT_EQ(FList.DataViewBind(), 0);
    EXPECT_EQ(Rows(FTree), U({"#描述", "#图形信息", "#其它"}));
    EXPECT_EQ(FList.Count(), 0);
    EXPECT_TRUE(FTree.GetDigitizerType().isEmpty());
}

TEST_F(ParamViewsTest, AShippedPointTemplateInTheTreeAndInTheList)
{
    // The four added parameters each try one rule for a point template: a plain parameter in the
    // graphic group stays, one of a derived class stays, one of exactly TCaDigitizerParam is
    // dropped, and one with an unknown group title falls under 其它.
    AddParam<TCaCompParam>(*FParams, U("图形备注"), U("图形信息"));
    AddParam<TTestDerivedDigitizerParam>(*FParams, U("派生参数"), U("图形信息"));
    AddParam<TCaDigitizerParam>(*FParams, U("区域个数"), U("图形信息"));
    AddParam<TCaCompParam>(*FParams, U("自定义"), U("不在表中"));
    FTree.SetDataObject(FParams);
    ASSERT_EQ(FTree.DataViewBind(), 0);
    EXPECT_EQ(FTree.GetDigitizerType(), U("点"));
    EXPECT_EQ(Rows(FTree), U({"#描述", "构件名称", "规格型号", "是否超高", "位置", "说明", "箱体尺寸",   //
                              "#计算结果", "工程量", "#计算参数", "系统编号",                            //
                              "#图形信息", "数字化类型", "图形颜色", "顶点数", "图形备注", "派生参数",   //
                              "#其它", "自定义"}));
    // The thinning only takes parameters out of the group.
    EXPECT_EQ(FParams->Count(), 18);
    EXPECT_EQ(FTree.GetGroupByTitle(U("图形信息"))->Count(), 5);

    // None of the list view's groups is one of these: everything is under "其它", in list order,
    // and its digitiser group ("数字化项") is empty, so nothing leaves.
    FList.SetDataObject(FParams);
    ASSERT_EQ(FList.DataViewBind(), 0);
    // The list view shows no heading rows, so its rows can be compared with the list's codes
    // directly.
    EXPECT_EQ(Rows(FList), Codes());
    EXPECT_EQ(FList.GetGroupByTitle(U("其它"))->Count(), FParams->Count());
}

TEST_F(ParamViewsTest, TheDigitizerTypeDecidesWhatTheGraphicGroupKeeps)
{
    AddParam<TCaCompParam>(*FParams, U("图形备注"), U("图形信息"));
    AddParam<TTestDerivedDigitizerParam>(*FParams, U("派生参数"), U("图形信息"));
    AddParam<TCaDigitizerParam>(*FParams, U("区域个数"), U("图形信息"));
    // The exact digitiser parameter 区域个数 is in none of the four results, while the plain and the
    // derived one are in all of them.
    const struct {
        const char* type;
        QStringList graphic;
    } cases[] = {
        {"点", U({"数字化类型", "图形颜色", "顶点数", "图形备注", "派生参数"})},
        {"无", U({"数字化类型", "图形备注", "派生参数"})},
        {"线", U({"数字化类型", "图形颜色", "面积", "总线长", "顶点数", "线段数", "图形备注", "派生参数"})},
        {"面积", U({"数字化类型", "图形颜色", "面积", "总线长", "顶点数", "线段数", "图形备注", "派生参数"})},
    };
    FTree.SetDataObject(FParams);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // The type is the expression text of this parameter and is read again at each bind. Going
        // from 无 to 线 brings five parameters back, so thinning starts from the full list each time
        // and does not add up.
        FParams->GetItemByCode(U("数字化类型"))->SetParamExpr(U(c.type));
        ASSERT_EQ(FTree.DataViewBind(), 0);
        EXPECT_EQ(FTree.GetDigitizerType(), U(c.type));
        EXPECT_EQ(GraphicGroup(FTree), c.graphic);
    }
}

TEST_F(ParamViewsTest, AFilterThatRejectsTheDigitizerTypeLeavesItEmptyAndThinsNothing)
{
    FTree.SetDataObject(FParams);
    // Called for each parameter before it is put in a group; false keeps it out of the view.
    FTree.OnBeforeDataItemBind = [](TObject* AItem, bool& ACanBind) {
        ACanBind = static_cast<TCaCompParam*>(AItem)->GetCode() != U("数字化类型");
    };
    ASSERT_EQ(FTree.DataViewBind(), 0);
    EXPECT_TRUE(FTree.GetDigitizerType().isEmpty());
    // The template's type is still 点, which would drop 面积, 总线长 and 线段数. They stay because the view
    // never got to see the type.
    EXPECT_EQ(GraphicGroup(FTree), U({"图形颜色", "面积", "总线长", "顶点数", "线段数"}));
    // Rejecting the only calculation result leaves out its group row as well.
    FTree.OnBeforeDataItemBind = [](TObject* AItem, bool& ACanBind) {
        ACanBind = static_cast<TCaCompParam*>(AItem)->GetGroup() != U("计算结果");
    };
    ASSERT_EQ(FTree.DataViewBind(), 0);
    EXPECT_FALSE(Rows(FTree).contains(U("#计算结果")));
    EXPECT_TRUE(Rows(FTree).contains(U("#计算参数")));
}

// The parameters are added out of group order on purpose. 计算参数 is no title of the list view, so
// 系统编号 ends up under 其它, behind 参数甲, which was added before it.
TEST_F(ParamViewsTest, TheListViewGroupsByItsOwnTitlesAndThinsItsDigitisedItems)
{
    TCaCompParamList list;
    AddParam<TCaCompParam>(list, U("参数甲"), U("其它"));
    AddParam<TCaCompParam>(list, U("系统编号"), U("计算参数"));
    AddParam<TCaDigitizerParam>(list, U("区域个数"), U("数字化项"));
    AddParam<TCaDigitizerParam>(list, U("面积"), U("数字化项"));
    AddParam<TCaDigitizerParam>(list, U("数字化类型"), U("数字化项"))->SetParamExpr(U("线"));
    AddParam<TCaCompParam>(list, U("工程量"), U("结果"));
    AddParam<TCaCompParam>(list, U("名称"), U("项目"));
    FList.SetDataObject(&list);
    ASSERT_EQ(FList.DataViewBind(), 0);
    // With 线 this view keeps 区域个数, which the tree view drops for the same type. With 点 below, both
    // 区域个数 and 面积 go.
    EXPECT_EQ(Rows(FList), U({"名称", "工程量", "区域个数", "面积", "数字化类型", "参数甲", "系统编号"}));

    list.GetItemByCode(U("数字化类型"))->SetParamExpr(U("点"));
    ASSERT_EQ(FList.DataViewBind(), 0);
    EXPECT_EQ(Rows(FList), U({"名称", "工程量", "数字化类型", "参数甲", "系统编号"}));

    // The tree view sorts the same list into its own groups.
    FTree.SetDataObject(&list);
    ASSERT_EQ(FTree.DataViewBind(), 0);
    // None of the parameters has the title 图形信息, so the tree's digitiser group is empty and
    // nothing is thinned. The digitised items stand under 其它 in list order.
    EXPECT_EQ(Rows(FTree), U({"#描述", "#计算参数", "系统编号", "#图形信息", "#其它", "参数甲", "区域个数", "面积",
                              "数字化类型", "工程量", "名称"}));
}

TEST_F(ParamViewsTest, ACollapsedGroupShowsItsRowAloneAcrossRebinds)
{
    TZephraDataProvider provider;
    FTree.SetDataObject(FParams);
    // The link is made from both sides, so that the provider can reach the view's rows and the
    // view can tell the provider about changes.
    FTree.SetProvider(&provider);
    provider.SetDataView(&FTree);
    ASSERT_EQ(FTree.DataViewBind(), 0);
    const QStringList all = Rows(FTree);
    const int results = int(all.indexOf(U("#计算结果")));
    EXPECT_EQ(provider.GetExpanded(results), 1);
    // 1 stands for open and -1 for closed.
    ASSERT_EQ(provider.SetExpanded(results, -1), 0);
    EXPECT_FALSE(FTree.GetGroupByTitle(U("计算结果"))->GetExpanded());
    // The first pass checks the rows straight after the close, before any bind, and the second
    // checks them after one. The heading's own index does not move, as the hidden row lies below
    // it, so results can be used again afterwards.
    for (int bind = 0; bind < 2; ++bind) {
        QStringList expected = all;
        expected.removeOne(U("工程量"));
        EXPECT_EQ(Rows(FTree), expected);
        ASSERT_EQ(FTree.DataViewBind(), 0);
    }
    EXPECT_EQ(provider.GetExpanded(results), -1);

    // In the list view a collapsed group's parameters are left out.
    TCaCompParamList list;
    AddParam<TCaCompParam>(list, U("工程量"), U("结果"));
    AddParam<TCaCompParam>(list, U("名称"), U("项目"));
    FList.SetDataObject(&list);
    // The groups exist before the first bind, so one can be closed in advance and the bind
    // respects it.
    FList.GetGroupByTitle(U("项目"))->Collapse(false);
    ASSERT_EQ(FList.DataViewBind(), 0);
    EXPECT_EQ(Rows(FList), U({"工程量"}));
    // The provider is local and goes before the fixture's view does, so both sides drop their
    // pointers here.
    FTree.SetProvider(nullptr);
    provider.SetDataView(nullptr);
}

// Unlike the set page view, these views accept a text and answer 0. No bind has run, so the groups
// are checked as they are created: open, with their title as code.
TEST_F(ParamViewsTest, NamesAndTextForm)
{
    EXPECT_EQ(FTree.GetDataViewName(), U("TCaCompParamTreeView"));
    EXPECT_EQ(FList.GetDataViewName(), U("TCaCompParamListView"));
    for (TCaCompParamGroupView* view : {static_cast<TCaCompParamGroupView*>(&FTree), static_cast<TCaCompParamGroupView*>(&FList)}) {
        EXPECT_TRUE(view->GetViewDataString().isEmpty());
        EXPECT_EQ(view->SetViewDataString(U("数字化类型")), 0);
        for (int i = 0; i < view->GroupCount(); ++i) {
            EXPECT_TRUE(view->GetGroup(i)->GetExpanded());
            EXPECT_EQ(view->GetGroup(i)->GetCode(), view->GetGroup(i)->GetName());
            // The groups only refer to the parameters, so emptying a group at a bind does not
            // delete what the parameter list owns.
            EXPECT_FALSE(view->GetGroup(i)->OwnsObjects());
        }
        // An index one past the last group gives nullptr.
        EXPECT_EQ(view->GetGroup(view->GroupCount()), nullptr);
    }
    EXPECT_EQ(FTree.GetGroup(0)->GetName(), U("描述"));
    EXPECT_EQ(FList.GetGroup(2)->GetName(), U("数字化项"));
}

#include "ParamViewsTest.moc"
