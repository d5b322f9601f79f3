// The settings dialogs over real files in a user copy of the shipped data: the precision rule
// tree and its cell texts and checks, the precision dialogs' files, the remark rule tree, the
// options dialog's value checks and tabs, and the conduit table over a test-made handbook.
#include "BusiModel/expressions/unCaPrecisionList.h"
#include "BusiModel/expressions/unCaRemarkRule.h"
#include "BusiModel/expressions/unCaRule.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/db/unCaPipeFromLeadTable.h"
#include "BusiModel/foundation/db/unDBDataSet.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "CommForm/unZephraGrid.h"
#include "HardwareDb.h"
#include "ShellFormsTestSupport.h"
#include "Shell/forms/UnCaDispRule.h"
#include "Shell/forms/fmDefParam.h"
#include "Shell/forms/fmPipeFromLead.h"
#include "Shell/forms/fmPrjPrecisions.h"
#include "Shell/forms/fmSysPrecisions.h"
#include "Shell/forms/unCaRemarkDispRule.h"
#include "TestSupport.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The literals here are UTF-8 bytes, so Chinese texts and data keys alike go through fromUtf8
// before they are compared as QString.
QString U(const char* AText) { return QString::fromUtf8(AText); }

// ClassName TCaCompParam → UnitName m (-2) | mm (0); ClassName ELSECONDVAL (-3).
std::unique_ptr<TCaRule> SampleRule()
{
    // Only the three leaves receive values. The rule itself and its parameter branch stay without
    // one, which later lets the tests tell a leaf from a row that merely groups others.
    auto rule = std::make_unique<TCaRule>(U("ParamValue"), U("参数值"));
    TRuleBranch* param = rule->AddBranch(U("ClassName"), U("TCaCompParam"));
    TRuleBranch* metre = param->AddBranch(U("UnitName"), U("m"));
    metre->SetValue(U("-2"));
    metre->SetDefValue(U("-2"));
    // AddBranch returns the branch it created, so the value can be set in the same statement. This
    // leaf gets no default value, unlike the other two.
    param->AddBranch(U("UnitName"), U("mm"))->SetValue(U("0"));
    TRuleBranch* other = rule->AddBranch(U("ClassName"), U("ELSECONDVAL"));
    other->SetValue(U("-3"));
    other->SetDefValue(U("-3"));
    return rule;
}

// Reads one property by name as text. GetProp answers 0 on success, so a refused name comes back
// as a marker that cannot be mistaken for an empty value.
QString Prop(const TBaseItem* AItem, const char* AName)
{
    QVariant v;
    return AItem->GetProp(U(AName), v) == 0 ? v.toString() : QStringLiteral("<refused>");
}

// Gives each test its own copy of the application data, so a dialog may overwrite the shipped
// files there without changing them for the next test.
class SettingsDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs against a
        // missing or half-copied data folder. The copy must exist before the application path is
        // pointed at it.
        ASSERT_TRUE(FTmp.isValid());
        ASSERT_TRUE(SeedAppData(testsupport::DataDir(), FTmp.filePath(QStringLiteral("app"))));
        SetAppPath(FTmp.filePath(QStringLiteral("app")));
    }
    // gtest runs TearDown before it destroys the fixture, so the path is let go while the
    // temporary folder still exists.
    void TearDown() override { SetAppPath(QString()); }
    QTemporaryDir FTmp;
};

} // namespace

