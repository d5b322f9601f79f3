// The business-type tree with its real floor list: floors by name, the floor counts of the
// survey, the classification operations, TYPELIST and the library file.
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "ProjectTestSupport.h"
#include <QTemporaryDir>

namespace {
class BusiTypeFloorsTest : public ProjectTest {
protected:
    TProjectWithFloors Prj;
    // Bound to the tree inside Prj, so it must stay declared after Prj, which is built first.
    TCaCompBusiType& Tree = *Prj.Tree;
};

QStringList FloorNames(TCaCompBusiType& ATree)
{
    // The seed entry shows that the call replaces the list's content: with no floors the result
    // must be empty, not this text.
    QStringList names{U("unchanged")};
    ATree.GetTypeListByName(QString(), U("楼层"), names);
    return names;
}
} // namespace

TEST_F(BusiTypeFloorsTest, FloorListIsMadeByClassName)
{
    // The cast shows that the tree, which hands its floor list out under a more general type,
    // really holds a TCaFloorList.
    auto* floors = dynamic_cast<TCaFloorList*>(Tree.GetFloorList());
    ASSERT_NE(floors, nullptr);
    EXPECT_EQ(floors->GetOwner(), &Tree);
}

TEST_F(BusiTypeFloorsTest, AddRemoveAndListFloors)
{
    EXPECT_TRUE(FloorNames(Tree).isEmpty()) << "no floors offer no names";
    // The word for the foundation storey is turned into the code "0", and only the code is stored.
    Tree.AddFloor(U("基础层"));
    ASSERT_EQ(Prj.Floors().Count(), 1);
    EXPECT_EQ(Prj.Floors().GetFloor(0)->GetFloor(), U("0"));
    EXPECT_EQ(Prj.Floors().GetFloor(0)->GetFloorName(), U("")) << "the name stays empty";

    Tree.AddFloor(U("3-9层"));
    const TCaFloor* standard = Prj.Floors().GetFloor(1);
    // A range counts both ends: 3 to 9 is 9 - 3 + 1 = 7 storeys, and more than one storey makes it
    // a standard floor.
    EXPECT_EQ(standard->GetNum(), 7);
    EXPECT_EQ(standard->GetFloorType(), U("标准层"));
    // With or without the trailing storey character the text gives the code 3-9, so no second
    // floor is added.
    Tree.AddFloor(U("3-9"));
    EXPECT_EQ(Prj.Floors().Count(), 2) << "a floor has that code";
    // The floor keeps its code 3-9 and is only shown as "3层". Adding that text is then refused by
    // the display name, although no floor has the code 3.
    Prj.Floors().GetFloor(1)->SetFloorName(U("3层"));
    Tree.AddFloor(U("3层"));
    EXPECT_EQ(Prj.Floors().Count(), 2) << "a floor has that display name";
    // This text holds no number to make a code from. The call throws before the list changes, so
    // the count stays 2.
    EXPECT_THROW(Tree.AddFloor(U("屋面层")), EConvertError);
    EXPECT_EQ(Prj.Floors().Count(), 2);

    // The helper puts floors straight into the list and skips the checks of Tree.AddFloor. The
    // list now holds the codes 0, 3-9, 1 and 2; the third is named "其它" and therefore moves behind
    // "2层" in the names.
    AddFloor(Prj.Floors(), U("1"))->SetFloorName(U("其它"));
    AddFloor(Prj.Floors(), U("2"));
    EXPECT_EQ(FloorNames(Tree), (QStringList{U(""), U("3层"), U("2层"), U("其它")})) << "\"其它\" goes last";

    // A second floor with the code 2, told apart by its remark. Five floors become four, and the
    // one left at index 3 has no remark, so the removal took the last match.
    AddFloor(Prj.Floors(), U("2"))->SetRemark(U("later"));
    Tree.RemoveFloor(U("2"));
    ASSERT_EQ(Prj.Floors().Count(), 4);
    EXPECT_EQ(Prj.Floors().GetFloor(3)->GetRemark(), U("")) << "the later of the two goes";
    // An empty code matches nothing, not even the first floor, whose name is empty, and an unknown
    // code is passed over without an error.
    Tree.RemoveFloor(U(""));
    Tree.RemoveFloor(U("7"));
    EXPECT_EQ(Prj.Floors().Count(), 4);
    Tree.ClearFloorList();
    EXPECT_EQ(Prj.Floors().Count(), 0);
}

TEST_F(BusiTypeFloorsTest, FloorCountsOfTheSurveyCountStoreys)
{
    AddFloor(Prj.Floors(), U("B2"));
    AddFloor(Prj.Floors(), U("B1"));
    AddFloor(Prj.Floors(), U("1"));
    AddFloor(Prj.Floors(), U("2-5"));
    auto* counts = Supports<ICaFloorCounts>(Prj.GetCompTypeList());
    ASSERT_NE(counts, nullptr);
    // Each range counts its storeys, not its row: B2, B1 and 1 give three and 2-5 gives four, 7 in
    // total, of which the two B floors are basements.
    EXPECT_EQ(counts->FetchFloors(), 7);
    EXPECT_EQ(counts->FetchBaseMentFloors(), 2);
    TCaPrjSurvey survey;
    // The survey holds no floors of its own here; it gets the counts through its owner, so it must
    // be attached before they are asked for.
    survey.SetOwner(&Prj);
    EXPECT_EQ(survey.GetFloors(), 7);
    EXPECT_EQ(survey.GetBasementFloors(), 2);
    // The survey is a local that the project never took over, so the link is undone before it goes
    // out of scope.
    survey.SetOwner(nullptr);
}

