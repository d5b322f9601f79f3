/*
 * Checks decision rules: trees in which each level asks for the value of one condition and each
 * leaf holds a conclusion and a default. Rule texts pass through a small event reader that makes
 * one TCaRule per RULE element and hands it the events that follow. The same trees are also built
 * with AddBranch, then looked up with sets of conditions, written as text or DOM, read back,
 * copied and compared. Where the plain TRule answers a lookup differently from TCaRule, one
 * template builds both so that they can be run side by side.
 */
#include "TestSupport.h"
#include "BusiModel/foundation/unCaXMLDocFile.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/expressions/unCaRule.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Builds the condition set that a lookup runs on. An empty list gives a set without conditions,
// which is not the same as passing no set at all.
std::unique_ptr<TCondSet> Conds(const QStringList& lines)
{
    auto set = std::make_unique<TCondSet>(QStringLiteral("C"), QStringLiteral("c"));
    for (const QString& l : lines) {
        // Splits at the first "=", so a value may itself hold one. Each line must contain "=",
        // since indexOf otherwise gives -1 and there is no pair to split.
        const qsizetype eq = l.indexOf(QLatin1Char('='));
        set->AddCond(l.left(eq), l.mid(eq + 1), QString());
    }
    return set;
}

// Reads the RULE elements of a text into rules it owns, as a library list does.
class TRuleReader : public TObject, public IShSAXReader {
public:
    // The list owns the rules through pointers, so a rule keeps its address while the vector grows
    // and the one handed out as Child stays good.
    std::vector<std::unique_ptr<TCaRule>> Rules;

    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override
    {
        // Elements around the rules, such as LIST or L, name no child, so the RULE elements inside
        // them still arrive here. The name has to match exactly, case included.
        if (Name != QLatin1String("RULE"))
            return 0;
        // The rule enters the list before its attributes are read. One that fails on a missing
        // CODE therefore still counts, and the test of damaged rules relies on finding it there.
        Rules.push_back(std::make_unique<TCaRule>(QString(), QString()));
        TObject* none = nullptr;
        // A rule reads its own attributes only under the marker, so the owner that saw the opening
        // tag has to pass them on.
        const int result = Rules.back()->StartElement(SelfAttrMarker, Attrs, none);
        Child = Rules.back().get();
        return result;
    }
    // Leaves the pop count alone, since this reader is the outermost object and has no owner to go
    // back to.
    int EndElement(const QString&, int&) override { return 0; }

    // Gives null instead of reading past the end, so that a test can check for a rule that was
    // never read.
    TCaRule* Rule(size_t i) const { return i < Rules.size() ? Rules[i].get() : nullptr; }
};

// Returns the reader and not the rules, because the reader owns them: pointers from Rule() are
// good only while it lives. Exceptions go through to the caller, and the reader is lost with them,
// so the test of damaged rules makes its own.
std::unique_ptr<TRuleReader> ReadRules(const QString& xml)
{
    auto reader = std::make_unique<TRuleReader>();
    SAXReadBytes(xml.toUtf8(), reader.get());
    return reader;
}

// A
//   1 -> B
//          x           -> "bx"
//          ELSECONDVAL -> "b-else"
//   ELSECONDVAL        -> "a-else"
//   Two                -> "two"
template <class TheRule> void BuildNested(TheRule& rule)
{
    // AddBranch returns the new branch, which is how the second level is hung below A = 1.
    auto* one = rule.AddBranch(QStringLiteral("A"), QStringLiteral("1"));
    one->AddBranch(QStringLiteral("B"), QStringLiteral("x"))->SetValue(QStringLiteral("bx"));
    one->AddBranch(QStringLiteral("B"), ElseCondVal)->SetValue(QStringLiteral("b-else"));
    // The else branch comes before "Two" on purpose: a lookup that stopped at the first else would
    // never find "two".
    rule.AddBranch(QStringLiteral("A"), ElseCondVal)->SetValue(QStringLiteral("a-else"));
    // The name is given as a small "a" and still has to belong to condition A, since "A=TWO" is
    // expected to reach this branch.
    rule.AddBranch(QStringLiteral("a"), QStringLiteral("Two"))->SetValue(QStringLiteral("two"));
}

