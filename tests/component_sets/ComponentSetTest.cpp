// The component set: its templates and current template, the three ways it makes project
// components, switching directions, the size before its name, install heights, attributes
// handed to its templates, comparisons and copies.
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/components/unCaLoopIntf.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "SetsTestSupport.h"
#include "BusiModel/component_sets/unCaSysComponent.h"

namespace {

class ComponentSetTest : public SetsTest { };

TEST_F(ComponentSetTest, TemplatesAreFoundByIndexDirectionAndGuid)
{
    // The order of the directions fixes the indexes used below: 0 is horizontal, 1 vertical and 2
    // slanting. The first template added becomes the current one, and an index outside 0 to 2
    // gives null.
    TCaComponentSet* set = NewSet(U("JDG20"), {cdHorizontal, cdVertical, cdSlant});
    EXPECT_EQ(set->GetTemplateCount(), 3);
    EXPECT_EQ(set->GetTemplateIndex(), 0);
    EXPECT_EQ(set->GetCurrentTemplate(), set->GetTemplateComponent(0));
    EXPECT_EQ(set->GetTemplateComponent(-1), nullptr);
    EXPECT_EQ(set->GetTemplateComponent(3), nullptr);
    EXPECT_EQ(set->GetTemplateComponentByDirect(cdSlant), set->GetTemplateComponent(2));
    EXPECT_EQ(set->GetTemplateComponentByDirect(cdNone), nullptr);
    // Templates added without a template GUID get one, and all of them differ.
    const QString guid = set->GetTemplateComponent(1)->GetTemplateGUID();
    EXPECT_FALSE(guid.isEmpty());
    EXPECT_NE(guid, set->GetTemplateComponent(0)->GetTemplateGUID());
    EXPECT_EQ(set->GetTemplateComponentByGUID(guid), set->GetTemplateComponent(1));
    // The set's name is every template's; the templates read their classification from it.
    set->SetName(U("KBG20"));
    set->SetCompCategory(U("配管、配线"));
    EXPECT_EQ(set->GetTemplateComponent(2)->GetName(), U("KBG20"));
    EXPECT_EQ(set->GetTemplateComponent(2)->GetCompCategory(), U("配管、配线"));

    // Setting a direction selects the template that has it. No template here has cdNone, so the
    // second call finds nothing and the slanting template stays current.
    set->SetDirection(cdSlant);
    EXPECT_EQ(set->GetDirection(), cdSlant);
    set->SetDirection(cdNone);
    EXPECT_EQ(set->GetDirection(), cdSlant);

    try {
        // The check comes before anything is stored: the call throws and the count below is still
        // 3.
        set->AddTemplateComponent(std::make_unique<TTestItem>());
        FAIL() << "a plain item was taken as a template";
    } catch (const ECaException& e) {
        EXPECT_EQ(e.Message(), U("不是模板构件不能添加到构件分类的模板构件列表中!"));
    }
    EXPECT_EQ(set->GetTemplateCount(), 3);
}

TEST_F(ComponentSetTest, ComponentsAreMadeFromTheTemplateOfTheirDirection)
{
    TCaComponentSet* set = NewSet(U("JDG20"), {cdHorizontal, cdVertical, cdSlant});
    // Makes the second template current. CreateComponent without arguments must then use that one
    // and not the first.
    set->SetDirection(cdVertical);

    // From the current template, into the set.
    TCaComponent* first = Place(set->CreateComponent());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetCompDirect(), cdVertical);
    EXPECT_EQ(first->GetTemplateGUID(), set->GetTemplateComponent(1)->GetTemplateGUID());
    EXPECT_EQ(first->GetComponentSetIDPath(), set->GetIDPath());
    EXPECT_EQ(set->IndexOf(first), 0);
    EXPECT_EQ(set->GetTemplateComponent(1)->GetPrjComp(0), first);

    // By direction, into the set or beside it.
    TCaComponent* slant = Place(set->CreateComponent(cdSlant, true));
    ASSERT_NE(slant, nullptr);
    EXPECT_EQ(slant->GetCompDirect(), cdSlant);
    EXPECT_EQ(set->Count(), 2);
    // With false the component gets no set path and is not counted in the set, yet the template it
    // was made from still lists it. Set and template keep separate lists, and they can differ in
    // this way.
    TCaComponent* loose = Place(set->CreateComponent(cdHorizontal, false));
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->GetComponentSetIDPath(), QString());
    EXPECT_EQ(set->Count(), 2);
    EXPECT_EQ(set->GetTemplateComponent(0)->GetPrjComp(0), loose);

    // No template of the direction: nothing is made.
    EXPECT_EQ(set->CreateComponent(cdNone, true), nullptr);
    EXPECT_EQ(set->Count(), 2);
    // Two components in the set plus the loose one. The failed call added nothing to the project
    // either.
    EXPECT_EQ(Components->Count(), 3);

    // A hidden set is shown with all its components when it makes one.
    set->SetVisible(false);
    // Hiding the set has hidden its existing components as well, so making a new one has to show
    // the older ones again and not just the set.
    EXPECT_FALSE(first->GetVisible());
    EXPECT_FALSE(slant->GetVisible());
    TCaComponent* third = Place(set->CreateComponent(cdHorizontal, true));
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(set->GetVisible());
    EXPECT_TRUE(first->GetVisible());
    EXPECT_TRUE(slant->GetVisible());

    // The same with the current template.
    set->SetVisible(false);
    ASSERT_NE(Place(set->CreateComponent()), nullptr);
    EXPECT_TRUE(set->GetVisible());
    EXPECT_TRUE(third->GetVisible());

    // Without a current template nothing is made.
    TCaComponentSet* empty = NewSet(U("空"), {});
    EXPECT_EQ(empty->CreateComponent(), nullptr);
}

