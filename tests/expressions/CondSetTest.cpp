/*
 * Checks options, which are lists of code and name pairs, the sorted list that holds them, and
 * sets of named conditions. A condition can offer the names of the option that bears its own name,
 * which it looks up in the global SysOptionList. Options, option lists and condition sets own what
 * they hold, and derived classes can supply their own items through CreateOptItem and CreateCond.
 * The tests also fix how each container answers bad input: with a return code, an empty text, null
 * or an exception.
 */
#include "TestSupport.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The names in list order, so one comparison checks both the content and the sorting.
QStringList OptionNames(const TOptionList& list)
{
    QStringList names;
    for (int i = 0; i < list.Count(); ++i)
        names << list.GetItem(i)->GetName();
    return names;
}

// Each condition as "name=value", in the order of the set.
QStringList CondTexts(const TCondSet& set)
{
    QStringList texts;
    for (int i = 0; i < set.Count(); ++i)
        texts << set.GetCondText(i);
    return texts;
}

// Runs the callable and returns the text of the assertion it raised. The fixed text at the end
// differs from the expected messages, so a check that did not raise is easy to recognise.
// Exceptions of other types pass through and fail the test.
template <class F> QString AssertionMessage(F&& f)
{
    try {
        f();
    } catch (const EAssertionFailed& e) {
        return e.Message();
    }
    return QStringLiteral("<nothing raised>");
}

// Puts a system option list in place for one test and takes it away afterwards.
struct SysOptionListScope {
    SysOptionListScope() { SysOptionList = std::make_unique<TOptionList>(); }
    // Leaves the global pointer null again, also when a failed assertion ends the test early.
    ~SysOptionListScope() { SysOptionList.reset(); }
};

} // namespace

TEST(OptionItem, RefusesAnEmptyCode)
{
    EXPECT_EQ(AssertionMessage([] { TOptionItem item(QString(), QStringLiteral("x")); }), U("选项子项的编码不能为空"));
    TOptionItem item(QStringLiteral("c"), QString());
    // The refused change leaves the old code in place, as the next check shows. The name has no
    // such rule and may be empty.
    EXPECT_EQ(AssertionMessage([&] { item.SetCode(QString()); }), U("选项子项的编码不能为空"));
    EXPECT_EQ(item.GetCode(), QStringLiteral("c"));
    item.SetName(QString());
    EXPECT_EQ(item.GetName(), QString());
}

