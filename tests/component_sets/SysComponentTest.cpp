// Library components and library sets: names through the set, GUIDs, the library's floor
// height, filing into the system summaries with their guide items, the elements, the
// snapshot, and project sets made from library sets.
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "LibraryTestSupport.h"

namespace {

class SysComponentTest : public LibraryTest { };

// Follows what a library component takes from its set or parent (name, speciality, direction,
// colour) and what it keeps for itself (a sub-component's name, the GUID).
TEST_F(SysComponentTest, NamesGoThroughTheSetAndGuidsAreMadeOnce)
{
    TCaSysComponentSet* set = AddLibrarySet(*Store, U("JDG20"), U("电气"), {cdHorizontal});
    TCaSysComponent* comp = set->GetSysComp(0);
    TCaSysComponent* sub = AddSysSub(*comp, U("接线盒"));
    EXPECT_EQ(comp->GetName(), U("JDG20"));
    EXPECT_EQ(sub->GetName(), U("接线盒"));
    EXPECT_EQ(sub->GetCompSpec(), U("电气"));
    EXPECT_EQ(sub->GetCompSetSoure(), ctSysStore);
    // Set on the parent but read from the sub-component, which shows that a sub-component follows
    // its parent's direction.
    comp->SetCompDirect(cdVertical);
    EXPECT_EQ(sub->GetCompDirect(), cdVertical);

    // Renaming the set's only component renames the set.
    comp->SetName(U("KBG20"));
    EXPECT_EQ(set->GetName(), U("KBG20"));
    // A sub-component has a name of its own, so renaming it must not reach the set as the rename
    // of its parent did.
    sub->SetName(U("盒"));
    EXPECT_EQ(set->GetName(), U("KBG20"));
    EXPECT_EQ(sub->GetName(), U("盒"));

    const QString guid = comp->GetGUID();
    EXPECT_FALSE(guid.isEmpty());
    // A second call must give the same GUID; a new one on each call would break everything that
    // refers to the component by it.
    EXPECT_EQ(comp->GetGUID(), guid);
    EXPECT_NE(sub->GetGUID(), guid);

    double value = 0;
    // A library component answers the floor height with 1, so an expression that uses it can be
    // calculated outside a project.
    EXPECT_TRUE(comp->GetValueByName(U("层高"), value));
    EXPECT_EQ(value, 1);

    comp->SetDigitizerColor(255);
    EXPECT_EQ(set->GetCompColor(), 255);
    // The colour is read from the parameter as a number; "red" isn't one and gives 0 instead of an
    // error.
    comp->GetParamList()->SetParamExpr(U("图形颜色"), QStringLiteral("red"));
    EXPECT_EQ(comp->GetDigitizerColor(), 0);

    TCaSysComponentSet empty;
    // For an empty set "all are points" is true because nothing contradicts it, while "includes a
    // point" needs a real component. Code that relies on the first must check for an empty set
    // itself.
    EXPECT_TRUE(empty.IsAllDigitizerType(tdtPoint));
    EXPECT_FALSE(empty.IsIncludeDigitizerType(tdtPoint));
    EXPECT_EQ(empty.GetCompColor(), 0);
}

// A summary is found by what its components are called, so a rename moves the component to another
// summary; the guide items have to come along, and the emptied summary has to go.
TEST_F(SysComponentTest, ComponentsFollowTheirSummaryWithItsGuideItems)
{
    TCaSysComponentSet* set = AddLibrarySet(*Store, U("JDG20"), U("电气"), {cdHorizontal});
    TCaSysComponent* comp = set->GetSysComp(0);
    // The false leaves out the calculation result, which makes this the component that stays
    // unfiled.
    TCaSysComponent* plain = AddSysSub(*comp, U("盒"), false);
    auto* summaries = LibrarySummaries(*Store);
    auto* before = dynamic_cast<TCaSysCompSummary*>(comp->GetSysSummary());
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->GetName(), U("JDG20"));
    // A component without a calculation result is never filed.
    EXPECT_EQ(plain->GetSysSummary(), nullptr);
    AddGuideItem(*before, QStringLiteral("030411001"));
    // Count and GUID are taken before the rename. One summary appears and one disappears, so the
    // count alone can't show the change and the GUID is needed as well.
    const int count = summaries->Count();
    const QString beforeGuid = before->GetGUID();
    ASSERT_FALSE(beforeGuid.isEmpty());

