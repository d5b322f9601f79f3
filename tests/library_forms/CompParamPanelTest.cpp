// The component parameter edge panel over a project of speciality "电气" with a current system
// number: its heights, the rebuild rule, collapsing by hand and after the mouse left, the count
// timer that lets it slide at a screen edge, dragging by the header, and its screenshots.
#include "../component_forms/ComponentFormsSupport.h"
#include "CommForm/unCaCustomHint.h"
#include "Forms/component_forms/unCaDropDownComboBox.h"
#include "Forms/component_forms/unFrmCompInputParamEdit.h"
#include "Forms/component_forms/unFrmCurSysLoop.h"
#include "Forms/library_forms/unFrmLibraryPanels.h"
#include "Platform/unMonitors.h"
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

using namespace formstest;

namespace {

// The number has to match the event the panel listens for, since LeavePanel sends it by hand. It
// lies above QEvent::User (1000), so it cannot collide with one of Qt's own event types.
constexpr QEvent::Type MouseLeftPanel = QEvent::Type(1127);

// The fixture owns the editor and the system number window and lends both to the panel. It also
// replaces the panel's clock, so a wait of 1500 passes without real time.
class CompParamPanelTest : public ComponentFormsTest {
protected:
    void SetUp() override
    {
        ComponentFormsTest::SetUp();
        FPanel = std::make_unique<TfrmCompParamSetting>();
        FPanel->SetInputParamForm(&FEditor);
        FPanel->SetCurSysLoop(&FLoops);
        // The panel reads this clock while it waits. A read moves time on by 100, so a delay of
        // 1500 is over after 15 reads. OnClock runs inside the read, which is how a test acts in
        // the middle of a wait that blocks its own thread.
        FPanel->OnTickCount = [this] {
            FNow += 100;
            if (OnClock)
                OnClock(FNow);
            return FNow;
        };
        // With the real timer stopped, counts come from the tests' own calls to tmrCountTimer and
        // not from how long a test happens to run.
        FPanel->tmrCount.stop();
        // The socket set has two layout parameters and the lamp set below has none. That
        // difference decides whether the panel shows its input area.
        FSocket = AddLineSet(QStringLiteral("插座"), {{ParamCodeInstallHeight, QStringLiteral("300"), QStringLiteral("mm")},
                                                     {ParamCodeWireCount, QStringLiteral("2")}},
                             QStringLiteral("插座"), tdtPoint);
        FLamp = AddSet(QStringLiteral("灯"), tdtPoint);
    }
    void TearDown() override
    {
        // The panel goes first, before the base fixture takes down what the panel was filled from.
        FPanel.reset();
        ComponentFormsTest::TearDown();
    }
    // The set made current and the panel filled and shown, as the main window does.
    void Show(TCaComponentSet* ASet, int AIndex = 0)
    {
        // InitializeData receives a project and an index but no set, so the wanted set must be
        // current before the call.
        Sets()->SetCurrentCompSet(ASet);
        FPanel->InitializeData(FPrj.get(), AIndex);
        FPanel->show();
        // Pending show and layout events are delivered here, so callers can read geometry and
        // visibility at once.
        QApplication::processEvents();
    }
    void SendMouseMove(QWidget* AWidget)
    {
        // The event goes straight to the widget and the real cursor stays where it is. sendEvent
        // is synchronous, so when this is called from OnClock the move is handled before the clock
        // read returns.
        const QPoint local(5, 5);
        QMouseEvent move(QEvent::MouseMove, local, AWidget->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(AWidget, &move);
    }
    void LeavePanel()
    {
        // The whole wait runs inside this call. When it returns the panel has either collapsed or
        // given up, and FNow holds the time it took.
        QEvent leave(MouseLeftPanel);
        QCoreApplication::sendEvent(FPanel.get(), &leave);
    }
    // A left-button press, move and release as a user drags: the events reach AWidget first.
    void Drag(QWidget* AWidget, const QPoint& AGlobalFrom, const QPoint& AGlobalTo)
    {
        const auto send = [AWidget](QEvent::Type AType, const QPoint& AGlobal, Qt::MouseButton AButton, Qt::MouseButtons AButtons) {
            // The local position is worked out anew for each event, because the widget may have
            // moved with the drag since the last one.
            QMouseEvent event(AType, AWidget->mapFromGlobal(AGlobal), AGlobal, AButton, AButtons, Qt::NoModifier);
            QCoreApplication::sendEvent(AWidget, &event);
        };
        send(QEvent::MouseButtonPress, AGlobalFrom, Qt::LeftButton, Qt::LeftButton);
        // As in Qt's own move events, the changed button is NoButton while the held buttons still
        // include the left one. The release below is the other way round.
        send(QEvent::MouseMove, AGlobalTo, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, AGlobalTo, Qt::LeftButton, Qt::NoButton);
    }
    int SysHeight() const { return FLoops.height(); }

    TfrmCompInputParamEdit FEditor;
    TfrmCurSysLoop FLoops;
    std::unique_ptr<TfrmCompParamSetting> FPanel;
    TCaComponentSet* FSocket = nullptr;
    TCaComponentSet* FLamp = nullptr;
    // Simulated milliseconds. Tests set this to 0 before a wait, so its value afterwards is the
    // time waited, and 0 means that the clock was never read.
    qint64 FNow = 0;
    std::function<void(qint64)> OnClock;
};

} // namespace

TEST_F(CompParamPanelTest, TheHeightsFollowTheSetsLayoutParametersAndTheSystemNumberWindow)
{
    TfrmCompParamSetting& panel = *FPanel;
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("构件参数设置"));
    EXPECT_EQ(panel.size(), QSize(364, 83)) << "client 362 x 81 inside a 1-pixel border";
    EXPECT_TRUE(panel.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(panel.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(panel.pnlTile->text(), QStringLiteral("  布置参数："));
    EXPECT_EQ(panel.XPchkClps->text(), QStringLiteral("鼠标离开后自动缩合"));
    EXPECT_TRUE(panel.XPchkClps->isChecked());
    EXPECT_EQ(panel.iBtnClose->toolTip(), QStringLiteral("关闭"));
    EXPECT_EQ(panel.HPnlCaption->height(), 18);
    EXPECT_TRUE(panel.OnTickCount && FPanel->GetOperHint());
    EXPECT_FALSE(panel.GetHadShowed());
    EXPECT_EQ(FEditor.parentWidget(), panel.cplInputParam);
    EXPECT_EQ(FLoops.parentWidget(), panel.cplSysCode);

    Show(FSocket, 4);
    EXPECT_TRUE(panel.GetHadShowed());
    EXPECT_EQ(FEditor.GetCurIndex(), 4) << "the index goes on to the editor";
    EXPECT_EQ(FEditor.GetComponent(), Temp(FSocket));
    // The editor's height depends on its parameters, so it is measured and not written as a
    // number. The assertion keeps the sums below from passing with an empty editor.
    const int content = FEditor.GetProperHeight();
    ASSERT_GT(content, 0);
    EXPECT_TRUE(panel.cplInputParam->isVisible());
    EXPECT_TRUE(panel.cplSysCode->isVisible());
    // The sum is the content, 20 pixels above it for the area's title, the system number window
    // and the 18-pixel header. With a content of 40 and a system window of 30 that would be 108.
    EXPECT_EQ(panel.ClientHeight(), content + 20 + SysHeight() + 18);
    // Child positions count from the outer edge: 1 pixel of border and 18 of header put the first
    // area at y 19. With a content of 40 the second area would start at 79.
    EXPECT_EQ(panel.cplInputParam->geometry(), QRect(1, 19, 362, content + 20));
    EXPECT_EQ(panel.cplSysCode->geometry(), QRect(1, 19 + content + 20, 362, SysHeight()));
    EXPECT_EQ(FEditor.geometry().topLeft(), QPoint(0, 20));
    EXPECT_EQ(FLoops.cbbCurLoop->currentText(), QStringLiteral("电气/WL1"));
    panel.grab().save(QStringLiteral("/tmp/h187-panel-expanded.png"));

    // The component-set panel moves the floating windows over the view; here they stay put.
    FEditor.move(200, 300);
    EXPECT_EQ(FEditor.pos(), QPoint(0, 20));

    // Without layout parameters the content goes and so do the 20 pixels of title above it.
    Show(FLamp);
    EXPECT_FALSE(panel.cplInputParam->isVisible()) << "no layout parameters";
    EXPECT_EQ(panel.ClientHeight(), SysHeight() + 18);
    EXPECT_EQ(panel.cplSysCode->y(), 19) << "directly under the header";
    panel.grab().save(QStringLiteral("/tmp/h187-panel-nolayout.png"));
}

TEST_F(CompParamPanelTest, TheSameSetInTheSameDirectionRebuildsNothing)
{
    TfrmCompParamSetting& panel = *FPanel;
    Show(FSocket);
    // The number of loads of the system number window stands for the number of rebuilds of the
    // panel.
    const int loads = FLoops.GetInitCount();
    Show(FSocket, 2);
    EXPECT_EQ(FLoops.GetInitCount(), loads) << "nothing rebuilt";
    // The index 2 just passed does not reach the editor, because the repeated call ends before
    // anything is handed on.
    EXPECT_EQ(FEditor.GetCurIndex(), 0);

    // Each change breaks a different condition for skipping the rebuild. The cases share one
    // panel, so each starts from the expanded, visible state that Show left in the round before.
    struct TCase {
        const char* Name;
        std::function<void()> Change;
    } cases[] = {
        {"Reset", [&] { panel.Reset(); }},
        {"another direction", [&] { Temp(FSocket)->SetCompDirect(cdVertical); }},
        {"hidden", [&] { panel.hide(); }},
        {"collapsed", [&] { panel.ibtnOperClick(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Change();
        const int before = FLoops.GetInitCount();
        Show(FSocket, 3);
        EXPECT_EQ(FLoops.GetInitCount(), before + 1);
        EXPECT_FALSE(panel.GetNeedExpand()) << "rebuilt expanded";
        EXPECT_EQ(panel.GetOperImageIndex(), 0);
        EXPECT_TRUE(panel.cplInputParam->isVisible());
        EXPECT_EQ(FEditor.GetCurIndex(), 3);
        // The editor is emptied with index 0, so the 3 expected in the next round must come from a
        // new load and cannot be left over from this one.
        FEditor.InitData(nullptr, nullptr, 0);
    }

    // Without a project there is nothing to show.
    panel.Reset();
    // The index is stored even when there is no project, but the panel does not count as
    // initialized.
    panel.InitializeData(nullptr, 1);
    EXPECT_FALSE(panel.GetInitialized());
    EXPECT_EQ(panel.GetListIndex(), 1);
}

TEST_F(CompParamPanelTest, CollapsingKeepsTheHeaderAndExpandingShowsTheInputAreaOnlyWhileTheEditorCanShow)
{
    TfrmCompParamSetting& panel = *FPanel;
    Show(FSocket);
    const int expanded = panel.ClientHeight();

    QTest::mouseClick(panel.ibtnOper, Qt::LeftButton);
    // GetNeedExpand tells what the next click will do, so true means that the panel is collapsed
    // now.
    EXPECT_TRUE(panel.GetNeedExpand());
    EXPECT_EQ(panel.ClientHeight(), 18);
    EXPECT_FALSE(panel.cplInputParam->isVisible());
    EXPECT_FALSE(panel.cplSysCode->isVisible());
    EXPECT_EQ(panel.GetOperImageIndex(), 1);
    EXPECT_EQ(panel.GetOperHint()->GetTitle(), QStringLiteral("展开窗体"));
    panel.grab().save(QStringLiteral("/tmp/h187-panel-collapsed.png"));

    // A double click on the header expands again.
    QTest::mouseDClick(panel.HPnlCaption, Qt::LeftButton, {}, QPoint(180, 9));
    EXPECT_FALSE(panel.GetNeedExpand());
    EXPECT_EQ(panel.ClientHeight(), expanded);
    EXPECT_TRUE(panel.cplInputParam->isVisible());
    EXPECT_EQ(panel.GetOperImageIndex(), 0);
    EXPECT_EQ(panel.GetOperHint()->GetTitle(), QStringLiteral("缩合窗体"));

    // The editor closed meanwhile: expanding leaves its area out.
    panel.ibtnOperClick();
    // The editor is closed while the panel is collapsed. The panel asks whether it can show when
    // expanding, not when collapsing.
    FEditor.close();
    ASSERT_FALSE(FEditor.GetCanShowing());
    panel.ibtnOperClick();
    EXPECT_FALSE(panel.cplInputParam->isVisible());
    EXPECT_TRUE(panel.cplSysCode->isVisible());
    EXPECT_EQ(panel.cplSysCode->y(), 19);
    EXPECT_EQ(panel.ClientHeight(), 18 + SysHeight());
}

TEST_F(CompParamPanelTest, LeavingThePanelCollapsesItAfterTheDelayUnlessTheMouseComesBack)
{
    TfrmCompParamSetting& panel = *FPanel;
    Show(FSocket);
    const int expanded = panel.ClientHeight();

    panel.XPchkClps->setChecked(false);
    LeavePanel();
    EXPECT_FALSE(panel.GetNeedExpand()) << "unticked: never collapses";
    // The tick box is looked at before the clock, so the event returns without a single clock
    // read.
    EXPECT_EQ(FNow, 0) << "no wait at all";
    panel.XPchkClps->setChecked(true);

    // The mouse comes back over each of the watched places within the delay.
    QWidget* grid = FEditor.frmCompInputParam->Grid();
    // A scroll area receives its mouse events on the viewport, so the move has to be sent there
    // and not to the grid itself.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(grid))
        grid = area->viewport();
    for (QWidget* place : {panel.HPnlCaption, static_cast<QWidget*>(panel.pnlTile), FLoops.Panel1, grid}) {
        SCOPED_TRACE(place->objectName().toStdString());
        FNow = 0;
        OnClock = [this, place](qint64 ANow) {
            // The move arrives at the fifth clock read, 500 into a delay of 1500, so the wait must
            // end well before its fifteenth read.
            if (ANow == 500)
                SendMouseMove(place);
        };
        LeavePanel();
        EXPECT_FALSE(panel.GetNeedExpand());
        EXPECT_LT(FNow, 1500) << "given up as soon as the mouse came back";
        EXPECT_EQ(panel.ClientHeight(), expanded);
    }

    // ShowForm also gives the wait up.
    FNow = 0;
    OnClock = [&panel](qint64 ANow) {
        if (ANow == 300)
            panel.ShowForm();
    };
    LeavePanel();
    EXPECT_FALSE(panel.GetNeedExpand());

    FNow = 0;
    // The hook is cleared because the one above would call ShowForm at 300 again and end this wait
    // too.
    OnClock = nullptr;
    LeavePanel();
    EXPECT_GE(FNow, 1500);
    EXPECT_TRUE(panel.GetNeedExpand()) << "stayed away: collapsed";
    EXPECT_EQ(panel.ClientHeight(), 18);

    FNow = 0;
    LeavePanel();
    EXPECT_EQ(FNow, 0) << "a collapsed panel does not wait";
}

TEST_F(CompParamPanelTest, OnlyAPanelDockedToAnEdgeStartsSlidingAfterFiveCounts)
{
    TfrmCompParamSetting& panel = *FPanel;
    Show(FSocket);
    // The same size, with a fallback for a platform that reports no screen, serves as the right
    // edge in the sums below.
    const QSize screen = platform::PrimaryScreenSize().isEmpty() ? QSize(1024, 768) : platform::PrimaryScreenSize();
    panel.move(200, 200);
    ASSERT_EQ(panel.Anchors(), 0);
    // Twenty counts are four times what a docked panel needs, so the quiet animation timer is due
    // to the missing edge and not to too few counts.
    for (int i = 0; i < 20; ++i)
        panel.tmrCountTimer();
    EXPECT_FALSE(panel.tmrAnimate.isActive()) << "docked to no edge";

    // Dragged by its header against the right edge.
    const QPoint from = panel.HPnlCaption->mapToGlobal(QPoint(180, 9));
    // A drag by the full screen width overshoots the edge on purpose. The panel is held back so
    // that its right side ends exactly at the screen's.
    Drag(panel.HPnlCaption, from, from + QPoint(screen.width(), 0));
    EXPECT_EQ(panel.Anchors(), TfrmAutoHide::akRight);
    EXPECT_EQ(panel.x() + panel.width(), screen.width()) << "kept on the screen";

    // The main window brings it out for a new component: the counting starts over.
    panel.tmrAnimate.stop();
    panel.ShowFromScreenEdge();
    EXPECT_EQ(panel.GetDownCount(), 0);
    EXPECT_TRUE(panel.tmrCount.isActive());
    // Showing the panel started the real timer again. It is stopped so that the five calls below
    // are the only counts.
    panel.tmrCount.stop();
    for (int i = 0; i < 4; ++i)
        panel.tmrCountTimer();
    EXPECT_FALSE(panel.tmrAnimate.isActive());
    panel.tmrCountTimer();
    EXPECT_TRUE(panel.tmrAnimate.isActive()) << "at the fifth count";
    panel.tmrAnimate.stop();
    // The cursor is parked at the lower left, away from the panel at the right edge, before the
    // sliding step runs.
    QCursor::setPos(QPoint(10, screen.height() - 10));
    panel.AnimateTick();
    // On a screen 1024 wide the panel ends at x 1016.
    EXPECT_EQ(panel.x(), screen.width() - TfrmAutoHide::VisibleStrip) << "an 8-pixel strip left";

    // A drag on the bare background below the header moves it as well.
    panel.ShowFromScreenEdge();
    // The lowest pixel row belongs to the 1-pixel border, so no child window covers this point.
    const QPoint bare = panel.mapToGlobal(QPoint(panel.width() - 3, panel.height() - 1));
    Drag(&panel, bare, bare - QPoint(300, 0));
    EXPECT_EQ(panel.Anchors(), 0);
    // On a screen 1024 wide this is 1024 - 364 - 300 = 360, which also shows that the panel had
    // come fully back out before the drag.
    EXPECT_EQ(panel.x(), screen.width() - panel.width() - 300);
}

TEST_F(CompParamPanelTest, TheOperButtonHintAndTheCloseButton)
{
    TfrmCompParamSetting& panel = *FPanel;
    Show(FSocket);
    TCaCustomHint* hint = panel.GetOperHint();
    EXPECT_EQ(hint->GetDelay(), 1000);
    EXPECT_EQ(hint->GetHideAfter(), 3000);
    // The hint opens at the cursor, so the real cursor has to be placed before the enter event is
    // sent by hand.
    QCursor::setPos(panel.ibtnOper->mapToGlobal(QPoint(4, 4)));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(panel.ibtnOper, &enter);
    ASSERT_NE(hint->HintWindow(), nullptr);
    EXPECT_EQ(hint->GetTitle(), QStringLiteral("缩合窗体"));
    EXPECT_EQ(hint->Rect().left(), QCursor::pos().x());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(panel.ibtnOper, &leave);
    // The limit of 5000 leaves room beyond the hint's own 3000 before the test gives up.
    EXPECT_TRUE(QTest::qWaitFor([hint] { return hint->HintWindow() == nullptr; }, 5000));

    QTest::mouseClick(panel.iBtnClose, Qt::LeftButton);
    EXPECT_FALSE(panel.isVisible());
    // The editor keeps its place inside the hidden panel, so the panel can be shown again without
    // being put together anew.
    EXPECT_EQ(FEditor.parentWidget(), panel.cplInputParam) << "closing only hides";
}
