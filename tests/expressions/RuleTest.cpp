/*
 * Tests how rules answer a set of conditions and how rules, branches and lists react to being
 * edited. A rule is a tree: on each level the branches share one condition name and differ in
 * value, and a lookup follows the matching branch, or the level's else branch, down to a leaf that
 * holds the conclusion. The first tests look up and edit such trees directly, largely on the
 * sample rule built below. The later ones put rules into a list with a lookup cache and check that
 * an edit anywhere in the tree reaches the list.
 */
#include "TestSupport.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/expressions/unRule.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QHash>
#include <gtest/gtest.h>
#include <functional>

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// A condition set from "Name=Value" lines, in their order.
std::unique_ptr<TCondSet> Conds(const QStringList& lines)
{
    auto set = std::make_unique<TCondSet>(QStringLiteral("PreCond"), U("精度条件"));
    for (const QString& l : lines) {
        // Splits at the first equals sign, so a value may contain further ones: "A=b=c" gives the
        // name A and the value "b=c". Nothing is trimmed, and the case with a blank before the
        // value relies on that.
        const qsizetype eq = l.indexOf(QLatin1Char('='));
        set->AddCond(l.left(eq), l.mid(eq + 1), QString());
    }
    return set;
}

// ClassName
//   TCaCompParam -> UnitName
//       ELSECONDVAL -> "3"
//       m           -> "2"
//       kg          -> ""
//   ELSECONDVAL  -> "9"
//   tcaSectionShapeParam -> Kind
//       X           -> "5"
//       elsecondval -> "6"     (an ordinary value: only "ELSECONDVAL" itself is the else)
//   N -> Num
//       1.0         -> "n"
void BuildPrecisionRule(TRule& rule)
{
    TRuleBranch* param = rule.AddBranch(QStringLiteral("ClassName"), QStringLiteral("TCaCompParam"));
    // The else branch is added first on this level, so that a lookup taking branches simply in
    // their order would answer "3" for UnitName=m instead of "2".
    param->AddBranch(QStringLiteral("UnitName"), ElseCondVal)->SetValue(QStringLiteral("3"));
    param->AddBranch(QStringLiteral("UnitName"), QStringLiteral("m"))->SetValue(QStringLiteral("2"));
    // The name in lower case still joins the UnitName level. Just the default is set, so the
    // conclusion itself stays empty; the lookup for kg must find that empty text and not answer
    // "-2".
    param->AddBranch(QStringLiteral("unitname"), QStringLiteral("kg"))->SetDefValue(QStringLiteral("-2"));
    // Placed between ordinary branches, so the branches after it can be reached only if the else
    // is held back until every value of the level has been compared.
    rule.AddBranch(QStringLiteral("CLASSNAME"), ElseCondVal)->SetValue(QStringLiteral("9"));
    TRuleBranch* section = rule.AddBranch(QStringLiteral("ClassName"), QStringLiteral("tcaSectionShapeParam"));
    section->AddBranch(QStringLiteral("Kind"), QStringLiteral("X"))->SetValue(QStringLiteral("5"));
    section->AddBranch(QStringLiteral("Kind"), QStringLiteral("elsecondval"))->SetValue(QStringLiteral("6"));
    rule.AddBranch(QStringLiteral("ClassName"), QStringLiteral("N"))
        ->AddBranch(QStringLiteral("Num"), QStringLiteral("1.0"))
        ->SetValue(QStringLiteral("n"));
}

template <class F> QString AssertionMessage(F&& f)
{
    // Other kinds of exception pass through to the test. The marker text returned when nothing is
    // raised cannot be mistaken for an assertion with an empty message.
    try {
        f();
    } catch (const EAssertionFailed& e) {
        return e.Message();
    }
    return QStringLiteral("<nothing raised>");
}

} // namespace

