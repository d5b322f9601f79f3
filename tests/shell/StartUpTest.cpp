// The program as main starts it: the forms made in their order, docked and wired, the file
// types registered at the first showing, the close question, the swallowed keys, and the
// texts of the message dialogs.
#include "BusiModel/foundation/ui/unMessageFormEx.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/forms/unFrmCompSubtotal.h"
#include "BusiModel/systems/ui/unFrmLoop.h"
#include "BusiModel/foundation/unCaPanelProgress.h"
#include "BusiModel/quantities/unCaSubTotalTreeView.h"
#include "CommForm/CircleBar.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include "Forms/checks/unFrmCheckForms.h"
#include "Forms/component_forms/unFrmCompInputParamEdit.h"
#include "Forms/component_forms/unFrmCurSysLoop.h"
#include "Forms/reports/unDmPrint.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include "Forms/library_forms/unFrmLibraryPanels.h"
#include "Platform/unNamedMutex.h"
#include "Platform/unRegistry.h"
#include "Platform/unServiceControl.h"
#include "Platform/unShell.h"
#include "Shell/docking/fmNavigator.h"
#include "Shell/docking/fmUpperAndLowerFrame.h"
#include "Shell/docking/unCaDockController.h"
#include "Shell/fmShellPanels.h"
#include "Shell/unCaApplication.h"
#include "Shell/unCaStartUp.h"
#include "Shell/unDesktopFileTypes.h"
#include "Shell/unShellForms.h"
#include "ShellTestSupport.h"
#include <QCursor>
#include <QDockWidget>
#include <QFile>
#include <QFrame>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace shelltest;

namespace {

// The user's folders of one test: configuration, data and run-time files.
class TUserFolders {
public:
    // Points the three XDG variables at subfolders of a temporary folder, so that what a test
    // registers or locks stays out of the real user's folders.
    TUserFolders()
    {
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
            // qgetenv returns a null array for an unset variable and an empty one for a variable
            // set to nothing. The destructor relies on that difference.
            FOld.append({name, qgetenv(name)});
            const QString sub = FDir.filePath(QString::fromLatin1(name));
            QDir().mkpath(sub);
            // The run-time folder has to be accessible to its owner alone, as the XDG rules
            // demand.
            QFile::setPermissions(sub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv(name, sub.toLocal8Bit());
        }
    }
    // The body runs before the members are destroyed, so the variables point back to their old
    // values before the temporary folder is deleted. A variable that was unset is unset again, not
    // left empty.
    ~TUserFolders()
    {
        for (const auto& [name, value] : FOld)
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
    }
    QString Path(const char* AName) const { return FDir.filePath(QString::fromLatin1(AName)); }

private:
    QTemporaryDir FDir;
    QList<std::pair<const char*, QByteArray>> FOld;
};

// Runs the start-up and shutdown inside the test process, with folders of its own per test.
// Message boxes are answered from Answer and their texts collected in Messages.
class StartUpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterAllClasses(); }
    void SetUp() override
    {
        // Answer is read when a box comes up, so a test can change it between two closings.
        SetMessageDlgHook([this](const QString& text, TMsgDlgType, TMsgDlgButtons) {
            Messages << text;
            return Answer;
        });
        // The report module reads its dictionary at start-up, as from a seeded data folder.
        const QString lib = TdmPrint::TemplateLibraryPath();
        // QFile::copy does not overwrite, so a dictionary already in place stays and the failed
        // copy is of no consequence.
        if (QDir::isAbsolutePath(lib) && QDir().mkpath(lib))
            QFile::copy(testsupport::DataDir() + QStringLiteral("/报表/打印模板库/Print.dict"), lib + QStringLiteral("Print.dict"));
    }
    void TearDown() override
    {
        // Some tests have already ended the program themselves, so EndProgram has to accept a
        // second call on the same State. It comes before the project is freed, as the forms may
        // still be bound to it.
        EndProgram(State);
        SetDocProject(nullptr);
        Prj.reset();
        SetMessageDlgHook(nullptr);
        ActionStateEnabled = false;
    }
    // Valid only between StartProgram and EndProgram; before and after there is no window to
    // dereference.
    TfrmMain& Win() { return *State.MainForm; }
    QString HkcrValue(const QString& AKey)
    {
        platform::TRegistry reg(platform::HKEY_CLASSES_ROOT);
        return reg.OpenKey(AKey, false) ? reg.ReadString(QString()) : QStringLiteral("<none>");
    }

    // Declared first, so the variables are redirected before State is constructed and restored
    // after it is destroyed.
    TUserFolders Folders;
    TCaProgramState State;
    std::unique_ptr<TCaProject> Prj;
    QStringList Messages;
    qint32 Answer = mrOk;
};

}

