/*
 * Tests how a decimal precision is found for an object and a property, by walking a rule tree that
 * decides on class name and then on unit. FillRules builds a small known tree, and most tests ask
 * it through GetPrecisionFromHashTable, which keeps answers for parameters. Because kept answers
 * outlive a rule edit, several tests follow the order ask, edit, clear, ask again. The rest write
 * the rules to the precision file or the project form, read them back and compare. The fixture
 * catches message boxes, so failures in file handling can be checked by their text.
 */
#include "ModelStandIns.h"
#include "RuleDataRules.h"
#include "TestProject.h"
#include "TestSupport.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/expressions/unCaPrecisionList.h"
#include "BusiModel/expressions/unCaRule.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/foundation/unMessageHook.h"
#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// ParamValue: ClassName
//   TCaCompParam -> UnitName: m -2, mm 0, kg -1, ELSECONDVAL -3
//   ELSECONDVAL  -4
// Qty: ClassName ELSECONDVAL 1
// Bad: ClassName ELSECONDVAL "x"
TCaPrecisionItem* AddItem(TCaPrecisionList& list, const char* code, const char* name)
{
    auto item = std::make_unique<TCaPrecisionItem>();
    item->SetCode(U(code));
    item->SetName(U(name));
    // The item and the rule inside it each carry a code and a name; both are set alike here.
    item->GetPreRule()->SetCode(U(code));
    item->GetPreRule()->SetName(U(name));
    // The list takes ownership; the returned pointer is for further filling and ends with the
    // list's item.
    return list.AddItem(std::move(item));
}

void FillRules(TCaPrecisionList& list)
{
    // The order matters to other tests: ParamValue must be item 0, its TCaCompParam branch 0 and
    // its ELSECONDVAL branch 1, since Leaf and the cache test reach them by index.
    TCaRule* value = AddItem(list, "ParamValue", "参数值")->GetPreRule();
    TRuleBranch* param = value->AddBranch(QStringLiteral("ClassName"), QStringLiteral("TCaCompParam"));
    for (auto [unit, prec] : {std::pair{"m", "-2"}, {"mm", "0"}, {"kg", "-1"}, {"ELSECONDVAL", "-3"}}) {
        TRuleBranch* leaf = param->AddBranch(QStringLiteral("UnitName"), QString::fromUtf8(unit));
        // The default and the current value are separate fields with the same text here; the file
        // tests check that the default survives as well.
        leaf->SetDefValue(QString::fromUtf8(prec));
        leaf->SetValue(QString::fromUtf8(prec));
    }
    value->AddBranch(QStringLiteral("ClassName"), ElseCondVal)->SetValue(QStringLiteral("-4"));
    AddItem(list, "Qty", "工程量")->GetPreRule()->AddBranch(QStringLiteral("ClassName"), ElseCondVal)->SetValue(QStringLiteral("1"));
    // The text is no number, which makes a lookup of this property fail in conversion.
    AddItem(list, "Bad", "坏")->GetPreRule()->AddBranch(QStringLiteral("ClassName"), ElseCondVal)->SetValue(QStringLiteral("x"));
}

TRuleBranch* Leaf(TCaPrecisionList& list, const char* unit)
{
    // Goes to the unit branches under TCaCompParam in the first rule, so the list must have been
    // filled by FillRules.
    TRuleBranch* param = list.GetItem(0)->GetPreRule()->Branch(0);
    return param->Branch(param->IndexOfBranch(QStringLiteral("UnitName"), QString::fromUtf8(unit)));
}

// Gives each test a temporary folder and records message texts in place of showing them.
class Precision : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // The hook holds this fixture's address, so TearDown must put the old one back; otherwise
        // a later message would write into a destroyed object.
        FOldProc = SetMessageBoxProc([this](const QString& text, const QString&, TMsgBoxIcon) { FMessages << text; });
    }
    void TearDown() override { SetMessageBoxProc(FOldProc); }
    QString Path(const char* name) const { return FDir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir FDir;
    QStringList FMessages;
    TMessageBoxProc FOldProc;
};

std::unique_ptr<TCaCompParam> Param(const char* units)
{
    auto p = std::make_unique<TCaCompParam>();
    p->SetUnits(QString::fromUtf8(units));
    return p;
}

} // namespace

