// Rule files the program writes are rule files it can read. Shapes the writers
// could not write are refused at read with a clear error; nesting is bounded; the reader's
// state belongs to the reader; the lookup lets a stop and lack of memory through.
#include "TestSupport.h"
#include "BusiModel/expressions/unCaAutoNameRuleList.h"
#include "BusiModel/expressions/unCaRemarkRule.h"
#include "BusiModel/expressions/unCaResvLenRule.h"
#include "BusiModel/expressions/unCaSpecialityResvLenRule.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include <QDir>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <new>

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

QByteArray RuleFile(const char* root, const QByteArray& rules)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<") + root + ">" + rules + "</" + root + ">";
}

// The message of the reader's failure, or "" when the load did not fail.
template <class TList> QString LoadFailure(TList& list, const QString& file)
{
    // The return code of the load is dropped, since the tests look at the message. An exception
    // that is not an ECaException passes through and fails the calling test.
    try {
        list.LoadFromFile(file);
    } catch (const ECaException& e) {
        return e.Message();
    }
    return QString();
}

// A rule file nested Levels levels deep below one rule.
QByteArray DeepRemarkRules(int levels)
{
    // Each level adds one DECIDE and one CONDVAL inside it, and a single conclusion DECIDE sits at
    // the bottom. With levels = 2 the nesting is RULE, DECIDE c0, CONDVAL, DECIDE c1, CONDVAL,
    // conclusion. The XML is therefore about twice as deep as the rule: 2 * levels + 3 elements,
    // counting the root, the RULE and the conclusion.
    QByteArray b = "<RULE CODE=\"R\" NAME=\"n\" LX=\"F\">";
    for (int i = 0; i < levels; ++i)
        b += "<DECIDE CONDNAME=\"c" + QByteArray::number(i) + "\"><CONDVAL VAL=\"v\" DISP=\"d\">";
    // The empty CONDNAME is what marks a DECIDE as a conclusion and not as a further level, so it
    // does not count towards the depth of the rule.
    b += "<DECIDE CONDNAME=\"\" DEFARATE=\"T\">x</DECIDE>";
    for (int i = 0; i < levels; ++i)
        b += "</CONDVAL></DECIDE>";
    return RuleFile("CustomizeMarkList", b + "</RULE>");
}

} // namespace

TEST(RuleFileFaults, BranchesInsideAConclusionAreRefusedAtRead)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath("r.rul");
    // The reproducer: a conclusion DECIDE (empty CONDNAME, DEFARATE) that also holds branches.
    const QByteArray remark = RuleFile("CustomizeMarkList",
                                       "<RULE CODE=\"A\" NAME=\"a\" LX=\"F\"><DECIDE CONDNAME=\"k\">"
                                       "<CONDVAL VAL=\"1\" DISP=\"1\"><DECIDE CONDNAME=\"\" DEFARATE=\"T\">"
                                       "<CONDVAL VAL=\"2\" DISP=\"2\"><DECIDE CONDNAME=\"\" DEFARATE=\"T\">x</DECIDE></CONDVAL>"
                                       "</DECIDE></CONDVAL></DECIDE></RULE>");
    // The same shape for the naming rules, whose conclusions carry CONNECTSIGN where the remark
    // rules carry DEFARATE.
    const QByteArray naming = RuleFile("AutoNameRuleList",
                                       "<RULE CODE=\"A\" NAME=\"a\" LX=\"F\"><DECIDE CONDNAME=\"k\">"
                                       "<CONDVAL VAL=\"1\" DISP=\"1\"><DECIDE CONDNAME=\"\" CONNECTSIGN=\"-\">"
                                       "<CONDVAL VAL=\"2\" DISP=\"2\"><DECIDE CONDNAME=\"\" CONNECTSIGN=\"-\">x</DECIDE></CONDVAL>"
                                       "</DECIDE></CONDVAL></DECIDE></RULE>");
    // Here the faulty conclusion stands directly under the RULE, with no condition level above it,
    // so the refusal is checked for the rule itself as well as for a branch.
    const QByteArray firstLevel = RuleFile("CustomizeMarkList",
                                           "<RULE CODE=\"A\" NAME=\"a\" LX=\"F\"><DECIDE CONDNAME=\"\" DEFARATE=\"T\">"
                                           "<CONDVAL VAL=\"2\" DISP=\"2\"><DECIDE CONDNAME=\"\" DEFARATE=\"T\">x</DECIDE></CONDVAL>"
                                           "</DECIDE></RULE>");
    for (const QByteArray& bytes : {remark, firstLevel}) {
        WriteFileBytes(file, bytes);
        TCaRemarkRuleList list;
        const QString message = LoadFailure(list, file);
        // The first text says that a conclusion cannot hold CONDVAL branches; the second, the word
        // for "line", shows that the message also gives a position in the file.
        EXPECT_TRUE(message.contains(QStringLiteral("不能再有CONDVAL分支"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("行"))) << message.toStdString();
        // What was read before the fault is saved readably.
        ASSERT_EQ(list.SaveToFile(tmp.filePath("saved.rul")), 0);
        TCaRemarkRuleList back;
        EXPECT_EQ(LoadFailure(back, tmp.filePath("saved.rul")), QString());
    }
    WriteFileBytes(file, naming);
    TCaAutoNameRuleList list;
    const QString message = LoadFailure(list, file);
    EXPECT_TRUE(message.contains(QStringLiteral("不能再有CONDVAL分支"))) << message.toStdString();
    ASSERT_EQ(list.SaveToFile(tmp.filePath("saved.rul")), 0);
    TCaAutoNameRuleList back;
    EXPECT_EQ(LoadFailure(back, tmp.filePath("saved.rul")), QString());
}