TEST(Rule, ConclusionsOfANestedRuleForConditionSets)
{
    TRule rule(QStringLiteral("Precision"), U("精度"));
    BuildPrecisionRule(rule);
    rule.SetValue(QStringLiteral("unused")); // counts only while the rule has no branches

    // The case Kind=Y shows that a lookup does not back up: ClassName matches the section branch,
    // Kind finds neither a value nor an else there, and the answer is false, although the first
    // level has an else with "9". The case with two ClassName conditions matches through the
    // second one and then, lacking UnitName, takes the inner else "3".
    struct Case { QStringList conds; bool found; const char* conclusion; };
    const Case cases[] = {
        {{}, true, "9"},                                                      // else of level 1
        {{"ClassName=TCaCompParam", "UnitName=m"}, true, "2"},
        {{"UnitName=M", "CLASSNAME=tcacompparam"}, true, "2"},                // order and ASCII case
        {{"Foo=Bar", "ClassName=TCaCompParam", "UnitName=m", "Zoo=1"}, true, "2"}, // others ignored
        {{"ClassName=TCaCompParam", "UnitName=t"}, true, "3"},                // else listed first
        {{"ClassName=TCaCompParam"}, true, "3"},                              // level's name missing
        {{"ClassName=TCaCompParam", "UnitName=kg"}, true, ""},                // an empty conclusion
        {{"ClassName=Other", "classname=TCaCompParam"}, true, "3"},           // any condition may match
        {{"ClassName=TCaSectionShapeParam", "Kind=x"}, true, "5"},
        {{"ClassName=TCaSectionShapeParam", "Kind=Y"}, false, ""},            // no else on that level
        {{"ClassName=TCaSectionShapeParam"}, false, ""},
        {{"ClassName=TCaSectionShapeParam", "Kind=ElseCondVal"}, true, "6"},
        {{"ClassName=Other"}, true, "9"},
        {{"ClassName= TCaCompParam", "UnitName=m"}, true, "9"},              // blanks are not trimmed
        {{"ClassName=N", "Num=1"}, false, ""},                                // texts, not numbers
        {{"ClassName=N", "Num=1.0"}, true, "n"},
    };
    for (const Case& c : cases) {
        auto set = Conds(c.conds);
        // Starts with a leftover text, so the cases without a conclusion also prove that the
        // output is emptied and not just left alone.
        QString conclusion = QStringLiteral("stale");
        EXPECT_EQ(rule.GetConclusion(set.get(), conclusion), c.found) << c.conds.join(';').toStdString();
        EXPECT_EQ(conclusion, U(c.conclusion)) << c.conds.join(';').toStdString();
    }
}

TEST(Rule, WithoutBranchesAnswersItsOwnValue)
{
    TRule rule(QStringLiteral("R"), QStringLiteral("r"));
    rule.SetValue(QStringLiteral("T"));
    rule.SetDefValue(QStringLiteral("F"));
    QString conclusion;
    auto empty = Conds({});
    EXPECT_TRUE(rule.GetConclusion(empty.get(), conclusion));
    EXPECT_EQ(conclusion, QStringLiteral("T"));
    // Without branches there is nothing to match, so the set may be null. Once the rule has a
    // branch, a null set gives false and an empty conclusion, as checked below.
    EXPECT_TRUE(rule.GetConclusion(nullptr, conclusion));
    EXPECT_EQ(conclusion, QStringLiteral("T"));

    rule.AddBranch(QStringLiteral("A"), QStringLiteral("1"))->SetValue(QStringLiteral("x"));
    // This differs from a TRuleBranch, which loses its own value as soon as it gets a child.
    EXPECT_EQ(rule.GetValue(), QStringLiteral("T")); // kept beside the branches
    EXPECT_FALSE(rule.GetConclusion(nullptr, conclusion));
    EXPECT_EQ(conclusion, QString());
}

TEST(Rule, ASecondConditionNameOnOneLevelIsRefused)
{
    TRule rule(QStringLiteral("R"), QStringLiteral("r"));
    BuildPrecisionRule(rule);
    TRuleBranch* param = rule.Branch(0);
    ASSERT_EQ(param->BranchCount(), 3);

    // The children of this branch are named UnitName, so "B" would put a second condition name on
    // the level. A branch raises EAssertionFailed for this and keeps its three children.
    const QString message = AssertionMessage([&] { param->AddBranch(QStringLiteral("B"), QStringLiteral("1")); });
    EXPECT_EQ(message, U("分支必须遵循\"branchName相同，branchValue各异\"的规则,本层BranchName: ClassName"));
    EXPECT_EQ(param->BranchCount(), 3);

    // The rule itself answers none instead.
    EXPECT_EQ(rule.AddBranch(QStringLiteral("UnitName"), QStringLiteral("m")), nullptr);
    EXPECT_EQ(rule.BranchCount(), 4);
}