// The page gets its project through HandProjectToPanels and loses it through
// BindCompSubtotal(nullptr); its filter action is enabled just while a project is bound.
TEST_F(StartUpTest, TheSubtotalPageIsBoundToTheProjectAndHearsItsProgress)
{
    StartProgram(State);
    TfrmCompSubtotal* page = Win().FCompSubtotalForm;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ImageForm(), static_cast<IImageForm*>(Win().FImageForm));
    EXPECT_NE(page->NoteImageForm(), nullptr);
    Prj = std::make_unique<TCaProject>();
    Win().HandProjectToPanels(Prj.get());
    EXPECT_EQ(page->Project(), Prj.get());
    EXPECT_TRUE(page->actFilter->isEnabled());
    // The main window relays a build's progress to the page and rests the gate at -1.
    SubTotalProgressCounter.store(0);
    // sendEvent delivers at once, so the next lines can check the result without running the event
    // loop: the circle shows 40 and the counter has gone from 0 to -1.
    TCaPanelProgressEvent progress(PanelProgressEventType, SubTotalProgressPanel, 40);
    QCoreApplication::sendEvent(&Win(), &progress);
    EXPECT_EQ(page->CircleProgress()->Progress(), 40);
    EXPECT_EQ(SubTotalProgressCounter.load(), -1);
    Win().BindCompSubtotal(nullptr);
    EXPECT_EQ(page->Project(), nullptr);
    EXPECT_FALSE(page->actFilter->isEnabled());
}

