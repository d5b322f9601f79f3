// The layout management and layout name dialogs over a temporary data folder, with screens
// stood in and every question answered by the test.
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "Platform/unMonitors.h"
#include "Shell/docking/fmNavigator.h"
#include "Shell/docking/unCaMainDocking.h"
#include "Shell/forms/fmManageLayout.h"
#include "Shell/forms/fmSaveLayout.h"
#include "ShellFormsTestSupport.h"
#include "TestSupport.h"
#include "BusiModel/foundation/ui/unInputBox.h"
#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
using platform::TMonitorInfo;

// Both group names serve twice: as folder names under LayoutRootFolder() and as the captions of
// the two top rows of the tree. A change here has to match the names the dialog itself lists.
const QString SystemGroup = QStringLiteral("系统界面分辨率");
const QString UserGroup = QStringLiteral("自定义界面分辨率");

// Gives the raw digest bytes, not hex text, because CurrentLayoutDigest() is compared with it byte
// for byte.
QByteArray Md5(const QByteArray& ABytes) { return QCryptographicHash::hash(ABytes, QCryptographicHash::Md5); }

// Fixture that gives each test its own layout folder with five small files and one fake screen.
// The name and digest of the layout in use live outside the fixture and outlast a dialog, so one
// form can load a layout and a later one can recognise it.
class LayoutDialogs : public ::testing::Test {
protected:
    // The application path is set before the first Layout() call, which builds its paths from
    // LayoutRootFolder(). The member objects navigator and docking already exist by then, since
    // the fixture is constructed before SetUp runs.
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        SetAppPath(tmp.path());
        Screens({{QRect(0, 0, 1280, 1024), true}});
        // These accessors return state that survives from test to test. A name or digest left by
        // an earlier load would decide which row the next dialog marks.
        CurrentLayoutName().clear();
        CurrentLayoutDigest().clear();
        // The contents are plain words, not real layout data. Each file has different bytes, so a
        // test can tell from a copy or a digest which layout was taken. "1280 x 1024" exists in
        // both groups on purpose, to show that lookups respect the group.
        Layout(SystemGroup, QStringLiteral("1280 x 1024"), "system 1280");
        Layout(SystemGroup, QStringLiteral("1024 x 768"), "system 1024");
        Layout(SystemGroup, QStringLiteral("双屏"), "system dual");
        Layout(UserGroup, QStringLiteral("mine"), "user mine");
        Layout(UserGroup, QStringLiteral("1280 x 1024"), "user 1280");
    }
    void TearDown() override
    {
        platform::SetMonitorSource({});
        CurrentLayoutName().clear();
        CurrentLayoutDigest().clear();
    }
    static void Screens(QList<TMonitorInfo> AMonitors)
    {
        // The list is captured by value, so the source can be asked at any later time, long after
        // the caller's braces have gone.
        platform::SetMonitorSource([AMonitors] { return AMonitors; });
    }
    static QString LayoutPath(const QString& AGroup, const QString& AName)
    {
        return docking::LayoutRootFolder() + AGroup + QLatin1Char('/') + AName + CaConsts::CfgExt;
    }
    // Writes one layout file, creating its group folder first. A failed ASSERT leaves only this
    // helper, not the SetUp that called it.
    static void Layout(const QString& AGroup, const QString& AName, const QByteArray& ABytes)
    {
        ASSERT_TRUE(QDir().mkpath(docking::LayoutRootFolder() + AGroup));
        testsupport::WriteFileBytes(LayoutPath(AGroup, AName), ABytes);
    }
    // Makes a row current, which also updates the enabled state of the actions. TreeRowOf takes
    // the name before the group, the reverse of the order here. If the row is missing, the ASSERT
    // ends this helper only, and the test goes on with the earlier selection.
    static void Select(TfrmManageLayout& AForm, const QString& AGroup, const QString& AName)
    {
        QTreeWidgetItem* node = TreeRowOf(AForm.tvLayout, AName, AGroup);
        ASSERT_NE(node, nullptr);
        AForm.tvLayout->setCurrentItem(node);
    }
    // Loads a layout through the dialog, answering Yes.
    QString LoadThroughDialog(const QString& AGroup, const QString& AName)
    {
        // Local to the helper, so the load question it collects does not mix with the messages a
        // test checks afterwards.
        TMessageRecorder messages;
        messages.Answer = mrYes;
        TfrmManageLayout form(docking);
        Select(form, AGroup, AName);
        form.actLoad->trigger();
        EXPECT_EQ(form.result(), mrOk);
        return form.LayoutFileName();
    }

    // Declared first and so destroyed last: the folder is removed only after docking and navigator
    // are gone.
    QTemporaryDir tmp;
    TfrmNavigator navigator;
    // Keeps the address of navigator, which therefore has to be declared above it.
    TCaMainDocking docking{nullptr, nullptr, &navigator};
};

}

