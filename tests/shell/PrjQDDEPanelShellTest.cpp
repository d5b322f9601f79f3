// The project bill/quota panel in the started program: made once and docked, bound to the
// project the window hands its panels, fed the relayed progress, cleared on close.
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/bills/unCaPrjQDDEView.h"
#include "BusiModel/foundation/unCaPanelProgress.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/CircleBar.h"
#include "Forms/bills/unFrmPrjQDDE.h"
#include "Forms/reports/unDmPrint.h"
#include "Shell/unCaStartUp.h"
#include "ShellTestSupport.h"
#include <QDockWidget>
#include <QFile>
#include <QTest>

using namespace shelltest;

namespace {

class PrjQDDEPanelShellTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterAllClasses(); }
    void SetUp() override
    {
        SetMessageDlgHook([this](const QString& text, TMsgDlgType, TMsgDlgButtons) {
            Messages << text;
            return qint32(mrOk);
        });
        const QString lib = TdmPrint::TemplateLibraryPath();
        if (QDir::isAbsolutePath(lib) && QDir().mkpath(lib))
            QFile::copy(testsupport::DataDir() + QStringLiteral("/报表/打印模板库/Print.dict"), lib + QStringLiteral("Print.dict"));
    }
    void TearDown() override
    {
        EndProgram(State);
        SetDocProject(nullptr);
        Prj.reset();
        SetMessageDlgHook(nullptr);
        ActionStateEnabled = false;
    }

    TCaProgramState State;
    std::unique_ptr<TCaProject> Prj;
    QStringList Messages;
};

} // namespace

TEST_F(PrjQDDEPanelShellTest, ThePanelIsDockedBoundRelayedAndCleared)
{
    StartProgram(State);
    TfrmMain& win = *State.MainForm;
    auto* panel = dynamic_cast<TfrmPrjQDDE*>(win.CreatedForm(QStringLiteral("TfrmPrjQDDE")));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("工程清单/定额"));

    Prj = std::make_unique<TCaProject>();
    dynamic_cast<TCaPrjSurvey*>(Prj->GetCaPrjSurvey())->SetPrjType(QString());
    auto bill = std::make_unique<TCaListing>();
    bill->SetCode(QStringLiteral("030411001"));
    bill->SetCalcExpr(QStringLiteral("2"));
    ASSERT_GE(dynamic_cast<TCaQDDEItemList*>(Prj->GetQDDEItemList())->AddListing(bill.release()), 0);
    win.HandProjectToPanels(Prj.get());
    for (int i = 0; i < 2000 && panel->IsWaiting(); ++i)
        QTest::qWait(5);
    EXPECT_EQ(panel->Project(), Prj.get());
    EXPECT_EQ(panel->View()->Count(), 1);
    EXPECT_TRUE(panel->actExpandAll->isEnabled());

    // The window hands the panel's progress on to its circle and rests the gate.
    SubTotalProgressCounter.store(0);
    TCaPanelProgressEvent progress(PanelProgressEventType, PrjQDDEProgressPanel, 66);
    QCoreApplication::sendEvent(&win, &progress);
    EXPECT_EQ(panel->CircleProgress()->Progress(), 66);
    EXPECT_EQ(SubTotalProgressCounter.load(), -1);

    win.BindPrjQDDE(nullptr);
    EXPECT_EQ(panel->Project(), nullptr);
    EXPECT_EQ(panel->View()->Count(), 0);
    EXPECT_FALSE(panel->actExpandAll->isEnabled());
}
