/*
 * Exercises the rules that decide which label items are shown, as a tree of speciality, category,
 * optional sub-category and item. A small fixed rule set is built in memory, then written to
 * files, read back, copied, damaged and looked up, with results compared branch by branch. The
 * fixture points the process-wide application and project paths into a temporary folder, so
 * default files are created there. The lookup tests are order dependent: they ask first, so that
 * an answer may be remembered, then change the rules and ask again.
 */
#include "TestSupport.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/expressions/unCaRemarkRule.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <future>
#include <thread>
#include <gtest/gtest.h>

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The owner must create TCaRemarkRuleBranch children, because the cast result is used straight
// away. The name is the condition a level asks about and the value is the answer this branch
// stands for.
TCaRemarkRuleBranch* Add(IRuleBranch* owner, const char* name, const char* value, const char* disp)
{
    auto* b = dynamic_cast<TCaRemarkRuleBranch*>(owner->AddBranch(U(name), U(value)));
    b->SetDispName(U(disp));
    return b;
}

// Adds a leaf, the level that carries the show flag. The default and the current value are set
// apart, so an item may have default T and value F, as 公称管径D_0 under 排水管 does. Only 导线规格 passes a
// default of F, which gives the save test one leaf where both are F.
void Item(IRuleBranch* owner, const char* code, const char* disp, const char* show, const char* def = "T")
{
    TCaRemarkRuleBranch* b = Add(owner, "参数项目", code, disp);
    b->SetDefValue(U(def));
    b->SetValue(U(show));
}

// 电气: 配管、配线 -> items; 电缆 -> items.  给排水: 管道 -> 给水管 / 排水管 -> items.
void Fill(TCaRemarkRuleList& list)
{
    list.SetVer(QStringLiteral("1.0"));
    TRule* elec = list.AddItem(U("电气"), U("电气专业"));
    TCaRemarkRuleBranch* wires = Add(elec, "构件大类", "配管、配线", "配管配线");
    Item(wires, "构件名称", "名称", "T");
    Item(wires, "导线规格", "导线规格", "F", "F");
    // The ampersand and the quotes have to be escaped in an XML attribute; the round trip test
    // reads this text back to prove that they survive.
    Item(wires, "敷设方式", "敷设 & \"方式\"", "T");
    TCaRemarkRuleBranch* cable = Add(elec, "构件大类", "电缆", "电缆");
    Item(cable, "电缆规格", "电缆规格", "T");

    TRule* water = list.AddItem(U("给排水"), U("给排水专业"));
    TCaRemarkRuleBranch* pipes = Add(water, "构件大类", "管道", "管道");
    // The same item code stands under both sub-categories with different values, T for 给水管 and F
    // for 排水管, so only the path through the parent tells them apart.
    Item(Add(pipes, "构件小类", "给水管", "给水"), "公称管径D_0", "公称管径", "T");
    Item(Add(pipes, "构件小类", "排水管", "排水"), "公称管径D_0", "公称管径", "F");
}

// Every rule equal, and every branch with the same shown text.
void ExpectSameBranchTexts(const TCaRuleBranch* a, const TCaRuleBranch* b, const QString& where)
{
    // Walks both trees in step, and the path in where names the branch that differs. The shown
    // texts are compared here on their own, so the tests do not depend on Equals covering them.
    const auto* ra = dynamic_cast<const TCaRemarkRuleBranch*>(a);
    const auto* rb = dynamic_cast<const TCaRemarkRuleBranch*>(b);
    ASSERT_TRUE(ra && rb) << where.toStdString();
    EXPECT_EQ(ra->GetDispName(), rb->GetDispName()) << where.toStdString();
    // The loop below indexes b with the count of a, so unequal counts have to end this call first.
    // The assertion leaves only this call; the callers go on with the next branch.
    ASSERT_EQ(a->BranchCount(), b->BranchCount());
    for (int i = 0; i < a->BranchCount(); ++i)
        ExpectSameBranchTexts(a->CaBranch(i), b->CaBranch(i), where + QLatin1Char('/') + a->CaBranch(i)->BranchValue());
}