TEST(RuleFileFaults, ALevelWithoutAConditionNameIsNotSavedBelowTheFirstLevel)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath("r.rul");
    // A marker content: after a refused save the file must still hold exactly these bytes, so the
    // save may not truncate the target before it finds the fault.
    WriteFileBytes(file, "previous");
    TCaRemarkRuleList list;
    TRule* rule = list.AddItem(QStringLiteral("A"), QStringLiteral("a"));
    TRuleBranch* b = rule->AddBranch(QStringLiteral("k"), QStringLiteral("1"));
    // The second level gets an empty condition name. In the file an empty CONDNAME means a
    // conclusion, so this level would be written as a conclusion with branches, the very shape the
    // reader refuses. The save therefore answers -1 and does not throw.
    b->AddBranch(QString(), QStringLiteral("2"));
    EXPECT_EQ(list.SaveToFile(file), -1);
    EXPECT_EQ(ReadFileBytes(file), QByteArray("previous"));

    TCaAutoNameRuleList naming;
    TRule* r2 = naming.AddItem(QStringLiteral("A"), QStringLiteral("a"));
    r2->AddBranch(QStringLiteral("k"), QStringLiteral("1"))->AddBranch(QString(), QStringLiteral("2"));
    EXPECT_EQ(naming.SaveToFile(file), -1);
    EXPECT_EQ(ReadFileBytes(file), QByteArray("previous"));
}

TEST(RuleFileFaults, EveryShippedLibraryWritesReadsAndWritesToEqualFiles)
{
    QTemporaryDir tmp;
    const QString sys = testsupport::DataDir() + QStringLiteral("/系统数据/");
    // Loads the source, saves it as 1.rul, loads that into a second list and saves 2.rul. The two
    // saved files are compared with each other and not with the source, so a shipped file may
    // differ in layout from what the writer gives. A failing ASSERT leaves only this lambda, and
    // the libraries after it are still checked.
    const auto check = [&](auto& first, auto& second, const QString& source) {
        SCOPED_TRACE(source.toStdString());
        ASSERT_EQ(first.LoadFromFile(source), 0);
        ASSERT_EQ(first.SaveToFile(tmp.filePath("1.rul")), 0);
        ASSERT_EQ(second.LoadFromFile(tmp.filePath("1.rul")), 0);
        ASSERT_EQ(second.SaveToFile(tmp.filePath("2.rul")), 0);
        EXPECT_EQ(ReadFileBytes(tmp.filePath("1.rul")), ReadFileBytes(tmp.filePath("2.rul")));
    };
    {
        TCaRemarkRuleList a, b;
        check(a, b, sys + QStringLiteral("字串展示规则/标注展示规则.rul"));
    }
    {
        TCaAutoNameRuleList a, b;
        check(a, b, sys + QStringLiteral("字串展示规则/构件自动命名规则.rul"));
    }
    {
        TCaSpecResvLenRuleList a, b;
        check(a, b, sys + QStringLiteral("预留长度规则/默认计算规则.rul"));
    }
}