// A rule with every kind of content: nested levels, an else branch, a default, texts that
// need escaping and Chinese texts.
void BuildRich(TCaRule& rule)
{
    rule.SetCode(U("电气"));
    rule.SetName(U("电气 \"规则\" <1>"));
    rule.SetLXConclu(true);
    auto* cat = rule.AddBranch(U("构件大类"), U("配管、配线"));
    auto* item = cat->AddBranch(U("参数项目"), U("导线规格"));
    // Default and conclusion differ, so mixing them up shows. EqualityAndCopies later sets this
    // conclusion to "T" and needs it to be something else here.
    item->SetDefValue(QStringLiteral("T"));
    item->SetValue(QStringLiteral("F"));
    auto* expr = cat->AddBranch(U("参数项目"), U("风管宽度*风管高度"));
    expr->SetValue(U("a<b & c>d 'q' \"w\""));
    // An else branch with an empty conclusion has to survive writing and reading as a leaf of its
    // own.
    rule.AddBranch(U("构件大类"), ElseCondVal)->SetValue(QString());
}

} // namespace

TEST(CaRule, ConclusionsOfNestedBranchesWithElseAndCase)
{
    TCaRule rule(QStringLiteral("R"), QStringLiteral("r"));
    BuildNested(rule);
    TRule plain(QStringLiteral("R"), QStringLiteral("r"));
    BuildNested(plain);

    // Each set of conditions has two expected answers, the first pair for TCaRule and the second
    // for TRule. They part where the condition is missing, or where its value is the else marker
    // itself: TCaRule then finds nothing, while TRule takes the else branch.
    struct Case { QStringList conds; bool found; const char* conclusion; bool plainFound; const char* plain; };
    // The else that counts is the one of the level reached. "A=1", "B=y" goes into branch 1, finds
    // no y and gives "b-else", not the "a-else" of the level above.
    const Case cases[] = {
        {{"A=1", "B=x"}, true, "bx", true, "bx"},
        {{"b=X", "a=1"}, true, "bx", true, "bx"},                     // ASCII case and order
        {{"A=1", "B=y"}, true, "b-else", true, "b-else"},             // else of the second level
        {{"A=1"}, false, "", true, "b-else"},                         // B missing: no fallback
        {{"A=2"}, true, "a-else", true, "a-else"},
        {{"A=2", "B=x"}, true, "a-else", true, "a-else"},
        {{}, false, "", true, "a-else"},                              // A missing: no fallback
        {{"Other=1"}, false, "", true, "a-else"},
        {{"A=TWO"}, true, "two", true, "two"},
        {{"A=elsecondval"}, false, "", true, "a-else"},               // not "another value"
    };
    for (const Case& c : cases) {
        auto set = Conds(c.conds);
        // A lookup that finds nothing must empty the result and not just return false; the old
        // text would show if it were left standing.
        QString conclusion = QStringLiteral("stale");
        EXPECT_EQ(rule.GetConclusion(set.get(), conclusion), c.found) << c.conds.join(';').toStdString();
        EXPECT_EQ(conclusion, U(c.conclusion)) << c.conds.join(';').toStdString();
        EXPECT_EQ(plain.GetConclusion(set.get(), conclusion), c.plainFound) << c.conds.join(';').toStdString();
        EXPECT_EQ(conclusion, U(c.plain)) << c.conds.join(';').toStdString();
    }
    QString conclusion;
    // A null set is accepted and finds nothing.
    EXPECT_FALSE(rule.GetConclusion(nullptr, conclusion));
}

TEST(CaRuleBranch, WritesALeafAsTextAndReadsItBack)
{
    TCaRuleBranch leaf(QStringLiteral("A"), QStringLiteral("x"));
    leaf.SetDefValue(QStringLiteral("1"));
    leaf.SetValue(QStringLiteral("a<b"));
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EXPECT_EQ(leaf.WriteToStream(&buf), 0);
    const QByteArray written = buf.data();
    // A leaf is a DECIDE with an empty condition name, the default in DEFARATE and the conclusion
    // as escaped text. The branch name "A" is not in it, since the name belongs to the DECIDE that
    // surrounds all branches of a level.
    EXPECT_EQ(written, QByteArray(R"(<CONDVAL VAL="x"><DECIDE CONDNAME="" DEFARATE="1">a&lt;b</DECIDE></CONDVAL>)"));

    // Supplies that surrounding DECIDE with the name "A"; without it the branch read back could
    // not equal the leaf.
    auto reader = ReadRules(QStringLiteral(R"(<RULE CODE="c" NAME="n"><DECIDE CONDNAME="A">)")
                            + QString::fromUtf8(written) + QStringLiteral("</DECIDE></RULE>"));
    ASSERT_EQ(reader->Rules.size(), 1u);
    TCaRuleBranch* back = reader->Rule(0)->CaBranch(0);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->Equals(&leaf));
    EXPECT_EQ(back->GetValue(), QStringLiteral("a<b"));
    EXPECT_EQ(back->GetDefValue(), QStringLiteral("1"));
}

