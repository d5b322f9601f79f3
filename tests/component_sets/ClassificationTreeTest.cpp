// The classification tree: adding and deleting by code with "其它" kept last, lookups that
// ignore the case of A to Z, the old electrical code, sorting, loops per speciality, merging,
// assigning, ID paths, copying into another project, and the SpecList element.
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/systems/unCaLoop.h"
#include "ClassificationTestSupport.h"

TEST_F(ClassificationTest, AddItemKeepsOtherLastAndComparesCodesExactly)
{
    struct TCase {
        const char* Name;
        QStringList Before;
        QString Added;
        QString Result;
        QStringList After;
    };
    // Before is built with AddItem as well, so each starting list has passed through the same
    // rule. In the fourth case "dq" does not match "DQ" and becomes an entry of its own, placed in
    // front of "其它".
    const TCase cases[] = {
        {"empty code on an empty list", {}, QString(), U("其它"), {U("其它")}},
        {"a speciality beside other", {U("其它")}, U("电气"), U("电气"), {U("电气"), U("其它")}},
        {"an existing code", {U("电气"), U("其它")}, U("电气"), U("电气"), {U("电气"), U("其它")}},
        {"a code differing in letter case only", {U("DQ"), U("其它")}, U("dq"), U("dq"), {U("DQ"), U("dq"), U("其它")}},
        {"other made when missing", {}, U("给排水"), U("给排水"), {U("给排水"), U("其它")}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCaCompSpecList list;
        for (const QString& code : c.Before)
            list.AddItem(code);
        TCaCompSpec* spec = list.AddItem(c.Added);
        ASSERT_NE(spec, nullptr);
        EXPECT_EQ(spec->GetCode(), c.Result);
        EXPECT_EQ(spec->GetOwner(), &list);
        EXPECT_EQ(CodesOf(list), c.After);
    }
    // Adding and IndexofCode compare exactly, while GetItemByCode ignores case. With DQ, dq and 其它
    // in the list, "dq" is therefore index 1 by the one and the item at index 0 by the other.
    TCaCompSpecList list;
    TCaCompSpec* upper = list.AddItem(U("DQ"));
    list.AddItem(U("dq"));
    EXPECT_EQ(list.GetItemByCode(U("dq")), upper) << "the lookup ignores the case of A to Z and finds the first";
    EXPECT_EQ(list.IndexofCode(U("dq")), 1);
    EXPECT_EQ(list.GetItemByCode(U("none")), nullptr);
    // The list holds three items, so index 7 is out of range and gives null.
    EXPECT_EQ(list.GetItem(7), nullptr);
}

TEST_F(ClassificationTest, DeletingOtherBringsItBackAndCategoriesDeleteIgnoringCase)
{
    TCaCompSpec spec;
    spec.AddItem(U("照明"));
    spec.AddItem(U("Box"));
    EXPECT_EQ(CodesOf(*spec.GetCaCompCategoryList()), (QStringList{U("照明"), U("Box"), U("其它")}));
    // "其它" cannot be removed for good: the list has it again, at the end, once the call returns.
    spec.DelItem(U("其它"));
    EXPECT_EQ(CodesOf(*spec.GetCaCompCategoryList()), (QStringList{U("照明"), U("Box"), U("其它")}));
    // "BOX" removes "Box" here, whereas further down "GAS" leaves "Gas" in the speciality list.
    // The two levels differ in how they compare when deleting.
    spec.DelItem(U("BOX"));
    EXPECT_EQ(CodesOf(*spec.GetCaCompCategoryList()), (QStringList{U("照明"), U("其它")}));

    TCaCompSpecList specs;
    specs.AddItem(U("Gas"));
    specs.DelItem(U("GAS"));
    EXPECT_EQ(CodesOf(specs), (QStringList{U("Gas"), U("其它")})) << "the speciality list deletes exact codes only";
    specs.DelItem(U("其它"));
    EXPECT_EQ(CodesOf(specs), (QStringList{U("Gas"), U("其它")}));
}

TEST_F(ClassificationTest, OldElectricCodeIsRenamedByLookupAndFix)
{
    TCaCompSpecList list;
    TCaCompSpec* old = list.AddItem(U("电气工程"));
    // This check has to come before the lookup. IndexofCode only compares and misses the old code,
    // but GetItemByCode renames the item it finds, so a lookup can change the list.
    EXPECT_EQ(list.IndexofCode(U("电气")), -1);
    EXPECT_EQ(list.GetItemByCode(U("电气")), old);
    EXPECT_EQ(old->GetCode(), U("电气"));

    // A fresh list, so that the rename can come only from FixedCompSpec and not from an earlier
    // lookup.
    TCaCompSpecList other;
    other.AddItem(U("电气工程"));
    other.FixedCompSpec();
    EXPECT_EQ(CodesOf(other), (QStringList{U("电气"), U("其它")}));
}

TEST_F(ClassificationTest, SortItemPutsTheOrderTableFirst)
{
    TCaCompSpecList list;
    for (const char* code : {"给排水", "燃气", "电气", "其它"})
        list.AddItem(U(code));
    EXPECT_EQ(CodesOf(list), (QStringList{U("给排水"), U("燃气"), U("电气"), U("其它")}));
    // Sorting does not keep "其它" last: "燃气" moves from second place to the end, behind it. Code
    // that needs "其它" at the end cannot count on that after SortItem.
    list.SortItem();
    EXPECT_EQ(CodesOf(list), (QStringList{U("电气"), U("给排水"), U("其它"), U("燃气")}));
}

TEST_F(ClassificationTest, CodeListsGiveEachCodeOnceWithOtherLast)
{
    TCaCompCategory category;
    // "Pipe" and "PIPE" differ only in case and give one code, in the spelling added first. "其它"
    // is added second and still comes out last.
    for (const char* code : {"Pipe", "其它", "PIPE", "Valve"})
        category.AddItem(U(code));
    // The entry put in beforehand shows that GetCodeList replaces what the list held instead of
    // adding to it.
    QStringList codes{U("left over")};
    EXPECT_TRUE(category.GetCaCompSubClassList()->GetCodeList(&codes));
    EXPECT_EQ(codes, (QStringList{U("Pipe"), U("Valve"), U("其它")}));
    EXPECT_FALSE(category.GetCaCompSubClassList()->GetCodeList(nullptr));
}

TEST_F(ClassificationTest, LoopsPerSpeciality)
{
    TTreeProject prj;
    TCaCompSpecList& specs = prj.Specs();
    for (const char* code : {"燃气", "给排水", "电气"})
        specs.AddItem(U(code));
    specs.InitLoopList();
    auto codesOf = [](TCaBaseItemList* AList) { return AList ? CodesOf(*AList) : QStringList{U("<none>")}; };
    EXPECT_EQ(codesOf(specs.GetLoopListBySpecCode(U("电气"))), (QStringList{U("N1"), U("WL1")}));
    EXPECT_EQ(codesOf(specs.GetLoopListBySpecCode(U("燃气"))), (QStringList{U("其它")}));
    // The fallback hands out the very loop list of "其它", not a copy, so a change made through it
    // reaches the loops of "其它".
    EXPECT_EQ(specs.GetLoopListBySpecCode(U("通风空调")), specs.GetItemByCode(U("其它"))->Looplist())
        << "a speciality not in the list gives the loops of other";

    QStringList codes, paths;
    // The specialities were added as 燃气, 给排水, 电气 but come out as 电气, 给排水, 其它. 燃气 is left out
    // although it has a loop of its own, as checked above. Each code is the speciality and the
    // loop joined by a slash, with one path for each code.
    specs.GetAllLoopListRecord(codes, paths);
    EXPECT_EQ(codes, (QStringList{U("电气/N1"), U("电气/WL1"), U("给排水/J-1"), U("给排水/P-1"), U("给排水/W-1"), U("其它/其它")}))
        << "table order; a speciality outside the table gives nothing";
    EXPECT_EQ(paths.size(), codes.size());

    auto* loop = static_cast<TCaLoopList*>(specs.GetItemByCode(U("电气"))->Looplist())->GetLoop(1);
    EXPECT_EQ(specs.GetSameLoop(loop), loop);
    EXPECT_EQ(prj.FindItemByIDPath(loop->GetIDPath()), loop) << "through the tree and the speciality";
    EXPECT_EQ(prj.GetLoopList(U("燃气")), specs.GetItemByCode(U("燃气"))->Looplist());

    // Clearing empties the loop lists but keeps the list objects, so Looplist() can still be used
    // afterwards.
    specs.ClearLoopList();
    EXPECT_EQ(specs.GetItemByCode(U("电气"))->Looplist()->Count(), 0);

    // With no specialities there is no "其它" to fall back on either, so the caller gets null and
    // has to test for it.
    TCaCompSpecList none;
    EXPECT_EQ(none.GetLoopListBySpecCode(U("电气")), nullptr);
}

TEST_F(ClassificationTest, IDPathsThroughTheSpeciality)
{
    TTreeProject prj;
    TCaCompSpec* spec = prj.Specs().AddItem(U("电气"));
    spec->InitLoopList();
    const QString id = spec->GetID();
    // The ID must be a real one, or the path checks below would compare nothing of use.
    ASSERT_NE(spec->GetIDValue(), 0u);
    EXPECT_EQ(spec->FindItemByIDPath(id), spec);
    // An ID must match up to a separator or the end of the path. If the ID were 12, the path 127
    // would begin with it and still must not find the speciality.
    EXPECT_EQ(spec->FindItemByIDPath(id + U("7")), nullptr) << "the ID followed by more digits but no separator";
    auto* loops = static_cast<TCaLoopList*>(spec->Looplist());
    // A path starts with the ID of the object that is asked and then names each level below it.
    // The list is a level of its own: speciality, loop list, loop here, and tree, speciality list,
    // speciality in the next check.
    EXPECT_EQ(spec->FindItemByIDPath(id + U("\\") + loops->GetID() + U("\\") + loops->GetLoop(0)->GetID()), loops->GetLoop(0));
    EXPECT_EQ(prj.Tree->FindItemByIDPath(prj.Tree->GetID() + U("\\") + prj.Specs().GetID() + U("\\") + id), spec);
}

TEST_F(ClassificationTest, MergeAssignAndUpgrade)
{
    TCaCompSpecList source;
    // AddItem returns the new element, so one chain builds a speciality, a category and a
    // subclass. Each list on the way gets its own "其它" too.
    source.AddItem(U("电气"))->AddItem(U("调试"))->AddItem(U("系统调试"));
    source.AddItem(U("弱电"))->AddItem(U("广播"));

    TCaCompSpecList target;
    target.AddItem(U("电气"))->AddItem(U("照明"));
    // Merging works level by level. 电气 exists on both sides, so it keeps its 照明 and gains 调试 in
    // front of "其它"; 弱电 is missing in the target and is added whole.
    target.MergeProperties(&source);
    EXPECT_EQ(CodesOf(target), (QStringList{U("电气"), U("弱电"), U("其它")}));
    TCaCompSpec* electric = target.GetItemByCode(U("电气"));
    EXPECT_EQ(CodesOf(*electric->GetCaCompCategoryList()), (QStringList{U("照明"), U("调试"), U("其它")}));
    EXPECT_EQ(CodesOf(*electric->GetItemByCode(U("调试"))->GetCaCompSubClassList()), (QStringList{U("系统调试"), U("其它")}));

    // The upgrade acts inside the same speciality object, so electric is still usable: its
    // category 调试 is no longer found, and 电气调整试验 is.
    target.UpgradeFor3_0_0();
    EXPECT_EQ(electric->GetItemByCode(U("调试")), nullptr);
    EXPECT_NE(electric->GetItemByCode(U("电气调整试验")), nullptr);

    TCaCompSpecList copy;
    copy.Assign(&source);
    copy.Assign(&source);
    EXPECT_EQ(CodesOf(copy), (QStringList{U("电气"), U("弱电"), U("其它"), U("电气"), U("弱电"), U("其它")}))
        << "assigning adds copies to what the list holds";
    // Index 3 is the first speciality of the second round, after the three copied by the first.
    // Reading down to its subclasses shows that each round copies all levels.
    EXPECT_EQ(CodesOf(*copy.GetSpec(3)->GetItem(0)->GetCaCompSubClassList()), (QStringList{U("系统调试"), U("其它")}));
}

TEST_F(ClassificationTest, OwnersOfTheLevels)
{
    TCaCompSpecList list;
    TCaCompSpec* spec = list.AddItem(U("消防"));
    TCaCompCategory* category = spec->AddItem(U("喷淋"));
    TCaCompSubClass* sub = category->AddItem(U("喷头"));
    // An element is owned by the list that holds it, and that list by the element above, so each
    // step up the tree passes two owners.
    EXPECT_EQ(category->GetOwner(), spec->GetCaCompCategoryList());
    EXPECT_EQ(spec->GetCaCompCategoryList()->GetOwner(), spec);
    EXPECT_EQ(category->GetCaCompSubClassList()->GetOwner(), category);
    EXPECT_EQ(spec->Looplist()->GetOwner(), spec);
    EXPECT_EQ(static_cast<TCaLoopList*>(spec->Looplist())->GetSpec(), U("消防"));
    EXPECT_EQ(category->GetOwnerCompSpec(), U("消防"));
    EXPECT_EQ(sub->GetOwnerCategory(), U("喷淋"));
    EXPECT_EQ(sub->GetOwnerCompSpec(), U("消防"));
    // Without an owner there is no speciality to report, and the result is an empty string instead
    // of a failure.
    TCaCompSubClass loose;
    EXPECT_EQ(loose.GetOwnerCompSpec(), QString());
    EXPECT_TRUE(spec->GetVisible());
}

TEST_F(ClassificationTest, CopyingIntoAnotherProjectMakesEachLevelOnce)
{
    TTreeProject src;
    TTreeProject dst;
    TCaCompSubClass* sub = src.Specs().AddItem(U("电气"))->AddItem(U("照明"))->AddItem(U("灯具"));

    auto* copied = dynamic_cast<TCaCompSubClass*>(sub->AddToProject(&dst, nullptr, nullptr));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetCode(), U("灯具"));
    EXPECT_EQ(dst.Tree->GetSameCompSubClass(U("电气"), U("照明"), U("灯具")), copied);
    // No "其它" appears beside 电气, because the destination takes the speciality through the list's
    // Add and not through AddItem, which would create one.
    EXPECT_EQ(CodesOf(dst.Specs()), (QStringList{U("电气")})) << "the copy brings only what it copies";
    EXPECT_EQ(sub->AddToProject(&dst, nullptr, nullptr), copied) << "the counterpart is recorded";

    // A second subclass finds the category already there.
    TCaCompSubClass* other = src.Specs().GetItemByCode(U("电气"))->GetItemByCode(U("照明"))->AddItem(U("开关"));
    dst.ClearMark();
    EXPECT_NE(other->AddToProject(&dst, nullptr, nullptr), nullptr);
    TCaCompSpec* copiedSpec = dst.Tree->GetSameCompSpec(U("电气"));
    EXPECT_EQ(CodesOf(*copiedSpec->GetCaCompCategoryList()), (QStringList{U("照明"), U("其它")}))
        << "the speciality came as a copy with its categories, each code once";
    // 开关 stands behind "其它": a subclass copied into an existing category goes to the end, while
    // AddItem would have put it in front.
    EXPECT_EQ(CodesOf(*dst.Tree->GetSameCompCategory(U("电气"), U("照明"))->GetCaCompSubClassList()),
              (QStringList{U("灯具"), U("其它"), U("开关")}));

    // Without a project to take the speciality nothing is made.
    TCaCompSpecList loose;
    // The speciality is in a list that belongs to no project, so it has nothing to hand its copy
    // to the destination and returns null.
    EXPECT_EQ(loose.AddItem(U("弱电"))->AddToProject(&dst, nullptr, nullptr), nullptr);
    TCaCompSpec* spec = src.Specs().GetItemByCode(U("电气"));
    TTestItem stranger;
    EXPECT_EQ(spec->AddToProject(&dst, nullptr, &stranger), nullptr);
}

