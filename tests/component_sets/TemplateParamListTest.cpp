// The input lists of a component type: parameters gathered per template name, one child list
// per sub-template name with all its GUIDs, pipe and conduit lists last, the lookups of the
// forms, and a list of a real set named by the automatic naming.
#include "../expressions/NamingRuleBuilder.h"
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/expressions/unComponentNameGenerator.h"
#include "SetsTestSupport.h"

namespace {

// Builds templates in memory, gathers their input parameters into a TCaTemplateParamList and reads
// the result back through its getters and lookups. A list takes its name from the template and its
// class fields from the set that owns the template, and it holds one child list per sub-template
// name. The tests give a template its parameters and sub-templates before AddCompSysInputParam,
// because that call does the gathering. The last test also needs the global AutoNameRuleList,
// which must hold a matching rule before the name expression is generated.
class TemplateParamListTest : public SetsTest {
protected:
    static QStringList ChildNames(const TCaTemplateParamList& AList)
    {
        QStringList names;
        for (int i = 0; i < AList.ChildCount(); ++i)
            names << AList.GetChildList(i)->GetCompName();
        return names;
    }
};

TEST_F(TemplateParamListTest, InputParametersAreGatheredPerTemplateName)
{
    TCaComponentSet* set = Sets->AddNew(std::make_unique<TCaComponentSet>());
    set->SetCompSpec(U("电气"));
    // The two speciality values differ on purpose: GetCompSpec of the list is expected to answer
    // 强电, the value set here, and not 电气.
    set->SetOriCompSpec(U("强电"));
    set->SetCompSubClass(U("组合管线"));
    set->AddTemplateComponent(NewTemplate(U("BV+SC"), cdHorizontal, {{"构件名称", "x"}, {"规格型号", "BV"}, {"安装高度", "3000"}}));
    // 规格型号 occurs in both templates, 安装高度 only in the first and 根数 only in this one. The four
    // entries give three codes, in the order in which they are first met. 构件名称 of the first
    // template is not among them.
    set->AddTemplateComponent(NewTemplate(U("BV+SC"), cdVertical, {{"规格型号", "BV"}, {"根数", "2"}}));
    TCaTemplateComponent* first = set->GetTemplateComponent(0);
    TCaTemplateComponent* second = set->GetTemplateComponent(1);
    // 说明 does not show up in the gathered codes either, so being in the template's parameter list
    // is not enough to become an input parameter.
    first->GetParamList()->AddTestParam(U("说明"), QStringLiteral("n"), QString(), U("属性"), ptText, pitCommon, etEditBox);
    TCaTemplateComponent* wireA = AddSub(*first, U("导线"), {{"导线规格", "2.5"}});
    TCaTemplateComponent* wireB = AddSub(*first, U("导线"), {{"导线规格", "4"}, {"导线型号", "BV"}});

    TCaTemplateParamList list;
    list.AddCompSysInputParam(first);
    // Changed between the two gatherings, so that the check of GetParamExpr tells whether the
    // second call overwrites an expression that the list already has. It must not.
    list.SetParamExpr(U("改名"));
    list.AddCompSysInputParam(second);
    EXPECT_EQ(list.GetCompName(), U("BV+SC"));
    EXPECT_EQ(list.GetParamExpr(), U("改名"));
    EXPECT_EQ(list.GetCompSpec(), U("强电"));
    EXPECT_EQ(list.GetCompSubClass(), U("组合管线"));
    EXPECT_TRUE(list.GetCanEditCompName());
    EXPECT_EQ(list.GetCompGUID(), QStringList({first->GetTemplateGUID(), second->GetTemplateGUID()}));
    QStringList codes;
    for (int i = 0; i < list.ParamCount(); ++i)
        codes << list.GetInputParam(i)->GetParamCode();
    EXPECT_EQ(codes, QStringList({U("规格型号"), U("安装高度"), U("根数")}));
    EXPECT_EQ(list.GetInstallHeight(), QStringLiteral("3000"));
    // Behind an input parameter stands the TCaCompParam it was gathered from. 根数 exists only in
    // the second template, so the 2 read here must come from there.
    auto* data = dynamic_cast<TCaCompParam*>(list.FindParamByCode(U("根数"))->GetDataObject());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetParamExpr(), QStringLiteral("2"));

    // Two sub-templates of one name share a child list with both GUIDs.
    ASSERT_EQ(list.ChildCount(), 1);
    const TCaTemplateParamList* wires = list.GetChildList(0);
    EXPECT_EQ(wires->GetCompGUID(), QStringList({wireA->GetTemplateGUID(), wireB->GetTemplateGUID()}));
    // 导线规格 is in both wires and 导线型号 in one, so three entries become two parameters.
    EXPECT_EQ(wires->ParamCount(), 2);