TEST_F(SettingsDialogsTest, ThePrecisionTreeShowsTheRootFirstAndTranslatesConditionColumns)
{
    std::unique_ptr<TCaRule> rule = SampleRule();
    // The rule gets a default value but no value of its own, and the root is then expected to show
    // -2 as its value.
    rule->SetDefValue(U("-2"));
    TCaRuleRoot root;
    root.InitData(rule.get());
    EXPECT_EQ(root.GetCode(), U("ParamValue"));
    EXPECT_EQ(root.GetValue(), U("-2"));
    // Both branches under the rule are conditions on ClassName, and the list still names it once.
    // UnitName, one level deeper, is not part of it.
    EXPECT_EQ(root.GetCondList(), QStringList{U("ClassName")});
    ASSERT_EQ(root.Count(), 2);
    TCaRuleNode* param = root.Child(0);
    ASSERT_EQ(param->Count(), 2);
    TCaRuleNode* metre = param->Child(0);
    // Nothing in the test expands the rows, so InitData itself must leave the root and the
    // parameter branch open.
    EXPECT_TRUE(root.GetExpanded());
    EXPECT_TRUE(param->GetExpanded());

    // A condition column can be asked for as COL, as COL plus its index, or by the condition's own
    // name. The root answers with the condition name, like a heading, and the rows below answer
    // with their branch value. COL7 is refused because the root has just one condition, at index
    // 0.
    const struct {
        const TCaRuleNode* Node;
        const char* Name;
        const char* Expected;
    } reads[] = {
        {&root, "COL", "ClassName"},       {&root, "COL0", "ClassName"},   {&root, "ClassName", "ClassName"},
        {param, "COL", "TCaCompParam"},    {param, "COL0", "TCaCompParam"}, {param, "ClassName", "TCaCompParam"},
        {metre, "COL", "m"},               {metre, "UnitName", "m"},       {metre, "Value", "-2"},
        {root.Child(1), "Value", "-3"},    {&root, "COL7", "<refused>"},
    };
    // The failure text names both the property and the row, since one loop covers several rows.
    for (const auto& r : reads)
        EXPECT_EQ(Prop(r.Node, r.Name), U(r.Expected)) << r.Name << " of " << r.Node->GetBranchValue().toStdString();
    // ClassName is entry 0 of the root's condition list and so becomes COL0. The leaf gives
    // UnitName back unchanged.
    EXPECT_EQ(root.PropName2ColName(U("ClassName")), U("COL0"));
    EXPECT_EQ(metre->PropName2ColName(U("UnitName")), U("UnitName"));
    // A root with branches reports no Value property, although GetValue above returned -2.
    EXPECT_FALSE(root.HasProperty(U("Value")));

    // Only Value and DefValue, only on leaves.
    EXPECT_EQ(metre->SetProp(U("value"), U("-4")), 0);
    // Property names match in any letter case: "value" and "DEFVALUE" both reach the leaf.
    EXPECT_EQ(metre->SetProp(U("DEFVALUE"), U("-1")), 0);
    EXPECT_NE(metre->SetProp(U("BranchName"), U("x")), 0);
    EXPECT_NE(param->SetProp(U("Value"), U("-1")), 0);
    // The root is refused here because it has sub-rows. A root without branches accepts the same
    // call, as the next test shows.
    EXPECT_NE(root.SetProp(U("Value"), U("-1")), 0);
    // The edits are made on the tree's nodes, and ApplyData carries them into the rule that was
    // handed to InitData.
    root.ApplyData();
    EXPECT_EQ(rule->Branch(0)->Branch(0)->GetValue(), U("-4"));
    EXPECT_EQ(rule->Branch(0)->Branch(0)->GetDefValue(), U("-1"));
    // The -2 the root displayed came from the default value. ApplyData must not turn it into a
    // stored value on a rule that has branches.
    EXPECT_EQ(rule->GetValue(), QString());

    // The exception is caught by hand so that its message can be compared too, and ADD_FAILURE
    // reports a call that returned normally.
    try {
        (void)metre->Equals(&root);
        ADD_FAILURE() << "rows compared";
    } catch (const ECaException& e) {
        EXPECT_EQ(e.Message(), U("TCaRuleNode.Equals方法未实现!"));
    }
    try {
        (void)root.Equals(&root);
        ADD_FAILURE() << "roots compared";
    } catch (const ECaException& e) {
        EXPECT_EQ(e.Message(), U("TCaRuleRoot.Equals方法未实现!"));
    }
}

TEST_F(SettingsDialogsTest, ARuleWithoutBranchesWritesItsOwnValues)
{
    // With no branches the root is itself the editable row, so it takes over the part the leaves
    // play in a larger tree.
    TCaRule rule(U("Qty"), U("数量"));
    rule.SetDefValue(U("-2"));
    TCaRuleRoot root;
    root.InitData(&rule);
    // There is no condition to name, so the column falls back to the rule's second constructor
    // argument.
    EXPECT_EQ(Prop(&root, "COL"), U("数量"));
    EXPECT_EQ(root.SetProp(U("Value"), U("-5")), 0);
    root.ApplyData();
    EXPECT_EQ(rule.GetValue(), U("-5"));
    // Only Value was edited, so the default must come through ApplyData as it was.
    EXPECT_EQ(rule.GetDefValue(), U("-2"));
    // A null rule is accepted and leaves the root's earlier contents in place, here the -5 typed
    // above.
    root.InitData(nullptr);
    EXPECT_EQ(root.GetValue(), U("-5"));
}