TEST_F(ClassificationTest, TreeWithLoopsAndAnEmptySpecialityReadsBackEqual)
{
    TTreeProject prj;
    TCaCompSpecList& specs = prj.Specs();
    TCaCompSpec* electric = specs.AddItem(U("电气"));
    electric->InitLoopList();
    // The code contains the characters that XML reserves, so the round trip also covers escaping:
    // < & > are written as &lt; &amp; &gt; and must be read back unchanged.
    electric->AddItem(U("照明"))->AddItem(U("灯具 <A&B>"));
    // This speciality gets neither loops nor categories. It must still write an empty LoopList
    // element and read back with no loops, not with the default ones.
    specs.AddItem(U("燃气"));
    const QByteArray first = Written(&specs);
    EXPECT_TRUE(first.startsWith("<SpecList Code=\"\" ID=\"")) << first.constData();
    EXPECT_TRUE(first.contains(QString(U("<Spec Code=\"燃气\" ID=\"") + specs.GetItemByCode(U("燃气"))->GetID() +
                                       U("\"><LoopList/></Spec>")).toUtf8()))
        << first.constData();
    EXPECT_TRUE(first.contains("Code=\"WL1\"")) << first.constData();
    EXPECT_TRUE(first.contains(U("<SubClass Code=\"灯具 &lt;A&amp;B&gt;\"></SubClass>").toUtf8())) << first.constData();

    // Reading goes into a second project, so the ID-path index checked below holds nothing from
    // the first.
    TTreeProject again;
    SAXReadBytes(first, &again.Specs());
    TCaCompSpecList& read = again.Specs();
    // Comparing the bytes covers order, codes, IDs and loops at once; the checks after it look at
    // the objects themselves.
    EXPECT_EQ(Written(&read), first);
    EXPECT_EQ(read.GetID(), specs.GetID());
    EXPECT_EQ(CodesOf(read), CodesOf(specs));
    EXPECT_EQ(read.GetItemByCode(U("燃气"))->Looplist()->Count(), 0);
    EXPECT_EQ(CodesOf(*read.GetItemByCode(U("电气"))->Looplist()), (QStringList{U("N1"), U("WL1")}));
    TCaCompSpec* readElectric = read.GetItemByCode(U("电气"));
    EXPECT_EQ(again.Hash().ValueOf(readElectric->GetIDPath()), readElectric) << "read specialities enter the ID-path index";
    EXPECT_EQ(readElectric->GetItemByCode(U("照明"))->GetItem(0)->GetOwnerCompSpec(), U("电气"));
}

