// The project commands as a user runs them from the ribbon and the quick-access bar: saving,
// closing, a new project through the wizard, opening, save-as, packing and unpacking, over
// real project folders, with the dialogs answered by the test.
#include "ShellTestSupport.h"
#include "ProjectFolderSupport.h"
#include "TestFileSizeLimit.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "BusiModel/foundation/zip/unZipper.h"
#include "BusiModel/project/unCaDocument.h"
#include "Platform/unFileLocker.h"
#include "Shell/forms/fmNewProject.h"
#include "Shell/forms/fmOpenProject.h"
#include "Shell/forms/fmPrjFileExplorer.h"
#include "Shell/forms/fmSaveAs.h"
#include "Shell/forms/fmSetPassWord.h"
#include "Shell/unCaHistoryPrj.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWizard>
#include <csignal>
#include <iostream>
#include <map>
#include <sys/resource.h>

namespace {

using shelltest::ShellTest;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

QString U(const char* AText) { return QString::fromUtf8(AText); }

// Every file of the folder tree with its bytes, by path relative to the folder.
std::map<QString, QByteArray> TreeFiles(const QString& AFolder)
{
    std::map<QString, QByteArray> files;
    // Hidden files are listed too, so a dot file left behind shows up in a comparison. Directories
    // are not, so an empty folder leaves no trace in the map. The relative keys let trees at two
    // different places be compared name by name.
    QDirIterator it(AFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        files[QDir(AFolder).relativeFilePath(file)] = ReadFileBytes(file);
    }
    return files;
}

// True when some file of the tree holds the text (UTF-8).
bool TreeHolds(const QString& AFolder, const QString& AText)
{
    // The search runs over the raw bytes, so it finds a name only where a file stores it as plain
    // UTF-8 text.
    for (const auto& [name, bytes] : TreeFiles(AFolder))
        if (bytes.contains(AText.toUtf8()))
            return true;
    return false;
}

// The progress window as a list of what it was asked to do.
class TProgressLog : public IBusyProgressUi {
public:
    // Registers itself as the process-wide progress window and takes itself out again when
    // destroyed. As a fixture member it outlives TearDown, so commands run while the window is
    // being taken down still have a receiver.
    TProgressLog() { SetBusyProgressUi(this); }
    ~TProgressLog() override { SetBusyProgressUi(nullptr); }
    void ShowMsgWithProgress(const QString& text, int, int) override { Show(text); }
    void ShowMsgText(const QString& text, int, bool) override { Show(text); }
    void HideMsgForm(bool) override
    {
        // Logged on every call, even with nothing visible, so a second hide would appear in Steps
        // as well.
        Steps << QStringLiteral("hide");
        Visible = false;
    }
    void ShowBusyProgress(const QString& text, bool, bool) override { Show(text); }
    // Steps and maxima are not logged: their number depends on the amount of work, and Steps is
    // compared as an exact list of texts and "hide" entries.
    void StepBusyProgress(const QString&, int) override { }
    void SetBusyProgressMax(int) override { }
    void StepBusyProgressBy(int) override { }
    bool IsMsgFormVisible() const override { return Visible; }
    void Show(const QString& AText)
    {
        Steps << AText;
        Visible = true;
    }
    QStringList Steps;
    bool Visible = false;
};

// The folder picked through the dialog's browse button.
void ChooseFolder(TfrmSaveAs& ADialog, const QString& AFolder)
{
    // The hook stands in for the system's folder dialog, so the click runs the browse button's own
    // handling and gets AFolder back without a second dialog opening.
    ADialog.FolderDialog = [AFolder](const QString&, const QString&) { return AFolder; };
    QTest::mouseClick(ADialog.BtnSearch, Qt::LeftButton);
}

// Selects the entry of that name in the explorer's file list once it is listed.
bool SelectListed(TfrmPrjFileExplorer& AExplorer, const QString& AName)
{
    QListView* view = AExplorer.lvFiles;
    // Polls for at most 500 rounds of 10 ms, about five seconds. qWait keeps the event loop
    // running, so rows that arrive later can still be listed, and the root index is read anew each
    // round because a refresh may change it.
    for (int wait = 0; wait < 500; ++wait) {
        const QModelIndex root = view->rootIndex();
        for (int r = 0; r < view->model()->rowCount(root); ++r) {
            const QModelIndex index = view->model()->index(r, 0, root);
            if (index.data().toString() == AName) {
                view->setCurrentIndex(index);
                return true;
            }
        }
        QTest::qWait(10);
    }
    return false;
}

// Runs AAnswer on the first modal dialog of type T once it is shown.
template <class T>
void AnswerModal(QObject* AContext, std::function<void(T&)> AAnswer, bool* ASeen = nullptr)
{
    // Has to be called before the command that opens the dialog, as a modal exec blocks the
    // caller; the timer then fires inside the dialog's own event loop. While no modal dialog is
    // up, or one of another type, it keeps polling until AContext is destroyed.
    auto* timer = new QTimer(AContext);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, AAnswer, ASeen] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before the answer runs, because an answer may spin the event loop itself, as
            // SelectListed does, and the timer would then answer the same dialog twice. The timer
            // is deleted later since this lambda is running from its signal.
            timer->stop();
            timer->deleteLater();
            if (ASeen)
                *ASeen = true;
            AAnswer(*dialog);
        }
    });
    timer->start(10);
}