// Covers the result of one start: the order the forms were made in, the dock or panel that holds
// them, their references to one another, and the clearing of two global form pointers at shutdown.
TEST_F(StartUpTest, TheFormsAreMadeInTheirOrderDockedAndWired)
{
    StartProgram(State);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Win()));

    QStringList made;
    for (const TfrmMain::TCreatedForm& f : Win().CreatedForms()) {
        ASSERT_TRUE(f.Form) << f.ClassName.toStdString();
        // Builds "class=caption", or the class alone when the caption is empty: the subtotal form
        // gives "TfrmCompSubtotal=构件小计", the navigator just "TfrmNavigator".
        made << (f.Form->windowTitle().isEmpty() ? f.ClassName : f.ClassName + QLatin1Char('=') + f.Form->windowTitle());
    }
    // Embedded forms give their caption up to the dock; those are named by class only.
    EXPECT_EQ(made, QStringList({"TfrmNavigator", "TfrmUpperAndLowerFrame", "TfrmImage", "TfrmPages", "TfrmBookmark",
                                 "TfrmOverview", "TfrmPrincipleImage", "TfrmCompSummaryList=汇总构件", "TfrmComponentSet",
                                 "TfrmCompSetPropShow", "TfrmCompInputParamEdit=构件布置参数",
                                 "TfrmCurSysLoop=当前系统编号", "TfrmLoop", "TfrmPrjQDDE=工程清单/定额", "TfrmEstimating",
                                 "TfrmComponentStore", "TfrmCompSubtotal=构件小计", "TfrmSelQDDE=选择清单/定额",
                                 "TfrmMainEquipment=主要设备选用表", "TfrmCheckRepeatCompSet=构件重叠检查",
                                 "TfrmCheckPointComp=孤立点构件检查", "TfrmCheckNonVerticalPipe=未生成立管的点构件检查",
                                 "TfrmCheckCorePipe=检查喷淋干管", "TfrmCheckUnDrawPointComp=CAD块上是否布置点构件检查",
                                 "TfrmCheckIsolatedLine=孤立线构件检查", "TfrmCompParamSetting=构件参数设置",
                                 "TfrmOneKeyIdentify=一键识别设备", "TfrmCheckCrash=碰撞检查",
                                 "TfrmComparisonOutcome=工程比对结果展示", "TfrmAnswerSetAndExport=标准答案设置与导出"}));

    TCaRibbon& ribbon = *Win().rbnMain;
    EXPECT_EQ(ribbon.TabCaption(ribbon.ActiveTab()), QStringLiteral("首页"));
    for (TCaRibbonGroup* group : ribbon.Groups(ribbon.TabIndexOf(QStringLiteral("系统维护")))) {
        if (group->Caption().compare(QStringLiteral("升级"), Qt::CaseInsensitive) == 0) {
            EXPECT_TRUE(group->isHidden());
        }
    }
    EXPECT_TRUE(Win().FindAction(QStringLiteral("actUpgradeComp"))) << "the upgrade stays reachable by its action";

    // Docked where the window puts them. The pages panel, docked last into the page-switch
    // dock, is taken by the navigator while the navigator's pages group is open.
    EXPECT_EQ(Win().FNavigatorForm->GetCurOpenedGroupIndex(), 0);
    EXPECT_TRUE(Win().FNavigatorForm->grpPages->isAncestorOf(Win().FPagesFormObj));
    EXPECT_FALSE(Win().FindDock(QStringLiteral("图纸"))->isAncestorOf(Win().FPagesFormObj));
    // isAncestorOf accepts any depth, so container widgets may lie between a dock and its form.
    EXPECT_TRUE(Win().ImageDock->isAncestorOf(Win().FImageForm));
    EXPECT_TRUE(Win().FindDock(QStringLiteral("书签"))->isAncestorOf(Win().FBookmarkForm));
    EXPECT_TRUE(Win().FindDock(QStringLiteral("构件库"))->isAncestorOf(Win().FComponentStoreForm));
    EXPECT_TRUE(Win().FindDock(QStringLiteral("系统编号"))->isAncestorOf(Win().FLoopForm));
    EXPECT_TRUE(Win().FindDock(QStringLiteral("导航栏"))->isAncestorOf(Win().FNavigatorForm));
    EXPECT_TRUE(Win().FindDock(QStringLiteral("工程构件"))->isAncestorOf(Win().FUpperAndLowerFrameForm));
    EXPECT_TRUE(Win().FUpperAndLowerFrameForm->pnlUpper->isAncestorOf(Win().FComponentSetFormObj));
    EXPECT_TRUE(Win().FUpperAndLowerFrameForm->pnlLower->isAncestorOf(Win().FComponentSetPropFormObj));
    for (const char* caption : {"书签", "图纸查看", "缩略图", "图纸切换"}) {
        // The captions are narrow literals in UTF-8, so they need fromUtf8; Latin-1 would garble
        // them and no dock would be found.
        QDockWidget* dock = Win().FindDock(QString::fromUtf8(caption));
        EXPECT_TRUE(Win().GetDockController()->IsAutoHide(dock)) << caption;
        EXPECT_EQ(Win().GetDockController()->AutoHideSide(dock), Qt::RightDockWidgetArea) << caption;
    }
    EXPECT_TRUE(Win().FCompSubtotalForm->isHidden()) << "a form not docked stays hidden";

    // Wired to one another.
    EXPECT_EQ(Win().FComponentSetFormObj->GetComponentSetPropForm(),
              static_cast<ICaFrmObserver*>(Win().FComponentSetPropFormObj));
    EXPECT_EQ(Win().FComponentSetFormObj->GetCompInputParamForm(), Win().FCompInputParamForm);
    EXPECT_EQ(Win().FBookmarkForm->GetImageDock(), Win().ImageDock);
    EXPECT_EQ(Win().FPagesFormObj->GetEstimatingForm(), static_cast<ICaFrmObserver*>(Win().FEstimatingForm));
    EXPECT_EQ(frmCompParamSetting->GetInputParamForm(), Win().FCompInputParamForm);
    EXPECT_EQ(frmCompParamSetting->GetCurSysLoop(), Win().FCurSysLoopForm);
    EXPECT_EQ(frmCheckCrash->GetImageFormRef(), static_cast<IImageForm*>(Win().FImageForm));
    EXPECT_EQ(Win().FrmCompParamSetting, frmCompParamSetting);
    EXPECT_EQ(Win().GetImageView()->GetWidget(), Win().FImageForm);
    // SetUp does not touch this flag, and TearDown resets it, so it is the start-up that has
    // raised it here.
    EXPECT_TRUE(ActionStateEnabled);

    const QString shot = testsupport::SaveWidgetScreenshot(Win(), QStringLiteral("startup_main_window.png"));
    EXPECT_FALSE(shot.isEmpty());

    // Ended here and not left to TearDown, so that the cleared pointers can still be checked.
    EndProgram(State);
    EXPECT_EQ(frmCompParamSetting, nullptr) << "the process-wide references are cleared at shutdown";
    EXPECT_EQ(frmCheckCrash, nullptr);
}