TEST_F(ComponentSetTest, RemadeComponentKeepsItsLoopSummaryAndParameterValues)
{
    TCaComponentSet* oldSet = NewSet(U("SC20"), {cdHorizontal});
    TCaComponentSet* newSet = Sets->AddNew(std::make_unique<TCaComponentSet>());
    newSet->SetName(U("JDG25"));
    // Typed input parameters are the new type's; the others keep the component's values.
    newSet->AddTemplateComponent(NewTemplate(U("JDG25"), cdHorizontal, {{"导管规格", "25"}, {"根数", "1"}}, pitCommon));
    // The vertical template comes second and must not be chosen, because the component being
    // remade is horizontal.
    newSet->AddTemplateComponent(NewTemplate(U("JDG25"), cdVertical, {{"导管规格", "25"}}));
    newSet->SetDefaultIconFileName(QStringLiteral("jdg.png"));
    // A ticked result files the component in a summary line of its own.
    TCaCompParamList* newParams = newSet->GetTemplateComponent(0)->GetParamList();
    (void)newParams->AddTestParam(U("长度"), QStringLiteral("1"), QString(), U("计算结果"), ptNumber, pitCommon, etEditBox);
    // The ticked parameter is what makes the component countable, so the summary list is expected
    // to gain exactly one line for it.
    newParams->GetItemByCode(U("长度"))->SetIsChecked(true);

    TCaComponent* comp = Place(oldSet->CreateComponent());
    // The component has "3" for this parameter and the new template "1". As a common parameter it
    // keeps the 3, whereas 导管规格 is an input parameter and takes the new type's 25.
    comp->GetParamList()->AddTestParam(U("根数"), U("3"), QString(), U("属性"), ptText, pitCommon, etEditBox);
    comp->SetLoopIDPath(QStringLiteral("1\\7"));
    // An old summary path that must not survive. The loop path set just before it is kept, while
    // this one is replaced by the path of the line in which the component is filed anew.
    comp->SetCompSummaryIDPath(QStringLiteral("1\\9\\2"));
    (void)oldSet->Extract(comp);

    // The component is changed in place and the same pointer comes back, so references held
    // elsewhere stay valid. It was taken out of the old set beforehand, so only the new set lists
    // it.
    ASSERT_EQ(newSet->CreateComponent(comp, true), comp);
    EXPECT_EQ(comp->GetName(), U("JDG25"));
    EXPECT_EQ(comp->GetTemplateGUID(), newSet->GetTemplateComponent(0)->GetTemplateGUID());
    EXPECT_EQ(comp->GetLoopIDPath(), QStringLiteral("1\\7"));
    EXPECT_EQ(comp->GetParamList()->GetParamExprByCode(U("根数")), QStringLiteral("3"));
    EXPECT_EQ(comp->GetParamList()->GetParamExprByCode(U("导管规格")), QStringLiteral("25"));
    EXPECT_EQ(comp->GetComponentSetIDPath(), newSet->GetIDPath());
    // The template has no picture files: the set's default names stand in.
    EXPECT_EQ(comp->GetComponentImage()->IconFileX()->GetLoadFileName(), QStringLiteral("jdg.png"));
    ASSERT_EQ(Summaries->Count(), 1);
    EXPECT_EQ(Summaries->GetSummary(0)->CompCount(), 1);
    EXPECT_EQ(Summaries->GetSummary(0)->IndexOfComp(comp), 0);
    EXPECT_EQ(comp->GetCompSummaryIDPath(), Summaries->GetSummary(0)->GetIDPath()) << "the line it was filed in";
    EXPECT_EQ(newSet->IndexOf(comp), 0);
    EXPECT_EQ(newSet->GetTemplateComponent(0)->GetPrjComp(0), comp);

    // A set without the component's direction leaves it as it is.
    comp->SetCompDirect(cdSlant);
    const QString guid = comp->GetTemplateGUID();
    // Null here means that no template fits. Name and template GUID are untouched, so a caller can
    // go on using the component as it was.
    EXPECT_EQ(newSet->CreateComponent(comp, true), nullptr);
    EXPECT_EQ(comp->GetTemplateGUID(), guid);
    EXPECT_EQ(comp->GetName(), U("JDG25"));
}

// The direction set is rebuilt when a set is copied (or read), not when templates are added.
TCaComponentSet* CopiedSet(TTestItemList& ASets, TCaComponentSet& ASource)
{
    // The list passed in owns the copy; the caller gets a pointer that lives as long as that list
    // keeps the set.
    TCaComponentSet* copy = ASets.AddNew(std::make_unique<TCaComponentSet>());
    copy->Assign(&ASource);
    return copy;
}

