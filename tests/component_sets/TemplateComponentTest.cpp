// The template component: classification and colour from its set, sub-templates by name,
// sameness, copies with and without project components, the metal-hose rule, the pass-box
// parameter, its element and its undo snapshot.
#include "BusiModel/foundation/unCaExceptions.h"
#include "SetsTestSupport.h"

namespace {

class TemplateComponentTest : public SetsTest {
protected:
    // Unlike NewSet it gives the set a speciality and a category and the template a conduit
    // material, which the tests on classification, copies and restoring read back.
    TCaComponentSet* SetWithTemplate()
    {
        TCaComponentSet* set = Sets->AddNew(std::make_unique<TCaComponentSet>());
        set->SetCompSpec(U("电气"));
        set->SetCompCategory(U("配管、配线"));
        set->AddTemplateComponent(NewTemplate(U("组合管线"), cdHorizontal, {{"导管材质", "SC"}}));
        return set;
    }
};

// The classification is stored once, in the set; templates at any depth read it from there, and a
// write gets through only from the root.
TEST_F(TemplateComponentTest, ClassificationIsTheSetsAndOnlyARootTemplateChangesIt)
{
    TCaComponentSet* set = SetWithTemplate();
    TCaTemplateComponent* root = set->GetTemplateComponent(0);
    TCaTemplateComponent* sub = AddSub(*root, U("导线"));
    EXPECT_TRUE(root->IsRootComp());
    EXPECT_FALSE(sub->IsRootComp());
    EXPECT_EQ(sub->GetCompCategory(), U("配管、配线"));
    EXPECT_EQ(sub->GetComponentSet(), set);

    // Ignored without an error: the set keeps its category, and a caller who needs the change must
    // make it on the root template.
    sub->SetCompCategory(U("电缆"));
    EXPECT_EQ(set->GetCompCategory(), U("配管、配线"));
    root->SetCompCategory(U("电缆"));
    EXPECT_EQ(set->GetCompCategory(), U("电缆"));
    EXPECT_EQ(sub->GetCompCategory(), U("电缆"));

    // A sub-template keeps a colour of its own.
    sub->GetParamList()->AddTestParam(U("图形颜色"), QStringLiteral("255"), QString(), U("属性"), ptText, pitCommon,
                                      etEditBox);
    // Goes into the sub-template's own colour parameter added above, so the set's colour stays 0.
    sub->SetDigitizerColor(0x0000FF);
    EXPECT_EQ(sub->GetDigitizerColor(), 0x0000FF);
    EXPECT_EQ(set->GetCompColor(), 0);

    EXPECT_EQ(root->GetItemByName(QStringLiteral("导线")), sub);
    AddSub(*root, QStringLiteral("BV"));
    // The lookup ignores case: "bv" finds "BV", while a name that doesn't exist gives null.
    EXPECT_NE(root->GetItemByName(QStringLiteral("bv")), nullptr);
    EXPECT_EQ(root->GetItemByName(QStringLiteral("BX")), nullptr);
    // Records the current names as the old ones. The rename below then changes only the new name,
    // so "bv" still leads to the template now called "BVR", which is index 1 after the wire.
    root->UpdateOldName();
    root->GetSubTemplate(1)->SetName(QStringLiteral("BVR"));
    EXPECT_EQ(root->GetItemByOldName(QStringLiteral("bv")), root->GetSubTemplate(1));
}

// Names and parameters don't count: a and b differ in both and are still the same while their
// GUIDs agree.
TEST_F(TemplateComponentTest, SamenessIsTheTemplateGuidsDownTheSubTemplates)
{
    auto a = NewTemplate(U("a"), cdHorizontal, {{"导管材质", "SC"}});
    auto b = NewTemplate(U("b"), cdHorizontal, {{"导管材质", "PC"}});
    a->SetTemplateGUID(QStringLiteral("{G}"));
    b->SetTemplateGUID(QStringLiteral("{G}"));
    EXPECT_TRUE(a->IsSame(b.get()));
    TCaTemplateComponent* subA = AddSub(*a, U("x"));
    // Different numbers of sub-templates are enough to differ, even with equal root GUIDs.
    EXPECT_FALSE(a->IsSame(b.get()));
    TCaTemplateComponent* subB = AddSub(*b, U("y"));
    EXPECT_FALSE(a->IsSame(b.get()));
    // AddSub gave y a GUID of its own; with x's GUID in its place both levels agree and the
    // templates are the same again.
    subB->SetTemplateGUID(subA->GetTemplateGUID());
    EXPECT_TRUE(a->IsSame(b.get()));
    b->SetTemplateGUID(QStringLiteral("{H}"));
    EXPECT_FALSE(a->IsSame(b.get()));
}

// Tells three copies apart: Assign takes sub-templates and project components, AssignWithoutItem
// only the sub-templates, AssignWithoutItems neither of them.
TEST_F(TemplateComponentTest, CopiesShareOrDropTheProjectComponents)
{
    TCaComponentSet* set = SetWithTemplate();
    TCaTemplateComponent* source = set->GetTemplateComponent(0);
    AddSub(*source, U("导线"), {{"导线规格", "2.5"}});
    // A state other than the default makes the difference visible: Assign starts the copy at
    // stNone, while AssignWithoutItem takes stEdit over.
    source->SetState(stEdit);
    TCaComponent* comp = Place(set->CreateComponent());

    TCaTemplateComponent copy;
    copy.Assign(source);
    EXPECT_TRUE(copy.Equals(source));
    EXPECT_NE(copy.GetGUID(), source->GetGUID());
    EXPECT_EQ(copy.GetState(), stNone);
    // The project component is shared, not copied: source and copy both refer to the same object.
    EXPECT_EQ(copy.GetPrjComp(0), comp);
    ASSERT_EQ(copy.Count(), 1);
    // Sub-templates are real copies with the new template as owner, so editing the copy doesn't
    // touch the source.
    EXPECT_NE(copy.GetSubTemplate(0), source->GetSubTemplate(0));
    EXPECT_EQ(copy.GetSubTemplate(0)->GetOwner(), &copy);

    TCaTemplateComponent bare;
    bare.AssignWithoutItem(source);
    EXPECT_EQ(bare.GetState(), stEdit);
    EXPECT_EQ(bare.PrjCompCount(), 0);
    EXPECT_EQ(bare.Count(), 1);

    TCaTemplateComponent alone;
    alone.AssignWithoutItems(source);
    EXPECT_EQ(alone.Count(), 0);
    EXPECT_EQ(alone.PrjCompCount(), 0);
    // The template's own parameters are copied even by the barest variant.
    EXPECT_EQ(alone.GetParamList()->GetParamExprByCode(U("导管材质")), QStringLiteral("SC"));
}

TEST_F(TemplateComponentTest, SuspendedCeilingTurnsTheFirstConduitIntoAMetalHose)
{
    auto first = NewTemplate(U("灯"), cdHorizontal);
    TCaTemplateComponent* pipe = AddSub(*first, U("配管"), {{"导管材质", "SC"}, {"导管规格", "20"}, {"根数", "3"}});
    TCaTemplateComponent* other = AddSub(*first, U("配管2"), {{"导管材质", "PC"}});
    // Both variables go in and come out: canChange allows one conversion and is false afterwards,
    // and modified receives the name the conduit had before it was converted.
    bool canChange = true;
    QString modified;
    first->ModifyWireNumberAndSortPipe(true, canChange, modified);
    EXPECT_EQ(pipe->GetName(), U("金属软管-15"));
    EXPECT_EQ(pipe->GetParamList()->GetParamExprByCode(U("导管材质")), U("金属软管"));
    EXPECT_EQ(pipe->GetParamList()->GetParamExprByCode(U("导管规格")), QStringLiteral("15"));
    // The conversion also resets the count: three SC pipes of size 20 become one hose of size 15.
    EXPECT_EQ(pipe->GetParamList()->GetParamExprByCode(U("根数")), QStringLiteral("1"));
    // The second conduit keeps its name, as the one conversion allowed has been used up.
    EXPECT_EQ(other->GetName(), U("配管2"));
    EXPECT_FALSE(canChange);
    EXPECT_EQ(modified, U("配管"));

    // In the next template only the part of the converted name changes.
    auto second = NewTemplate(U("灯"), cdVertical);
    TCaTemplateComponent* wrongName = AddSub(*second, U("配管X"), {{"导管材质", "SC"}});
    TCaTemplateComponent* sameName = AddSub(*second, U("配管"), {{"导管材质", "SC"}});
    // Allowed again for the next template, but modified still holds the name from the first call,
    // and that limits the conversion to a part with this name.
    canChange = true;
    second->ModifyWireNumberAndSortPipe(true, canChange, modified);
    // It has the right material and comes first, yet is passed over because its name isn't the
    // recorded one.
    EXPECT_EQ(wrongName->GetName(), U("配管X"));
    EXPECT_EQ(sameName->GetName(), U("金属软管-15"));

    // Without a suspended ceiling nothing changes, but everything is calculated.
    auto third = NewTemplate(U("灯"), cdHorizontal, {{"导管材质", "SC"}});
    canChange = true;
    QString none;
    third->ModifyWireNumberAndSortPipe(false, canChange, none);
    EXPECT_EQ(third->GetName(), U("灯"));
    EXPECT_TRUE(third->GetParamList()->Calced());
}

TEST_F(TemplateComponentTest, PassBoxIsAddedWhereAMaterialIsGiven)
{
    auto temp = NewTemplate(U("管"), cdHorizontal, {{"配管材质", "SC"}});
    TCaTemplateComponent* hose = AddSub(*temp, U("软管"), {{"软管材质", "JSG"}});
    TCaTemplateComponent* wire = AddSub(*temp, U("导线"), {{"导线规格", "2.5"}});
    temp->FixupPassingBoxParam();
    // Called twice on purpose: the second call must find the parameter and not add another.
    temp->FixupPassingBoxParam();
    for (TCaTemplateComponent* t : {temp.get(), hose}) {
        TCaCompParam* box = t->GetParamList()->GetItemByCode(U("过路盒"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetUnits(), U("个"));
        EXPECT_EQ(box->GetParamExpr(), QStringLiteral("0"));
        EXPECT_EQ(box->GetGroup(), U("计算结果"));
    }
    // The material and one pass box; a count of 3 would mean the second call had added a
    // duplicate.
    EXPECT_EQ(temp->GetParamList()->Count(), 2);
    // A wire specification isn't a material parameter, so the wire gets no pass box.
    EXPECT_EQ(wire->GetParamList()->GetItemByCode(U("过路盒")), nullptr);
}

TEST_F(TemplateComponentTest, ElementReadsItsOptionalAttributesWithTheirFallbacks)
{
    auto temp = std::make_unique<TCaTemplateComponent>();
    const QString guid = temp->GetGUID();
    // The template is put into a project list before reading, so its component paths can be looked
    // up in a project later.
    TCaTemplateComponent* raw = Sets->AddNew(std::move(temp));
    SAXReadBytes(QByteArray("<Comp ID=\"5\" NM=\"n\" CD=\"c\" CCD=\"cc\" HSC=\"") + U("给排水,给排水、采暖管道,x").toUtf8() +
                     "\"><CPLIST CA=\"F\"></CPLIST><Item IDPATH=\"1\\2\\3\"/></Comp>",
                 raw);
    // The element has no GUID attribute, so the template keeps the one it had before reading.
    EXPECT_EQ(raw->GetGUID(), guid);
    // Without an old name in the element, the name itself serves as one.
    EXPECT_EQ(raw->GetOldName(), QStringLiteral("n"));
    // The list is split at the plain comma only, so the entry containing "、" stays whole; the
    // unknown "x" is dropped, leaving two of three.
    EXPECT_EQ(raw->GetHostCategoryList(), QStringList({U("给排水"), U("给排水、采暖管道")}));
    EXPECT_EQ(raw->GetCompIdPathList(), QStringList{QStringLiteral("1\\2\\3")});
    EXPECT_FALSE(raw->GetFromSysComp());
    // A path that leads nowhere is dropped on first use.
    EXPECT_EQ(raw->PrjCompCount(), 0);
    EXPECT_TRUE(raw->GetCompIdPathList().isEmpty());

    TCaTemplateComponent other;
    // CCD is missing here and that is an error, whereas the empty CCD in the element below is
    // accepted.
    EXPECT_THROW(SAXReadBytes(QByteArray("<Comp ID=\"5\" NM=\"n\" CD=\"c\"></Comp>"), &other), EXMLError);

    // An empty GUID gets one that the element and the pictures share from the next save on.
    TCaTemplateComponent* blank = Sets->AddNew(std::make_unique<TCaTemplateComponent>());
    SAXReadBytes(QByteArray("<Comp ID=\"6\" NM=\"n\" CD=\"c\" CCD=\"\" GUID=\"\"></Comp>"), blank);
    // With an empty GUID each call hands out another one until a save fixes it, so nothing may
    // keep the value before then.
    EXPECT_NE(blank->GetGUID(), blank->GetGUID());
    const QString written = QString::fromUtf8(Written(blank));
    EXPECT_EQ(blank->GetGUID(), blank->GetGUID());
    EXPECT_TRUE(written.contains(QStringLiteral("GUID=\"%1\"").arg(blank->GetGUID())));
}

// Restoring brings back the template's own content, while the project components made from it stay
// attached, even one placed after the snapshot was taken.
TEST_F(TemplateComponentTest, RestoredTemplateKeepsItsProjectComponents)
{
    TCaComponentSet* set = SetWithTemplate();
    TCaTemplateComponent* temp = set->GetTemplateComponent(0);
    AddSub(*temp, U("导线"), {{"导线规格", "2.5"}});
    // A fixed GUID makes it possible to recognise the sub-template after the restore has built it
    // anew.
    temp->GetSubTemplate(0)->SetGUID(QStringLiteral("{5A0C2D4E-0000-4000-8000-000000000001}"));
    TCaTemplateComponentMemenTo snapshot;
    snapshot.MemenTo(temp);
    EXPECT_EQ(snapshot.Count(), 1);

    TCaComponent* comp = Place(set->CreateComponent());
    ASSERT_EQ(comp->GetTempComp(), temp);
    // The restore makes the component look its template up again: a path leading nowhere
    // then finds none.
    comp->SetTempCompIdPath(QStringLiteral("1\\999"));
    temp->GetParamList()->SetParamExpr(U("导管材质"), QStringLiteral("PC"));
    temp->SetCompDirect(cdVertical);
    // Removes the sub-template, so the restore has to create it from the snapshot.
    temp->Clear();
    snapshot.RestoreTo(temp);
    EXPECT_EQ(temp->GetParamList()->GetParamExprByCode(U("导管材质")), QStringLiteral("SC"));
    EXPECT_EQ(temp->GetCompDirect(), cdHorizontal);
    ASSERT_EQ(temp->Count(), 1);
    EXPECT_EQ(temp->GetSubTemplate(0)->GetParamList()->GetParamExprByCode(U("导线规格")), QStringLiteral("2.5"));
    EXPECT_EQ(temp->GetSubTemplate(0)->GetGUID(), QStringLiteral("{5A0C2D4E-0000-4000-8000-000000000001}"))
        << "the restored sub-template is a new object under the old GUID, where its pictures lie";
    EXPECT_EQ(temp->GetPrjComp(0), comp);
    EXPECT_EQ(comp->GetTempComp(), nullptr);
    TCaBaseItemMemoTo other;
    // A snapshot of another type is refused: Add answers -1 and Insert does nothing. The list must
    // not take it over in any case, as it lives on the stack.
    EXPECT_EQ(snapshot.Add(&other), -1);
    snapshot.Insert(0, &other);
    EXPECT_EQ(snapshot.Count(), 1);

    // The list of sub-snapshots.
    TCaTemplateComponentMemenTo* first = snapshot.GetItem(0);
    // Add and Insert take ownership of the raw pointer, so the test doesn't delete these.
    auto* second = new TCaTemplateComponentMemenTo;
    EXPECT_EQ(snapshot.Add(second), 1);
    auto* third = new TCaTemplateComponentMemenTo;
    snapshot.Insert(-5, third);
    // An index outside the list appends: -5 puts the third at the end, position 2.
    EXPECT_EQ(snapshot.IndexOf(third), 2);
    // The order is now third, first, second.
    snapshot.Move(2, 0);
    EXPECT_EQ(snapshot.GetItem(0), third);
    EXPECT_EQ(snapshot.GetItem(3), nullptr);
    // Extract hands ownership back, so first stays valid through taken and can be asked for again
    // below, where it is no longer in the list and gives null.
    std::unique_ptr<TCaTemplateComponentMemenTo> taken = snapshot.Extract(first);
    EXPECT_EQ(taken.get(), first);
    EXPECT_EQ(snapshot.Extract(first), nullptr);
    // Returns the position it had, 0, which leaves only second in the list.
    EXPECT_EQ(snapshot.Remove(third), 0);
    EXPECT_EQ(snapshot.Count(), 1);
    // With one entry left, 1 isn't a valid target; Move throws for it, where Insert would have
    // appended.
    EXPECT_THROW(snapshot.Move(0, 1), ECaException);
}

} // namespace