// Records the forms' destruction through their destroyed signals. The order is not the reverse of
// creation: the navigator is made first and goes sixteenth, while TfrmImage and TfrmPrjQDDE go
// last.
TEST_F(StartUpTest, ShutdownFreesTheFormsInItsOrderBeforeTheServices)
{
    StartProgram(State);
    // Shared with the lambdas, so the list stays alive as long as a form could still report to it.
    auto order = std::make_shared<QStringList>();
    for (const TfrmMain::TCreatedForm& f : Win().CreatedForms()) {
        // Copied now, because destroyed is emitted from QObject's destructor, when the form's own
        // class part is already gone, and the entry f belongs to the window being taken down.
        const QString name = f.ClassName;
        QObject::connect(f.Form, &QObject::destroyed, [order, name] { *order << name; });
    }
    EndProgram(State);
    EXPECT_EQ(*order, QStringList({"TfrmPages", "TfrmBookmark", "TfrmOverview", "TfrmPrincipleImage", "TfrmEstimating",
                                   "TfrmComponentStore", "TfrmComponentSet", "TfrmCompSummaryList", "TfrmCompSetPropShow",
                                   "TfrmCompInputParamEdit", "TfrmCurSysLoop", "TfrmCompParamSetting", "TfrmLoop",
                                   "TfrmCompSubtotal", "TfrmUpperAndLowerFrame", "TfrmNavigator", "TfrmOneKeyIdentify",
                                   "TfrmComparisonOutcome", "TfrmSelQDDE", "TfrmMainEquipment", "TfrmCheckRepeatCompSet",
                                   "TfrmCheckPointComp", "TfrmCheckNonVerticalPipe", "TfrmCheckCorePipe",
                                   "TfrmCheckUnDrawPointComp", "TfrmCheckIsolatedLine", "TfrmCheckCrash",
                                   "TfrmAnswerSetAndExport", "TfrmImage", "TfrmPrjQDDE"}));
    EXPECT_EQ(State.Mutex, nullptr);
    EXPECT_EQ(State.Print, nullptr);
}

