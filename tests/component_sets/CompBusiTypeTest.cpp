// The business-type tree: code lists by level, elements by level with the "其它" fallbacks,
// adding and removing, floor counts from its floor list, and the TYPELIST element.
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "ClassificationTestSupport.h"

namespace {
class CompBusiTypeTest : public ClassificationTest {
protected:
    void SetUp() override
    {
        // Only a shortcut: the tree belongs to Prj, which is a member too and lives as long as the
        // fixture.
        Tree = Prj.Tree;
        // 照明 is placed under two specialities on purpose. Searches that name no speciality then
        // have two candidates, which the merged code lists and the removal by category depend on.
        Tree->AddCompSubClass(U("电气"), U("照明"), U("灯具"));
        Tree->AddCompSubClass(U("给排水"), U("照明"), U("应急灯"));
        Tree->AddCompSubClass(U("给排水"), U("管道"), U("Pipe"));
    }
    TTreeProject Prj;
    TCaCompBusiType* Tree = nullptr;
};
} // namespace

TEST_F(CompBusiTypeTest, CodeListsByLevel)
{
    struct TCase {
        const char* Parent;
        const char* Level;
        QStringList Expected;
    };
    // An empty parent collects the codes of all parents, each once and in the order met. For the
    // categories 电气 gives 照明 and 其它, then 给排水 adds only 管道, so "其它" is not last in a merged list.
    const TCase cases[] = {
        {"", "专业", {U("电气"), U("给排水"), U("其它")}},
        {"电气", "专业", {U("电气"), U("给排水"), U("其它")}},
        {"给排水", "构件大类", {U("照明"), U("管道"), U("其它")}},
        {"燃气", "构件大类", {}},
        {"", "构件大类", {U("照明"), U("其它"), U("管道")}},
        {"照明", "构件小类", {U("灯具"), U("其它"), U("应急灯")}},
        {"", "构件小类", {U("灯具"), U("其它"), U("应急灯"), U("Pipe")}},
        {"", "楼层", {}},
        {"", "回路", {U("unchanged")}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Parent) + "/" + c.Level);
        // The entry put in beforehand tells two outcomes apart: a known level replaces the list
        // even when it finds nothing, as for 楼层, while a level it does not know, 回路, leaves it
        // untouched.
        QStringList list{U("unchanged")};
        Tree->GetTypeListByName(U(c.Parent), U(c.Level), list);
        EXPECT_EQ(list, c.Expected);
    }
    TCaCompBusiType empty;
    QStringList specs{U("x")};
    empty.GetCompSpecList(specs);
    EXPECT_TRUE(specs.isEmpty()) << "no specialities offer no \"其它\"";
}

TEST_F(CompBusiTypeTest, ElementsByLevelFallBackToOther)
{
    // No floor has been added, so the request falls back to an element coded "其它"; asking with an
    // empty code must give that same element.
    TCaBaseItem* floorOther = Tree->GetItemByCode(U("楼层"), U("3层"));
    ASSERT_NE(floorOther, nullptr);
    EXPECT_EQ(floorOther->GetCode(), U("其它"));
    EXPECT_EQ(Tree->GetItemByCode(U("楼层"), U("")), floorOther);
    EXPECT_EQ(Tree->GetItemByCode(U("构件小类"), U("pipe")), Tree->GetSameCompSubClass(U("给排水"), U("管道"), U("Pipe")))
        << "found in the second speciality, not a new other entry";
    EXPECT_EQ(Tree->GetItemByCode(U("专业"), U("电气")), Tree->GetSameCompSpec(U("电气")));
    EXPECT_EQ(Tree->GetItemByCode(U("回路"), U("电气")), nullptr);

    // On an empty tree the lookup creates what it returns: speciality, category and subclass, all
    // "其它". It has to run before the GetSame calls, which only search and would give null.
    TCaCompBusiType bare;
    TCaBaseItem* sub = bare.GetItemByCode(U("构件小类"), U("none"));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub, bare.GetSameCompSubClass(U("其它"), U("其它"), U("其它")));
    EXPECT_EQ(bare.GetItemByCode(U("构件大类"), U("none")), bare.GetSameCompCategory(U("其它"), U("其它")));
    EXPECT_EQ(CodesOf(*bare.GetCompSpecListObj()), (QStringList{U("其它")}));
}

