// The drawing view as a user works it: a real page with a real picture, wheel zoom, drag pan,
// the magnifier key, page changes, bookmarks, the CAD buffer and the small services.
#include "ViewTestSupport.h"
#include "Drawing/cad/unCaCadBuffer.h"
#include "Drawing/controller/unCaBookmark.h"
#include "Drawing/controller/unCaClipBoard.h"
#include "Drawing/recognition/unCaCADMainEquipmentMsg.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/fmLinkImageError.h"
#include <QFile>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <cmath>

using namespace viewtest;

namespace {

// Answers the next error box with OK and remembers its text; it looks until the box is up.
void AcceptNextModal(TFrmLinkImageError* ABox, QString* AText)
{
    // The box is opened inside a call that blocks the test, so it must be answered from the event
    // loop. The timer has no parent and deletes itself once the box has been clicked.
    auto* timer = new QTimer;
    // AText is captured as a pointer, so the caller's string must live until the box has been
    // answered. Null is allowed when the text does not matter.
    QObject::connect(timer, &QTimer::timeout, [timer, ABox, AText] {
        TFrmLinkImageError* box = ABox;
        if (!box->isVisible())
            return;
        if (AText)
            *AText = box->Label1->text();
        box->btnOk->click();
        timer->stop();
        timer->deleteLater();
    });
    timer->start(10);
}

} // namespace

TEST_F(ViewTest, ARasterPageFitsTheViewportCentred)
{
    TCaBluePrint* page = AddPage(WritePng(QStringLiteral("首层.png"), 1000, 500), QStringLiteral("首层"));
    ASSERT_TRUE(Show(page));
    // Every position and scale below is worked out for a control of 800 x 600, so another size
    // ends the test here.
    ASSERT_EQ(FView->Image->size(), QSize(800, 600));
    EXPECT_TRUE(FView->IsLoadedBitmap());
    // The smaller ratio wins: 800 / 1000 = 0.8 against 600 / 500 = 1.2. The minimum is half the
    // fit, 0.4. At 0.8 the page is 400 pixels high, which leaves 200 of the 600, so it runs from y
    // = 100 to y = 500.
    EXPECT_DOUBLE_EQ(Proxy().GetScale(), 0.8);
    EXPECT_DOUBLE_EQ(Proxy().GetScaleMin(), 0.4);
    EXPECT_EQ(Proxy().BluePrintPointToMouseX(0), 0);
    EXPECT_EQ(Proxy().BluePrintPointToMouseY(0), 100);
    EXPECT_EQ(Proxy().BluePrintPointToMouseX(1000), 800);
    EXPECT_EQ(Proxy().BluePrintPointToMouseY(500), 500);
    EXPECT_TRUE(FView->rzStatusRoolbar->isVisible());
    EXPECT_EQ(FView->GetImageCursor(), crCrossHairs);
    EXPECT_EQ(FView->lblScaleStatusBar->text(), QStringLiteral("80%"));
    EXPECT_FALSE(TfrmImage::ShownPageIsCAD());

    // What the user sees: background above and below, red and green corners where they belong.
    const QImage shot = FView->Image->grab().toImage();
    testsupport::SaveWidgetScreenshot(*FView, QStringLiteral("view_raster_fit.png"));
    // The mask drops the alpha byte. Rows 50 and 550 lie in the empty bands above y = 100 and
    // below y = 500.
    EXPECT_EQ(shot.pixel(400, 50) & 0xFFFFFF, 0x9E958Bu);
    EXPECT_EQ(shot.pixel(400, 550) & 0xFFFFFF, 0x9E958Bu);
    // Five pixels inside the page's top left corner at (0, 100); the green sample lies just inside
    // the opposite corner at (800, 500). Limits are compared instead of exact colours, as scaling
    // may blend pixels.
    EXPECT_GT(qRed(shot.pixel(5, 105)), 200);
    EXPECT_LT(qGreen(shot.pixel(5, 105)), 60);
    EXPECT_GT(qGreen(shot.pixel(794, 494)), 200);
    EXPECT_LT(qRed(shot.pixel(794, 494)), 60);
    EXPECT_GT(qGray(shot.pixel(400, 300)), 200);

    // An image without width gets the smallest scale of an empty view.
    TCaImageProxyViewData data = Proxy().GetViewData();
    data.Width = 0;
    Proxy().SetViewData(data);
    // The limits are worked out again by hand after the width was forced to 0, a value that cannot
    // serve as a divisor for the fit.
    FView->UpdateScaleLimits();
    EXPECT_DOUBLE_EQ(Proxy().GetScaleMin(), 0.15);
}