TEST_F(ComponentSetTest, SwitchingDirectionsCyclesThroughTheDirectionsPresent)
{
    struct TCase {
        std::initializer_list<TCaCompDirection> Directs;
        bool CanSwitch;
        std::vector<TCaCompDirection> Cycle;
    };
    // Each cycle runs one step past the last direction to show the return to the start: horizontal
    // and vertical give vertical, horizontal, vertical. A template with cdNone does not count for
    // CanSwitchDirect, although SwitchDirect still steps to it. With a single direction every step
    // stays where it is.
    const TCase cases[] = {
        {{cdHorizontal, cdVertical}, true, {cdVertical, cdHorizontal, cdVertical}},
        {{cdHorizontal, cdSlant}, true, {cdSlant, cdHorizontal, cdSlant}},
        {{cdHorizontal, cdNone}, false, {cdNone, cdHorizontal, cdNone}},
        {{cdHorizontal}, false, {cdHorizontal, cdHorizontal}},
    };
    for (const TCase& c : cases) {
        TCaComponentSet* source = NewSet(U("set"), c.Directs);
        TCaComponentSet* set = CopiedSet(*Sets, *source);
        EXPECT_EQ(set->CanSwitchDirect(), c.CanSwitch);
        EXPECT_EQ(set->GetDirection(), cdHorizontal);
        for (TCaCompDirection expected : c.Cycle) {
            set->SwitchDirect();
            EXPECT_EQ(set->GetDirection(), expected) << int(c.Directs.size());
        }
    }
    // Without a direction set the current template stays.
    TCaComponentSet* plain = NewSet(U("set"), {cdVertical, cdHorizontal});
    // This set was not copied, so it has no direction set yet. The switch leaves the vertical
    // template current even though a horizontal one is present.
    plain->SwitchDirect();
    EXPECT_EQ(plain->GetDirection(), cdVertical);
}

TEST_F(ComponentSetTest, SizeBeforeTheNameComesFromTheCurrentTemplate)
{
    struct TCase {
        const char* Category;
        const char* SubClass;
        std::initializer_list<std::pair<const char*, const char*>> Params;
        const char* Expected;
    };
    // Category and subclass together choose the form. The same diameter 25 reads "DN25" for a
    // water pipe and "φ25" for a hose. A rectangular duct needs both sides: 500 and 320 give
    // "500*320", but the width alone gives an empty text. A lamp shows no size although it has a
    // diameter parameter.
    const TCase cases[] = {
        {"水管", "给水管", {{"公称管径D_0", "25"}}, "DN25"},
        {"给排水、采暖管道", "软管", {{"公称管径D_0", "25"}}, "φ25"},
        {"管网", "冷煤管", {{"公称管径D_0", "32"}}, "φ32"},
        {"燃气管道", "燃气管", {}, ""},
        {"圆形风管", "", {{"风管直径", "400"}}, "400"},
        {"矩形风管", "", {{"风管宽度", "500"}, {"风管高度", "320"}}, "500*320"},
        {"矩形风管", "", {{"风管宽度", "500"}}, ""},
        {"灯具", "", {{"公称管径D_0", "25"}}, ""},
    };
    for (const TCase& c : cases) {
        auto* set = Sets->AddNew(std::make_unique<TCaComponentSet>());
        set->SetCompCategory(U(c.Category));
        set->SetCompSubClass(U(c.SubClass));
        // Without a template there is no parameter to read a size from, so the text is empty
        // whatever the category says.
        EXPECT_EQ(set->GetBeforeName(), QString());
        set->AddTemplateComponent(NewTemplate(U("t"), cdHorizontal, c.Params));
        // The size is taken from calculated values, so the parameters have to be calculated before
        // the name is asked for.
        set->GetTemplateComponent(0)->GetParamList()->Calc();
        EXPECT_EQ(set->GetBeforeName(), U(c.Expected)) << c.Category;
    }
}

TEST_F(ComponentSetTest, InstallHeightFollowsTheCeilingOfTheCurrentFloor)
{
    TStandInFloor floor;
    // The floor height is in metres and install heights are in millimetres: 3.6 becomes 3600. A
    // surface-mounted fitting gets the full 3600, one in a suspended ceiling hangs 500 lower at
    // 3100.
    floor.Height = 3.6;
    TStandInPage page;
    page.Floor = &floor;
    TStandInPageList pages;
    pages.Current = &page;
    Project->FLists.insert(QStringLiteral("BluePrintList"), &pages);
    SetDocProject(Project.get());
    // The open project is global. The guard is declared after the page list, so it runs before
    // that list is destroyed and nothing can reach the stack objects through the open project.
    auto closeDoc = qScopeGuard([] { SetDocProject(nullptr); });

    TCaComponentSet* set = Sets->AddNew(std::make_unique<TCaComponentSet>());
    set->AddTemplateComponent(NewTemplate(U("灯"), cdHorizontal, {{"安装高度", "2800"}, {"安装部位", ""}}));
    const std::pair<const char*, const char*> cases[] = {{"吊顶", "3100"}, {"吸顶", "3600"}, {"墙面", "3600"}};
    for (const auto& [position, height] : cases) {
        set->SetInstallPosition(U(position));
        // Setting the position alone does not work out the height; this call does, and it stores
        // the result in the set and in its template.
        set->NotifyUpdateInstallPosHeight();
        EXPECT_EQ(set->GetInstallHeight(), U(height)) << position;
        EXPECT_EQ(set->GetTemplateComponent(0)->GetInstallHeight(), U(height));
    }
    pages.Current = nullptr;
    set->SetInstallPosition(U("吊顶"));
    set->NotifyUpdateInstallPosHeight();
    // Without a current page there is no floor to measure from. The old 3600 stays, although the
    // position 吊顶 gave 3100 earlier.
    EXPECT_EQ(set->GetInstallHeight(), U("3600"));
}

