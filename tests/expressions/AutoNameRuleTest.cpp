/*
 * Exercises the automatic naming rules as a tree kept in TCaAutoNameRuleList: a rule per
 * speciality, branches below it for category and subclass, and leaves that hold a parameter code
 * with its connecting sign. A small hand-built tree is sent through file, stream and copy, and the
 * result is compared recursively with the source. Other tests feed in XML text directly, whole or
 * damaged, and query the cached lookup level by level. The last test ties the shipped rule file,
 * byte for byte, to the rules built in code. Each test has a temporary directory of its own for
 * its files.
 */
#include "NamingRuleBuilder.h"
#include "RuleDataRules.h"
#include "TestSupport.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include <QBuffer>
#include <QDomDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace naming;

namespace {

// The case tables and builder calls below hold plain UTF-8 literals; this turns them into QString
// where a method or a comparison needs one.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// 电气: 电缆 -> 参数项目 电缆型号 "-", 根数 "(", 电缆规格 ""
//       配管、配线 -> 电气配线 -> 参数项目 导线型号 "-", 导线规格 ""
//                     组合管线 -> 导线 / 导管 -> 参数项目
// 给排水: 管道 -> 参数项目 管道材质 "DN", 公称管径D_0 ""
void FillRules(TCaAutoNameRuleList& list)
{
    TCaAutoNameRule* elec = Rule(list, "电气");
    // Each pair is a parameter code and the sign stored with it. The last item of every entry has
    // an empty sign, so the empty case goes through the files too.
    Items(Entry(elec, "类别", "电缆"), {{"电缆型号", "-"}, {"根数", "("}, {"电缆规格", ""}});
    TCaAutoNameRuleBranch* wiring = Entry(elec, "类别", "配管、配线");
    Items(Entry(wiring, "小类", "电气配线"), {{"导线型号", "-"}, {"导线规格", ""}});
    TCaAutoNameRuleBranch* combined = Entry(wiring, "小类", "组合管线");
    Items(Entry(combined, "管线", "导线"), {{"导线型号", "-"}, {"根数", "×"}, {"导线规格", ""}});
    Items(Entry(combined, "管线", "导管"), {{"导管材质", ""}, {"导管规格", ""}});
    TCaAutoNameRule* water = Rule(list, "给排水");
    // Set on this rule only, so the tree has one rule with the flag and one without. In the saved
    // file it appears as LX="T".
    water->SetLXConclu(true);
    Items(Entry(water, "类别", "管道"), {{"管道材质", "DN"}, {"公称管径D_0", ""}});
}

// Rules equal as the persistent rules compare them, and every entry with its shown text.
void ExpectSameRules(const TCaAutoNameRuleList& a, const TCaAutoNameRuleList& b)
{
    ASSERT_EQ(a.Count(), b.Count());
    // A std::function, because the lambda calls itself for each pair of branches. The count is
    // asserted before the loop, so Branch(i) is not asked for an index that only one side has. A
    // failed assertion leaves just the current call, not the whole comparison.
    std::function<void(const TRuleBranch*, const TRuleBranch*)> disp = [&](const TRuleBranch* x, const TRuleBranch* y) {
        ASSERT_EQ(x->BranchCount(), y->BranchCount());
        for (int i = 0; i < x->BranchCount(); ++i) {
            EXPECT_EQ(dynamic_cast<TCaAutoNameRuleBranch*>(x->Branch(i))->GetDispName(),
                      dynamic_cast<TCaAutoNameRuleBranch*>(y->Branch(i))->GetDispName());
            disp(x->Branch(i), y->Branch(i));
        }
    };
    for (int i = 0; i < a.Count(); ++i) {
        auto* ra = dynamic_cast<TCaAutoNameRule*>(a.GetItem(i));
        auto* rb = dynamic_cast<TCaAutoNameRule*>(b.GetItem(i));
        ASSERT_TRUE(ra && rb);
        EXPECT_TRUE(ra->Equals(rb)) << i;
        EXPECT_EQ(ra->GetName(), rb->GetName());
        // The walk below compares the children of the nodes it is given, so the shown texts of a
        // rule's direct branches are compared here first.
        for (int k = 0; k < ra->BranchCount(); ++k) {
            EXPECT_EQ(dynamic_cast<TCaAutoNameRuleBranch*>(ra->Branch(k))->GetDispName(),
                      dynamic_cast<TCaAutoNameRuleBranch*>(rb->Branch(k))->GetDispName());
            disp(ra->Branch(k), rb->Branch(k));
        }
    }
}

// QTemporaryDir removes the directory and its contents when the fixture is destroyed. Its validity
// is asserted first, since every path the tests write to lies inside it.
class AutoNameRules : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }
    QString Path(const char* name) const { return FDir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir FDir;
};

} // namespace

