/*
 * Exercises rules that map a rule code, an entry and a sub-entry to a length text such as 2.5 or
 * 高+宽. The fixture fills a list with the same four rules before each test, two of them sharing one
 * code, so that lookups have to go on from one rule to the next. The tests check plain and pattern
 * lookups, cached answers after edits, the joining of two lengths by SUM, MAX or MIN, and files
 * read and written in two ways. Application and project paths and the process-wide list are shared
 * state, which the fixture sets or releases around each test.
 */
#include "TestSupport.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/expressions/unCaResvLenRule.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The shown text is the value with an exclamation mark added, so a read that mixes up the two is
// noticed.
TCaResvLenRuleBranch* Entry(IRuleBranch* owner, const char* name, const char* value)
{
    auto* b = dynamic_cast<TCaResvLenRuleBranch*>(owner->AddBranch(U(name), U(value)));
    b->SetDispName(U(value) + QStringLiteral("!"));
    return b;
}

// Letters in flags switch on MAX (X), MIN (N) and SUM (S): "XS" sets Max and Sum and leaves Min
// off. sub goes into SubStract, where -1 is also what loading gives when the attribute is absent.
// The same length is stored as default and as value.
TCaResvLenRuleBranch* Leaf(IRuleBranch* owner, const char* value, const char* length, const char* flags = "", int sub = -1)
{
    TCaResvLenRuleBranch* b = Entry(owner, "构件小类", value);
    b->SetDefValue(U(length));
    b->SetValue(U(length));
    b->SetMax(QByteArray(flags).contains('X'));
    b->SetMin(QByteArray(flags).contains('N'));
    b->SetSum(QByteArray(flags).contains('S'));
    b->SetSubStract(sub);
    return b;
}

TCaResvLenRule* Rule(TRuleList& list, const char* code, const char* flags = "", const char* especial = "")
{
    // A new rule even when one of that code exists (AddItem would answer that one).
    const int before = list.Count();
    TRule* r = list.AddItem(U(code), U(code));
    // An unchanged count means that AddItem answered an existing rule. A rule is then added under
    // the placeholder code # and renamed, so # must not be the code of a rule in the list. The new
    // rule is taken from the end, as items are appended.
    if (list.Count() == before) {
        list.AddItem(QStringLiteral("#"), QString())->SetCode(U(code));
        r = list.GetItem(list.Count() - 1);
    }
    auto* rule = dynamic_cast<TCaResvLenRule*>(r);
    rule->SetMax(QByteArray(flags).contains('X'));
    rule->SetMin(QByteArray(flags).contains('N'));
    rule->SetSum(QByteArray(flags).contains('S'));
    rule->SetEspecial(U(especial));
    return rule;
}

// 电缆 (SUM, Especial 终端头-终端头)
//   配电箱柜 -> 配电箱 "2" S, 配电柜 "2.5", 控制箱 "高+宽" X S
//   终端头   -> 终端头 "1.5" S
//   空       (no children)
// 矩形风管
//   风管自动扣风阀的长度 -> "*防火阀*" "风管高度+0.24" sub 1, "*止回阀*" "0.3" sub 0, "*阀*" "0.1" sub 1
// 电缆 (second rule, MAX)
//   配电箱柜 -> 开关箱 "9" X
// 计算规则
//   穿墙套管规格型号设置 -> 生成套管最大穿墙距离(mm) "300"
//   ab -> c "abc"      a -> bc "a-bc"
void Fill(TCaResvLenRuleList& list)
{
    // The Especial text names an entry and a sub-entry of this rule, joined by a hyphen. Here it
    // leads to the 1.5 below, which the combined values add to or compare with the length looked
    // up.
    TCaResvLenRule* cable = Rule(list, "电缆", "S", "终端头-终端头");
    TCaResvLenRuleBranch* boxes = Entry(cable, "构件大类", "配电箱柜");
    Leaf(boxes, "配电箱", "2", "S");
    Leaf(boxes, "配电柜", "2.5");
    Leaf(boxes, "控制箱", "高+宽", "XS");
    Leaf(Entry(cable, "构件大类", "终端头"), "终端头", "1.5", "S");
    // A first-level entry without children; it is looked up, and written to the file, differently
    // from its siblings.
    Entry(cable, "构件大类", "空");

    TCaResvLenRule* duct = Rule(list, "矩形风管");
    TCaResvLenRuleBranch* valves = Entry(duct, "扣减项目", "风管自动扣风阀的长度");
    Leaf(valves, "*防火阀*", "风管高度+0.24", "", 1);
    // The order of the patterns matters, because the first match decides. 止回阀 also fits *阀*, but
    // stops at this entry, whose SubStract of 0 gives an empty text instead of 0.1.
    Leaf(valves, "*止回阀*", "0.3", "", 0);
    Leaf(valves, "*阀*", "0.1", "", 1);

    // Becomes item 2 of the list. 开关箱 exists only here, so finding it under 电缆 proves that the
    // search does not end with the first rule of a code.
    TCaResvLenRule* second = Rule(list, "电缆", "X");
    Leaf(Entry(second, "构件大类", "配电箱柜"), "开关箱", "9", "X");

    TCaResvLenRule* settings = Rule(list, "计算规则");
    Leaf(Entry(settings, "规则分类", "穿墙套管规格型号设置"), "生成套管最大穿墙距离(mm)", "300");
    // ab with c and a with bc both join to abc, and their different lengths show whether a cache
    // key keeps them apart.
    Leaf(Entry(settings, "规则分类", "ab"), "c", "abc");
    Leaf(Entry(settings, "规则分类", "a"), "bc", "a-bc");
}