TEST_F(ComponentSetTest, AttributesAreHandedToEveryTemplate)
{
    TCaComponentSet* set = Sets->AddNew(std::make_unique<TCaComponentSet>());
    // The set reads its model through its templates, so without any the text is empty. With two
    // different models the first template's is the one shown.
    EXPECT_EQ(set->GetCompModel(), QString());
    set->AddTemplateComponent(NewTemplate(U("灯"), cdHorizontal, {{"规格型号", "YG2-1"}, {"说明", ""}}));
    set->AddTemplateComponent(NewTemplate(U("灯"), cdVertical, {{"规格型号", "YG2-2"}, {"说明", ""}}));
    EXPECT_EQ(set->GetCompModel(), U("YG2-1"));

    set->SetCompModel(U("YG6"));
    EXPECT_EQ(set->GetTemplateComponent(1)->GetCompModel(), U("YG6"));
    // Makes the templates differ again, the first with YG2-1 and the second with YG6, so that the
    // next call has something to level out.
    set->GetTemplateComponent(0)->SetCompModel(U("YG2-1"));
    // An empty text hands the first template's model to all.
    set->SetCompModel(QString());
    EXPECT_EQ(set->GetCompModel(), U("YG2-1"));
    EXPECT_EQ(set->GetTemplateComponent(1)->GetCompModel(), U("YG2-1"));

    set->SetNotes(U("走廊"));
    EXPECT_EQ(set->GetTemplateComponent(1)->GetNotes(), U("走廊"));

    // A root template's colour is its set's.
    set->GetTemplateComponent(1)->SetDigitizerColor(0x00FF00);
    EXPECT_EQ(set->GetCompColor(), 0x00FF00);
    EXPECT_EQ(set->GetTemplateComponent(0)->GetDigitizerColor(), 0x00FF00);
}

TEST_F(ComponentSetTest, EqualityAndSameTemplates)
{
    TCaComponentSet* set = NewSet(U("JDG20"), {cdHorizontal, cdVertical});
    EXPECT_TRUE(set->Equals(set));
    TCaComponentSet* copy = CopiedSet(*Sets, *set);
    EXPECT_TRUE(copy->Equals(set));
    EXPECT_TRUE(copy->IsSameTemp(set));
    // One differing attribute is enough to end equality. The templates are still the same, so this
    // is a change that only Equals notices.
    copy->SetNotes(U("另"));
    EXPECT_FALSE(copy->Equals(set));

    // A library set is never equal, and is not copied as a project set.
    TCaSysComponentSet library;
    // Copying from a project set to a library set is allowed. The opposite direction throws,
    // because it has its own method, which the message names.
    library.Assign(set);
    EXPECT_FALSE(set->Equals(&library));
    try {
        copy->Assign(&library);
        FAIL() << "a library set was copied";
    } catch (const ECaException& e) {
        EXPECT_EQ(e.Message(), U("请调用TCaComponentSet的AssignSysCompSet方法，谢谢！"));
    }

    TCaComponentSet* empty1 = NewSet(U("a"), {});
    TCaComponentSet* empty2 = NewSet(U("a"), {});
    // Two sets without templates do not count as having the same ones, even under the same name.
    // The type check goes the other way: with no template to contradict it, "all are points" is
    // true.
    EXPECT_FALSE(empty1->IsSameTemp(empty2));
    EXPECT_TRUE(empty1->IsAllDigitizerType(tdtPoint));

    // Subclasses compare ignoring ASCII case; two empty texts are equal.
    set->SetCompSpec(U("电气"));
    set->SetCompSubClass(QStringLiteral("jdg"));
    copy->SetCompSpec(U("电气"));
    copy->SetCompSubClass(QStringLiteral("JDG"));
    EXPECT_TRUE(set->IsSameSubClass(copy));
    // A template can be passed as well as a set, since it reads its classification from its set.
    // An object that is neither, like the component list, gives false and not an error.
    EXPECT_TRUE(set->IsSameSubClass(copy->GetTemplateComponent(0)));
    EXPECT_FALSE(set->IsSameSubClass(empty1));
    EXPECT_FALSE(set->IsSameSubClass(Components));

    TCaComponent* comp = Place(set->CreateComponent());
    // The component's classification is its template's, which is the set's.
    EXPECT_EQ(comp->GetCompSubClass(), QStringLiteral("jdg"));
    // The name may be edited while this set has a template of the component's direction. After the
    // change to slanting there is none, as the set knows only horizontal and vertical.
    EXPECT_TRUE(copy->CanEditName(comp));
    comp->SetCompDirect(cdSlant);
    EXPECT_FALSE(copy->CanEditName(comp));
}

