// The reserved-length rule dialogs over real rule files in a user copy of the shipped data: the
// rule tree and its write-back, the grid's cell rules and checks, the system rule-file editor
// with its list, save, save as and delete, its chooser, and the project's rule dialog.
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/expressions/unCaSpecialityResvLenRule.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "CommForm/unZephraGrid.h"
#include "ShellFormsTestSupport.h"
#include "Shell/forms/fmPrjComputeRule.h"
#include "Shell/forms/fmSysComputeRule.h"
#include "Shell/forms/fmSysComputeRuleList.h"
#include "Shell/forms/fmUnZipJob.h"
#include "Shell/forms/unCaResvDispRule.h"
#include "TestSupport.h"
#include "../view/GridTypingSupport.h"
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <gtest/gtest.h>

using testsupport::ReadFileBytes;

namespace {

// Runs the rule dialogs with real clicks and keys on rule files in a temporary copy of the shipped
// data, so that files can be overwritten and deleted at will. The fixture's hook stands in for
// message boxes: it records texts in Messages and replies from Answers, so a test clears the one
// and fills the other before the step it checks. Modal dialogs are answered by timers queued
// before the click that opens them. Results are then checked in the grid, in the rules in memory
// and in the bytes on disk.
QString U(const char* AText) { return QString::fromUtf8(AText); }

// A rule of the speciality with leaves of every kind the grid treats apart.
void AddTestRules(TCaSpecResvLenRuleList& ASpec, const QString& ACode)
{
    // The rules are added to whatever the list already holds. WriteTestRuleFile loads the default
    // rules first, so its files carry both; the tree test starts from an empty list and sees these
    // two rules alone.
    TCaResvLenRuleList* list = ASpec.GetResvRuleListByCode(ACode);
    TRule* rule = list->AddItem(U("测试设置"), U("测试设置"));
    TRuleBranch* group = rule->AddBranch(U("构件大类"), U("设置"));
    dynamic_cast<TCaResvLenRuleBranch*>(group)->SetDispName(U("设置"));
    // Value and default value start out equal. ASub is the subtract flag: -1 means the leaf has
    // none, 0 that it is off and 1 that it is on.
    const auto leaf = [group](const char* AName, const char* AValue, qint32 ASub) {
        auto* b = dynamic_cast<TCaResvLenRuleBranch*>(group->AddBranch(U("构件小类"), U(AName)));
        b->SetDispName(U(AName));
        b->SetValue(U(AValue));
        b->SetDefValue(U(AValue));
        b->SetSubStract(ASub);
    };
    // Of the four leaves just "不扣减" has a flag, so in a tree of these rules alone it decides
    // whether all leaves subtract.
    leaf("无扣减", "0.5", -1);
    leaf("不扣减", "0.3", 0);
    leaf("线缆是否计算超高", "是", -1);
    leaf("需要计算的导线型号", "BV,BVR", -1);
    list->AddItem(U("空规则"), U("空规则"));
}

// Gives each test its own data folder, message log and answer queue. The application path,
// document project and message hook are global, so they are set in SetUp or OpenProject and undone
// in TearDown.
class ResvRuleDialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The registries are global and filled once for the suite, before a test creates a project
        // or loads rules.
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterProjectClasses();
        RegisterSystemsClasses();
    }
    void SetUp() override
    {
        // A failed ASSERT in SetUp also skips the test body, so no test runs on a folder that was
        // not seeded.
        ASSERT_TRUE(FTmp.isValid());
        ASSERT_TRUE(SeedAppData(testsupport::DataDir(), FTmp.filePath(QStringLiteral("app"))));
        SetAppPath(FTmp.filePath(QStringLiteral("app")));
        // The lambda holds this, so TearDown must remove it before the fixture is destroyed.
        SetMessageDlgHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons) {
            Messages << AText;
            if (Answers.empty())
                return qint32(mrOk);
            // Replies are used up in order, and an empty queue answers mrOk. With Answers =
            // {mrYes}, an overwrite question gets mrYes and the refusal that follows gets mrOk.
            const qint32 answer = Answers.front();
            Answers.pop_front();
            return answer;
        });
    }
    void TearDown() override
    {
        SetMessageDlgHook(nullptr);
        // The document holds a plain pointer to the project, so it is cleared before FPrj destroys
        // the object.
        SetDocProject(nullptr);
        SetDocSavePath(QString());
        FPrj.reset();
        SetAppPath(QString());
    }
    QString RuleFolder() const { return ResvRuleFolder(); }
    // The name is appended directly, so the folder has to end with a separator.
    QString RuleFile(const char* AName) const { return RuleFolder() + U(AName) + QStringLiteral(".rul"); }
    // A system rule file of the default rules and the test rules of the speciality.
    void WriteTestRuleFile(const char* AName, const QString& ASpec = U("电气"))
    {
        TCaSpecResvLenRuleList spec;
        // Loading and saving return 0 on success. Starting from the default rules keeps the
        // shipped rows, such as the valve rows the all-subtract test counts on.
        ASSERT_EQ(spec.LoadFromFile(RuleFile("默认计算规则")), 0);
        AddTestRules(spec, ASpec);
        ASSERT_EQ(spec.SaveToFile(RuleFile(AName)), 0);
    }
    static int ListRow(QListWidget* AList, const QString& AText)
    {
        // Compares the whole text and gives the first match, or -1 if there is none.
        for (int i = 0; i < AList->count(); ++i)
            if (AList->item(i)->text() == AText)
                return i;
        return -1;
    }
    static void ClickEntry(TfrmSysComputeRule& AForm, const char* AName)
    {
        const int row = ListRow(AForm.lstRuleFileList, U(AName));
        ASSERT_GE(row, 0) << AName;
        QListWidgetItem* item = AForm.lstRuleFileList->item(row);
        // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to
        // the list widget itself.
        QTest::mouseClick(AForm.lstRuleFileList->viewport(), Qt::LeftButton, {},
                          AForm.lstRuleFileList->visualItemRect(item).center());
        QApplication::processEvents();
    }
    static void ClickTab(TfrmResvRuleBase& AForm, const char* ASpec)
    {
        // A name that matches no tab clicks nothing, so a misspelt speciality shows up only in the
        // checks that follow.
        QTabBar* tabs = AForm.SpecTabs();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == U(ASpec))
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        QApplication::processEvents();
    }
    // The row brought into view, as a user scrolls to it.
    static void ScrollTo(TZephraGrid* AGrid, int ARow)
    {
        // The row must be in view before a test clicks its cell by CellRect, and the grid needs
        // the focus for the keys sent afterwards.
        AGrid->SetRow(ARow);
        AGrid->setFocus();
        QApplication::processEvents();
    }
    static void Show(QDialog& AForm)
    {
        // Uses show() and not exec(), so that the test keeps control. The window is activated
        // because key events and focus checks depend on it.
        AForm.show();
        QApplication::setActiveWindow(&AForm);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&AForm));
    }
    // The next name input is answered with the name and OK.
    void AnswerNameInput(const QString& AName)
    {
        // Must be queued before the click that opens the input: that click does not return until
        // the input closes, and the timer fires inside the input's own event loop.
        QTimer::singleShot(0, [AName] {
            auto* input = qobject_cast<TfrmUnZipJob*>(QApplication::activeModalWidget());
            ASSERT_NE(input, nullptr);
            EXPECT_EQ(input->LabelCaption(), U("文件名称"));
            // Kept in a static member, since the lambda captures the name and not the fixture. The
            // title differs between the two dialogs, so tests compare it after the click.
            FNameInputTitle = input->windowTitle();
            input->JobNameEdt->setText(AName);
            QTest::mouseClick(input->btn1, Qt::LeftButton);
        });
    }
    // An open project with its own rule file and backup in its folder.
    void OpenProject(const QString& APrjType = PrjTypeFrom270)
    {
        // The trailing slash is needed, because the rule directory's name is appended to this path
        // without a separator.
        const QString folder = FTmp.filePath(QStringLiteral("prj")) + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(folder + CaConsts::ResvLenRuleDir));
        FPrj = std::make_unique<TCaProject>();
        FPrj->GetPrjSurvey()->SetPrjType(APrjType);
        FPrj->SetResvLenRuleName(U("默认计算规则"));
        FPrj->SetDefResvLenRuleName(U("默认计算规则"));
        // The save path and the project are set before LoadProjectRules, which takes no path and
        // has to find the project's folder through the document.
        SetDocSavePath(folder);
        SetDocProject(FPrj.get());
        TCaSpecResvLenRuleList* rules = FPrj->GetSpecResvLenRuleList();
        rules->Clear();
        ASSERT_EQ(rules->LoadProjectRules(), 0);
        // The restore test removes and rewrites this backup, so its presence is checked here at
        // once.
        ASSERT_TRUE(QFileInfo::exists(rules->GetBakFile()));
    }
    QString CellText(TfrmResvRuleBase& AForm, int ACol, const char* ADispName)
    {
        // GridRowOf gives -1 for a name that is not shown, and data rows start above 0. The check
        // is an EXPECT because ASSERT cannot be used in a function that returns a value; a missing
        // row then yields an empty text.
        const int row = AForm.GridRowOf(U(ADispName));
        EXPECT_GT(row, 0) << ADispName;
        return row > 0 ? AForm.RuleGrid()->GetCellText(ACol, row) : QString();
    }

    // Deletes the folder and all files written into it when the fixture goes away.
    QTemporaryDir FTmp;
    QStringList Messages;
    std::deque<qint32> Answers;
    std::unique_ptr<TCaProject> FPrj;
    static inline QString FNameInputTitle;
};

} // namespace