TEST_F(LayoutDialogs, TreeListsGroupsAndMarksTheScreenLayoutBeforeAnyLoad)
{
    TfrmManageLayout form(docking);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("预设布局管理"));
    // Child rows are indented by two spaces. The order is by name within a group, not by creation:
    // SetUp writes 1280 x 1024 first, yet 1024 x 768 is listed above it. The system group comes
    // before the user's.
    EXPECT_EQ(TreeRowTexts(form.tvLayout), (QStringList{SystemGroup, QStringLiteral("  1024 x 768"), QStringLiteral("  1280 x 1024"),
                                                       QStringLiteral("  双屏"), UserGroup, QStringLiteral("  1280 x 1024"),
                                                       QStringLiteral("  mine")}));
    for (QTreeWidgetItemIterator it(form.tvLayout); *it; ++it)
        if ((*it)->childCount()) {
            EXPECT_TRUE((*it)->isExpanded());
        }
    // Names cannot be edited in the row itself; renaming goes through the input box.
    EXPECT_EQ(form.tvLayout->editTriggers(), QAbstractItemView::NoEditTriggers);
    // The screen's layout of the first group, not the user's one of the same name.
    ASSERT_NE(form.CurrentLayoutNode(), nullptr);
    EXPECT_EQ(form.CurrentLayoutNode(), TreeRowOf(form.tvLayout, QStringLiteral("1280 x 1024"), SystemGroup));
    EXPECT_EQ(form.tvLayout->currentItem(), form.CurrentLayoutNode());

    // No layout is called "1920 x 1080", so after the refill nothing is marked. The mark is worked
    // out again by FillTree from the screens of that moment.
    Screens({{QRect(0, 0, 1920, 1080), true}});
    form.FillTree();
    EXPECT_EQ(form.CurrentLayoutNode(), nullptr);
}