TEST_F(StartUpTest, TheFirstShowingRegistersBothFileTypes)
{
    StartProgram(State);
    const QString program = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    // The lookup goes in two steps: the extension's key names a file class, and that class's key
    // holds the description, the icon and the open command.
    EXPECT_EQ(HkcrValue(QStringLiteral(".VRQ")), QStringLiteral("VRQFILE"));
    EXPECT_EQ(HkcrValue(QStringLiteral("VRQFILE")), QStringLiteral("Kelu安装工程压缩文件"));
    EXPECT_EQ(HkcrValue(QStringLiteral("VRQFILE\\DefaultIcon")), program + QStringLiteral(",2"));
    EXPECT_EQ(HkcrValue(QStringLiteral(".caf")), QStringLiteral("QRTEFILE"));
    EXPECT_EQ(HkcrValue(QStringLiteral("QRTEFILE")), QStringLiteral("Kelu安装工程主文件"));
    EXPECT_EQ(HkcrValue(QStringLiteral("QRTEFILE\\DefaultIcon")), program + QStringLiteral(",1"));
    // The program path is quoted because it may contain spaces; the placeholder after it is
    // written without quotes.
    EXPECT_EQ(HkcrValue(QStringLiteral("QRTEFILE\\shell\\open\\command")),
              QLatin1Char('"') + program + QStringLiteral("\" %1"));
    // The desktop's own association of both kinds.
    const QString mime = QString::fromUtf8(testsupport::ReadFileBytes(DesktopMimeFile(QStringLiteral("VRQFILE"))));
    EXPECT_TRUE(mime.contains(QStringLiteral("<glob pattern=\"*.VRQ\" case-sensitive=\"true\"/>"))) << mime.toStdString();
    const QString entry = QString::fromUtf8(testsupport::ReadFileBytes(DesktopEntryFile(QStringLiteral("QRTEFILE"))));
    EXPECT_TRUE(entry.contains(QStringLiteral("MimeType=application/x-qrtefile;"))) << entry.toStdString();
    EXPECT_TRUE(entry.contains(QStringLiteral("Exec=\"") + program + QStringLiteral("\" %f"))) << entry.toStdString();

    // A value changed in between is written again at the next start.
    EndProgram(State);
    {
        // The inner block closes the registry object before the value is read back and the program
        // starts again.
        platform::TRegistry reg(platform::HKEY_CLASSES_ROOT);
        ASSERT_TRUE(reg.OpenKey(QStringLiteral(".caf"), false));
        reg.WriteString(QString(), QStringLiteral("OtherFile"));
    }
    // Makes sure the foreign value was really stored; otherwise the check after the restart would
    // pass without proving a rewrite.
    EXPECT_EQ(HkcrValue(QStringLiteral(".caf")), QStringLiteral("OtherFile"));
    StartProgram(State);
    EXPECT_EQ(HkcrValue(QStringLiteral(".caf")), QStringLiteral("QRTEFILE"));
}

// The arguments are extension, file class, description, icon and program path. An empty class or
// icon has a fallback, while an empty program path or an extension without letters stops the
// registration altogether.
TEST_F(StartUpTest, RegisterFileTypeNormalisesTheExtensionAndNeedsAProgram)
{
    // "..x." loses its surplus dots and becomes ".x". The empty class name is then made from the
    // extension, giving "x_auto_file".
    TfrmMain::RegisterFileType(QStringLiteral("..x."), QString(), QStringLiteral("X files"), QString(),
                               QStringLiteral("/opt/p"));
    EXPECT_EQ(HkcrValue(QStringLiteral(".x")), QStringLiteral("x_auto_file"));
    EXPECT_EQ(HkcrValue(QStringLiteral("x_auto_file")), QStringLiteral("X files"));
    EXPECT_EQ(HkcrValue(QStringLiteral("x_auto_file\\DefaultIcon")), QStringLiteral("<none>")) << "no icon given";
    EXPECT_EQ(HkcrValue(QStringLiteral("x_auto_file\\shell\\open\\command")), QStringLiteral("\"/opt/p\" %1"));

    TfrmMain::RegisterFileType(QStringLiteral(".y"), QStringLiteral("YFILE"), QStringLiteral("Y"), QString(), QString());
    TfrmMain::RegisterFileType(QStringLiteral("..."), QStringLiteral("ZFILE"), QStringLiteral("Z"), QString(),
                               QStringLiteral("/opt/p"));
    EXPECT_EQ(HkcrValue(QStringLiteral(".y")), QStringLiteral("<none>")) << "an empty program path writes nothing";
    EXPECT_EQ(HkcrValue(QStringLiteral("YFILE")), QStringLiteral("<none>"));
    EXPECT_EQ(HkcrValue(QStringLiteral("ZFILE")), QStringLiteral("<none>")) << "an extension of dots writes nothing";
}