void ExpectEqualLists(const TCaRemarkRuleList& a, const TCaRemarkRuleList& b)
{
    ASSERT_EQ(a.Count(), b.Count());
    for (int i = 0; i < a.Count(); ++i) {
        // Rules are paired by position, not by code, so a changed order counts as a difference
        // too.
        const auto* ra = dynamic_cast<const TCaRule*>(a.GetItem(i));
        const auto* rb = dynamic_cast<const TCaRule*>(b.GetItem(i));
        EXPECT_TRUE(ra->Equals(rb)) << ra->GetCode().toStdString();
        for (int k = 0; k < ra->BranchCount(); ++k)
            ExpectSameBranchTexts(ra->CaBranch(k), rb->CaBranch(k), ra->GetCode());
    }
}

// Gives each test its own folder. tmp is destroyed after TearDown, and the files go with it.
class RemarkRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test works with paths into
        // a folder that was not created.
        ASSERT_TRUE(tmp.isValid());
        SetAppPath(tmp.filePath(QStringLiteral("app")));
        // An empty save path stands for no open project; tests that need a project set one
        // themselves. TearDown puts the empty path back because the setting outlives the fixture.
        SetDocSavePath(QString());
    }
    void TearDown() override { SetDocSavePath(QString()); }
    QString Path(const QString& rel) const { return tmp.filePath(rel); }

    QTemporaryDir tmp;
};

} // namespace

TEST_F(RemarkRules, SavedAndLoadedBackEqualWithTheirShownTexts)
{
    TCaRemarkRuleList list;
    Fill(list);
    // The folder 规则 does not exist yet, so saving has to create it as well.
    const QString file = Path(U("规则/标注展示规则.rul"));
    ASSERT_EQ(list.SaveToFile(file), 0);
    // Saving leaves the current file alone; only loading sets it, as the check after LoadFromFile
    // shows.
    EXPECT_EQ(list.GetCurrentFile(), QString());

    const QByteArray bytes = ReadFileBytes(file);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<CustomizeMarkList>\n <RULE CODE=\""));
    // The file is not UTF-8, so expected text with Chinese characters goes through StringToAnsi
    // before the bytes are compared.
    EXPECT_TRUE(bytes.contains(StringToAnsi(U("<CONDVAL VAL=\"配管、配线\" DISP=\"配管配线\">"))));
    EXPECT_TRUE(bytes.contains(StringToAnsi(U("<DECIDE CONDNAME=\"\" DEFARATE=\"F\">F</DECIDE>"))));

    TCaRemarkRuleList back;
    ASSERT_EQ(back.LoadFromFile(file), 0);
    EXPECT_EQ(back.GetCurrentFile(), file);
    ExpectEqualLists(list, back);
    // Index 0 is 配管、配线 and index 2 its third item, the one whose shown text needs escaping.
    EXPECT_EQ(dynamic_cast<TCaRemarkRuleBranch*>(back.GetRuleByCode(U("电气"))->CaBranch(0)->CaBranch(2))->GetDispName(),
              U("敷设 & \"方式\""));

    // Saved again, the file is the same to the byte.
    ASSERT_EQ(back.SaveToFile(Path(QStringLiteral("again.rul"))), 0);
    EXPECT_EQ(ReadFileBytes(Path(QStringLiteral("again.rul"))), bytes);

    // The DOM pair reads and writes the same rules.
    QDomDocument doc;
    // The bytes are decoded first and the parser gets a QString, so the DOM read does not rely on
    // the encoding named in the header.
    ASSERT_TRUE(doc.setContent(AnsiToString(bytes)));
    TCaRemarkRuleList fromDom;
    fromDom.ReadFromXMLNode(doc.documentElement());
    ExpectEqualLists(list, fromDom);
}