// The list is a member and is filled in SetUp, so each test may edit or delete rules without
// affecting the next.
class ResvLenRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        SetAppPath(tmp.filePath(QStringLiteral("app")));
        SetDocSavePath(QString());
        Fill(list);
    }
    void TearDown() override
    {
        SetDocSavePath(QString());
        // Runs after every test, also after those that never created the process-wide list or have
        // already released it. Without it, a list read from one test's folder could answer in a
        // later test.
        TCaResvLenRuleList::FreeAndNilInstance();
    }
    QString Path(const QString& rel) const { return tmp.filePath(rel); }

    QTemporaryDir tmp;
    TCaResvLenRuleList list;
};

// Compares two entries and, by recursion, everything below them. Both sides have to be
// TCaResvLenRuleBranch, which is asserted before their fields are read.
void ExpectSameEntries(const TCaRuleBranch* a, const TCaRuleBranch* b)
{
    const auto* ea = dynamic_cast<const TCaResvLenRuleBranch*>(a);
    const auto* eb = dynamic_cast<const TCaResvLenRuleBranch*>(b);
    ASSERT_TRUE(ea && eb);
    EXPECT_EQ(ea->GetDispName(), eb->GetDispName()) << ea->BranchValue().toStdString();
    if (a->BranchCount() == 0) {   // the flags of entries with children are not stored
        EXPECT_EQ(ea->GetSubStract(), eb->GetSubStract()) << ea->BranchValue().toStdString();
        EXPECT_EQ(ea->GetMax(), eb->GetMax()) << ea->BranchValue().toStdString();
        EXPECT_EQ(ea->GetMin(), eb->GetMin()) << ea->BranchValue().toStdString();
        EXPECT_EQ(ea->GetSum(), eb->GetSum()) << ea->BranchValue().toStdString();
    }
    // Checked before the loop, which indexes both sides with the count of a.
    ASSERT_EQ(a->BranchCount(), b->BranchCount());
    for (int i = 0; i < a->BranchCount(); ++i)
        ExpectSameEntries(a->CaBranch(i), b->CaBranch(i));
}

} // namespace

// Stands outside the unnamed namespace and so has external linkage: no other linked source may
// define a function of the same name and parameters. Rules are paired by position, which keeps the
// two rules coded 电缆 apart where a lookup by code would give the first one twice.
void ExpectEqualResvLenLists(const TCaResvLenRuleList& a, const TCaResvLenRuleList& b)
{
    ASSERT_EQ(a.Count(), b.Count());
    for (int i = 0; i < a.Count(); ++i) {
        const auto* ra = dynamic_cast<const TCaResvLenRule*>(a.GetItem(i));
        const auto* rb = dynamic_cast<const TCaResvLenRule*>(b.GetItem(i));
        ASSERT_TRUE(ra && rb);
        // Flags and Especial are compared one by one after Equals, so a difference in them is
        // reported on its own.
        EXPECT_TRUE(ra->Equals(rb)) << ra->GetCode().toStdString();
        EXPECT_EQ(ra->GetMax(), rb->GetMax());
        EXPECT_EQ(ra->GetMin(), rb->GetMin());
        EXPECT_EQ(ra->GetSum(), rb->GetSum());
        EXPECT_EQ(ra->GetEspecial(), rb->GetEspecial());
        for (int k = 0; k < ra->BranchCount(); ++k)
            ExpectSameEntries(ra->CaBranch(k), rb->CaBranch(k));
    }
}