TEST_F(Precision, AnswersByPropertyClassAndUnit)
{
    TCaPrecisionList list;
    FillRules(list);
    // Has the unit m like the plain parameter, yet must get -4 and not -2: the rule compares the
    // exact class name, and a derived class falls to ELSECONDVAL.
    TCaTestDerivedParam derived;
    derived.SetUnits(QStringLiteral("m"));
    TCaSectionShapeParam section;
    const auto m = Param("m"), mm = Param("mm"), kg = Param("kg"), t = Param("t"), none = Param("");

    struct Case { const char* what; TObject* sender; const char* prop; qint32 precision; };
    // Fallbacks work level by level: a parameter with the unlisted unit t stays inside its class
    // branch and gets -3, while another class or no sender gets -4. A property without a rule
    // gives NoPrecision, which is different from any fallback.
    const Case cases[] = {
        {"unit m", m.get(), "ParamValue", -2},
        {"unit mm", mm.get(), "ParamValue", 0},
        {"unit kg", kg.get(), "ParamValue", -1},
        {"another unit", t.get(), "ParamValue", -3},
        {"no unit", none.get(), "ParamValue", -3},
        {"property with blanks and case", m.get(), "  paramVALUE ", -2},
        {"derived class asks with its class alone", &derived, "ParamValue", -4},
        {"other class", &section, "ParamValue", -4},
        {"no sender", nullptr, "ParamValue", -4},
        {"another property, same unit", m.get(), "Qty", 1},
        {"no rule for the property", m.get(), "Area", NoPrecision},
        {"empty property", m.get(), "", NoPrecision},
    };
    for (int pass = 0; pass < 2; ++pass) // the second pass answers from the cache
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(list.GetPrecisionFromHashTable(c.sender, U(c.prop)), c.precision);
        }
    // A precision that is not a number raises an error and is not passed off as NoPrecision.
    EXPECT_THROW(list.GetPrecisionFromHashTable(m.get(), QStringLiteral("Bad")), EConvertError);
}

// Readers on several threads fill the cache together and each gets the rules' answer.
TEST_F(Precision, ThreadsAskingAColdCacheTogetherGetTheRulesAnswers)
{
    TCaPrecisionList list;
    FillRules(list);
    TCaTestDerivedParam derived;
    derived.SetUnits(QStringLiteral("m"));
    TCaSectionShapeParam section;
    const auto m = Param("m"), mm = Param("mm"), kg = Param("kg"), t = Param("t");
    const std::pair<TObject*, qint32> cases[] = {
        {m.get(), -2}, {mm.get(), 0}, {kg.get(), -1}, {t.get(), -3}, {&derived, -4}, {&section, -4}};
    // Atomic because the threads count into it together; it is judged after they have been joined.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    // Eight threads with 200 questions each start on an empty cache, so filling and reading
    // overlap.
    for (int n = 0; n < 8; ++n)
        threads.emplace_back([&, n] {
            for (int i = 0; i < 200; ++i) {
                // The offset n spreads the threads over the six cases, while threads 0 and 6 both
                // begin with m and so may try to store the same answer at once.
                const auto& c = cases[size_t(i + n) % std::size(cases)];
                if (list.GetPrecisionFromHashTable(c.first, QStringLiteral("ParamValue")) != c.second)
                    ++wrong;
            }
        });
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(wrong.load(), 0);
    // 99 is an answer no rule gives, so a p that was never written would be noticed.
    qint32 p = 99;
    // After the threads are done, the answer for mm must be stored and readable by its unit.
    ASSERT_TRUE(list.GetPrecisionByKey(QStringLiteral("mm"), p));
    EXPECT_EQ(p, 0);
}