// Fixture with a real main window, a work folder in a temporary directory and every message box
// answered by a hook. Messages collects the texts in order and Progress the progress calls. A test
// sets its answers first, then runs a command through ClickQuick or Run, and checks the logs and
// the folders on disk.
class ProjectCommandsTest : public ShellTest {
protected:
    void SetUp() override
    {
        // The system data the program ships, "History.xml" and the wizard's rules among it.
        ASSERT_TRUE(SeedAppData(testsupport::DataDir() + QLatin1Char('/'), AppPath()));
        ShellTest::SetUp();
        // Every text is logged, questions included. A confirmation is looked up in Answers by its
        // exact text and gets Yes when there is no entry; every other kind of message gets OK. A
        // test therefore has to set an answer only where it wants something other than Yes.
        SetMessageDlgHook([this](const QString& text, TMsgDlgType type, TMsgDlgButtons) {
            Messages << text;
            if (type != mtConfirmation)
                return qint32(mrOk);
            if (Answers.contains(text))
                return Answers.value(text);
            return qint32(mrYes);
        });
        Work = Dir.path() + QStringLiteral("/work/");
        QDir().mkpath(Work);
        // Only the path is set here, with the trailing slash that the helpers rely on when they
        // append names. The folder itself appears with MakeProject.
        Folder = Work + QStringLiteral("X/");
        ASSERT_TRUE(WorkDirReader);
        WorkDirReader->WorkDirList() = QStringList{Work};
        WorkDirReader->SetUseDefaultPath(false);
        Win->show();
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so the window may not
        // exist yet.
        if (Win)
            Win->CloseProjectViews();
        ShellTest::TearDown();
    }
    // A saved project "X" with two pages and a picture file of its own under "图纸/".
    void MakeProject(const QString& AFolder)
    {
        shelltest::SaveProjectWithPages(AFolder, {U("一层"), U("二层")});
        // The picture is written next to the saved files without the document knowing of it.
        // Save-as and packing therefore have to carry over the whole folder and not just what the
        // model holds.
        QDir().mkpath(AFolder + U("图纸"));
        QFile picture(AFolder + U("图纸/底图.png"));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.write(QByteArray(3000, 'p'));
    }
    void OpenProject()
    {
        MakeProject(Folder);
        Win->OpenProjectFolder(Folder, QStringLiteral("X"), false);
        ASSERT_NE(Win->GetCurProject(), nullptr) << Messages.join(QLatin1Char('|')).toStdString();
        // Both logs are emptied after opening, so that a test can compare them as whole lists
        // holding only what its own command caused.
        Messages.clear();
        Progress.Steps.clear();
    }
    // Needs an open project; without one the call goes through a null pointer.
    TCaBluePrintList* CurPages() const { return dynamic_cast<TCaBluePrintList*>(Win->GetCurProject()->GetBluePrintList()); }
    // The quick-access bar's button of that caption.
    QToolButton* QuickButton(const QString& ACaption) const
    {
        // Matches the caption exactly. The result is null when no action has that text, or when
        // its widget on the bar is not a tool button.
        QToolBar* bar = Win->rbnMain->QuickAccessBar();
        for (QAction* a : bar->actions())
            if (a->text() == ACaption)
                return qobject_cast<QToolButton*>(bar->widgetForAction(a));
        return nullptr;
    }
    void ClickQuick(const QString& ACaption)
    {
        QToolButton* button = QuickButton(ACaption);
        ASSERT_NE(button, nullptr) << ACaption.toStdString();
        // A disabled button ignores mouse clicks, so it is enabled by hand: the tests are about
        // the command, not about when the window offers it. The events are processed afterwards so
        // that queued work is done before the checks.
        button->defaultAction()->setEnabled(true);
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    void Run(const char* AAction)
    {
        QAction* action = Act(AAction);
        // Enabled by hand for the same reason as in ClickQuick. The trigger returns only when the
        // command is through, its modal dialogs included, so these need their AnswerModal
        // beforehand.
        action->setEnabled(true);
        action->trigger();
        QApplication::processEvents();
    }
    // The save-as dialog answered with the name in the work folder.
    void AnswerSaveAs(const QString& AName, const QString& AFolder, std::function<void()> AAfterOk = {})
    {
        // AAfterOk runs right after the click on OK but still inside the dialog's event loop. The
        // command has not yet got control back from the dialog, which makes this the place to
        // change the conditions its copying will meet.
        AnswerModal<TfrmSaveAs>(Win.get(), [AName, AFolder, AAfterOk](TfrmSaveAs& ADialog) {
            ADialog.edtNewPrjName->setText(AName);
            ChooseFolder(ADialog, AFolder);
            QTest::mouseClick(ADialog.btnOk, Qt::LeftButton);
            if (AAfterOk)
                AAfterOk();
        });
    }

    QTemporaryDir Dir;
    QString Work;
    QString Folder;
    QHash<QString, qint32> Answers;
    TProgressLog Progress;
};

// --- Saving ----------------------------------------------------------------------------------------

TEST_F(ProjectCommandsTest, SaveOnTheQuickBarWritesAChangedPageName)
{
    OpenProject();
    CurPages()->GetBluePrint(0)->SetName(U("改名层"));
    Win->GetCurProject()->SetDirty(true);
    // The starting point: the new name is in memory only, so finding it in the folder after the
    // click proves that the click wrote it.
    ASSERT_FALSE(TreeHolds(Folder, U("改名层")));
    ClickQuick(U("保存"));
    EXPECT_EQ(Messages, QStringList{U("工程保存完毕!")});
    EXPECT_TRUE(TreeHolds(Folder, U("改名层")));
    EXPECT_FALSE(Win->GetCurProject()->GetDirty());
    // The whole list is compared, so exactly one text and one hide are allowed; a second progress
    // message during the save would fail here.
    EXPECT_EQ(Progress.Steps, (QStringList{U("正在保存工程，请稍候...."), QStringLiteral("hide")}));
    EXPECT_FALSE(Progress.Visible);
}

// SaveProject returns 1 in both refused cases and 0 on success. Having no project is passed over
// silently, while the error status left by a failed save is reported.
TEST_F(ProjectCommandsTest, SaveWithoutProjectOrAfterAFailedSaveDoesNothing)
{
    EXPECT_EQ(Win->SaveProject(true), 1);
    EXPECT_TRUE(Messages.isEmpty());
    OpenProject();
    Win->GetCurProject()->SetPrjStatus(psError);
    // Taken before the refused save and compared afterwards byte for byte, so even a file that was
    // merely rewritten with other content would be noticed.
    const auto before = TreeFiles(Folder);
    EXPECT_EQ(Win->SaveProject(true), 1);
    EXPECT_EQ(Messages, QStringList{U("上次保存工程失败，无法继续操作。")});
    EXPECT_TRUE(Progress.Steps.isEmpty());
    EXPECT_EQ(TreeFiles(Folder), before);
    Messages.clear();
    // No answer is prepared for a save-as dialog, since the refusal has to come before one opens.
    Run("actProjectSaveAs");
    EXPECT_EQ(Messages, QStringList{U("上次保存工程失败，无法继续操作。")});
}

// A failed write returns 1 and leaves the project marked as changed, so its changes still count as
// unsaved.
TEST_F(ProjectCommandsTest, AWriteThatFailsSaysSoAndHidesTheProgress)
{
    OpenProject();
    CurPages()->GetBluePrint(0)->SetName(U("满盘"));
    Win->GetCurProject()->SetDirty(true);
    int result = 0;
    {
        // The limit lasts as long as this object, so the inner block lifts it before the checks
        // run. Active is asserted first, because without the limit the save would succeed and the
        // failures below would point to the wrong cause.
        TFileSizeLimit full(1);
        ASSERT_TRUE(full.Active());
        result = Win->SaveProject(true);
    }
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Messages, QStringList{U("保存出错！")});
    EXPECT_EQ(Progress.Steps.last(), QStringLiteral("hide"));
    EXPECT_FALSE(Progress.Visible);
    EXPECT_TRUE(Win->GetCurProject()->GetDirty());
}

