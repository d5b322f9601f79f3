// The six small project dialogs as a user works them: typed entries, the checks in their
// order with their messages and focus, what each writes only on OK, and the modal results.
#include "BusiModel/foundation/crypto/unCaPrjPassword.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaPrjSetting.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/unValidFileName.h"
#include "BusiModel/project/unCaProject.h"
#include "ShellFormsTestSupport.h"
#include "Shell/forms/fmPrjDefParam.h"
#include "Shell/forms/fmPrjUnits.h"
#include "Shell/forms/fmSaveAs.h"
#include "Shell/forms/fmSetPassWord.h"
#include "Shell/forms/fmUnZipJob.h"
#include "Shell/forms/fmUpgradeTooltip.h"
#include "TestSupport.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QString U(const char* AText) { return QString::fromUtf8(AText); }

// Shows the dialog modally; AUser works it once it is on screen. The modal result.
int RunModal(QDialog& ADialog, const std::function<void()>& AUser)
{
    // exec blocks, so the user's steps are queued first and run inside the dialog's own event
    // loop. They must end by closing the dialog, or exec never returns. The dialog is also the
    // timer's context, so the call is dropped if the dialog is gone.
    QTimer::singleShot(0, &ADialog, [&ADialog, AUser] {
        // Focus and key handling depend on the active window, so the steps wait for it.
        ADialog.activateWindow();
        (void)QTest::qWaitForWindowActive(&ADialog);
        AUser();
    });
    return ADialog.exec();
}

void ShowActive(QDialog& ADialog)
{
    // Shows the dialog without blocking, for tests that press OK several times and look at the
    // dialog after each refusal.
    ADialog.show();
    ADialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&ADialog));
}

void Type(QLineEdit* AEdit, const QString& AText)
{
    // Old text is removed first, because keyClicks adds to what is there. Typing by key sends the
    // text through the edit's own input handling, which setText would bypass.
    AEdit->clear();
    QTest::keyClicks(AEdit, AText);
}

// Points the application path at an empty temporary folder and answers message boxes for as long
// as the test lives, so that no dialog waits for a real user.
class SmallDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // The former path is kept so that TearDown can put it back for other tests in the same
        // process.
        FOldAppPath = AppPath();
        SetAppPath(IncludeTrailingPathDelimiter(FDir.path()));
        // SysDataPath depends on the application path, so the folder can be created only after the
        // path is set.
        ASSERT_TRUE(QDir().mkpath(SysDataPath()));
        FWork = IncludeTrailingPathDelimiter(FDir.filePath(QStringLiteral("工作")));
        // This subfolder stands for an existing project and is what the duplicate name check in
        // Save As runs into.
        ASSERT_TRUE(QDir().mkpath(FWork + QStringLiteral("旧工程")));
    }
    void TearDown() override { SetAppPath(FOldAppPath); }

    QTemporaryDir FDir;
    QString FOldAppPath;
    QString FWork;
    TMessageRecorder FMessages;
};

