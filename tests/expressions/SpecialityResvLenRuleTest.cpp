/*
 * Checks how reserved length rules are kept per speciality, looked up, saved to XML and loaded
 * with fallbacks. A speciality code selects a list, and three names then lead from a rule through
 * its nested conditions to a text, which may be a number or a formula. The fixture copies the data
 * folder into a temporary directory and points the application path there, so a test can overwrite
 * even the system rule file. It also collects message box texts, which show whether a load had to
 * tell the user about a fallback.
 */
#include "RuleDataRules.h"
#include "TestSupport.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/expressions/unCaRemarkRule.h"
#include "BusiModel/expressions/unCaSpecialityResvLenRule.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// Stands outside the unnamed namespace to keep external linkage. Moved inside, the declaration
// would name a different function, local to this translation unit and without a definition.
void ExpectEqualResvLenLists(const TCaResvLenRuleList& a, const TCaResvLenRuleList& b);

namespace {

// Decodes explicitly as UTF-8, so the Chinese names in the literals don't depend on the system's
// code page.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Takes UTF-8 and converts the finished text in one go, so the inserted lists get the same
// encoding as the header. The layout test builds its expected bytes with the same StringToAnsi.
QByteArray Rules(const char* lists)
{
    return StringToAnsi(U("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Spec>") + U(lists) + QStringLiteral("</Spec>"));
}

// Builds a file with a single rule whose value sits below two nested conditions. The first is met
// by "m", the second by "l", and the innermost DECIDE carries the value as its text. OneRule("电气",
// "电缆", "2") is thus read back as "2" by looking up 电缆, m, l in the list 电气.
QByteArray OneRule(const char* spec, const char* code, const char* value)
{
    // The three-argument arg() fills the placeholders in one pass, so a percent sign in a value
    // isn't taken for another placeholder. The temporary behind constData() lives until the full
    // expression ends, which is long enough because Rules returns its own byte array.
    return Rules(QStringLiteral("<ResvLenRuleList CODE=\"%1\"><RULE CODE=\"%2\" NAME=\"n\"><DECIDE CONDNAME=\"c\">"
                                "<CONDVAL VAL=\"m\" DISP=\"m\"><DECIDE CONDNAME=\"s\"><CONDVAL VAL=\"l\" DISP=\"l\">"
                                "<DECIDE CONDNAME=\"\" DEFARATE=\"\">%3</DECIDE></CONDVAL></DECIDE></CONDVAL></DECIDE></RULE>"
                                "</ResvLenRuleList>")
                     .arg(U(spec), U(code), U(value))
                     .toUtf8()
                     .constData());
}

// Gives each test its own copy of the data and undoes the global settings afterwards.
class SpecResvLenRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp keeps the test body from running, so no test works on a data
        // folder that was not copied.
        ASSERT_TRUE(tmp.isValid());
        // The program's data as installed: a user copy of the shipped data folder.
        ASSERT_TRUE(SeedAppData(testsupport::DataDir(), tmp.filePath(QStringLiteral("app"))));
        // GetDefaultSysFile lies below this path. Without the redirection, the last test would
        // overwrite the system rules outside the temporary directory.
        SetAppPath(tmp.filePath(QStringLiteral("app")));
        // An empty path stands for "no project open"; a test that needs a project sets its own
        // path.
        SetDocSavePath(QString());
        // The lambda holds this fixture's address, so it has to be removed again before the
        // fixture is destroyed.
        SetMessageBoxProc([this](const QString& text, const QString&, TMsgBoxIcon) { Messages << text; });
    }
    void TearDown() override
    {
        SetMessageBoxProc(nullptr);
        SetDocSavePath(QString());
        // The shared instance outlives a test. If it were kept, the next test could get rules read
        // from this test's temporary directory.
        TCaSpecResvLenRuleList::FreeAndNilInstance();
    }
    QString Path(const QString& rel) const { return tmp.filePath(rel); }
    // Looks up one length by speciality and three names. An unknown speciality gives "<no list>",
    // which keeps it apart from the empty string of a list that has no matching value.
    QString Value(TCaSpecResvLenRuleList& spec, const char* code, const char* first, const char* middle, const char* last)
    {
        TCaResvLenRuleList* list = spec.GetResvRuleListByCode(U(code));
        return list ? list->GetResvlenRuleHashTableStr(U(first), U(middle), U(last)) : QStringLiteral("<no list>");
    }

    // Removes the directory with its files when the fixture is destroyed, which is after TearDown.
    QTemporaryDir tmp;
    QStringList Messages;
};

} // namespace