TEST(Option, AddsLooksUpAndTranslates)
{
    // The braces are needed: with round brackets, TOption o(QString()) would declare a function
    // and nothing would be raised.
    EXPECT_EQ(AssertionMessage([] { TOption o{QString()}; }), U("选项名称不能为空"));

    TOption opt(U("单位列表"));
    // AddItem returns the index of the new item. An empty code gives -2 and a code that is already
    // there gives -1, and in both cases the option stays as it was.
    EXPECT_EQ(opt.AddItem(QStringLiteral("m"), U("米")), 0);
    EXPECT_EQ(opt.AddItem(QStringLiteral("M"), U("兆")), 1); // codes compare exactly
    EXPECT_EQ(opt.AddItem(QStringLiteral("t"), U("米")), 2); // names may repeat
    EXPECT_EQ(opt.AddItem(QString(), QStringLiteral("x")), -2);
    EXPECT_EQ(opt.AddItem(QStringLiteral("m"), QStringLiteral("other")), -1);
    ASSERT_EQ(opt.Count(), 3);
    EXPECT_EQ(opt.Code2Name(QStringLiteral("m")), U("米")); // unchanged by the refused add

    // An unknown code gives index -1 and an empty name. "T" is not found although "t" exists.
    struct Case { const char* code; int index; const char* name; };
    const Case cases[] = {{"m", 0, "米"}, {"M", 1, "兆"}, {"t", 2, "米"}, {"T", -1, ""}, {"", -1, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(opt.IndexOf(U(c.code)), c.index) << c.code;
        EXPECT_EQ(opt.Code2Name(U(c.code)), U(c.name)) << c.code;
    }
    EXPECT_EQ(opt.Name2Code(U("米")), QStringLiteral("m")); // the first of equal names
    EXPECT_EQ(opt.Name2Code(U("吨")), QString());

    EXPECT_EQ(opt.GetOptItem(1)->GetCode(), QStringLiteral("M"));
    // An index outside raises here, whereas TOptionList::GetItem answers null for one.
    EXPECT_THROW(opt.GetOptItem(3), EListError);
    EXPECT_THROW(opt.GetOptItem(-1), EListError);

    opt.DelItem(QStringLiteral("M"));
    // Deleting an unknown code does nothing. The deletion before it closes the gap, so "t" moves
    // from index 2 to 1.
    opt.DelItem(QStringLiteral("nothing"));
    EXPECT_EQ(opt.Count(), 2);
    EXPECT_EQ(opt.IndexOf(QStringLiteral("t")), 1);
    opt.Clear();
    EXPECT_EQ(opt.Count(), 0);
}

TEST(Option, CodeAndNameListsAppendAndCountWhatTheListHolds)
{
    TOption opt(QStringLiteral("o"));
    opt.AddItem(QStringLiteral("a"), QStringLiteral("A"));
    opt.AddItem(QStringLiteral("b"), QStringLiteral("B"));
    opt.AddItem(QStringLiteral("c"), QStringLiteral("C"));
    QStringList names{QStringLiteral("x"), QStringLiteral("y")};
    // The result is the length of the whole list after appending, not the number of names added: 2
    // that were there plus 3 make 5.
    EXPECT_EQ(opt.GetNameList(names), 5);
    EXPECT_EQ(names, (QStringList{"x", "y", "A", "B", "C"}));
    QStringList codes;
    EXPECT_EQ(opt.GetCodeList(codes), 3);
    EXPECT_EQ(codes, (QStringList{"a", "b", "c"}));
}

namespace {
// An option whose codes and names compare without regard to ASCII case, with its own items.
class TTaggedItem : public TOptionItem {
public:
    using TOptionItem::TOptionItem;
};
// Overriding the two Format methods changes how codes and names are compared, not how they are
// stored: Name2Code still returns "ab" in its original case.
class TCaseFreeOption : public TOption {
public:
    using TOption::TOption;
    QString FormatCode(const QString& text) const override { return UpperCaseAscii(text); }
    QString FormatName(const QString& text) const override { return UpperCaseAscii(text); }
    // AddItem makes its items through this method, so a derived option decides their class.
    std::unique_ptr<TOptionItem> CreateOptItem(const QString& code, const QString& name) override
    {
        return std::make_unique<TTaggedItem>(code, name);
    }
};
} // namespace

TEST(Option, DerivedOptionComparesInItsOwnFormAndMakesItsOwnItems)
{
    TCaseFreeOption opt(QStringLiteral("o"));
    EXPECT_EQ(opt.AddItem(QStringLiteral("ab"), QStringLiteral("Name")), 0);
    // Both codes become "AB" for the comparison, so the second one counts as already present.
    EXPECT_EQ(opt.AddItem(QStringLiteral("AB"), QStringLiteral("x")), -1);
    EXPECT_EQ(opt.IndexOf(QStringLiteral("aB")), 0);
    EXPECT_EQ(opt.Name2Code(QStringLiteral("NAME")), QStringLiteral("ab"));
    // The cast succeeds just for an item made by the override.
    EXPECT_NE(dynamic_cast<TTaggedItem*>(opt.GetOptItem(0)), nullptr);
}

// Names are ordered and compared by their upper-case form but kept as they were given.
TEST(OptionList, KeepsOptionsSortedByUpperCaseNames)
{
    TOptionList list;
    EXPECT_EQ(list.GetVer(), QString());
    EXPECT_EQ(list.IndexOf(QStringLiteral("a")), -1);
    ASSERT_NE(list.AddItem(QStringLiteral("b")), nullptr);
    ASSERT_NE(list.AddItem(QStringLiteral("A")), nullptr);
    ASSERT_NE(list.AddItem(QStringLiteral("c")), nullptr);
    EXPECT_EQ(OptionNames(list), (QStringList{"A", "b", "c"}));

    TOption* abc = list.AddItem(QStringLiteral("ABC"));
    ASSERT_NE(abc, nullptr);
    // Equal to "ABC" apart from case, so it is refused with null, as is an empty name.
    EXPECT_EQ(list.AddItem(QStringLiteral("abc")), nullptr);
    EXPECT_EQ(list.AddItem(QString()), nullptr);
    EXPECT_EQ(list.GetItemByName(QStringLiteral("Abc")), abc);
    EXPECT_EQ(OptionNames(list), (QStringList{"A", "ABC", "b", "c"})); // a prefix sorts first
    // "_" lies between the upper- and lower-case letters: the upper-case form decides.
    list.AddItem(QStringLiteral("_"));
    // "_" is U+005F, above "C" (U+0043) and below "c" (U+0063). Compared as written it would stand
    // before "b"; in upper-case form it comes last.
    EXPECT_EQ(OptionNames(list), (QStringList{"A", "ABC", "b", "c", "_"}));

    EXPECT_EQ(list.GetItem(5), nullptr);
    EXPECT_EQ(list.GetItem(-1), nullptr);
    list.Delete(9); // outside: nothing
    // Deletes "b", since names are found without regard to case. The next call then removes "A" at
    // index 0.
    list.DelItem(QStringLiteral("B"));
    list.Delete(0);
    EXPECT_EQ(OptionNames(list), (QStringList{"ABC", "c", "_"}));
    EXPECT_EQ(list.IndexOf(QStringLiteral("_")), 2);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// The order of Chinese names is that of their UTF-16 code units, not of pronunciation or strokes.
// Insertion and search have to agree on it, because a binary search in a list sorted otherwise
// would miss names.
TEST(OptionList, ChineseNamesSortByCodeUnitsAndAreFoundByBinarySearch)
{
    // Code units: 楼 U+697C, 单 U+5355, 门 U+95E8, 窗 U+7A97, 垂 U+5782, 水 U+6C34.
    const QStringList names{U("楼层性质列表"), U("单位列表"), U("门名称列表"), U("窗名称列表"),
                            U("垂直敷设方式"), U("水平敷设方式")};
    TOptionList list;
    for (const QString& n : names)
        ASSERT_NE(list.AddItem(n), nullptr) << n.toStdString();
    // The expected order is computed with CompareStr. The check for the first name below does not
    // depend on that function: 单 has the lowest code unit of the six.
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return CompareStr(a, b) < 0; });
    EXPECT_EQ(OptionNames(list), sorted);
    EXPECT_EQ(OptionNames(list).first(), U("单位列表"));
    for (const QString& n : names)
        EXPECT_EQ(list.GetItemByName(n)->GetName(), n);
    // The beginning of an existing name is not a match; the whole name has to be equal.
    EXPECT_EQ(list.GetItemByName(U("单位")), nullptr);
}

