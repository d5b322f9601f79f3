// The one-key grid rows: texts written through to a bound set only when they change, and the
// row list's refusals, appends and order.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "Drawing/recognition/unCaOneKeyEquip.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

using TSetter = void (TCaOneKeyEquip::*)(const QString&);
using TRowGetter = QString (TCaOneKeyEquip::*)() const;
using TSetGetter = QString (TCaComponentSet::*)() const;
using TSetSetter = void (TCaComponentSet::*)(const QString&);

// Describes one text by four member pointers, a writer and a reader on the row and the same pair
// on the set, so that one loop body can test every field in the table.
struct TTextCase {
    const char* Name;
    TSetter RowSet;
    TRowGetter RowGet;
    TSetSetter SetSet;
    TSetGetter SetGet;
};

// A text that a row passes on to its set needs an entry here to be covered by the loops below.
const TTextCase KTexts[] = {
    {"Name", &TCaOneKeyEquip::SetName, &TCaOneKeyEquip::GetName, &TCaComponentSet::SetName, &TCaComponentSet::GetName},
    {"CompModel", &TCaOneKeyEquip::SetCompModel, &TCaOneKeyEquip::GetCompModel, &TCaComponentSet::SetCompModel,
     &TCaComponentSet::GetCompModel},
    {"InstallHeight", &TCaOneKeyEquip::SetInstallHeight, &TCaOneKeyEquip::GetInstallHeight,
     &TCaComponentSet::SetInstallHeight, &TCaComponentSet::GetInstallHeight},
    {"InstallPosition", &TCaOneKeyEquip::SetInstallPosition, &TCaOneKeyEquip::GetInstallPosition,
     &TCaComponentSet::SetInstallPosition, &TCaComponentSet::GetInstallPosition},
};

// Binding copies the set's four texts into the row and keeps a pointer to the set.
TEST(OneKeyEquip, BindingTakesTheSetsTextsAndLeavesTheRelationFlag)
{
    // The set lives on the stack and is declared before the row, so the row must not delete it and
    // never outlives it.
    TCaComponentSet set;
    set.SetName(QStringLiteral("荧光灯"));
    set.SetCompModel(QStringLiteral("YG2-1"));
    set.SetInstallHeight(QStringLiteral("2800"));
    set.SetInstallPosition(QStringLiteral("吸顶"));
    TCaOneKeyEquip row;
    row.SetPictureName(QStringLiteral("双管灯"));
    row.SetEntName(QStringLiteral("LAMP"));
    row.SetCompSet(&set);
    EXPECT_EQ(row.CompSet(), &set);
    // SetCompSet alone does not mark the row as related; that flag is left to the code which does
    // the binding.
    EXPECT_FALSE(row.FIsRelation);
    EXPECT_EQ(row.GetName(), QStringLiteral("荧光灯"));
    EXPECT_EQ(row.GetCompModel(), QStringLiteral("YG2-1"));
    EXPECT_EQ(row.GetInstallHeight(), QStringLiteral("2800"));
    EXPECT_EQ(row.GetInstallPosition(), QStringLiteral("吸顶"));
    EXPECT_EQ(row.GetPictureName(), QStringLiteral("双管灯")) << "the legend name is the row's own";
    EXPECT_EQ(row.GetEntName(), QStringLiteral("LAMP"));
}

TEST(OneKeyEquip, ChangedTextsAloneReachTheBoundSet)
{
    for (const TTextCase& c : KTexts) {
        SCOPED_TRACE(c.Name);
        TCaComponentSet set;
        (set.*c.SetSet)(QStringLiteral("a"));
        TCaOneKeyEquip row;
        row.SetCompSet(&set);
        // The steps below depend on the row starting with "a", hence a check that stops the test.
        ASSERT_EQ((row.*c.RowGet)(), QStringLiteral("a"));
        // The set changed elsewhere: writing the row's own text again must not reach it.
        (set.*c.SetSet)(QStringLiteral("elsewhere"));
        (row.*c.RowSet)(QStringLiteral("a"));
        // A new text is compared with the row's own, not with the set's. The row already held "a",
        // so nothing was passed on; a comparison with the set would have overwritten "elsewhere".
        EXPECT_EQ((set.*c.SetGet)(), QStringLiteral("elsewhere"));
        (row.*c.RowSet)(QStringLiteral("b"));
        // "b" differs from the row's "a", so it goes into the row and through to the set,
        // replacing what was written there elsewhere.
        EXPECT_EQ((row.*c.RowGet)(), QStringLiteral("b"));
        EXPECT_EQ((set.*c.SetGet)(), QStringLiteral("b"));
        // Exact comparison: a case change is a change.
        (row.*c.RowSet)(QStringLiteral("B"));
        EXPECT_EQ((set.*c.SetGet)(), QStringLiteral("B"));
    }
}