TEST_F(LayoutDialogs, ActionStatesFollowTheSelection)
{
    TfrmManageLayout form(docking);
    struct TCase {
        QString Group, Name;
        bool Load, Rename;
    };
    // An empty group with a group's name finds the top row itself, for which nothing is enabled. A
    // system layout can be loaded or made the default, while renaming and deleting are left to the
    // user's own layouts.
    const TCase cases[] = {
        {QString(), SystemGroup, false, false},
        {SystemGroup, QStringLiteral("1024 x 768"), true, false},
        {UserGroup, QStringLiteral("mine"), true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        form.tvLayout->setCurrentItem(TreeRowOf(form.tvLayout, c.Name, c.Group));
        EXPECT_EQ(form.actLoad->isEnabled(), c.Load);
        EXPECT_EQ(form.actSetDefault->isEnabled(), c.Load);
        EXPECT_EQ(form.actRename->isEnabled(), c.Rename);
        EXPECT_EQ(form.actDelete->isEnabled(), c.Rename);
    }
}

TEST_F(LayoutDialogs, DualScreenLoadsOnlyWithTwoMonitors)
{
    TMessageRecorder messages;
    // The answer is Yes from the start, so in the first half it is the monitor count and not a
    // refusal that stops the load.
    messages.Answer = mrYes;
    {
        TfrmManageLayout form(docking);
        Select(form, SystemGroup, QStringLiteral("双屏"));
        form.actLoad->trigger();
        // The refusal is the only message: the monitors are checked before the load question is
        // asked.
        EXPECT_EQ(messages.Texts, QStringList{QStringLiteral("您当前的硬件不支持双屏，请选择其它分辨率！")});
        // A new QDialog has result 0, so 0 means that nothing has closed the dialog. The same
        // reading applies to the other tests that compare with 0.
        EXPECT_EQ(form.result(), 0);
        EXPECT_TRUE(CurrentLayoutName().isEmpty());
    }
    messages.Texts.clear();
    // The second screen starts at x = 1280, directly to the right of the first, and is not the
    // primary one.
    Screens({{QRect(0, 0, 1280, 1024), true}, {QRect(1280, 0, 1280, 1024), false}});
    TfrmManageLayout form(docking);
    Select(form, SystemGroup, QStringLiteral("双屏"));
    form.actLoad->trigger();
    EXPECT_EQ(messages.Texts, QStringList{QStringLiteral("确认要加载布局“双屏”？")});
    EXPECT_EQ(form.result(), mrOk);
    EXPECT_EQ(form.LayoutFileName(), QFileInfo(LayoutPath(SystemGroup, QStringLiteral("双屏"))).absoluteFilePath());
    // Loading records the file name with its extension, and the digest of the file's bytes at that
    // moment. A later dialog needs both to recognise the layout in use.
    EXPECT_EQ(CurrentLayoutName(), QStringLiteral("双屏.cfg"));
    EXPECT_EQ(CurrentLayoutDigest(), Md5("system dual"));
    // The dual-screen layout opens group 2 of the navigator, while loading "mine" ends with group
    // 0, as the test on the layout in use shows.
    EXPECT_EQ(navigator.GetCurOpenedGroupIndex(), 2);
}

TEST_F(LayoutDialogs, AnsweringNoToLoadStaysInTheDialog)
{
    TMessageRecorder messages;
    messages.Answer = mrNo;
    TfrmManageLayout form(docking);
    Select(form, UserGroup, QStringLiteral("mine"));
    form.actLoad->trigger();
    EXPECT_EQ(form.result(), 0);
    EXPECT_TRUE(form.LayoutFileName().isEmpty());
    EXPECT_TRUE(CurrentLayoutName().isEmpty());
}

TEST_F(LayoutDialogs, LayoutInUseIsKeptUntilItsContentChanges)
{
    // Group 3 is opened first so that the 0 expected after the load is a visible change and not
    // just the starting state.
    navigator.OpenGroup(3);
    LoadThroughDialog(UserGroup, QStringLiteral("mine"));
    EXPECT_EQ(navigator.GetCurOpenedGroupIndex(), 0);
    const QString file = LayoutPath(UserGroup, QStringLiteral("mine"));

    TMessageRecorder messages;
    messages.Answer = mrYes;
    {
        TfrmManageLayout form(docking);
        // With a layout loaded, the mark goes to that layout and no longer to the one matching the
        // 1280 x 1024 screen. The marked row is also the current one, so actDelete can be
        // triggered without a Select.
        EXPECT_EQ(form.CurrentLayoutNode(), TreeRowOf(form.tvLayout, QStringLiteral("mine"), UserGroup));
        form.actDelete->trigger();
        EXPECT_EQ(messages.Texts, QStringList{QStringLiteral("该布局文件正在使用无法删除！")});
        EXPECT_TRUE(QFileInfo::exists(file));
    }
    messages.Texts.clear();
    // Same name, other bytes: the recorded name still says mine.cfg but the digest no longer
    // matches. The mark then disappears altogether instead of falling back to the screen's layout,
    // which is why the row has to be selected by hand below.
    testsupport::WriteFileBytes(file, "user mine, changed");
    TfrmManageLayout form(docking);
    // A changed file is no longer the one in use.
    EXPECT_EQ(form.CurrentLayoutNode(), nullptr);
    Select(form, UserGroup, QStringLiteral("mine"));
    form.actDelete->trigger();
    EXPECT_EQ(messages.Texts, QStringList{QStringLiteral("是否确认要删除布局“mine”？")});
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(TreeRowOf(form.tvLayout, QStringLiteral("mine"), UserGroup), nullptr);
}

TEST_F(LayoutDialogs, SystemLayoutsLoadAndBecomeDefaultButAreNeverRenamedOrDeleted)
{
    // DefLayout starts out empty, so the value read back further down can only come from
    // actSetDefault.
    testsupport::WriteFileBytes(docking::VersionFile(),
                                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root DefLayout=\"\"><DockingVer Ver=\"1.00.0006\"/></Root>\n");
    TMessageRecorder messages;
    messages.Answer = mrYes;
    TfrmManageLayout form(docking);
    Select(form, SystemGroup, QStringLiteral("1024 x 768"));
    form.actRename->trigger();
    form.actDelete->trigger();
    // Both actions are disabled on a system row. Triggering them asks nothing and leaves the file
    // in place, although every question would be answered with Yes.
    EXPECT_TRUE(messages.Texts.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(LayoutPath(SystemGroup, QStringLiteral("1024 x 768"))));

    form.actSetDefault->trigger();
    EXPECT_EQ(messages.Texts, (QStringList{QStringLiteral("确认要设置布局“1024 x 768”为默认布局？"), QStringLiteral("设置成功！")}));
    // The start layout is a byte copy of the chosen file, not a reference to it.
    EXPECT_EQ(testsupport::ReadFileBytes(docking::StartLayoutFile()), QByteArray("system 1024"));
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(testsupport::ReadFileBytes(docking::VersionFile())));
    // The attribute joins group and file name with one backslash, whatever the platform's
    // separator. ReadDefLayout() gives back only the part after it, here "1024 x 768.cfg".
    EXPECT_EQ(doc.documentElement().attribute(QStringLiteral("DefLayout")), QStringLiteral("系统界面分辨率\\1024 x 768.cfg"));
    EXPECT_EQ(docking.ReadDefLayout(), QStringLiteral("1024 x 768.cfg"));

    messages.Texts.clear();
    form.actLoad->trigger();
    EXPECT_EQ(form.result(), mrOk);
    EXPECT_EQ(CurrentLayoutName(), QStringLiteral("1024 x 768.cfg"));
}