TEST(CaRuleBranch, WritesNestedBranchesAsText)
{
    TCaRule rule(QStringLiteral("R"), QStringLiteral("r"));
    BuildNested(rule);
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    rule.CaBranch(0)->WriteToStream(&buf);
    // The inner DECIDE takes its name from the children: branch 1 itself belongs to A, but "B" is
    // written here because its children ask for B.
    EXPECT_EQ(buf.data(), QByteArray(R"(<CONDVAL VAL="1"><DECIDE CONDNAME="B">)"
                                     R"(<CONDVAL VAL="x"><DECIDE CONDNAME="" DEFARATE="">bx</DECIDE></CONDVAL>)"
                                     R"(<CONDVAL VAL="ELSECONDVAL"><DECIDE CONDNAME="" DEFARATE="">b-else</DECIDE></CONDVAL>)"
                                     R"(</DECIDE></CONDVAL>)"));
    EXPECT_EQ(rule.CaBranch(0)->CaBranch(1)->GetNodeName(), QStringLiteral("CONDVAL"));

    // A stream that cannot be written: nothing raises, the stream remembers the failure.
    QBuffer closed;
    // A result of 0 does not mean that the text arrived; a caller has to ask StreamWriteFailed
    // afterwards.
    EXPECT_EQ(rule.CaBranch(0)->WriteToStream(&closed), 0);
    EXPECT_TRUE(StreamWriteFailed(&closed));
}

TEST(CaRule, ReadsTheTwoLevelExample)
{
    // Each branch is put together from two elements: the name from the DECIDE around it and the
    // value from its own CONDVAL. The first is thus A = 1 with a child B = x.
    auto reader = ReadRules(QStringLiteral(
        R"(<LIST><RULE CODE="c" NAME="n"><DECIDE CONDNAME="A">)"
        R"(<CONDVAL VAL="1"><DECIDE CONDNAME="B"><CONDVAL VAL="x"><DECIDE CONDNAME="" DEFARATE="d1">v1</DECIDE></CONDVAL></DECIDE></CONDVAL>)"
        R"(<CONDVAL VAL="ELSECONDVAL"><DECIDE CONDNAME="" DEFARATE="d2">v2</DECIDE></CONDVAL>)"
        R"(</DECIDE></RULE></LIST>)"));
    TCaRule* rule = reader->Rule(0);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->GetCode(), QStringLiteral("c"));
    EXPECT_EQ(rule->GetName(), QStringLiteral("n"));
    EXPECT_FALSE(rule->GetLXConclu());
    ASSERT_EQ(rule->BranchCount(), 2);
    TCaRuleBranch* one = rule->CaBranch(0);
    EXPECT_EQ(one->BranchName(), QStringLiteral("A"));
    EXPECT_EQ(one->BranchValue(), QStringLiteral("1"));
    ASSERT_EQ(one->BranchCount(), 1);
    EXPECT_EQ(one->CaBranch(0)->BranchName(), QStringLiteral("B"));
    EXPECT_EQ(one->CaBranch(0)->BranchValue(), QStringLiteral("x"));
    EXPECT_EQ(one->CaBranch(0)->GetValue(), QStringLiteral("v1"));
    EXPECT_EQ(one->CaBranch(0)->GetDefValue(), QStringLiteral("d1"));
    TCaRuleBranch* other = rule->CaBranch(1);
    EXPECT_EQ(other->BranchValue(), ElseCondVal);
    EXPECT_EQ(other->BranchCount(), 0);
    EXPECT_EQ(other->GetValue(), QStringLiteral("v2"));
    EXPECT_EQ(other->GetDefValue(), QStringLiteral("d2"));

    // No branch has the value 7, but A is present in the set, so the else branch answers with
    // "v2".
    auto set = Conds({"A=7"});
    QString conclusion;
    EXPECT_TRUE(rule->GetConclusion(set.get(), conclusion));
    EXPECT_EQ(conclusion, QStringLiteral("v2"));
}

