// Copies of project components made from the templates of component sets: sub-components made
// from root templates are kept, supports and clamps a run brings along, equality and name
// matches, and merging bill and quota lines.
#include "BusiModel/foundation/unCaConsts.h"
#include "SetsTestSupport.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Builds sets with templates, makes components from them and places these in the project.
// Sub-components come about in two ways, from sub-templates through Make or from another set's
// root template through AppendFromRootTemplate, and the copying treats the two differently.
class ComponentCopyTest : public SetsTest {
protected:
    // A set of one horizontal template with one sub-template per name.
    TCaComponentSet* SetWithSubs(const QString& AName, std::initializer_list<const char*> ASubs,
                                 std::initializer_list<std::pair<const char*, const char*>> AParams = {})
    {
        // Sets owns the new set; the returned pointer is valid as long as the set stays in that
        // list.
        TCaComponentSet* set = Sets->AddNew(std::make_unique<TCaComponentSet>());
        set->SetName(AName);
        // The template is completed with its sub-templates first, since temp is empty once the set
        // has taken it.
        auto temp = NewTemplate(AName, cdHorizontal, AParams);
        for (const char* sub : ASubs)
            AddSub(*temp, U(sub), {{"个数", "1"}, {"工程量", "1"}});
        set->AddTemplateComponent(std::move(temp));
        return set;
    }

    // A component made by the set, placed in the project.
    TCaComponent* Make(TCaComponentSet* ASet) { return Place(ASet->CreateComponent()); }

    // A component made from ASet's root template, appended below AOwner.
    TCaComponent* AppendFromRootTemplate(TCaComponent* AOwner, TCaComponentSet* ASet)
    {
        std::unique_ptr<TCaBaseItem> made = ASet->CreateComponent(cdHorizontal, false);
        auto* comp = dynamic_cast<TCaComponent*>(made.get());
        // The owner is set before the item is added. Ownership then passes from made to AOwner's
        // list, so the returned pointer must not be deleted by the caller.
        comp->SetOwner(AOwner);
        (void)made.release();
        (void)AOwner->IOwningList::Add(std::unique_ptr<TCaComponent>(comp));
        return comp;
    }

    // Names of the direct sub-components in list order; deeper levels are not included.
    static QStringList SubNames(const TCaComponent* AComp)
    {
        QStringList names;
        for (int i = 0; i < AComp->Count(); ++i)
            names.append(AComp->GetSubComp(i)->GetName());
        return names;
    }
};