// Goes through no project, an unchanged project and a changed one, the last with Cancel, No and
// Yes in turn. After a closing that was accepted, StartProgram is called again on the same State,
// with no EndProgram between.
TEST_F(StartUpTest, ClosingAsksOnlyForAChangedProject)
{
    StartProgram(State);
    EXPECT_TRUE(Win().close());
    EXPECT_TRUE(Messages.isEmpty()) << "no project: no question: " << Messages.join(QLatin1Char('|')).toStdString();

    StartProgram(State);
    Prj = std::make_unique<TCaProject>();
    SetDocProject(Prj.get());
    EXPECT_TRUE(Win().close());
    EXPECT_TRUE(Messages.isEmpty()) << "an unchanged project: no question";

    StartProgram(State);
    Prj->SetDirty(true);
    int saves = 0;
    // The step tells the two kinds of saving apart: one reported save gives 1, two give 2, and an
    // unreported one adds 100.
    Win().OnSaveProject = [&saves](bool AReport) { saves += AReport ? 1 : 100; };
    Answer = mrCancel;
    // close() returns false when the window refuses the close event, so Cancel has to leave it
    // visible.
    EXPECT_FALSE(Win().close());
    EXPECT_TRUE(Win().isVisible());
    // Messages is not cleared between the steps, so this also shows that the two earlier closings
    // asked nothing.
    EXPECT_EQ(Messages, QStringList({"工程尚未保存，是否保存对工程的修改？"}));
    Answer = mrNo;
    EXPECT_TRUE(Win().close());
    EXPECT_EQ(saves, 0);

    // Answering No saved nothing, so the project is still dirty and the question comes again. The
    // handler was set on the earlier window and has to be set anew.
    StartProgram(State);
    Win().OnSaveProject = [&saves](bool AReport) { saves += AReport ? 1 : 100; };
    Answer = mrYes;
    EXPECT_TRUE(Win().close());
    EXPECT_EQ(saves, 1) << "Yes saves and reports";
}

// A filter on the image control counts the F1 presses that get as far as the control. Ctrl+F1 must
// be taken out before that point.
TEST_F(StartUpTest, CtrlF1ReachesNoControl)
{
    StartProgram(State);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Win()));
    QWidget* target = Win().FImageForm->Image;
    int f1 = 0;
    struct TSpy : QObject {
        int* Count;
        explicit TSpy(int* ACount) : Count(ACount) { }
        bool eventFilter(QObject*, QEvent* AEvent) override
        {
            if (AEvent->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_F1)
                ++*Count;
            // Returning false lets the event go on, so counting does not change what the control
            // receives.
            return false;
        }
    } spy(&f1);
    target->installEventFilter(&spy);
    QTest::keyClick(target, Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(f1, 0) << "Ctrl+F1 is swallowed";
    // The counter check: plain F1 does reach the filter, so the 0 above comes from the swallowing
    // and not from a spy that sees nothing.
    QTest::keyClick(target, Qt::Key_F1);
    EXPECT_EQ(f1, 1) << "F1 alone passes";
    target->removeEventFilter(&spy);
}

TEST_F(StartUpTest, AClosedModalDialogGivesTheImageControlTheFocus)
{
    StartProgram(State);
    Win().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Win()));
    QWidget* image = Win().FImageForm->Image;
    // A widget whose policy is NoFocus would not take part in keyboard focus; this makes the image
    // control a full candidate.
    image->setFocusPolicy(Qt::StrongFocus);
    QWidget* other = Win().FComponentSetFormObj->GetSetList();
    other->setFocus();
    // The focus has to be elsewhere first, or the final check would hold without the dialog having
    // done anything.
    ASSERT_EQ(Win().focusWidget(), other);
    QDialog dialog(&Win());
    // The timer fires inside the dialog's own event loop. Without it exec() would never return.
    QTimer::singleShot(0, &dialog, &QDialog::accept);
    dialog.exec();
    EXPECT_EQ(Win().focusWidget(), image);
}

