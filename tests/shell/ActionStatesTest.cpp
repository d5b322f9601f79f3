// Which actions are enabled in which state of the project, the page and the drawing view.
#include "ShellTestSupport.h"
#include <QEventLoop>
#include <QTimer>
#include <QToolButton>

using namespace shelltest;

namespace {

// These need no project and go off while one is being saved.
const char* const IdleActions[] = {"actProjectNew", "actProjectOpen", "actUnZipJob", "actBackupAdmin",
                                   "actPartsLibrary", "actUserPartsLibrary", "actSetting", "actSysPrecision",
                                   "actSetComputeRule", "actNormEdit"};
// These stay on both without a project and during a save.
const char* const AlwaysActions[] = {"actBookmark", "actPageForm", "actOverviewForm", "actPageSwitch",
                                     "actEstimatingForm", "actLoop", "actFeedBack", "actAbout", "actHelp",
                                     "actSplitter"};
// These need an open project that is not being saved.
const char* const ProjectActions[] = {"actProjectSave", "actProjectClose", "actMergeProject", "actPrjReCalc",
                                      "actSummaryReport", "actAddPic", "actShow3DModel", "actCrashCheck"};

}

class ActionStatesTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // SetActionsEnable(false) clears this flag, and the action states are then no longer
        // recomputed. Every test therefore starts with it set.
        ActionStateEnabled = true;
    }
    bool On(const char* AName) { return Act(AName)->isEnabled(); }
    // A command whose window is not built yet stays off whatever the state.
    bool Wanted(const char* AName, bool AValue)
    {
        // The hint in the tooltip marks a command as pending. Comparing On() with Wanted(name,
        // true) thus expects such a command to be off, and expects it on as soon as the hint is
        // gone, with no change to the tests.
        return AValue && !Act(AName)->toolTip().endsWith(TfrmMain::PendingHint());
    }
    void Update() { Win->UpdateActionStates(); }
    // Lets the event loop wait for events, as it does when the user is idle.
    static void RunIdle(int AMilliseconds)
    {
        // The timer ends the nested loop after the given time. Until then the loop can run out of
        // events and block, which gives the idle updates their chance to run.
        QEventLoop loop;
        QTimer::singleShot(AMilliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    }
};

TEST_F(ActionStatesTest, WithoutAProjectOnlyTheIdleAndTheAlwaysActions)
{
    Update();
    for (const char* name : IdleActions)
        EXPECT_EQ(On(name), Wanted(name, true)) << name;
    for (const char* name : AlwaysActions)
        EXPECT_EQ(On(name), Wanted(name, true)) << name;
    for (const char* name : ProjectActions)
        EXPECT_FALSE(On(name)) << name;
    // These depend on a page, a drawing view or the undo history. Off is the right state whether a
    // command is pending or not, so Wanted() is not needed.
    for (const char* name : {"actPicRename", "actPicZoomIn", "actRuler", "actStopDraw", "actUndo", "actRedo",
                             "actEstimitingProperties", "actAddCADLine"})
        EXPECT_FALSE(On(name)) << name;
    EXPECT_TRUE(IsProjectIdle());
}

TEST_F(ActionStatesTest, WhileSavingEveryIdleActionIsOffTheDocksStayAndStopFollowsTheView)
{
    OpenProject();
    // With a project and a page present, the actions that are off below are off because of the
    // saving status.
    AddPage(QStringLiteral("一层.png"));
    Prj->SetPrjStatus(psSaving);
    EXPECT_FALSE(IsProjectIdle());
    // Both values are tried during the save, as the stop command follows the view alone and not
    // the project status.
    for (const bool canStop : {true, false}) {
        View.StopDraw = canStop;
        Update();
        for (const char* name : IdleActions)
            EXPECT_FALSE(On(name)) << name;
        for (const char* name : ProjectActions)
            EXPECT_FALSE(On(name)) << name;
        for (const char* name : AlwaysActions)
            EXPECT_EQ(On(name), Wanted(name, true)) << name;
        EXPECT_TRUE(On("actEstimitingProperties")) << "needs a project only";
        EXPECT_EQ(On("actStopDraw"), canStop);
    }
    Prj->SetPrjStatus(psRunning);
    Update();
    for (const char* name : ProjectActions)
        EXPECT_EQ(On(name), Wanted(name, true)) << name;
}