TEST_F(ComponentCopyTest, AssignKeepsSubComponentsOfRootTemplatesAndRebuildsTheOthers)
{
    TCaComponentSet* source = SetWithSubs(U("BV"), {"a", "b", "c"});
    TCaComponentSet* target = SetWithSubs(U("SC"), {"x", "y"});
    TCaComponentSet* box = SetWithSubs(U("接线盒"), {});
    TCaComponent* src = Make(source);
    src->SetTieInType(QStringLiteral("T1"));
    src->SetLoopIDPath(QStringLiteral("1\\7"));
    src->SetCompSummaryIDPath(QStringLiteral("1\\9"));
    src->SetCompDirect(cdVertical);
    src->SetVisible(false);
    TCaComponent* dst = Make(target);
    TCaComponent* kept = AppendFromRootTemplate(dst, box);
    // Brings the appended box from the last place to the first: x, y, 接线盒 becomes 接线盒, x, y. This
    // way the test also sees that a kept item holds its position.
    dst->Move(2, 0);
    ASSERT_EQ(SubNames(dst), (QStringList{U("接线盒"), U("x"), U("y")}));

    dst->Assign(src);
    // The kept one stays first; the two of sub-templates make way for the source's three.
    ASSERT_EQ(dst->Count(), 4);
    // The same object, not a copy of equal name, has to survive the assignment.
    EXPECT_EQ(dst->GetSubComp(0), kept);
    EXPECT_EQ(SubNames(dst), (QStringList{U("接线盒"), U("a"), U("b"), U("c")}));
    // Index 0 is the kept box, so sub-component i belongs to sub-template i - 1 of the source: a
    // at 1 comes from sub-template 0.
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(dst->GetSubComp(i)->GetOwner(), dst);
        EXPECT_EQ(dynamic_cast<TCaComponent*>(dst->GetSubComp(i))->GetTempComp(),
                  source->GetTemplateComponent(0)->GetSubTemplate(i - 1));
    }

    EXPECT_EQ(dst->GetName(), U("BV"));
    // The copy remembers which component it was made from.
    EXPECT_EQ(dst->GetCopySrcID(), src->GetIDValue());
    EXPECT_EQ(dst->GetTieInType(), QStringLiteral("T1"));
    EXPECT_EQ(dst->GetLoopIDPath(), QStringLiteral("1\\7"));
    EXPECT_EQ(dst->GetCompSummaryIDPath(), QStringLiteral("1\\9"));
    // The copy now points at the source's set and template and no longer at the SC set it was made
    // from.
    EXPECT_EQ(dst->GetComponentSetIDPath(), source->GetIDPath());
    EXPECT_EQ(dst->GetCompDirect(), cdVertical);
    EXPECT_EQ(dst->GetTemplateGUID(), src->GetTemplateGUID());
    EXPECT_EQ(dst->GetTempComp(), source->GetTemplateComponent(0));
    // Visibility is the component's own.
    EXPECT_TRUE(dst->GetVisible());

    // Without sections: the same tree.
    TCaComponent copy;
    // The target is a bare component without sub-components of its own, so there is nothing to
    // keep and just the source's three appear.
    copy.AssignWithoutSectionShape(src);
    EXPECT_EQ(SubNames(&copy), (QStringList{U("a"), U("b"), U("c")}));
    EXPECT_EQ(copy.GetLoopIDPath(), QStringLiteral("1\\7"));

    // Another class changes nothing.
    TTestItem other;
    // An item that is not a component is ignored by both calls, without an error and without
    // emptying the target first.
    dst->Assign(&other);
    dst->AssignTemplateComponent(&other);
    EXPECT_EQ(dst->Count(), 4);
    EXPECT_EQ(dst->GetName(), U("BV"));
}

TEST_F(ComponentCopyTest, RestoringRootTemplateSubItemsCopiesOnlyThose)
{
    TCaComponentSet* source = SetWithSubs(U("SC"), {"x"});
    TCaComponentSet* box = SetWithSubs(U("接线盒"), {});
    TCaComponent* src = Make(source);
    AppendFromRootTemplate(src, box);
    // One sub-component of each origin: x from a sub-template, 接线盒 from a root template.
    ASSERT_EQ(src->Count(), 2);

    TCaComponent* dst = Make(SetWithSubs(U("SC"), {}));
    // The target's set has no sub-templates, so whatever it holds afterwards was copied by this
    // call; x is left out.
    dst->RestoreRootTempSubItem(src);
    EXPECT_EQ(SubNames(dst), QStringList{U("接线盒")});
    EXPECT_EQ(dst->GetSubComp(0)->GetOwner(), dst);
}