TEST_F(ViewTest, TheWheelZoomsAboutTheCursorWithinTheLimits)
{
    ASSERT_TRUE(Show(AddPage(WritePng(QStringLiteral("a.png"), 1000, 500), QStringLiteral("a"))));
    Proxy().SetScale(1.0);
    // Moves the enlarged page away from its edges, so the zoom has room to keep the point under
    // the cursor in place.
    Proxy().ScrollTo(-600, -250);
    const QPoint at(300, 200);
    // The page point under the cursor before the zoom. After each step the same point must still
    // lie under the cursor.
    const double x0 = Proxy().MouseToBluePrintPointX(at.x());
    const double y0 = Proxy().MouseToBluePrintPointY(at.y());

    Wheel(at, true);
    EXPECT_DOUBLE_EQ(Proxy().GetScale(), 1.35);
    // Maps the page point to the screen by hand: point times scale, plus the scroll offset, plus
    // the original offset times scale. One pixel of rounding is allowed.
    EXPECT_NEAR((x0 * 1.35 + Proxy().GetOffsetHorz() + Proxy().GetOriOffsetX() * 1.35), at.x(), 1.0);
    EXPECT_NEAR((y0 * 1.35 + Proxy().GetOffsetVert() + Proxy().GetOriOffsetY() * 1.35), at.y(), 1.0);
    EXPECT_EQ(FView->lblScaleStatusBar->text(), QStringLiteral("135%"));

    Proxy().SetScale(1.0);
    Proxy().ScrollTo(-600, -250);
    Wheel(at, false);
    // One step down divides by 1.35: 1 / 1.35 = 0.7407407..., kept to six decimals.
    // EXPECT_DOUBLE_EQ would fail on the unrounded quotient.
    EXPECT_DOUBLE_EQ(Proxy().GetScale(), 0.740741);
    // The tolerance is one screen pixel expressed in page units, 1 / 0.740741 or about 1.35.
    EXPECT_NEAR(Proxy().MouseToBluePrintPointX(at.x()), x0, 1.0 / 0.740741);
    EXPECT_NEAR(Proxy().MouseToBluePrintPointY(at.y()), y0, 1.0 / 0.740741);

    // The steps go 0.549, 0.406 and then below 0.4, so the third already meets the limit and the
    // rest must leave the scale there.
    for (int i = 0; i < 10; ++i)
        Wheel(at, false);
    EXPECT_DOUBLE_EQ(Proxy().GetScale(), 0.4);
    EXPECT_TRUE(FView->IsMinScale());
    // From 0.4 to 16 is a factor of 40, about 13 steps of 1.35. Twenty steps therefore run into
    // the upper limit as well.
    for (int i = 0; i < 20; ++i)
        Wheel(at, true);
    EXPECT_DOUBLE_EQ(Proxy().GetScale(), 16.0);
    EXPECT_FALSE(FView->IsMinScale());

    // Outside the control the wheel does nothing.
    Wheel(QPoint(0, 10), false);
    EXPECT_DOUBLE_EQ(Proxy().GetScale(), 16.0);
}

TEST_F(ViewTest, BelowAFifthTheZoomStepJumpsTwice)
{
    ASSERT_TRUE(Show(AddPage(WritePng(QStringLiteral("a.png"), 1000, 500), QStringLiteral("a"))));
    // The limit for this page would be 0.4, so it is lowered first to make room for scales under a
    // fifth.
    Proxy().SetScaleMin(0.01);
    Proxy().SetScale(0.1);
    FView->ZoomIn();
    // 0.1 x 1.35 x 1.8 = 0.243, well past the 0.135 that a single step of 1.35 would give.
    EXPECT_DOUBLE_EQ(Proxy().GetScale(), 0.243);
    FView->ZoomOut();
    // The start, 0.243, is above a fifth, so one plain step applies: 0.243 / 1.35 = 0.18.
    EXPECT_DOUBLE_EQ(Proxy().GetScale(), 0.18);
}