// Shows the two kinds of key: a plain parameter's ParamValue answer is found by unit alone, a
// derived parameter's by property, class name and unit.
TEST_F(Precision, CacheHoldsParametersOnlyAndEveryAnswer)
{
    TCaPrecisionList list;
    FillRules(list);
    const auto kg = Param("kg");
    TCaTestDerivedParam derived;
    // The same unit as the plain parameter on purpose: if both shared the entry "kg", one would
    // get the other's answer, -1 in place of -4.
    derived.SetUnits(QStringLiteral("kg"));
    TCaSectionShapeParam section;

    qint32 p = 99;
    // Looking up a key does not work out an answer, so nothing is found before the first question.
    EXPECT_FALSE(list.GetPrecisionByKey(QStringLiteral("kg"), p));
    EXPECT_EQ(list.GetPrecisionFromHashTable(kg.get(), QStringLiteral("ParamValue")), -1);
    EXPECT_EQ(list.GetPrecisionFromHashTable(&derived, QStringLiteral("ParamValue")), -4);
    EXPECT_EQ(list.GetPrecisionFromHashTable(&section, QStringLiteral("ParamValue")), -4);
    ASSERT_TRUE(list.GetPrecisionByKey(QStringLiteral("kg"), p));
    EXPECT_EQ(p, -1);
    ASSERT_TRUE(list.GetPrecisionByKey(QStringLiteral("ParamValue"), QStringLiteral("TCaTestDerivedParam"), QStringLiteral("kg"), p));
    EXPECT_EQ(p, -4);
    // Qty has a rule that would answer, but nobody has asked for it yet.
    EXPECT_FALSE(list.GetPrecisionByKey(QStringLiteral("Qty"), QStringLiteral("TCaCompParam"), QStringLiteral("kg"), p));

    // Editing a rule leaves cached answers (-1 among them) until the cache is emptied;
    // objects other than parameters are asked afresh every time.
    Leaf(list, "kg")->SetValue(QStringLiteral("3"));
    // Branch 1 is the ELSECONDVAL of the class level, which answers for both the derived parameter
    // and the section.
    list.GetItem(0)->GetPreRule()->Branch(1)->SetValue(QStringLiteral("5"));
    EXPECT_EQ(list.GetPrecisionFromHashTable(kg.get(), QStringLiteral("ParamValue")), -1);
    EXPECT_EQ(list.GetPrecisionFromHashTable(&derived, QStringLiteral("ParamValue")), -4);
    // The section has no stored answer, so the edit from -4 to 5 is visible at once.
    EXPECT_EQ(list.GetPrecisionFromHashTable(&section, QStringLiteral("ParamValue")), 5);
    // After editing rules in place, this call is what makes the new values reach parameters: kg
    // goes from -1 to 3 and the derived class from -4 to 5.
    list.ClearHashTable();
    EXPECT_FALSE(list.GetPrecisionByKey(QStringLiteral("kg"), p));
    EXPECT_EQ(list.GetPrecisionFromHashTable(kg.get(), QStringLiteral("ParamValue")), 3);
    EXPECT_EQ(list.GetPrecisionFromHashTable(&derived, QStringLiteral("ParamValue")), 5);

    // Clear, adding a rule and Assign empty the cache as well.
    TCaPrecisionList other;
    other.Assign(&list);
    EXPECT_TRUE(other.Equals(&list));
    // Assign copies the rules but not the answers, although the source has just stored one for kg.
    EXPECT_FALSE(other.GetPrecisionByKey(QStringLiteral("kg"), p));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.GetPrecisionByKey(QStringLiteral("kg"), p));
    EXPECT_EQ(list.GetPrecisionFromHashTable(kg.get(), QStringLiteral("ParamValue")), NoPrecision);
    // An object that is not a precision item is refused, so the list stays empty and index 0 gives
    // null.
    EXPECT_FALSE(list.AddItem(&section));
    EXPECT_EQ(list.GetItem(0), nullptr);
}

// The generation is one number for all lists. Code that keeps an answer outside a list can compare
// it to learn that the answer may be stale.
TEST_F(Precision, TheGenerationMovesWheneverAListMayAnswerOtherwise)
{
    quint64 seen = PrecisionAnswersGeneration();
    // Each call also remembers the new number, so a check covers just the steps since the previous
    // call. Leaving one out would shift its change onto the next check.
    const auto moved = [&seen] {
        const quint64 now = PrecisionAnswersGeneration();
        const bool result = now != seen;
        seen = now;
        return result;
    };
    auto list = std::make_unique<TCaPrecisionList>();
    EXPECT_TRUE(moved()) << "a new list";
    FillRules(*list);
    EXPECT_TRUE(moved()) << "rules added";
    const auto kg = Param("kg");
    EXPECT_EQ(list->GetPrecisionFromHashTable(kg.get(), QStringLiteral("ParamValue")), -1);
    // Asked twice, once to store the answer and once to read it back; neither may move the number.
    EXPECT_EQ(list->GetPrecisionFromHashTable(kg.get(), QStringLiteral("ParamValue")), -1);
    EXPECT_FALSE(moved()) << "answering, and keeping an answer, changes no answer";
    Leaf(*list, "kg")->SetValue(QStringLiteral("3"));
    EXPECT_FALSE(moved()) << "an edited rule waits for the answers to be dropped";
    list->ClearHashTable();
    EXPECT_TRUE(moved());
    // Even an empty new list counts as a change, though the other list is untouched.
    TCaPrecisionList other;
    EXPECT_TRUE(moved());
    other.Assign(list.get());
    EXPECT_TRUE(moved());
    list->Clear();
    EXPECT_TRUE(moved());
    list.reset();
    EXPECT_TRUE(moved()) << "a freed list: another may take its place";
}

