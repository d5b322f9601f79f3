/*
 * Runs the crash rule list and its items against small XML texts written to a temporary data
 * folder, then against the rule file that ships with the program. Building a list already loads
 * its file, so each test writes the file first and builds the list afterwards. Load errors reach
 * the user as message boxes; the fixture catches these in a list, which lets a test tell a silent
 * failure from a reported one. The remaining tests put rules together in memory to check which
 * pairs of subclasses are tested for a clash, and send a rule through its XML form and back.
 */
#include "RuleDataRules.h"
#include "TestSupport.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/expressions/unCaCrashRuleList.h"
#include "BusiModel/foundation/unMessageHook.h"
#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Points the program's data folder at a temporary folder for the length of a test and
// records the message boxes shown meanwhile.
class CrashRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: SysDataPath() is asked for only after SetAppPath, so that the folder
        // created lies inside the temporary one.
        ASSERT_TRUE(FDir.isValid());
        SetAppPath(FDir.path());
        QDir().mkpath(SysDataPath());
        FOldProc = SetMessageBoxProc([this](const QString& text, const QString&, TMsgBoxIcon) { FMessages << text; });
    }
    // The installed hook holds this fixture's address, so the former one has to be back before the
    // fixture is destroyed.
    void TearDown() override { SetMessageBoxProc(FOldProc); }
    // Writes to the path that a list built without arguments reads. Lists that exist already are
    // not affected until they load again.
    void WriteSysFile(const QByteArray& xml) { testsupport::WriteFileBytes(TCaCrashRuleList::GetDefaultSysFile(), xml); }

    QTemporaryDir FDir;
    QStringList FMessages;
    TMessageBoxProc FOldProc;
};

} // namespace

TEST_F(CrashRules, LookupsBySpecialityAndSubclass)
{
    // Rules stand at two depths here, inside a Category and directly under Spec, and both must be
    // found. The two 电气 elements together give five rules: three in the Category, one beside it
    // and one from the later Spec. The flags also vary in spelling: "T", "t", "true" and "TRUE"
    // read as true, "F" and "no" as false.
    WriteSysFile(R"(<CrashRule>
<Spec Code="电气"><Category Code="电缆" Other="x">
  <SubClass Code="电缆" CrashWithOther="T" Self-Crash="F" Especial="电缆桥架"/>
  <SubClass Code="电缆" CrashWithOther="F" Self-Crash="T"/>
  <SubClass Code="桥架" CrashWithOther="true" Self-Crash="TRUE" Especial="a&amp;b"/>
</Category>
  <SubClass Code="开关" CrashWithOther="t" Self-Crash="no"/>
</Spec>
<Spec Code="强电"><SubClass Code="插座" CrashWithOther="T" Self-Crash="T"/></Spec>
<Spec Code="给排水"><SubClass Code="给水管" CrashWithOther="F" Self-Crash="T"/></Spec>
<Spec Code="电气"><SubClass Code="插座" CrashWithOther="T" Self-Crash="F"/></Spec>
</CrashRule>)");
    TCaCrashRuleList list;
    EXPECT_TRUE(FMessages.isEmpty());

    struct Case { const char* spec; const char* code; bool found; bool withOther; bool self; const char* especial; };
    const Case cases[] = {
        {"电气", "电缆", true, true, false, "电缆桥架"},   // the first of two rules with one code
        {"电气", "桥架", true, true, true, "a&b"},
        {"电气", "开关", true, true, false, ""},          // directly under Spec; Especial missing
        {"电气", "插座", true, true, false, ""},          // a second Spec adds to the same list
        {"给排水", "给水管", true, false, true, ""},
        {"强电", "插座", false, false, false, ""},        // an unknown speciality is skipped
        {"电气", "", false, false, false, ""},
        {"电气", " 电缆", false, false, false, ""},       // exact codes
        {"电气 ", "电缆", false, false, false, ""},
        {"弱电", "电缆", false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.spec) + "/" + c.code);
        TCaCrashRuleItem* rule = list.GetItemByCode(U(c.spec), U(c.code));
        // Compares presence first, so a rule that is expected but absent ends the test here
        // instead of being dereferenced below.
        ASSERT_EQ(rule != nullptr, c.found);
        if (!rule)
            continue;
        EXPECT_EQ(rule->GetCode(), U(c.code));
        EXPECT_EQ(rule->GetCrashWithOther(), c.withOther);
        EXPECT_EQ(rule->GetSelfCrash(), c.self);
        EXPECT_EQ(rule->GetEspecial(), U(c.especial));
    }
    // Both rules coded "电缆" stay in the list.
    EXPECT_EQ(list.GetSpecList(U("电气"))->Count(), 5);
    EXPECT_EQ(list.GetSpecList(U("电气"))->GetCode(), U("电气"));
    // An unknown speciality gives null, whereas a known one without rules gives an empty list.
    EXPECT_EQ(list.GetSpecList(U("其它")), nullptr);
}