TEST(OptionList, InsertSortedRefusesAnEqualNameAndLeavesTheOptionWithTheCaller)
{
    TOptionList list;
    list.AddItem(QStringLiteral("m"));
    // Differs from the "m" in the list by case alone, so it counts as the same name.
    auto dup = std::make_unique<TOption>(QStringLiteral("M"));
    // The pointer is passed without giving up ownership. As the option is refused, dup remains its
    // owner and frees it.
    EXPECT_EQ(list.InsertSorted(dup.get()), -1);
    auto first = std::make_unique<TOption>(QStringLiteral("a"));
    // An accepted option changes hands. It goes in at 0 and pushes "m" to 1, which is why "z"
    // lands at 2.
    EXPECT_EQ(list.InsertSorted(std::move(first)), 0);
    auto last = std::make_unique<TOption>(QStringLiteral("z"));
    EXPECT_EQ(list.InsertSorted(std::move(last)), 2);
    EXPECT_EQ(OptionNames(list), (QStringList{"a", "m", "z"}));
}

TEST(Cond, AssignsAndReadsPropertiesByName)
{
    TCond a;
    a.SetName(QStringLiteral("ClassName"));
    a.SetValue(QStringLiteral("TCaCompParam"));
    a.SetDefValue(QStringLiteral("TCaComponent"));
    TCond b;
    // Copies the name, the value and the default value.
    b.Assign(&a);
    EXPECT_EQ(b.CondText(), QStringLiteral("ClassName=TCaCompParam"));
    EXPECT_EQ(b.GetDefValue(), QStringLiteral("TCaComponent"));
    TCondSet notACond(QStringLiteral("x"), QStringLiteral("y"));
    // An object of another class is ignored without an error, and the earlier content stays.
    b.Assign(&notACond);
    EXPECT_EQ(b.GetName(), QStringLiteral("ClassName"));

    EXPECT_EQ(b.ClassName(), QStringLiteral("TCond"));
    // Property names are found without regard to case, here and in the calls below.
    EXPECT_TRUE(b.HasProperty(QStringLiteral("defvalue")));
    EXPECT_FALSE(b.HasProperty(QStringLiteral("Code")));
    EXPECT_EQ(b.GetPropInfo(QStringLiteral("Value")).DataType, pkUString);
    QVariant v;
    // The property calls return 0 for success, so an unknown name has to give something else.
    ASSERT_EQ(b.GetEditProp(QStringLiteral("VALUE"), v), 0);
    EXPECT_EQ(v.toString(), QStringLiteral("TCaCompParam"));
    EXPECT_EQ(b.SetProp(QStringLiteral("Value"), QStringLiteral("m")), 0);
    EXPECT_EQ(b.GetValue(), QStringLiteral("m"));
    EXPECT_NE(b.GetProp(QStringLiteral("Nothing"), v), 0);
}