TEST_F(ResvLenRules, ValueLookups)
{
    // The three texts are rule code, entry and sub-entry; value is the expected length, where an
    // empty text also stands for nothing found.
    struct Case { const char* first; const char* middle; const char* last; const char* value; };
    const Case cases[] = {
        {"电缆", "配电箱柜", "配电箱", "2"},
        {"电缆", "配电箱柜", "配电柜", "2.5"},
        {"电缆", "配电箱柜", "开关箱", "9"},                  // found in the second rule of the code
        {"电缆", "终端头", "终端头", "1.5"},
        {"电缆", "配电箱柜", "终端头", ""},
        {"电缆", "空", "", ""},                                // an entry without children
        {"电缆", "配电箱柜", "", ""},
        {"电线", "配电箱柜", "配电箱", ""},
        {"计算规则", "穿墙套管规格型号设置", "生成套管最大穿墙距离(mm)", "300"},
        {"计算规则", "ab", "c", "abc"},                        // texts that join alike stay apart
        {"计算规则", "a", "bc", "a-bc"},
        // At the valve key the children are star patterns, and count only with SubStract 1.
        {"矩形风管", "风管自动扣风阀的长度", "70℃防火阀", "风管高度+0.24"},
        {"矩形风管", "风管自动扣风阀的长度", "止回阀", ""},
        {"矩形风管", "风管自动扣风阀的长度", "电动调节阀", "0.1"},
        {"矩形风管", "风管自动扣风阀的长度", "风口", ""},
        {"矩形风管", "风管自动扣风阀的长度", "*防火阀*", "风管高度+0.24"},
        {"矩形风管", "风管自动扣风阀的长度", "", ""},
    };
    // Lookups that find nothing are repeated as well, so a remembered miss has to stay an empty
    // text.
    for (int round = 0; round < 2; ++round)   // the second round comes from the cache
        for (const Case& c : cases)
            EXPECT_EQ(list.GetResvlenRuleHashTableStr(U(c.first), U(c.middle), U(c.last)), U(c.value))
                << c.first << "/" << c.middle << "/" << c.last;

    // Codes and entry values ignore ASCII case, in the cache too.
    TCaResvLenRule* cable = list.GetRuleByCode(U("电缆"));
    // Added after the cache has been filled, and still has to be found. The two lookups below
    // differ only in the case of their letters, so the second must give the same text whether or
    // not it is remembered.
    Leaf(Entry(cable, "构件大类", "Box"), "Small", "0.7");
    EXPECT_EQ(list.GetResvlenRuleHashTableStr(U("电缆"), QStringLiteral("BOX"), QStringLiteral("small")), QStringLiteral("0.7"));
    EXPECT_EQ(list.GetResvlenRuleHashTableStr(U("电缆"), QStringLiteral("box"), QStringLiteral("SMALL")), QStringLiteral("0.7"));
    // Outside the valve key, patterns are plain texts.
    EXPECT_EQ(list.GetResvlenRuleHashTableStr(U("电缆"), U("配电箱柜"), U("配电*")), QString());
}