TEST_F(ComponentSetTest, CopiesShareOrDropTheProjectComponents)
{
    TCaComponentSet* set = NewSet(U("JDG20"), {cdHorizontal});
    set->SetCompModel(U("JDG"));
    set->SetRelatedInsertName(U("块1"));
    TCaComponent* comp = Place(set->CreateComponent());

    TCaComponentSet* copy = CopiedSet(*Sets, *set);
    EXPECT_EQ(copy->GetRelatedInsertName(), U("块1"));
    // Assign copies the references and not the components, so the same object is now listed by
    // both sets and by a template in each.
    EXPECT_EQ(copy->GetItem(0), comp);
    EXPECT_EQ(copy->GetTemplateComponent(0)->GetPrjComp(0), comp);

    TCaComponentSet* bare = Sets->AddNew(std::make_unique<TCaComponentSet>());
    bare->AssignWithoutItem(set);
    EXPECT_EQ(bare->Count(), 0);
    EXPECT_EQ(bare->GetTemplateComponent(0)->PrjCompCount(), 0);
    // Equality looks at attributes and templates and leaves out the components: the source has
    // one, this copy none.
    EXPECT_TRUE(bare->Equals(set));

    // Deleting a component from the set takes it from the templates too.
    set->Delete(0);
    EXPECT_EQ(set->Count(), 0);
    EXPECT_EQ(set->GetTemplateComponent(0)->PrjCompCount(), 0);
    // A set can be deleted only when it holds no components. The copy still lists the component
    // that the original has just dropped, so it has to refuse.
    EXPECT_TRUE(set->CanDelete());
    EXPECT_FALSE(copy->CanDelete());
}

TEST_F(ComponentSetTest, InputListIsAppliedToTheSetItsTemplatesAndComponents)
{
    TCaComponentSet* set = Sets->AddNew(std::make_unique<TCaComponentSet>());
    set->SetName(U("灯"));
    set->AddTemplateComponent(NewTemplate(U("灯"), cdHorizontal, {{"规格型号", "YG1"}, {"安装高度", "2500"}, {"功率", "36"}}));
    TCaComponent* comp = Place(set->CreateComponent());

    TCaTemplateParamList list;
    // The list is filled from the first template, then edited as a user would in the input grid,
    // and handed back to the set in one call. Its own expression stands for the name; model and
    // power are changed and the install height is left at 2500.
    list.AddCompSysInputParam(set->GetTemplateComponent(0));
    list.SetParamExpr(U("吸顶灯"));
    list.SetCompModel(U("YG2"));
    list.FindParamByCode(U("功率"))->SetParamExpr(QStringLiteral("40"));
    set->UpdateAllSysInputParam(&list);

    EXPECT_EQ(set->GetName(), U("吸顶灯"));
    EXPECT_EQ(set->GetCompModel(), U("YG2"));
    EXPECT_EQ(set->GetInstallHeight(), U("2500"));
    EXPECT_EQ(set->GetTemplateComponent(0)->GetName(), U("吸顶灯"));
    EXPECT_EQ(set->GetTemplateComponent(0)->GetParamList()->GetParamExprByCode(U("功率")), QStringLiteral("40"));
    // The change also reaches components already placed, not just the templates that later ones
    // are made from. The project is marked as changed, so the edit is not lost on closing.
    EXPECT_EQ(comp->GetName(), U("吸顶灯"));
    EXPECT_EQ(comp->GetParamList()->GetParamExprByCode(U("规格型号")), U("YG2"));
    EXPECT_TRUE(Project->Dirty());
}