TEST_F(SpecResvLenRules, ShippedRulesGiveTheReservedLengthsOfPipesCablesAndDucts)
{
    // No load call comes first: GetInstance by itself has to deliver a list already filled from
    // the system file, as the next check shows.
    TCaSpecResvLenRuleList& spec = *TCaSpecResvLenRuleList::GetInstance();
    EXPECT_EQ(spec.GetCurrentFile(), spec.GetDefaultSysFile());
    for (const QString& code : TCaSpecResvLenRuleList::SpecCodes())
        EXPECT_GT(spec.GetResvRuleListByCode(code)->Count(), 1) << code.toStdString();

    // The value is compared as text, so formulas such as 高+宽 are expected unevaluated. An empty
    // value marks a combination without a reserved length, such as 给水管 at 浴缸.
    struct Case { const char* spec; const char* first; const char* middle; const char* last; const char* value; };
    const Case cases[] = {
        // Wires end at a box with its half perimeter, at small devices with a fixed length.
        {"电气", "电气配线", "控制设备及低压电器", "配电箱", "高+宽"},
        {"电气", "导线-导管", "小电器", "按钮", "0.3"},
        {"电气", "电气配线", "设备", "电动机", "1"},
        {"电气", "电缆", "控制设备及低压电器", "配电箱", "2"},
        {"电气", "电缆", "变压器", "变压器", "3"},
        {"电气", "电缆", "电力电缆终端头", "电力电缆终端头", "1.5"},
        {"弱电", "弱电配线", "综合布线", "机柜", "高+宽"},
        {"消防", "消防导线", "消防设备", "火灾报警控制器", "高+宽"},
        // Pipes rise from the branch to the fixture.
        {"给排水", "给水管", "卫生器具", "洗脸盆", "0.45"},
        {"给排水", "给水管", "卫生器具", "淋浴器", "1.15"},
        {"给排水", "排水管", "卫生器具", "地漏", "0.3"},
        {"给排水", "给水管", "卫生器具", "浴缸", ""},
        // Ducts are shortened at air valves, matched by name.
        {"通风空调", "矩形风管", "风管自动扣风阀的长度", "70℃防火阀", "风管高度+0.24"},
        {"通风空调", "圆形风管", "风管自动扣风阀的长度", "280℃排烟防火阀", "风管直径+0.24"},
        {"通风空调", "矩形风管", "风管自动扣风阀的长度", "电动对开多叶调节阀", "0.21"},
        {"通风空调", "圆形风管", "风管自动扣风阀的长度", "蝶阀", "0.15"},
        {"通风空调", "矩形风管", "风管自动扣风阀的长度", "止回阀", "0.3"},
        {"通风空调", "矩形风管", "风管自动扣风阀的长度", "散流器", ""},
        // Settings of the calculation.
        {"电气", "计算规则", "计算接线端子", "最小导线规格(mm2)", "6"},
        {"电气", "计算规则", "电缆敷设弛度、波形弯度、交叉", "附加系数(%)", "2.5"},
        {"电气", "计算规则", "接地母线、避雷线敷设附加长度", "附加系数(%)", "3.9"},
        {"消防", "计算规则", "超高标准", "消防专业水工程超高标准(以上)", "3.6"},
        {"给排水", "计算规则", "自动生成接头管件", "默认间距", "6"},
        {"弱电", "计算规则", "自动生成过路盒", "默认间距", "30"},
        {"通风空调", "计算规则", "穿墙套管规格型号设置", "生成套管最大穿墙距离(mm)", "300"},
        {"通风空调", "计算规则", "穿墙套管规格型号设置", "矩形风管穿墙套管规格型号设置", "按矩形风管宽高+100"},
        {"给排水", "计算规则", "穿墙套管规格型号设置", "水管道穿墙套管规格型号设置", "大于管道2个规格型号的管径"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Value(spec, c.spec, c.first, c.middle, c.last), U(c.value))
            << c.spec << "/" << c.first << "/" << c.middle << "/" << c.last;

    // A cable at a box gets the length into the box and that of its termination.
    TCaResvLenRuleList* elec = spec.GetResvRuleListByCode(U("电气"));
    // The operation names say how the lengths of one code are combined. With SUM, the length at
    // the device is joined with that of the cable termination, which is 1.5 in the table above.
    QStringList ops;
    elec->GetResvlenRuleOper(U("电缆"), ops);
    EXPECT_EQ(ops, QStringList{QStringLiteral("SUM")});
    // The parts are joined as text and not added up: 2 for the box and 1.5 for the termination
    // give "2+1.5", not "3.5".
    EXPECT_EQ(elec->GetResvRuleOperValue(U("电缆"), U("控制设备及低压电器"), U("配电箱"), ops), QStringLiteral("2+1.5"));
    EXPECT_EQ(elec->GetResvRuleOperValue(U("电缆"), U("设备"), U("电动机"), ops), QStringLiteral("0.5+1.5"));
    // The list still holds SUM from the call above. It must come back empty, so the call has to
    // replace the content and not append to it.
    elec->GetResvlenRuleOper(U("电气配线"), ops);
    EXPECT_TRUE(ops.isEmpty());
}

TEST_F(SpecResvLenRules, ShippedFilesAreWrittenExactlyAsTheRuleClassesWriteThem)
{
    // The shipped files are what the rule data code writes (scripts/ruledata) ...
    TCaSpecResvLenRuleList built;
    // Compares the rules built in code with the installed file byte by byte, so a difference in
    // order, spacing or encoding fails as well as a changed value.
    BuildResvLenRules(built);
    ASSERT_EQ(built.SaveToFile(Path(QStringLiteral("built-resv.rul"))), 0);
    EXPECT_EQ(ReadFileBytes(Path(QStringLiteral("built-resv.rul"))), ReadFileBytes(built.GetDefaultSysFile()))
        << "run mkruledata data/系统数据 after changing the shipped rules";
    TCaRemarkRuleList builtRemark;
    BuildRemarkRules(builtRemark);
    ASSERT_EQ(builtRemark.SaveToFile(Path(QStringLiteral("built-remark.rul"))), 0);
    EXPECT_EQ(ReadFileBytes(Path(QStringLiteral("built-remark.rul"))), ReadFileBytes(builtRemark.GetDefaultSysFile()))
        << "run mkruledata data/系统数据 after changing the shipped rules";

    // ... and what a program that reads and saves them writes again.
    TCaSpecResvLenRuleList spec;
    // The comparison above exercises the writer alone. Loading first also shows that the reader
    // keeps attributes and order, since anything it dropped would be absent from the saved bytes.
    ASSERT_EQ(spec.LoadFromFile(spec.GetDefaultSysFile()), 0);
    ASSERT_EQ(spec.SaveToFile(Path(QStringLiteral("resv.rul"))), 0);
    EXPECT_EQ(ReadFileBytes(Path(QStringLiteral("resv.rul"))), ReadFileBytes(spec.GetDefaultSysFile()));

    TCaRemarkRuleList remark;
    ASSERT_EQ(remark.LoadFromFile(remark.GetDefaultSysFile()), 0);
    ASSERT_EQ(remark.SaveToFile(Path(QStringLiteral("remark.rul"))), 0);
    EXPECT_EQ(ReadFileBytes(Path(QStringLiteral("remark.rul"))), ReadFileBytes(remark.GetDefaultSysFile()));

    // The label of a rectangular duct shows its size; that of a drain pipe its diameter.
    for (const QString& code : TCaSpecResvLenRuleList::SpecCodes())
        EXPECT_NE(remark.GetRemarkRuleHashTable(nullptr, code, QString(), QString()), nullptr) << code.toStdString();
    // The lookup goes down one level per call: a null start gives the node of the speciality, and
    // that node is passed in again to reach the next name.
    TObject* hvac = remark.GetRemarkRuleHashTable(nullptr, U("通风空调"), QString(), QString());
    // The cast gives null both for a branch that was not found and for an object of another type,
    // so the assertion has to come before the loop.
    auto* duct = dynamic_cast<TCaRuleBranch*>(remark.GetRemarkRuleHashTable(hvac, U("通风空调"), U("矩形风管"), QString()));
    ASSERT_NE(duct, nullptr);
    // Collects the branches whose value is "T" and expects exactly one, so a second item switched
    // on for the duct label fails too.
    QStringList shown;
    for (int i = 0; i < duct->BranchCount(); ++i)
        if (duct->CaBranch(i)->GetValue() == QLatin1String("T"))
            shown << duct->CaBranch(i)->BranchValue();
    EXPECT_EQ(shown, QStringList{U("风管宽度*风管高度")});
    TObject* water = remark.GetRemarkRuleHashTable(nullptr, U("给排水"), QString(), QString());
    // Pipes have one level more than ducts: speciality, then the group 管道, then the kind of pipe.
    // The middle name is repeated in the last call.
    TObject* pipes = remark.GetRemarkRuleHashTable(water, U("给排水"), U("管道"), QString());
    auto* drain = dynamic_cast<TCaRuleBranch*>(remark.GetRemarkRuleHashTable(pipes, U("给排水"), U("管道"), U("排水管")));
    ASSERT_NE(drain, nullptr);
    // These checks go by position, so changing the order of the branches breaks them even if the
    // content stays the same.
    EXPECT_EQ(drain->CaBranch(0)->BranchName(), U("参数项目"));
    EXPECT_EQ(drain->CaBranch(1)->BranchValue(), U("公称管径D_0"));
}

// Pins down the saved layout, the exact matching of speciality codes, and what a load keeps when
// it fails halfway.
TEST_F(SpecResvLenRules, FileLayoutAndUnknownSpecialities)
{
    TCaSpecResvLenRuleList spec;
    // One rule in one list is enough to show both forms in the file: a filled list and the
    // self-closing elements of the four empty ones. Setting SUM makes one flag differ from the
    // others.
    dynamic_cast<TCaResvLenRule*>(spec.GetResvRuleListByCode(U("给排水"))->AddItem(U("给水管"), U("给水管")))->SetSum(true);
    const QString file = Path(QStringLiteral("spec.rul"));
    ASSERT_EQ(spec.SaveToFile(file), 0);
    // Saving does not make the target the current file; the path stays empty until something is
    // loaded.
    EXPECT_EQ(spec.GetCurrentFile(), QString());
    // The lists follow a fixed order whatever they hold, each level is indented by one space, and
    // a rule without conditions still gets an empty DECIDE.
    EXPECT_EQ(ReadFileBytes(file),
              StringToAnsi(U("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Spec>\n"
                             " <ResvLenRuleList CODE=\"电气\"/>\n"
                             " <ResvLenRuleList CODE=\"弱电\"/>\n"
                             " <ResvLenRuleList CODE=\"消防\"/>\n"
                             " <ResvLenRuleList CODE=\"给排水\">\n"
                             "  <RULE CODE=\"给水管\" NAME=\"给水管\" MAX=\"F\" MIN=\"F\" SUM=\"T\" LX=\"F\" Especial=\"\">\n"
                             "   <DECIDE CONDNAME=\"\" DEFARATE=\"\"/>\n"
                             "  </RULE>\n"
                             " </ResvLenRuleList>\n"
                             " <ResvLenRuleList CODE=\"通风空调\"/>\n"
                             "</Spec>\n")));

    EXPECT_NE(spec.GetResvRuleListByCode(U("通风空调")), nullptr);
    // Codes must match exactly. A prefix such as "通风" or a trailing blank as in "电气 " gives null,
    // and no list is created for it.
    for (const char* other : {"通风", "电气 ", "", "HVAC"})
        EXPECT_EQ(spec.GetResvRuleListByCode(U(other)), nullptr) << other;

    // Lists of other codes are skipped with all their rules.
    WriteFileBytes(file, Rules("<ResvLenRuleList CODE=\"通风\"><RULE CODE=\"a\" NAME=\"n\"/></ResvLenRuleList>"
                               "<ResvLenRuleList CODE=\"电气 \"><RULE CODE=\"b\" NAME=\"n\"/></ResvLenRuleList>"
                               "<ResvLenRuleList CODE=\"弱电\"><RULE CODE=\"c\" NAME=\"n\"/></ResvLenRuleList>"
                               "<Other/>"));
    TCaSpecResvLenRuleList read;
    ASSERT_EQ(read.LoadFromFile(file), 0);
    for (const QString& code : TCaSpecResvLenRuleList::SpecCodes())
        EXPECT_EQ(read.GetResvRuleListByCode(code)->Count(), code == U("弱电") ? 1 : 0) << code.toStdString();

    // A list without CODE ends the load; what came before stays.
    WriteFileBytes(file, Rules("<ResvLenRuleList CODE=\"消防\"><RULE CODE=\"x\" NAME=\"n\"/></ResvLenRuleList>"
                               "<ResvLenRuleList><RULE CODE=\"y\" NAME=\"n\"/></ResvLenRuleList>"));
    TCaSpecResvLenRuleList damaged;
    EXPECT_THROW(damaged.LoadFromFile(file), EXMLError);
    EXPECT_EQ(damaged.GetResvRuleListByCode(U("消防"))->Count(), 1);
}

TEST_F(SpecResvLenRules, CurrentFileBackupSecondLoadsAndCopies)
{
    const QString a = Path(QStringLiteral("a.rul"));
    // No project is open and the folder is an arbitrary one, so the file name has to be enough to
    // mark this file as a backup.
    const QString bak = Path(U("x/工程预留长度规则备份.rul"));
    WriteFileBytes(a, OneRule("电气", "电缆", "2"));
    WriteFileBytes(bak, OneRule("电气", "电缆", "3"));
    TCaSpecResvLenRuleList spec;
    ASSERT_EQ(spec.LoadFromFile(a), 0);
    EXPECT_EQ(spec.GetCurrentFile(), a);
    ASSERT_EQ(spec.LoadFromFile(bak), 0);   // the backup never becomes the current file
    EXPECT_EQ(spec.GetCurrentFile(), a);
    TCaResvLenRuleList* elec = spec.GetResvRuleListByCode(U("电气"));
    // Both files define 电缆, and loading appends, so the list holds the rule twice. The lookup then
    // gives the value of the first one, 2 and not 3.
    ASSERT_EQ(elec->Count(), 2);            // not emptied first
    EXPECT_EQ(elec->GetResvlenRuleHashTableStr(U("电缆"), QStringLiteral("m"), QStringLiteral("l")), QStringLiteral("2"));
    // A file that doesn't exist gives -1 and leaves the rules alone, but its path still becomes
    // the current file.
    EXPECT_EQ(spec.LoadFromFile(Path(QStringLiteral("none.rul"))), -1);
    EXPECT_EQ(spec.GetCurrentFile(), Path(QStringLiteral("none.rul")));
    EXPECT_EQ(elec->Count(), 2);

    TCaSpecResvLenRuleList copy;
    // This rule has no counterpart in the source. It must be gone after Assign, which shows that
    // the copy replaces the content and doesn't merge it.
    copy.GetResvRuleListByCode(U("消防"))->AddItem(QStringLiteral("old"), QString());
    copy.Assign(&spec);
    ExpectEqualResvLenLists(*elec, *copy.GetResvRuleListByCode(U("电气")));
    EXPECT_EQ(copy.GetResvRuleListByCode(U("消防"))->Count(), 0);
    // A source of another type is ignored without an exception, and the two rules copied before
    // stay.
    TCaResvLenRuleList notSpec;
    copy.Assign(&notSpec);
    EXPECT_EQ(copy.GetResvRuleListByCode(U("电气"))->Count(), 2);

    spec.ClearResvlenRuleHashTableStr();
    spec.Clear();
    // Clear empties the lists but keeps them, so looking up a speciality still gives a list and
    // not null.
    for (const QString& code : TCaSpecResvLenRuleList::SpecCodes())
        EXPECT_EQ(spec.GetResvRuleListByCode(code)->Count(), 0);

    // The file functions are the working way in and out; these stream and node functions throw
    // ENotImplemented, so a call can't pass for a successful read or write.
    EXPECT_THROW(spec.WriteToStream(nullptr), ENotImplemented);
    EXPECT_THROW(spec.ReadFromStream(nullptr), ENotImplemented);
    EXPECT_THROW(spec.ReadFromXMLNode(QDomElement()), ENotImplemented);
    EXPECT_THROW(spec.SaveToXMLNode(QDomElement()), ENotImplemented);
    EXPECT_THROW(spec.ReadFromXMLSysNode(QDomElement()), ENotImplemented);
    // a.rul is a regular file and can't serve as a folder. The failed save is reported as -1, not
    // as an exception.
    EXPECT_EQ(spec.SaveToFile(Path(QStringLiteral("a.rul/b.rul"))), -1);
}

// Walks down the order in which rules are sought: project file, backup, system file, nothing. The
// steps build on each other, since each one leaves its files for the next.
TEST_F(SpecResvLenRules, TheProjectsOwnRulesWithFallbacks)
{
    TCaSpecResvLenRuleList spec;
    EXPECT_EQ(spec.GetDefaultFile(), QString());
    EXPECT_EQ(spec.LoadProjectRules(), -1);   // no project open
    EXPECT_EQ(spec.GetDefaultSysFile(), AppPath() + U("系统数据/预留长度规则/默认计算规则.rul"));

    SetDocSavePath(Path(QStringLiteral("prj")));
    const QString prjFile = Path(U("prj/预留长度规则/工程预留长度规则.rul"));
    const QString bakFile = Path(U("prj/预留长度规则/工程预留长度规则备份.rul"));
    EXPECT_EQ(spec.GetDefaultFile(), prjFile);
    EXPECT_EQ(spec.GetBakFile(), bakFile);

    // A project without its own file gets a copy of the system file, and its backup.
    ASSERT_EQ(spec.LoadProjectRules(), 0);
    // Both copies are compared by bytes, so the first load passes the system file on unchanged. No
    // message is expected, as a project without rules of its own is a normal case.
    EXPECT_EQ(ReadFileBytes(prjFile), ReadFileBytes(spec.GetDefaultSysFile()));
    EXPECT_EQ(ReadFileBytes(bakFile), ReadFileBytes(spec.GetDefaultSysFile()));
    EXPECT_EQ(spec.GetCurrentFile(), prjFile);
    EXPECT_EQ(Value(spec, "电气", "电缆", "变压器", "变压器"), QStringLiteral("3"));
    EXPECT_TRUE(Messages.isEmpty());

    // The project's own rules override the system's.
    WriteFileBytes(prjFile, OneRule("电气", "电缆", "4.5"));
    // The project file stands in for the system rules as a whole. Its one rule is found, while
    // 变压器, known to the system file alone, now gives an empty text.
    TCaSpecResvLenRuleList own;
    ASSERT_EQ(own.LoadProjectRules(), 0);
    EXPECT_EQ(own.GetResvRuleListByCode(U("电气"))->Count(), 1);
    EXPECT_EQ(Value(own, "电气", "电缆", "m", "l"), QStringLiteral("4.5"));
    EXPECT_EQ(Value(own, "电气", "电缆", "变压器", "变压器"), QString());
    EXPECT_EQ(ReadFileBytes(bakFile), ReadFileBytes(spec.GetDefaultSysFile()));   // left alone

    // A damaged project file: the backup, and the user is told.
    WriteFileBytes(bakFile, OneRule("电气", "电缆", "5"));
    WriteFileBytes(prjFile, OneRule("电气", "电缆", "6").replace("</Spec>", "</Spe"));
    TCaSpecResvLenRuleList fromBackup;
    ASSERT_EQ(fromBackup.LoadProjectRules(), 0);
    EXPECT_EQ(Value(fromBackup, "电气", "电缆", "m", "l"), QStringLiteral("5"));
    EXPECT_EQ(fromBackup.GetResvRuleListByCode(U("电气"))->Count(), 1);   // nothing of the damaged file
    EXPECT_EQ(fromBackup.GetCurrentFile(), prjFile);   // saving the project repairs its file
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(U("工程的预留长度规则文件已损坏，已改用备份文件。"))) << Messages[0].toStdString();

    // Backup damaged too: the system file.
    WriteFileBytes(bakFile, "<Spec><ResvLenRuleList CODE=\"");
    TCaSpecResvLenRuleList fromSystem;
    ASSERT_EQ(fromSystem.LoadProjectRules(), 0);
    EXPECT_EQ(Value(fromSystem, "电气", "电缆", "变压器", "变压器"), QStringLiteral("3"));
    EXPECT_EQ(fromSystem.GetCurrentFile(), prjFile);
    EXPECT_TRUE(Messages.last().contains(U("已改用系统默认规则。")));

    // Nothing readable: no rules, and -1.
    WriteFileBytes(fromSystem.GetDefaultSysFile(), "<Spec");
    TCaSpecResvLenRuleList none;
    EXPECT_EQ(none.LoadProjectRules(), -1);
    for (const QString& code : TCaSpecResvLenRuleList::SpecCodes())
        EXPECT_EQ(none.GetResvRuleListByCode(code)->Count(), 0);
    // The current file is the project's even when nothing could be read, just as after the two
    // fallbacks.
    EXPECT_EQ(none.GetCurrentFile(), prjFile);
    EXPECT_TRUE(Messages.last().contains(U("工程中暂无预留长度规则。")));
}