TEST(CaRule, ReadsFlagsAndConclusionsOfRulesWithoutBranches)
{
    struct Case { const char* xml; bool lx; const char* def; const char* value; };
    // Without DEFARATE the text is split at its first bar: "2|3" gives default 2 and conclusion 3,
    // "a|b|c" gives "a" and "b|c", and "23" without a bar gives neither. With DEFARATE the text is
    // taken whole, so "x|y" stays together. LX is true for "t" and "true" in any case; "yes" or a
    // missing LX is false.
    const Case cases[] = {
        {R"(<RULE CODE="c" NAME="n"><DECIDE CONDNAME="">2|3</DECIDE></RULE>)", false, "2", "3"},
        {R"(<RULE CODE="c" NAME="n" LX="t"><DECIDE CONDNAME="">23</DECIDE></RULE>)", true, "", ""},
        {R"(<RULE CODE="c" NAME="n" LX="TRUE"><DECIDE CONDNAME="">a|b|c</DECIDE></RULE>)", true, "a", "b|c"},
        {R"(<RULE CODE="c" NAME="n" LX="tRuE"/>)", true, "", ""},
        {R"(<RULE CODE="c" NAME="n" LX="F"/>)", false, "", ""},
        {R"(<RULE CODE="c" NAME="n" LX="yes"/>)", false, "", ""},
        // The form the DOM writer gives: the default in DEFARATE, the conclusion as the text.
        {R"(<RULE CODE="c" NAME="n"><DECIDE CONDNAME="" DEFARATE="2">3</DECIDE></RULE>)", false, "2", "3"},
        {R"(<RULE CODE="c" NAME="n"><DECIDE CONDNAME="" DEFARATE="2">x|y</DECIDE></RULE>)", false, "2", "x|y"},
        {R"(<RULE CODE="c" NAME="n"><DECIDE CONDNAME="" DEFARATE="2"/></RULE>)", false, "2", ""},
    };
    for (const Case& c : cases) {
        auto reader = ReadRules(QString::fromUtf8(c.xml));
        ASSERT_NE(reader->Rule(0), nullptr) << c.xml;
        EXPECT_EQ(reader->Rule(0)->GetLXConclu(), c.lx) << c.xml;
        EXPECT_EQ(reader->Rule(0)->GetDefValue(), U(c.def)) << c.xml;
        EXPECT_EQ(reader->Rule(0)->GetValue(), U(c.value)) << c.xml;
        EXPECT_EQ(reader->Rule(0)->BranchCount(), 0) << c.xml;
    }
}

TEST(CaRule, AnEmptyConclusionGivesAnEmptyLeaf)
{
    // Neither form, the pair of tags or the closed single tag, has any text between its tags, so a
    // leaf must come about without one.
    auto reader = ReadRules(QStringLiteral(R"(<RULE CODE="c" NAME="n"><DECIDE CONDNAME="A">)"
                                           R"(<CONDVAL VAL="1"><DECIDE CONDNAME="" DEFARATE="T"></DECIDE></CONDVAL>)"
                                           R"(<CONDVAL VAL="2"><DECIDE CONDNAME="" DEFARATE="F"/></CONDVAL>)"
                                           R"(</DECIDE></RULE>)"));
    TCaRule* rule = reader->Rule(0);
    ASSERT_EQ(rule->BranchCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rule->CaBranch(i)->BranchCount(), 0);
        // An empty conclusion must not pick up the default: DEFARATE holds "T" and "F" here.
        EXPECT_EQ(rule->CaBranch(i)->GetValue(), QString());
    }
    EXPECT_EQ(rule->CaBranch(1)->GetDefValue(), QStringLiteral("F"));
}