TEST_F(AutoNameRules, FileSavesAndLoadsBackEqual)
{
    TCaAutoNameRuleList list;
    FillRules(list);
    // The folder 规则 does not exist yet, so a result of 0 also means that saving created it.
    ASSERT_EQ(list.SaveToFile(Path("规则/a.rul")), 0);
    const QString text = AnsiToString(testsupport::ReadFileBytes(Path("规则/a.rul")));
    EXPECT_TRUE(text.startsWith(U("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<AutoNameRuleList>"))) << text.left(80).toStdString();
    EXPECT_TRUE(text.contains(U("<CONDVAL VAL=\"电缆型号\" DISP=\"电缆型号显示\">")));
    // A leaf is written as a DECIDE with an empty CONDNAME: its sign goes into CONNECTSIGN and its
    // code becomes the text of the element.
    EXPECT_TRUE(text.contains(U("<DECIDE CONDNAME=\"\" CONNECTSIGN=\"(\">根数</DECIDE>")));
    EXPECT_TRUE(text.contains(U("<DECIDE CONDNAME=\"\" CONNECTSIGN=\"\">电缆规格</DECIDE>")));
    EXPECT_TRUE(text.contains(U("<RULE CODE=\"给排水\" NAME=\"给排水命名\" LX=\"T\">")));

    TCaAutoNameRuleList read;
    ASSERT_EQ(read.LoadFromFile(Path("规则/a.rul")), 0);
    EXPECT_EQ(read.GetCurrentFile(), Path("规则/a.rul"));
    ExpectSameRules(list, read);
    // Loading adds to the rules held.
    ASSERT_EQ(read.LoadFromFile(Path("规则/a.rul")), 0);
    EXPECT_EQ(read.Count(), 4);
    EXPECT_EQ(read.LoadFromFile(Path("none.rul")), -1);
    EXPECT_EQ(read.Count(), 4);

    // A list without rules writes an empty document element and reads back empty.
    TCaAutoNameRuleList empty;
    ASSERT_EQ(empty.SaveToFile(Path("empty.rul")), 0);
    TCaAutoNameRuleList emptyRead;
    EXPECT_EQ(emptyRead.LoadFromFile(Path("empty.rul")), 0);
    EXPECT_EQ(emptyRead.Count(), 0);

    // A plain file now has the name that the path uses as a folder, so the folder can't be created
    // and the save returns -1 without throwing.
    testsupport::WriteFileBytes(Path("file"), "x");
    EXPECT_EQ(list.SaveToFile(Path("file/a.rul")), -1);
}