TEST_F(ViewTest, TheMagnifierKeyAndWheelStepTheFactor)
{
    ASSERT_TRUE(Show(AddPage(WritePng(QStringLiteral("a.png"), 1000, 500), QStringLiteral("a"))));
    const double scale = Proxy().GetScale();
    QTest::keyPress(FView->Image, Qt::Key_M);
    EXPECT_TRUE(FView->HasMagGlass());
    EXPECT_EQ(FView->GetImageCursor(), crNone);
    EXPECT_DOUBLE_EQ(FView->GetMagGlassZoom(), 3.0);
    // Each step up multiplies by 1.1 and keeps three decimals: 3.993 x 1.1 = 4.3923 becomes 4.392.
    const double up[] = {3.3, 3.63, 3.993, 4.392};
    for (double expected : up) {
        Wheel(QPoint(400, 300), true);
        EXPECT_DOUBLE_EQ(FView->GetMagGlassZoom(), expected);
    }
    // From 4.392 about nine more steps reach 10, so most of these thirty turns push against the
    // upper limit.
    for (int i = 0; i < 30; ++i)
        Wheel(QPoint(400, 300), true);
    EXPECT_DOUBLE_EQ(FView->GetMagGlassZoom(), 10.0);
    EXPECT_DOUBLE_EQ(Proxy().GetScale(), scale) << "the page keeps its zoom while the magnifier is on";
    QTest::keyRelease(FView->Image, Qt::Key_M);
    EXPECT_FALSE(FView->HasMagGlass());
    EXPECT_EQ(FView->GetImageCursor(), crCrossHairs);

    QTest::keyPress(FView->Image, Qt::Key_M);
    // The factor starts at 3 again on each press; the 10 reached before the key was released is
    // not carried over.
    EXPECT_DOUBLE_EQ(FView->GetMagGlassZoom(), 3.0);
    // Downwards the step shrinks with the factor: 0.3 at first, then 0.2 down to 1.5, 0.1 down to
    // 0.4 and 0.05 to 0.35. The repeated 0.35 shows the lower limit holding.
    const double down[] = {2.7, 2.5, 2.3, 2.1, 1.9, 1.7, 1.5, 1.4, 1.3, 1.2, 1.1, 1.0,
                           0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.35, 0.35};
    for (double expected : down) {
        Wheel(QPoint(400, 300), false);
        EXPECT_DOUBLE_EQ(FView->GetMagGlassZoom(), expected);
    }
    QTest::keyRelease(FView->Image, Qt::Key_Shift);
    EXPECT_FALSE(FView->HasMagGlass()) << "any key released ends the magnifier";
}