TEST(ValidFileNameTest, TheNineCharactersAndNamesOfDotsAreRefused)
{
    // A name made up of dots alone is refused, but a single other character, even the space in ".
    // .", makes it valid. The empty name is refused as well.
    struct {
        const char* Name;
        bool Valid;
    } const cases[] = {
        {"", false},   {".", false},  {"...", false},  {"a.b", true},  {"a b", true},   {"工程1", true},
        {"a\\b", false}, {"a/b", false}, {"a:b", false}, {"a*b", false}, {"a?b", false}, {"a\"b", false},
        {"a<b", false}, {"a>b", false}, {"a|b", false}, {". .", true},
        // A character whose second byte in code page 936 is "\" (0x5C) is no separator.
        {"\xe4\xb9\x97", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidFileName(U(c.Name)), c.Valid) << c.Name;
    // Guards the last case above: if the conversion did not give a backslash as the second byte,
    // that case would pass without testing anything.
    EXPECT_EQ(StringToAnsi(U("\xe4\xb9\x97")).at(1), '\\') << "the fixture's character must end in 0x5C";
}

TEST_F(SmallDialogsTest, SaveAsChecksTheNameAndFolderInOrderWithFocus)
{
    TCaWorkDirReader reader;
    // WorkDirList hands out the reader's own list, so the assignment replaces what the dialog will
    // offer.
    reader.WorkDirList() = QStringList({FWork});
    TfrmSaveAs dlg(&reader);
    EXPECT_EQ(dlg.windowTitle(), U("另存为"));
    ShowActive(dlg);
    // The entries follow the order of the checks: blank, forbidden character, dots only, and last
    // a name that already exists as a folder in the chosen directory.
    struct {
        const char* Name;
        const char* Message;
    } const cases[] = {
        {"  ", "请填写工程名称！"},
        {"a|b", "工程名称中不能含有非法字符！"},
        {"...", "工程名称中不能含有非法字符！"},
        {"旧工程", "工程已存在，工程名称不能重复！"},
    };
    for (const auto& c : cases) {
        FMessages.Texts.clear();
        dlg.edtNewPrjName->clear();
        // Simulated keys are used for ASCII entries only, and the Chinese name is set directly.
        if (U(c.Name).at(0).unicode() < 0x80)
            QTest::keyClicks(dlg.edtNewPrjName, U(c.Name));
        else
            dlg.edtNewPrjName->setText(U(c.Name));
        // The focus is moved away first, so finding it in the name box afterwards proves that the
        // dialog put it there.
        dlg.cbWorkDirList->setFocus();
        QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
        EXPECT_EQ(FMessages.Texts, QStringList({U(c.Message)})) << c.Name;
        EXPECT_EQ(QApplication::focusWidget(), dlg.edtNewPrjName) << c.Name;
        EXPECT_TRUE(dlg.isVisible()) << c.Name;
    }
    // No folder: the focus goes to the box.
    FMessages.Texts.clear();
    // The box is made editable because its list holds a real folder, and an empty choice could not
    // be reached otherwise.
    dlg.cbWorkDirList->setEditable(true);
    dlg.cbWorkDirList->setEditText(QString());
    Type(dlg.edtNewPrjName, QStringLiteral("New"));
    QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
    EXPECT_EQ(FMessages.Texts, QStringList({U("请选择工作目录！")}));
    EXPECT_EQ(QApplication::focusWidget(), dlg.cbWorkDirList);
    EXPECT_FALSE(QFileInfo::exists(TCaWorkDirReader::FileName())) << "nothing is saved before OK";
}

TEST_F(SmallDialogsTest, SaveAsAnswersTheTrimmedNameAndTheFolderAndSavesTheReaderOnOk)
{
    TCaWorkDirReader reader;
    reader.WorkDirList() = QStringList({FWork});
    TfrmSaveAs dlg(&reader);
    const QString browsed = FDir.filePath(QStringLiteral("别处"));
    ASSERT_TRUE(QDir().mkpath(browsed));
    QStringList asked;
    // Stands in for the system's folder dialog. It records the title and the start folder and
    // always answers with the same directory.
    dlg.FolderDialog = [&](const QString& ATitle, const QString& AStart) {
        asked << ATitle + QLatin1Char('|') + AStart;
        return browsed;
    };
    const int result = RunModal(dlg, [&] {
        // The second click shows that browsing starts from the folder chosen before, now with a
        // separator at its end. The first click starts from the work directory.
        QTest::mouseClick(dlg.BtnSearch, Qt::LeftButton);
        QTest::mouseClick(dlg.BtnSearch, Qt::LeftButton);
        testsupport::SaveWidgetScreenshot(dlg, QStringLiteral("save_as.png"));
        Type(dlg.edtNewPrjName, QStringLiteral("  New  "));
        QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_TRUE(FMessages.Texts.isEmpty()) << FMessages.Texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(asked, QStringList({U("请选择目录|") + FWork, U("请选择目录|") + browsed + QLatin1Char('/')}));
    // A folder browsed twice is listed twice, at the top.
    const QString folder = browsed + QLatin1Char('/');
    EXPECT_EQ(reader.WorkDirList(), QStringList({folder, folder, FWork}));
    EXPECT_EQ(dlg.cbWorkDirList->count(), 3);
    // The spaces typed around the name are gone, so callers get the trimmed name.
    EXPECT_EQ(dlg.NewPrjName(), QStringLiteral("New"));
    EXPECT_EQ(dlg.NewPrjPath(), folder);
    // A new reader loads its list from the saved file, which shows that OK stored the folders and
    // not just changed them in memory.
    TCaWorkDirReader reread;
    EXPECT_EQ(reread.WorkDirList(), QStringList({folder, folder, FWork}));
}

TEST_F(SmallDialogsTest, SaveAsCancelSavesNothingAndAnEmptyListOffersTheDefaultFolder)
{
    TCaWorkDirReader reader;
    reader.WorkDirList().clear();
    TfrmSaveAs dlg(&reader);
    ASSERT_EQ(dlg.cbWorkDirList->count(), 1);
    // The default folder is offered in the box only. It never enters the reader's list, which at
    // the end holds just the browsed folder.
    EXPECT_EQ(dlg.cbWorkDirList->currentText(), reader.DefaultWorkDir());
    dlg.FolderDialog = [&](const QString&, const QString&) { return FWork; };
    const int result = RunModal(dlg, [&] {
        QTest::mouseClick(dlg.BtnSearch, Qt::LeftButton);
        // Escape must count as cancel and give mrCancel.
        QTest::keyClick(&dlg, Qt::Key_Escape);
    });
    EXPECT_EQ(result, mrCancel);
    // The browsed folder stays in the shared list in memory, unsaved.
    EXPECT_EQ(reader.WorkDirList(), QStringList({FWork}));
    EXPECT_FALSE(QFileInfo::exists(TCaWorkDirReader::FileName()));
}

TEST_F(SmallDialogsTest, UnitsSelectsTheGivenUnitAndAnswersTheChosenOne)
{
    TfrmPrjUnits dlg;
    EXPECT_EQ(dlg.windowTitle(), U("工程单位"));
    ASSERT_EQ(dlg.cmbUnits->count(), 3);
    EXPECT_EQ(dlg.cmbUnits->itemText(0), U("毫米"));
    EXPECT_EQ(dlg.cmbUnits->itemText(1), U("厘米"));
    EXPECT_EQ(dlg.cmbUnits->itemText(2), U("米"));
    dlg.InitUnit(U("厘米"));
    EXPECT_EQ(dlg.cmbUnits->currentText(), U("厘米"));
    const int result = RunModal(dlg, [&] {
        dlg.cmbUnits->setFocus();
        // One step down from the second entry reaches the third, so the answer below is metres and
        // not the unit given to InitUnit.
        QTest::keyClick(dlg.cmbUnits, Qt::Key_Down);
        testsupport::SaveWidgetScreenshot(dlg, QStringLiteral("prj_units.png"));
        QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(dlg.Units(), U("米"));

    TfrmPrjUnits cancelled;
    cancelled.InitUnit(U("毫米"));
    EXPECT_EQ(RunModal(cancelled, [&] { QTest::mouseClick(cancelled.btnCancel, Qt::LeftButton); }), mrCancel);
    // Units is filled by OK alone. After a cancel it is empty even though InitUnit had selected a
    // unit, so the modal result has to be checked before the unit is used.
    EXPECT_TRUE(cancelled.Units().isEmpty());
}

// Adds a project that the dialogs of one test share, so the password set through the first is the
// old password of the next.
class SetPassWordTest : public SmallDialogsTest {
protected:
    void OkWith(TfrmSetPassWord& ADialog, const QString& AOld, const QString& ANew, const QString& AConfirm)
    {
        FMessages.Texts.clear();
        // The old password box is disabled while the project has no password, and then it is left
        // alone.
        if (ADialog.edtOldPW->isEnabled())
            Type(ADialog.edtOldPW, AOld);
        Type(ADialog.edtText1, ANew);
        Type(ADialog.edtText2, AConfirm);
        QTest::mouseClick(ADialog.btnOk, Qt::LeftButton);
    }
    TCaProject FPrj;
};

TEST_F(SetPassWordTest, WithoutAPasswordTheTopPanelIsHiddenAndClearingIsDisabled)
{
    // This dialog is never given a project and so keeps its full height, the measure for the 41
    // pixels lost with the hidden top panel.
    TfrmSetPassWord withPassword;
    const int fullHeight = withPassword.height();
    TfrmSetPassWord dlg;
    dlg.InitData(&FPrj);
    EXPECT_EQ(dlg.windowTitle(), U("设置密码  (当前工程未加密)"));
    EXPECT_FALSE(dlg.btnClearPaaword->isEnabled());
    EXPECT_FALSE(dlg.edtOldPW->isEnabled());
    EXPECT_EQ(dlg.height(), fullHeight - 41);
    EXPECT_EQ(dlg.edtText1->echoMode(), QLineEdit::Password);
    ShowActive(dlg);
    EXPECT_FALSE(dlg.pnlTop->isVisible());
    testsupport::SaveWidgetScreenshot(dlg, QStringLiteral("set_password_none.png"));

    // The checks in their order; the dialog stays open after each.
    struct {
        const char* New;
        const char* Confirm;
        const char* Message;
    } const cases[] = {
        {"", "x", "请输入新密码"},
        {"x", "", "请输入确认新密码"},
        {"12345678901", "12345678901", "密码长度过长，请重新输入！"},
        {"abc", "1234567890a", "密码长度过长，请重新输入！"},
        {"abc", "ABC", "两次输入的新密码不一致"},
    };
    for (const auto& c : cases) {
        OkWith(dlg, QString(), U(c.New), U(c.Confirm));
        EXPECT_EQ(FMessages.Texts, QStringList({U(c.Message)})) << c.New << "/" << c.Confirm;
        EXPECT_TRUE(dlg.isVisible());
        // A refused entry must leave the project alone, both its password and its changed flag.
        EXPECT_TRUE(FPrj.PrjPassword.isEmpty());
        EXPECT_FALSE(FPrj.GetDirty());
    }
    // Ten characters are accepted.
    OkWith(dlg, QString(), QStringLiteral("1234567890"), QStringLiteral("1234567890"));
    EXPECT_TRUE(FMessages.Texts.isEmpty());
    // The dialog was opened without exec, so the outcome is read from result() after the click.
    EXPECT_EQ(dlg.result(), mrOk);
    // The project keeps the digest and not the typed text.
    EXPECT_EQ(FPrj.PrjPassword, ProjectPasswordDigest(QStringLiteral("1234567890")));
    EXPECT_TRUE(FPrj.GetDirty());
}

TEST_F(SetPassWordTest, TheStoredDigestIsBase64OfMd5AndTheOldPasswordIgnoresItsLetterCase)
{
    TfrmSetPassWord first;
    first.InitData(&FPrj);
    EXPECT_EQ(RunModal(first, [&] { OkWith(first, QString(), QStringLiteral("abc"), QStringLiteral("abc")); }), mrOk);
    EXPECT_EQ(FPrj.PrjPassword, QStringLiteral("kAHHuPzBC9QOgt10VAS/im=="));

    // The stored digest written in other letter case still matches the right old password.
    FPrj.PrjPassword = FPrj.PrjPassword.toLower();
    // The first dialog marked the project as changed. The flag is reset so that the two refusals
    // below can show that they do not set it.
    FPrj.SetDirty(false);
    TfrmSetPassWord dlg;
    dlg.InitData(&FPrj);
    EXPECT_EQ(dlg.windowTitle(), U("设置密码  (当前工程已加密)"));
    EXPECT_TRUE(dlg.btnClearPaaword->isEnabled());
    ShowActive(dlg);
    EXPECT_TRUE(dlg.pnlTop->isVisible());
    testsupport::SaveWidgetScreenshot(dlg, QStringLiteral("set_password.png"));
    OkWith(dlg, QStringLiteral("abd"), QStringLiteral("new"), QStringLiteral("new"));
    EXPECT_EQ(FMessages.Texts, QStringList({U("原密码不正确，请重新输入！")}));
    FMessages.Texts.clear();
    // Clearing asks for the right old password too, and the wrong one is still in its box from the
    // attempt before.
    QTest::mouseClick(dlg.btnClearPaaword, Qt::LeftButton);
    EXPECT_EQ(FMessages.Texts, QStringList({U("原密码不正确，请重新输入！")}));
    EXPECT_FALSE(FPrj.GetDirty());
    OkWith(dlg, QStringLiteral("abc"), QStringLiteral("new"), QStringLiteral("new"));
    EXPECT_TRUE(FMessages.Texts.isEmpty());
    EXPECT_EQ(FPrj.PrjPassword, ProjectPasswordDigest(QStringLiteral("new")));

    // Clearing with the right old password.
    TfrmSetPassWord clear;
    clear.InitData(&FPrj);
    const int result = RunModal(clear, [&] {
        Type(clear.edtOldPW, QStringLiteral("new"));
        // The new password box is filled without a confirmation. Clearing must ignore that and
        // empty the box instead of reporting a mismatch.
        Type(clear.edtText1, QStringLiteral("x"));
        QTest::mouseClick(clear.btnClearPaaword, Qt::LeftButton);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_TRUE(FPrj.PrjPassword.isEmpty());
    EXPECT_TRUE(clear.edtText1->text().isEmpty());
    EXPECT_TRUE(FPrj.GetDirty());
}

TEST_F(SmallDialogsTest, UnZipJobTestsOnlyTheNineCharacters)
{
    TfrmUnZipJob dlg;
    EXPECT_EQ(dlg.windowTitle(), U("工程名称"));
    // The caller may replace the title and the label, which lets the same dialog ask for other
    // names.
    dlg.setWindowTitle(U("解压工程"));
    dlg.SetLabelCaption(U("文件名称"));
    EXPECT_EQ(dlg.LabelCaption(), U("文件名称"));
    ShowActive(dlg);
    // Spaces alone count as empty. " x|" shows that a forbidden character is found behind a
    // leading space as well.
    struct {
        const char* Entry;
        const char* Message;
    } const cases[] = {
        {"   ", "文件名不能为空，请重输！"},
        {"a:b", "文件名中不能包含下列任何字符之一：\r\\ / : * ? \" < > |！"},
        {" x|", "文件名中不能包含下列任何字符之一：\r\\ / : * ? \" < > |！"},
    };
    for (const auto& c : cases) {
        FMessages.Texts.clear();
        Type(dlg.JobNameEdt, U(c.Entry));
        // As in the Save As test, the focus must have left the edit for its return to mean
        // anything.
        dlg.btn2->setFocus();
        QTest::mouseClick(dlg.btn1, Qt::LeftButton);
        EXPECT_EQ(FMessages.Texts, QStringList({U(c.Message)})) << c.Entry;
        EXPECT_EQ(QApplication::focusWidget(), dlg.JobNameEdt);
        EXPECT_TRUE(dlg.isVisible());
    }
    // The dialog is still open from the refusals above and is hidden so that exec can show it
    // again as modal.
    dlg.hide();
    FMessages.Texts.clear();
    const int result = RunModal(dlg, [&] {
        // A name of dots passes here, although Save As refuses it, and its spaces are trimmed.
        // Return in the edit works like a click on OK.
        Type(dlg.JobNameEdt, QStringLiteral(" ... "));
        testsupport::SaveWidgetScreenshot(dlg, QStringLiteral("unzip_job.png"));
        QTest::keyClick(dlg.JobNameEdt, Qt::Key_Return);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_TRUE(FMessages.Texts.isEmpty());
    EXPECT_EQ(dlg.AText(), QStringLiteral("..."));
}

TEST_F(SmallDialogsTest, PrjDefParamWritesTheOptionOnlyOnOk)
{
    TfrmPrjDefParam none;
    // Without a project the dialog refuses to start instead of showing a default.
    EXPECT_FALSE(none.InitData(nullptr));

    const QString folder = IncludeTrailingPathDelimiter(FDir.filePath(QStringLiteral("工程")));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString ini = folder + QStringLiteral("工程设置.ini");
    // An unrelated section is written first, so the byte comparison after the cancel shows that
    // the file was not even rewritten.
    testsupport::WriteFileBytes(ini, QByteArray("[Other]\r\nA=1\r\n"));
    TCaProject prj;
    // The project looks for its settings file in this folder, so the path has to be set before
    // GetPrjSetting.
    prj.SetLoadSavePath(folder);
    prj.SetSaveDirName(QStringLiteral("x"));
    ASSERT_TRUE(prj.GetPrjSetting());

    TfrmPrjDefParam cancelled;
    ASSERT_TRUE(cancelled.InitData(&prj));
    EXPECT_TRUE(cancelled.ckbDisplayZero->isChecked()) << "true by default";
    EXPECT_EQ(RunModal(cancelled, [&] {
        // The box is toggled before the cancel, so there is a change that could be written by
        // mistake.
        QTest::mouseClick(cancelled.ckbDisplayZero, Qt::LeftButton);
        QTest::mouseClick(cancelled.btnCancel, Qt::LeftButton);
    }), mrCancel);
    EXPECT_EQ(testsupport::ReadFileBytes(ini), QByteArray("[Other]\r\nA=1\r\n"));

    TfrmPrjDefParam dlg;
    ASSERT_TRUE(dlg.InitData(&prj));
    EXPECT_EQ(dlg.windowTitle(), U("工程结果设置"));
    EXPECT_EQ(RunModal(dlg, [&] {
        QTest::mouseClick(dlg.ckbDisplayZero, Qt::LeftButton);
        testsupport::SaveWidgetScreenshot(dlg, QStringLiteral("prj_def_param.png"));
        QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
    }), mrOk);
    TCaPrjSetting reread(ini);
    // The variable starts as true, the same as the dialog's default, so a false afterwards can
    // only have come from the file.
    QVariant value(true);
    reread.ReadValue(DisplayZeroSection, DisplayZeroKey, value);
    EXPECT_FALSE(value.toBool());
    // A new dialog on the same project must show the saved choice and no longer the default.
    TfrmPrjDefParam again;
    ASSERT_TRUE(again.InitData(&prj));
    EXPECT_FALSE(again.ckbDisplayZero->isChecked());
}

TEST_F(SmallDialogsTest, UpgradeQuestionShowsFiveLinesAndAnswersYesOrCancel)
{
    TfrmUpgradeTooltip dlg;
    EXPECT_EQ(dlg.windowTitle(), U("询问"));
    EXPECT_EQ(dlg.lblRepeatMsg->text(),
              U("您当前打开的是旧版本工程，\r\n升级工程构件后才能正常使用，\r\n升级后部分构件需要重新套清单定额，\r\n"
                "升级后的工程无法在低版本软件打开，\r\n是否升级？"));
    EXPECT_FALSE(dlg.UpgradeAndSave());
    // Both upgrade buttons end with mrYes, so the result alone does not tell them apart.
    // UpgradeAndSave is true only after the button that also saves.
    EXPECT_EQ(RunModal(dlg, [&] {
        testsupport::SaveWidgetScreenshot(dlg, QStringLiteral("upgrade_tooltip.png"));
        QTest::mouseClick(dlg.btnUpgradeAndSave, Qt::LeftButton);
    }), mrYes);
    EXPECT_TRUE(dlg.UpgradeAndSave());

    TfrmUpgradeTooltip plain;
    EXPECT_EQ(RunModal(plain, [&] { QTest::mouseClick(plain.btnUpgrade, Qt::LeftButton); }), mrYes);
    EXPECT_FALSE(plain.UpgradeAndSave());
    TfrmUpgradeTooltip esc;
    // Escape refuses the upgrade: it gives mrCancel and leaves UpgradeAndSave false.
    EXPECT_EQ(RunModal(esc, [&] { QTest::keyClick(&esc, Qt::Key_Escape); }), mrCancel);
    EXPECT_FALSE(esc.UpgradeAndSave());
}

} // namespace