TEST_F(LayoutDialogs, RenameAsksThroughTheInputBoxAndRefillsTheTree)
{
    TfrmManageLayout form(docking);
    Select(form, UserGroup, QStringLiteral("mine"));
    QString caption, prompt, shown;
    // Queued before the trigger because actRename blocks in the input box until it closes; the
    // timer fires inside that modal loop. The texts are copied out there, while the box is still
    // open.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<TfrmInputBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        prompt = box->lblPrompt->text();
        shown = box->edtText->text();
        // The blanks around the name show that it is trimmed: the file becomes renamed.cfg with
        // its bytes unchanged.
        box->edtText->setText(QStringLiteral("  renamed "));
        QTest::mouseClick(box->btnOk, Qt::LeftButton);
    });
    form.actRename->trigger();
    EXPECT_EQ(caption, QStringLiteral("修改布局名称"));
    EXPECT_EQ(prompt, QStringLiteral("请输入名称"));
    EXPECT_EQ(shown, QStringLiteral("mine"));
    EXPECT_FALSE(QFileInfo::exists(LayoutPath(UserGroup, QStringLiteral("mine"))));
    EXPECT_EQ(testsupport::ReadFileBytes(LayoutPath(UserGroup, QStringLiteral("renamed"))), QByteArray("user mine"));
    EXPECT_NE(TreeRowOf(form.tvLayout, QStringLiteral("renamed"), UserGroup), nullptr);
}

