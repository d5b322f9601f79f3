// The sample project opened as the program opens it at start, over the data the program ships:
// no box stops the opening, and the bill/quota selection workbench is bound to the project's
// libraries and template, loading its summaries once it is shown.
#include "App/unCaAppGlobals.h"
#include "BusiModel/bills/unCaAutoQDDEList.h"
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProject.h"
#include "Shell/pages/fmPages.h"
#include <QListWidget>
#include "Forms/bills/unFrmSelQDDE.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unInputBoxHook.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Shell/unCaProgramClasses.h"
#include "Shell/unCaStartUp.h"
#include "Shell/unMainForm.h"
#include "Shell/unShellForms.h"
#include "TestQDDELibs.h"
#include "SampleProjectMaker.h"
#include "TestSupport.h"
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProcess>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <iostream>

namespace {

bool RunMaker(const QString& AFolder)
{
    return testsupport::RunSampleProjectMaker(QStringLiteral(CA_SAMPLE_MAKER), AFolder);
}

// Writes down and closes every modal window that comes up while it lives.
class TModalWatch {
public:
    explicit TModalWatch(QObject* AContext) : FTimer(AContext)
    {
        QObject::connect(&FTimer, &QTimer::timeout, &FTimer, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            QStringList texts;
            for (QLabel* label : modal->findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    texts << label->text();
            Seen << texts.join(QLatin1Char(' '));
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        FTimer.start(10);
    }
    QStringList Seen;

private:
    QTimer FTimer;
};

class SampleProjectWorkbenchTest : public ::testing::Test {
protected:
    // The program's own hooks: its message boxes come up as real modal windows.
    static void SetUpTestSuite() { RegisterProgramClasses(); }
    static void TearDownTestSuite()
    {
        SetMessageDlgHook(nullptr);
        SetMessageDlgOwnedHook(nullptr);
        SetMessageDlgRememberHook(nullptr);
        (void)SetInputBoxHook(nullptr);
        SetBusyProgressUi(nullptr);
    }
    void TearDown() override
    {
        EndProgram(State);
        SetDocProject(nullptr);
        ActionStateEnabled = false;
    }
    QTemporaryDir FDir;
    // AppPath points at a folder of its own, seeded below with the shipped data.
    testsupport::TTestQDDELibs Libs;
    TCaProgramState State;
};

TEST_F(SampleProjectWorkbenchTest, OpeningTheSampleProjectShowsNoBoxAndBindsTheWorkbench)
{
    ASSERT_TRUE(SeedAppData(testsupport::DataDir(), Libs.Folder()));
    const QString folder = FDir.filePath(QStringLiteral("示例工程"));
    ASSERT_TRUE(RunMaker(folder));

    TModalWatch watch(qApp);
    StartProgram(State);
    ASSERT_TRUE(State.MainForm);
    ASSERT_TRUE(frmSelQDDE);
    State.MainForm->OpenCommandLineFile(folder + QStringLiteral("/") + TCaDocument::MainFileName);
    QTest::qWait(50);
    EXPECT_TRUE(watch.Seen.isEmpty()) << watch.Seen.join(QLatin1Char('|')).toStdString();

    TCaProject* prj = State.MainForm->GetCurProject();
    ASSERT_NE(prj, nullptr);
    EXPECT_EQ(prj->GetListLib(), QStringLiteral("2013版建设工程工程量清单"));
    EXPECT_EQ(frmSelQDDE->GetProject(), prj);
    EXPECT_TRUE(frmSelQDDE->GetQDCon().isOpen());
    EXPECT_TRUE(frmSelQDDE->GetDECon().isOpen());
    EXPECT_EQ(frmSelQDDE->cmbSpec->currentText(), QStringLiteral("2013版建设工程工程量清单"));
    EXPECT_EQ(frmSelQDDE->cbbQuato->currentText(), QStringLiteral("福建版安装2017定额库"));
    // The template made for the project's bill library is the one in memory.
    ASSERT_TRUE(AutoQDDEList);
    EXPECT_EQ(AutoQDDEList->GetFileName(), prj->GetAutoQDDEFileName());
    EXPECT_EQ(prj->GetAutoQDDEFileName(), QStringLiteral("DefaultEmpty13"));

    // The workbench is one of the project's observers: hidden, an update waits for it; shown,
    // the next update loads the summaries.
    const int loadsBefore = frmSelQDDE->GetDataLoadCount();
    prj->NotifyObservers(nullptr);
    EXPECT_EQ(frmSelQDDE->GetDataLoadCount(), loadsBefore);
    EXPECT_TRUE(frmSelQDDE->NeedRefresh());
    // Its own window, over the main window's corner never.
    EXPECT_TRUE(frmSelQDDE->isWindow());
    frmSelQDDE->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmSelQDDE));
    EXPECT_TRUE(frmSelQDDE->IsShowing());
    prj->NotifyObservers(nullptr);
    EXPECT_EQ(frmSelQDDE->GetDataLoadCount(), loadsBefore + 1);
    EXPECT_FALSE(frmSelQDDE->NeedRefresh());
    EXPECT_EQ(frmSelQDDE->GetCompSummaryList(), prj->GetCompSummaryListObj());
    EXPECT_TRUE(watch.Seen.isEmpty()) << watch.Seen.join(QLatin1Char('|')).toStdString();
    QTest::qWait(20);
    std::cout << testsupport::SaveWidgetScreenshot(*frmSelQDDE, QStringLiteral("sample_project_workbench.png")).toStdString() << "\n";

    // Closing the project leaves the workbench unbound.
    State.MainForm->CloseProjectViews();
    EXPECT_EQ(frmSelQDDE->GetProject(), nullptr);
    EXPECT_EQ(frmSelQDDE->zqgCompSummary->topLevelItemCount(), 0);
}

TEST_F(SampleProjectWorkbenchTest, OpeningTheSampleProjectListsItsPagesWithTheFirstShownAndSelected)
{
    ASSERT_TRUE(SeedAppData(testsupport::DataDir(), Libs.Folder()));
    const QString folder = FDir.filePath(QStringLiteral("示例工程"));
    ASSERT_TRUE(RunMaker(folder));
    StartProgram(State);
    ASSERT_TRUE(State.MainForm);
    auto* pages = dynamic_cast<TfrmPages*>(State.MainForm->CreatedForm(QStringLiteral("TfrmPages")));
    ASSERT_TRUE(pages);
    State.MainForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(State.MainForm.get()));
    ASSERT_TRUE(pages->lbList->isVisible());
    // Opened at the window's size of the moment: nothing resizes the panel afterwards.
    State.MainForm->OpenCommandLineFile(folder + QStringLiteral("/") + TCaDocument::MainFileName);
    ASSERT_EQ(pages->lbList->count(), 2);
    EXPECT_EQ(pages->lbList->item(0)->text(), QStringLiteral("一层平面图"));
    EXPECT_EQ(pages->lbList->currentRow(), 0);
    auto* list = dynamic_cast<TCaBluePrintList*>(State.MainForm->GetCurProject()->GetBluePrintList());
    ASSERT_TRUE(list && list->GetCurrent());
    EXPECT_TRUE(list->GetCurrent()->GetSelected());
    EXPECT_TRUE(pages->actPageAdd->isEnabled()) << "the panel's tool bar answers after the first page";
}

} // namespace