TEST(RuleBranch, LeavesAndBranchesKeepTheirInvariants)
{
    TRuleBranch branch(QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_EQ(branch.ClassName(), QStringLiteral("TRuleBranch"));
    branch.SetValue(QStringLiteral("v"));
    branch.SetDefValue(QStringLiteral("d"));
    EXPECT_EQ(branch.BranchCount(), 0);

    // Adding a child turns a leaf into a branch and empties its conclusion.
    TRuleBranch* b1 = branch.AddBranch(QStringLiteral("B"), QStringLiteral("x"));
    EXPECT_EQ(branch.GetValue(), QString());
    EXPECT_EQ(branch.GetDefValue(), QString());
    EXPECT_EQ(branch.AddBranch(QStringLiteral("b"), QStringLiteral("X")), b1); // no second (B, x)
    TRuleBranch* b2 = branch.AddBranch(QStringLiteral("B"), QStringLiteral("y"));
    EXPECT_EQ(branch.BranchCount(), 2);
    EXPECT_EQ(branch.GetBranchText(1), QStringLiteral("B=y"));
    EXPECT_EQ(branch.GetBranchName(0), QStringLiteral("B"));
    EXPECT_EQ(branch.GetBranchValue(1), QStringLiteral("y"));
    EXPECT_EQ(branch.IndexOfBranch(QStringLiteral("b"), QStringLiteral("Y")), 1);
    EXPECT_EQ(branch.IndexOfBranch(QStringLiteral("B"), QStringLiteral("z")), -1);
    // GetBranch answers the interface of the child, and GetObject leads from there back to the
    // object itself.
    EXPECT_EQ(branch.GetBranch(1), static_cast<IRuleBranch*>(b2));
    EXPECT_EQ(branch.GetBranch(1)->GetObject(), b2);
    // The two indexes just outside the valid range 0 to 1: they answer null or an empty text and
    // raise nothing.
    for (int outside : {-1, 2}) {
        EXPECT_EQ(branch.GetBranch(outside), nullptr);
        EXPECT_EQ(branch.GetBranchText(outside), QString());
        EXPECT_EQ(branch.GetBranchName(outside), QString());
        EXPECT_EQ(branch.GetBranchValue(outside), QString());
    }
    EXPECT_EQ(b1->GetBranch(0), nullptr); // a leaf
    EXPECT_EQ(b1->IndexOfBranch(QStringLiteral("B"), QStringLiteral("x")), -1);
    b1->DelBranch(0);                     // nothing on a leaf

    // Deleting the last child leaves a leaf whose conclusion reads empty.
    branch.DelBranch(5);
    branch.DelBranch(0);
    branch.DelBranch(0);
    EXPECT_EQ(branch.BranchCount(), 0);
    // The value "v" from the start does not come back: it was emptied when the first child was
    // added.
    EXPECT_EQ(branch.GetValue(), QString());

    // Writing the conclusion of a branch with children drops the children.
    branch.AddBranch(QStringLiteral("C"), QStringLiteral("1"))->AddBranch(QStringLiteral("D"), QStringLiteral("2"));
    // The whole subtree goes, here C=1 together with D=2 below it. Setting the default value has
    // the same effect, as the next steps show.
    branch.SetValue(QStringLiteral("leaf"));
    EXPECT_EQ(branch.BranchCount(), 0);
    EXPECT_EQ(branch.GetValue(), QStringLiteral("leaf"));
    branch.AddBranch(QStringLiteral("C"), QStringLiteral("1"));
    branch.SetDefValue(QStringLiteral("def"));
    EXPECT_EQ(branch.BranchCount(), 0);
    EXPECT_EQ(branch.GetDefValue(), QStringLiteral("def"));
    branch.AddBranch(QStringLiteral("C"), QStringLiteral("1"));
    branch.ClearBranch();
    EXPECT_EQ(branch.BranchCount(), 0);

    // Published properties by name.
    QVariant v;
    branch.SetValue(QStringLiteral("7"));
    // Property names are found without regard to case, and 0 means success.
    ASSERT_EQ(GetPropValue(&branch, QStringLiteral("value"), v), 0);
    EXPECT_EQ(v.toString(), QStringLiteral("7"));
    EXPECT_EQ(SetPropValue(&branch, QStringLiteral("BranchValue"), QStringLiteral("2")), 0);
    EXPECT_EQ(branch.BranchValue(), QStringLiteral("2"));
    // The siblings of a level must share their condition name, so renaming a single branch through
    // its property would break that rule. The value may be changed.
    EXPECT_NE(SetPropValue(&branch, QStringLiteral("BranchName"), QStringLiteral("Z")), 0); // read-only
    EXPECT_EQ(branch.BranchName(), QStringLiteral("A"));
}

TEST(Rule, FirstLevelOperations)
{
    TRule rule(QStringLiteral("R"), QStringLiteral("r"));
    EXPECT_EQ(rule.ClassName(), QStringLiteral("TRule"));
    EXPECT_EQ(rule.GetObject(), &rule);
    TRuleBranch* a = rule.AddBranch(QStringLiteral("A"), QStringLiteral("1"));
    // The same pair in another case gives back the existing branch and adds no second one.
    EXPECT_EQ(rule.AddBranch(QStringLiteral("a"), QStringLiteral("1")), a);
    rule.AddBranch(QStringLiteral("A"), QStringLiteral("2"));
    EXPECT_EQ(rule.GetBranchText(1), QStringLiteral("A=2"));
    EXPECT_EQ(rule.IndexOfBranch(QStringLiteral("A"), QStringLiteral("2")), 1);
    EXPECT_EQ(rule.GetBranchText(2), QString());
    rule.DelBranch(7);
    // Index 7 was ignored; deleting index 0 moves A=2 to the front, and the variable a no longer
    // stands for a branch of the rule.
    rule.DelBranch(0);
    EXPECT_EQ(rule.GetBranchValue(0), QStringLiteral("2"));
    rule.ClearBranch();
    EXPECT_EQ(rule.BranchCount(), 0);
    // With the first level gone, another condition name may start it again.
    EXPECT_NE(rule.AddBranch(QStringLiteral("B"), QStringLiteral("1")), nullptr);
}

namespace {
// A branch whose conclusion cannot be read.
class TBrokenBranch : public TRuleBranch {
public:
    using TRuleBranch::TRuleBranch;
    QString GetValue() const override { throw ECaException(QStringLiteral("broken")); }
    // A branch creates its children through this method, so the override carries the broken type
    // down to the levels below the first.
    std::unique_ptr<TRuleBranch> CreateRuleBranch(const QString& name, const QString& value) override
    {
        return std::make_unique<TBrokenBranch>(name, value);
    }
};
class TBrokenRule : public TRule {
public:
    using TRule::TRule;
    // The rule makes just its first level here; deeper levels come from the branches themselves.
    std::unique_ptr<TRuleBranch> CreateRuleBranch(const QString& name, const QString& value) override
    {
        return std::make_unique<TBrokenBranch>(name, value);
    }
};
// A rule whose else branches apply only when the set names the level's condition.
class TNarrowElseRule : public TRule {
public:
    using TRule::TRule;

protected:
    // Stricter than the else of a plain TRule, which also applies when the set does not mention
    // the condition at all, as the empty set in the table of cases shows with its answer "9".
    bool ElseBranchApplies(const QString& branchName, const QString&, const TCondSet* condSet) const override
    {
        for (int k = 0; k < condSet->Count(); ++k)
            if (SameText(condSet->GetCondNameByIndex(k), branchName))
                return true;
        return false;
    }
};
} // namespace

TEST(Rule, DerivedRulesMakeTheirOwnBranchesAndAFailingWalkAnswersFalse)
{
    TBrokenRule rule(QStringLiteral("R"), QStringLiteral("r"));
    TRuleBranch* b = rule.AddBranch(QStringLiteral("A"), QStringLiteral("1"));
    TRuleBranch* c = b->AddBranch(QStringLiteral("B"), QStringLiteral("2"));
    EXPECT_NE(dynamic_cast<TBrokenBranch*>(b), nullptr);
    EXPECT_NE(dynamic_cast<TBrokenBranch*>(c), nullptr);
    auto set = Conds({"A=1", "B=2"});
    QString conclusion = QStringLiteral("stale");
    // The walk matches A=1 and B=2 and fails only when it reads the value of the leaf. The
    // ECaException stays inside the lookup, which answers false and empties the conclusion.
    EXPECT_FALSE(rule.GetConclusion(set.get(), conclusion));
    EXPECT_EQ(conclusion, QString());

    TNarrowElseRule narrow(QStringLiteral("N"), QStringLiteral("n"));
    narrow.AddBranch(QStringLiteral("A"), QStringLiteral("1"))->SetValue(QStringLiteral("one"));
    narrow.AddBranch(QStringLiteral("A"), ElseCondVal)->SetValue(QStringLiteral("other"));
    auto two = Conds({"A=2"});
    EXPECT_TRUE(narrow.GetConclusion(two.get(), conclusion));
    EXPECT_EQ(conclusion, QStringLiteral("other"));
    // The set names B but not A, so the narrowed else does not apply and no conclusion is found,
    // whereas A=2 above did name the condition and got "other".
    auto none = Conds({"B=2"});
    EXPECT_FALSE(narrow.GetConclusion(none.get(), conclusion));
}

TEST(RuleList, AddsRulesByCodeIgnoringAsciiCase)
{
    TRuleList list;
    EXPECT_EQ(list.GetVer(), QString());
    TRule* r1 = list.AddItem(QStringLiteral("R1"), QStringLiteral("x"));
    // A code that is already there gives back the existing rule, and the name passed with it is
    // dropped: r1 is still called "x".
    EXPECT_EQ(list.AddItem(QStringLiteral("r1"), QStringLiteral("y")), r1);
    EXPECT_EQ(r1->GetName(), QStringLiteral("x"));
    TRule* r2 = list.AddItem(QStringLiteral("R2"), QString());
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.IndexOf(QStringLiteral("r2")), 1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("R3")), -1);
    EXPECT_EQ(list.GetItem(1), r2);
    EXPECT_EQ(list.GetItem(2), nullptr);
    EXPECT_EQ(r1->RuleList(), &list);
    // Index 2 is past the end and is ignored; after the deletion of index 0 the second rule takes
    // its place.
    list.DelItem(2);
    list.DelItem(0);
    EXPECT_EQ(list.GetItem(0), r2);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // The plain list has no file format of its own, so loading and saving raise an assertion until
    // a derived list provides them.
    EXPECT_THROW(list.LoadFromFile(QStringLiteral("x.rul")), EAssertionFailed);
    EXPECT_THROW(list.SaveToFile(QStringLiteral("x.rul")), EAssertionFailed);
}