TEST_F(BusiTypeFloorsTest, ClassificationListsAndFallbacks)
{
    Tree.AddCompSubClass(U("电气"), U("照明"), U("灯具"));
    Tree.AddCompSubClass(U("给排水"), U("照明"), U("应急灯"));
    Tree.AddCompSubClass(U("给排水"), U("管道"), U("Pipe"));
    QStringList list{U("x")};
    Tree.GetCompCategoryList(list);
    // The lighting category stands under two specialities but is listed once, in order of first
    // appearance. "其它" was not added by the test: the tree puts it beside the first entry of a
    // level.
    EXPECT_EQ(list, (QStringList{U("照明"), U("其它"), U("管道")}));
    Tree.GetCompSubClassList(U("给排水"), U("管道"), list);
    EXPECT_EQ(list, (QStringList{U("Pipe"), U("其它")}));
    // An unknown category empties the list passed in, so the result of the call before does not
    // linger.
    Tree.GetCompSubClassList(U("给排水"), U("燃气"), list);
    EXPECT_TRUE(list.isEmpty());
    Tree.GetCompSubClassList(list);
    EXPECT_EQ(list, (QStringList{U("灯具"), U("其它"), U("应急灯"), U("Pipe")}));

    TCaCompSpec* spec = nullptr;
    TCaCompCategory* category = nullptr;
    TCaCompSubClass* subclass = nullptr;
    // The code is found without regard to case: "pipe" gives the subclass stored as "Pipe".
    Tree.GetListByCode(U("给排水"), U("管道"), U("pipe"), spec, category, subclass);
    EXPECT_EQ(subclass, Tree.GetSameCompSubClass(U("给排水"), U("管道"), U("Pipe")));
    // With an unknown speciality the search falls back to "其它" on each of the three levels,
    // whatever the lower codes are.
    Tree.GetListByCode(U("燃气"), U("x"), U("y"), spec, category, subclass);
    EXPECT_EQ(spec, Tree.GetSameCompSpec(U("其它")));
    EXPECT_EQ(category, Tree.GetSameCompCategory(U("其它"), U("其它")));
    EXPECT_EQ(subclass, Tree.GetSameCompSubClass(U("其它"), U("其它"), U("其它")));
    // When only the last level is unknown, the speciality and category found are kept and just the
    // subclass falls back to "其它" within that category.
    Tree.GetListByCode(U("电气"), U("照明"), U("开关"), spec, category, subclass);
    EXPECT_EQ(category, Tree.GetSameCompCategory(U("电气"), U("照明")));
    EXPECT_EQ(subclass, Tree.GetSameCompSubClass(U("电气"), U("照明"), U("其它")));

    TProjectWithFloors other;
    other.Tree->AddCompSubClass(U("消防"), U("喷淋"), U("喷头"));
    // Replaces the specialities instead of adding to them: those set up above are gone from the
    // list afterwards.
    Tree.SetCompSpecList(other.Tree);
    Tree.GetCompSpecList(list);
    EXPECT_EQ(list, (QStringList{U("消防"), U("其它")}));
    // The clearing goes from the lowest level up, so each step can show that the level above it
    // survives.
    Tree.ClearCompSubClassList();
    EXPECT_EQ(Tree.GetSameCompCategory(U("消防"), U("喷淋"))->Count(), 0);
    EXPECT_EQ(Tree.GetSameCompSpec(U("消防"))->Count(), 2) << "the categories stay";
    Tree.ClearCompCategoryList();
    EXPECT_EQ(Tree.GetSameCompSpec(U("消防"))->Count(), 0);
    EXPECT_EQ(Tree.GetCompSpecListObj()->Count(), 2) << "the specialities stay";
    Tree.ClearCompSpecList();
    EXPECT_EQ(Tree.GetCompSpecListObj()->Count(), 0);
}