TEST(CaRule, BlanksBetweenTheTagsOfAnIndentedFileAreIgnored)
{
    const QString flat = QStringLiteral(R"(<RULE CODE="c" NAME="n"><DECIDE CONDNAME="A">)"
                                        R"(<CONDVAL VAL="1"><DECIDE CONDNAME="B"><CONDVAL VAL="x"><DECIDE CONDNAME="" DEFARATE="d">v w</DECIDE></CONDVAL></DECIDE></CONDVAL>)"
                                        R"(<CONDVAL VAL="2"><DECIDE CONDNAME="" DEFARATE="">z</DECIDE></CONDVAL>)"
                                        R"(</DECIDE></RULE>)");
    // Mixes line ends, tabs and blanks between the tags, while the blank inside "v w" belongs to
    // the conclusion. Stripping blanks from all text would therefore not do.
    const QString indented = QStringLiteral("<RULE CODE=\"c\" NAME=\"n\">\r\n  <DECIDE CONDNAME=\"A\">\r\n"
                                            "    <CONDVAL VAL=\"1\">\n      <DECIDE CONDNAME=\"B\">\n"
                                            "        <CONDVAL VAL=\"x\">\n\t<DECIDE CONDNAME=\"\" DEFARATE=\"d\">v w</DECIDE>\n  </CONDVAL>\n"
                                            "      </DECIDE>\n    </CONDVAL>\n"
                                            "    <CONDVAL VAL=\"2\">  <DECIDE CONDNAME=\"\" DEFARATE=\"\">z</DECIDE>  </CONDVAL>\n"
                                            "  </DECIDE>\n</RULE>\n");
    auto a = ReadRules(flat);
    auto b = ReadRules(indented);
    ASSERT_NE(b->Rule(0), nullptr);
    // Equality covers the whole tree, so a blank taken for a conclusion or an extra branch would
    // show at any level.
    EXPECT_TRUE(a->Rule(0)->Equals(b->Rule(0)));
    EXPECT_EQ(b->Rule(0)->CaBranch(0)->CaBranch(0)->GetValue(), QStringLiteral("v w"));
}

TEST(CaRule, DamagedRulesLoadWhatComesBeforeTheFault)
{
    const QString good = QStringLiteral(R"(<RULE CODE="ok" NAME="n"><DECIDE CONDNAME="A"><CONDVAL VAL="1"><DECIDE CONDNAME="" DEFARATE="">v</DECIDE></CONDVAL></DECIDE></RULE>)");
    // The flag silent picks the exception expected: EAbort when true, EXMLError when false. The
    // number is how many branches of the damaged rule are there when the read stops.
    struct Case { const char* name; const char* bad; bool silent; int branches; };
    // The counts follow the order of reading. Without VAL the count is 1, so the branch is added
    // although its value is missing. Without CONDNAME the fault comes before the first CONDVAL and
    // the count is 0.
    const Case cases[] = {
        // An unknown element inside a CONDVAL stops the read.
        {"unknown in CONDVAL", R"(<RULE CODE="b" NAME="n"><DECIDE CONDNAME="A"><CONDVAL VAL="1"><FOO/></CONDVAL></DECIDE></RULE>)", true, 1},
        {"CONDVAL in CONDVAL", R"(<RULE CODE="b" NAME="n"><DECIDE CONDNAME="A"><CONDVAL VAL="1"><CONDVAL VAL="2"/></CONDVAL></DECIDE></RULE>)", true, 1},
        {"no VAL", R"(<RULE CODE="b" NAME="n"><DECIDE CONDNAME="A"><CONDVAL><DECIDE CONDNAME="" DEFARATE=""/></CONDVAL></DECIDE></RULE>)", false, 1},
        {"no DEFARATE", R"(<RULE CODE="b" NAME="n"><DECIDE CONDNAME="A"><CONDVAL VAL="1"><DECIDE CONDNAME="">v</DECIDE></CONDVAL></DECIDE></RULE>)", false, 1},
        {"no CONDNAME", R"(<RULE CODE="b" NAME="n"><DECIDE><CONDVAL VAL="1"/></DECIDE></RULE>)", false, 0},
        {"no CODE", R"(<RULE NAME="n"><DECIDE CONDNAME="A"/></RULE>)", false, 0},
        {"second condition", R"(<RULE CODE="b" NAME="n"><DECIDE CONDNAME="A"><CONDVAL VAL="1"><DECIDE CONDNAME="B"><CONDVAL VAL="x"><DECIDE CONDNAME="" DEFARATE=""/></CONDVAL></DECIDE><DECIDE CONDNAME="C"><CONDVAL VAL="y"/></DECIDE></CONDVAL></DECIDE></RULE>)", false, 1},
        {"bad XML", R"(<RULE CODE="b" NAME="n"><DECIDE CONDNAME="A"><CONDVAL VAL="1"></DECIDE></RULE>)", false, 1},
    };
    for (const Case& c : cases) {
        // Declared outside the try block, so that what was read before the exception can still be
        // looked at.
        TRuleReader reader;
        // The damaged rule stands between two good ones: the first shows what is kept, the last
        // shows that reading does not go on.
        const QByteArray bytes = (QStringLiteral("<L>") + good + QString::fromUtf8(c.bad) + good + QStringLiteral("</L>")).toUtf8();
        bool aborted = false;
        bool xmlError = false;
        try {
            SAXReadBytes(bytes, &reader);
        } catch (const EAbort&) {
            aborted = true;
        } catch (const EXMLError&) {
            xmlError = true;
        }
        // The two expectations are opposites, so each text must raise exactly one of the two
        // exceptions.
        EXPECT_EQ(aborted, c.silent) << c.name;
        EXPECT_EQ(xmlError, !c.silent) << c.name;
        // The rule before the fault is whole; the one after is never reached.
        ASSERT_EQ(reader.Rules.size(), 2u) << c.name;
        EXPECT_EQ(reader.Rule(0)->CaBranch(0)->GetValue(), QStringLiteral("v")) << c.name;
        EXPECT_EQ(reader.Rule(1)->BranchCount(), c.branches) << c.name;
    }

    // Inside RULE an unknown element is ignored.
    auto reader = ReadRules(QStringLiteral(R"(<RULE CODE="b" NAME="n"><NOTE/><DECIDE CONDNAME="A"><CONDVAL VAL="1"><DECIDE CONDNAME="" DEFARATE="">v</DECIDE></CONDVAL></DECIDE></RULE>)"));
    ASSERT_EQ(reader->Rule(0)->BranchCount(), 1);
    EXPECT_EQ(reader->Rule(0)->CaBranch(0)->GetValue(), QStringLiteral("v"));
}