TEST_F(ViewTest, PanDragsThePageAndRightDragPansToo)
{
    ASSERT_TRUE(Show(AddPage(WritePng(QStringLiteral("a.png"), 1000, 500), QStringLiteral("a"))));
    // At 2.0 the page measures 2000 x 1000 and exceeds the view both ways, so it can be dragged in
    // either direction.
    Proxy().SetScale(2.0);
    Proxy().ScrollTo(-1200, -500);
    // PanImage is a toggle: this call enters pan mode and the same call further down leaves it.
    FView->PanImage();
    EXPECT_EQ(TCaImageMediator::GetInstance().GetOpFunc(), opPan);
    EXPECT_EQ(FView->GetImageCursor(), crHand);
    QTest::mousePress(FView->Image, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    EXPECT_EQ(FView->GetImageCursor(), crGrab);
    QTest::mouseMove(FView->Image, QPoint(300, 250));
    QTest::mouseRelease(FView->Image, Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));
    // The drag from (400, 300) to (300, 250) is (-100, -50), added to the offsets -1200 and -500.
    EXPECT_DOUBLE_EQ(Proxy().GetOffsetHorz(), -1300) << "the page follows the hand";
    EXPECT_DOUBLE_EQ(Proxy().GetOffsetVert(), -550);
    EXPECT_EQ(FView->GetImageCursor(), crHand);
    FView->PanImage();
    EXPECT_EQ(TCaImageMediator::GetInstance().GetOpFunc(), opNone);
    EXPECT_EQ(FView->GetImageCursor(), crCrossHairs);

    // Right-button drag: QTest's move carries no buttons, so the event is built by hand.
    QTest::mousePress(FView->Image, Qt::RightButton, Qt::NoModifier, QPoint(400, 300));
    QMouseEvent move(QEvent::MouseMove, QPointF(420, 330), FView->Image->mapToGlobal(QPointF(420, 330)),
                     Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(FView->Image, &move);
    QTest::mouseRelease(FView->Image, Qt::RightButton, Qt::NoModifier, QPoint(420, 330));
    // Pan mode is off here, yet the right drag of (20, 30) still moves the page: -1300 + 20 and
    // -550 + 30.
    EXPECT_DOUBLE_EQ(Proxy().GetOffsetHorz(), -1280);
    EXPECT_DOUBLE_EQ(Proxy().GetOffsetVert(), -520);
    testsupport::SaveWidgetScreenshot(*FView, QStringLiteral("view_raster_panned.png"));
}

TEST_F(ViewTest, AMissingFileIsReportedWithItsPath)
{
    // The path is built but no file is written there, so the load fails on the missing file before
    // any picture is read.
    TCaBluePrint* page = AddPage(FDir.filePath(QStringLiteral("gone.png")), QStringLiteral("gone"));
    EXPECT_FALSE(Show(page));
    // A fatal check, because the next line indexes the first message.
    ASSERT_EQ(FMessages.Texts.size(), 1);
    EXPECT_EQ(FMessages.Texts[0],
              QStringLiteral("图纸文件已经不存在！，不能打开！\r\n") + FDir.filePath(QStringLiteral("gone.png")));
    EXPECT_FALSE(FView->IsLoadedBitmap());
    EXPECT_FALSE(FView->IsLoad());
    EXPECT_EQ(FView->GetImageCursor(), crNone);
}

TEST_F(ViewTest, ABrokenPictureShowsTheErrorBoxAndFallsBackToTheLastPage)
{
    TCaBluePrint* good = AddPage(WritePng(QStringLiteral("good.png"), 400, 300), QStringLiteral("好图"));
    ASSERT_TRUE(Show(good));
    const QString broken = FDir.filePath(QStringLiteral("broken.png"));
    // The file exists, so the load gets past the check for a missing file and fails when the
    // content is read.
    testsupport::WriteFileBytes(broken, "not a picture");
    TCaBluePrint* bad = AddPage(broken, QStringLiteral("坏图"));
    QString boxText;
    // The watcher must be started before Show, which does not return until the error box has been
    // closed.
    AcceptNextModal(FView->LinkImageError(), &boxText);
    // True although the requested page could not be read: the call ends with the good page back on
    // screen, as its ID and its width of 400 show.
    EXPECT_TRUE(Show(bad));
    EXPECT_EQ(boxText, QStringLiteral("无法加载图纸《坏图》！无法读取图像文件(%1)").arg(broken)) << "with the reader's reason";
    EXPECT_EQ(bad->GetBluePrintState(), unCaBluePrint::bpsError);
    EXPECT_EQ(Pages()->GetCurrentID(), good->GetID());
    EXPECT_TRUE(FView->IsLoadedBitmap());
    EXPECT_DOUBLE_EQ(Proxy().GetWidth(), 400);
}

TEST_F(ViewTest, LeavingAPageStoresItsViewAndComingBackRestoresIt)
{
    TCaBluePrint* a = AddPage(WritePng(QStringLiteral("a.png"), 1000, 500), QStringLiteral("a"));
    TCaBluePrint* b = AddPage(WritePng(QStringLiteral("b.png"), 400, 300), QStringLiteral("b"));
    ASSERT_TRUE(Show(a));
    Wheel(QPoint(300, 200), true);
    Wheel(QPoint(300, 200), true);
    const double scale = Proxy().GetScale();
    const double horz = Proxy().GetOffsetHorz();
    const double vert = Proxy().GetOffsetVert();
    // Two steps up from the fit: 0.8 x 1.35 = 1.08, and 1.08 x 1.35 = 1.458. The check makes sure
    // the stored zoom differs from the fit, or restoring it would prove nothing.
    ASSERT_DOUBLE_EQ(scale, 1.458);

    ASSERT_TRUE(Show(b));
    EXPECT_TRUE(a->GetIsLoaded());
    // The page object itself now holds the view it was left with, which is where the return to it
    // finds the values.
    EXPECT_DOUBLE_EQ(a->GetZoom(), scale);
    EXPECT_DOUBLE_EQ(a->GetOffsetHorz(), horz);
    EXPECT_DOUBLE_EQ(a->GetOffsetVert(), vert);
    // The last scale already belongs to page b, not to the page just left.
    EXPECT_DOUBLE_EQ(FView->GetLastBluePrintScale(), Proxy().GetScale());
    EXPECT_DOUBLE_EQ(Proxy().GetWidth(), 400);

    ASSERT_TRUE(Show(a));
    EXPECT_DOUBLE_EQ(Proxy().GetScale(), scale);
    EXPECT_NEAR(Proxy().GetOffsetHorz(), horz, 1.0);
    EXPECT_NEAR(Proxy().GetOffsetVert(), vert, 1.0);
}

TEST_F(ViewTest, ACadPageShowsAtHalfItsFitCentredAndComesBackFromItsBuffer)
{
    TCaBluePrint* cad = AddPage(WriteCad(QStringLiteral("首层.dxf")), QStringLiteral("首层CAD"));
    TCaBluePrint* raster = AddPage(WritePng(QStringLiteral("b.png"), 400, 300), QStringLiteral("b"));
    Proxy().SetIsBufferChangeCAD(true);
    // The counter is static and other tests raise it too, so the reads are compared with this
    // starting value.
    const int reads = TCountingCadImage::Reads;
    ASSERT_TRUE(Show(cad));
    EXPECT_EQ(TCountingCadImage::Reads, reads + 1);
    EXPECT_TRUE(TfrmImage::ShownPageIsCAD());
    // Fit 800 / 400 = 2 (600 / 200 = 3), half of it 1; the drawing's centre at the view's centre.
    EXPECT_DOUBLE_EQ(Proxy().GetScale(), 1.0);
    // The drawing is 400 x 200, so its centre (200, 100) has to land on (400, 300), the middle of
    // the 800 x 600 view.
    EXPECT_EQ(Proxy().BluePrintPointToMouseX(200), 400);
    EXPECT_EQ(Proxy().BluePrintPointToMouseY(100), 300);
    // For a CAD page the label is relative to the fit: scale 1.0 of a fit of 2 reads 50%. The
    // raster page above showed its plain scale instead.
    EXPECT_EQ(FView->lblScaleStatusBar->text(), QStringLiteral("50%"));
    testsupport::SaveWidgetScreenshot(*FView, QStringLiteral("view_cad_half_fit.png"));
    // Moves the scale off the default half fit, so that the value found after coming back can only
    // be the restored one.
    Wheel(QPoint(400, 300), true);
    const double scale = Proxy().GetScale();

    ASSERT_TRUE(Show(raster));
    // By now the CAD page has been left, and its image must be found in the project's buffer list
    // under the page's ID path.
    TCaCadBuffer* buffer = FPrj->GetCadBufferListObj()->FindCadBufferByIdPath(cad->GetIDPath());
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->BPFileName(), cad->GetImageFile());

    ASSERT_TRUE(Show(cad));
    EXPECT_EQ(TCountingCadImage::Reads, reads + 1) << "the buffer, not the file";
    EXPECT_TRUE(FView->GetIsCadBuffer());
    EXPECT_TRUE(FView->IsCAD());
    EXPECT_DOUBLE_EQ(Proxy().GetScale(), scale);

    // postEvent takes ownership of the event, so it has to be allocated with new. The reload runs
    // in processEvents and reads the file although a buffer exists.
    QCoreApplication::postEvent(FView.get(), new QEvent(WM_ReloadCurrentBluePrint));
    QApplication::processEvents();
    EXPECT_EQ(TCountingCadImage::Reads, reads + 2);
    EXPECT_FALSE(FView->GetIsCadBuffer());
}