TEST_F(ComponentSetTest, UpdatesReachTemplatesSubTemplatesAndComponents)
{
    TCaComponentSet* set = Sets->AddNew(std::make_unique<TCaComponentSet>());
    set->AddTemplateComponent(NewTemplate(U("配管"), cdHorizontal, {{"导管材质", "SC"}, {"附加系数", "1"}}));
    // The sub-template is added before the component is made, so the component gets a matching
    // sub-component. The checks on GetSubComp(0) further down depend on that order.
    TCaTemplateComponent* sub = AddSub(*set->GetTemplateComponent(0), U("导线"), {{"附加系数", "1"}});
    TCaComponent* comp = Place(set->CreateComponent());

    set->UpdateAdditionalCoefficient(1.05);
    EXPECT_EQ(set->GetTemplateComponent(0)->GetParamList()->GetParamExprByCode(U("附加系数")), QStringLiteral("1.05"));
    EXPECT_EQ(sub->GetParamList()->GetParamExprByCode(U("附加系数")), QStringLiteral("1.05"));

    // The root gets the plain value 否, while the sub-template gets a script that reads the
    // parent's value. Changing the flag on the root is then enough to change it for the parts.
    set->SetIsOverHeight();
    TCaCompParam* rootFlag = set->GetTemplateComponent(0)->GetParamList()->GetItemByCode(U("是否超高"));
    TCaCompParam* subFlag = sub->GetParamList()->GetItemByCode(U("是否超高"));
    ASSERT_NE(rootFlag, nullptr);
    ASSERT_NE(subFlag, nullptr);
    EXPECT_EQ(rootFlag->GetParamExpr(), U("否"));
    EXPECT_EQ(subFlag->GetParamType(), ptScriptText);
    EXPECT_EQ(subFlag->GetParamExpr(), U("[父构件!是否超高]"));

    set->FixupPassingBoxParam();
    // The box parameter belongs to root items only. It is added to the template and to the
    // component already placed, and both of their sub-items must stay without it.
    EXPECT_NE(set->GetTemplateComponent(0)->GetParamList()->GetItemByCode(U("过路盒")), nullptr);
    EXPECT_EQ(sub->GetParamList()->GetItemByCode(U("过路盒")), nullptr);
    EXPECT_NE(comp->GetParamList()->GetItemByCode(U("过路盒")), nullptr);
    ASSERT_EQ(comp->Count(), 1);
    EXPECT_EQ(comp->GetSubComp(0)->GetParamList()->GetItemByCode(U("过路盒")), nullptr);

    // The parts are turned against their horizontal parents on purpose. FixedCompDirect has to set
    // both the sub-template and the placed sub-component back to the parent's direction.
    sub->SetCompDirect(cdVertical);
    comp->GetSubComp(0)->SetCompDirect(cdVertical);
    set->FixedCompDirect();
    EXPECT_EQ(sub->GetCompDirect(), cdHorizontal);
    EXPECT_EQ(comp->GetSubComp(0)->GetCompDirect(), cdHorizontal);
}

TEST_F(ComponentSetTest, LineWidthOfDuctsIsTheirSize)
{
    TCaComponentSet* set = Sets->AddNew(std::make_unique<TCaComponentSet>());
    set->SetCompCategory(U("矩形风管"));
    set->AddTemplateComponent(NewTemplate(U("风管"), cdHorizontal));
    set->GetTemplateComponent(0)->GetParamList()->AddTestParam(U("风管宽度"), QStringLiteral("630"), QString(), U("属性"),
                                                              ptNumber, pitInput, etEditBox);
    // The width is read from the calculated value, so without this step the 630 typed as an
    // expression would not be available.
    set->GetTemplateComponent(0)->GetParamList()->Calc();
    EXPECT_TRUE(set->IsWiderLine());
    EXPECT_DOUBLE_EQ(set->ShapeLineWidth(), 630);
    TCaComponent* comp = Place(set->CreateComponent());
    EXPECT_DOUBLE_EQ(comp->GetShapeLineWidth(), 630);

    set->SetCompCategory(U("圆形风管"));
    // A round duct takes its width from its diameter, and this template has none. The 630 is a
    // rectangular side and is not used, so the general line width applies.
    EXPECT_DOUBLE_EQ(set->ShapeLineWidth(), TCaDrawSetting::GetInstance().GetGraphicsSetting()->GetLineWidth());
}

} // namespace

namespace {

// A set list that hears of deleted sets, and a system number that has a main material.
class TListeningList : public TTestItemList, public ICaComponentSetListener {
public:
    // Only the address is kept. The test compares it and never looks into the set through this
    // list, so it would stay harmless after the set is freed.
    void ComponentSetBeforeDelete(TObject* ACompSet) override { Deleted.push_back(ACompSet); }
    std::vector<TObject*> Deleted;
};

class TMainMaterialLoop : public TCaBaseItem, public ICaLoop {
public:
    QString FullLoopCode() const override { return QStringLiteral("WL1"); }
    // Both base classes declare this method, so the override answers for both and passes on to the
    // item's own path, the one the set stores.
    QString GetIDPath() const override { return TCaBaseItem::GetIDPath(); }
    void AddComp(TObject*) override { }
    void RemoveComp(TObject*) override { }
    bool GetVisible() const override { return true; }
    void SetVisible(bool) override { }
    void SetMainMaterial(TObject* ACompSet) override
    {
        MainMaterial = ACompSet;
        // MainMaterial is null from the start, so a null value alone would not show that the set
        // had cleared it. The counter tells a real call with null from no call at all.
        ++MainMaterialSets;
    }
    QString GetSpec() const override { return QString(); }
    TObject* MainMaterial = nullptr;
    int MainMaterialSets = 0;
};

TEST_F(ComponentSetTest, DeletedSetTellsItsListenerAndLeavesItsSystemNumbers)
{
    auto* list = Project->AddNew(std::make_unique<TListeningList>());
    auto* loops = Project->AddNew(std::make_unique<TTestItemList>());
    TMainMaterialLoop* loop = loops->AddNew(std::make_unique<TMainMaterialLoop>());
    TCaComponentSet* set = list->AddNew(std::make_unique<TCaComponentSet>());
    // Adding the same system number twice stores it once, and an object that is no system number
    // is ignored. The path list therefore holds a single entry.
    set->AddLoop(loop);
    set->AddLoop(loop);
    set->AddLoop(Components);
    EXPECT_EQ(set->GetLoopIDPathList(), QStringList{loop->GetIDPath()});

    // The set list runs the hook before it frees the set.
    set->BeforeDele(list);
    ASSERT_EQ(list->Deleted.size(), 1u);
    EXPECT_EQ(list->Deleted[0], set);
    EXPECT_EQ(loop->MainMaterialSets, 1);
    EXPECT_EQ(loop->MainMaterial, nullptr);
}

} // namespace