TEST_F(ResvRuleDialogsTest, TheTreeMirrorsTheRulesAndWritesLeavesBackInOrder)
{
    TCaSpecResvLenRuleList spec;
    AddTestRules(spec, U("电气"));
    TCaResvLenRuleList* list = spec.GetResvRuleListByCode(U("电气"));
    TCaResvRuleRoot root;
    root.InitData(list);
    // With two rules in the list, the root takes the code of the second and not of the first.
    EXPECT_EQ(root.GetCode(), U("空规则"));
    ASSERT_EQ(root.Count(), 2);
    TCaResvRuleNode* ruleRow = root.Child(0);
    EXPECT_EQ(ruleRow->GetBranchName(), U("测试设置"));
    EXPECT_TRUE(ruleRow->IsRuleRow());
    TCaResvRuleNode* group = ruleRow->Child(0);
    ASSERT_EQ(group->Count(), 4);
    TCaResvRuleNode* none = group->Child(0);
    TCaResvRuleNode* zero = group->Child(1);
    EXPECT_FALSE(none->HasSub());
    EXPECT_FALSE(none->IsSubtractLeaf());
    EXPECT_TRUE(zero->IsSubtractLeaf());
    EXPECT_FALSE(zero->GetSubtract());
    QVariant col;
    // GetProp returns 0 when it knows the property and puts the value into col; "col" is the name
    // shown in the first column.
    EXPECT_EQ(zero->GetProp(QStringLiteral("col"), col), 0);
    EXPECT_EQ(col.toString(), U("不扣减"));
    EXPECT_THROW(zero->Equals(&root), ECaException);
    EXPECT_THROW(root.Equals(zero), ECaException);
    // The empty rule shows as a row of its own without branches.
    EXPECT_EQ(root.Child(1)->Count(), 0);

    // Nothing is written until ApplyData; then -1 stays -1 and an untouched 0 stays 0.
    none->SetValue(U("0.8"));
    // The leaf has no flag, so this must not reach the branch: after ApplyData its value is 0.8
    // while the flag is still -1.
    none->SetSubtract(true);
    auto* noneBranch = none->RuleBranch();
    EXPECT_EQ(noneBranch->GetValue(), U("0.5"));
    root.ApplyData();
    EXPECT_EQ(noneBranch->GetValue(), U("0.8"));
    EXPECT_EQ(noneBranch->GetSubStract(), -1);
    EXPECT_EQ(zero->RuleBranch()->GetSubStract(), 0);
    zero->SetSubtract(true);
    root.ApplyData();
    EXPECT_EQ(zero->RuleBranch()->GetSubStract(), 1);
    // A leaf with a flag is the only eligible one: all of them subtract now.
    EXPECT_TRUE(root.AllLeavesSubtracted());
    root.SetAllSubtract(false);
    EXPECT_FALSE(root.AllLeavesSubtracted());
    // A tree without leaves counts as fully subtracted, which is why the box is checked on a tab
    // that has no eligible leaf.
    EXPECT_TRUE(TCaResvRuleRoot().AllLeavesSubtracted());
}

