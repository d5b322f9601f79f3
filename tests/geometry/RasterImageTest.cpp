/*
 * Checks how page pictures are loaded, held as a copy that may be reduced, and painted into a
 * view. An image object supplies size and pixels, a loader is bound to it with SetCaBaseImage, and
 * the copy is made by Load or by the first draw. The memory percentage set through the fixture
 * bounds the size of that copy. The loader receives a plain pointer to the image, so the tests
 * declare the image first and it is destroyed last.
 */
#include "PictureTestSupport.h"
#include "DrawingTestSupport.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include "BusiModel/geometry/unCaJpegImage.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include <QDir>
#include <QTemporaryDir>

using namespace picturetest;

namespace {

// An image of a given size that paints itself in one colour (no picture behind it); with
// FailFill its painting raises.
class TPlainImage : public TCaBaseImage {
public:
    TPlainImage(double w, double h) : FW(w), FH(h) { }
    double Width() override { return FW; }
    double Height() override { return FH; }
    void FillToDestBitmap(QImage& Buffer) override
    {
        if (FailFill)
            TCaBaseImage::FillToDestBitmap(Buffer);
        Buffer.fill(QColor::fromRgba(kGreen));
        ++Fills;
    }
    bool FailFill = false;
    int Fills = 0;

private:
    double FW, FH;
};

class RasterImage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        SetAppPath(tmp.path() + "/app");
        QDir().mkpath(SysDataPath());
        // An empty message handler keeps a message from waiting for a user during the run.
        SetMessageBoxProc([](const QString&, const QString&, TMsgBoxIcon) { });
        RegisterGeometryClasses();
        SetPercent(10);
    }
    void TearDown() override
    {
        // Dropping the settings object keeps a test's percentage from reaching the next test; the
        // message handler is reset for the same reason.
        TCaDrawSetting::FreeInstance();
        SetMessageBoxProc(nullptr);
    }
    static void SetPercent(qint32 percent)
    {
        TCaDrawSetting::GetInstance().GetGraphicsSetting()->SetImageLoadMemoryPercent(percent);
    }
    QString P(const QString& name) const { return tmp.filePath(name); }
    QTemporaryDir tmp;
};

} // namespace