TEST(CaRule, EveryCondvalBecomesABranchOfItsOwn)
{
    // Equal and empty values are kept as the file gives them.
    auto reader = ReadRules(QStringLiteral(R"(<RULE CODE="c" NAME="n"><DECIDE CONDNAME="A">)"
                                           R"(<CONDVAL VAL=""><DECIDE CONDNAME="" DEFARATE="">e</DECIDE></CONDVAL>)"
                                           R"(<CONDVAL VAL="1"><DECIDE CONDNAME="" DEFARATE="">a</DECIDE></CONDVAL>)"
                                           R"(<CONDVAL VAL="1"><DECIDE CONDNAME="" DEFARATE="">b</DECIDE></CONDVAL>)"
                                           R"(</DECIDE></RULE>)"));
    TCaRule* rule = reader->Rule(0);
    ASSERT_EQ(rule->BranchCount(), 3);
    EXPECT_EQ(rule->CaBranch(0)->GetValue(), QStringLiteral("e"));
    EXPECT_EQ(rule->CaBranch(1)->GetValue(), QStringLiteral("a"));
    EXPECT_EQ(rule->CaBranch(2)->GetValue(), QStringLiteral("b"));
    TCaRule copy{QString(), QString()};
    // The copy has to keep both branches with the value 1; one that looked branches up by value
    // would merge them.
    copy.Assign(rule);
    EXPECT_TRUE(copy.Equals(rule));
}