namespace {

// Types into the edit as a user does; characters above ASCII go as key events with their text.
void Type(QLineEdit* AEdit, const QString& AText)
{
    // Sends one key press per character, with an unknown key code, so the edit has only the text
    // to go by. Calling setText instead would pass by the key filter that the next test is about.
    for (const QChar c : AText)
        QTest::sendKeyEvent(QTest::Press, AEdit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

}

TEST_F(LayoutDialogs, SaveLayoutKeyFilterByInputType)
{
    struct TCase {
        TInputType Type;
        QString Invalid, Typed, Kept;
    };
    // Without characters of its own, the file name type drops brackets and the characters a file
    // name may not hold but keeps Chinese ones. "1a2.3" becomes "123" as an integer and "12.3" as
    // a double, since only the double keeps the point. itNone filters nothing.
    const TCase cases[] = {
        {itFileName, QString(), QStringLiteral("a[b]c\"*/:<>?\\|d中"), QStringLiteral("abcd中")},
        {itFileName, QStringLiteral("x"), QStringLiteral("axb"), QStringLiteral("ab")},
        {itInteger, QString(), QStringLiteral("1a2.3"), QStringLiteral("123")},
        {itDouble, QString(), QStringLiteral("1a2.3"), QStringLiteral("12.3")},
        {itNone, QString(), QStringLiteral("[a]"), QStringLiteral("[a]")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed.toStdString());
        TfrmSaveLayout form;
        form.InputType = c.Type;
        form.InvalidChar = c.Invalid;
        Type(form.edtText, c.Typed);
        EXPECT_EQ(form.edtText->text(), c.Kept);
    }
}

TEST_F(LayoutDialogs, SaveLayoutOkChecksTheEntry)
{
    TMessageRecorder messages;
    struct TCase {
        QString Entry;
        QString Message;
        int Result;
    };
    const TCase cases[] = {
        {QStringLiteral("   "), QStringLiteral("输入内容不能为空！"), 0},
        {QStringLiteral("a:b"), QStringLiteral("文件名中不能包含下列任何字符之一：\r\\ / : * ? \" < > |"), 0},
        // The key filter refuses a bracket, the OK check does not.
        {QStringLiteral(" a[b] "), QString(), mrOk},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Entry.toStdString());
        messages.Texts.clear();
        TfrmSaveLayout form;
        form.InitData(QStringLiteral("保存布局"), QStringLiteral("请输入布局名称："), QString());
        form.InputType = itFileName;
        // setText does not go through the key filter, so "a:b" reaches the OK check, as pasted or
        // preset text could.
        form.edtText->setText(c.Entry);
        QTest::keyClick(form.edtText, Qt::Key_Return);
        EXPECT_EQ(messages.Texts, c.Message.isEmpty() ? QStringList() : QStringList{c.Message});
        EXPECT_EQ(form.result(), c.Result);
        if (c.Result == mrOk) {
            // The accepted text is written back trimmed into the edit: " a[b] " turns into "a[b]".
            EXPECT_EQ(form.edtText->text(), QStringLiteral("a[b]"));
        }
    }

    // A layout of that name directly in the layout folder is overwritten only on Yes.
    testsupport::WriteFileBytes(docking::LayoutRootFolder() + QStringLiteral("top.cfg"), "top");
    messages.Texts.clear();
    messages.Answer = mrNo;
    TfrmSaveLayout form;
    form.InputType = itFileName;
    // Typed without an extension, yet it meets top.cfg, so the check adds the extension itself.
    form.edtText->setText(QStringLiteral("top"));
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_EQ(messages.Texts, QStringList{QStringLiteral("相同名称的布局文件已存在，是否覆盖？")});
    EXPECT_EQ(form.result(), 0);
    // After the No the form is still usable, and Escape gives mrCancel, which is distinct from the
    // 0 of a form nobody has closed.
    QTest::keyClick(form.edtText, Qt::Key_Escape);
    EXPECT_EQ(form.result(), mrCancel);
}

TEST_F(LayoutDialogs, SavingUnderAnExistingNameAndAnsweringNoLeavesTheFile)
{
    TMessageRecorder messages;
    messages.Answer = mrNo;
    QString caption, prompt;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TfrmSaveLayout*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        caption = form->windowTitle();
        prompt = form->lblPrompt->text();
        QTest::keyClicks(form->edtText, QStringLiteral(" mine"));
        QTest::keyClick(form->edtText, Qt::Key_Return);
    });
    SaveLayoutCommand(docking, nullptr);
    EXPECT_EQ(caption, QStringLiteral("保存布局"));
    EXPECT_EQ(prompt, QStringLiteral("请输入布局名称："));
    // This question differs from the one the dialog asks. No mine.cfg lies directly in the layout
    // folder, so the dialog accepts the name, and the question comes from the command, which finds
    // the file in the user's group.
    EXPECT_EQ(messages.Texts, QStringList{QStringLiteral("已存在该文件，是否覆盖？")});
    EXPECT_EQ(testsupport::ReadFileBytes(LayoutPath(UserGroup, QStringLiteral("mine"))), QByteArray("user mine"));
}

TEST_F(LayoutDialogs, ChosenLayoutBecomesTheStartLayoutWhenThereIsNone)
{
    testsupport::WriteFileBytes(docking::VersionFile(),
                                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root DefLayout=\"\"><DockingVer Ver=\"1.00.0006\"/></Root>\n");
    TMessageRecorder messages;
    messages.Answer = mrYes;
    // LayoutAdminCommand runs its dialog modally, so the choice is queued beforehand and made from
    // inside the dialog's loop. The lambda refers to locals of the test, which are still alive
    // because the command returns only after the dialog has closed.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TfrmManageLayout*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        Select(*form, UserGroup, QStringLiteral("mine"));
        form->actLoad->trigger();
    });
    LayoutAdminCommand(docking, nullptr, nullptr);
    // SetUp creates no start layout file, so the command makes one from the layout just loaded and
    // records it as the default.
    EXPECT_EQ(testsupport::ReadFileBytes(docking::StartLayoutFile()), QByteArray("user mine"));
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(testsupport::ReadFileBytes(docking::VersionFile())));
    EXPECT_EQ(doc.documentElement().attribute(QStringLiteral("DefLayout")), QStringLiteral("自定义界面分辨率\\mine.cfg"));
    // The name keeps its extension, so the layout stays protected from deletion.
    EXPECT_EQ(CurrentLayoutName(), QStringLiteral("mine.cfg"));

    // With a start layout in place it is left alone.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TfrmManageLayout*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        // A layout with other contents is chosen this time; had the start file been replaced, it
        // would read "system 1024".
        Select(*form, SystemGroup, QStringLiteral("1024 x 768"));
        form->actLoad->trigger();
    });
    LayoutAdminCommand(docking, nullptr, nullptr);
    EXPECT_EQ(testsupport::ReadFileBytes(docking::StartLayoutFile()), QByteArray("user mine"));
}