TEST_F(ActionStatesTest, PagesDecideTheirCommands)
{
    OpenProject();
    // ViewIsCAD is an input set on the view. Rotate, Layers and CadEdit are the expected states of
    // three groups of commands.
    struct TCase {
        const char* File;
        const char* Layout;
        bool ViewIsCAD;
        bool Rotate, Layers, CadEdit;
    };
    // Rotating is off in the rows where the view is CAD, and the layer command is on for the
    // drawing files but not for the png. Editing needs more: the dxf pages allow it on the layouts
    // 模型 and klcf_M but not on 布局1, and the dwg page with a view that is not CAD refuses it even
    // on 模型.
    const TCase cases[] = {
        {"一层.png", "", false, true, false, false},
        {"一层.dxf", "模型", true, false, true, true},
        {"一层.dxf", "klcf_M", true, false, true, true},
        {"一层.dxf", "布局1", true, false, true, false},
        {"一层.dwg", "模型", false, true, true, false},
    };
    for (const TCase& c : cases) {
        TCaBluePrint* page = AddPage(QString::fromUtf8(c.File), QString::fromUtf8(c.Layout));
        // Every page is allowed to rotate, so where the rotate commands are off the page flag is
        // not the cause.
        page->SetCanRotate(true);
        View.IsCAD = c.ViewIsCAD;
        Update();
        const QString what = QString::fromUtf8(c.File) + QLatin1Char('/') + QString::fromUtf8(c.Layout);
        for (const char* name : {"actPicRotateLeft", "actPicRotateRight", "actPicRotate180"})
            EXPECT_EQ(On(name), Wanted(name, c.Rotate)) << name << " " << what.toStdString();
        EXPECT_EQ(On("actLayers"), Wanted("actLayers", c.Layers)) << what.toStdString();
        for (const char* name : {"actAddCADLine", "actExtendCADLine", "actPruneCADLine", "actMoveCADEntity",
                                 "actCopyCADEntity", "actDeleteCADEntity", "actModifyEntityLayer", "actOneKeyPick"})
            EXPECT_EQ(On(name), Wanted(name, c.CadEdit)) << name << " " << what.toStdString();
        EXPECT_FALSE(On("actPicInvertBackgroud")) << "never";
        EXPECT_TRUE(On("actPicRename"));
        EXPECT_TRUE(On("actPicScale"));
        EXPECT_EQ(On("actCheckPointwithVerPipe"), Wanted("actCheckPointwithVerPipe", true));
    }
}