TEST(CaRule, DomFormWrittenAndReadBackIsEqual)
{
    // The two rules cover both shapes: a tree with branches, and a rule with only a default and a
    // conclusion of its own.
    TCaRule rule{QString(), QString()};
    BuildRich(rule);
    TCaRule bare(QStringLiteral("K"), QStringLiteral("k"));
    bare.SetDefValue(QStringLiteral("d"));
    bare.SetValue(QStringLiteral("v<"));

    QDomElement root;
    QDomDocument doc = NewRuleDocument(QStringLiteral("LIST"), root);
    for (TCaRule* r : {&rule, &bare}) {
        QDomElement e = doc.createElement(QStringLiteral("RULE"));
        // QDomElement is a handle on shared data, so what is written into e after this still lands
        // in the document.
        root.appendChild(e);
        EXPECT_EQ(r->SaveToXMLSysNode(e), 0);
    }

    // Back through the DOM.
    QDomElement first = root.firstChildElement();
    TCaRule fromDom{QString(), QString()};
    EXPECT_EQ(fromDom.ReadFromXMLSysNode(first), 0);
    EXPECT_TRUE(fromDom.Equals(&rule));
    TCaRule bareFromDom{QString(), QString()};
    bareFromDom.ReadFromXMLSysNode(first.nextSiblingElement());
    EXPECT_TRUE(bareFromDom.Equals(&bare));
    // Checked one by one because Equals does not compare a rule's own default and conclusion; the
    // line above would pass without them.
    EXPECT_EQ(bareFromDom.GetDefValue(), QStringLiteral("d"));
    EXPECT_EQ(bareFromDom.GetValue(), QStringLiteral("v<"));

    // Back through a GB2312 file and the event reader.
    QTemporaryDir dir;
    // The directory and the file in it go when dir is destroyed, at the end of the test.
    const QString file = dir.filePath(QStringLiteral("r.rul"));
    ASSERT_EQ(SaveRuleDocument(doc, file), 0);
    TRuleReader reader;
    SAXReadFile(file, &reader);
    // Must stop the test on failure, since Rule() gives null for a missing rule and the next lines
    // go straight through the pointer.
    ASSERT_EQ(reader.Rules.size(), 2u);
    EXPECT_TRUE(reader.Rule(0)->Equals(&rule));
    EXPECT_TRUE(reader.Rule(1)->Equals(&bare));
    EXPECT_EQ(reader.Rule(1)->GetDefValue(), QStringLiteral("d"));
    EXPECT_EQ(reader.Rule(1)->GetValue(), QStringLiteral("v<"));
    EXPECT_EQ(reader.Rule(0)->CaBranch(0)->CaBranch(1)->GetValue(), U("a<b & c>d 'q' \"w\""));

    const QByteArray bytes = testsupport::ReadFileBytes(file);
    // Pins the header, the line ends and the indent of one blank per level.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<LIST>\n <RULE CODE=\""));
    // The expected text is converted to the same encoding as the file before the bytes are
    // compared. Quotes and "<" are escaped in the attribute, while ">" stays as it is.
    EXPECT_TRUE(bytes.contains(StringToAnsi(U("<RULE CODE=\"电气\" NAME=\"电气 &quot;规则&quot; &lt;1>\" LX=\"T\">"))));
    EXPECT_TRUE(bytes.contains(StringToAnsi(U("<CONDVAL VAL=\"配管、配线\">"))));
}

TEST(CaRule, EqualityAndCopies)
{
    TCaRule rule{QString(), QString()};
    BuildRich(rule);

    TCaRule same{QString(), QString()};
    same.Assign(&rule);
    EXPECT_TRUE(same.Equals(&rule));
    same.SetValue(QStringLiteral("own value"));   // not compared
    same.SetDefValue(QStringLiteral("own default"));
    EXPECT_TRUE(same.Equals(&rule));
    EXPECT_TRUE(rule.Equals(&same));

    using TChange = std::function<void(TCaRule&)>;
    // Each entry changes one thing that Equals has to notice. "branch value" differs from the else
    // marker only in the case of its letters: equality sees that, although a lookup ignores case.
    const std::pair<const char*, TChange> changes[] = {
        {"code", [](TCaRule& r) { r.SetCode(QStringLiteral("x")); }},
        {"code case", [](TCaRule& r) { r.SetCode(r.GetCode() + QStringLiteral("a")); }},
        {"name", [](TCaRule& r) { r.SetName(QStringLiteral("x")); }},
        {"LX", [](TCaRule& r) { r.SetLXConclu(false); }},
        {"branch value", [](TCaRule& r) { r.CaBranch(1)->SetBranchValue(QStringLiteral("elsecondval")); }},
        {"leaf value", [](TCaRule& r) { r.CaBranch(0)->CaBranch(0)->SetValue(QStringLiteral("T")); }},
        {"leaf default", [](TCaRule& r) { r.CaBranch(0)->CaBranch(1)->SetDefValue(QStringLiteral("F")); }},
        {"extra child", [](TCaRule& r) { r.CaBranch(0)->AddBranch(U("参数项目"), QStringLiteral("n")); }},
        {"child removed", [](TCaRule& r) { r.CaBranch(0)->DelBranch(1); }},
        {"extra branch", [](TCaRule& r) { r.AddBranch(U("构件大类"), QStringLiteral("z")); }},
    };
    for (const auto& [what, change] : changes) {
        // A new copy for every change, so that no difference is left over from the entry before.
        TCaRule other{QString(), QString()};
        other.Assign(&rule);
        change(other);
        EXPECT_FALSE(other.Equals(&rule)) << what;
        // Asked from both sides, because an extra child could be missed by a comparison that walks
        // only the other rule's branches.
        EXPECT_FALSE(rule.Equals(&other)) << what;
    }

    // The copy is deep: changing it leaves the source alone.
    same.CaBranch(0)->CaBranch(0)->SetValue(QStringLiteral("changed"));
    EXPECT_EQ(rule.CaBranch(0)->CaBranch(0)->GetValue(), QStringLiteral("F"));
    EXPECT_EQ(same.GetLXConclu(), true);

    // Only rules of the persistent kind are copied or equal.
    TRule plain(QStringLiteral("P"), QStringLiteral("p"));
    TCaRule untouched(QStringLiteral("U"), QStringLiteral("u"));
    // A source of the plain kind is passed over without an error, and the target keeps its code.
    untouched.Assign(&plain);
    EXPECT_EQ(untouched.GetCode(), QStringLiteral("U"));
    EXPECT_FALSE(untouched.Equals(&plain));
    EXPECT_FALSE(untouched.Equals(nullptr));

    // A branch copies its children too.
    TCaRuleBranch branch(QStringLiteral("Q"), QStringLiteral("q"));
    // Copies name and value along with the children: the branch starts as Q and ends up with the
    // name of its source.
    branch.Assign(rule.CaBranch(0));
    EXPECT_TRUE(branch.Equals(rule.CaBranch(0)));
    EXPECT_EQ(branch.BranchName(), U("构件大类"));
    EXPECT_EQ(branch.BranchCount(), 2);
    EXPECT_FALSE(branch.Equals(rule.CaBranch(1)));
}