TEST(RuleFileFaults, DeepRuleFilesAreRefusedWithAClearError)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath("deep.rul");
    // 10,000 levels (it once overflowed the stack on save, 20,000 on load): refused when the
    // rule passes its deepest level, before the reader's own limit of elements.
    WriteFileBytes(file, DeepRemarkRules(10000));
    {
        TCaRemarkRuleList list;
        const QString message = LoadFailure(list, file);
        // The message has to name the limit itself, so the expected text is built from
        // MaxRuleDepth and follows a change of that constant.
        EXPECT_TRUE(message.contains(QStringLiteral("超过%1层").arg(MaxRuleDepth))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("第2行"))) << message.toStdString();
        EXPECT_EQ(list.SaveToFile(tmp.filePath("saved.rul")), 0) << "what was read is saved";
        TCaRemarkRuleList back;
        EXPECT_EQ(LoadFailure(back, tmp.filePath("saved.rul")), QString());
    }
    // Within the XML limit but deeper than a rule may nest.
    WriteFileBytes(file, DeepRemarkRules(MaxRuleDepth + 10));
    {
        // Ten levels too many are enough for a refusal, and the message must again give the limit
        // and a line.
        TCaRemarkRuleList list;
        const QString message = LoadFailure(list, file);
        EXPECT_TRUE(message.contains(QString::number(MaxRuleDepth))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("行"))) << message.toStdString();
    }
    // As deep as a rule may nest: read, written, read again, copied and compared.
    WriteFileBytes(file, DeepRemarkRules(MaxRuleDepth));
    // MaxRuleDepth is inclusive: a file with exactly that many condition levels loads without a
    // failure, the conclusion below them not counted.
    TCaRemarkRuleList list;
    EXPECT_EQ(LoadFailure(list, file), QString());
    ASSERT_EQ(list.SaveToFile(tmp.filePath("1.rul")), 0);
    TCaRemarkRuleList back;
    EXPECT_EQ(LoadFailure(back, tmp.filePath("1.rul")), QString());
    ASSERT_EQ(back.SaveToFile(tmp.filePath("2.rul")), 0);
    EXPECT_EQ(ReadFileBytes(tmp.filePath("1.rul")), ReadFileBytes(tmp.filePath("2.rul")));
    TCaRemarkRuleList copy;
    copy.Assign(&list);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_TRUE(dynamic_cast<TCaRule*>(copy.GetItem(0))->Equals(list.GetItem(0)));
}

TEST(RuleFileFaults, ABranchBelowTheDeepestLevelIsRefused)
{
    TRule rule(QStringLiteral("R"), QString());
    TRuleBranch* b = rule.AddBranch(QStringLiteral("c"), QStringLiteral("v"));
    // The first branch already has depth 1, so the loop starts at 1 and adds MaxRuleDepth - 1
    // more. With a limit of 4 it would run for 1, 2 and 3 and leave b at depth 4, the deepest
    // allowed.
    for (int level = 1; level < MaxRuleDepth; ++level)
        b = b->AddBranch(QStringLiteral("c"), QStringLiteral("v"));
    EXPECT_EQ(b->Depth(), MaxRuleDepth);
    EXPECT_EQ(b->OwnerRule(), &rule);
    // The refusal must come before anything is attached: the branch still has no children after
    // the throw.
    EXPECT_THROW(b->AddBranch(QStringLiteral("c"), QStringLiteral("v")), ERuleTooDeep);
    EXPECT_EQ(b->BranchCount(), 0);
}