TEST_F(SettingsDialogsTest, PrecisionCellsShowDecimalsAndNamesAndTypedDecimalsAreChecked)
{
    std::unique_ptr<TCaRule> rule = SampleRule();
    TCaRuleRoot root;
    root.InitData(rule.get());
    root.SetValue(U("-2"));
    TCaRuleNode* metre = root.Child(0)->Child(0);
    // The stored text is passed in apart from the node, which only decides how it is shown. On a
    // leaf a negative number loses its sign, so -3 reads as 3 decimals, while the root keeps -2 as
    // it is. Text that is no number passes through, as "abc-1" does. The column list is translated
    // entry by entry in any letter case, ELSECONDVAL becomes the word for default, and
    // TCaCompParam has no translation here.
    const struct {
        const TCaRuleNode* Node;
        const char* Field;
        const char* Stored;
        const char* Shown;
    } cells[] = {
        {&root, "COL", "ClassName,classname", "项目名,项目名"},
        {&root, "Value", "-2", "-2"},
        {metre, "Value", "-3", "3"},
        {metre, "DefValue", "-14", "14"},
        {metre, "Value", "0", "0"},
        {metre, "Value", "abc-1", "abc-1"},
        {root.Child(1), "COL", "ELSECONDVAL", "默认"},
        {root.Child(0), "COL", "TCaCompParam", "TCaCompParam"},
    };
    for (const auto& c : cells)
        EXPECT_EQ(PrecisionCellText(c.Node, U(c.Field), U(c.Stored)), U(c.Shown)) << c.Field << " " << c.Stored;

    // Typed decimals run from 0 to 14 and are stored negated: 14 becomes -14, and " 3 " is trimmed
    // and becomes -3, while 0 stays 0. The integer check comes before the sign check, so 2.5 and
    // an empty entry get the integer message and -1 gets the one about zero or more.
    const struct {
        const char* Typed;
        const char* Message;
        const char* Stored;
    } inputs[] = {
        {"15", "只能保留到小数点后14位！", ""}, {"2.5", "请输入一个整数！", ""}, {"-1", "请输入一个大于或等于零的整数！", ""},
        {"", "请输入一个整数！", ""},          {"0", "", "0"},                {" 3 ", "", "-3"},
        {"14", "", "-14"},
    };
    for (const auto& i : inputs) {
        // A fresh string for each entry shows that a refused one writes nothing into it.
        QString stored;
        EXPECT_EQ(CheckPrecisionInput(U(i.Typed), stored), U(i.Message)) << i.Typed;
        EXPECT_EQ(stored, U(i.Stored)) << i.Typed;
    }
}

TEST_F(SettingsDialogsTest, TheProjectDialogRestoresOnCancelAndExportAsksBeforeOverwriting)
{
    TMessageRecorder messages;
    TCaPrecisionList list;
    ASSERT_TRUE(list.LoadPreRuleFromFile(TfrmSysPrecisions::SystemFile()));
    TCaPrecisionList before;
    // This copy is taken before any dialog touches the list, and both the cancel and the export
    // below are measured against it.
    before.Assign(&list);
    {
        TfrmPrjPrecisions form;
        form.InitPrecisions(&list);
        // The dialog builds one tab for each precision in the list.
        ASSERT_EQ(form.Tabs()->count(), list.Count());
        // Decimals only on rows without sub-rows: the root and the parameter branch hold none.
        for (const auto& [row, editable] : {std::pair{1, false}, std::pair{2, false}, std::pair{3, true}})
            EXPECT_EQ(form.Grid()->GetCellCanEdit(2, row), editable) << row;
        // Column 2 holds the decimals. Column 0 stays locked even on a leaf row.
        EXPECT_FALSE(form.Grid()->GetCellCanEdit(0, 3));
        // A second tab is built when shown; edits of both stay until "确定" or "取消".
        // Row 3 is the first leaf ("m" below the parameter branch).
        form.Grid()->SetEditText(2, 3, U("4"));
        // The number of precisions comes from the data file, so the second tab is edited only when
        // there is one.
        if (list.Count() > 1) {
            form.Tabs()->setCurrentIndex(1);
            form.Grid()->SetEditText(2, 1, U("1"));
        }
        EXPECT_TRUE(form.GridModified());
        // Answering No must leave the dialog open, which shows in the result still being 0. Only
        // the Yes further down ends it with mrCancel.
        messages.Answer = mrNo;
        form.btnCancelClick();
        EXPECT_EQ(messages.Texts, QStringList{U("确定要取消吗？当前所做的修改将全部撤消！")});
        EXPECT_EQ(form.result(), 0);
        messages.Answer = mrYes;
        form.btnCancelClick();
        EXPECT_EQ(form.result(), int(mrCancel));
    }
    // The form is already destroyed here, so neither the edits on its two tabs nor its destructor
    // may have left a trace in the list.
    EXPECT_TRUE(list.Equals(&before));

    // Export: an existing file is replaced only on Yes.
    const QString target = FTmp.filePath(QStringLiteral("导出.prs"));
    testsupport::WriteFileBytes(target, "old");
    {
        TfrmPrjPrecisions form;
        form.InitPrecisions(&list);
        // This edit is what later makes the exported file differ from the copy. It relies on the
        // shipped leaf not already holding 6 decimals.
        form.Grid()->SetEditText(2, 3, U("6"));
        // The cancel question is still recorded from the first part and is cleared so that the
        // count below covers the export alone.
        messages.Texts.clear();
        messages.Answer = mrNo;
        bool failed = false;
        struct TExport : TfrmPrjPrecisions {
            using TfrmPrjPrecisions::ExportTo;
        };
        EXPECT_FALSE(static_cast<TExport&>(form).ExportTo(target, failed));
        // After No the file must still hold its three old bytes, so the question has to come
        // before the file is opened for writing.
        EXPECT_EQ(testsupport::ReadFileBytes(target), QByteArray("old"));
        messages.Answer = mrYes;
        EXPECT_TRUE(static_cast<TExport&>(form).ExportTo(target, failed));
        EXPECT_FALSE(failed);
        // The target exists at both calls, so the question is asked twice, once for No and once
        // for Yes.
        EXPECT_EQ(messages.Texts.count(U("相同名称的精度文件已存在，是否覆盖?")), 2);
    }
    TCaPrecisionList exported;
    ASSERT_TRUE(exported.LoadPreRuleFromFile(target));
    // The export holds the edited grid and not the list as it was loaded, yet no precision is lost
    // or added.
    EXPECT_FALSE(exported.Equals(&before));
    EXPECT_EQ(exported.Count(), before.Count());
}