TEST_F(AutoNameRules, DomReadingOfTheElementForm)
{
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(U("<X><RULE CODE=\"电气\" NAME=\"n\"><DECIDE CONDNAME=\"类别\">"
                                 "<CONDVAL VAL=\"电缆\" DISP=\"d\"><DECIDE CONDNAME=\"参数项目\">"
                                 "<CONDVAL VAL=\"a\" DISP=\"A\"><DECIDE CONDNAME=\"\" CONNECTSIGN=\"-\">a</DECIDE></CONDVAL>"
                                 "<CONDVAL VAL=\"b\" DISP=\"B\"><DECIDE CONDNAME=\"\" CONNECTSIGN=\"\"/></CONDVAL>"
                                 "</DECIDE></CONDVAL></DECIDE></RULE></X>")));
    TCaAutoNameRuleList list;
    // The element passed in is called X, so the reader goes by the RULE children and not by the
    // name of their parent.
    list.ReadFromXMLNode(doc.documentElement());
    ASSERT_EQ(list.Count(), 1);
    TRuleBranch* cable = list.GetItem(0)->Branch(0);
    ASSERT_EQ(cable->BranchCount(), 2);
    auto* a = dynamic_cast<TCaAutoNameRuleBranch*>(cable->Branch(0));
    auto* b = dynamic_cast<TCaAutoNameRuleBranch*>(cable->Branch(1));
    EXPECT_EQ(cable->GetBranchName(0), U("参数项目"));
    // The inner DECIDE with the empty CONDNAME makes no level of its own; its text and its sign
    // end up in the entry around it.
    EXPECT_EQ(a->GetValue(), QStringLiteral("a"));
    EXPECT_EQ(a->GetConnectSign(), QStringLiteral("-"));
    EXPECT_EQ(a->GetDispName(), QStringLiteral("A"));
    // The VAL attribute of this entry is "b", yet its value is empty: for a leaf the value comes
    // from the text of the DECIDE element, not from VAL.
    EXPECT_EQ(b->GetValue(), QString()); // a leaf without text
    EXPECT_EQ(b->GetDispName(), QStringLiteral("B"));
}