// Supports and clamps of a run: one parameter of the parent template set to "否" takes the
// quantity from every spread item made after it.
TEST_F(ComponentCopyTest, CalculationSwitchesOfTheTemplateDecideTheSpreadItemsQuantity)
{
    // A null pointer means that the parameter is not added at all, which counts like "是".
    struct Case {
        const char* Support;
        const char* Clamp;
        bool KeepsQty;
    } cases[] = {
        {nullptr, "否", false},
        {nullptr, "是", true},
        {"是", "否", false},
        {"否", nullptr, false},
        {"是", "是", true},
        {nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        TCaComponentSet* set = SetWithSubs(U("镀锌钢管"), {"管卡", "支架"});
        // The switches are put into the template before Make, because the spread items lose their
        // quantity while the component is being made.
        TCaCompParamList* params = set->GetTemplateComponent(0)->GetParamList();
        if (c.Support)
            (void)params->AddTestParam(U("是否计算支架"), U(c.Support), QString(), U("属性"), ptText, pitCommon, etEditBox);
        if (c.Clamp)
            (void)params->AddTestParam(U("是否计算管卡"), U(c.Clamp), QString(), U("属性"), ptText, pitCommon, etEditBox);
        TCaComponent* comp = Make(set);
        ASSERT_EQ(comp->Count(), 2);
        // Both items share one expectation. With the clamp switch at "否" and the support switch at
        // "是", the support 支架 loses its quantity as well as the clamp 管卡.
        for (int i = 0; i < 2; ++i) {
            TCaCompParamList* sub = comp->GetSubComp(i)->GetParamList();
            EXPECT_EQ(sub->IndexOfCode(U("工程量")) >= 0, c.KeepsQty) << (c.Support ? c.Support : "-") << ' '
                                                                      << (c.Clamp ? c.Clamp : "-") << ' ' << i;
            // The count is kept in either case; just the quantity is taken out.
            EXPECT_NE(sub->GetItemByCode(U("个数")), nullptr);
        }
        // The template keeps its quantities.
        EXPECT_GE(set->GetTemplateComponent(0)->GetSubTemplate(0)->GetParamList()->IndexOfCode(U("工程量")), 0);
    }
}

TEST_F(ComponentCopyTest, SpreadItemsCountByTheRunsLength)
{
    // The run's length divided by the spacing, rounded to a whole number, but at least 1: a length
    // of 10 with a spacing of 3 gives 3, a length of 2 gives 0 and is raised to 1.
    const QString byWire = QStringLiteral("_MAX(1,_INT([父构件!管线长度]/[父构件!间距]))");
    // The same formula with the parent's 管长 in place of its 管线长度.
    const QString byPipe = QStringLiteral("_MAX(1,_INT([父构件!管长]/[父构件!间距]))");
    struct Case {
        const char* Spec;
        const char* Category;
        // Specialty and category decide together: 线槽桥架 counts by wire length under 弱电 and 消防 but
        // not under 给排水, and 消防 counts 管道 by pipe length.
        bool ByWire;
    } cases[] = {
        {"电气", "配管、配线", true}, {"弱电", "线槽桥架", true}, {"消防", "线槽桥架", true},
        {"消防", "管道", false},      {"给排水", "线槽桥架", false}, {"通风空调", "风管", false},
    };
    for (const Case& c : cases) {
        TCaComponentSet* set = SetWithSubs(U("桥架"), {"支架"}, {{"是否计算支架", "是"}});
        // Specialty and category have to be set before Make, since the formula is chosen when the
        // component is made.
        set->SetCompSpec(U(c.Spec));
        set->SetCompCategory(U(c.Category));
        TCaComponent* comp = Make(set);
        ASSERT_EQ(comp->Count(), 1);
        // The template's count was "1"; the formula has replaced it in the component.
        EXPECT_EQ(comp->GetSubComp(0)->GetParamList()->GetParamExprByCode(U("个数")), c.ByWire ? byWire : byPipe)
            << c.Spec << ' ' << c.Category;
    }

    // Without a count nothing is touched.
    TCaComponent plain;
    (void)plain.GetParamList()->AddTestParam(U("工程量"), QStringLiteral("1"), QString(), U("属性"), ptText, pitCommon, etEditBox);
    // The item has a quantity but no count, so there is no expression to replace and the quantity
    // stays at "1".
    plain.InitSpreadSubItemParams(&plain, U("电气"), QString());
    EXPECT_EQ(plain.GetParamList()->GetParamExprByCode(U("工程量")), QStringLiteral("1"));
    // The result is false although the quantity is gone afterwards, so it does not tell whether
    // something was removed.
    EXPECT_FALSE(plain.RemoveCompSummaryQty(&plain));
    EXPECT_LT(plain.GetParamList()->IndexOfCode(U("工程量")), 0);
}

TEST_F(ComponentCopyTest, JointsAreNamedAfterTheParentsPipe)
{
    TCaComponentSet* set = Sets->AddNew(std::make_unique<TCaComponentSet>());
    set->SetName(U("镀锌钢管"));
    set->SetCompSpec(U("消防"));
    // The joints take their material and size from these parameters of the parent.
    auto temp = NewTemplate(U("镀锌钢管"), cdHorizontal,
                            {{"管道材质", "镀锌钢管"}, {"公称管径D_0", "100"}, {"是否计算管卡", "是"}});
    // Material and size exist but are empty, so they can be filled; the name "x" must be
    // overwritten.
    AddSub(*temp, U("接头"), {{"个数", "1"}, {"构件类型", "沟槽接头"}, {"构件材质", ""}, {"构件规格", ""}, {"构件名称", "x"}});
    // A joint without material or size parameters names what it has.
    AddSub(*temp, U("接头2"), {{"个数", "1"}, {"构件类型", "丝扣接头"}, {"构件名称", "x"}});
    set->AddTemplateComponent(std::move(temp));
    TCaComponent* comp = Make(set);
    ASSERT_EQ(comp->Count(), 2);
    TCaCompParamList* joint = comp->GetSubComp(0)->GetParamList();
    EXPECT_EQ(joint->GetParamExprByCode(U("构件材质")), U("镀锌钢管"));
    EXPECT_EQ(joint->GetParamExprByCode(U("构件规格")), QStringLiteral("100"));
    // Put together from the joint's type, the parent's material and the size behind DN: 沟槽接头, 镀锌钢管
    // and 100.
    EXPECT_EQ(joint->GetParamExprByCode(U("构件名称")), U("沟槽接头 镀锌钢管 DN100"));
    // A joint keeps its own count; the length formula of the spread items is not applied to it.
    EXPECT_EQ(joint->GetParamExprByCode(U("个数")), QStringLiteral("1"));
    // The blank after the type stays even when no material or size follows, so the expected text
    // ends with a space.
    EXPECT_EQ(comp->GetSubComp(1)->GetParamList()->GetParamExprByCode(U("构件名称")), U("丝扣接头 "));
}

TEST_F(ComponentCopyTest, EqualityComparesFieldsAndSubComponentsInOrder)
{
    TCaComponentSet* set = SetWithSubs(U("BV"), {"a", "b"});
    TCaComponent* base = Make(set);

    struct Case {
        const char* What;
        std::function<void(TCaComponent&)> Change;
        // The expected answer, which must be the same whichever of the two components is asked.
        bool Equal;
    } cases[] = {
        {"nothing", [](TCaComponent&) { }, true},
        {"sub-component order", [](TCaComponent& c) { c.Move(1, 0); }, false},
        {"tie-in type", [](TCaComponent& c) { c.SetTieInType(QStringLiteral("T")); }, false},
        {"bond flag", [](TCaComponent& c) { c.SetIsPrjBondVal(false); }, false},
        {"direction", [](TCaComponent& c) { c.SetCompDirect(cdSlant); }, false},
        {"set path", [](TCaComponent& c) { c.SetComponentSetIDPath(QStringLiteral("1\\2")); }, false},
        {"summary path", [](TCaComponent& c) { c.SetCompSummaryIDPath(QStringLiteral("1\\2")); }, false},
        {"code", [](TCaComponent& c) { c.SetCompCode(QStringLiteral("X")); }, false},
        {"a sub-component's parameter",
         [](TCaComponent& c) { c.GetSubComp(1)->GetParamList()->SetParamExpr(U("个数"), QStringLiteral("2")); }, false},
        {"one sub-component less", [](TCaComponent& c) { c.Delete(1); }, false},
        // Not compared.
        {"visibility", [](TCaComponent& c) { c.SetVisible(false); }, true},
        {"loop", [](TCaComponent& c) { c.SetLoopIDPath(QStringLiteral("1\\5")); }, true},
    };
    for (const Case& c : cases) {
        // A new copy for each case, so that one change cannot influence the next case.
        TCaComponent* copy = Make(set);
        copy->Assign(base);
        // The source was calculated when it was placed; the calculated flags take part.
        (void)copy->Calc();
        // The change comes last: before it the copy equals the base, as the first case proves, so
        // a difference is due to this one change.
        c.Change(*copy);
        // Swapping a and b keeps the same contents and still makes the components unequal, because
        // sub-components are compared place by place.
        EXPECT_EQ(copy->Equals(base), c.Equal) << c.What;
        EXPECT_EQ(base->Equals(copy), c.Equal) << c.What;
    }
    TTestItem other;
    // Comparing with an item of another class answers false.
    EXPECT_FALSE(base->Equals(&other));
}

TEST_F(ComponentCopyTest, CompareComponentFindsTheFirstNameMatchDepthFirst)
{
    TCaComponentSet* set = SetWithSubs(U("BV"), {"a", "b"});
    // Extends the template before the component is made. The tree becomes BV with a and b, and a
    // second b below a.
    AddSub(*set->GetTemplateComponent(0)->GetSubTemplate(0), U("b"));
    TCaComponent* comp = Make(set);
    ASSERT_EQ(comp->GetSubComp(0)->Count(), 1);

    // Each call adds a component to the project's list, which owns it; it has no set or template,
    // just the name to look for.
    auto named = [this](const char* AName) {
        auto* probe = Components->AddNew(std::make_unique<TCaComponent>());
        probe->SetName(U(AName));
        return probe;
    };
    TObject* same = nullptr;
    EXPECT_TRUE(comp->CompareComponent(named("BV"), same));
    // The component itself is tested before its sub-components.
    EXPECT_EQ(same, comp);
    // "b" is found below "a" before the second sub-component.
    EXPECT_TRUE(comp->CompareComponent(named("b"), same));
    EXPECT_EQ(same, comp->GetSubComp(0)->GetSubComp(0));
    // Upper and lower case count as different, so bv does not find BV. The miss also clears the
    // result left by the previous call.
    EXPECT_FALSE(comp->CompareComponent(named("bv"), same));
    EXPECT_EQ(same, nullptr);
    TTestItem other;
    // Starts from a filled result, so that the null below shows the call cleared it for an item of
    // another class too.
    same = comp;
    EXPECT_FALSE(comp->CompareComponent(&other, same));
    EXPECT_EQ(same, nullptr);
}

TEST_F(ComponentCopyTest, PicturesPointAtTheGivenFilesOrTheSetsDefaults)
{
    TCaComponentSet* set = SetWithSubs(U("灯"), {});
    set->SetDefaultIconFileName(QStringLiteral("i.png"));
    set->SetDefaultThumbnailFileName(QStringLiteral("t.png"));
    set->SetDefaultPictureFileName(QStringLiteral("p.png"));
    TCaComponent* comp = Make(set);

    // Only the icon of the given picture set lies on disk.
    TCaComponentImage given;
    // Folder and name together lead to the picture files: the icon is looked for in the icon
    // folder below this path, under the name with the ending .png.
    given.SetLoadSavePath(Dir.path());
    given.SetFileName(U("吸顶灯"));
    const QString iconFolder = IncludeTrailingPathDelimiter(Dir.path()) + CaConsts::IconDir;
    ASSERT_TRUE(QDir().mkpath(iconFolder));
    QFile icon(IncludeTrailingPathDelimiter(iconFolder) + U("吸顶灯.png"));
    // The file is made and left empty, because its presence is what counts here, not a readable
    // picture.
    ASSERT_TRUE(icon.open(QIODevice::WriteOnly));
    icon.close();

    TCaComponentImage* image = comp->GetComponentImage();
    // Without the set or the pictures nothing changes.
    comp->ResetCompImageLoadFileName(&given, nullptr);
    // Here the first argument is a component set and not a picture set. As with the missing set
    // above, the icon's load name stays empty.
    comp->ResetCompImageLoadFileName(set, set);
    EXPECT_EQ(image->IconFileX()->GetLoadFileName(), QString());

    comp->ResetCompImageLoadFileName(&given, set);
    // Compared as file information, so differently written paths to the same file still count as
    // equal.
    EXPECT_EQ(QFileInfo(image->IconFileX()->GetLoadFileName()), QFileInfo(icon.fileName()));
    // For a picture not found on disk the set's default name is taken as it stands; no t.png or
    // p.png is created here either.
    EXPECT_EQ(image->ThumbnailFileX()->GetLoadFileName(), QStringLiteral("t.png"));
    EXPECT_EQ(image->PictureFileX()->GetLoadFileName(), QStringLiteral("p.png"));
}

TEST_F(ComponentCopyTest, SummaryLinesTakeAndReleaseTheComponentAndItsSubComponents)
{
    TCaComponentSet* set = SetWithSubs(U("BV"), {"a"});
    // The casts give both templates one common type, which the list in braces needs. The component
    // and its sub-component both get a checked length this way.
    for (TCaBasePrjComp* temp : {static_cast<TCaBasePrjComp*>(set->GetTemplateComponent(0)),
                                 static_cast<TCaBasePrjComp*>(set->GetTemplateComponent(0)->GetSubTemplate(0))}) {
        (void)temp->GetParamList()->AddTestParam(U("长度"), QStringLiteral("1"), QString(), U("计算结果"), ptNumber,
                                                 pitCommon, etEditBox);
        temp->GetParamList()->GetItemByCode(U("长度"))->SetIsChecked(true);
    }
    TCaComponent* comp = Make(set);
    auto* sub = dynamic_cast<TCaComponent*>(comp->GetSubComp(0));
    // Placing the component filed it and its sub-component, one line each.
    ASSERT_EQ(Summaries->Count(), 2);
    ASSERT_NE(Summaries->SummaryOf(comp), Summaries->SummaryOf(sub));
    // Emptied so that the counts below come from UpdateCompSummary and not from the placing.
    Summaries->Clear();
    // With false as the first argument just the component itself gets a line; its sub-component is
    // left out.
    comp->UpdateCompSummary(false, true);
    ASSERT_EQ(Summaries->Count(), 1);
    // Now the sub-component is filed too. The component already has its line and gets no second
    // one, so the count is 2 and not 3.
    comp->UpdateCompSummary(true, true);
    ASSERT_EQ(Summaries->Count(), 2);
    TCaCompSummary* own = Summaries->SummaryOf(comp);
    TCaCompSummary* subs = Summaries->SummaryOf(sub);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(subs, nullptr);
    ASSERT_NE(own, subs);
    // The lines' paths are entered by hand, because the releasing below is checked by whether they
    // are emptied.
    comp->SetCompSummaryIDPath(own->GetIDPath());
    sub->SetCompSummaryIDPath(subs->GetIDPath());

    // Released without removal, an emptied line stays; with removal it goes.
    comp->ClearSummaryCompRelation(false, false);
    EXPECT_EQ(own->CompCount(), 0);
    EXPECT_EQ(comp->GetCompSummaryIDPath(), QString());
    // The first argument was false, so the sub-component keeps its path to its line.
    EXPECT_EQ(sub->GetCompSummaryIDPath(), subs->GetIDPath());
    EXPECT_EQ(Summaries->Count(), 2);
    // The first release emptied the path, so it is entered again; own is still valid because its
    // line was not removed.
    comp->SetCompSummaryIDPath(own->GetIDPath());
    comp->ClearSummaryCompRelation(true, true);
    // Both lines are gone from the list, so own and subs must not be used from here on.
    EXPECT_EQ(Summaries->Count(), 0);
    EXPECT_EQ(sub->GetCompSummaryIDPath(), QString());
}

// Adds bill items, quotas and quantity lines to the fixture. A quantity line ties a component to a
// bill item or quota, and merging matches such lines by the codes of their items, not by the
// objects.
class ComponentMergeTest : public ComponentCopyTest {
protected:
    // A bill item of the project with quotas of the given codes.
    TCaListing* Bill(const char* ACode, std::initializer_list<const char*> AQuotas)
    {
        auto owned = std::make_unique<TCaListing>();
        TCaListing* bill = owned.get();
        bill->SetOwner(Bills);
        // Bills takes over the item, so the plain pointer is what the function can still fill and
        // return.
        EXPECT_GE(Bills->IOwningList::Add(std::move(owned)), 0);
        bill->SetCode(QString::fromUtf8(ACode));
        for (const char* code : AQuotas) {
            auto quota = std::make_unique<TCaQuota>();
            quota->SetCode(QString::fromUtf8(code));
            quota->SetOwner(bill);
            (void)bill->IOwningList::Add(std::move(quota));
        }
        return bill;
    }

    // A quantity line of the component bound to the item.
    static TCaCompQtyStat* Bind(TCaComponent* AComp, TCaBaseItem* AItem)
    {
        auto* lines = dynamic_cast<TCaCompQtyStatList*>(AComp->GetCompQtyStatList());
        auto line = std::make_unique<TCaCompQtyStat>();
        line->SetOwner(lines);
        // The line refers to the item without owning it; a quota on the test's stack or a null
        // pointer can be bound as well.
        line->SetStatItem(AItem);
        TCaCompQtyStat* raw = line.get();
        (void)lines->IOwningList::Add(std::move(line));
        return raw;
    }

    static QStringList Codes(const IList* AList)
    {
        QStringList codes;
        for (int i = 0; i < AList->Count(); ++i)
            codes.append(dynamic_cast<TCaBaseItem*>(AList->GetItem(i))->GetCode());
        return codes;
    }

    static QStringList LineCodes(const TCaBaseItemList* ALines)
    {
        QStringList codes;
        for (int i = 0; i < ALines->Count(); ++i) {
            auto* line = dynamic_cast<TCaCompQtyStat*>(ALines->GetItem(i));
            // Item code and sum code joined by a bar, such as 2-2|长度. The line must have an item
            // bound, since its code is read without a check.
            codes.append(dynamic_cast<TCaBaseItem*>(line->GetStatItem())->GetCode() + QLatin1Char('|') + line->GetSumCode());
        }
        return codes;
    }
};

TEST_F(ComponentMergeTest, MergeAddsMissingQuotasBillItemsParametersBlueprintsAndSubComponents)
{
    TCaComponentSet* set = SetWithSubs(U("BV"), {"a"}, {{"导管材质", "SC"}});
    TCaComponent* own = Make(set);
    (void)own->GetParamList()->AddTestParam(U("长度"), QStringLiteral("1"), QString(), U("结果"), ptNumber, pitCommon, etEditBox);
    own->AddBluePrintIDPath(QStringLiteral("1\\3"));
    // The own bill item has quota 2-1; the source's item of the same code is a separate object
    // with 2-1 and 2-2, so 2-2 is the missing one.
    TCaListing* ownBill = Bill("030411001", {"2-1"});
    TCaCompQtyStat* ownLine = Bind(own, ownBill);

    TCaComponent* src = Make(set);
    (void)src->GetParamList()->AddTestParam(U("颜色"), QStringLiteral("红"), QString(), U("属性"), ptText, pitCommon, etEditBox);
    src->AddBluePrintIDPath(QStringLiteral("1\\3"));
    src->AddBluePrintIDPath(QStringLiteral("1\\4"));
    Bind(src, Bill("030411001", {"2-1", "2-2"}));
    TCaListing* srcOther = Bill("030412001", {"2-5", "2-6"});
    Bind(src, srcOther);
    // A line bound directly to a quota and one bound to nothing follow the two bill items; neither
    // adds a line to the target.
    TCaQuota quotaAlone;
    quotaAlone.SetCode(QStringLiteral("2-9"));
    Bind(src, &quotaAlone);
    Bind(src, nullptr);
    // Counted after the three bill items were made, so it is also the index at which a copied one
    // must appear.
    const int billsBefore = Bills->Count();

    own->MergeProperties(src);

    // The bill item both have gains the missing quota, with a quantity line below the own line.
    EXPECT_EQ(Codes(ownBill), (QStringList{QStringLiteral("2-1"), QStringLiteral("2-2")}));
    // Just the added quota gets a line; 2-1 was there before and had none, and it gets none now.
    EXPECT_EQ(LineCodes(ownLine), QStringList{QStringLiteral("2-2|长度")});
    // The other bill item is copied into the project once, each quota once, each with its line.
    auto* lines = dynamic_cast<TCaCompQtyStatList*>(own->GetCompQtyStatList());
    // The own line and one for 030412001.
    ASSERT_EQ(lines->Count(), 2);
    auto* newLine = dynamic_cast<TCaCompQtyStat*>(lines->GetItem(1));
    auto* copied = dynamic_cast<TCaListing*>(newLine->GetStatItem());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, srcOther);
    EXPECT_EQ(Bills->Count(), billsBefore + 1);
    EXPECT_EQ(Bills->GetItem(billsBefore), copied);
    EXPECT_EQ(copied->GetCode(), QStringLiteral("030412001"));
    // The sum code is the target's single result parameter 长度, not one of the source's.
    EXPECT_EQ(newLine->GetSumCode(), U("长度"));
    EXPECT_EQ(Codes(copied), (QStringList{QStringLiteral("2-5"), QStringLiteral("2-6")}));
    EXPECT_EQ(LineCodes(newLine), (QStringList{U("2-5|长度"), U("2-6|长度")}));
    // The quotas are copies as well, so the two bill items share no objects.
    EXPECT_NE(dynamic_cast<TCaCompQtyStat*>(newLine->GetItem(0))->GetStatItem(), srcOther->GetItem(0));
    // The source keeps its items.
    EXPECT_EQ(Codes(srcOther), (QStringList{QStringLiteral("2-5"), QStringLiteral("2-6")}));

    EXPECT_EQ(own->GetParamList()->GetParamExprByCode(U("颜色")), U("红"));
    // The path 1\3 was in both components and appears once; 1\4 is added behind it.
    EXPECT_EQ(own->GetBluePrintIDPathList(), (QStringList{QStringLiteral("1\\3"), QStringLiteral("1\\4")}));
    // Sub-components are not matched by name, so the source's a is added next to the own one.
    EXPECT_EQ(SubNames(own), (QStringList{U("a"), U("a")}));
    EXPECT_EQ(own->GetSubComp(1)->GetOwner(), own);

    // A sum code needs exactly one result parameter.
    (void)own->GetParamList()->AddTestParam(U("长度2"), QStringLiteral("1"), QString(), U("结果"), ptNumber, pitCommon, etEditBox);
    EXPECT_EQ(own->GetSingleResultParamName(), QString());
    // The source has no parameter in the result group, since 颜色 belongs to 属性; none gives an empty
    // name just as two do.
    EXPECT_EQ(src->GetSingleResultParamName(), QString());
}

TEST_F(ComponentMergeTest, BillItemsNeedTheProjectsBillList)
{
    TCaComponentSet* set = SetWithSubs(U("BV"), {});
    TCaComponent* own = Make(set);
    TCaComponent* src = Make(set);
    Bind(src, Bill("030412001", {"2-5"}));
    // Takes the bill list out of the project's lookup. The list object itself lives on, so Bills
    // can still be counted.
    Project->FLists.remove(QStringLiteral("QDDEItemList"));
    const int bills = Bills->Count();
    own->MergeProperties(src);
    EXPECT_EQ(own->GetCompQtyStatList()->GetOwner(), own);
    // Without a list to take the copied bill item, no quantity line is made for it either.
    EXPECT_EQ(dynamic_cast<TCaCompQtyStatList*>(own->GetCompQtyStatList())->Count(), 0);
    EXPECT_EQ(Bills->Count(), bills);
}

} // namespace