// Each step asks, edits through the rule objects and asks again. The edits do not go through the
// list's lookup methods, so an answer kept from before would show up as an old text.
TEST_F(ResvLenRules, CachedTextsFollowEditsOfTheRules)
{
    EXPECT_EQ(list.GetResvlenRuleHashTableStr(U("电缆"), U("配电箱柜"), U("配电箱")), QStringLiteral("2"));
    // Entry 0 is 配电箱柜 and its branch 0 is 配电箱, whose text was looked up just above.
    auto* box = dynamic_cast<TCaResvLenRuleBranch*>(list.GetRuleByCode(U("电缆"))->Entry(0)->Branch(0));
    ASSERT_NE(box, nullptr);
    box->SetValue(QStringLiteral("2.2"));
    EXPECT_EQ(list.GetResvlenRuleHashTableStr(U("电缆"), U("配电箱柜"), U("配电箱")), QStringLiteral("2.2"));

    EXPECT_EQ(list.GetResvlenRuleHashTableStr(U("矩形风管"), U("风管自动扣风阀的长度"), U("止回阀")), QString());
    // Branch 1 is *止回阀*. With SubStract 1 the pattern now counts, so the remembered empty text has
    // to give way to 0.3.
    dynamic_cast<TCaResvLenRuleBranch*>(list.GetRuleByCode(U("矩形风管"))->Entry(0)->Branch(1))->SetSubStract(1);
    EXPECT_EQ(list.GetResvlenRuleHashTableStr(U("矩形风管"), U("风管自动扣风阀的长度"), U("止回阀")), QStringLiteral("0.3"));

    list.DelItem(0);   // the first 电缆 rule
    // The rule left under this code holds only 开关箱, so 配电箱 is no longer found.
    EXPECT_EQ(list.GetResvlenRuleHashTableStr(U("电缆"), U("配电箱柜"), U("配电箱")), QString());
    TCaResvLenRuleList other;
    // Assigning an empty list of the same type removes all rules, and with them the 9 for 开关箱.
    list.Assign(&other);
    EXPECT_EQ(list.GetResvlenRuleHashTableStr(U("电缆"), U("配电箱柜"), U("开关箱")), QString());
    list.ClearResvlenRuleHashTableStr();
}

TEST_F(ResvLenRules, EntryLookupsAndOperators)
{
    TCaResvLenRule* cable = list.GetRuleByCode(U("电缆"));
    // The depth of the answer follows the texts given: code alone gives the rule, code and entry
    // give the entry, and all three give the sub-entry. The result is the object in the list, not
    // a copy, so the pointers can be compared.
    EXPECT_EQ(list.GetResvRuleFromHashTable(U("电缆"), QString(), QString()), cable);
    EXPECT_EQ(list.GetResvRuleFromHashTable(U("电缆"), U("配电箱柜"), QString()), cable->Entry(0));
    EXPECT_EQ(list.GetResvRuleFromHashTable(U("电缆"), U("配电箱柜"), U("配电柜")), cable->Entry(0)->Branch(1));
    EXPECT_EQ(list.GetResvRuleFromHashTable(U("电缆"), U("配电箱柜"), U("开关箱")),
              list.GetItem(2)->Branch(0)->Branch(0));   // in the second rule of the code
    EXPECT_EQ(list.GetResvRuleFromHashTable(U("电缆"), U("配电箱柜"), U("x")), nullptr);
    EXPECT_EQ(list.GetResvRuleFromHashTable(U("x"), QString(), QString()), nullptr);

    // The old element shows that the call replaces the content of the list instead of adding to
    // it.
    QStringList ops{QStringLiteral("stale")};
    list.GetResvlenRuleOper(U("电缆"), ops);
    // The operators of all rules with the code are gathered in list order: SUM from the first
    // rule, MAX from the second.
    EXPECT_EQ(ops, QStringList({QStringLiteral("SUM"), QStringLiteral("MAX")}));
    Rule(list, "电缆", "XNS");
    list.GetResvlenRuleOper(U("电缆"), ops);
    // The third rule has all three flags and adds them as MAX, MIN, SUM, whatever the order of the
    // letters in the helper call. Repeated operators stay in: SUM, then MAX, then MAX, MIN, SUM.
    EXPECT_EQ(ops, QStringList({"SUM", "MAX", "MAX", "MIN", "SUM"}));
    list.GetResvlenRuleOper(U("计算规则"), ops);
    // This rule has no flags, so the operators left from the call before have to be cleared.
    EXPECT_TRUE(ops.isEmpty());
}