TEST_F(CrashRules, MissingOrDamagedFiles)
{
    {
        TCaCrashRuleList list; // no file at all
        // Every known speciality has its list even when nothing was loaded, so callers may use the
        // result for these codes without a null check.
        for (const QString& spec : TCaCrashRuleList::SpecCodes())
            EXPECT_EQ(list.GetSpecList(spec)->Count(), 0);
        EXPECT_EQ(list.LoadFromFile(), -1);
        EXPECT_TRUE(FMessages.isEmpty()); // a missing file is not reported
    }
    // Reading stops at the first fault and keeps what came before it. In the second case A is
    // kept, B lacks Self-Crash, and C is not reached although it is complete, so the count is 1
    // and not 2.
    struct Case { const char* what; QByteArray xml; int rulesKept; };
    const Case cases[] = {
        {"Spec without Code", R"(<CrashRule><Spec Code="电气"><SubClass Code="A" CrashWithOther="T" Self-Crash="T"/></Spec><Spec><SubClass Code="B" CrashWithOther="T" Self-Crash="T"/></Spec></CrashRule>)", 1},
        {"SubClass without Self-Crash", R"(<CrashRule><Spec Code="电气"><SubClass Code="A" CrashWithOther="T" Self-Crash="T"/><SubClass Code="B" CrashWithOther="T"/><SubClass Code="C" CrashWithOther="T" Self-Crash="T"/></Spec></CrashRule>)", 1},
        {"SubClass without Code", R"(<CrashRule><Spec Code="电气"><SubClass CrashWithOther="T" Self-Crash="T"/></Spec></CrashRule>)", 0},
        {"cut short", R"(<CrashRule><Spec Code="电气"><SubClass Code="A" CrashWithOther="T" Self-Crash="T"/><SubCl)", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages are cleared before the list is built, because its constructor does the load
        // that reports the error.
        FMessages.clear();
        WriteSysFile(c.xml);
        TCaCrashRuleList list; // never raises
        EXPECT_EQ(list.GetSpecList(U("电气"))->Count(), c.rulesKept);
        if (c.rulesKept) {
            EXPECT_NE(list.GetItemByCode(U("电气"), U("A")), nullptr);
        }
        EXPECT_EQ(list.GetItemByCode(U("电气"), U("B")), nullptr);
        // Counted before LoadFromFile runs again, so the single message belongs to the
        // constructor's load.
        ASSERT_EQ(FMessages.size(), 1);
        EXPECT_TRUE(FMessages[0].startsWith(U("读取碰撞规则文件出错："))) << FMessages[0].toStdString();
        EXPECT_EQ(list.LoadFromFile(), -1);
    }
}

TEST_F(CrashRules, WhichPairsAreTested)
{
    // Flags that are not set below stay false: closed does not crash with others, and cable and
    // noSelf do not crash with themselves.
    TCaCrashRuleItem cable, tray, pipe, closed, noSelf;
    cable.SetCode(U("电缆"));
    cable.SetCrashWithOther(true);
    // The exemption lists mix separators on purpose: full-width comma, blank and semicolon here,
    // enumeration comma and a trailing bar for tray.
    cable.SetEspecial(U("电缆桥架， 电缆井;桥"));
    tray.SetCode(U("电缆桥架"));
    tray.SetCrashWithOther(true);
    tray.SetSelfCrash(true);
    tray.SetEspecial(U("电缆导管、电缆|"));
    pipe.SetCode(U("给水管"));
    pipe.SetCrashWithOther(true);
    pipe.SetSelfCrash(true);
    closed.SetCode(U("电气配线"));
    noSelf.SetCode(U("风口"));
    noSelf.SetCrashWithOther(true);

    // The subclass name is passed apart from the rule, and exemptions look at that name. Cable
    // against the pipe rule is tested for 给水管 but not for 电缆井, which cable's list names. With one
    // rule on both sides its self-crash flag decides: noSelf crashes with others and still gives
    // false.
    struct Case { const char* what; const TCaCrashRuleItem* a; const char* subA; const TCaCrashRuleItem* b; const char* subB; bool tested; };
    const Case cases[] = {
        {"a rule missing", &cable, "电缆", nullptr, "X", false},
        {"one rule, self crash", &tray, "电缆桥架", &tray, "电缆桥架", true},
        {"one rule, no self crash", &noSelf, "风口", &noSelf, "风口", false},
        {"exempt by the other's list", &cable, "电缆", &tray, "电缆桥架", false},
        {"exempt by own list only", &cable, "电缆", &pipe, "电缆井", false},
        {"different rules, both open", &cable, "电缆", &pipe, "给水管", true},
        {"one does not crash with others", &pipe, "给水管", &closed, "电气配线", false},
        // Whole items only: "电缆" inside "电缆桥架" or "桥" inside "电缆桥架" is no exemption.
        {"part of a longer name", &pipe, "给水管", &tray, "电缆", true},
        {"an item that is part of a name", &cable, "电缆", &pipe, "电缆桥", true},
        {"blank subclass never exempt", &cable, "", &pipe, " ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CrashRulesAllow(c.a, U(c.subA), c.b, U(c.subB)), c.tested);
    }
    EXPECT_EQ(cable.EspecialItems(), (QStringList{U("电缆桥架"), U("电缆井"), U("桥")}));
    EXPECT_FALSE(tray.IsEspecial(U("电缆桥")));
    // Blanks around the name are ignored here, unlike in GetItemByCode, which finds nothing for "
    // 电缆".
    EXPECT_TRUE(tray.IsEspecial(U(" 电缆 ")));
}

TEST_F(CrashRules, ItemWritesItsElementAndReadsItBack)
{
    TCaCrashRuleItem rule;
    // Quote, less-than and ampersand would break the attribute if written raw, so they must be
    // escaped on writing and restored on reading.
    rule.SetCode(U("A\"<&"));
    rule.SetCrashWithOther(true);
    rule.SetEspecial(U("x,y"));
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EXPECT_EQ(rule.WriteToStream(&buf), 0);
    EXPECT_EQ(QString::fromUtf8(buf.data()),
              U("<CrashRule Code=\"A&quot;&lt;&amp;\" CrashWithOther=\"T\" Self-Crash=\"F\" Especial=\"x,y\"></CrashRule>"));

    const QString file = FDir.filePath(QStringLiteral("r.xml"));
    // An item writes itself as a CrashRule element, while a rule inside a Spec is read from
    // SubClass. Both the opening and the closing tag are renamed, in a copy because replace
    // changes the array in place.
    testsupport::WriteFileBytes(file, "<CrashRule><Spec Code=\"通风空调\">" +
                                          QByteArray(buf.data()).replace("CrashRule", "SubClass") + "</Spec></CrashRule>");
    TCaCrashRuleList list(file);
    const TCaCrashRuleItem* read = list.GetItemByCode(U("通风空调"), U("A\"<&"));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->Equals(&rule));
    // A null element raises an exception, in contrast to a damaged file, which is reported by
    // message and return value.
    EXPECT_THROW(list.ReadFromXMLSysNode(QDomElement()), ECaException);
    EXPECT_EQ(list.WriteToStream(&buf), 0);
}

TEST_F(CrashRules, ShippedFileLoadsAndWritesBackEqual)
{
    const QString shipped = testsupport::DataDir() + QLatin1Char('/') + CaConsts::SysDataDir + QStringLiteral("CrashRuleList.xml");
    TCaCrashRuleList list(shipped);
    EXPECT_TRUE(FMessages.isEmpty());
    const QString again = FDir.filePath(QStringLiteral("again.xml"));
    ASSERT_TRUE(WriteCrashRuleFile(again));
    // Compares bytes, so a difference in layout or attribute order fails as much as a changed
    // rule.
    EXPECT_EQ(testsupport::ReadFileBytes(again), testsupport::ReadFileBytes(shipped))
        << "run mkruledata data/系统数据 after changing the shipped rules";
    TCaCrashRuleList reread(again);
    for (const QString& spec : TCaCrashRuleList::SpecCodes()) {
        SCOPED_TRACE(spec.toStdString());
        const TCaSpecCrashRuleList* a = list.GetSpecList(spec);
        const TCaSpecCrashRuleList* b = reread.GetSpecList(spec);
        // Without this check two empty lists would pass the comparison below. The equal counts
        // checked next keep index i valid in both lists.
        ASSERT_GT(a->Count(), 0);
        ASSERT_EQ(a->Count(), b->Count());
        for (int i = 0; i < a->Count(); ++i)
            EXPECT_TRUE(a->GetItem(i)->Equals(b->GetItem(i)));
    }
    // Cables lie in trays; a water pipe crossing a tray is a clash.
    const TCaCrashRuleItem* cable = list.GetItemByCode(U("电气"), U("电缆"));
    const TCaCrashRuleItem* tray = list.GetItemByCode(U("电气"), U("电缆桥架"));
    const TCaCrashRuleItem* water = list.GetItemByCode(U("给排水"), U("给水管"));
    EXPECT_FALSE(CrashRulesAllow(cable, U("电缆"), tray, U("电缆桥架")));
    EXPECT_TRUE(CrashRulesAllow(water, U("给水管"), tray, U("电缆桥架")));
    // The same rule stands on both sides, so this holds only while the shipped water pipe rule has
    // its self-crash flag set.
    EXPECT_TRUE(CrashRulesAllow(water, U("给水管"), water, U("给水管")));
}