TEST(CaRule, OperationsThatRulesDoNotGive)
{
    TCaRule rule(QStringLiteral("R"), QStringLiteral("r"));
    BuildNested(rule);
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    // Catches only ENotImplemented, so any other exception still fails the test. The text returned
    // when nothing is raised matches none of the expected messages.
    const auto message = [](auto&& f) {
        try {
            f();
        } catch (const ENotImplemented& e) {
            return e.Message();
        }
        return QStringLiteral("<nothing raised>");
    };
    // A whole rule cannot be written to a stream this way, although its branches can; rules are
    // saved through SaveToXMLSysNode.
    EXPECT_EQ(message([&] { rule.WriteToStream(&buf); }), U("方法未实现！"));
    EXPECT_EQ(message([&] { rule.ReadFromXMLNode(QDomElement()); }), QStringLiteral("not implement!"));
    EXPECT_EQ(message([&] { rule.SaveToXMLNode(QDomElement()); }), QStringLiteral("not implement!"));
    EXPECT_EQ(rule.ReadFromStream(&buf), 0);
    EXPECT_EQ(rule.LoadFromFile(QStringLiteral("x")), -1);
    EXPECT_EQ(rule.SaveToFile(QStringLiteral("x")), -1);

    TCaRuleBranch* branch = rule.CaBranch(0);
    EXPECT_EQ(branch->LoadFromFile(QStringLiteral("x")), -1);
    EXPECT_EQ(branch->SaveToFile(QStringLiteral("x")), -1);
    EXPECT_EQ(branch->ReadFromStream(&buf), 0);
    // The same calls that raise on a rule do nothing on a branch and return 0.
    EXPECT_EQ(branch->ReadFromXMLNode(QDomElement()), 0);
    EXPECT_EQ(branch->SaveToXMLNode(QDomElement()), 0);

    // Starts as a real pointer, so that the checks show a failed search leaves it alone and does
    // not set it to null.
    TCaRuleBranch* out = branch;
    EXPECT_FALSE(rule.GetBranchRuleByCode(QStringLiteral("1"), out));
    EXPECT_EQ(out, branch);
    EXPECT_FALSE(branch->GetBranchRuleByCode(QStringLiteral("x"), out));
    EXPECT_EQ(out, branch);
    EXPECT_EQ(rule.ClassName(), QStringLiteral("TCaRule"));
    EXPECT_EQ(branch->ClassName(), QStringLiteral("TCaRuleBranch"));
    EXPECT_EQ(branch->CaBranch(0)->ClassName(), QStringLiteral("TCaRuleBranch"));
}
