// Progressive drawing of CAD pages: the 0.1-second rule, the rounds of the drawing thread with
// their abort, the timer mode's half second, the track bar and the buttons.
#include "ViewTestSupport.h"
#include "BusiModel/geometry/unCaDrawAbort.h"
#include "Drawing/view/unCaGoogleViewCAD.h"
#include <QElapsedTimer>
#include <QLabel>
#include <QSlider>

using namespace viewtest;

namespace {

class ProgressiveTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        FOldGoogle = TCaDrawSetting::GetInstance().GetIsGoogleDrawCAD();
        TCaDrawSetting::GetInstance().SetIsGoogleDrawCAD(true);
    }
    void TearDown() override
    {
        TCaDrawSetting::GetInstance().SetIsGoogleDrawCAD(FOldGoogle);
        ViewTest::TearDown();
    }
    void ShowCadPage()
    {
        TCaBluePrint* page = AddPage(WriteCad(QStringLiteral("plan.dxf")), QStringLiteral("CAD"));
        ASSERT_TRUE(Show(page));
        ASSERT_TRUE(Proxy().IsCAD());
    }
    // Processes events until the condition holds or the time is up.
    static bool WaitFor(const std::function<bool()>& ADone, int AMs = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (!ADone() && t.elapsed() < AMs)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        return ADone();
    }
    bool FOldGoogle = true;
};

} // namespace

TEST(TrackBarTest, PositionsGiveTheDisplayedScale)
{
    struct TCase {
        int Position;
        double Disp;
    } cases[] = {{0, 0.15}, {10, 1}, {15, 9}, {20, 16}, {5, 0.575}};
    for (const TCase& c : cases)
        EXPECT_NEAR(TfrmImage::TrackBarDispScale(c.Position, 20, 0.15, 16, 1), c.Disp, 1e-9) << c.Position;
    // Half the displayed scale per view scale halves both ends.
    EXPECT_NEAR(TfrmImage::TrackBarDispScale(20, 20, 0.15, 16, 0.5), 8, 1e-9);
    EXPECT_NEAR(TfrmImage::TrackBarDispScale(0, 20, 0.15, 16, 0.5), 0.075, 1e-9);
}

TEST_F(ProgressiveTest, AFastDrawingSwitchesTheProgressiveStepsOff)
{
    ShowCadPage();
    TCaGoogleViewCAD* google = FView->GoogleViewCad();
    ASSERT_NE(google, nullptr);
    EXPECT_EQ(google->DrawMode(), gdmThread);
    google->ResetGoogleMode(0.2);
    EXPECT_TRUE(google->Execute());
    EXPECT_TRUE(Proxy().GetCaBaseImageLoad()->GetAllowTemporaryImage());
    google->StopGoogleDraw();
    EXPECT_FALSE(Proxy().GetCaBaseImageLoad()->GetAllowTemporaryImage());
    google->ResetGoogleMode(0.05);
    EXPECT_FALSE(google->Execute());
    EXPECT_FALSE(Proxy().GetCaBaseImageLoad()->GetAllowTemporaryImage());
    // The view tells the drawer the time of every full drawing in progressive mode: this
    // drawing takes no time, so the first paint switches the steps off.
    google->ResetGoogleMode(1);
    FView->SetImageGoogleMode(true);
    FView->RefreshView();
    FView->Image->repaint();
    EXPECT_FALSE(google->EnabledGoogleMode());
    EXPECT_FALSE(google->Execute());
    // Without the setting no step runs at all.
    google->ResetGoogleMode(1);
    TCaDrawSetting::GetInstance().SetIsGoogleDrawCAD(false);
    EXPECT_FALSE(google->Execute());
}

TEST_F(ProgressiveTest, TwoQuickStartsDuringARoundAbortItAndRunOneMore)
{
    ShowCadPage();
    TCaGoogleViewCAD google(nullptr);
    google.SetImageProxy(&Proxy());
    std::vector<bool> aborted;
    google.DrawThread()->Rendering = [&] {
        if (aborted.empty()) {
            // The user pans twice while the first round renders.
            google.StartGoogleDraw();
            google.StartGoogleDraw();
        }
        // A rendering that keeps the window answering and stops when it is aborted.
        QElapsedTimer t;
        t.start();
        while (!DrawAbortFlag() && t.elapsed() < 300)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        aborted.push_back(DrawAbortFlag());
    };
    google.StartGoogleDraw();
    ASSERT_TRUE(WaitFor([&] { return google.DrawThread()->Rounds() >= 2; }));
    // Nothing is left to start a third round.
    WaitFor([] { return false; }, 400);
    EXPECT_EQ(google.DrawThread()->Rounds(), 2);
    ASSERT_EQ(aborted.size(), 2u);
    EXPECT_TRUE(aborted[0]);
    EXPECT_FALSE(aborted[1]);
    EXPECT_FALSE(DrawAbortFlag());
    EXPECT_FALSE(ThreadDrawingFlag());
    EXPECT_EQ(google.Status(), gvsNone);
}