TEST_F(RasterImage, RealClassesStandOverTheStandInsAndTheTacticsFindTheLoader)
{
    const auto& reg = TCaImageClassRegistry::GetInstance();
    EXPECT_EQ(reg.GetClassByName("TCaJpegImage"), TCaJpegImage::StaticClass());
    EXPECT_EQ(reg.GetClassByName("TCaBmpImage"), TCaBmpImage::StaticClass());
    EXPECT_EQ(reg.GetClassByName("TCaBitmapLoad"), TCaBitmapLoad::StaticClass());
    TCaSimpleImageLoadTactic tactic;
    EXPECT_EQ(tactic.FindLoadClass(TCaJpegImage::StaticClass()), TCaBitmapLoad::StaticClass());
    EXPECT_EQ(tactic.FindLoadClass(TCaBmpImage::StaticClass()), TCaBitmapLoad::StaticClass());

    // A page's road: format registry -> image -> file -> loader of the tactic.
    WriteImage(Quadrants(64, 32), P("page.BMP"), "bmp");
    std::unique_ptr<TCaBaseImage> image = NewInstanceAs<TCaBaseImage>(SupportFormatsList().FindExt("BMP"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->ClassName(), "TCaBmpImage");
    image->LoadFromFile(P("page.BMP"), QStringLiteral("Layout1"));
    EXPECT_EQ(image->Width(), 64.0);
    EXPECT_EQ(image->Height(), 32.0);
    std::unique_ptr<TCaBaseImageLoad> load = NewInstanceAs<TCaBaseImageLoad>(tactic.FindLoadClass(image->ClassType()));
    ASSERT_NE(load, nullptr);
    load->SetCaBaseImage(image.get());
    QImage view(64, 32, QImage::Format_ARGB32_Premultiplied);
    view.fill(Qt::white);
    load->DrawToView(view, 1, 0, 0);
    // At zoom 1 and without offset, (60, 30) lies in the lower right quadrant of the 64 x 32
    // picture, which is yellow.
    EXPECT_EQ(view.pixel(60, 30), kYellow);

    // Raster pages have no view data and no picture of their own size to give.
    QImage origin(3, 3, QImage::Format_ARGB32);
    origin.fill(Qt::white);
    // Both calls must do nothing here: the 3 x 3 buffer stays white and the copy stays loaded
    // until UnLoad.
    load->UnLoadViewData();
    load->GetOriginBitmap(origin);
    EXPECT_EQ(origin.pixel(1, 1), 0xFFFFFFFFu);
    EXPECT_TRUE(load->Loaded());
    load->UnLoad();
    EXPECT_FALSE(load->Loaded());
}

TEST_F(RasterImage, TheReducedCopyStaysWithinTheBudgetAndIsNeverEnlarged)
{
    struct Case {
        int percent;
        double w, h;
        QSize copy;
        double scale;
    };
    // The figures work out to 1,310,720 pixels per percent. At 10 percent, 8000 x 6000 is
    // 48,000,000 pixels against 13,107,200 allowed, and the scale is the root of the quotient,
    // 0.5225578; 4000 x 3000 is 12,000,000 and stays as it is. Sides are cut down to whole pixels:
    // 1000 x 0.809543 = 809.543 gives 809.
    for (const Case& c : {Case{10, 8000, 6000, {4180, 3135}, 0.5225578}, Case{10, 4000, 3000, {4000, 3000}, 1.0},
                          Case{10, 30, 20, {30, 20}, 1.0}, Case{1, 2000, 1000, {1619, 809}, 0.809543}}) {
        SCOPED_TRACE(c.w);
        SetPercent(c.percent);
        TPlainImage image(c.w, c.h);
        TCaBitmapLoad load;
        EXPECT_EQ(load.GetFitScale(), 1.0);
        load.SetCaBaseImage(&image);
        EXPECT_FALSE(load.Loaded());
        load.Load();
        EXPECT_TRUE(load.Loaded());
        EXPECT_NEAR(load.GetFitScale(), c.scale, 1e-6);
        EXPECT_EQ(load.GetFitBitmap().size(), c.copy);
        EXPECT_EQ(load.GetFitBitmap().pixel(0, 0), kGreen);
    }
}

TEST_F(RasterImage, ThreeViewsStretchTheCopyToThePictureSizeTimesTheZoom)
{
    SetPercent(1);   // a 2000 x 1000 picture is held reduced
    QImage picture(2000, 1000, QImage::Format_RGB32);
    picture.fill(QColor::fromRgba(kBlue));
    WriteImage(picture, P("big.png"), "png");
    TCaJpegImage image;
    image.LoadFromFile(P("big.png"), QString());
    for (auto draw : {&TCaBitmapLoad::DrawToView, &TCaBitmapLoad::DrawToMagGlass, &TCaBitmapLoad::DrawToOverview}) {
        TCaBitmapLoad load;
        load.SetCaBaseImage(&image);
        // The picture is 1000 x 500 at zoom 0.5, and the offset moves it 100 left and 50 up, which
        // leaves 900 x 450. Were the zoom applied to the reduced copy, 1619 pixels wide, the ink
        // would end near column 709.
        TBitmap32 view = drawtest::WhiteBuffer(1000, 500);
        (load.*draw)(view.Image(), 0.5, 100, 50);   // loads on demand
        EXPECT_LT(load.GetFitBitmap().width(), 2000);
        EXPECT_EQ(drawtest::InkBox(view), QRect(0, 0, 900, 450));
        EXPECT_EQ(view.Pixel(899, 449), kBlue);
    }
}

TEST_F(RasterImage, NothingToLoadDrawsNothingAndAFailedCopyIsTriedAgain)
{
    TCaJpegImage empty;   // no file read: width 0
    TCaBitmapLoad load;
    load.SetCaBaseImage(&empty);
    TBitmap32 view = drawtest::WhiteBuffer(50, 50);
    load.DrawToView(view.Image(), 1, 0, 0);
    EXPECT_FALSE(load.Loaded());
    EXPECT_EQ(drawtest::CountInk(view), 0);
    TCaBitmapLoad unbound;
    unbound.Load();
    EXPECT_FALSE(unbound.Loaded());

    TPlainImage failing(40, 40);
    failing.FailFill = true;
    TCaBitmapLoad bad;
    bad.SetCaBaseImage(&failing);
    // The error leaves the loader unloaded, and this is what makes the next draw try again; a copy
    // that failed must not count as loaded.
    EXPECT_EQ(MessageOf([&] { bad.DrawToView(view.Image(), 1, 0, 0); }), "无法打开图纸!");
    EXPECT_FALSE(bad.Loaded());
    failing.FailFill = false;
    bad.DrawToView(view.Image(), 1, 0, 0);
    EXPECT_TRUE(bad.Loaded());
    EXPECT_EQ(drawtest::InkBox(view), QRect(0, 0, 40, 40));
}

TEST_F(RasterImage, GetBitmap32ShowsTheBackgroundWhereThePictureDoesNotReach)
{
    WriteImage(Quadrants(40, 20), P("q.jpeg"), "jpeg");
    TCaJpegImage image;
    image.LoadFromFile(P("q.jpeg"), QString());
    QImage buffer(100, 60, QImage::Format_ARGB32_Premultiplied);
    buffer.fill(Qt::black);
    // Negative offsets move the picture inward: 40 x 20 at zoom 2 is 80 x 40, placed at (10, 5).
    // The buffer starts black, so the background colour checked below can come from this call
    // alone.
    image.GetBitmap32(2, -10, -5, buffer);
    TBitmap32 check;
    check.Image() = buffer.convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(drawtest::InkBox(check, BluePrintBackColor), QRect(10, 5, 80, 40));
    EXPECT_EQ(check.Pixel(0, 0), BluePrintBackColor);
    // JPEG is lossy, so the colour is compared with a tolerance of 12. The pixel falls on picture
    // point (37, 17), in the lower right quadrant.
    EXPECT_PRED3(Near, check.Pixel(85, 40), kYellow, 12);
    EXPECT_EQ(image.GetDpiX(), image.Graphic().GetDpiX());
}