// Follows the lookup through its three outcomes: no global list, an option found, and no option of
// that name.
TEST(Cond, OffersTheNamesOfTheSystemOptionOfItsName)
{
    TCond cond;
    cond.SetName(QStringLiteral("unitlist"));
    QStringList names{QStringLiteral("old")};
    // Without a system option list the answer is 0, and the names passed in are left as they are.
    EXPECT_EQ(cond.GetOptionNameList(names), 0); // no system option list
    {
        SysOptionListScope scope;
        // Written with other capitals than the condition's name, and still found.
        TOption* opt = SysOptionList->AddItem(QStringLiteral("UnitList"));
        opt->AddItem(QStringLiteral("m"), QStringLiteral("meter"));
        opt->AddItem(QStringLiteral("kg"), QStringLiteral("kilogram"));
        // Counts the whole list: "old" plus the two names appended to it.
        EXPECT_EQ(cond.GetOptionNameList(names), 3);
        EXPECT_EQ(names, (QStringList{"old", "meter", "kilogram"}));
        cond.SetName(QStringLiteral("Other"));
        // 0 stands for no option found, even though the list still holds three names, so the
        // result cannot be used as the length in this case.
        EXPECT_EQ(cond.GetOptionNameList(names), 0);
        EXPECT_EQ(names.size(), 3);
    }
}

// Names are unique in a set and compare with their case, for the calls that create a condition
// from texts.
TEST(CondSet, AddsInsertsAndFindsConditionsByExactName)
{
    TCondSet set(QStringLiteral("PreCond"), U("精度条件"));
    EXPECT_EQ(set.GetCode(), QStringLiteral("PreCond"));
    EXPECT_EQ(set.ClassName(), QStringLiteral("TCondSet"));
    EXPECT_EQ(set.AddCond(QStringLiteral("A"), QString(), QStringLiteral("d")), 0);
    EXPECT_EQ(set.AddCond(QStringLiteral("a"), QStringLiteral("2"), QString()), 1); // case matters
    EXPECT_EQ(set.AddCond(QStringLiteral("A"), QStringLiteral("x"), QString()), -1);
    EXPECT_EQ(set.InsertCond(0, QStringLiteral("B"), QStringLiteral("3"), QString()), 0);
    // An index of -1 appends, and so does an index equal to the count, as in the next call. The
    // result is the position actually taken.
    EXPECT_EQ(set.InsertCond(-1, QStringLiteral("C"), QStringLiteral("4"), QString()), 3);
    EXPECT_EQ(set.InsertCond(4, QStringLiteral("D"), QStringLiteral("5"), QString()), 4);
    // Inserting is refused for a name that is present, just like adding, whatever the position.
    EXPECT_EQ(set.InsertCond(1, QStringLiteral("a"), QStringLiteral("x"), QString()), -1);
    EXPECT_EQ(CondTexts(set), (QStringList{"B=3", "A=", "a=2", "C=4", "D=5"}));

    EXPECT_EQ(set.IndexOfName(QStringLiteral("a")), 2);
    EXPECT_EQ(set.IndexOfName(QStringLiteral("c")), -1);
    EXPECT_EQ(set.GetCondValue(QStringLiteral("a")), QStringLiteral("2"));
    EXPECT_EQ(set.GetCondDefValue(QStringLiteral("A")), QStringLiteral("d"));
    // An unknown name and an empty value look the same here; IndexOfName tells them apart.
    EXPECT_EQ(set.GetCondValue(QStringLiteral("none")), QString());
    EXPECT_TRUE(set.SetCondValue(QStringLiteral("A"), QStringLiteral("1")));
    EXPECT_FALSE(set.SetCondValue(QStringLiteral("none"), QStringLiteral("1")));
    EXPECT_EQ(set.GetCondNameByIndex(1), QStringLiteral("A"));
    EXPECT_EQ(set.GetCondValByIndex(1), QStringLiteral("1"));
    // One index before the first and one after the last of the five conditions. Reading by index
    // gives empty texts or null, whereas Delete and Move raise an error for such an index.
    for (int outside : {-1, 5}) {
        EXPECT_EQ(set.GetCondNameByIndex(outside), QString());
        EXPECT_EQ(set.GetCondValByIndex(outside), QString());
        EXPECT_EQ(set.GetCondText(outside), QString());
        EXPECT_EQ(set.GetItem(outside), nullptr);
    }
    set.DelCond(QStringLiteral("a"));
    set.DelCond(QStringLiteral("none"));
    EXPECT_EQ(CondTexts(set), (QStringList{"B=3", "A=1", "C=4", "D=5"}));

    // Every value is replaced by its default, so those without one become empty. "A" was added
    // with the default "d".
    set.ReSetToDefVal();
    EXPECT_EQ(CondTexts(set), (QStringList{"B=", "A=d", "C=", "D="}));
}