TEST_F(ProgressiveTest, ARoundStillQueuedWhenTheDrawerGoesIsDropped)
{
    ShowCadPage();
    bool rendered = false;
    {
        TCaGoogleViewCAD google(nullptr);
        google.SetImageProxy(&Proxy());
        google.DrawThread()->Rendering = [&] { rendered = true; };
        google.StartGoogleDraw();
        QElapsedTimer t;
        t.start();
        while (!google.DrawThread()->GetInDrawing() && t.elapsed() < 5000)
            QThread::msleep(1);
        EXPECT_TRUE(google.DrawThread()->GetInDrawing());
        EXPECT_TRUE(google.BufferDrawEvent()->Name().contains(QStringLiteral("ThreadDrawCad")));
    }
    QApplication::processEvents();
    EXPECT_FALSE(rendered);
}

TEST_F(ProgressiveTest, TheTimerModeDrawsHalfASecondAfterTheLastMove)
{
    ShowCadPage();
    TCaGoogleViewCAD google(nullptr, gdmTimer);
    google.SetImageProxy(&Proxy());
    int redraws = 0;
    Proxy().OnBufferChanged = [&](TObject*) { ++redraws; };
    ASSERT_TRUE(google.Execute());
    google.StartGoogleDraw();
    QElapsedTimer t;
    t.start();
    WaitFor([] { return false; }, 300);
    if (t.elapsed() < 450) {
        EXPECT_EQ(redraws, 0);
    }
    ASSERT_TRUE(WaitFor([&] { return redraws > 0; }));
    EXPECT_GE(t.elapsed(), 500);
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(Proxy().GetCaBaseImageLoad()->GetAllowTemporaryImage());
    Proxy().OnBufferChanged = {};
}

TEST_F(ProgressiveTest, TheControlsShowOnCadPagesAndTheTrackBarZooms)
{
    TCaBluePrint* raster = AddPage(WritePng(QStringLiteral("r.png"), 200, 100), QStringLiteral("raster"));
    ASSERT_TRUE(Show(raster));
    FView->SetImageGoogleMode(true);
    FView->ShowGoogleBtn(true);
    EXPECT_FALSE(FView->rzTrackBar->isVisible());
    ShowCadPage();
    FView->SetImageGoogleMode(true);
    FView->ShowGoogleBtn(true);
    EXPECT_TRUE(FView->rzTrackBar->isVisible());
    for (QLabel* btn : FView->GoogleButtons)
        EXPECT_TRUE(btn->isVisible()) << btn->objectName().toStdString();
    // The top position is the largest scale.
    FView->rzTrackBar->setValue(20);
    FView->ChangetbPosition();
    EXPECT_NEAR(Proxy().GetScale(), Proxy().GetScaleMax(), 1e-9);
    EXPECT_EQ(FView->rzTrackBar->value(), 20);
    // The middle is the displayed scale 1; asked again nothing moves.
    FView->rzTrackBar->setValue(10);
    FView->ChangetbPosition();
    EXPECT_NEAR(Proxy().GetDispScale(), 1, 1e-9);
    FView->rzTrackBar->setValue(10);
    const double h = Proxy().GetOffsetHorz();
    FView->ChangetbPosition();
    EXPECT_EQ(Proxy().GetOffsetHorz(), h);
    // The zoom-in button goes one position up.
    QTest::mouseClick(FView->GoogleButtons[0], Qt::LeftButton);
    EXPECT_GT(Proxy().GetDispScale(), 1);
    // The right button pans by a third of the view.
    const double wide = Proxy().GetOffsetHorz();
    QTest::mouseClick(FView->GoogleButtons[5], Qt::LeftButton);
    EXPECT_NEAR(Proxy().GetOffsetHorz(), wide - 800 / 3.0, 1.0);
    // Without a page the controls go.
    FView->Clear(false, true, false);
    EXPECT_FALSE(FView->rzTrackBar->isVisible());
}

TEST_F(ProgressiveTest, TheProxyEventsPostTheMessagesAndAScrollStartsAStep)
{
    ShowCadPage();
    TCaGoogleViewCAD* google = FView->GoogleViewCad();
    google->ResetGoogleMode(1);
    FView->SetImageGoogleMode(true);
    // A scroll in progressive mode allows the temporary image.
    Proxy().Scroll(5, 5);
    EXPECT_TRUE(Proxy().GetCaBaseImageLoad()->GetAllowTemporaryImage());
    // 1134 stops the step and posts a move one pixel below the cursor.
    std::vector<QPoint> moves;
    struct TMoves : QObject {
        std::vector<QPoint>* Moves;
        bool eventFilter(QObject*, QEvent* AEvent) override
        {
            if (AEvent->type() == QEvent::MouseMove)
                Moves->push_back(static_cast<QMouseEvent*>(AEvent)->position().toPoint());
            return false;
        }
    } filter;
    filter.Moves = &moves;
    FView->Image->installEventFilter(&filter);
    const QPoint cursor(300, 200);
    FView->SetCursorOverride(&cursor);
    Proxy().OnStopGoogleAction(&Proxy());
    EXPECT_TRUE(Proxy().GetCaBaseImageLoad()->GetAllowTemporaryImage());
    QApplication::processEvents();
    EXPECT_FALSE(Proxy().GetCaBaseImageLoad()->GetAllowTemporaryImage());
    WaitFor([&] { return !moves.empty(); }, 1000);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], QPoint(300, 201));
    // 1133 starts a round of the drawing thread.
    const int rounds = google->DrawThread()->Rounds();
    Proxy().OnDrawTemporaryImage(&Proxy());
    ASSERT_TRUE(WaitFor([&] { return google->DrawThread()->Rounds() > rounds; }));
    FView->Image->removeEventFilter(&filter);
    FView->SetCursorOverride(nullptr);
}