TEST_F(ViewTest, BookmarksShowTheirViewAndADeletedPageAnswersFalse)
{
    TCaBluePrint* a = AddPage(WritePng(QStringLiteral("a.png"), 1000, 500), QStringLiteral("a"));
    TCaBluePrint* b = AddPage(WritePng(QStringLiteral("b.png"), 400, 300), QStringLiteral("b"));
    ASSERT_TRUE(Show(a));
    TCaBookmark mark;
    // The bookmark stores the page ID as a number while the page gives it as a string, hence the
    // conversion.
    mark.BluePrintID = b->GetID().toInt();
    mark.Zoom = 2.0;
    mark.OffsetHorz = -300;
    mark.OffsetVert = -100;
    // Page a is showing while the bookmark names b, so one call has to change the page and then
    // apply the bookmark's zoom and offsets over the page's own view.
    EXPECT_TRUE(FView->LoadBookMark(&mark));
    EXPECT_EQ(Pages()->GetCurrentID(), b->GetID());
    EXPECT_DOUBLE_EQ(Proxy().GetScale(), 2.0);
    EXPECT_DOUBLE_EQ(Proxy().GetOffsetHorz(), -300);
    EXPECT_DOUBLE_EQ(Proxy().GetOffsetVert(), -100);
    QImage thumb;
    FView->DrawToBookMark(thumb);
    // The thumbnail is 20 pixels smaller than the 800 x 600 view in both directions.
    EXPECT_EQ(thumb.size(), QSize(780, 580));
    EXPECT_EQ(thumb.pixel(50, 50) & 0xFFFFFF, 0x9E958Bu);
    EXPECT_GT(qGray(thumb.pixel(500, 400)), 200);

    TCaBookmark gone;
    gone.BluePrintID = 987654;
    EXPECT_FALSE(FView->LoadBookMark(&gone));
    // A failed bookmark leaves the shown page as it was.
    EXPECT_EQ(Pages()->GetCurrentID(), b->GetID());
}

TEST_F(ViewTest, TheUnitLabelFollowsTheProject)
{
    FPrj->SetPrjUnits(QStringLiteral("厘米"));
    ASSERT_TRUE(Show(AddPage(WritePng(QStringLiteral("a.png"), 100, 50), QStringLiteral("a"))));
    EXPECT_EQ(FView->lblUnit->text(), QStringLiteral("cm"));
    const char* const cases[][2] = {{"米", "m"}, {"英寸", "m"}, {"毫米", "mm"}};
    for (const auto& c : cases) {
        // The unit changes while the page is already showing, so the label must follow without
        // another load.
        FPrj->SetPrjUnits(QString::fromUtf8(c[0]));
        EXPECT_EQ(FView->lblUnit->text(), QString::fromUtf8(c[1])) << c[0];
    }
}