TEST_F(SettingsDialogsTest, TheSystemDialogShowsNoTabsForAnUnreadableFileAndSavesOnOk)
{
    TMessageRecorder messages;
    // Plain message boxes go through a procedure of their own, apart from the hook the recorder
    // installs. SetMessageBoxProc returns the former one, which is kept for later.
    const TMessageBoxProc before = SetMessageBoxProc(
        [&messages](const QString& AText, const QString&, TMsgBoxIcon) { messages.Texts << AText; });
    // Restores the former procedure on every way out, including an early return from a failed
    // ASSERT. It is declared after the recorder and so is destroyed first, before the lambda's
    // reference to the recorder would dangle.
    struct TPutBack {
        TMessageBoxProc Proc;
        ~TPutBack() { SetMessageBoxProc(Proc); }
    } putBack{before};
    const QString broken = FTmp.filePath(QStringLiteral("坏.prs"));
    // The XML breaks off inside its second tag, so the file exists but cannot be parsed.
    testsupport::WriteFileBytes(broken, "<TLSTRULE><RULE");
    {
        TfrmSysPrecisions form;
        EXPECT_FALSE(form.InitPrecisions(broken));
        EXPECT_EQ(form.Tabs()->count(), 0);
        EXPECT_EQ(messages.Texts, QStringList{U("读取精度文件出错！")});
        // The same form can be initialised again after a failure, and now has to build its tabs.
        ASSERT_TRUE(form.InitPrecisions(TfrmSysPrecisions::SystemFile()));
        ASSERT_GT(form.Tabs()->count(), 0);
        form.Grid()->SetEditText(2, 3, U("7"));
        form.btnOKClick();
        // OK ends this dialog with mrYes, not mrOk, so a caller has to test for that value.
        EXPECT_EQ(form.result(), int(mrYes));
    }
    TCaPrecisionList saved;
    // The file is read back into a new list, so the check covers what OK wrote to disk and not
    // what the form held in memory.
    ASSERT_TRUE(saved.LoadPreRuleFromFile(TfrmSysPrecisions::SystemFile()));
    TCaRuleRoot root;
    root.InitData(saved.GetItem(0)->GetPreRule());
    ASSERT_GT(root.Count(), 0);
    // The grid counts the root as row 1 and its first child as row 2, so row 3 is that child's
    // first sub-row. The 7 typed there is stored as -7.
    EXPECT_EQ(root.Child(0)->Count() > 0 ? root.Child(0)->Child(0)->GetValue() : root.Child(0)->GetValue(), U("-7"));
}