    set->SetName(U("KBG20"));
    auto* after = dynamic_cast<TCaSysCompSummary*>(comp->GetSysSummary());
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetName(), U("KBG20"));
    // The guide item was added to the old summary only, so finding it here proves it was carried
    // over.
    ASSERT_EQ(after->GuidItems()->Count(), 1);
    EXPECT_EQ(after->GuidItems()->GetGuidItem(0)->GetListCode(), QStringLiteral("030411001"));
    // The old summary lost its last component and left the list; it is looked for by its
    // GUID, as a freed summary's address may be handed to the new one.
    EXPECT_NE(after->GetGUID(), beforeGuid);
    EXPECT_EQ(summaries->Count(), count);
    for (int i = 0; i < summaries->Count(); ++i)
        EXPECT_NE(summaries->GetSysSummary(i)->GetGUID(), beforeGuid) << i;

    // Deleting the set detaches its components.
    int deleted = 0;
    // Read before the deletion, so that the lookup afterwards needs nothing from comp.
    const QString guid = comp->GetGUID();
    // Only compares addresses and counts the event for this one summary; with the set's deletion
    // it must come exactly once.
    Store->OnBeforeSysCompSummaryDeleteEvent = [&](TObject* s) { deleted += s == after; };
    Store->Delete(Store->IndexOf(set));
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(summaries->FindSysSummaryBySysCompGUID(guid), nullptr);
}

// Writes, reads and writes again, then feeds in elements with missing or malformed attributes.
TEST_F(SysComponentTest, SetElementRoundTripsAndDamageIsAnError)
{
    // The quotes here and the angle brackets in the notes below must be escaped in the attributes,
    // or the element can't be read back.
    TCaSysComponentSet* set = AddLibrarySet(*Store, U("配电箱 \"A\""), U("电气"), {cdHorizontal, cdVertical});
    AddSysSub(*set->GetSysComp(0), U("开关"));
    set->GetSysComp(1)->SetIsParasitic(true);
    set->GetSysComp(1)->SetNotes(U("挂墙 <1.5m>"));
    const QByteArray first = Written(set);

    auto read = std::make_unique<TCaSysComponentSet>();
    // Gives the set its store as owner without putting it in the store's list; the unique_ptr
    // still frees it.
    read->SetOwner(Store.get());
    SAXReadBytes(first, read.get());
    ASSERT_EQ(read->Count(), 2);
    EXPECT_EQ(read->GetSysComp(0)->Count(), 1);
    EXPECT_EQ(read->GetSysComp(0)->GetGUID(), set->GetSysComp(0)->GetGUID());
    EXPECT_TRUE(read->GetSysComp(1)->GetIsParasitic());
    EXPECT_EQ(read->GetSysComp(1)->GetCompDirect(), cdVertical);
    // Comparing the bytes also covers the attributes and parameters that aren't checked one by one
    // above.
    EXPECT_EQ(Written(read.get()), first);
    // Reading goes through the same object that edits do, but must not leave it marked as
    // modified.
    EXPECT_FALSE(read->IsModified());

    // A set without components writes an empty element and reads back empty.
    TCaSysComponentSet empty;
    empty.SetName(U("空"));
    const QByteArray none = Written(&empty);
    EXPECT_TRUE(none.contains("<SysComp/>"));
    TCaSysComponentSet emptyRead;
    SAXReadBytes(none, &emptyRead);
    EXPECT_EQ(emptyRead.Count(), 0);
    EXPECT_EQ(Written(&emptyRead), none);

    // Without a GUID a component gets a new one, written next time.
    TCaSysComponentSet noGuid;
    // The component has PRST but no GUID attribute, so the reader must accept the missing one and
    // still take the flag.
    SAXReadBytes("<SysCompSet NM=\"a\" CD=\"\" CS=\"电气\" CC=\"\" CSC=\"\"><SysComp NM=\"\" CD=\"\" CCD=\"\" CM=\"\" NT=\"\" "
                 "CDir=\"2\" PRST=\"true\"><CPLIST/></SysComp></SysCompSet>",
                 &noGuid);
    ASSERT_EQ(noGuid.Count(), 1);
    EXPECT_EQ(noGuid.GetCompSetSoure(), ctSysStore);
    EXPECT_TRUE(noGuid.GetSysComp(0)->GetIsParasitic());
    EXPECT_TRUE(Written(&noGuid).contains("GUID=\"" + noGuid.GetSysComp(0)->GetGUID().toUtf8() + "\""));

    // One fault each: the first lacks CSC on the set, the second has a CDir that isn't a number,
    // the third lacks CM on the component. An attribute may be empty, as the others here are, but
    // these may not be absent.
    const char* damaged[] = {
        "<SysComponentSet NM=\"a\" CD=\"\" CS=\"\" CC=\"\"></SysComponentSet>",
        "<SysComponentSet NM=\"a\" CD=\"\" CS=\"\" CC=\"\" CSC=\"\"><SysComp NM=\"\" CD=\"\" CCD=\"\" CM=\"\" NT=\"\" "
        "CDir=\"x\"/></SysComponentSet>",
        "<SysComponentSet NM=\"a\" CD=\"\" CS=\"\" CC=\"\" CSC=\"\"><SysComp NM=\"\" CD=\"\" CCD=\"\" NT=\"\" "
        "CDir=\"0\"/></SysComponentSet>",
    };
    for (const char* xml : damaged) {
        TCaSysComponentSet bad;
        EXPECT_THROW(SAXReadBytes(QByteArray(xml), &bad), EXMLError) << xml;
    }
}