TEST_F(Precision, FileSavesAndLoadsBackEqual)
{
    TCaPrecisionList list;
    FillRules(list);
    // The folder "sub" does not exist yet, so saving has to create it.
    ASSERT_TRUE(list.SavePreRuleToFile(Path("sub/a.prs")));
    const QByteArray bytes = testsupport::ReadFileBytes(Path("sub/a.prs"));
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"GB2312\"?>")) << bytes.left(60).toStdString();
    EXPECT_TRUE(bytes.contains("<TLSTRULE>"));
    // The declaration promises GB2312, so the Chinese name is looked for in converted bytes; its
    // UTF-8 form would not match.
    EXPECT_TRUE(bytes.contains(StringToAnsi(QStringLiteral("<RULE CODE=\"ParamValue\" NAME=\"参数值\" LX=\"F\">"))));

    TCaPrecisionList read;
    // Content from before the load, to tell replacing from adding.
    AddItem(read, "Old", "旧");
    ASSERT_TRUE(read.LoadPreRuleFromFile(Path("sub/a.prs")));
    EXPECT_TRUE(read.Equals(&list)); // the old rule was replaced
    EXPECT_TRUE(FMessages.isEmpty());
    const auto m = Param("m");
    EXPECT_EQ(read.GetPrecisionFromHashTable(m.get(), QStringLiteral("ParamValue")), -2);
    EXPECT_EQ(read.GetItem(0)->GetPreRule()->GetCode(), QStringLiteral("ParamValue"));
    EXPECT_EQ(Leaf(read, "mm")->GetDefValue(), QStringLiteral("0"));
}