TEST_F(BusiTypeFloorsTest, AssignAndMergeCarryTheFloors)
{
    AddFloor(Prj.Floors(), U("1"));
    AddFloor(Prj.Floors(), U("2"));
    TProjectWithFloors copy;
    AddFloor(copy.Floors(), U("9"));
    // Assign replaces the floors: the 9 that the copy held before is gone.
    copy.Tree->Assign(&Tree);
    EXPECT_EQ(FloorCodesOf(copy.Floors()), (QStringList{U("1"), U("2")}));
    EXPECT_FALSE(copy.Tree->Equals(&Tree)) << "a tree is never equal to another";
    EXPECT_FALSE(Tree.Equals(&Tree));

    TProjectWithFloors merged;
    // Floor 2 stands in both trees with different heights. The merge keeps the receiver's 3
    // against the incoming 9 and appends only floor 3, whose code is new.
    AddFloor(merged.Floors(), U("2"), 9);
    AddFloor(merged.Floors(), U("3"));
    merged.Tree->AddCompSpec(U("电气"));
    Tree.AddCompSpec(U("消防"));
    Tree.MergeProperties(merged.Tree);
    EXPECT_EQ(FloorCodesOf(Prj.Floors()), (QStringList{U("1"), U("2"), U("3")}));
    EXPECT_DOUBLE_EQ(Prj.Floors().GetFloor(1)->GetHeight(), 3);
    EXPECT_NE(Tree.GetSameCompSpec(U("电气")), nullptr);
}

TEST_F(BusiTypeFloorsTest, TypeListWritesReadsAndWritesTheSameBytes)
{
    Tree.SetHiberarchyList({U("楼层"), U("专业"), U("构件大类"), U("构件小类")});
    Tree.AddCompSubClass(U("电气"), U("照明"), U("灯具"));
    Tree.GetSameCompSpec(U("电气"))->InitLoopList();
    Prj.Floors().SetJCConcrete(U("C15"));
    AddFloor(Prj.Floors(), U("B1"), 3.5);
    AddFloor(Prj.Floors(), U("1"), 4.5)->AddBluePrint(U("1\\5"));
    // Setup ends here: the bytes are the reference for the reread below, so a change to the tree
    // after this line would break the comparison.
    const QByteArray first = Written(&Tree);
    const QString text = QString::fromUtf8(first);
    EXPECT_TRUE(text.startsWith(U("<TYPELIST  HL=\"楼层,专业,构件大类,构件小类\" ID=\"%1\"><FloorList  ID=\"%2\" JCCC=\"C15\" "
                                  "DCCC=\"\"><QS  FR=\"B1\" HT=\"3.5\" FFN=\"B1层\" TY=\"地下室\" EN=\"0\"")
                                    .arg(Tree.GetID(), Prj.Floors().GetID())))
        << text.toStdString();
    EXPECT_TRUE(text.contains(U("BPL=\"1\\5\"></QS></FloorList><SpecList Code=\"\" ID="))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(U("</SpecList></TYPELIST>"))) << text.toStdString();
    // The caller may choose the element name; TYPELIST is what is written without one.
    EXPECT_TRUE(Written(&Tree, U("TypeList")).startsWith("<TypeList  HL="));

    TProjectWithFloors again;
    SAXReadBytes(first, again.Tree);
    // Equal bytes include the ID attributes, so the read must take over the stored IDs and not
    // hand out new ones.
    EXPECT_EQ(Written(again.Tree), first);
    EXPECT_TRUE(again.Floors().Equals(&Prj.Floors()));
    EXPECT_EQ(again.Floors().GetFloor(0)->GetOwner(), &again.Floors());
    EXPECT_EQ(again.Tree->FetchFloors(), 2);
}

TEST_F(BusiTypeFloorsTest, LibraryFileReadsFloorsAndSpecialities)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(U("CompSpec.xml"));
    WriteFileBytes(path, U("<?xml version=\"1.0\" encoding=\"UTF-8\"?><TYPELIST HL=\"专业\" ID=\"77\">"
                           "<FloorList JCCC=\"J\"><QS FR=\"1\" HT=\"3\" TY=\"首层\" NM=\"1\" AA=\"\" RK=\"\"/></FloorList>"
                           "<SpecList Code=\"\"><Spec Code=\"电气\" ID=\"5\"/></SpecList></TYPELIST>")
                             .toUtf8());
    // Set to a value other than the file's HL, so that a read of the root's attributes would show.
    Tree.SetHiberarchyList({U("楼层")});
    EXPECT_EQ(Tree.LoadCompSpecFromFile(path), 0);
    EXPECT_EQ(FloorCodesOf(Prj.Floors()), (QStringList{U("1")}));
    EXPECT_EQ(Prj.Floors().GetJCConcrete(), U("J"));
    EXPECT_NE(Tree.GetSameCompSpec(U("电气")), nullptr);
    EXPECT_EQ(Tree.GetHiberarchyList(), (QStringList{U("楼层")})) << "the root's attributes are not read";
    EXPECT_NE(Tree.GetIDValue(), 77u);

    // The file breaks off inside a tag. The failed load must also leave no setting behind that
    // makes the next read skip the root's attributes.
    WriteFileBytes(path, "<Lib><FloorList><QS FR=\"2\"");
    EXPECT_THROW(Tree.LoadCompSpecFromFile(path), EXMLError);
    // The next read of TYPELIST takes the root's attributes again.
    SAXReadBytes("<TYPELIST HL=\"a,b\" ID=\"78\"></TYPELIST>", &Tree);
    EXPECT_EQ(Tree.GetHiberarchyList(), (QStringList{U("a"), U("b")}));
    // The tree does not write itself to a file: the call answers -1 even for a path in an existing
    // folder.
    EXPECT_EQ(Tree.SaveToFile(path), -1);
}