// Changes each kind of content after the snapshot (plain fields, sub-components, a parameter) and
// expects the restore to bring all of it back into the same object.
TEST_F(SysComponentTest, SnapshotRestoresTheComponentWithItsSubComponents)
{
    TCaSysComponentSet* set = AddLibrarySet(*Store, U("JDG20"), U("电气"), {cdHorizontal});
    TCaSysComponent* comp = set->GetSysComp(0);
    AddSysSub(*comp, U("盒"));
    comp->SetCompCode(QStringLiteral("C1"));
    comp->SetNotes(U("备注"));
    TCaSysComponentMemenTo snapshot;
    snapshot.MemenTo(comp);
    // Counts the snapshots of sub-components, not the component itself.
    EXPECT_EQ(snapshot.Count(), 1);
    TTestItem other;
    // A null is refused with -1 and leaves the list as it was.
    EXPECT_EQ(snapshot.Add(nullptr), -1);

    const QString guid = comp->GetGUID();
    comp->SetCompCode(QStringLiteral("C2"));
    comp->SetNotes(QString());
    // Drops the sub-component, so the one found after the restore is rebuilt from the snapshot;
    // pointers taken earlier must not be used again.
    comp->Clear();
    comp->GetParamList()->SetParamExpr(U("描述"), U("改"));
    snapshot.RestoreTo(comp);
    EXPECT_EQ(comp->GetCompCode(), QStringLiteral("C1"));
    EXPECT_EQ(comp->GetNotes(), U("备注"));
    ASSERT_EQ(comp->Count(), 1);
    EXPECT_EQ(comp->GetSubComp(0)->GetName(), U("盒"));
    EXPECT_EQ(comp->GetDescription(), U("描述文字"));
    // The restore fills the existing component and keeps its GUID, so references to it still hold.
    EXPECT_EQ(comp->GetGUID(), guid);
}

TEST_F(SysComponentTest, ProjectSetIsMadeFromALibrarySet)
{
    // Deliberately not in the project's order: the templates come out as horizontal, vertical,
    // slant, so template 0 is made from library component 1, which is why the sub-component is
    // added to that one.
    TCaSysComponentSet* set = AddLibrarySet(*Store, U("JDG20"), U("电气"), {cdVertical, cdHorizontal, cdSlant});
    AddSysSub(*set->GetSysComp(1), U("盒"));
    set->SetCompCategory(U("配管、配线"));
    TCaComponentSet project;
    project.AssignSysCompSet(set);
    ASSERT_EQ(project.GetTemplateCount(), 3);
    EXPECT_EQ(project.GetTemplateComponent(0)->GetCompDirect(), cdHorizontal);
    EXPECT_EQ(project.GetTemplateComponent(1)->GetCompDirect(), cdVertical);
    EXPECT_EQ(project.GetTemplateComponent(2)->GetCompDirect(), cdSlant);
    EXPECT_EQ(project.GetTemplateIndex(), 0);
    EXPECT_EQ(project.GetCompCategory(), U("配管、配线"));
    EXPECT_EQ(project.GetCompSetSoure(), ctSysStore);
    EXPECT_TRUE(project.ContainDirection(cdSlant));
    TCaTemplateComponent* horizontal = project.GetTemplateComponent(0);
    // The template remembers its library component by GUID, which also proves that index 0 really
    // came from library index 1.
    EXPECT_EQ(horizontal->GetTemplateGUID(), set->GetSysComp(1)->GetGUID());
    EXPECT_TRUE(horizontal->GetFromSysComp());
    EXPECT_EQ(horizontal->Count(), 1);
    EXPECT_EQ(horizontal->GetName(), U("JDG20"));

    TCaSysComponentSet empty;
    try {
        project.AssignSysCompSet(&empty);
        FAIL() << "an empty library set was taken";
    } catch (const ECaException& e) {
        EXPECT_EQ(e.Message(), U("TCaComponentSet.Assign: 系统构件没有模板构件不能添加到工程中!"));
    }
    // The refusal must come before the old templates are cleared, so a failed assignment leaves
    // the project set with its three.
    EXPECT_EQ(project.GetTemplateCount(), 3);
    // A library set is taken only through AssignSysCompSet; the general Assign throws for it.
    EXPECT_THROW(project.Assign(set), ECaException);

    // And back into a library set.
    TCaSysComponentSet back;
    back.AssignFromCompSet(&project);
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back.GetName(), U("JDG20"));
    EXPECT_EQ(back.GetSysComp(0)->GetCompDirect(), cdHorizontal);
    // The way back keeps the project's order, so the sub-component is now below component 0 and
    // not 1 as in the original.
    EXPECT_EQ(back.GetSysComp(0)->Count(), 1);
    // Unlike a set that was just read, one filled from a project set counts as modified.
    EXPECT_TRUE(back.IsModified());
}

} // namespace