TEST(OneKeyEquip, AnUnboundRowKeepsItsTexts)
{
    TCaOneKeyEquip row;
    // Each field gets its own name as text, so a writer that stored into another field would show
    // at once.
    for (const TTextCase& c : KTexts) {
        (row.*c.RowSet)(QString::fromLatin1(c.Name));
        EXPECT_EQ((row.*c.RowGet)(), QString::fromLatin1(c.Name));
    }
    EXPECT_EQ(row.CompSet(), nullptr);
    // The published properties reach the same writers.
    QVariant v;
    // SetProp and GetProp return 0 when they succeed. "M2" replaces the "CompModel" that the loop
    // left in the row.
    ASSERT_EQ(row.SetProp(QStringLiteral("CompModel"), QStringLiteral("M2")), 0);
    ASSERT_EQ(row.GetProp(QStringLiteral("CompModel"), v), 0);
    EXPECT_EQ(v.toString(), QStringLiteral("M2"));
    ASSERT_EQ(row.SetProp(QStringLiteral("EntName"), QStringLiteral("EntName")), 0);
    ASSERT_EQ(row.GetProp(QStringLiteral("EntName"), v), 0);
    EXPECT_EQ(v.toString(), QStringLiteral("EntName"));
}

// Turns the list into block names in list order, so a whole order can be compared in one line.
QStringList EntNames(const TCaOneKeyEquipList& AList)
{
    QStringList names;
    for (int i = 0; i < AList.Count(); ++i)
        names << AList.GetEquip(i)->GetEntName();
    return names;
}

// The row belongs to the caller until a list takes it over.
std::unique_ptr<TCaOneKeyEquip> Row(const char* AEntName)
{
    auto row = std::make_unique<TCaOneKeyEquip>();
    row->SetEntName(QString::fromLatin1(AEntName));
    return row;
}

TEST(OneKeyEquipList, AddAndInsertTakeRowsOnly)
{
    TCaOneKeyEquipList list;
    // The cast picks the overload for plain pointers; a bare nullptr would fit the one for
    // unique_ptr as well.
    EXPECT_EQ(list.Add(static_cast<TObject*>(nullptr)), -1);
    // This object is on the stack, so a refusal must also mean that the list does not take
    // ownership of it.
    TCaBaseItem other;
    EXPECT_EQ(list.Add(&other), -1);
    list.Insert(0, &other);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Add(Row("A")), 0);
    EXPECT_EQ(list.Add(Row("B")), 1);

    // The cases build on one another, so their order counts. Index 2 equals the count and appends,
    // and so do 8, which is past the end, and -1. Index 0 puts the row in front, and 3 puts "G"
    // before "C", the row that stood there.
    struct TCase {
        int Index;
        const char* Row;
        QStringList Expected;
    } const cases[] = {
        {2, "C", {"A", "B", "C"}},
        {8, "D", {"A", "B", "C", "D"}},
        {-1, "E", {"A", "B", "C", "D", "E"}},
        {0, "F", {"F", "A", "B", "C", "D", "E"}},
        {3, "G", {"F", "A", "B", "G", "C", "D", "E"}},
    };
    for (const TCase& c : cases) {
        list.Insert(c.Index, Row(c.Row));
        EXPECT_EQ(EntNames(list), c.Expected) << c.Index;
    }
    // Reading just before the start or just past the end gives null.
    EXPECT_EQ(list.GetItem(-1), nullptr);
    EXPECT_EQ(list.GetItem(list.Count()), nullptr);
    // Row 0 is "F", which came in through Insert, so inserting also makes the list the row's
    // owner.
    EXPECT_EQ(list.GetEquip(0)->GetOwner(), &list);
}

TEST(OneKeyEquipList, RemoveExtractMoveClearAndSort)
{
    TCaOneKeyEquipList list;
    // Clearing a list that has never held a row is allowed.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    for (const char* n : {"A", "B", "C", "D"})
        list.Add(Row(n));
    TCaOneKeyEquip stranger;
    // An object that is not in the list gives -1 and changes nothing.
    EXPECT_EQ(list.Remove(&stranger), -1);
    EXPECT_EQ(list.Count(), 4);
    // Remove answers with the index the row had, here 1 for "B".
    EXPECT_EQ(list.Remove(list.GetItem(1)), 1);
    EXPECT_EQ(EntNames(list), QStringList({"A", "C", "D"}));
    // Extract takes the row out without destroying it, so the caller owns it from here on.
    std::unique_ptr<TObject> taken(list.Extract(list.GetItem(0)));
    ASSERT_TRUE(taken);
    EXPECT_EQ(static_cast<TCaOneKeyEquip*>(taken.get())->GetEntName(), QStringLiteral("A"));
    // "C" and "D" are left, and moving index 0 to 1 makes them "D", "C". That is out of
    // alphabetical order, so the Sort below would show if it did move rows.
    list.Move(0, 1);
    EXPECT_EQ(EntNames(list), QStringList({"D", "C"}));
    list.Sort({QStringLiteral("EntName")}, {0});
    EXPECT_EQ(EntNames(list), QStringList({"D", "C"})) << "rows keep the dialog's order";
    // An index past the end is ignored.
    list.Delete(7);
    EXPECT_EQ(list.Count(), 2);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(OneKeyEquip, TheRowsChildListTakesAnyObjectButNil)
{
    TCaOneKeyEquip row;
    EXPECT_EQ(row.Add(static_cast<TObject*>(nullptr)), -1);
    EXPECT_EQ(row.Add(std::make_unique<TCaBaseItem>()), 0);
    // The row's own child list accepts another row as well as a base item, and a negative index
    // appends: the new child is found at index 1.
    row.Insert(-3, std::make_unique<TCaOneKeyEquip>());
    EXPECT_EQ(row.Count(), 2);
    EXPECT_TRUE(dynamic_cast<TCaOneKeyEquip*>(row.GetItem(1)));
}

} // namespace