namespace {
// A list with a lookup cache of conclusions, as the rule libraries keep one.
class TCachingRuleList : public TRuleList {
public:
    QString Lookup(const QString& code, const QStringList& conds)
    {
        // The conditions enter the key in the order given and with their exact spelling. The same
        // question asked in another order or case gets an entry of its own, which costs a second
        // lookup but cannot give a wrong answer.
        const QString key = RuleLookupKey(0, QStringList{code} + conds);
        if (auto it = Cache.constFind(key); it != Cache.constEnd())
            return *it;
        QString conclusion;
        // An unknown code gives index -1 and no rule. The empty conclusion is cached all the same,
        // so an entry appears after every lookup; the test of the edits needs this once the rule
        // "P" has been renamed.
        if (TRule* rule = GetItem(IndexOf(code))) {
            auto set = Conds(conds);
            rule->GetConclusion(set.get(), conclusion);
        }
        Cache.insert(key, conclusion);
        return conclusion;
    }
    void RulesChanged() override
    {
        // Everything is dropped, because an entry does not record which branches led to its
        // conclusion. The inherited method is called as well, so that the list's own handling of a
        // change still takes place.
        Cache.clear();
        TRuleList::RulesChanged();
    }
    QHash<QString, QString> Cache;
};
} // namespace