TEST_F(RemarkRules, EmptyListsMissingFilesAndSecondLoads)
{
    TCaRemarkRuleList empty;
    const QString file = Path(QStringLiteral("empty.rul"));
    ASSERT_EQ(empty.SaveToFile(file), 0);
    // An empty list still writes its root element, closed in place, and loading that file succeeds
    // with no rules.
    EXPECT_EQ(ReadFileBytes(file), QByteArray("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<CustomizeMarkList/>\n"));
    TCaRemarkRuleList list;
    EXPECT_EQ(list.LoadFromFile(file), 0);
    EXPECT_EQ(list.Count(), 0);

    Fill(list);
    // A missing file gives -1 and keeps the two rules already held, yet its path still becomes the
    // current file.
    EXPECT_EQ(list.LoadFromFile(Path(QStringLiteral("missing.rul"))), -1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetCurrentFile(), Path(QStringLiteral("missing.rul")));

    // A second load adds every rule again; the first copy answers.
    ASSERT_EQ(list.SaveToFile(file), 0);
    // The list holds two rules and so does the file just saved, so loading it appends to 2 + 2 =
    // 4. Keeping the first pointer shows that a lookup by code answers the earlier rule, not the
    // reloaded one.
    TRule* first = list.GetItem(0);
    ASSERT_EQ(list.LoadFromFile(file), 0);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.GetRuleByCode(U("电气")), first);
    EXPECT_EQ(list.GetRuleByCode(QStringLiteral("none")), nullptr);

    // A folder that cannot be made: -1, nothing raised.
    WriteFileBytes(Path(QStringLiteral("file")), "x");
    // The path needs a folder named file, but a plain file of that name is in the way.
    EXPECT_EQ(list.SaveToFile(Path(QStringLiteral("file/sub/a.rul"))), -1);
}

TEST_F(RemarkRules, DamagedFilesLoadWhatComesBeforeTheFault)
{
    const QString head = QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?><CustomizeMarkList>");
    // A branch takes two XML levels: DECIDE carries its name in CONDNAME, and the CONDVAL inside
    // carries its value and shown text. A DECIDE with an empty CONDNAME closes a leaf, with the
    // default in DEFARATE and the value as its text.
    const QString good = U("<RULE CODE=\"电气\" NAME=\"n\"><DECIDE CONDNAME=\"构件大类\"><CONDVAL VAL=\"电缆\" DISP=\"d\">"
                           "<DECIDE CONDNAME=\"参数项目\"><CONDVAL VAL=\"构件名称\" DISP=\"名称\"><DECIDE CONDNAME=\"\" DEFARATE=\"T\">T</DECIDE></CONDVAL></DECIDE>"
                           "</CONDVAL></DECIDE></RULE>");
    // bad is placed between two copies of the good rule, and rules is the count expected
    // afterwards. An unknown element directly in the list or in a rule is passed over: both good
    // rules load, plus the odd rule itself in the second case, which makes 3. In the raising cases
    // the trailing good rule is not reached, and the 2 are the leading rule and the damaged one
    // already begun.
    struct Case { const char* name; const char* bad; bool raises; int rules; };
    const Case cases[] = {
        {"unknown list element", "<NOTE>x</NOTE>", false, 2},
        {"unknown rule element", "<RULE CODE=\"a\" NAME=\"n\"><NOTE/></RULE>", false, 3},
        {"no DISP", "<RULE CODE=\"a\" NAME=\"n\"><DECIDE CONDNAME=\"c\"><CONDVAL VAL=\"v\"/></DECIDE></RULE>", true, 2},
        {"no NAME", "<RULE CODE=\"a\"/>", true, 2},
        {"unknown branch element", "<RULE CODE=\"a\" NAME=\"n\"><DECIDE CONDNAME=\"c\"><CONDVAL VAL=\"v\" DISP=\"d\"><X/></CONDVAL></DECIDE></RULE>", true, 2},
        {"bad XML", "<RULE CODE=\"a\" NAME=\"n\"><DECIDE></RULE>", true, 2},
    };
    for (const Case& c : cases) {
        const QString file = Path(QStringLiteral("damaged.rul"));
        WriteFileBytes(file, StringToAnsi(head + good + QString::fromUtf8(c.bad) + good + QStringLiteral("</CustomizeMarkList>")));
        TCaRemarkRuleList list;
        bool raised = false;
        try {
            // Only ECaException counts as raised; an exception of another type would fail the test
            // instead of being recorded.
            list.LoadFromFile(file);
        } catch (const ECaException&) {
            raised = true;
        }
        EXPECT_EQ(raised, c.raises) << c.name;
        EXPECT_EQ(list.Count(), c.rules) << c.name;
        ASSERT_GE(list.Count(), 1);
        const TCaRule* first = dynamic_cast<TCaRule*>(list.GetItem(0));
        // The first index picks 电缆 and the second its item 构件名称. Its T shows that the rule before
        // the fault was kept whole, down to the leaf.
        EXPECT_EQ(first->CaBranch(0)->CaBranch(0)->GetValue(), QStringLiteral("T")) << c.name;
    }
}