TEST_F(SettingsDialogsTest, RemarkRowsReadAndWriteTheirMarkAsTrueOrFalse)
{
    TCaRemarkRuleList list;
    TRule* rule = list.AddItem(U("电气"), U("电气"));
    TRuleBranch* group = rule->AddBranch(U("构件大类"), U("配管"));
    // AddBranch is declared with the general branch type. The display name exists only on the
    // remark branch, so the cast is needed and is checked before use.
    auto* shown = dynamic_cast<TCaRemarkRuleBranch*>(group->AddBranch(U("参数项目"), U("规格")));
    ASSERT_NE(shown, nullptr);
    shown->SetDispName(U("规格"));
    shown->SetValue(U("TRUE"));
    // This branch gets no value at all, to show that a missing mark reads as false.
    auto* empty = dynamic_cast<TCaRemarkRuleBranch*>(group->AddBranch(U("参数项目"), U("材质")));
    empty->SetDispName(U("材质"));
    list.AddItem(U("给排水"), U("给排水"));

    TCaRemarkRuleRoot root;
    root.InitData(&list);
    ASSERT_EQ(root.Count(), 2);
    // With two rules in the list, the root takes its code from the last one added.
    EXPECT_EQ(root.GetCode(), U("给排水"));
    EXPECT_EQ(root.Child(1)->Count(), 0);
    // The three steps down are the rule, its group and the parameter. The mark sits on the third
    // level.
    TCaRemarkRuleNode* leaf = root.Child(0)->Child(0)->Child(0);
    TCaRemarkRuleNode* blank = root.Child(0)->Child(0)->Child(1);
    EXPECT_EQ(Prop(leaf, "col"), U("规格"));
    QVariant mark;
    ASSERT_EQ(leaf->GetProp(U("UseMark"), mark), 0);
    EXPECT_TRUE(mark.toBool());
    ASSERT_EQ(blank->GetProp(U("UseMark"), mark), 0);
    EXPECT_FALSE(mark.toBool());
    // Marks are written in the short form T or F, although the longer TRUE set above is read as
    // well. The pairs end with false, which is the state ApplyData is expected to store below.
    for (const auto& [value, stored] : {std::pair{true, "T"}, std::pair{false, "F"}}) {
        EXPECT_EQ(leaf->SetProp(U("usemark"), value), 0);
        EXPECT_EQ(leaf->GetValue(), U(stored));
    }
    leaf->SetDispName(U("规格型号"));
    // ApplyData has to carry both the mark and the changed display name back to the branch.
    root.ApplyData();
    EXPECT_EQ(shown->GetValue(), U("F"));
    EXPECT_EQ(shown->GetDispName(), U("规格型号"));
    try {
        (void)root.Equals(leaf);
        ADD_FAILURE() << "roots compared";
    } catch (const ECaException& e) {
        EXPECT_EQ(e.Message(), U("TCaRemarkRuleRoot.Equals方法未实现!"));
    }
}

TEST_F(SettingsDialogsTest, SettingValuesAreCheckedByTheirKey)
{
    // The key picks the rule: the backup interval runs from 10 to 10000 whole minutes, the number
    // of copies from 1 to 10, the component count up to 100000, and the distance may have a
    // fraction but starts at 10. The copy count has one message for text and for a wrong number,
    // where the others tell the two apart. OrthoLine has no check, so its leading space survives,
    // while " 30 " is stored trimmed.
    const struct {
        const char* Key;
        const char* Typed;
        const char* Message;
        const char* Stored;
    } cases[] = {
        {"AutoBackUpInterval", "5", "自动备份时间间隔最少要10分钟且最多10000分钟。", ""},
        {"AutoBackUpInterval", "10001", "自动备份时间间隔最少要10分钟且最多10000分钟。", ""},
        {"AutoBackUpInterval", "1.5", "自动备份时间间隔必须为整数。", ""},
        {"AutoBackUpInterval", " 30 ", "", "30"},
        {"AutoBackUpCount", "0", "自动备份副本数量在1-10之间。", ""},
        {"AutoBackUpCount", "11", "自动备份副本数量在1-10之间。", ""},
        {"AutoBackUpCount", "x", "自动备份副本数量在1-10之间。", ""},
        {"AutoBackUpCount", "10", "", "10"},
        {"ComponentCount", "0", "请输入0-100000之间的整数。", ""},
        {"ComponentCount", "abc", "构件缓冲数量必须为整数。", ""},
        {"ComponentCount", "100000", "", "100000"},
        {"Distance", "9.5", "组合拾别距离不能小于10厘米。", ""},
        {"Distance", "ten", "组合拾别距离必须为数字。", ""},
        {"Distance", "10", "", "10"},
        {"Distance", " 12.5", "", "12.5"},
        {"OrthoLine", " 是", "", " 是"},
    };
    for (const auto& c : cases) {
        // The value goes in as typed and comes back as it is to be stored.
        QString value = U(c.Typed);
        EXPECT_EQ(CheckSettingValue(U(c.Key), value), U(c.Message)) << c.Key << " " << c.Typed;
        // After a refusal only the message is checked, so what is left in the value is not
        // promised.
        if (!*c.Message)
            EXPECT_EQ(value, U(c.Stored)) << c.Key << " " << c.Typed;
    }
    // Each step of the slider stands for 5 MB, so 10 gives 50.00M and 100 gives 500.00M.
    EXPECT_EQ(MemoryLabelText(10), U("当前内存值:50.00M"));
    EXPECT_EQ(MemoryLabelText(80), U("当前内存值:400.00M"));
    EXPECT_EQ(MemoryLabelText(100), U("当前内存值:500.00M"));
}