// A combined value joins the length looked up with the one named by Especial. The first operator
// of the list decides, and a length takes part only if its own entry has that flag. The steps
// build on each other, as flags set on entries stay set for the checks further down.
TEST_F(ResvLenRules, CombinedValues)
{
    const auto value = [&](const char* middle, const char* last, const QStringList& ops, const char* first = "电缆") {
        return list.GetResvRuleOperValue(U(first), U(middle), U(last), ops);
    };
    const QStringList sum{QStringLiteral("SUM")};
    const QStringList max{QStringLiteral("MAX"), QStringLiteral("SUM")};
    // Both entries carry the flag: combined.
    EXPECT_EQ(value("配电箱柜", "配电箱", sum), QStringLiteral("2+1.5"));
    // The length is itself an expression and is joined as plain text, so 高+宽 and 1.5 become
    // 高+宽+1.5.
    EXPECT_EQ(value("配电箱柜", "控制箱", sum), U("高+宽+1.5"));
    // Only the Especial entry carries it: that one alone.
    EXPECT_EQ(value("配电箱柜", "配电柜", sum), QStringLiteral("1.5"));
    // There is no entry x, yet the Especial length still answers, just as for an entry without the
    // flag.
    EXPECT_EQ(value("配电箱柜", "x", sum), QStringLiteral("1.5"));
    // MAX: only the looked-up entry has the flag (the other only SUM), so no operator call;
    // the rest of the list is not used.
    EXPECT_EQ(value("配电箱柜", "控制箱", max), U("高+宽"));
    // Entry 1 is 终端头 and its only child is the 1.5 that Especial names. Once it has the MAX flag
    // too, both lengths take part and go into one _MAX call.
    TCaResvLenRuleBranch* head = dynamic_cast<TCaResvLenRuleBranch*>(list.GetRuleByCode(U("电缆"))->Entry(1)->Branch(0));
    head->SetMax(true);
    EXPECT_EQ(value("配电箱柜", "控制箱", max), U("_MAX(高+宽,1.5)"));
    head->SetMin(true);
    // MIN has to be set on both entries before they are combined; head got it in the line above.
    dynamic_cast<TCaResvLenRuleBranch*>(list.GetResvRuleFromHashTable(U("电缆"), U("配电箱柜"), U("控制箱")))->SetMin(true);
    EXPECT_EQ(value("配电箱柜", "控制箱", {QStringLiteral("MIN")}), U("_MIN(高+宽,1.5)"));
    EXPECT_EQ(value("配电箱柜", "控制箱", {QStringLiteral("max")}), QString());   // operators compare exactly
    // The entry of a later rule of the code takes part as looked up; the Especial is the
    // first rule's.
    EXPECT_EQ(value("配电箱柜", "开关箱", max), U("_MAX(9,1.5)"));
    // Without an operator, the plain value.
    EXPECT_EQ(value("配电箱柜", "配电柜", {}), QStringLiteral("2.5"));
    // No rule has the code x, so there is no Especial to fall back on and the result is empty.
    EXPECT_EQ(value("配电箱柜", "配电箱", sum, "x"), QString());

    // An Especial without "-" names the rule itself, not an entry: it adds nothing.
    list.GetRuleByCode(U("电缆"))->SetEspecial(U("终端头"));
    EXPECT_EQ(value("配电箱柜", "配电箱", sum), QStringLiteral("2"));
    list.GetRuleByCode(U("电缆"))->SetEspecial(QString());
    EXPECT_EQ(value("配电箱柜", "配电箱", sum), QStringLiteral("2"));
}