// The first argument selects the step: null looks for a rule by speciality, a rule looks among its
// branches for the category, and a branch looks among its children for the last text. Each result
// is handed in as the parent of the next step.
TEST_F(RemarkRules, CachedLookupsFollowTheRules)
{
    TCaRemarkRuleList list;
    Fill(list);
    TRule* elec = list.GetItem(0);
    TRule* water = list.GetItem(1);

    // The steps of a label builder.
    TObject* rule = list.GetRemarkRuleHashTable(nullptr, U("电气"), QString(), QString());
    EXPECT_EQ(rule, elec);
    TObject* cat = list.GetRemarkRuleHashTable(rule, U("电气"), U("配管、配线"), QString());
    ASSERT_NE(cat, nullptr);
    auto* items = dynamic_cast<TCaRemarkRuleBranch*>(cat);
    EXPECT_EQ(items->Branch(0)->BranchName(), U("参数项目"));
    // Right parent, but none of its children has the value x, so the step ends in null.
    EXPECT_EQ(list.GetRemarkRuleHashTable(cat, U("电气"), U("配管、配线"), U("x")), nullptr);
    TObject* pipes = list.GetRemarkRuleHashTable(water, U("给排水"), U("管道"), QString());
    TObject* sub = list.GetRemarkRuleHashTable(pipes, U("给排水"), U("管道"), U("排水管"));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(dynamic_cast<TCaRuleBranch*>(sub)->BranchValue(), U("排水管"));
    EXPECT_EQ(list.GetRemarkRuleHashTable(&list, U("电气"), QString(), QString()), nullptr);   // not a rule

    // Lookups of another step, or whose texts join alike, do not meet in the cache.
    EXPECT_EQ(list.GetRemarkRuleHashTable(elec, U("电气"), QString(), QString()), nullptr);
    // AB with C and A with BC both join to ABC, so a cache key made by plain joining would mix up
    // the two branches.
    TRule* ab = list.AddItem(QStringLiteral("AB"), QStringLiteral("ab"));
    Add(ab, "c", "C", "")->SetValue(QStringLiteral("T"));
    TRule* a = list.AddItem(QStringLiteral("A"), QStringLiteral("a"));
    Add(a, "c", "BC", "")->SetValue(QStringLiteral("T"));
    TObject* abc = list.GetRemarkRuleHashTable(ab, QStringLiteral("AB"), QStringLiteral("C"), QString());
    TObject* abc2 = list.GetRemarkRuleHashTable(a, QStringLiteral("A"), QStringLiteral("BC"), QString());
    ASSERT_TRUE(abc && abc2);
    EXPECT_NE(abc, abc2);

    // A speciality without a rule is looked up again each time: once added it is found.
    EXPECT_EQ(list.GetRemarkRuleHashTable(nullptr, U("消防"), QString(), QString()), nullptr);
    TRule* fire = list.AddItem(U("消防"), U("消防"));
    EXPECT_EQ(list.GetRemarkRuleHashTable(nullptr, U("消防"), QString(), QString()), fire);
    // Asked once more so that an answer remembered from the lookup before is checked as well.
    EXPECT_EQ(list.GetRemarkRuleHashTable(nullptr, U("消防"), QString(), QString()), fire);

    // A changed branch value or a deleted rule is never answered from the cache.
    dynamic_cast<TCaRuleBranch*>(cat)->SetBranchValue(U("配线"));
    EXPECT_EQ(list.GetRemarkRuleHashTable(rule, U("电气"), U("配管、配线"), QString()), nullptr);
    EXPECT_EQ(list.GetRemarkRuleHashTable(rule, U("电气"), U("配线"), QString()), cat);
    // From here on rule is only an address to compare with and must not be followed, as its object
    // has been deleted.
    list.DelItem(0);
    EXPECT_NE(list.GetRemarkRuleHashTable(nullptr, U("电气"), QString(), QString()), rule);
    list.Clear();
    EXPECT_EQ(list.GetRemarkRuleHashTable(nullptr, U("给排水"), QString(), QString()), nullptr);
}