TEST(RuleList, EveryChangeOfTheRulesReachesTheListAndEmptiesItsCache)
{
    TCachingRuleList list;
    TRule* rule = list.AddItem(QStringLiteral("P"), QStringLiteral("p"));
    BuildPrecisionRule(*rule);
    TRuleBranch* param = rule->Branch(0);
    // The children of this branch are the else, m and kg, in that order, so index 1 is the leaf
    // for m.
    TRuleBranch* metre = param->Branch(1);

    struct Edit { const char* what; std::function<void()> change; };
    // The edits run in this order on the same objects, and the indexes depend on it. "child added"
    // makes a fourth child, which "child deleted" removes at index 3; the first level grows from
    // four to five branches and loses index 4 again; the added rule S sits at index 1. Clearing
    // the list must stay last, because it removes the rule that the other edits reach through
    // their captured pointers.
    const Edit edits[] = {
        {"leaf value", [&] { metre->SetValue(QStringLiteral("4")); }},
        {"leaf default", [&] { metre->SetDefValue(QStringLiteral("0")); }},
        {"branch value", [&] { metre->SetBranchValue(QStringLiteral("M2")); }},
        {"child added", [&] { param->AddBranch(QStringLiteral("UnitName"), QStringLiteral("t")); }},
        {"child deleted", [&] { param->DelBranch(3); }},
        {"first level added", [&] { rule->AddBranch(QStringLiteral("ClassName"), QStringLiteral("Z")); }},
        {"first level deleted", [&] { rule->DelBranch(4); }},
        {"rule code", [&] { rule->SetCode(QStringLiteral("Q")); }},
        {"rule value", [&] { rule->SetValue(QStringLiteral("v")); }},
        {"rule added", [&] { list.AddItem(QStringLiteral("S"), QString()); }},
        {"rule deleted", [&] { list.DelItem(1); }},
        {"children cleared", [&] { rule->Branch(2)->ClearBranch(); }},
        {"list cleared", [&] { list.Clear(); }},
    };
    for (const Edit& e : edits) {
        // Fills the cache anew before each edit, since the previous one emptied it. What the
        // lookup answers does not matter here.
        list.Lookup(QStringLiteral("P"), {"ClassName=TCaCompParam", "UnitName=m"});
        ASSERT_FALSE(list.Cache.isEmpty()) << e.what;
        const quint64 stamp = list.ChangeStamp();
        e.change();
        EXPECT_TRUE(list.Cache.isEmpty()) << e.what;
        // The stamp must rise strictly with each edit, so that a holder of an earlier stamp can
        // tell that the rules have changed.
        EXPECT_GT(list.ChangeStamp(), stamp) << e.what;
    }
}