TEST_F(CompBusiTypeTest, AddingAndRemoving)
{
    Tree->AddCompSpec(U("消防"));
    // An empty speciality code adds nothing, whereas the next call creates the missing 弱电 along
    // with its category.
    Tree->AddCompCategory(U(""), U("ignored"));
    Tree->AddCompCategory(U("弱电"), U("广播"));
    EXPECT_EQ(CodesOf(*Tree->GetCompSpecListObj()), (QStringList{U("电气"), U("给排水"), U("消防"), U("弱电"), U("其它")}));
    EXPECT_EQ(CodesOf(*Tree->GetSameCompSpec(U("弱电"))->GetCaCompCategoryList()), (QStringList{U("广播"), U("其它")}));

    Tree->RemoveCompSubClass(U("照明"), U("灯具"));
    EXPECT_EQ(Tree->GetSameCompSubClass(U("电气"), U("照明"), U("灯具")), nullptr);
    EXPECT_NE(Tree->GetSameCompSubClass(U("给排水"), U("照明"), U("应急灯")), nullptr) << "only the first speciality with it";
    Tree->RemoveCompCategory(U("给排水"), U("管道"));
    EXPECT_EQ(Tree->GetSameCompCategory(U("给排水"), U("管道")), nullptr);
    Tree->RemoveCompSpec(U("消防"));
    Tree->RemoveCompSpec(U(""));
    EXPECT_EQ(Tree->GetSameCompSpec(U("消防")), nullptr);
    // Clear removes the specialities but keeps the list object, so the merge below can fill the
    // tree again.
    Tree->Clear();
    EXPECT_EQ(Tree->GetCompSpecListObj()->Count(), 0);

    TCaCompBusiType other;
    other.AddCompSubClass(U("电气"), U("动力"), U("配电箱"));
    Tree->MergeProperties(&other);
    EXPECT_NE(Tree->GetSameCompSubClass(U("电气"), U("动力"), U("配电箱")), nullptr);
}

TEST_F(CompBusiTypeTest, FloorCountsAndNamesFromTheFloorList)
{
    auto* floors = dynamic_cast<TCaFloorList*>(Tree->GetFloorList());
    ASSERT_NE(floors, nullptr) << "made by class name";
    EXPECT_EQ(floors->GetOwner(), Tree);
    auto* counts = Supports<ICaFloorCounts>(Prj.GetCompTypeList());
    ASSERT_NE(counts, nullptr);
    EXPECT_EQ(counts->FetchFloors(), 0);
    for (const char* name : {"B2层", "B1层", "1层"})
        Tree->AddFloor(U(name));
    Tree->AddFloor(U("2层"));
    // The fourth floor, index 3, is named "其它" and the others after their floor code. It still
    // counts, which makes 4 floors, of which the 2 basement ones are B2 and B1.
    for (int i = 0; i < floors->Count(); ++i)
        floors->GetFloor(i)->SetFloorName(i == 3 ? U("其它") : floors->GetFloor(i)->GetFloor() + U("层"));
    EXPECT_EQ(counts->FetchFloors(), 4);
    EXPECT_EQ(counts->FetchBaseMentFloors(), 2);
    TCaPrjSurvey survey;
    survey.SetOwner(&Prj);
    EXPECT_EQ(survey.GetFloors(), 4) << "the survey counts the floors of the project's tree";
    EXPECT_EQ(survey.GetBasementFloors(), 2);
    survey.SetOwner(nullptr);
    QStringList names;
    Tree->GetFloorList(names);
    EXPECT_EQ(names, (QStringList{U("B2层"), U("B1层"), U("1层"), U("其它")}));
}

TEST_F(CompBusiTypeTest, TypeListReadsBackEqual)
{
    // The third level name contains a space, so it is quoted inside the comma-separated HL value,
    // and the quotes are escaped in the attribute.
    Tree->SetHiberarchyList({U("楼层"), U("专业"), U("构件 大类")});
    Tree->AddFloor(U("1层"));
    Tree->GetSameCompSpec(U("电气"))->InitLoopList();
    const QByteArray first = Written(Tree);
    EXPECT_TRUE(first.startsWith(U("<TYPELIST  HL=\"楼层,专业,&quot;构件 大类&quot;\" ID=\"").toUtf8())) << first.constData();
    EXPECT_TRUE(first.contains("<FloorList  ID=\"0\" JCCC=\"\" DCCC=\"\"><QS  FR=\"1\"")) << first.constData();
    EXPECT_TRUE(first.contains("<SpecList Code=\"\" ID=")) << first.constData();
    EXPECT_TRUE(Written(Tree, U("TypeList")).startsWith("<TypeList  HL="));

    TTreeProject again;
    SAXReadBytes(first, again.Tree);
    EXPECT_EQ(Written(again.Tree), first);
    EXPECT_EQ(again.Tree->GetHiberarchyList(), Tree->GetHiberarchyList());
    EXPECT_EQ(again.Tree->FetchFloors(), 1);

    TTreeProject bare;
    // The mixed-case element name is read as well. With no HL the level list stays empty, and the
    // unknown element is passed over.
    SAXReadBytes("<TypeList><Other/><SpecList Code=\"\"/></TypeList>", bare.Tree);
    EXPECT_TRUE(bare.Tree->GetHiberarchyList().isEmpty());
    EXPECT_NE(bare.Tree->GetIDValue(), 0u) << "a tree read without ID takes a new one";
    EXPECT_EQ(bare.Hash().ValueOf(bare.Tree->GetIDPath()), bare.Tree);
}