TEST_F(ResvLenRules, SavedAndLoadedBackEqual)
{
    const QString file = Path(QStringLiteral("one.rul"));
    ASSERT_EQ(list.SaveToFile(file), 0);
    const QByteArray bytes = ReadFileBytes(file);
    // One space of indent per level is part of the expected format, as the comparisons of whole
    // lines below rely on it.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<ResvLenRuleList>\n <RULE CODE=\""));
    EXPECT_TRUE(bytes.contains(StringToAnsi(U(
        "<RULE CODE=\"电缆\" NAME=\"电缆\" MAX=\"F\" MIN=\"F\" SUM=\"T\" LX=\"F\" Especial=\"终端头-终端头\">"))));
    // An entry with children is written without flags, so its tag closes right after DISP.
    EXPECT_TRUE(bytes.contains(StringToAnsi(U("<CONDVAL VAL=\"配电箱柜\" DISP=\"配电箱柜!\">"))));
    // A leaf carries its flags and SUBSTRACT in the tag, and its length twice: the default in
    // DEFARATE and the value as text.
    EXPECT_TRUE(bytes.contains(StringToAnsi(U("<CONDVAL VAL=\"*止回阀*\" DISP=\"*止回阀*!\" MAX=\"F\" MIN=\"F\" SUM=\"F\" SUBSTRACT=\"0\">\n"
                                              "      <DECIDE CONDNAME=\"\" DEFARATE=\"0.3\">0.3</DECIDE>"))));
    // 空 has no children and is therefore written like a leaf, with all flags and an empty length,
    // although it stands on the first level.
    EXPECT_TRUE(bytes.contains(StringToAnsi(U("<CONDVAL VAL=\"空\" DISP=\"空!\" MAX=\"F\" MIN=\"F\" SUM=\"F\" SUBSTRACT=\"-1\">\n"
                                              "    <DECIDE CONDNAME=\"\" DEFARATE=\"\"/>"))));

    TCaResvLenRuleList back;
    ASSERT_EQ(back.LoadFromFile(file), 0);
    EXPECT_EQ(back.GetCurrentFile(), file);
    // Loading from the file keeps both rules coded 电缆 apart, which gives 4 rules here against 3 in
    // the DOM read below.
    ExpectEqualResvLenLists(list, back);
    ASSERT_EQ(back.SaveToFile(Path(QStringLiteral("again.rul"))), 0);
    // Equal bytes after a second save show that loading loses nothing that saving writes.
    EXPECT_EQ(ReadFileBytes(Path(QStringLiteral("again.rul"))), bytes);

    // Through the DOM pair.
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(AnsiToString(bytes)));
    TCaResvLenRuleList fromDom;
    fromDom.ReadFromXMLNode(doc.documentElement());
    EXPECT_EQ(fromDom.Count(), 3);   // rules of one code are read into the first
    QDomElement root;
    QDomDocument out = NewRuleDocument(QStringLiteral("ResvLenRuleList"), root);
    list.SaveToXMLNode(root);
    // Created with empty code and name, so everything compared below has to come from the element
    // read.
    TCaResvLenRule single{QString(), QString()};
    single.ReadFromXMLSysNode(root.firstChildElement());
    EXPECT_TRUE(single.Equals(list.GetItem(0)));
    EXPECT_EQ(single.GetEspecial(), U("终端头-终端头"));
    EXPECT_TRUE(single.GetSum());
    ExpectSameEntries(single.CaBranch(0), list.GetRuleByCode(U("电缆"))->CaBranch(0));

    // Copies.
    TCaResvLenRuleList copy;
    // A version that differs from the source, to show that Assign replaces it.
    copy.SetVer(QStringLiteral("old"));
    list.SetVer(QStringLiteral("2"));
    copy.Assign(&list);
    EXPECT_EQ(copy.GetVer(), QStringLiteral("2"));
    ExpectEqualResvLenLists(list, copy);

    // The flags of an entry with children are not written.
    list.GetRuleByCode(U("电缆"))->Entry(0)->SetMax(true);
    // Overwrites the first file, so the reload sees the entry as it was saved with its flag set in
    // memory.
    ASSERT_EQ(list.SaveToFile(file), 0);
    TCaResvLenRuleList again;
    again.LoadFromFile(file);
    EXPECT_FALSE(again.GetRuleByCode(U("电缆"))->Entry(0)->GetMax());
}