// A Leave event on the parameter form is passed on to the floating window under two conditions
// tested here: that window is visible and the pointer is outside its frame.
TEST_F(StartUpTest, LeavingTheFloatingParameterWindowTellsIt)
{
    StartProgram(State);
    TfrmCompParamSetting* floating = frmCompParamSetting;
    ASSERT_NE(floating, nullptr);
    int told = 0;
    struct TSpy : QObject {
        int* Count;
        explicit TSpy(int* ACount) : Count(ACount) { }
        bool eventFilter(QObject*, QEvent* AEvent) override
        {
            // A custom event type, from the range Qt leaves to applications above QEvent::User.
            if (AEvent->type() == QEvent::Type(1127))
                ++*Count;
            return false;
        }
    } spy(&told);
    floating->installEventFilter(&spy);
    QWidget* inner = Win().FCompInputParamForm;
    // sendEvent delivers the Leave event at once; processEvents then handles what was posted in
    // answer, so the counter is final when the lambda returns.
    auto leave = [inner] {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(inner, &event);
        QCoreApplication::processEvents();
    };
    leave();
    EXPECT_EQ(told, 0) << "a hidden window is not told";

    floating->setGeometry(100, 100, 200, 200);
    floating->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(floating));
    // The check uses the real pointer position, so the cursor is moved and not just the event
    // sent.
    QCursor::setPos(floating->frameGeometry().center());
    leave();
    EXPECT_EQ(told, 0) << "the pointer is still over it";
    // For a frame without borders at (100, 100) sized 200 by 200, bottomRight() is (299, 299) and
    // the pointer lands at (349, 349), clear of the window.
    QCursor::setPos(floating->frameGeometry().bottomRight() + QPoint(50, 50));
    leave();
    EXPECT_EQ(told, 1);
    // The conditions on the floating window still hold here, so what keeps the count at 1 is that
    // the event went to another form.
    QEvent other(QEvent::Leave);
    QCoreApplication::sendEvent(Win().FImageForm, &other);
    QCoreApplication::processEvents();
    EXPECT_EQ(told, 1) << "leaving another window tells it nothing";
    floating->removeEventFilter(&spy);
}

TEST(DialogTexts, TheProgramsCaptionsReplaceThePlatformsOnes)
{
    // Has to run before the captions are read, as it is what puts the program's texts in place.
    InstallDialogTexts();
    struct TCase {
        TMsgDlgBtn Kind;
        const char* Caption;
    };
    // The letter after & is the button's keyboard shortcut, so the texts are compared with it
    // included.
    const TCase buttons[] = {{mbOK, "确定(&Y)"}, {mbCancel, "取消(&C)"}, {mbYes, "是(&Y)"}, {mbNo, "否(&N)"}, {mbAbort, "中止(&A)"}};
    for (const TCase& c : buttons)
        EXPECT_EQ(MsgDlgButtonCaption(c.Kind), QString::fromUtf8(c.Caption));
    EXPECT_EQ(MsgDlgCaption(mtWarning), QStringLiteral("警告！"));
    EXPECT_EQ(MsgDlgCaption(mtError), QStringLiteral("错误！"));
    EXPECT_EQ(MsgDlgCaption(mtInformation), QStringLiteral("信息"));
    EXPECT_EQ(MsgDlgCaption(mtConfirmation), QStringLiteral("询问"));

    // A real warning box shows them.
    auto form = CreateMessageFormEx(QStringLiteral("注意"), mtWarning, MsgDlgButtons({mbYes, mbNo}), mbYes, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("警告！"));
    // The button is found by its object name, which stays "Yes" whatever caption is shown.
    auto* yes = form->findChild<QPushButton*>(QStringLiteral("Yes"));
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(yes->text(), QStringLiteral("是(&Y)"));
    // Queued before ShowModal, which blocks; the click is carried out in its event loop and ends
    // it with mrYes.
    QTimer::singleShot(0, yes, &QPushButton::click);
    EXPECT_EQ(form->ShowModal(), int(mrYes));
}

// The named mutex counts its holders and does not exclude them: a second creation succeeds, and
// both holders have lock files of their own in the run-time folder.
TEST(RunningMutex, TwoHoldersOfTheNameRunAtOnce)
{
    // With a run-time folder of its own the test starts from 0 holders, even while the program is
    // running for the same user.
    TUserFolders folders;
    const QString name = QStringLiteral("QRTERunning");
    EXPECT_EQ(platform::NamedMutexHolders(name), 0);
    auto first = platform::CreateNamedMutex(name);
    auto second = platform::CreateNamedMutex(name);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second) << "a second copy starts as well";
    EXPECT_NE(first->LockFileName(), second->LockFileName());
    EXPECT_TRUE(first->LockFileName().startsWith(folders.Path("XDG_RUNTIME_DIR")));
    EXPECT_EQ(platform::NamedMutexHolders(name), 2);
    // Clears the pointer it is given as well, which the next line checks.
    platform::ReleaseMutex(first);
    EXPECT_FALSE(first);
    EXPECT_EQ(platform::NamedMutexHolders(name), 1);
    // Destroying the holder has the same effect on the count as ReleaseMutex.
    second.reset();
    EXPECT_EQ(platform::NamedMutexHolders(name), 0);
}