namespace {

// A set list that places a set copied from its project into the destination project's list.
class TCopyingSetList : public TTestItemList {
public:
    TObject* AddToProject(TObject* DstProject, TObject*, TObject* AddObj) override
    {
        auto* project = dynamic_cast<TTestProject*>(DstProject);
        auto* list = project ? dynamic_cast<TTestItemList*>(project->GetComponentSetList()) : nullptr;
        auto* set = dynamic_cast<TCaComponentSet*>(AddObj);
        // A destination without a set list answers null, and AddToProject passes that on to its
        // caller as a refusal.
        if (!list || !set)
            return nullptr;
        // The owner is set first, so the set already belongs to the destination when the list
        // takes it. Index -1 appends.
        set->SetOwner(list);
        list->Insert(-1, static_cast<TObject*>(set));
        return set;
    }
};

TEST_F(ComponentSetTest, CopyIntoAnotherProjectMakesOrFindsTheCounterpart)
{
    auto* sourceList = Project->AddNew(std::make_unique<TCopyingSetList>());
    TCaComponentSet* set = sourceList->AddNew(std::make_unique<TCaComponentSet>());
    set->SetName(U("JDG20"));
    set->AddTemplateComponent(NewTemplate(U("JDG20"), cdHorizontal, {{"导管材质", "JDG"}}));
    TCaTemplateComponent* temp = set->GetTemplateComponent(0);
    TCaTemplateComponent* sub = AddSub(*temp, U("导线"));
    Place(set->CreateComponent());

    // A destination without a set list refuses the new set.
    TTestProject refusing;
    // The first project has no list registered, so the copy finds no place and the call returns
    // null.
    EXPECT_EQ(set->AddToProject(&refusing, nullptr, nullptr), nullptr);

    TTestProject destination;
    auto* targetList = destination.AddNew(std::make_unique<TTestItemList>());
    destination.FLists.insert(QStringLiteral("ComponentSetList"), targetList);
    auto* copy = dynamic_cast<TCaComponentSet*>(set->AddToProject(&destination, nullptr, nullptr));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetOwner(), targetList);
    EXPECT_EQ(copy->GetName(), U("JDG20"));
    // Only the set and its templates cross over. The component placed above stays in the source
    // project, and the copied template refers to none.
    EXPECT_EQ(copy->Count(), 0);
    EXPECT_EQ(copy->GetTemplateComponent(0)->PrjCompCount(), 0);
    // The second call has to recognise the earlier copy and return it, or each paste would add
    // another set of the same name to the list.
    EXPECT_EQ(set->AddToProject(&destination, nullptr, nullptr), copy);
    EXPECT_EQ(targetList->Count(), 1);

    // A template finds its counterpart by template GUID, and pairs its sub-templates.
    TCaTemplateComponent* counterpart = copy->GetTemplateComponent(0);
    EXPECT_EQ(temp->AddToProject(&destination, nullptr, nullptr), counterpart);
    // Pairing the root templates also records their children, so the project can now answer for
    // the sub-template without it having been added on its own.
    EXPECT_EQ(destination.Exists(sub), counterpart->GetSubTemplate(0));

    // A project with a set of the same name and templates takes that one.
    TTestProject other;
    TCaComponentSet same;
    // The project is told that it has an equal set. That one is returned as it is, so nothing is
    // made and no set list is needed, although this project has none registered.
    other.FSameCompSets.insert(set, &same);
    EXPECT_EQ(set->AddToProject(&other, nullptr, nullptr), &same);
}

TEST_F(ComponentSetTest, VisibilityByBlueprint)
{
    TCaComponentSet* set = NewSet(U("灯"), {cdHorizontal});
    TCaComponent* first = Place(set->CreateComponent());
    TCaComponent* second = Place(set->CreateComponent());
    first->AddBluePrintIDPath(QStringLiteral("1\\3"));
    second->AddBluePrintIDPath(QStringLiteral("1\\4"));
    set->SetVisibleWithBluePrint(false, QStringLiteral("1\\3"));
    EXPECT_FALSE(first->GetVisible());
    EXPECT_TRUE(second->GetVisible());
    // Hiding by drawing changes only the components on that drawing. The set's own flag stays on,
    // and the visibility asked for per drawing follows the components found there.
    EXPECT_TRUE(set->GetVisible());
    EXPECT_FALSE(set->GetVisibleWithBluePrint(QStringLiteral("1\\3")));
    EXPECT_TRUE(set->GetVisibleWithBluePrint(QStringLiteral("1\\4")));
}

} // namespace