TEST(RuleList, ReadsAndRepeatedLookupsLeaveTheCache)
{
    TCachingRuleList list;
    BuildPrecisionRule(*list.AddItem(QStringLiteral("P"), QStringLiteral("p")));
    EXPECT_EQ(list.Lookup(QStringLiteral("p"), {"ClassName=TCaCompParam", "UnitName=m"}), QStringLiteral("2"));
    // Taken after the rule is built and looked up once, so only the three calls below could still
    // move it. They add nothing: the code exists, the branch exists, and the name "Other" is
    // refused on a ClassName level.
    const quint64 stamp = list.ChangeStamp();
    list.AddItem(QStringLiteral("P"), QStringLiteral("again")); // the existing rule
    list.GetItem(0)->AddBranch(QStringLiteral("ClassName"), QStringLiteral("TCaCompParam")); // existing
    list.GetItem(0)->AddBranch(QStringLiteral("Other"), QStringLiteral("1"));                // refused
    EXPECT_EQ(list.Lookup(QStringLiteral("p"), {"ClassName=TCaCompParam", "UnitName=m"}), QStringLiteral("2"));
    EXPECT_EQ(list.ChangeStamp(), stamp);
    // A single entry shows that the second lookup used the first one's key and that nothing was
    // stored besides.
    EXPECT_EQ(list.Cache.size(), 1);
}

TEST(RuleLookupKey, KeepsPartsAndKindsApart)
{
    // Joining the texts alone would make "ab","c" and "a","bc" both "abc", and joining them with a
    // colon would make "1","a" equal to "1:a". The key must keep such lists apart, as well as
    // lists of different length and lookups of different kinds. The last case makes sure that
    // equal input still gives an equal key.
    struct Case { quint8 kindA; QStringList a; quint8 kindB; QStringList b; bool same; };
    const Case cases[] = {
        {0, {"ab", "c"}, 0, {"a", "bc"}, false},
        {0, {"ab", "c", "d"}, 0, {"a", "bc", "d"}, false},
        {0, {U("电气")}, 1, {U("电气")}, false},              // a rule and a branch lookup
        {0, {U("电气")}, 0, {U("电气"), ""}, false},          // no category vs an empty one
        {0, {"1:a"}, 0, {"1", "a"}, false},                    // separators inside the texts
        {0, {"", "1:"}, 0, {"0:1:"}, false},
        {0, {"A"}, 0, {"a"}, false},                           // keys compare exactly
        {2, {U("电气"), "", "x"}, 2, {U("电气"), "", "x"}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RuleLookupKey(c.kindA, c.a) == RuleLookupKey(c.kindB, c.b), c.same)
            << c.a.join('|').toStdString() << " / " << c.b.join('|').toStdString();
}