TEST(LinkImageErrorTest, TheBoxIsLaidOutForTheTextWidth)
{
    TFrmLinkImageError box;
    struct TCase {
        int Width, ClientW, ClientH, LabelW, LabelH, BtnLeft, BtnTop;
    };
    // The first number is the text width, the rest the expected layout. Text wider than 388 wraps
    // there: 776 fills two lines of 13 pixels, 777 needs a third and gives 39. Each extra line
    // makes the box 13 higher and moves the button down by 13. Between the limits the box grows
    // with the text, as 200 and 201 show.
    const TCase cases[] = {
        {100, 198, 84, 114, 13, 62, 55}, {388, 198, 84, 114, 13, 62, 55},  {200, 290, 84, 200, 13, 108, 55},
        {201, 291, 84, 201, 13, 108, 55}, {777, 473, 110, 388, 39, 199, 81}, {776, 473, 97, 388, 26, 199, 68},
    };
    for (const TCase& c : cases) {
        box.LayOut(c.Width);
        EXPECT_EQ(box.size(), QSize(c.ClientW, c.ClientH)) << c.Width;
        EXPECT_EQ(box.Label1->size(), QSize(c.LabelW, c.LabelH)) << c.Width;
        EXPECT_EQ(box.btnOk->pos(), QPoint(c.BtnLeft, c.BtnTop)) << c.Width;
    }
    box.InitData(QStringLiteral("无法加载图纸《一层》！"));
    EXPECT_EQ(box.Label1->text(), QStringLiteral("无法加载图纸《一层》！"));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("错误！"));
    EXPECT_EQ(box.lblLink->text().contains(QStringLiteral("点此查看解决方法")), true);
    // The label's y plus its height minus 1 is its last pixel row, so the link must start below
    // that.
    EXPECT_GT(box.lblLink->y(), box.Label1->y() + box.Label1->height() - 1) << "under the message";
}