namespace {

TEST_F(ComponentSetTest, DigitizerTypesAndWhatTheCurrentTemplateHas)
{
    TCaComponentSet* set = Sets->AddNew(std::make_unique<TCaComponentSet>());
    // With no template the set still answers every question with a neutral value: no type,
    // horizontal, not combined, no install position and not shown.
    EXPECT_EQ(set->GetDigitizerType(), tdtNone);
    EXPECT_EQ(set->GetDirection(), cdHorizontal);
    EXPECT_FALSE(set->GetIsCombinedComp());
    EXPECT_FALSE(set->IsHasInstallPosition());
    EXPECT_FALSE(set->IsCompSetShow());
    // The type of a template comes from its 数字化类型 parameter: 点 gives tdtPoint and 线 gives
    // tdtLines. The first template is current, so the set reports a point.
    set->AddTemplateComponent(NewTemplate(U("灯"), cdHorizontal, {{"数字化类型", "点"}}));
    set->AddTemplateComponent(NewTemplate(U("灯"), cdVertical, {{"数字化类型", "线"}, {"安装部位", ""}}));
    AddSub(*set->GetTemplateComponent(1), U("配管"));
    EXPECT_EQ(set->GetDigitizerType(), tdtPoint);
    EXPECT_TRUE(set->IsCompSetShow());
    EXPECT_TRUE(set->IsIncludeDigitizerType(tdtLines));
    EXPECT_FALSE(set->IsIncludeDigitizerType(tdtArea));
    EXPECT_FALSE(set->IsAllDigitizerType(tdtPoint));

    // Setting a type selects the template that has it, here the vertical one. Its sub-template
    // makes the set combined and its 安装部位 parameter gives it an install position; the first
    // template has neither.
    set->SetDigitizerType(tdtLines);
    EXPECT_EQ(set->GetDirection(), cdVertical);
    EXPECT_TRUE(set->GetIsCombinedComp());
    EXPECT_TRUE(set->IsHasInstallPosition());
    set->SetDigitizerType(tdtArea);
    // No template is an area, so the request finds nothing and the line template stays current.
    EXPECT_EQ(set->GetDirection(), cdVertical);

    // Crossing-pipe sets and virtual pipes are not drawn with.
    set->SetIsCrossingPipe(true);
    EXPECT_FALSE(set->IsCompSetShow());
    set->SetIsCrossingPipe(false);
    set->SetName(U("虚拟管道"));
    EXPECT_FALSE(set->IsCompSetShow());
}

TEST_F(ComponentSetTest, OneKeyIdentificationTakesTheNameAndParametersByPosition)
{
    TCaComponentSet* set = NewSet(U("灯"), {cdHorizontal, cdVertical});
    TCaComponentSet* source = Sets->AddNew(std::make_unique<TCaComponentSet>());
    source->SetName(U("荧光灯"));
    source->AddTemplateComponent(NewTemplate(U("荧光灯"), cdHorizontal, {{"功率", "36"}}));
    // Templates are paired by index and not by direction. The source has just one, so the first
    // template takes its power of 36 and the second has no partner and gains no parameters.
    set->AssignAttributeAsOneKey(source);
    EXPECT_EQ(set->GetName(), U("荧光灯"));
    EXPECT_EQ(set->GetTemplateComponent(0)->GetParamList()->GetParamExprByCode(U("功率")), QStringLiteral("36"));
    EXPECT_EQ(set->GetTemplateComponent(1)->GetParamList()->Count(), 0);
}

TEST_F(ComponentSetTest, SuspendedCeilingConvertsOnePartPerTemplateUnderOneName)
{
    TCaComponentSet* set = Sets->AddNew(std::make_unique<TCaComponentSet>());
    set->AddTemplateComponent(NewTemplate(U("灯"), cdHorizontal));
    set->AddTemplateComponent(NewTemplate(U("灯"), cdVertical));
    // The two templates hold the same pipes in opposite order. The first pipe of the first
    // template, 配管, settles the name to convert, and in the second template the same name is
    // looked up although 配管B comes before it.
    TCaTemplateComponent* first = AddSub(*set->GetTemplateComponent(0), U("配管"), {{"导管材质", "SC"}});
    TCaTemplateComponent* second = AddSub(*set->GetTemplateComponent(0), U("配管B"), {{"导管材质", "SC"}});
    TCaTemplateComponent* other = AddSub(*set->GetTemplateComponent(1), U("配管B"), {{"导管材质", "SC"}});
    TCaTemplateComponent* same = AddSub(*set->GetTemplateComponent(1), U("配管"), {{"导管材质", "SC"}});
    // One part in each template is renamed to 金属软管-15 and the other stays. Taking simply the first
    // pipe of every template would have renamed 配管B in the second one.
    set->ModifyWireNumberAndSortPipe(true);
    EXPECT_EQ(first->GetName(), U("金属软管-15"));
    EXPECT_EQ(second->GetName(), U("配管B"));
    EXPECT_EQ(other->GetName(), U("配管B"));
    EXPECT_EQ(same->GetName(), U("金属软管-15"));
}

} // namespace