namespace {
// A condition that records the values written through SetValue.
class TTracingCond : public TCond {
public:
    void SetValue(const QString& Value) override
    {
        Written << Value;
        TCond::SetValue(Value);
    }
    QStringList Written;
};
// Hands out tracing conditions wherever the set creates its own, so the tests can see which path a
// value took.
class TTracingCondSet : public TCondSet {
public:
    using TCondSet::TCondSet;
    std::unique_ptr<TCond> CreateCond() override { return std::make_unique<TTracingCond>(); }
};
// Gives null when the index is outside or the condition is of another class.
TTracingCond* Traced(const TCondSet& set, int i) { return dynamic_cast<TTracingCond*>(set.GetItem(i)); }
} // namespace

// Two ways lead a value into a condition: adding, changing and resetting go through the virtual
// SetValue, while Assign copies the fields directly.
TEST(CondSet, WritesValuesThroughSetValueAndAssignsWithItsOwnConditions)
{
    TTracingCondSet set(QStringLiteral("c"), QStringLiteral("n"));
    set.AddCond(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("0"));
    set.SetCondValue(QStringLiteral("A"), QStringLiteral("2"));
    set.ReSetToDefVal();
    ASSERT_NE(Traced(set, 0), nullptr);
    // "1" comes from adding, "2" from the change and "0" from the reset to the default value.
    EXPECT_EQ(Traced(set, 0)->Written, (QStringList{"1", "2", "0"}));

    TCondSet src(QStringLiteral("Color"), U("颜色"));
    src.AddCond(QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("9"));
    src.AddCond(QStringLiteral("Y"), QStringLiteral("2"), QString());
    // Assign replaces everything: code, name and the conditions, so "A" is gone afterwards. The
    // source holds plain conditions, but the copies are made by the target's own CreateCond.
    set.Assign(&src);
    EXPECT_EQ(set.GetCode(), QStringLiteral("Color"));
    EXPECT_EQ(set.GetName(), U("颜色"));
    EXPECT_EQ(CondTexts(set), (QStringList{"X=1", "Y=2"}));
    EXPECT_EQ(set.GetCondDefValue(QStringLiteral("X")), QStringLiteral("9"));
    ASSERT_NE(Traced(set, 1), nullptr);        // made by CreateCond
    EXPECT_TRUE(Traced(set, 1)->Written.isEmpty()); // copied field by field

    set.Assign(&set); // assigning a set to itself keeps its conditions
    EXPECT_EQ(CondTexts(set), (QStringList{"X=1", "Y=2"}));
    TCond notASet;
    set.Assign(&notASet);
    // A single condition is not a set, so assigning it changes nothing.
    EXPECT_EQ(set.Count(), 2);
}