TEST_F(SettingsDialogsTest, TheOptionsDialogGivesATabPerTableAndRefusesAMissingFile)
{
    TMessageRecorder messages;
    {
        TfrmDefParam form;
        EXPECT_FALSE(form.Initialize(FTmp.filePath(QStringLiteral("无.stb"))));
        EXPECT_EQ(messages.Texts, QStringList{U("找不到") + FTmp.filePath(QStringLiteral("无.stb")) + U("文件！无法进入维护界面。")});
    }
    const QString file = SysDataPath() + CaConsts::SysStbFileName;
    TCaStbFile stb;
    ASSERT_EQ(stb.ReadFromXMLFile(file), 0);
    for (const char* name : {"二", "三"}) {
        auto table = std::make_unique<TCaStbRecordSet>();
        table->SetName(U(name));
        table->SetCaption(U(name));
        table->SetInverted(true);
        table->AddField(U("PropName"), true, false);
        table->AddField(U("Value"), false, true);
        // The second added table is hidden on purpose: it must still get a tab, only an invisible
        // one.
        table->SetVisible(QLatin1String(name) == QLatin1String("二"));
        stb.Append(std::move(table));
    }
    // No name is given, so the tables go back to the file that was read, the one the dialog opens
    // below.
    ASSERT_EQ(stb.SaveToXMLFile(), 0);
    // The shared settings object has to be loaded again after the save, or it would lack the two
    // added tables.
    ReloadSysStbFile(file);
    std::unique_ptr<TCaRemarkRuleList> remarks = std::make_unique<TCaRemarkRuleList>();
    ASSERT_EQ(remarks->LoadFromFile(remarks->GetDefaultSysFile()), 0);
    // The dialog uses the global remark list, so the loaded list is swapped in, and the former one
    // waits in the local pointer until the guard below swaps it back, even after a failed ASSERT.
    std::swap(remarks, RemarkRuleList);
    struct TPutBack {
        std::unique_ptr<TCaRemarkRuleList>& Saved;
        ~TPutBack() { std::swap(Saved, RemarkRuleList); }
    } putBack{remarks};
    messages.Texts.clear();
    {
        TfrmDefParam form;
        ASSERT_TRUE(form.Initialize(file));
        EXPECT_TRUE(messages.Texts.isEmpty()) << messages.Texts.join(QLatin1Char('|')).toStdString();
        // The tabs for the tables come first, in file order, followed by shortcuts, graphics and
        // custom remarks. The hidden table counts too, which makes six.
        ASSERT_EQ(form.pgcMain->count(), 6);
        const char* const captions[] = {"系统设置", "二", "三", "快捷键", "图形", "自定义标注"};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(form.pgcMain->tabText(i), U(captions[i]));
        // The name and the tag of a table's page both carry its index, here 1.
        EXPECT_EQ(form.pgcMain->widget(1)->objectName(), U("tabsheet1"));
        EXPECT_EQ(form.pgcMain->widget(1)->property("tag").toInt(), 1);
        EXPECT_FALSE(form.pgcMain->isTabVisible(2));
        EXPECT_EQ(form.windowTitle(), U("系统参数维护"));
        TZephraGrid* grid = form.SettingsGrid(0);
        EXPECT_EQ(grid->GetCellText(0, 1), U("1"));
        EXPECT_EQ(grid->GetCellText(1, 1), U("校准顶点"));
        // A refused value keeps the old one; the follow-ups run after a stored one.
        const int count = form.RowOfKey(0, U("AutoBackUpCount"));
        grid->SetEditText(2, count, U("11"));
        EXPECT_EQ(grid->GetCellText(2, count), U("3"));
        // Switching OrthoLine off clears all three snap angles, and switching a single angle on,
        // as done next, brings OrthoLine back.
        grid->SetEditText(2, form.RowOfKey(0, U("OrthoLine")), U("否"));
        for (const char* snap : {"SnapAngleHorz", "SnapAngleVert", "SnapAngle45"})
            EXPECT_EQ(grid->GetCellText(2, form.RowOfKey(0, U(snap))), U("否")) << snap;
        grid->SetEditText(2, form.RowOfKey(0, U("SnapAngleVert")), U("是"));
        EXPECT_EQ(grid->GetCellText(2, form.RowOfKey(0, U("OrthoLine"))), U("是"));
        // Fast response locks the zoom slider. Setting IsGoogleDrawCAD to no must release it
        // again.
        form.SetFastResponseRelation(true);
        EXPECT_FALSE(form.Slider(U("CadZoomFactor"))->isEnabled());
        grid->SetEditText(2, form.RowOfKey(0, U("IsGoogleDrawCAD")), U("否"));
        EXPECT_TRUE(form.Slider(U("CadZoomFactor"))->isEnabled());
        form.resize(760, 600);
        form.grab().save(QStringLiteral("/tmp/h194-options.png"));
        form.btnCancelClick();
    }
    // The dialog changed the object in memory only: the file is as it was written.
    TCaStbFile again;
    ASSERT_EQ(again.ReadFromXMLFile(file), 0);
    QVariant value;
    again.TableByName(CaConsts::SysDefCode)->GetProp(U("OrthoLine"), value);
    EXPECT_EQ(value.toString(), U("是"));
    // The grid edits went into this shared object, so it is dropped to keep them out of later
    // tests.
    SysStbFile.reset();
}