TEST_F(ResvLenRules, AbsentOptionalAttributesAndDamagedFiles)
{
    const QString file = Path(QStringLiteral("x.rul"));
    // Mixes absent, odd and valid optional attributes: entry w has a SUBSTRACT that is no number
    // and MAX="yes", entry z leaves out MAX and SUM, and the second rule writes its flags as t and
    // T.
    WriteFileBytes(file, StringToAnsi(U(
        "<?xml version=\"1.0\" encoding=\"GB2312\"?><ResvLenRuleList>"
        "<RULE CODE=\"电缆\" NAME=\"n\"><DECIDE CONDNAME=\"c\"><CONDVAL VAL=\"v\" DISP=\"d\"><DECIDE CONDNAME=\"s\">"
        "<CONDVAL VAL=\"w\" DISP=\"e\" SUBSTRACT=\"abc\" MAX=\"yes\" SUM=\"true\"><DECIDE CONDNAME=\"\" DEFARATE=\"1\">2</DECIDE></CONDVAL>"
        "<CONDVAL VAL=\"z\" DISP=\"e\" SUBSTRACT=\"1\" MIN=\"T\"><DECIDE CONDNAME=\"\" DEFARATE=\"\">3</DECIDE></CONDVAL>"
        "</DECIDE></CONDVAL></DECIDE></RULE>"
        "<RULE CODE=\"b\" NAME=\"n\" SUM=\"t\" LX=\"T\"/>"
        "</ResvLenRuleList>")));
    TCaResvLenRuleList read;
    ASSERT_EQ(read.LoadFromFile(file), 0);
    ASSERT_EQ(read.Count(), 2);
    const auto* r = dynamic_cast<TCaResvLenRule*>(read.GetItem(0));
    // The first rule has none of the optional attributes: absent flags read as false and an absent
    // Especial as empty text.
    EXPECT_FALSE(r->GetMax() || r->GetMin() || r->GetSum() || r->GetLXConclu());
    EXPECT_EQ(r->GetEspecial(), QString());
    const auto* w = dynamic_cast<TCaResvLenRuleBranch*>(r->Branch(0)->Branch(0));
    // abc is no number, so SubStract gets -1, the same value as when the attribute is absent.
    EXPECT_EQ(w->GetSubStract(), -1);
    // yes does not count as true, while true, t and T do.
    EXPECT_FALSE(w->GetMax());
    EXPECT_TRUE(w->GetSum());
    // The value is the text of the element and the default comes from DEFARATE; giving them 2 and
    // 1 shows that they are not swapped.
    EXPECT_EQ(w->GetValue(), QStringLiteral("2"));
    EXPECT_EQ(w->GetDefValue(), QStringLiteral("1"));
    const auto* z = dynamic_cast<TCaResvLenRuleBranch*>(r->Branch(0)->Branch(1));
    EXPECT_EQ(z->GetSubStract(), 1);
    EXPECT_TRUE(z->GetMin());
    const auto* b = dynamic_cast<TCaResvLenRule*>(read.GetItem(1));
    EXPECT_TRUE(b->GetSum());
    EXPECT_TRUE(b->GetLXConclu());

    // Required attributes: the read ends with what came before.
    struct Case { const char* name; const char* bad; int rules; };
    const Case cases[] = {
        {"no DISP", "<RULE CODE=\"a\" NAME=\"n\"><DECIDE CONDNAME=\"c\"><CONDVAL VAL=\"v\"/></DECIDE></RULE>", 2},
        {"no CODE", "<RULE NAME=\"n\"/>", 2},
        {"no DEFARATE", "<RULE CODE=\"a\" NAME=\"n\"><DECIDE CONDNAME=\"c\"><CONDVAL VAL=\"v\" DISP=\"d\"><DECIDE CONDNAME=\"\"/></CONDVAL></DECIDE></RULE>", 2},
        {"unknown element", "<RULE CODE=\"a\" NAME=\"n\"><DECIDE CONDNAME=\"c\"><CONDVAL VAL=\"v\" DISP=\"d\"><X/></CONDVAL></DECIDE></RULE>", 2},
        {"bad XML", "<RULE CODE=\"a\" NAME=\"n\"></RUL>", 2},
    };
    for (const Case& c : cases) {
        // The text is plain ASCII and has no XML header, so it can be written without conversion.
        // Each bad piece stands between the rules first and last.
        WriteFileBytes(file, QByteArray("<ResvLenRuleList><RULE CODE=\"first\" NAME=\"n\"/>") + c.bad
                                 + "<RULE CODE=\"last\" NAME=\"n\"/></ResvLenRuleList>");
        TCaResvLenRuleList damaged;
        EXPECT_THROW(damaged.LoadFromFile(file), ECaException) << c.name;
        // The 2 are the rule first and the damaged one, which is already in the list when the
        // fault is met. The rule last is never reached, as the lookup below confirms.
        EXPECT_EQ(damaged.Count(), c.rules) << c.name;
        EXPECT_EQ(damaged.GetItem(0)->GetCode(), QStringLiteral("first")) << c.name;
        EXPECT_EQ(damaged.GetRuleByCode(QStringLiteral("last")), nullptr) << c.name;
    }

    TCaResvLenRuleList missing;
    EXPECT_EQ(missing.LoadFromFile(Path(QStringLiteral("none.rul"))), -1);
    EXPECT_EQ(missing.Count(), 0);
    // A list without rules answers with an empty text, not with an error.
    EXPECT_EQ(missing.GetResvlenRuleHashTableStr(U("电缆"), U("配电箱柜"), U("配电箱")), QString());
}