// Covers the calls that take finished conditions or plain indexes. They check less about names
// than AddCond, but more about classes and positions.
TEST(CondSet, ListOperationsOwnCheckAndRaise)
{
    TCondSet set(QStringLiteral("c"), QStringLiteral("n"));
    EXPECT_EQ(set.Add(nullptr), -1);
    TCondSet other(QStringLiteral("x"), QStringLiteral("y"));
    // A set is an object too, but not a condition, so it is refused with an exception; null is
    // merely ignored. The refused object stays with the caller, here on the stack.
    EXPECT_EQ(AssertionMessage([&] { set.Add(&other); }), U("子项必须是TCond或它的派生类！"));
    EXPECT_EQ(AssertionMessage([&] { set.Insert(0, &other); }), U("子项必须是TCond或它的派生类！"));
    set.Insert(0, nullptr);
    EXPECT_EQ(set.Count(), 0);

    auto make = [](const char* name) {
        auto c = std::make_unique<TCond>();
        c->SetName(QString::fromLatin1(name));
        return c;
    };
    EXPECT_EQ(set.Add(make("A")), 0);
    // Ownership goes to the set with the next call; the raw pointer is kept to find the same
    // object again.
    TCond* dupName = make("A").release();
    EXPECT_EQ(set.Add(dupName), 1); // ready conditions are not checked for their names
    EXPECT_EQ(set.Add(dupName), 1); // but one object is held once
    set.Insert(0, make("B"));
    // Positions outside the list append, 99 as well as -5, so "C" and then "D" follow the two
    // conditions named "A".
    set.Insert(99, make("C"));
    set.Insert(-5, make("D"));
    EXPECT_EQ(CondTexts(set), (QStringList{"B=", "A=", "A=", "C=", "D="}));

    EXPECT_THROW(set.Delete(5), EListError);
    EXPECT_THROW(set.Move(0, 5), EListError);
    EXPECT_THROW(set.Move(-1, 0), EListError);
    EXPECT_EQ(set.Count(), 5);
    // The moved condition ends up at index 4, counted after it has been taken out: "B" goes from
    // first to last.
    set.Move(0, 4);
    EXPECT_EQ(CondTexts(set), (QStringList{"A=", "A=", "C=", "D=", "B="}));

    EXPECT_EQ(set.IndexOf(dupName), 1);
    // Extract takes the object out without freeing it, so the caller has to own it from here on.
    std::unique_ptr<TObject> taken(set.Extract(dupName));
    EXPECT_EQ(taken.get(), dupName);
    EXPECT_EQ(set.IndexOf(dupName), -1);
    EXPECT_EQ(set.Extract(dupName), nullptr);
    // The object still exists through taken but is no longer in the set, hence -1.
    EXPECT_EQ(set.Remove(dupName), -1);
    // After the extraction the set holds A, C, D, B, so index 1 is "C". Removing it and then the
    // first one leaves D and B.
    EXPECT_EQ(set.Remove(set.GetItem(1)), 1);
    set.Delete(0);
    EXPECT_EQ(CondTexts(set), (QStringList{"D=", "B="}));
    set.Clear();
    EXPECT_EQ(set.Count(), 0);
}

// Conditions are sorted by property names, the first key first and later keys for ties.
TEST(CondSet, SortsByPropertiesWithDescendingFlags)
{
    TCondSet set(QStringLiteral("c"), QStringLiteral("n"));
    set.AddCond(QStringLiteral("B"), QStringLiteral("1"), QString());
    set.AddCond(QStringLiteral("A"), QStringLiteral("2"), QString());
    set.AddCond(QStringLiteral("C"), QStringLiteral("1"), QString());
    set.AddCond(QStringLiteral("D"), QStringLiteral("2"), QString());

    // Each key has a flag at the same position, where 1 means descending. With the keys Value and
    // Name and the flags 0 and 1, the values 1 come before the values 2, and within each value the
    // names run backwards: C=1, B=1, D=2, A=2.
    struct Case { QStringList keys; QList<quint32> flags; QStringList order; };
    const Case cases[] = {
        {{"Name"}, {0}, {"A=2", "B=1", "C=1", "D=2"}},
        {{"Name"}, {1}, {"D=2", "C=1", "B=1", "A=2"}},
        {{"Value", "Name"}, {0, 1}, {"C=1", "B=1", "D=2", "A=2"}},
        {{"value", "name"}, {1, 0}, {"A=2", "D=2", "B=1", "C=1"}},
    };
    for (const Case& c : cases) {
        // Each case sorts what the previous one left behind. That does not affect the result,
        // because the names differ and the name is among the keys in every case.
        set.Sort(c.keys, c.flags);
        EXPECT_EQ(CondTexts(set), c.order) << c.keys.join(',').toStdString();
    }
}