// Each thread remembers its last lookups: a change of the rules, made while no thread looks
// up, is seen by every thread afterwards, and a new list at the place of one gone never
// answers what the old one did.
TEST_F(RemarkRules, LookupsOnOtherThreadsFollowTheRules)
{
    TCaRemarkRuleList list;
    Fill(list);
    TRule* water = list.GetItem(1);
    // Each call starts a new thread, which has no lookups of its own to remember. The join comes
    // before found is read, so the two threads never touch it at the same time.
    auto pipesOnThread = [&] {
        TObject* found = nullptr;
        std::thread([&] { found = list.GetRemarkRuleHashTable(water, U("给排水"), U("管道"), QString()); }).join();
        return found;
    };
    // The same thread asks twice, before and after the change.
    TObject* before = nullptr;
    TObject* after = nullptr;
    // The two promises fix the order: the asker looks up and signals asked, then waits; the main
    // thread changes the rules and signals changed; the asker looks up again. So no lookup runs
    // while the branch value changes.
    std::promise<void> asked, changed;
    std::thread asker([&, done = changed.get_future()] {
        before = list.GetRemarkRuleHashTable(water, U("给排水"), U("管道"), QString());
        asked.set_value();
        done.wait();
        after = list.GetRemarkRuleHashTable(water, U("给排水"), U("管道"), QString());
    });
    asked.get_future().wait();
    TObject* pipes = pipesOnThread();
    // This must not become an ASSERT: returning here would destroy asker while it is still
    // joinable, which ends the process. For the same reason the cast below is guarded and changed
    // is set in either case.
    EXPECT_NE(pipes, nullptr);
    if (auto* branch = dynamic_cast<TCaRuleBranch*>(pipes))
        branch->SetBranchValue(U("管材"));
    changed.set_value();
    asker.join();
    EXPECT_EQ(before, pipes);
    // The branch is now 管材, so the asker finds nothing under 管道, although it got an answer there
    // before the change.
    EXPECT_EQ(after, nullptr);
    EXPECT_EQ(pipesOnThread(), nullptr);

    // Each list is freed at the end of its round, so the next may be created at the same address.
    // The answer must be the rule of the present list, not one remembered for that address.
    for (int i = 0; i < 3; ++i) {
        auto other = std::make_unique<TCaRemarkRuleList>();
        TRule* rule = other->AddItem(U("给排水"), QString::number(i));
        EXPECT_EQ(other->GetRemarkRuleHashTable(nullptr, U("给排水"), QString(), QString()), rule);
    }
}