// A load that fails must leave rules and stored answers alone and report exactly one message. Code
// that ignores the result then goes on with the former rules.
TEST_F(Precision, FilesThatCannotBeReadOrWrittenLeaveTheRules)
{
    TCaPrecisionList list;
    FillRules(list);
    TCaPrecisionList before;
    before.Assign(&list);
    const auto m = Param("m");
    EXPECT_EQ(list.GetPrecisionFromHashTable(m.get(), QStringLiteral("ParamValue")), -2);

    // Breaks off inside a tag after naming the rule Qty, so a reader that applied rules as they
    // arrive would already have changed the list.
    testsupport::WriteFileBytes(Path("bad.prs"), "<?xml version=\"1.0\"?><TLSTRULE><RULE CODE=\"Qty\"");
    struct Case { const char* what; QString file; };
    const Case cases[] = {{"not well-formed", Path("bad.prs")}, {"missing", Path("none.prs")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FMessages.clear();
        EXPECT_FALSE(list.LoadPreRuleFromFile(c.file));
        EXPECT_EQ(FMessages, QStringList{U("读取精度文件出错！")});
        EXPECT_TRUE(list.Equals(&before));
    }
    qint32 p = 0;
    // The answer stored before the failed loads is still there, so a failed load does not empty
    // the cache either.
    EXPECT_TRUE(list.GetPrecisionByKey(QStringLiteral("m"), p));

    FMessages.clear();
    testsupport::WriteFileBytes(Path("file"), "x");
    EXPECT_FALSE(list.SavePreRuleToFile(Path("file/a.prs"))); // a file where the folder should be
    EXPECT_EQ(FMessages, QStringList{U("保存精度文件出错！")});
}

// The project form is a different layout from the precision file: it is UTF-8, has the class name
// as its root and writes no LX attribute.
TEST_F(Precision, ProjectFormWritesAndReadsBack)
{
    TCaPrecisionList list;
    FillRules(list);
    // A rule without branches whose code and name need escaping; it has to survive as an empty
    // RULE element.
    AddItem(list, "Empty&", "无<分支>");
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    ASSERT_EQ(SaveToXMLStream(&list, &buf), 0);
    const QString text = QString::fromUtf8(buf.data());
    // A result is written as a DECIDE with an empty CONDNAME: its text is the value and DEFARATE
    // the default, both -2 for the unit m.
    EXPECT_TRUE(text.startsWith(U("<TCaPrecisionList><RULE CODE=\"ParamValue\" NAME=\"参数值\"><DECIDE CONDNAME=\"ClassName\">"
                                  "<CONDVAL VAL=\"TCaCompParam\"><DECIDE CONDNAME=\"UnitName\"><CONDVAL VAL=\"m\">"
                                  "<DECIDE CONDNAME=\"\" DEFARATE=\"-2\">-2</DECIDE></CONDVAL>")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(U("<RULE CODE=\"Empty&amp;\" NAME=\"无&lt;分支&gt;\"></RULE></TCaPrecisionList>")))
        << text.toStdString();

    TTestProject prj;
    auto* read = prj.AddNew(std::make_unique<TCaPrecisionList>());
    SAXReadBytes(buf.data(), read);
    // Three rules come from FillRules and the fourth is the empty one added above.
    ASSERT_EQ(read->Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(read->GetItem(i)->Equals(list.GetItem(i))) << i;
    EXPECT_EQ(read->GetItem(3)->GetPreRule()->GetName(), U("无<分支>"));
    const auto mm = Param("mm");
    EXPECT_EQ(read->GetPrecisionFromHashTable(mm.get(), QStringLiteral("ParamValue")), 0);

    // A RULE without NAME ends the reading; what came before stays.
    TCaPrecisionList partial;
    // B lacks the NAME, so reading stops with an error there: A has already been added, and C is
    // never reached.
    EXPECT_THROW(SAXReadBytes("<TCaPrecisionList><RULE CODE=\"A\" NAME=\"a\"></RULE><RULE CODE=\"B\"></RULE>"
                              "<RULE CODE=\"C\" NAME=\"c\"></RULE></TCaPrecisionList>",
                              &partial),
                 EXMLError);
    ASSERT_EQ(partial.Count(), 1);
    EXPECT_EQ(partial.GetItem(0)->GetCode(), QStringLiteral("A"));
}

// Assign must copy the rule tree, not share it. If it were shared, the edit of the leaf for m
// below would show in the copy too, and the two would still be equal.
TEST_F(Precision, ItemAssignAndEquals)
{
    TCaPrecisionList list;
    FillRules(list);
    TCaPrecisionItem copy;
    copy.Assign(list.GetItem(0));
    EXPECT_TRUE(copy.Equals(list.GetItem(0)));
    Leaf(list, "m")->SetValue(QStringLiteral("-1"));
    EXPECT_FALSE(copy.Equals(list.GetItem(0)));
    copy.SetName(QStringLiteral("x"));
    TCaPrecisionItem other;
    other.Assign(&copy);
    EXPECT_TRUE(other.Equals(&copy));
    EXPECT_FALSE(other.Equals(list.GetItem(1)));
}

// Ties three things together: the rules built in code, the shipped file and the reader with its
// writer. The byte comparisons also catch changes in encoding or order that Equals might not
// notice.
TEST_F(Precision, ShippedFileLoadsSavesAndReloadsEqual)
{
    const QString shipped = testsupport::DataDir() + QLatin1Char('/') + CaConsts::SysDataDir + CaConsts::PrecisionFile;
    TCaPrecisionList built;
    BuildPrecisionRules(built);
    ASSERT_TRUE(built.SavePreRuleToFile(Path("built.prs")));
    EXPECT_EQ(testsupport::ReadFileBytes(Path("built.prs")), testsupport::ReadFileBytes(shipped))
        << "run mkruledata data/系统数据 after changing the shipped rules";
    TCaPrecisionList list;
    ASSERT_TRUE(list.LoadPreRuleFromFile(shipped));
    // Without this, an empty list would pass the comparison after reloading.
    ASSERT_GT(list.Count(), 0);
    ASSERT_TRUE(list.SavePreRuleToFile(Path("again.prs")));
    EXPECT_EQ(testsupport::ReadFileBytes(Path("again.prs")), testsupport::ReadFileBytes(shipped));
    TCaPrecisionList again;
    ASSERT_TRUE(again.LoadPreRuleFromFile(Path("again.prs")));
    EXPECT_TRUE(again.Equals(&list));
    EXPECT_TRUE(FMessages.isEmpty());

    struct Case { const char* unit; qint32 precision; };
    // These are the shipped answers themselves, so an intended change of the shipped rules has to
    // be made here too.
    const Case cases[] = {{"m", -2}, {"mm", 0}, {"个", 0}, {"kg", -2}, {"t", -3}, {"m3", -3}, {"other", -2}};
    for (const Case& c : cases) {
        const auto p = Param(c.unit);
        EXPECT_EQ(list.GetPrecisionFromHashTable(p.get(), QStringLiteral("ParamValue")), c.precision) << c.unit;
    }
    TCaSectionShapeParam section;
    // Asks with an object that has no unit, so the answer has to come from the rule for Qty
    // without a unit to decide on.
    EXPECT_EQ(list.GetPrecisionFromHashTable(&section, QStringLiteral("Qty")), -2);
}