    // A further set of the same shape joins through its GUIDs.
    auto more = NewTemplate(U("BV+SC"), cdHorizontal);
    more->SetTemplateGUID(QStringLiteral("{M}"));
    // Neither the template nor its 导线 is given parameters here, so AddCompID is checked for GUIDs
    // alone: {M} goes to the list and {MW} to the child list of the same sub-template name.
    AddSub(*more, U("导线"))->SetTemplateGUID(QStringLiteral("{MW}"));
    list.AddCompID(more.get());
    EXPECT_TRUE(list.GetCompGUID().contains(QStringLiteral("{M}")));
    EXPECT_TRUE(list.GetChildList(0)->GetCompGUID().contains(QStringLiteral("{MW}")));
}

TEST_F(TemplateParamListTest, PipeAndConduitListsMoveLast)
{
    auto temp = NewTemplate(U("组合"), cdHorizontal);
    AddSub(*temp, QStringLiteral("A"), {{"导线规格", "2.5"}});
    AddSub(*temp, QStringLiteral("B"), {{"导管材质", "SC"}, {"导管规格", "20"}});
    AddSub(*temp, QStringLiteral("C"), {{"导管材质", "SC"}});
    // B and D carry both 导管材质 and 导管规格 and end up behind A and C. C has only 导管材质, which does not
    // move it. The expected tail is D, B, the reverse of the order in which the two were added.
    AddSub(*temp, QStringLiteral("D"), {{"导管材质", "PC"}, {"导管规格", "25"}});
    TCaTemplateParamList list;
    list.AddCompSysInputParam(temp.get());
    EXPECT_EQ(ChildNames(list), QStringList({QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("B")}));
}

TEST_F(TemplateParamListTest, LookupsOfTheForms)
{
    auto temp = NewTemplate(U("灯"), cdHorizontal, {{"规格型号", "YG2"}, {"功率", "36"}, {"Led型号", "a"}});
    TCaTemplateParamList list;
    list.AddCompSysInputParam(temp.get());
    // This is the code of the list itself, not of a parameter gathered from the template.
    EXPECT_EQ(list.GetParamCode(), U("构件名称"));
    ASSERT_NE(list.FindParamEx(U("型号")), nullptr);
    // FindParamEx accepts a part of a code where FindParam wants the whole. 型号 is contained in
    // both 规格型号 and Led型号, and the one given first is found.
    EXPECT_EQ(list.FindParamEx(U("型号"))->GetParamCode(), U("规格型号"));
    EXPECT_EQ(list.FindParam(U("型号")), nullptr);
    EXPECT_EQ(list.FindParamEx(U("功")), list.FindParam(U("功率")));
    EXPECT_EQ(list.FindParamEx(U("电压")), nullptr);
    // The partial search also ignores case: lED finds Led型号.
    EXPECT_EQ(list.FindParamEx(QStringLiteral("lED")), list.FindParam(U("Led型号")));
    EXPECT_TRUE(list.HasParam(U("功率")));
    // No "安装高度" parameter: empty, whatever the template had, and nothing is set.
    EXPECT_EQ(list.GetInstallHeight(), QString());
    list.SetInstallHeight(QStringLiteral("2500"));
    EXPECT_EQ(list.GetInstallHeight(), QString());
    list.SetCompModel(QStringLiteral("YG6"));
    EXPECT_EQ(list.GetCompModel(), QStringLiteral("YG6"));
}

TEST_F(TemplateParamListTest, ListOfARealSetIsNamedAutomatically)
{
    AutoNameRuleList = std::make_unique<TCaAutoNameRuleList>();
    // The rule list is global. The guard drops it on every way out, including the early return of
    // a failed ASSERT_TRUE, so that later tests do not run with these rules.
    auto dropRules = qScopeGuard([] { AutoNameRuleList.reset(); });
    // The rule applies to 电气 with 类别 equal to 电缆, which is why the set below gets exactly these
    // values. Each item is a parameter code with the text that follows its value: YJV, then "-",
    // then 4×25, then nothing, gives YJV-4×25.
    naming::Items(naming::Entry(naming::Rule(*AutoNameRuleList, "电气"), "类别", "电缆"),
                  {{"电缆型号", "-"}, {"电缆规格", ""}});

    TCaComponentSet* set = Sets->AddNew(std::make_unique<TCaComponentSet>());
    set->SetCompSpec(U("电气"));
    set->SetCompCategory(U("电缆"));
    set->SetCompSubClass(U("电缆"));
    set->AddTemplateComponent(NewTemplate(U("电缆"), cdHorizontal, {{"电缆型号", "YJV"}, {"电缆规格", "4×25"}}));
    TCaTemplateParamList list;
    list.AddCompSysInputParam(set->GetCurrentTemplate());
    ASSERT_TRUE(TComponentNameGenerator().GenComponentNameExpr(&list));
    EXPECT_EQ(list.GetAutoName(), U("YJV-4×25"));
}

} // namespace