TEST_F(RemarkRules, CopiesAndTheProjectsCopyOfTheFile)
{
    TCaRemarkRuleList list;
    Fill(list);
    TCaRemarkRuleList copy;
    // A rule that must be gone after Assign; the count check in ExpectEqualLists would fail if
    // copying appended.
    copy.AddItem(QStringLiteral("old"), QStringLiteral("old"));
    copy.Assign(&list);
    EXPECT_EQ(copy.GetVer(), QStringLiteral("1.0"));
    ExpectEqualLists(list, copy);
    // Changing the copy must not show in the source, so Assign has to create branches of its own.
    dynamic_cast<TCaRemarkRuleBranch*>(copy.GetRuleByCode(U("电气"))->CaBranch(0))->SetDispName(QStringLiteral("x"));
    EXPECT_EQ(dynamic_cast<TCaRemarkRuleBranch*>(list.GetRuleByCode(U("电气"))->CaBranch(0))->GetDispName(), U("配管配线"));
    // A plain TRuleList is not the kind of list Assign takes over, so the copy keeps its two rules
    // instead of being emptied.
    TRuleList other;
    copy.Assign(&other);
    EXPECT_EQ(copy.Count(), 2);

    EXPECT_EQ(list.GetBakFile(), QString());
    EXPECT_EQ(list.GetDefaultSysFile(), AppPath() + U("系统数据/字串展示规则/标注展示规则.rul"));
    EXPECT_EQ(list.GetDefaultFile(), QString());
    list.CheckDefaultFile();   // no project: nothing
    // Writes the system file into the temporary application folder, because CheckDefaultFile below
    // needs a source to copy into the project.
    ASSERT_EQ(list.SaveToFile(list.GetDefaultSysFile()), 0);

    SetDocSavePath(Path(QStringLiteral("prj")));
    const QString prjFile = Path(U("prj/字串展示规则/标注展示规则.rul"));
    EXPECT_EQ(list.GetDefaultFile(), prjFile);
    list.CheckDefaultFile();
    EXPECT_EQ(ReadFileBytes(prjFile), ReadFileBytes(list.GetDefaultSysFile()));
    // Content that differs from the system file makes an overwrite visible.
    WriteFileBytes(prjFile, "own");
    list.CheckDefaultFile();   // an existing copy stays
    EXPECT_EQ(ReadFileBytes(prjFile), QByteArray("own"));
}

TEST_F(RemarkRules, OperationsTheRulesDoNotGive)
{
    TCaRemarkRuleList list;
    Fill(list);
    EXPECT_THROW(list.WriteToStream(nullptr), ENotImplemented);
    EXPECT_THROW(list.GetRuleByCode(U("电气"))->CaBranch(0)->WriteToStream(nullptr), ENotImplemented);
    EXPECT_EQ(list.ReadFromStream(nullptr), 0);
    EXPECT_EQ(list.ReadFromXMLSysNode(QDomElement()), 0);
    EXPECT_EQ(list.GetItem(0)->ClassName(), QStringLiteral("TCaRemarkRule"));
    EXPECT_EQ(list.GetRuleByCode(U("电气"))->CaBranch(0)->ClassName(), QStringLiteral("TCaRemarkRuleBranch"));
    EXPECT_EQ(list.GetRuleByCode(U("电气"))->CaBranch(0)->CaBranch(0)->ClassName(), QStringLiteral("TCaRemarkRuleBranch"));

    // The rule and branch lookups by code ignore ASCII case and leave none on a miss.
    TCaRuleBranch* out = nullptr;
    TCaRule* water = list.GetRuleByCode(U("给排水"));
    EXPECT_TRUE(water->GetBranchRuleByCode(U("管道"), out));
    EXPECT_EQ(out, water->CaBranch(0));
    // out is both the start of the call and its result: the child is picked through the old value
    // before the call stores the new one.
    EXPECT_TRUE(out->CaBranch(0)->GetBranchRuleByCode(QStringLiteral("公称管径d_0"), out));
    EXPECT_EQ(out->BranchValue(), U("公称管径D_0"));
    // The call runs on the leaf that out points to, and the miss then sets out itself to null.
    EXPECT_FALSE(out->GetBranchRuleByCode(QStringLiteral("x"), out));   // a leaf
    EXPECT_EQ(out, nullptr);
}
