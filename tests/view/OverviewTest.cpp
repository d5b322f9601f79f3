// The overview window as a user works it: fitted to the page, the view's rectangle, a click that
// centres the view, the wheel, and repaint requests while its dock is hidden.
#include "ViewTestSupport.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "Drawing/view/fmOverview.h"
#include <QDockWidget>
#include <QMainWindow>

using namespace viewtest;

namespace {

class OverviewTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        FOverview = std::make_unique<TfrmOverview>();
        FOverview->resize(200, 150);
        FOverview->show();
        QApplication::processEvents();
        FView->SetOverviewForm(FOverview.get());
    }
    void TearDown() override
    {
        FView->SetOverviewForm(nullptr);
        FOverview.reset();
        ViewTest::TearDown();
    }
    std::unique_ptr<TfrmOverview> FOverview;
};

} // namespace

TEST_F(OverviewTest, ThePageIsFittedAndTheViewRectangleMarked)
{
    EXPECT_EQ(FOverview->windowTitle(), QStringLiteral("缩略图"));
    TCaBluePrint* page = AddPage(WritePng(QStringLiteral("wide.png"), 2000, 1000), QStringLiteral("wide"));
    ASSERT_TRUE(Show(page));
    EXPECT_NEAR(FOverview->OverviewScale(), 0.1, 1e-12);
    EXPECT_EQ(FOverview->OverviewBitmap().size(), QSize(200, 100));
    // Zoomed in, the view shows a part: its rectangle is blue at alpha 50 over the page.
    Proxy().SetScale(1);
    Proxy().ScrollTo(float(-(400 + Proxy().GetOriOffsetX())), float(-(300 + Proxy().GetOriOffsetY())));
    FOverview->RepaintImage(true);
    const QImage shot = FOverview->OverviewImage->grab().toImage().convertToFormat(QImage::Format_RGB32);
    testsupport::SaveWidgetScreenshot(*FOverview, QStringLiteral("overview.png"));
    // The view's top left is drawing (400, 300): overview (40, 30) to (120, 90).
    const QRgb inside = shot.pixel(80, 60);
    EXPECT_NEAR(qBlue(inside), (255 * 50 + 255 * 205) / 255, 2);
    EXPECT_NEAR(qRed(inside), 255 * 205 / 255, 2);
    EXPECT_EQ(shot.pixel(40, 60), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(150, 60), qRgb(255, 255, 255));
    // Below the page the background.
    EXPECT_EQ(shot.pixel(100, 130), qRgb(0x9E, 0x95, 0x8B));
    FView->ClearViewState();
    EXPECT_TRUE(FOverview->OverviewBitmap().isNull());
}

TEST_F(OverviewTest, AClickCentresTheViewAlongTheAxesThatCanScroll)
{
    TCaBluePrint* page = AddPage(WritePng(QStringLiteral("wide.png"), 2000, 1000), QStringLiteral("wide"));
    ASSERT_TRUE(Show(page));
    // At a quarter the canvas (twice the page) is wider than the 800 x 600 view and lower
    // than it: it stands centred vertically.
    Proxy().SetScale(0.25);
    Proxy().ScrollTo(0, 1000);
    const double vert = Proxy().GetOffsetVert();
    EXPECT_GT(vert, 0);
    const double s = Proxy().GetScale();
    const double ori = Proxy().GetOriOffsetX();
    QTest::mouseClick(FOverview->OverviewImage, Qt::LeftButton, Qt::NoModifier, QPoint(150, 50));
    // Drawing x 1500 comes to the middle as far as the canvas lets it: its right edge.
    EXPECT_NEAR(Proxy().GetOffsetHorz(), std::max(-(1500 * s + ori * s - 400), 800 - 4000 * s), 1);
    EXPECT_EQ(Proxy().GetOffsetVert(), vert);
    QTest::mouseClick(FOverview->OverviewImage, Qt::LeftButton, Qt::NoModifier, QPoint(90, 50));
    EXPECT_NEAR(Proxy().GetOffsetHorz(), -(900 * s + ori * s - 400), 1);
    EXPECT_EQ(Proxy().GetOffsetVert(), vert);
}

TEST_F(OverviewTest, TheWheelZoomsTheViewOnlyInsideTheOverview)
{
    TCaBluePrint* page = AddPage(WritePng(QStringLiteral("wide.png"), 2000, 1000), QStringLiteral("wide"));
    ASSERT_TRUE(Show(page));
    const double s = Proxy().GetScale();
    const auto wheel = [this](QPoint APos) {
        QWheelEvent event(QPointF(APos), QPointF(FOverview->OverviewImage->mapToGlobal(APos)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(FOverview->OverviewImage, &event);
    };
    wheel(QPoint(0, 50));
    EXPECT_EQ(Proxy().GetScale(), s);
    wheel(QPoint(100, 50));
    EXPECT_NEAR(Proxy().GetScale(), RoundTo(s * 1.35, -6), 1e-12);
}

TEST_F(OverviewTest, RequestsWhileTheDockIsHiddenWaitForIt)
{
    QMainWindow main;
    auto* dock = new QDockWidget(&main);
    FOverview->setParent(dock);
    dock->setWidget(FOverview.get());
    main.addDockWidget(Qt::LeftDockWidgetArea, dock);
    main.show();
    dock->hide();
    QApplication::processEvents();
    FOverview->UpdateFrm();
    EXPECT_TRUE(FOverview->NeedRefresh());
    dock->show();
    QApplication::processEvents();
    FOverview->UpdateFrm();
    EXPECT_FALSE(FOverview->NeedRefresh());
    dock->setWidget(nullptr);
    FOverview->setParent(nullptr);
}

TEST_F(OverviewTest, ScrollingTheViewMovesOnlyTheRectangle)
{
    TCaBluePrint* page = AddPage(WritePng(QStringLiteral("wide.png"), 2000, 1000), QStringLiteral("wide"));
    ASSERT_TRUE(Show(page));
    Proxy().SetScale(1);
    FOverview->RepaintImage(true);
    const int draws = FOverview->LayerDraws();
    Proxy().Scroll(40, 0);
    FOverview->RepaintImage(true);
    Proxy().Scroll(40, 0);
    FOverview->RepaintImage(true);
    EXPECT_EQ(FOverview->LayerDraws(), draws);
    // An update from the model draws the shapes again.
    FOverview->UpdateFrm();
    EXPECT_EQ(FOverview->LayerDraws(), draws + 1);
}