TEST_F(ClassificationTest, DamagedSpecListsAreRefusedWithTheReadersError)
{
    struct TCase {
        const char* Name;
        QByteArray Text;
        int Specs;
    };
    // Specs is the count left after the error. A speciality without code never enters the list, so
    // 0 remain; in the other two cases speciality A was already in it when the reader failed, so 1
    // remains.
    const TCase cases[] = {
        {"a speciality without code", "<SpecList Code=\"\" ID=\"3\"><Spec ID=\"4\"></Spec></SpecList>", 0},
        {"a category without code", "<SpecList Code=\"\" ID=\"3\"><Spec Code=\"A\" ID=\"4\"><Category/></Spec></SpecList>", 1},
        {"malformed", "<SpecList Code=\"\" ID=\"3\"><Spec Code=\"A\" ID=\"4\">", 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTreeProject prj;
        EXPECT_THROW(SAXReadBytes(c.Text, &prj.Specs()), EXMLError);
        EXPECT_EQ(prj.Specs().Count(), c.Specs) << "what was read before stays";
    }
    // Unknown elements are skipped; a missing ID gives a new one.
    TTreeProject prj;
    // The list has no ID and the speciality has "x", which is not a number. Both must end up with
    // a usable ID, and the unknown elements at both levels must not stop the reading.
    SAXReadBytes("<SpecList Code=\"\"><Other/><Spec Code=\"A\" ID=\"x\"><Note/></Spec></SpecList>", &prj.Specs());
    ASSERT_EQ(prj.Specs().Count(), 1);
    EXPECT_NE(prj.Specs().GetID(), U("0"));
    EXPECT_NE(prj.Specs().GetSpec(0)->GetIDValue(), 0u);
}

TEST_F(ClassificationTest, SubClassListElementReadsBackEqual)
{
    TCaCompSubClassList list;
    list.SetCode(U("L"));
    list.AddItem(U("Valve"));
    const QByteArray first = Written(&list);
    // Unlike SpecList, this list writes no ID, and its subclasses use the short closed form.
    EXPECT_EQ(first, U("<SubClassList Code=\"L\"><SubClass Code=\"Valve\"/><SubClass Code=\"其它\"/></SubClassList>").toUtf8());
    TCaCompSubClassList again;
    SAXReadBytes(first, &again);
    EXPECT_EQ(Written(&again), first);
    // A node name passed in replaces the default element name; the first six characters are
    // "<Subs" and the space before the attributes.
    EXPECT_EQ(Written(&again, U("Subs")).left(6), QByteArray("<Subs "));
}