// The same rule with real processes. Both copies and the test share one run-time folder, so the
// test can count the mutex holders from outside.
TEST(RunningMutex, TwoCopiesOfTheProgramRunAtOnce)
{
    TUserFolders folders;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the copies show their windows without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        env.insert(QString::fromLatin1(name), folders.Path(name));
    // The first copy stays until it is closed; the second starts beside it and ends by itself.
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(CA_PROGRAM), {});
    ASSERT_TRUE(first.waitForStarted(30000));
    // Polls for up to 60 seconds, because waitForStarted reports just that the process exists, not
    // that it has come as far as taking the mutex.
    ASSERT_TRUE(QTest::qWaitFor([] { return platform::NamedMutexHolders(QStringLiteral("QRTERunning")) == 1; }, 60000))
        << "the first copy holds the running mutex";
    // Set after the first copy received its own copy of the environment, so it makes only the
    // second one quit by itself.
    env.insert(QStringLiteral("QRTE_QUIT_AFTER_SHOW"), QStringLiteral("1"));
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(CA_PROGRAM), {});
    EXPECT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    // Shows that neither the start nor the end of the second copy brought the first one down.
    EXPECT_EQ(first.state(), QProcess::Running) << "the first copy still runs";
    first.terminate();
    EXPECT_TRUE(first.waitForFinished(30000));
}

// Starts the program twice: first with no service registered, when no process id file or mark may
// appear, then with a script registered under the service's name, which has to run.
TEST_F(StartUpTest, StartingTheProgramStartsTheRegisteredMessageService)
{
    struct TCommonFolder {
        // The initialiser runs before the constructor's body, so the old setting is kept before it
        // is replaced. The destructor puts it back even when an ASSERT leaves the test early.
        QString Old = platform::CommonProgramFilesSetting();
        TCommonFolder() { platform::CommonProgramFilesSetting() = QStringLiteral(CA_COMMON_LIB_DIR); }
        ~TCommonFolder() { platform::CommonProgramFilesSetting() = Old; }
    } common;
    TCaServiceManager services;
    QTemporaryDir dir;
    const QString mark = dir.filePath(QStringLiteral("started"));
    const QString service = dir.filePath(QStringLiteral("service.sh"));
    // The script writes the name it finds in CA_SERVICE_NAME into the mark file, which proves both
    // that it ran and which service it was started as.
    testsupport::WriteFileBytes(service, "#!/bin/sh\necho \"$CA_SERVICE_NAME\" > \"" + mark.toLocal8Bit() + "\"\n");
    // Without the execute right the script could not be started as a command.
    QFile::setPermissions(service, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Unregistered: the program starts and nothing runs.
    StartProgram(State);
    EXPECT_TRUE(Win().isVisible());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(services.PidPath("ZelMessageService")))) << "nothing started";
    EXPECT_FALSE(QFile::exists(mark));
    // The service is looked for while the program starts, so a new start is needed after the
    // registration below.
    EndProgram(State);

    TCaServiceConfig config;
    config.CommandLine = service.toStdString();
    ASSERT_TRUE(services.Create("ZelMessageService", config));
    StartProgram(State);
    EXPECT_TRUE(Win().isVisible());
    // The script runs on its own time, and the shell creates the file empty before echo fills it.
    // Waiting for a size above 0 keeps the next line from reading too early.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(mark) && QFile(mark).size() > 0, 15000);
    // The line break at the end comes from echo.
    EXPECT_EQ(testsupport::ReadFileBytes(mark), QByteArray("ZelMessageService\n"));
}