TEST_F(ResvRuleDialogsTest, TheGridsCellRulesOptionsAndChecks)
{
    WriteTestRuleFile("测试规则");
    TfrmSysComputeRule form;
    Show(form);
    ClickEntry(form, "测试规则");
    // Confirms that the click loaded the file; otherwise the row lookups below would search the
    // default rules, which lack the test rows.
    ASSERT_EQ(form.FileName(), U("测试规则"));
    TZephraGrid* grid = form.RuleGrid();
    EXPECT_EQ(grid->GetColumn(0)->Title()->Caption(), U("名称"));
    EXPECT_EQ(grid->GetColumn(0)->Width(), 230);
    EXPECT_EQ(grid->GetColumn(1)->Title()->Caption(), U("预留长度(m)"));
    EXPECT_EQ(grid->GetColumn(1)->Width(), 250);
    EXPECT_EQ(grid->GetColumn(1)->ImeMode(), zqimOpen);
    // Column 2 shows the subtract flag. It is hidden on this tab, yet its cells still answer by
    // column number, which the checks on the -1 and 0 leaves use.
    EXPECT_FALSE(grid->GetColumn(2)->Visible());
    EXPECT_FALSE(form.AllSubtractBox()->isVisible());

    // Rule rows and rows with sub-rows: no button, not editable.
    const int ruleRow = form.GridRowOf(U("测试设置"));
    EXPECT_EQ(grid->GetCellButtonStyle(1, ruleRow), tgbsNone);
    EXPECT_FALSE(grid->GetCellCanEdit(1, ruleRow));
    EXPECT_FALSE(grid->GetCellCanEdit(1, form.GridRowOf(U("空规则"))));
    EXPECT_EQ(grid->GetCellText(2, form.GridRowOf(U("空规则"))), QString());
    // A -1 leaf has no box; a 0 leaf has one.
    EXPECT_EQ(grid->GetCellButtonStyle(2, form.GridRowOf(U("无扣减"))), tgbsNone);
    EXPECT_EQ(grid->GetCellText(2, form.GridRowOf(U("无扣减"))), QString());
    EXPECT_EQ(grid->GetCellButtonStyle(2, form.GridRowOf(U("不扣减"))), tgbsCheckBox);
    // "线缆是否计算超高" is picked from "是", "否" and cannot be typed into.
    const int overHeight = form.GridRowOf(U("线缆是否计算超高"));
    EXPECT_EQ(grid->GetCellButtonStyle(1, overHeight), tgbsDropDown);
    EXPECT_TRUE(grid->GetCellIsReadOnly(1, overHeight));
    EXPECT_EQ(ResvRuleValueOptions(U("线缆是否计算超高")), QStringList({U("是"), U("否")}));
    EXPECT_EQ(ResvRuleValueOptions(U("矩形风管穿墙套管规格型号设置")),
              QStringList({U("按矩形风管宽高+100"), U("按矩形风管宽高+200"), U("按矩形风管宽高")}));
    EXPECT_EQ(ResvRuleValueOptions(U("水管道穿墙套管规格型号设置")).size(), 3);
    ScrollTo(grid, overHeight);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, overHeight).center());
    // F2 opens the in-place editor. It exists although the cell is read-only, so the keys sent
    // next really try to change the text, and "是" has to survive them.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    ASSERT_NE(grid->GetInplaceEditor(), nullptr);
    QTest::sendKeyEvent(QTest::KeyAction::Click, grid->GetInplaceEditor(), Qt::Key_X, QStringLiteral("x"), Qt::NoModifier);
    QTest::keyClick(grid->GetInplaceEditor(), Qt::Key_Backspace);
    QTest::keyClick(grid->GetInplaceEditor(), Qt::Key_Escape);
    QTest::keyClick(grid->GetInplaceEditor(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(CellText(form, 1, "线缆是否计算超高"), U("是"));
    // Sets the cell without the keyboard: read-only bars typing, not a value from the list.
    grid->SetEditText(1, overHeight, U("否"));
    EXPECT_EQ(CellText(form, 1, "线缆是否计算超高"), U("否"));

    // An asterisk is refused and the cell keeps its value.
    Messages.clear();
    ScrollTo(grid, form.GridRowOf(U("无扣减")));
    // Typed with real keys, unlike the SetEditText calls below, so the refusal is also checked on
    // the way through the editor.
    viewtest::TypeAndEnter(grid, 1, form.GridRowOf(U("无扣减")), U("a*b"));
    EXPECT_EQ(Messages, QStringList{U("预留长度不能输入特殊符号*号!")});
    EXPECT_EQ(CellText(form, 1, "无扣减"), U("0.5"));

    // The wire models: each fault its message; blanks around the list are dropped.
    struct TCase {
        const char* Text;
        const char* Message;
        const char* Stored;
    };
    // The order matters: the first case is the one that is accepted and turns the stored text into
    // "BV, BVV", the value the refused cases must leave in place. Three blanks are trimmed to
    // nothing and so count as empty. "B*V" is stopped by the general asterisk check, with that
    // check's message.
    const TCase cases[] = {
        {"  BV, BVV  ", "", "BV, BVV"},
        {"BV，BVR", "需要计算的导线型号不能含有\"，\"！", "BV, BVV"},
        {",BV", "需要计算的导线型号不能以分隔符\",\"开头！", "BV, BVV"},
        {"BV,", "需要计算的导线型号不能以分隔符\",\"结尾！", "BV, BVV"},
        {"BV,,BVR", "需要计算的导线型号不能连续输入两个分隔符\",\"！", "BV, BVV"},
        {"   ", "需要计算的导线型号不能为空！", "BV, BVV"},
        {"B*V", "预留长度不能输入特殊符号*号!", "BV, BVV"},
    };
    const int models = form.GridRowOf(U("需要计算的导线型号"));
    for (const TCase& c : cases) {
        Messages.clear();
        grid->SetEditText(1, models, U(c.Text));
        // An empty Message stands for an accepted text, for which no message at all may appear.
        EXPECT_EQ(Messages, *c.Message ? QStringList{U(c.Message)} : QStringList()) << c.Text;
        EXPECT_EQ(CellText(form, 1, "需要计算的导线型号"), U(c.Stored)) << c.Text;
    }

    // On "通风空调" the box and the column show; a tree without eligible leaves checks the box.
    ClickTab(form, "通风空调");
    EXPECT_TRUE(form.AllSubtractBox()->isVisible());
    EXPECT_TRUE(grid->GetColumn(2)->Visible());
    // Going on to another speciality hides the box again, so its visibility follows the tab and is
    // not a one-time switch.
    ClickTab(form, "弱电");
    EXPECT_FALSE(form.AllSubtractBox()->isVisible());
    testsupport::SaveWidgetScreenshot(form, QStringLiteral("sys_compute_rule.png"));
}

TEST_F(ResvRuleDialogsTest, TheAllSubtractBoxFollowsTheLeavesAndSetsThemAll)
{
    // The test rules go into "通风空调" here, the speciality on whose tab the box is visible and can
    // be clicked.
    WriteTestRuleFile("风管规则", U("通风空调"));
    TfrmSysComputeRule form;
    Show(form);
    ClickEntry(form, "风管规则");
    ClickTab(form, "通风空调");
    TCaResvRuleRoot* root = form.RuleRoot();
    // The shipped valve rows subtract, the test's 0 leaf does not.
    EXPECT_FALSE(form.AllSubtractBox()->isChecked());
    // One click ticks the box and sets the flag of the eligible leaves, so "不扣减" goes from 0 to
    // "是".
    QTest::mouseClick(form.AllSubtractBox(), Qt::LeftButton);
    EXPECT_TRUE(root->AllLeavesSubtracted());
    EXPECT_EQ(CellText(form, 2, "不扣减"), U("是"));
    // A change made through the box does not mark the file as edited.
    EXPECT_FALSE(form.IsEdit());
    // Synchronising never changes the rows.
    form.RuleGrid()->SetEditText(2, form.GridRowOf(U("不扣减")), U("否"));
    // One leaf is off again, so the box has to lose its tick. That must not act like a click,
    // which would carry the box's new state to the other leaves as well.
    form.SyncSubtractCheck();
    EXPECT_FALSE(form.AllSubtractBox()->isChecked());
    EXPECT_EQ(CellText(form, 2, "不扣减"), U("否"));
    testsupport::SaveWidgetScreenshot(form, QStringLiteral("sys_compute_rule_air.png"));
}

TEST_F(ResvRuleDialogsTest, TheEditorListsTheDefaultFirstAndProtectsIt)
{
    WriteTestRuleFile("A规则");
    // The capital extension tests that files are matched without regard to case. The list function
    // strips it and gives "大写", while the chooser below shows "大写.RUL".
    ASSERT_TRUE(QFile::copy(RuleFile("默认计算规则"), RuleFolder() + U("大写.RUL")));
    const QStringList names = ListResvRuleFiles(RuleFolder());
    // The default comes first whatever its name sorts to. The three names are the shipped default
    // and the two files made above.
    EXPECT_EQ(names.first(), U("默认计算规则"));
    EXPECT_EQ(names.size(), 3);
    EXPECT_TRUE(names.contains(U("大写")));
    EXPECT_TRUE(names.contains(U("A规则")));
    // A folder that does not exist gives an empty list and no error.
    EXPECT_EQ(ListResvRuleFiles(FTmp.filePath(QStringLiteral("none"))), QStringList());

    TfrmSysComputeRule form;
    EXPECT_EQ(form.windowTitle(), U("定额规则"));
    Show(form);
    EXPECT_EQ(form.lstRuleFileList->currentItem()->text(), U("默认计算规则"));
    // Taken before the edit, to prove that neither the refused save nor the refused overwrite
    // touches the file.
    const QByteArray shipped = ReadFileBytes(RuleFile("默认计算规则"));
    // An edit of the default file is never saved, nor asked about.
    form.RuleGrid()->SetEditText(1, form.GridRowOf(U("配电箱")), U("9"));
    EXPECT_TRUE(form.IsEdit());
    Messages.clear();
    QTest::mouseClick(form.btnSave, Qt::LeftButton);
    EXPECT_EQ(Messages, QStringList{U("系统默认规则不允许保存！")});
    ClickEntry(form, "A规则");
    // Messages was not cleared after the refused save, so a count of 1 means that leaving the
    // edited default file asked nothing.
    EXPECT_EQ(Messages.size(), 1);
    EXPECT_EQ(ReadFileBytes(RuleFile("默认计算规则")), shipped);
    // The first entry is never deleted.
    ClickEntry(form, "默认计算规则");
    Messages.clear();
    QTest::mouseClick(form.btnDelete, Qt::LeftButton);
    EXPECT_EQ(Messages, QStringList{U("系统默认规则文件不能删除！")});
    // Overwriting it through "另存为" is refused after the question.
    Answers = {mrYes};
    // The mrYes queued above goes to the overwrite question. The refusal comes after it, so
    // agreeing to overwrite does not lift the protection.
    AnswerNameInput(U("默认计算规则"));
    Messages.clear();
    QTest::mouseClick(form.btnSaveAs, Qt::LeftButton);
    EXPECT_EQ(FNameInputTitle, U("预留长度规则名称"));
    EXPECT_EQ(Messages, QStringList({U("文件已经存在，是否覆盖？"), U("系统默认文件不能覆盖！")}));
    EXPECT_EQ(ReadFileBytes(RuleFile("默认计算规则")), shipped);

    // The chooser shows the whole name of a file in capitals and refuses no selection.
    TfrmSysComputeRuleList chooser;
    EXPECT_EQ(chooser.windowTitle(), U("系统计算规则"));
    EXPECT_GE(ListRow(chooser.lsbSysRuleList, U("大写.RUL")), 0);
    chooser.InitRuleIndex(U("A规则"));
    EXPECT_EQ(chooser.SelectName(), U("A规则"));
    EXPECT_EQ(chooser.SelectFile(), RuleFile("A规则"));
    chooser.lsbSysRuleList->clearSelection();
    Messages.clear();
    // With nothing selected, OK shows the message and leaves the chooser open, so the timer has to
    // close it or exec() would never return.
    QTimer::singleShot(0, &chooser, [&chooser] {
        QTest::mouseClick(chooser.btnOk, Qt::LeftButton);
        chooser.done(mrCancel);
    });
    EXPECT_EQ(chooser.exec(), mrCancel);
    EXPECT_EQ(Messages, QStringList{U("请选择一个规则")});
}

TEST_F(ResvRuleDialogsTest, EditsAreAskedAboutOnLeavingAFileButNotAfterATabChange)
{
    WriteTestRuleFile("A规则");
    WriteTestRuleFile("B规则");
    const QByteArray before = ReadFileBytes(RuleFile("A规则"));
    TfrmSysComputeRule form;
    Show(form);
    ClickEntry(form, "A规则");
    // Answered No: the other file is loaded and the edit is lost.
    form.RuleGrid()->SetEditText(1, form.GridRowOf(U("无扣减")), U("0.7"));
    Answers = {mrNo};
    Messages.clear();
    ClickEntry(form, "B规则");
    EXPECT_EQ(Messages, QStringList{U("文件已修改，是否保存？")});
    EXPECT_EQ(form.FileName(), U("B规则"));
    EXPECT_EQ(ReadFileBytes(RuleFile("A规则")), before);

    // Edited, then another tab: no question on leaving, yet the next save writes the edit.
    ClickEntry(form, "A规则");
    form.RuleGrid()->SetEditText(1, form.GridRowOf(U("无扣减")), U("0.7"));
    // The tab change moves the 0.7 into the loaded rules and clears the edit mark. The edit now
    // lives in memory alone, until a save or until another file is loaded.
    ClickTab(form, "弱电");
    EXPECT_FALSE(form.IsEdit());
    Messages.clear();
    ClickEntry(form, "B规则");
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
    ClickEntry(form, "A规则");
    // Leaving wrote nothing, and choosing the file again has read the old rules back from disk.
    EXPECT_EQ(ReadFileBytes(RuleFile("A规则")), before);
    ClickTab(form, "电气");
    form.RuleGrid()->SetEditText(1, form.GridRowOf(U("无扣减")), U("0.7"));
    // The same steps as before, but now the file is saved before it is left, so the 0.7 held in
    // memory reaches the disk.
    ClickTab(form, "消防");
    Messages.clear();
    QTest::mouseClick(form.btnSave, Qt::LeftButton);
    EXPECT_EQ(Messages, QStringList{U("保存成功!")});
    // Read through a separate list, so the check rests on the file and not on what the form still
    // holds.
    TCaSpecResvLenRuleList saved;
    ASSERT_EQ(saved.LoadFromFile(RuleFile("A规则")), 0);
    EXPECT_EQ(saved.GetResvRuleListByCode(U("电气"))->GetResvlenRuleHashTableStr(U("测试设置"), U("设置"), U("无扣减")),
              U("0.7"));

    // "退出" asks; answered Yes it saves.
    ClickTab(form, "电气");
    form.RuleGrid()->SetEditText(1, form.GridRowOf(U("无扣减")), U("0.9"));
    Answers = {mrYes};
    Messages.clear();
    QTest::mouseClick(form.btnExit, Qt::LeftButton);
    EXPECT_EQ(Messages, QStringList({U("文件已修改，是否保存？"), U("保存成功!")}));
    // The result is mrCancel even though the file was saved: "退出" closes the editor and does not
    // report whether anything changed.
    EXPECT_EQ(form.result(), mrCancel);
}

TEST_F(ResvRuleDialogsTest, SaveAsWritesEverySpecialityAndDeleteRemovesTheFile)
{
    TfrmSysComputeRule form;
    Show(form);
    // The blanks around the name are dropped, so the file, the list entry and the message all use
    // "新规则".
    AnswerNameInput(U("  新规则  "));
    Messages.clear();
    QTest::mouseClick(form.btnSaveAs, Qt::LeftButton);
    EXPECT_EQ(Messages, QStringList{U("规则【默认计算规则】已另存为新规则【新规则】！")});
    EXPECT_EQ(form.FileName(), U("新规则"));
    EXPECT_EQ(form.lstRuleFileList->currentItem()->text(), U("新规则"));
    // All five specialities, as the default file holds them.
    EXPECT_EQ(ReadFileBytes(RuleFile("新规则")), ReadFileBytes(RuleFile("默认计算规则")));

    // A file that vanished: the message, the selection back, and a tree of no freed rules.
    WriteTestRuleFile("将消失");
    // The form filled its list before this file was written, so the entry is added by hand.
    // Removing the file then leaves an entry that points to nothing.
    form.lstRuleFileList->addItem(U("将消失"));
    ASSERT_TRUE(QFile::remove(RuleFile("将消失")));
    Messages.clear();
    ClickEntry(form, "将消失");
    EXPECT_EQ(Messages, QStringList{U("找不到该文件，请检查！")});
    EXPECT_EQ(form.lstRuleFileList->currentItem()->text(), U("新规则"));
    // After the failed load the root has no rows, so the grid cannot reach rules that went away
    // with the old file. The selection is back on "新规则", but its rules are not shown.
    EXPECT_EQ(form.RuleRoot()->Count(), 0);
    EXPECT_EQ(form.RuleGrid()->RowCount(), 3);

    // Delete: the question, then the file is gone and the first entry is loaded.
    ClickEntry(form, "新规则");
    // Without this the question would be answered with mrOk and not with the mrYes of a user who
    // agrees.
    Answers = {mrYes};
    Messages.clear();
    QTest::mouseClick(form.btnDelete, Qt::LeftButton);
    EXPECT_EQ(Messages, QStringList{U("请确认是否删除【新规则】？")});
    EXPECT_FALSE(QFileInfo::exists(RuleFile("新规则")));
    EXPECT_EQ(form.FileName(), U("默认计算规则"));
}

TEST_F(ResvRuleDialogsTest, TheProjectDialogCancelsEverythingAndOkKeepsIt)
{
    WriteTestRuleFile("测试规则");
    OpenProject();
    TCaSpecResvLenRuleList* rules = FPrj->GetSpecResvLenRuleList();
    const QString prjFile = rules->GetCurrentFile();
    // Saved once by the same code that saves after the cancel, so a later difference in bytes
    // comes from the rules and not from the way they are written.
    ASSERT_EQ(rules->SaveToFile(prjFile), 0);
    const QByteArray before = ReadFileBytes(prjFile);
    {
        TfrmPrjComputeRule form;
        EXPECT_EQ(form.windowTitle(), U("定额规则 (默认计算规则)"));
        Show(form);
        // Projects of the newer version show the rows of "超高标准".
        EXPECT_GT(form.GridRowOf(U("电气专业超高标准(以上)")), 0);
        form.RuleGrid()->SetEditText(1, form.GridRowOf(U("配电箱")), U("9"));
        ClickTab(form, "弱电");
        // The edits lie on two tabs, and the tab changes carry them out of the grid. Cancel
        // therefore has to undo more than the tab on view.
        form.RuleGrid()->SetEditText(1, form.GridRowOf(U("机柜")), U("8"));
        ClickTab(form, "电气");
        testsupport::SaveWidgetScreenshot(form, QStringLiteral("prj_compute_rule.png"));
        ClickTab(form, "通风空调");
        testsupport::SaveWidgetScreenshot(form, QStringLiteral("prj_compute_rule_air.png"));
        QTest::mouseClick(form.btnCancel, Qt::LeftButton);
        EXPECT_EQ(form.result(), mrCancel);
    }
    // The dialog works on the project's own rules, so an edit that outlived the cancel would be in
    // memory. Saving once more brings it into the bytes compared next.
    ASSERT_EQ(rules->SaveToFile(prjFile), 0);
    EXPECT_EQ(ReadFileBytes(prjFile), before);

    // "选择" a system file, then OK: the project holds its rules and name, its own file stays
    // its current one, the system file unchanged.
    const QByteArray system = ReadFileBytes(RuleFile("测试规则"));
    {
        TfrmPrjComputeRule form;
        Show(form);
        // Queued before the click on "选择", which returns once the chooser has closed; only then
        // can the title and the new rows be checked.
        QTimer::singleShot(0, [] {
            auto* chooser = qobject_cast<TfrmSysComputeRuleList*>(QApplication::activeModalWidget());
            ASSERT_NE(chooser, nullptr);
            chooser->InitRuleIndex(U("测试规则"));
            QTest::mouseClick(chooser->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(form.btnSelect, Qt::LeftButton);
        EXPECT_EQ(form.windowTitle(), U("定额规则 (测试规则)"));
        EXPECT_GT(form.GridRowOf(U("需要计算的导线型号")), 0);
        Messages.clear();
        // Has to exist before OK is clicked in order to catch the steps. The first must show the
        // progress text and the last must hide it again.
        TProgressRecorder progress;
        QTest::mouseClick(form.btnOk, Qt::LeftButton);
        EXPECT_EQ(Messages, QStringList{U("目前更改工程定额规则，对已经绘制的构件不起作用。(圆形风管、矩形风管、计算规则除外)")});
        EXPECT_EQ(progress.Steps.first(), U("show 正在应用工程定额规则，请稍候...."));
        EXPECT_EQ(progress.Steps.last(), QStringLiteral("hide"));
        EXPECT_EQ(form.result(), mrOk);
    }
    EXPECT_EQ(FPrj->GetResvLenRuleName(), U("测试规则"));
    // If the chosen system file became the current one, the project's next save would write into
    // the shared system rules. The save below goes to this path and must fill the project file
    // while the system file stays as it was.
    EXPECT_EQ(rules->GetCurrentFile(), prjFile);
    EXPECT_EQ(rules->GetResvRuleListByCode(U("电气"))->GetResvlenRuleHashTableStr(U("测试设置"), U("设置"), U("无扣减")),
              U("0.5"));
    ASSERT_EQ(rules->SaveToFile(rules->GetCurrentFile()), 0);
    EXPECT_EQ(ReadFileBytes(prjFile), system);
    EXPECT_EQ(ReadFileBytes(RuleFile("测试规则")), system);
}

TEST_F(ResvRuleDialogsTest, TheProjectDialogsRestoreSaveAsAndOldVersionRows)
{
    OpenProject(PrjTypeBefore270);
    TCaSpecResvLenRuleList* rules = FPrj->GetSpecResvLenRuleList();
    TfrmPrjComputeRule form;
    Show(form);
    // Rows of "超高标准" are hidden in projects of the old version.
    EXPECT_EQ(form.GridRowOf(U("超高标准")), -1);
    EXPECT_EQ(form.GridRowOf(U("电气专业超高标准(以上)")), -1);
    EXPECT_GT(form.GridRowOf(U("计算接线端子")), 0);

    // "另存为" into the system folder; the default name is refused after the question.
    AnswerNameInput(U("工程规则"));
    Messages.clear();
    QTest::mouseClick(form.btnSaveAs, Qt::LeftButton);
    EXPECT_EQ(FNameInputTitle, U("另存为"));
    EXPECT_EQ(Messages, QStringList{U("保存成功")});
    EXPECT_TRUE(QFileInfo::exists(RuleFile("工程规则")));
    // Here the save writes a copy, and the project keeps its rule name; the system editor, in
    // contrast, moves on to the new file.
    EXPECT_EQ(form.windowTitle(), U("定额规则 (默认计算规则)"));
    const QByteArray shipped = ReadFileBytes(RuleFile("默认计算规则"));
    AnswerNameInput(U("默认计算规则"));
    Answers = {mrYes};
    Messages.clear();
    QTest::mouseClick(form.btnSaveAs, Qt::LeftButton);
    EXPECT_EQ(Messages, QStringList({U("文件已经存在，是否覆盖？"), U("系统默认文件不能覆盖！")}));
    EXPECT_EQ(ReadFileBytes(RuleFile("默认计算规则")), shipped);

    // "恢复默认" with the backup gone only says so; with it, the name of creation comes back.
    FPrj->SetDefResvLenRuleName(U("初始规则"));
    // Path and bytes are kept so that the same backup can be put back after the test without it.
    // The default name set above differs from the current one, so the title will tell which of
    // them the restore used.
    const QString bak = rules->GetBakFile();
    const QByteArray bakBytes = ReadFileBytes(bak);
    ASSERT_TRUE(QFile::remove(bak));
    Messages.clear();
    QTest::mouseClick(form.btnRestore, Qt::LeftButton);
    // The backup is looked for before the question is asked, so this is the one message.
    EXPECT_EQ(Messages, QStringList{U("新建工程时的系统默认规则文件已被删除")});
    testsupport::WriteFileBytes(bak, bakBytes);
    Answers = {mrYes};
    Messages.clear();
    QTest::mouseClick(form.btnRestore, Qt::LeftButton);
    EXPECT_EQ(Messages, QStringList{U("是否恢复新建工程时的系统默认规则?")});
    EXPECT_EQ(form.windowTitle(), U("定额规则 (初始规则)"));
    // After the restore, the default file has become the current file of the rules.
    EXPECT_EQ(rules->GetCurrentFile(), rules->GetDefaultFile());
}