TEST(RuleFileFaults, TwoRuleFilesReadInTurnsKeepTheirOwnConditions)
{
    // Two readers fed element by element in turns: each keeps its own condition names.
    TCaRemarkRuleList first;
    TCaRemarkRuleList second;
    TCaSAXHandler a(&first);
    TCaSAXHandler b(&second);
    const auto start = [](TCaSAXHandler& h, const char* name, std::initializer_list<std::pair<QString, QString>> attrs) {
        const TCaSAXAttributes at(attrs);
        h.StartElement(QString::fromLatin1(name), at);
    };
    // Both readers stop right after their inner DECIDE, so the second reader has announced
    // "inner2" before the first one reaches the CONDVAL that uses its name. If the pending
    // condition name were shared between readers, the first list would end up with "inner2".
    for (TCaSAXHandler* h : {&a, &b}) {
        const bool one = h == &a;
        start(*h, "CustomizeMarkList", {});
        start(*h, "RULE", {{"CODE", "R"}, {"NAME", "n"}, {"LX", "F"}});
        start(*h, "DECIDE", {{"CONDNAME", one ? "top1" : "top2"}});
        start(*h, "CONDVAL", {{"VAL", "v"}, {"DISP", "d"}});
        start(*h, "DECIDE", {{"CONDNAME", one ? "inner1" : "inner2"}});
    }
    for (TCaSAXHandler* h : {&a, &b}) {
        start(*h, "CONDVAL", {{"VAL", "w"}, {"DISP", "e"}});
        start(*h, "DECIDE", {{"CONDNAME", ""}, {"DEFARATE", "T"}});
    }
    // Seven end tags close the seven elements opened above, innermost first.
    for (TCaSAXHandler* h : {&a, &b})
        for (const char* end : {"DECIDE", "CONDVAL", "DECIDE", "CONDVAL", "DECIDE", "RULE", "CustomizeMarkList"})
            h->EndElement(QString::fromLatin1(end));
    ASSERT_EQ(first.Count(), 1);
    ASSERT_EQ(second.Count(), 1);
    const TRuleBranch* one = first.GetItem(0)->Branch(0);
    const TRuleBranch* two = second.GetItem(0)->Branch(0);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->BranchName(), QStringLiteral("top1"));
    EXPECT_EQ(two->BranchName(), QStringLiteral("top2"));
    ASSERT_EQ(one->BranchCount(), 1);
    ASSERT_EQ(two->BranchCount(), 1);
    EXPECT_EQ(one->Branch(0)->BranchName(), QStringLiteral("inner1"));
    EXPECT_EQ(two->Branch(0)->BranchName(), QStringLiteral("inner2"));
}

namespace {

// A rule whose fallback test raises what it is told to.
class TThrowingRule : public TRule {
public:
    using TRule::TRule;
    // Has to be set before a lookup that reaches the else test, because calling an empty
    // std::function throws std::bad_function_call.
    std::function<void()> Raise;

protected:
    bool ElseBranchApplies(const QString&, const QString&, const TCondSet*) const override
    {
        Raise();
        return true;
    }
};

} // namespace

TEST(RuleFileFaults, TheLookupLetsAStopAndLackOfMemoryThrough)
{
    TThrowingRule rule(QStringLiteral("R"), QString());
    // The only branch is the else branch and the set says c=other, so no value matches directly
    // and the lookup has to ask ElseBranchApplies, where Raise is called from inside the walk.
    rule.AddBranch(QStringLiteral("c"), ElseCondVal)->SetValue(QStringLiteral("x"));
    TCondSet set(QStringLiteral("s"), QString());
    set.AddCond(QStringLiteral("c"), QStringLiteral("other"), QString());
    QString conclusion = QStringLiteral("stale");

    rule.Raise = [] { throw EAbort(); };
    EXPECT_THROW(rule.GetConclusion(&set, conclusion), EAbort);
    // The old text is gone even though the call ended in an exception, so a caller that catches
    // the stop does not find the conclusion of an earlier lookup.
    EXPECT_TRUE(conclusion.isEmpty());

    rule.Raise = [] { throw std::bad_alloc(); };
    EXPECT_THROW(rule.GetConclusion(&set, conclusion), std::bad_alloc);

    // Any other failure is still "no conclusion".
    rule.Raise = [] { throw EConvertError(QStringLiteral("x")); };
    EXPECT_FALSE(rule.GetConclusion(&set, conclusion));
    EXPECT_TRUE(conclusion.isEmpty());
    // With nothing raised the same rule answers normally, which shows that the failed lookups left
    // it usable.
    rule.Raise = [] {};
    EXPECT_TRUE(rule.GetConclusion(&set, conclusion));
    EXPECT_EQ(conclusion, QStringLiteral("x"));
}