// Each busy status gives -1 and its own text; psRunning gives 0 and no message. The project ends
// in psRunning, so it is torn down in its normal state.
TEST_F(ProjectCommandsTest, BusyStatusesStopTheCommandsWithTheirText)
{
    OpenProject();
    const std::pair<TPrjStatus, const char*> cases[] = {
        {psLoading, "正在加载工程中，请稍候再操作。"},
        {psSaving, "正在保存工程中，请稍候再操作。"},
        {psBackUp, "正在自动备份工程中，请稍候再操作。"},
        {psBusy, "正在进行其它操作，请稍候。"},
    };
    for (const auto& [status, text] : cases) {
        Win->GetCurProject()->SetPrjStatus(status);
        Messages.clear();
        EXPECT_EQ(Win->ShowProjectBusyMessage(), -1);
        EXPECT_EQ(Messages, QStringList{U(text)});
    }
    Win->GetCurProject()->SetPrjStatus(psRunning);
    Messages.clear();
    EXPECT_EQ(Win->ShowProjectBusyMessage(), 0);
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(ProjectCommandsTest, OpenWhileSavingSaysSoAndRestoresTheOpenAction)
{
    OpenProject();
    Win->GetCurProject()->SetPrjStatus(psSaving);
    // Set to true beforehand, so that the check at the end can tell a restored state from one that
    // was never on.
    ActionStateEnabled = true;
    bool dialogShown = false;
    // Here the answer is a safety net: should the dialog open after all, it is rejected and
    // dialogShown reports it, instead of the test hanging in a modal loop.
    AnswerModal<TfrmOpenProject>(Win.get(), [](TfrmOpenProject& ADialog) { ADialog.reject(); }, &dialogShown);
    ClickQuick(U("打开"));
    EXPECT_EQ(Messages, QStringList{U("正在保存工程中，请稍候再操作。")});
    EXPECT_FALSE(dialogShown);
    EXPECT_TRUE(Act("actProjectOpen")->isEnabled());
    EXPECT_TRUE(ActionStateEnabled);
    ASSERT_NE(Win->GetCurProject(), nullptr);
    EXPECT_EQ(Win->GetCurProject()->GetLoadSavePath(), Folder);
}

TEST_F(ProjectCommandsTest, OpenThroughTheDialogReplacesTheProject)
{
    OpenProject();
    const QString second = Work + QStringLiteral("Y/");
    MakeProject(second);
    Win->GetCurProject()->SetDirty(true);
    // No drops the changes, so the first project is closed without being saved.
    Answers[U("当前工程尚未保存，是否保存对工程的修改？")] = mrNo;
    bool frozen = false;
    AnswerModal<TfrmOpenProject>(Win.get(), [&frozen, second, this](TfrmOpenProject& ADialog) {
        // Sampled while the dialog is up, the only moment at which the open action and the action
        // states are expected to be off.
        frozen = !ActionStateEnabled && !Act("actProjectOpen")->isEnabled();
        // The parent of "work/Y/" is the work folder, in whose list Y appears as an entry to
        // select.
        ADialog.PrjFileExplorer->RefreshByDir(QDir(second + QStringLiteral("..")).absolutePath());
        if (SelectListed(*ADialog.PrjFileExplorer, QStringLiteral("Y")))
            ADialog.actOpenExecute();
        // If the entry was not found or opening was refused, the dialog is still up. Cancelling it
        // lets the command return, and the checks below fail instead of the test hanging.
        if (ADialog.isVisible())
            ADialog.done(mrCancel);
    });
    ActionStateEnabled = true;
    ClickQuick(U("打开"));
    EXPECT_TRUE(frozen);
    EXPECT_EQ(Messages.value(0), U("当前工程尚未保存，是否保存对工程的修改？"));
    ASSERT_NE(Win->GetCurProject(), nullptr) << Messages.join(QLatin1Char('|')).toStdString();
    // Both sides go through QDir because the stored path may differ from the expected one in its
    // trailing slash alone.
    EXPECT_EQ(QDir(Win->GetCurProject()->GetLoadSavePath()).absolutePath(), QDir(second).absolutePath());
    EXPECT_TRUE(ActionStateEnabled);
    // The first folder is free again.
    TCaFileLocker other;
    // LockedFile gives true while someone else holds the marker, as the checks on folders of open
    // projects show; false here means that replacing the project released it.
    EXPECT_FALSE(other.LockedFile(TCaDocument::MarkFileName(Folder)));
}

// --- Closing ---------------------------------------------------------------------------------------

TEST_F(ProjectCommandsTest, CloseAsksForAChangedProjectAndClosesEvenWhenTheSaveRaised)
{
    OpenProject();
    Run("actProjectClose");
    EXPECT_EQ(Win->GetCurProject(), nullptr) << "unchanged: closed without a question";
    EXPECT_TRUE(Messages.isEmpty());

    OpenProject();
    Win->GetCurProject()->SetDirty(true);
    // Cancel has to stop the close itself and not just the save.
    Answers[U("当前工程尚未保存，是否保存对工程的修改？")] = mrCancel;
    ClickQuick(U("关闭"));
    EXPECT_NE(Win->GetCurProject(), nullptr);

    // A document without a save folder raises on saving.
    Win->GetCurDocument()->SetSavePath(QString());
    Answers[U("当前工程尚未保存，是否保存对工程的修改？")] = mrYes;
    Messages.clear();
    ClickQuick(U("关闭"));
    EXPECT_EQ(Messages, (QStringList{U("当前工程尚未保存，是否保存对工程的修改？"), U("保存出错！")}));
    EXPECT_EQ(Win->GetCurProject(), nullptr);
    EXPECT_EQ(Win->rbnMain->DocumentName(), QString());
    EXPECT_FALSE(Progress.Visible);

    OpenProject();
    // During an automatic backup the close is refused before any question is asked, and the
    // project stays open.
    Win->FIsAutoSaving = true;
    Run("actProjectClose");
    EXPECT_EQ(Messages, QStringList{U("正在自动备份工程中，请稍候再操作。")});
    EXPECT_NE(Win->GetCurProject(), nullptr);
    Win->FIsAutoSaving = false;
}

// --- New -------------------------------------------------------------------------------------------

class NewProjectCommandTest : public ProjectCommandsTest {
protected:
    // The wizard answered page by page with the name; AAfterFinish runs once it closed.
    void AnswerWizard(const QString& AName, std::function<void()> AAfterFinish = {})
    {
        AnswerModal<TfrmNewProject>(Win.get(), [AName, AAfterFinish](TfrmNewProject& AWizard) {
            AWizard.JobName->setText(AName);
            // Next is clicked until the floor page is reached, at most ten times, so a page that
            // refuses to move on cannot trap the loop.
            for (int i = 0; i < 10 && AWizard.currentId() != TfrmNewProject::wpFloorSeting1; ++i)
                QTest::mouseClick(AWizard.button(QWizard::NextButton), Qt::LeftButton);
            QTest::mouseClick(AWizard.button(QWizard::FinishButton), Qt::LeftButton);
            // A wizard still visible did not accept Finish. The failure names its page and some
            // rule choices, and Cancel then ends the modal loop so the test can go on.
            if (AWizard.isVisible()) {
                ADD_FAILURE() << "the wizard stayed on page " << AWizard.currentId() << " " << AWizard.cbbList->currentText().toStdString() << "/" << AWizard.ccbResvLenRule->currentText().toStdString() << "/" << AWizard.cbbResvLenLib->count();
                QTest::mouseClick(AWizard.button(QWizard::CancelButton), Qt::LeftButton);
            }
            // Runs while the wizard's event loop is still on the stack, so before the command goes
            // on to save the new project.
            if (AAfterFinish)
                AAfterFinish();
        });
    }
};

TEST_F(NewProjectCommandTest, NewThroughTheWizardSavesTheProjectFolder)
{
    AnswerWizard(QStringLiteral("N1"));
    ClickQuick(U("新建"));
    const QString main = Work + QStringLiteral("N1/") + TCaDocument::MainFileName;
    ASSERT_TRUE(QFileInfo(main).isFile()) << Messages.join(QLatin1Char('|')).toStdString();
    // The head of the file is compared as raw bytes, so a different file version or another order
    // of the attributes fails here.
    EXPECT_TRUE(ReadFileBytes(main).startsWith(
        "<CALCEXPRDOC><HEADER ENCRYPT=\"F\" COMPRESS=\"F\"><TCAPROJECT FILEVER=\"1.00.0022\""))
        << ReadFileBytes(main).left(120).toStdString();
    TCaProject* prj = Win->GetCurProject();
    ASSERT_NE(prj, nullptr);
    EXPECT_EQ(prj->GetPrjStatus(), psRunning);
    EXPECT_FALSE(prj->GetDirty());
    // The window and the model each keep a current project; after the wizard both must refer to
    // the same object.
    EXPECT_EQ(GetDocProject(), prj);
    EXPECT_EQ(Win->rbnMain->DocumentName(), QStringLiteral("N1"));
    ASSERT_FALSE(WorkDirReader->PrjPathList().isEmpty());
    EXPECT_EQ(QFileInfo(WorkDirReader->PrjPathList().first()).absoluteFilePath(), QFileInfo(main).absoluteFilePath());
    TCaFileLocker other;
    // The marker of the new folder is held as soon as the project is open, so a second locker
    // finds it taken.
    EXPECT_TRUE(other.LockedFile(TCaDocument::MarkFileName(Work + QStringLiteral("N1/"))));
}

TEST_F(NewProjectCommandTest, CancelKeepsTheOpenProjectAndAFailedFirstSaveLeavesNone)
{
    OpenProject();
    TCaProject* old = Win->GetCurProject();
    // One page is passed before cancelling, so the wizard has already taken the name when it is
    // given up.
    AnswerModal<TfrmNewProject>(Win.get(), [](TfrmNewProject& AWizard) {
        AWizard.JobName->setText(QStringLiteral("N2"));
        QTest::mouseClick(AWizard.button(QWizard::NextButton), Qt::LeftButton);
        QTest::mouseClick(AWizard.button(QWizard::CancelButton), Qt::LeftButton);
    });
    Run("actProjectNew");
    EXPECT_EQ(Win->GetCurProject(), old);
    EXPECT_EQ(GetDocProject(), old) << "the model's open project is the window's again";
    EXPECT_EQ(GetDocSavePath(), Folder);

    // Declared outside the callback so that the limit outlives it. It starts only after Finish, so
    // the wizard itself works normally and the first save of "N3" is what fails.
    std::unique_ptr<TFileSizeLimit> full;
    AnswerWizard(QStringLiteral("N3"), [&full] { full = std::make_unique<TFileSizeLimit>(1); });
    Run("actProjectNew");
    full.reset();
    // Unlike a cancelled wizard, a failed first save does not bring the old project back: it is
    // already closed, and neither the window nor the model has a current one.
    EXPECT_EQ(Win->GetCurProject(), nullptr);
    EXPECT_EQ(GetDocProject(), nullptr);
    EXPECT_TRUE(Messages.contains(U("保存出错！"))) << Messages.join(QLatin1Char('|')).toStdString();

    Messages.clear();
    OpenProject();
    Win->FIsAutoSaving = true;
    // The refusal has to come before the wizard; shown would turn true if it opened.
    bool shown = false;
    AnswerModal<TfrmNewProject>(Win.get(), [](TfrmNewProject& AWizard) { QTest::mouseClick(AWizard.button(QWizard::CancelButton), Qt::LeftButton); }, &shown);
    Run("actProjectNew");
    EXPECT_FALSE(shown);
    EXPECT_EQ(Messages, QStringList{U("正在自动备份工程中，请稍候再操作。")});
    Win->FIsAutoSaving = false;
}

// --- Save as ---------------------------------------------------------------------------------------

TEST_F(ProjectCommandsTest, SaveAsCopiesTheFolderAndOpensTheCopy)
{
    OpenProject();
    CurPages()->GetBluePrint(1)->SetName(U("另存层"));
    Win->GetCurProject()->SetDirty(true);
    // Nothing in the test creates this folder, so it has to come into being on the way to the
    // copy.
    const QString other = Dir.path() + QStringLiteral("/other/");
    AnswerSaveAs(QStringLiteral("Z"), other);
    Run("actProjectSaveAs");
    const QString copy = other + QStringLiteral("Z/");
    EXPECT_EQ(Messages, QStringList{U("工程另存为完毕！")});
    ASSERT_TRUE(QFileInfo(copy + TCaDocument::MainFileName).isFile());
    EXPECT_EQ(ReadFileBytes(copy + U("图纸/底图.png")), QByteArray(3000, 'p'));
    // The changed page name goes into the copy alone, so saving as is not a save of the old folder
    // followed by a plain copy.
    EXPECT_TRUE(TreeHolds(copy, U("另存层")));
    EXPECT_FALSE(TreeHolds(Folder, U("另存层"))) << "the old folder keeps its last save";
    ASSERT_NE(Win->GetCurProject(), nullptr);
    EXPECT_EQ(QDir(Win->GetCurProject()->GetLoadSavePath()).absolutePath(), QDir(copy).absolutePath());
    EXPECT_EQ(Win->GetCurProject()->GetSaveDirName(), QStringLiteral("Z"));
    EXPECT_EQ(PrevProjectPath(), Folder);
    // No staging folder is left beside the copy.
    EXPECT_EQ(QDir(other).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{QStringLiteral("Z")});
    EXPECT_FALSE(Progress.Visible);

    // Started by the component upgrade, it ends with its advice.
    Messages.clear();
    // The second run starts from the copy "Z", now the open project, and puts "Z2" beside it.
    // Called through OnProjectSaveAs, the same work closes with a different text.
    AnswerSaveAs(QStringLiteral("Z2"), other);
    Win->OnProjectSaveAs();
    EXPECT_EQ(Messages, QStringList{U("工程另存为完毕，请视需要更换工程定额规则！")});
}

// A save-as that fails halfway must leave no trace at the target and give the open project back as
// it was: the same object, still changed, in psRunning, with its old path and its marker held.
TEST_F(ProjectCommandsTest, SaveAsOntoAFullDiskKeepsTheProjectOpenAndModified)
{
    OpenProject();
    CurPages()->GetBluePrint(0)->SetName(U("未存层"));
    Win->GetCurProject()->SetDirty(true);
    const QString other = Dir.path() + QStringLiteral("/full/");
    QDir().mkpath(other);
    std::unique_ptr<TFileSizeLimit> full;
    // The limit begins after OK, so the dialog still accepts the target and the failure falls into
    // the writing of the copy.
    AnswerSaveAs(QStringLiteral("F"), other, [&full] { full = std::make_unique<TFileSizeLimit>(1); });
    TCaProject* prj = Win->GetCurProject();
    Run("actProjectSaveAs");
    full.reset();
    EXPECT_EQ(Messages, QStringList{U("目标磁盘空间不足，请选择有足够空间的磁盘！")});
    EXPECT_EQ(QDir(other).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    ASSERT_EQ(Win->GetCurProject(), prj);
    EXPECT_TRUE(prj->GetDirty());
    EXPECT_EQ(prj->GetPrjStatus(), psRunning);
    // The document and the model each have a save path, and both have to name the old folder
    // again, since the next save is expected to land there.
    EXPECT_EQ(Win->GetCurDocument()->GetSavePath(), Folder);
    EXPECT_EQ(GetDocSavePath(), Folder);
    EXPECT_FALSE(Progress.Visible);
    TCaFileLocker locker;
    EXPECT_TRUE(locker.LockedFile(TCaDocument::MarkFileName(Folder))) << "still ours";
    // The changes reach the old folder with the next save.
    Messages.clear();
    // With the limit gone the save returns 0, which shows that the failed attempt lost neither the
    // changes nor the ability to save.
    EXPECT_EQ(Win->SaveProject(false), 0) << Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(TreeHolds(Folder, U("未存层")));
}

// --- Packages --------------------------------------------------------------------------------------

TEST_F(ProjectCommandsTest, PackingForcesTheExtensionAsksBeforeOverwritingAndFreesTheMarker)
{
    OpenProject();
    QStringList offered;
    // The first run takes "p" and writes "p.VRQ". The second takes "p.vrq", which maps to the same
    // file, is told No, asks again and gets "q". That makes three offers in all.
    QStringList choices{Work + QStringLiteral("p"), Work + QStringLiteral("p.vrq"), Work + QStringLiteral("q")};
    Win->OnSelectPackageFile = [&](bool ASave, const QString& AName) {
        EXPECT_TRUE(ASave);
        offered << AName;
        // Once the list is used up an empty name is returned, as for a cancelled dialog, so a
        // command that asks once more ends instead of taking from an empty list.
        return choices.isEmpty() ? QString() : choices.takeFirst();
    };
    Run("actZipJob");
    EXPECT_EQ(Messages, QStringList{U("完成压缩工程！")});
    EXPECT_TRUE(QFileInfo(Work + QStringLiteral("p.VRQ")).isFile());
    EXPECT_EQ(offered, QStringList{QStringLiteral("X")});
    TCaFileLocker other;
    EXPECT_FALSE(other.LockedFile(TCaDocument::MarkFileName(Folder))) << "the marker is free after packing";
    (void)other.UnLockFile();

    // "p.vrq" is "p.VRQ", which is there: No brings the dialog back, and "q" is written.
    Messages.clear();
    Answers[U("已存在该文件，是否覆盖？")] = mrNo;
    Run("actZipJob");
    EXPECT_EQ(Messages, (QStringList{U("已存在该文件，是否覆盖？"), U("完成压缩工程！")}));
    EXPECT_EQ(offered.size(), 3);
    EXPECT_TRUE(QFileInfo(Work + QStringLiteral("q.VRQ")).isFile());
    EXPECT_FALSE(QFileInfo(Work + QStringLiteral("p.vrq")).exists());

    Messages.clear();
    // For this status packing has its own text, which differs from the one ShowProjectBusyMessage
    // gives.
    Win->GetCurProject()->SetPrjStatus(psSaving);
    Run("actZipJob");
    EXPECT_EQ(Messages, QStringList{U("工程正在保存中，请稍候！")});
    Win->GetCurProject()->SetPrjStatus(psRunning);
}

// With no OnSelectPackageFile set, the command opens a real file dialog; the hook is used only for
// the second, failing run.
TEST_F(ProjectCommandsTest, PackingThroughTheFileDialogAndAFailedPack)
{
    OpenProject();
    AnswerModal<QFileDialog>(Win.get(), [this](QFileDialog& ADialog) {
        // The views may already select the proposed name (the folder is listed on a thread), and
        // a typed name counts only without a selection: the name goes in as a user types it.
        for (QAbstractItemView* view : ADialog.findChildren<QAbstractItemView*>())
            view->clearSelection();
        ADialog.selectFile(Work + QStringLiteral("d"));
        if (auto* name = ADialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(Work + QStringLiteral("d"));
        // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog&>(ADialog).accept();
    });
    Run("actZipJob");
    EXPECT_EQ(Messages, QStringList{U("完成压缩工程！")});
    EXPECT_TRUE(QFileInfo(Work + QStringLiteral("d.VRQ")).isFile());

    Messages.clear();
    // A file where the package's folder should be.
    QFile blocker(Work + QStringLiteral("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // "blocker" is a plain file, so no path below it can be created and the pack fails when it
    // tries to write.
    Win->OnSelectPackageFile = [this](bool, const QString&) { return Work + QStringLiteral("blocker/e"); };
    Run("actZipJob");
    EXPECT_EQ(Messages, QStringList{U("压缩异常错误，终止压缩！")});
    EXPECT_FALSE(Progress.Visible);
}

TEST_F(ProjectCommandsTest, UnpackingProposesTheNameBeforeTheFirstDotAndOpensTheProject)
{
    MakeProject(Folder);
    const QString package = Work + QStringLiteral("a.b.VRQ");
    ASSERT_EQ(Zipper().ZipDir(package, Folder), 1);
    // Three choices, two of them wrong: a file that is not there, then a project's main file
    // instead of a package. Each brings its message and the selection again; the third leads on to
    // the target dialog.
    QStringList choices{Work + QStringLiteral("missing.VRQ"), Work + QStringLiteral("X/") + TCaDocument::MainFileName,
                        package};
    Win->OnSelectPackageFile = [&](bool ASave, const QString&) {
        EXPECT_FALSE(ASave);
        return choices.isEmpty() ? QString() : choices.takeFirst();
    };
    const QString into = Dir.path() + QStringLiteral("/into/");
    QDir().mkpath(into);
    QString proposed;
    QString caption;
    AnswerModal<TfrmSaveAs>(Win.get(), [&](TfrmSaveAs& ADialog) {
        proposed = ADialog.edtNewPrjName->text();
        caption = ADialog.windowTitle();
        ChooseFolder(ADialog, into);
        QTest::mouseClick(ADialog.btnOk, Qt::LeftButton);
    });
    Run("actUnZipJob");
    EXPECT_EQ(proposed, QStringLiteral("a"));
    EXPECT_EQ(caption, U("解压工程"));
    // The closing question has no entry in Answers, so the hook says Yes and the unpacked project
    // is opened.
    EXPECT_EQ(Messages, (QStringList{U("您进行解压的Kelu工程压缩文件不存在,请重新选择！"), U("请选择Kelu工程压缩文件进行解压！"),
                                     U("a已完成解压，是否打开该工程？")}));
    ASSERT_NE(Win->GetCurProject(), nullptr);
    EXPECT_EQ(QDir(Win->GetCurProject()->GetLoadSavePath()).absolutePath(), QDir(into + QStringLiteral("a")).absolutePath());
    QStringList names;
    for (int i = 0; i < CurPages()->Count(); ++i)
        names << CurPages()->GetBluePrint(i)->GetName();
    EXPECT_EQ(names, (QStringList{U("一层"), U("二层")}));
    // The unpacked folder holds the packed files as they were (the marker aside, which the
    // open project holds).
    auto packed = TreeFiles(Folder);
    auto unpacked = TreeFiles(into + QStringLiteral("a"));
    // Goes through the packed names only, so files that opening adds to the new folder do not
    // matter. A name missing there reads as empty bytes and so differs from any file with content.
    for (const auto& [name, bytes] : packed) {
        if (!name.startsWith(QStringLiteral("TmpData/"))) {
            EXPECT_EQ(unpacked[name], bytes) << name.toStdString();
        }
    }
}

TEST_F(ProjectCommandsTest, ADamagedPackageIsReportedAndItsTargetRemoved)
{
    const QString package = Work + QStringLiteral("bad.VRQ");
    QFile f(package);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Begins like a zip file but has no valid entry behind it, so the damage is met when the
    // package is unpacked.
    f.write("PK\x03\x04 this is no zip file at all");
    f.close();
    // The first call gives the package and later ones an empty name, so asking again after the
    // error ends the command. The lambda is mutable because it keeps that flag in itself.
    Win->OnSelectPackageFile = [&, done = false](bool, const QString&) mutable {
        return std::exchange(done, true) ? QString() : package;
    };
    const QString into = Dir.path() + QStringLiteral("/into/");
    QDir().mkpath(into);
    AnswerModal<TfrmSaveAs>(Win.get(), [&](TfrmSaveAs& ADialog) {
        ChooseFolder(ADialog, into);
        QTest::mouseClick(ADialog.btnOk, Qt::LeftButton);
    });
    Run("actUnZipJob");
    EXPECT_EQ(Messages, QStringList{U("解压异常错误，终止解压！")});
    // The target is named after the package, and the half-made folder must be gone after the
    // failure.
    EXPECT_FALSE(QFileInfo::exists(into + QStringLiteral("bad")));
    EXPECT_EQ(Win->GetCurProject(), nullptr);
    EXPECT_FALSE(Progress.Visible);
}

// --- Compare and password --------------------------------------------------------------------------

TEST_F(ProjectCommandsTest, CompareOffersTheOpenDialogWithoutDeleteAndPasswordItsDialog)
{
    OpenProject();
    bool deleteHidden = false;
    AnswerModal<TfrmOpenProject>(Win.get(), [&](TfrmOpenProject& ADialog) {
        // Both the button and the action have to be out of sight, as either would offer deleting a
        // project from the compare dialog.
        deleteHidden = ADialog.btnDelete->isHidden() && !ADialog.actDelete->isVisible();
        ADialog.reject();
    });
    Run("actCompareProject");
    EXPECT_TRUE(deleteHidden);
    EXPECT_NE(Win->GetCurProject(), nullptr);

    TCaProject* prj = Win->GetCurProject();
    bool shown = false;
    AnswerModal<TfrmSetPassWord>(Win.get(), [](TfrmSetPassWord& ADialog) { ADialog.reject(); }, &shown);
    Run("actSetPassWord");
    EXPECT_TRUE(shown);
    EXPECT_EQ(Win->GetCurProject(), prj);
}

} // namespace