TEST(LinkImageErrorTest, TheTextNamesTheReasonOrElseAdvisesARestart)
{
    // A reason made of blanks and line breaks counts as none and gets the restart advice. A real
    // reason replaces that advice, with its line break turned into a space.
    const struct {
        const char* Reason;
        const char* Text;
    } cases[] = {
        {"", "无法加载图纸《一层》！请重启软件再次尝试此操作，如问题依旧存在"},
        {" \n", "无法加载图纸《一层》！请重启软件再次尝试此操作，如问题依旧存在"},
        {"DXF文件已损坏：偏移 35 处数值无效\n请另存", "无法加载图纸《一层》！DXF文件已损坏：偏移 35 处数值无效 请另存"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFrmLinkImageError::LoadFailureText(QStringLiteral("一层"), QString::fromUtf8(c.Reason)),
                  QString::fromUtf8(c.Text))
            << c.Reason;
}

TEST(LinkImageErrorTest, TheLinkShowsOnlyWithTheHelpFileAndSaysWhenItIsGone)
{
    TFrmLinkImageError box;
    box.InitData(QStringLiteral("无法加载图纸《一层》！"));
    // Removes a file that an earlier run may have left, or the link could show here.
    QFile::remove(TFrmLinkImageError::HelpFile());
    box.show();
    EXPECT_FALSE(box.lblLink->isVisible()) << "no dead link";
    // The box is hidden and shown again because the presence of the file is looked up when it
    // opens.
    box.hide();

    // The help file beside the program: the link is offered.
    QFile help(TFrmLinkImageError::HelpFile());
    // An empty file will do, since its existence alone decides whether the link shows.
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    box.show();
    EXPECT_TRUE(box.lblLink->isVisible());
    // Gone by the time of the click: the box says so and closes.
    QFile::remove(TFrmLinkImageError::HelpFile());
    // Collects messages from here on, so the one found below must come from the click.
    TMessages said;
    box.lblLinkClick();
    ASSERT_EQ(said.Texts.size(), 1);
    EXPECT_EQ(said.Texts[0], QStringLiteral("找不到文件") + TFrmLinkImageError::HelpFile() +
                                 QStringLiteral("，请确认安装正确或没有误删除！"));
    EXPECT_EQ(box.result(), QDialog::Accepted);
    EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "the help is not hidden behind the box";
}

TEST_F(ViewTest, ServicesWithoutAPageAndWithOne)
{
    // Without a page the requested cursor is not taken over and the view keeps crNone.
    FView->SetImageCursor(crCrossHairs);
    EXPECT_EQ(FView->GetImageCursor(), crNone);
    EXPECT_FALSE(FView->CheckCanEditCADEntity());
    // value() gives an empty string when there is no such message, so a missing one fails the
    // comparison instead of stopping the test.
    EXPECT_EQ(FMessages.Texts.value(0), QStringLiteral("请加载图纸！"));

    TCaBluePrint* page = AddPage(WritePng(QStringLiteral("a.png"), 400, 300), QStringLiteral("a"));
    ASSERT_TRUE(Show(page));
    EXPECT_FALSE(FView->CheckCanEditCADEntity());
    // The second refusal has another reason: a page is loaded now, but it is a raster picture and
    // not a CAD drawing.
    EXPECT_EQ(FMessages.Texts.value(1), QStringLiteral("您好，此操作只针对CAD图纸！"));
    FView->SetImageCursor(crHand);
    EXPECT_EQ(FView->GetImageCursor(), crHand);

    // Clear as the pages pane does when it deletes the current page.
    TCaClipBoard* clip = FView->CaClipBoard();
    TObject copied;
    clip->CopyItemList().Add(&copied);
    // With these arguments the clipboard keeps its entry, and the image object stays in place but
    // no longer counts as loaded.
    FView->Clear(false, true, false);
    EXPECT_EQ(clip->CopyItemList().Count(), 1);
    EXPECT_NE(Proxy().GetCaBaseImage(), nullptr);
    EXPECT_FALSE(Proxy().GetIsLoaded());
    EXPECT_FALSE(FView->rzStatusRoolbar->isVisible());
    // The list holds the address of a local object, so it is emptied before that object goes out
    // of scope.
    clip->CopyItemList().Clear();
}

TEST_F(ViewTest, UpdateFrmWaitsWhileTheDockIsHidden)
{
    QMainWindow main;
    auto* dock = new QDockWidget(&main);
    main.addDockWidget(Qt::LeftDockWidgetArea, dock);
    // The dock becomes the view's parent while FView goes on owning it, which is why the view has
    // to be taken out again at the end.
    dock->setWidget(FView.get());
    main.show();
    QApplication::processEvents();
    EXPECT_TRUE(FView->IsShownInDock());
    dock->hide();
    // While the dock is hidden the update is just noted in NeedRefresh. A later call, made once
    // the dock is visible, carries it out and clears the flag.
    FView->UpdateFrm();
    EXPECT_TRUE(FView->NeedRefresh());
    dock->show();
    QApplication::processEvents();
    FView->UpdateFrm();
    EXPECT_FALSE(FView->NeedRefresh());
    // Qt deletes the children of a destroyed widget. The view must leave the dock before main goes
    // out of scope, or it would be deleted twice.
    dock->setWidget(nullptr);
    FView->setParent(nullptr);
}

TEST_F(ViewTest, UpdateAllRelativeFormIsHeldBackDuringBatchWork)
{
    // A minimal observer that counts how often the project passes an update on.
    struct TObserver : ICaFrmObserver {
        void UpdateFrm() override { ++Updates; }
        bool NeedRefresh() override { return false; }
        int Updates = 0;
    } observer;
    FPrj->Attach(&observer);
    FView->SetRetardUpdate(true);
    FView->UpdateAllRelativeForm();
    EXPECT_EQ(observer.Updates, 0);
    FView->SetRetardUpdate(false);
    FView->UpdateAllRelativeForm();
    // One update after two calls: the call that was held back has not been made up for when the
    // delay was switched off.
    EXPECT_EQ(observer.Updates, 1);
    // The observer is a local object, so the project must let go of it before the test ends.
    FPrj->Detach(&observer);
}

TEST_F(ViewTest, OneReloadRunsAtATimeAndItsOwnRequestsArePostedNoMore)
{
    TCaBluePrint* cad = AddPage(WriteCad(QStringLiteral("首层.dxf")), QStringLiteral("首层CAD"));
    Proxy().SetIsBufferChangeCAD(true);
    ASSERT_TRUE(Show(cad));
    const int reads = TCountingCadImage::Reads;
    // Reading the file asks for the real file again, as a buffered image does.
    TCountingCadImage::OnRead = [this] { Proxy().OnNeedLoadFile(nullptr); };
    Proxy().OnNeedLoadFile(nullptr);
    EXPECT_EQ(TCountingCadImage::Reads, reads) << "posted, not run at once";
    // The first pass runs the posted reload, during which the hook asks for another. The second
    // pass would run that request if it had been posted, and the count would rise by 2 instead of
    // 1.
    QApplication::processEvents();
    QApplication::processEvents();
    // The hook is static and captures this fixture, so it must be cleared before the fixture is
    // gone and another test reads a CAD file.
    TCountingCadImage::OnRead = nullptr;
    EXPECT_EQ(TCountingCadImage::Reads, reads + 1);
}

TEST_F(ViewTest, ZoomWindowAndFit)
{
    ASSERT_TRUE(Show(AddPage(WritePng(QStringLiteral("a.png"), 1000, 500), QStringLiteral("a"))));
    // The window from (100, 200) to (300, 300) view pixels: 200 x 100 fills 800 x 600 by width.
    FView->MouseZoomImage();
    EXPECT_EQ(TCaImageMediator::GetInstance().GetOpFunc(), opMouseZoom);
    // Sets the first corner of the window; ZoomToRect is then given the opposite one.
    FView->UpdateLastMousePos(100, 200);
    // The page points of the window's edges are taken before the zoom, as the same pixels stand
    // for other points afterwards.
    const double x0 = Proxy().MouseToBluePrintPointX(100);
    const double y0 = Proxy().MouseToBluePrintPointY(200);
    const double x1 = Proxy().MouseToBluePrintPointX(300);
    FView->ZoomToRect(300, 300);
    // The width allows 800 / 200 = 4 and the height 600 / 100 = 6. The smaller factor is applied
    // to the fitted scale, giving 3.2.
    EXPECT_NEAR(Proxy().GetScale(), 0.8 * 4, 1e-9);
    EXPECT_NEAR(Proxy().BluePrintPointToMouseX(float(x0)), 0, 1);
    EXPECT_NEAR(Proxy().BluePrintPointToMouseX(float(x1)), 800, 1);
    // Four times the window's height of 100 is 400, which leaves 200 of the 600 pixels, so its top
    // edge lands at 100.
    EXPECT_NEAR(Proxy().BluePrintPointToMouseY(float(y0)), 100, 1) << "the window stands in the middle";
    FView->StopMouseZoom();
    EXPECT_EQ(TCaImageMediator::GetInstance().GetOpFunc(), opNone);

    // A window without height changes nothing.
    const double scale = Proxy().GetScale();
    FView->UpdateLastMousePos(100, 200);
    // The corners (100, 200) and (400, 200) span no height, which would leave nothing to divide by
    // for the vertical factor.
    FView->ZoomToRect(400, 200);
    EXPECT_DOUBLE_EQ(Proxy().GetScale(), scale);

    FView->ZoomToFit();
    EXPECT_DOUBLE_EQ(Proxy().GetScale(), 0.8);
    EXPECT_EQ(Proxy().BluePrintPointToMouseX(0), 0);
    EXPECT_EQ(Proxy().BluePrintPointToMouseY(0), 100);
    EXPECT_EQ(Proxy().BluePrintPointToMouseY(500), 500);
}

TEST_F(ViewTest, ALoadEmptiesTheRecognitionListsAndClearingStopsPicking)
{
    // The first page is shown before the lists are filled, because a load empties them.
    ASSERT_TRUE(Show(AddPage(WritePng(QStringLiteral("a.png"), 100, 50), QStringLiteral("a"))));
    TCaImageCADOper* oper = FView->CaImageCADOper();
    ASSERT_NE(oper, nullptr);
    TObject entity;
    oper->SetPicking(true);
    // The list takes the address of a local object, which is one more reason why nothing may be
    // left in it after the second load.
    oper->SelectedEntities().push_back(&entity);
    oper->PerdueLayerList().push_back({});
    FView->AreaPointList().push_back(std::make_unique<QPointF>(1, 2));
    FView->LookupList().push_back(std::make_unique<QPointF>(3, 4));
    ASSERT_TRUE(Show(AddPage(WritePng(QStringLiteral("b.png"), 100, 50), QStringLiteral("b"))));
    EXPECT_FALSE(oper->IsPicking());
    EXPECT_TRUE(oper->SelectedEntities().empty());
    EXPECT_TRUE(oper->PerdueLayerList().empty());
    EXPECT_TRUE(FView->AreaPointList().empty());
    EXPECT_TRUE(FView->LookupList().empty());
}

TEST_F(ViewTest, TheImageScreenPositionSumsTheParents)
{
    QWidget host;
    host.move(0, 0);
    FView->setParent(&host);
    FView->move(30, 40);
    host.show();
    QApplication::processEvents();
    int x = 0;
    int y = 0;
    FView->GetImageOffset(x, y);
    // The window system may put the host somewhere other than (0, 0), so its actual position is
    // part of the expected sum.
    EXPECT_EQ(x, 30 + FView->Image->x() + host.x());
    EXPECT_EQ(y, 40 + FView->Image->y() + host.y());
    // The host is a local widget and would delete its children with it, so the view is detached
    // first.
    FView->setParent(nullptr);
}

TEST_F(ViewTest, TheWheelIsHandledAndTheCursorStaysWhenAlreadySet)
{
    ASSERT_TRUE(Show(AddPage(WritePng(QStringLiteral("a.png"), 400, 300), QStringLiteral("a"))));
    // The event is built here so that its accepted flag can be read after delivery. An angle of
    // 120 is one notch of an ordinary wheel.
    QWheelEvent event(QPointF(200, 200), QPointF(FView->Image->mapToGlobal(QPoint(200, 200))), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(FView->Image, &event);
    EXPECT_TRUE(event.isAccepted());
    // The load has already set this cursor. Asking for it again must leave the widget's real
    // cursor as it is, while a different one must still get through.
    FView->SetImageCursor(crCrossHairs);
    EXPECT_EQ(FView->Image->cursor().shape(), Qt::CrossCursor);
    FView->SetImageCursor(crGrab);
    EXPECT_EQ(FView->Image->cursor().shape(), Qt::ClosedHandCursor);
}