TEST_F(ResvLenRules, FilesOfTheProjectAndTheProcessWideList)
{
    EXPECT_EQ(list.GetDefaultSysFile(), AppPath() + U("系统数据/预留长度规则/默认计算规则.rul"));
    // Both project files have empty names as long as no save path is set.
    EXPECT_EQ(list.GetDefaultFile(), QString());
    EXPECT_EQ(list.GetBakFile(), QString());
    list.CheckDefaultFile();   // no project: nothing

    // The process-wide list reads the system file; its speciality lists come one after the
    // other, so this list keeps the rules of the first and stops there.
    const QString spec = U("<?xml version=\"1.0\" encoding=\"GB2312\"?><Spec>"
                           "<ResvLenRuleList CODE=\"电气\"><RULE CODE=\"电缆\" NAME=\"n\"/></ResvLenRuleList>"
                           "<ResvLenRuleList CODE=\"弱电\"><RULE CODE=\"弱电配线\" NAME=\"n\"/></ResvLenRuleList></Spec>");
    // The file has to exist before the first GetInstance call, which reads it into the new list.
    WriteFileBytes(list.GetDefaultSysFile(), StringToAnsi(spec));
    TCaResvLenRuleList* instance = TCaResvLenRuleList::GetInstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(TCaResvLenRuleList::GetInstance(), instance);
    // Only 电缆 is kept; 弱电配线 stands in the second speciality list, which is not read.
    EXPECT_EQ(instance->Count(), 1);
    EXPECT_EQ(instance->GetItem(0)->GetCode(), U("电缆"));
    TCaResvLenRuleList::FreeAndNilInstance();

    // Setting a save path gives both project files a name. CheckDefaultFile then fills each from
    // the system file.
    SetDocSavePath(Path(QStringLiteral("prj")));
    EXPECT_EQ(list.GetDefaultFile(), Path(U("prj/预留长度规则/工程预留长度规则.rul")));
    EXPECT_EQ(list.GetBakFile(), Path(U("prj/预留长度规则/工程预留长度规则备份.rul")));
    list.CheckDefaultFile();
    EXPECT_EQ(ReadFileBytes(list.GetDefaultFile()), StringToAnsi(spec));
    EXPECT_EQ(ReadFileBytes(list.GetBakFile()), StringToAnsi(spec));
    // The two files get different contents, so the check below shows that each is left alone and
    // that neither is copied over the other.
    WriteFileBytes(list.GetDefaultFile(), "own");
    WriteFileBytes(list.GetBakFile(), "own backup");
    list.CheckDefaultFile();
    EXPECT_EQ(ReadFileBytes(list.GetDefaultFile()), QByteArray("own"));
    EXPECT_EQ(ReadFileBytes(list.GetBakFile()), QByteArray("own backup"));

    // Writing to a stream is refused by the list, the rule and the entry alike, before the null
    // stream could matter, while the read calls do nothing and return 0.
    EXPECT_THROW(list.WriteToStream(nullptr), ENotImplemented);
    EXPECT_THROW(list.GetRuleByCode(U("电缆"))->WriteToStream(nullptr), ENotImplemented);
    EXPECT_THROW(list.GetRuleByCode(U("电缆"))->Entry(0)->WriteToStream(nullptr), ENotImplemented);
    EXPECT_EQ(list.ReadFromStream(nullptr), 0);
    EXPECT_EQ(list.ReadFromXMLSysNode(QDomElement()), 0);
    EXPECT_EQ(list.GetItem(0)->ClassName(), QStringLiteral("TCaResvLenRule"));
    EXPECT_EQ(list.GetRuleByCode(U("电缆"))->Entry(0)->CaBranch(0)->ClassName(), QStringLiteral("TCaResvLenRuleBranch"));
}