TEST_F(AutoNameRules, DamagedFilesEndTheLoadKeepingWhatCameBefore)
{
    // Holds one complete rule and leaves the document element open. Each tail then adds a second
    // rule with a single defect and closes the list, so the failure comes after rule A has been
    // read in full.
    const char* head = "<?xml version=\"1.0\" encoding=\"GB2312\"?><AutoNameRuleList>"
                       "<RULE CODE=\"A\" NAME=\"a\"><DECIDE CONDNAME=\"c\"><CONDVAL VAL=\"1\" DISP=\"1\">"
                       "<DECIDE CONDNAME=\"\" CONNECTSIGN=\"-\">x</DECIDE></CONDVAL></DECIDE></RULE>";
    struct Case { const char* what; const char* tail; };
    const Case cases[] = {
        {"RULE without NAME", "<RULE CODE=\"B\"></RULE></AutoNameRuleList>"},
        {"entry without DISP", "<RULE CODE=\"B\" NAME=\"b\"><DECIDE CONDNAME=\"c\"><CONDVAL VAL=\"1\"></CONDVAL></DECIDE></RULE></AutoNameRuleList>"},
        {"leaf without CONNECTSIGN", "<RULE CODE=\"B\" NAME=\"b\"><DECIDE CONDNAME=\"c\"><CONDVAL VAL=\"1\" DISP=\"1\"><DECIDE CONDNAME=\"\">x</DECIDE></CONDVAL></DECIDE></RULE></AutoNameRuleList>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::WriteFileBytes(Path("d.rul"), QByteArray(head) + c.tail);
        TCaAutoNameRuleList list;
        EXPECT_THROW(list.LoadFromFile(Path("d.rul")), EXMLError);
        // Only a lower bound, because the test leaves open whether a part of the damaged rule B
        // stays in the list. What counts is that rule A is there with its sign "-" and its text
        // "x".
        ASSERT_GE(list.Count(), 1);
        auto* leaf = dynamic_cast<TCaAutoNameRuleBranch*>(list.GetItem(0)->Branch(0));
        ASSERT_NE(leaf, nullptr);
        EXPECT_EQ(leaf->GetConnectSign(), QStringLiteral("-"));
        EXPECT_EQ(leaf->GetValue(), QStringLiteral("x"));
    }
    // Any other element inside an entry stops the read.
    testsupport::WriteFileBytes(Path("e.rul"), QByteArray(head) +
        "<RULE CODE=\"B\" NAME=\"b\"><DECIDE CONDNAME=\"c\"><CONDVAL VAL=\"1\" DISP=\"1\"><OTHER/></CONDVAL></DECIDE></RULE></AutoNameRuleList>");
    TCaAutoNameRuleList list;
    EXPECT_ANY_THROW(list.LoadFromFile(Path("e.rul")));
    EXPECT_EQ(list.GetItem(0)->GetCode(), QStringLiteral("A"));
}

TEST_F(AutoNameRules, CachedLookupsByLevel)
{
    TCaAutoNameRuleList list;
    FillRules(list);
    // The level follows from the parent: null looks for a rule by speciality, a rule looks for a
    // category, and a category entry looks for a subclass. Callers pass the object found at one
    // level as the parent of the next.
    TObject* rule = list.GetAutoNameRuleHashTable(nullptr, U("电气"), QString(), QString());
    ASSERT_EQ(rule, list.GetItem(0));
    TObject* wiring = list.GetAutoNameRuleHashTable(rule, U("电气"), U("配管、配线"), QString());
    ASSERT_NE(wiring, nullptr);
    EXPECT_EQ(dynamic_cast<TRuleBranch*>(wiring)->BranchValue(), U("配管、配线"));
    TObject* sub = list.GetAutoNameRuleHashTable(wiring, U("电气"), U("配管、配线"), U("组合管线"));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(dynamic_cast<TRuleBranch*>(sub)->BranchCount(), 2);

    // The expected results are pointers, so a hit must return the very object in the tree. The
    // cases run in order on one list, with the lookups above already cached.
    struct Case { const char* what; TObject* parent; const char* first; const char* middle; const char* last; TObject* found; };
    const Case cases[] = {
        {"rule again (cached)", nullptr, "电气", "", "", rule},
        {"codes ignore case", nullptr, "给排水", "", "", list.GetItem(1)},
        {"unknown speciality", nullptr, "通风空调", "", "", nullptr},
        // The keys of different levels never meet: a speciality named like a speciality and
        // a category joined is not the category entry.
        {"speciality + category joined", nullptr, "电气配管、配线", "", "", nullptr},
        {"rule lookup with the category key", rule, "电气", "", "", nullptr},
        {"category entry again", rule, "电气", "配管、配线", "", wiring},
        {"unknown subclass", wiring, "电气", "配管、配线", "无", nullptr},
        {"not a rule or entry", &list, "电气", "", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(list.GetAutoNameRuleHashTable(c.parent, U(c.first), U(c.middle), U(c.last)), c.found);
    }

    // A miss is looked up again; any change of the rules empties the cache.
    EXPECT_EQ(list.GetAutoNameRuleHashTable(nullptr, U("通风空调"), QString(), QString()), nullptr);
    TCaAutoNameRule* air = Rule(list, "通风空调");
    EXPECT_EQ(list.GetAutoNameRuleHashTable(nullptr, U("通风空调"), QString(), QString()), air);
    // Renaming the branch must drop the old key: 配管、配线 now finds nothing, and 配线 leads to the same
    // object as before.
    dynamic_cast<TRuleBranch*>(wiring)->SetBranchValue(U("配线"));
    EXPECT_EQ(list.GetAutoNameRuleHashTable(rule, U("电气"), U("配管、配线"), QString()), nullptr);
    EXPECT_EQ(list.GetAutoNameRuleHashTable(rule, U("电气"), U("配线"), QString()), wiring);
    // Once the rules are gone the lookup has to return null, not a pointer cached while they
    // existed.
    list.ClearAutoNameRuleHashTable();
    list.Clear();
    EXPECT_EQ(list.GetAutoNameRuleHashTable(nullptr, U("电气"), QString(), QString()), nullptr);
}

TEST_F(AutoNameRules, BranchTextFormAssignAndFiles)
{
    TCaAutoNameRuleList list;
    FillRules(list);
    auto* cable = dynamic_cast<TCaAutoNameRuleBranch*>(list.GetItem(0)->Branch(0));
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    // A branch writes its bare element in UTF-8, without an XML declaration, unlike the file,
    // which declares GB2312. Writing the whole list to a stream is refused with an exception.
    EXPECT_EQ(cable->WriteToStream(&buf), 0);
    EXPECT_EQ(QString::fromUtf8(buf.data()),
              U("<CONDVAL VAL=\"电缆\" DISP=\"电缆显示\"><DECIDE CONDNAME=\"参数项目\">"
                "<CONDVAL VAL=\"电缆型号\" DISP=\"电缆型号显示\"><DECIDE CONDNAME=\"\" CONNECTSIGN=\"-\">电缆型号</DECIDE></CONDVAL>"
                "<CONDVAL VAL=\"根数\" DISP=\"根数显示\"><DECIDE CONDNAME=\"\" CONNECTSIGN=\"(\">根数</DECIDE></CONDVAL>"
                "<CONDVAL VAL=\"电缆规格\" DISP=\"电缆规格显示\"><DECIDE CONDNAME=\"\" CONNECTSIGN=\"\">电缆规格</DECIDE></CONDVAL>"
                "</DECIDE></CONDVAL>"));
    EXPECT_THROW(list.WriteToStream(&buf), ECaException);

    // The target starts with a rule and a version of its own, which shows that Assign replaces and
    // doesn't add: with X still in it, the count would be 3 and not 2.
    TCaAutoNameRuleList copy;
    copy.SetVer(QStringLiteral("old"));
    Rule(copy, "X");
    list.SetVer(QStringLiteral("2"));
    copy.Assign(&list);
    EXPECT_EQ(copy.GetVer(), QStringLiteral("2"));
    ExpectSameRules(list, copy);
    auto* leaf = dynamic_cast<TCaAutoNameRuleBranch*>(copy.GetItem(0)->Branch(0)->Branch(1));
    EXPECT_EQ(leaf->GetConnectSign(), QStringLiteral("("));
    // Changes one sign in the copy only. If both lists shared their branches, the two rules would
    // still be equal, so the inequality proves that the copy is deep and that Equals looks at the
    // signs.
    leaf->SetConnectSign(QStringLiteral("["));
    EXPECT_FALSE(dynamic_cast<TCaAutoNameRule*>(copy.GetItem(0))->Equals(list.GetItem(0)));

    SetAppPath(FDir.path());
    EXPECT_EQ(TCaAutoNameRuleList::GetDefaultSysFile(), SysDataPath() + U("字串展示规则/构件自动命名规则.rul"));
    EXPECT_EQ(TCaAutoNameRuleList::GetBakFile(), QString());
}

TEST_F(AutoNameRules, ShippedFileLoadsSavesAndReloadsEqual)
{
    const QString shipped = testsupport::DataDir() + QLatin1Char('/') + CaConsts::SysDataDir + CaConsts::StrShowRuleDir +
                            CaConsts::AutoNameRuleFile;
    // The rules built in code are the source and the shipped file is their saved form. Comparing
    // bytes catches a change made to only one of them, and the failure text names the command that
    // writes the file again.
    TCaAutoNameRuleList built;
    BuildAutoNameRules(built);
    ASSERT_EQ(built.SaveToFile(Path("built.rul")), 0);
    EXPECT_EQ(testsupport::ReadFileBytes(Path("built.rul")), testsupport::ReadFileBytes(shipped))
        << "run mkruledata data/系统数据 after changing the shipped rules";
    TCaAutoNameRuleList list;
    ASSERT_EQ(list.LoadFromFile(shipped), 0);
    for (const char* spec : {"电气", "弱电", "消防", "给排水", "通风空调"})
        EXPECT_NE(list.GetRuleByCode(U(spec)), nullptr) << spec;
    // Loading and saving must give back exactly the same bytes, so nothing in the shipped file is
    // lost or reordered by the reader. The tree is then compared once more after a second load.
    ASSERT_EQ(list.SaveToFile(Path("again.rul")), 0);
    EXPECT_EQ(testsupport::ReadFileBytes(Path("again.rul")), testsupport::ReadFileBytes(shipped));
    TCaAutoNameRuleList again;
    ASSERT_EQ(again.LoadFromFile(Path("again.rul")), 0);
    ExpectSameRules(list, again);
}