TEST_F(ActionStatesTest, PageFlagsTheViewAndTheBusyFlag)
{
    OpenProject();
    TCaBluePrint* page = AddPage(QStringLiteral("一层.png"));
    // This first pass runs on a page as AddPage leaves it. The flags set further down turn the
    // same commands on, so each check has its counterpart.
    Update();
    EXPECT_FALSE(On("actPicZoomIn")) << "the page cannot zoom";
    EXPECT_FALSE(On("actRuler")) << "no scale";
    EXPECT_FALSE(On("actPicLevel"));
    EXPECT_FALSE(On("actShapeRotateLeft")) << "nothing selected";
    EXPECT_TRUE(On("actPicMove"));
    EXPECT_FALSE(On("actRotateByThreePoints"));
    // The zoom button is taken by position and must stay the first item of its group. Its state
    // goes along with actPicZoomIn.
    QToolButton* zoomMenu = Ribbon().FindGroup(QStringLiteral("图板"))->Items().front();
    EXPECT_FALSE(zoomMenu->isEnabled());

    page->SetCanZoom(true);
    page->SetCanLevel(true);
    page->SetHorizontalScale(0.01);
    // A horizontal scale other than the initial one is what the ruler command waits for.
    View.ShapeSelect = true;
    View.MinScale = true;
    View.StartDraw = true;
    Update();
    EXPECT_TRUE(On("actPicZoomIn"));
    EXPECT_TRUE(zoomMenu->isEnabled());
    EXPECT_TRUE(On("actRuler"));
    EXPECT_TRUE(On("actPicLevel"));
    EXPECT_TRUE(On("actShapeRotateLeft"));
    EXPECT_TRUE(On("actRotateByThreePoints")) << "as the point rotation";
    EXPECT_FALSE(On("actPicMove")) << "at the smallest zoom";
    EXPECT_TRUE(On("actStartDraw"));
    EXPECT_FALSE(On("actPauseDraw"));

    // No Update() follows, so SetInDoing has to bring the action states up to date itself, both
    // when it sets the flag and when it clears it.
    Win->SetInDoing(true);
    EXPECT_FALSE(On("actPicLevel")) << "busy with a page operation";
    EXPECT_FALSE(On("actRuler"));
    EXPECT_TRUE(On("actPicZoomIn")) << "zooming does not wait for it";
    Win->SetInDoing(false);
    EXPECT_TRUE(On("actPicLevel"));

    // The page still has its zoom flag, so the zoom command now goes off because the drawing is
    // closed.
    page->SetImageOpen(false);
    Update();
    EXPECT_FALSE(On("actPicZoomIn"));
    EXPECT_TRUE(On("actPicRename")) << "needs pages, not an open drawing";
}

TEST_F(ActionStatesTest, AfterSetActionsEnableFalseIdleUpdatesChangeNothing)
{
    Update();
    EXPECT_FALSE(On("actProjectSave"));
    Win->SetActionsEnable(false);
    EXPECT_FALSE(ActionStateEnabled);
    for (const char* name : {"actProjectNew", "actProjectSave", "actHelp", "actAddCADLine", "actCrashCheck"})
        EXPECT_FALSE(On(name)) << name;
    EXPECT_TRUE(On("actUpgrade")) << "not in the list";
    // With a project open the idle rules would turn actProjectNew on. It must stay off after both
    // a direct update of the action manager and 200 ms of idling.
    OpenProject();
    Win->ActionManager1->Update();
    RunIdle(200);
    EXPECT_FALSE(On("actProjectNew")) << "frozen";
    // Enabling switches on the listed actions without looking at the state, even actAddCADLine
    // with no page. The two checks must come before RunIdle, because the next idle update puts the
    // real states back.
    Win->SetActionsEnable(true);
    EXPECT_TRUE(On("actProjectSave")) << "all listed enabled at once";
    EXPECT_TRUE(On("actAddCADLine"));
    RunIdle(200);
    EXPECT_TRUE(On("actProjectNew"));
    EXPECT_FALSE(On("actAddCADLine")) << "the idle update recomputed it: no CAD model page";
}

TEST_F(ActionStatesTest, UndoAndRedoFollowTheHistory)
{
    OpenProject();
    Update();
    EXPECT_FALSE(On("actUndo"));
    EXPECT_FALSE(On("actRedo"));
    // The smallest command the history will offer for undoing; it has no effect of its own.
    class TStep : public TCaBaseUndoCommand {
        bool CanUndo() const override { return true; }
    };
    // A negative result would mean the command was not taken, and the checks below would then say
    // nothing about the actions.
    ASSERT_GE(TCaUndoCommandList::GetInstance().AddCommand(std::make_unique<TStep>()), 0);
    Update();
    EXPECT_TRUE(On("actUndo"));
    // Nothing has been undone yet, so there is nothing to redo.
    EXPECT_FALSE(On("actRedo"));
}