TEST_F(SettingsDialogsTest, TheConduitTableAddsInKeyOrderChecksEditsAndWritesOnlyOnOk)
{
    TMessageRecorder messages;
    // The handbook folder name is appended directly to this path, so the separator at the end is
    // required.
    const QString project = FTmp.filePath(QStringLiteral("prj")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(project + CaConsts::HardwareManualDir));
    const QString own = project + CaConsts::HardwareManualDir + U("五金手册.FDB");
    // The helper answers with an error text, and an empty one means success. The single row gives
    // the later inserts something to sort against and collide with.
    ASSERT_EQ(CreateHardwareDatabase(own, {{U("BVR"), U("2.5"), 2, U("PVC"), U("20")}}), QString());
    // Reads the database itself and not the form's table, so the test can see what is on disk
    // before and after OK. Each row is shortened to type and number, such as BVR2.
    const auto stored = [&own] {
        TBaseDB* db = TUniDACFactory::GetInstance()->OpenDB(own);
        std::unique_ptr<TDBDataSet> rows = db->Query(
            U("SELECT \"WireType\", \"Number\" FROM \"TEquPipeFromLead\" ORDER BY \"WireType\", \"Number\""));
        QStringList list;
        for (rows->First(); !rows->Eof(); rows->Next())
            list << rows->Field(0).toString() + rows->Field(1).toString();
        return list.join(QLatin1Char(','));
    };
    {
        TfrmPipeFromLead form(project);
        EXPECT_TRUE(messages.Texts.isEmpty());
        ASSERT_EQ(form.Table()->rowCount(), 1);
        EXPECT_EQ(form.Table()->headerData(TCaPipeFromLeadTable::colNumber, Qt::Horizontal).toString(), U("导线根数"));
        EXPECT_EQ(form.Table()->headerData(TCaPipeFromLeadTable::colDiameter, Qt::Horizontal).toString(), U("导管规格"));
        // The checks in their order, each with its field focused.
        const struct {
            const char* Type;
            const char* Section;
            const char* Material;
            const char* Size;
            const char* Message;
        } faults[] = {
            {" ", "2.5", "PVC", "20", "请输入导线型号！"},
            {"BVVVVVVVVVVVVVVV", "2.5", "PVC", "20", "请将导线型号的长度控制在15个字符以内！"},
            {"BV", "", "PVC", "20", "请输入导线规格！"},
            {"BV", "2.5", "", "20", "请输入导管材质！"},
            {"BV", "2.5", "PVC", "", "请输入导管规格！"},
            {"BV", "2.5", "PVC", "x", "请在导管规格中输入大于0的整数！"},
            {"BV", "2.5", "PVCPVCPVCPVCPVCP", "20", "请将导管材质的长度控制在15个字符以内！"},
            {"BV", "2.5123456789abcde", "PVC", "20", "请将导线规格的长度控制在15个字符以内！"},
            // Sixteen digits are no whole number the size can hold: the number check comes first.
            {"BV", "2.5", "PVC", "1234567890123456", "请在导管规格中输入大于0的整数！"},
        };
        for (const auto& f : faults) {
            // Clearing before each round proves that a refused entry gives exactly one message and
            // that checking stops there.
            messages.Texts.clear();
            form.edtWireType->setText(U(f.Type));
            form.edtWireSection->setText(U(f.Section));
            form.edtPipeType->setText(U(f.Material));
            form.edtDiameter->setText(U(f.Size));
            form.btnAddClick();
            EXPECT_EQ(messages.Texts, QStringList{U(f.Message)}) << f.Type << f.Section << f.Material << f.Size;
        }
        EXPECT_EQ(form.Table()->rowCount(), 1);
        // Section and material still hold 2.5 and PVC from the last refused entry, so only the
        // type and the size are replaced.
        form.edtWireType->setText(U("BV"));
        form.edtDiameter->setText(U("20"));
        // The range is given backwards, from 3 to 1, and must still add the numbers 1, 2 and 3.
        form.cmbNumber->setCurrentText(U("3"));
        form.cmbNumberTo->setCurrentText(U("1"));
        messages.Texts.clear();
        form.btnAddClick();
        EXPECT_TRUE(messages.Texts.isEmpty());
        // Key order: BV 1..3 before BVR 2.
        QStringList shown;
        for (int r = 0; r < form.Table()->rowCount(); ++r)
            shown << form.Table()->Text(r, 0) + form.Table()->Text(r, 2);
        EXPECT_EQ(shown.join(QLatin1Char(',')), U("BV1,BV2,BV3,BVR2"));
        // The selection goes to the last row added, BV3, and not to the end of the table.
        EXPECT_EQ(form.grdPipeFromLead->currentIndex().row(), 2);
        // Typing locates the first matching row.
        form.edtWireType->setText(U("BVR"));
        EXPECT_EQ(form.grdPipeFromLead->currentIndex().row(), 3);

        // Grid edits: empty, a collision (its own key too) and a free diameter.
        messages.Texts.clear();
        // The rows are now BV1, BV2, BV3 and BVR2. Renaming row 1 to BVR would repeat row 3, and
        // giving row 0 the number 3 would repeat row 2. A new diameter collides with nothing.
        TCaPipeFromLeadTable* table = form.Table();
        EXPECT_FALSE(table->setData(table->index(0, TCaPipeFromLeadTable::colWireSection), U(" ")));
        EXPECT_FALSE(table->setData(table->index(1, TCaPipeFromLeadTable::colWireType), U("BVR")));
        EXPECT_FALSE(table->setData(table->index(0, TCaPipeFromLeadTable::colNumber), U("3")));
        EXPECT_FALSE(table->setData(table->index(0, TCaPipeFromLeadTable::colNumber), U("0")));
        EXPECT_FALSE(table->setData(table->index(0, TCaPipeFromLeadTable::colDiameter), U("2.5")));
        EXPECT_TRUE(table->setData(table->index(1, TCaPipeFromLeadTable::colDiameter), U("25")));
        // One message for each refused edit, in the order of the calls. The accepted diameter adds
        // none.
        EXPECT_EQ(messages.Texts, (QStringList{U("请输入导线规格"), U("已存在重复的记录！"), U("已存在重复的记录！"),
                                               U("请控制导线根数范围在1到8之间"), U("请在导管规格中输入大于0的整数！")}));
        form.grdPipeFromLead->setCurrentIndex(table->index(3, 0));
        form.DeleteClick();
        EXPECT_EQ(table->rowCount(), 3);
        // The database still holds just its first row, so the inserts, the edit and the deletion
        // exist only in the form's table until OK.
        EXPECT_EQ(stored(), U("BVR2"));
        form.btnOKClick();
        EXPECT_EQ(form.result(), int(mrOk));
    }
    EXPECT_EQ(stored(), U("BV1,BV2,BV3"));
    {
        // A second form reads the database anew, which shows that the edited diameter was saved
        // along with the rows.
        TfrmPipeFromLead form(project);
        ASSERT_EQ(form.Table()->rowCount(), 3);
        EXPECT_EQ(form.Table()->Text(1, TCaPipeFromLeadTable::colDiameter), U("25"));
        messages.Texts.clear();
        form.btnCancelClick();
        // Nothing was changed in this form, so cancelling asks no question.
        EXPECT_TRUE(messages.Texts.isEmpty());
        EXPECT_EQ(form.result(), int(mrCancel));
    }
}

TEST_F(SettingsDialogsTest, AHandbookThatCannotBeOpenedLeavesTheTableEmpty)
{
    TMessageRecorder messages;
    // Only the test's copy of the handbook is removed. The form below gets no project folder and
    // would otherwise open this one.
    QFile::remove(SysDataPath() + U("五金手册.FDB"));
    // Braces are needed, since with parentheses this line would declare a function.
    TfrmPipeFromLead form{QString()};
    EXPECT_EQ(messages.Texts, QStringList{U("打开五金手册出错")});
    EXPECT_EQ(form.Table()->rowCount(), 0);
    form.edtWireType->setText(U("BV"));
    form.edtWireSection->setText(U("2.5"));
    form.edtPipeType->setText(U("PVC"));
    form.edtDiameter->setText(U("20"));
    // All fields are valid, so no check stops the insert. Without an open handbook it must still
    // add no row.
    form.btnAddClick();
    EXPECT_EQ(form.Table()->rowCount(), 0);
    form.btnOKClick();
    // OK still closes the dialog when there is no database to write to.
    EXPECT_EQ(form.result(), int(mrOk));
}
