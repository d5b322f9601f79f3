// The render caches of CAD pages: which requests render, what the holds keep, how they paint,
// and their snapshots in picture files.
#include "TestSupport.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "Drawing/cad/unCaCadLoad.h"
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Drives the CAD load strategy with an image that fills its target in one flat colour and counts
// its renders, so a test can tell whether a paint came from memory or from a new render. The
// fixture binds such an image to a TCaCadLoad with a zoom factor and paints into a fresh buffer;
// the tests then check held rectangles, scales, bitmap sizes and sampled pixels. Offsets are
// pixels at the requested scale, so offset / scale is the drawing unit where a view starts.
// Without a bound image nothing is painted.
constexpr QRgb Drawn = 0xFFCC2211u;

// An image of a given size that counts its renders and fills what it renders in one colour.
class TCountingImage : public TCaBaseImage {
public:
    TCountingImage(double AWidth, double AHeight) : FW(AWidth), FH(AHeight) { }
    double Width() override { return FW; }
    double Height() override { return FH; }
    bool Loaded() override { return IsLoaded; }
    void SetNeedLoad(bool Value) override { NeedLoad = Value; }
    bool GetNeedLoad() override { return NeedLoad; }
    // Buffer comes already sized by the caller, so LastSize tells how large a bitmap the hold
    // asked for.
    void GetBitmap32(double AScale, double AOffsetX, double AOffsetY, QImage& Buffer) override
    {
        ++Renders;
        LastScale = AScale;
        LastOffsetX = AOffsetX;
        LastOffsetY = AOffsetY;
        LastSize = Buffer.size();
        // Drawn is fully opaque, so a premultiplied buffer gives back exactly this value and the
        // tests can compare pixels for equality.
        Buffer.fill(QColor::fromRgba(Drawn));
    }
    double FW, FH;
    bool IsLoaded = true;
    bool NeedLoad = false;
    int Renders = 0;
    double LastScale = 0, LastOffsetX = 0, LastOffsetY = 0;
    QSize LastSize;
};

QImage ViewBuffer(int AWidth, int AHeight)
{
    QImage buffer(AWidth, AHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; zero marks those that no paint has touched, as distinct
    // from the view background.
    buffer.fill(0);
    return buffer;
}

void ExpectRect(const TFloatRect2D& R, double L, double T, double Rt, double B)
{
    EXPECT_NEAR(R.Left, L, 1e-9);
    EXPECT_NEAR(R.Top, T, 1e-9);
    EXPECT_NEAR(R.Right, Rt, 1e-9);
    EXPECT_NEAR(R.Bottom, B, 1e-9);
}

class CadLoadTest : public ::testing::Test {
protected:
    void Bind(double AWidth, double AHeight, double AZoomFactor)
    {
        // The assignment destroys the previous image, so FLoad must get the new pointer before
        // anything is drawn again.
        FImage = std::make_unique<TCountingImage>(AWidth, AHeight);
        FLoad.SetCaBaseImage(FImage.get());
        FLoad.SetZoomFactor(AZoomFactor);
    }
    void View(int AWidth, int AHeight, double AScale, double AOffsetX, double AOffsetY)
    {
        // A new buffer for each view, so that pixels of an earlier paint can't pass for those of
        // this one.
        FBuffer = ViewBuffer(AWidth, AHeight);
        FLoad.DrawToView(FBuffer, AScale, AOffsetX, AOffsetY);
    }
    // Declared before FLoad and so destroyed after it: the load holds only a plain pointer to the
    // image.
    std::unique_ptr<TCountingImage> FImage;
    TCaCadLoad FLoad;
    QImage FBuffer;
};

TEST(CadDataHoldTest, HoldScalesArePowersOfTheZoomFactorNotBelowTheRequest)
{
    struct TCase {
        double Scale, Factor, Hold;
    };
    // A request on a power may still go one level up: at factor 2, 1 gives 2 and 2 gives 4, while
    // 0.5 and 4 stay. A factor of 1 or less has no levels and returns the request itself, as 1.7
    // at 1 and 0.3 at 0.5.
    for (const TCase& c : {TCase{1.5, 2, 2}, TCase{2, 2, 4}, TCase{3, 2, 4}, TCase{4, 2, 4}, TCase{0.3, 2, 0.5},
                           TCase{0.5, 2, 0.5}, TCase{1, 2, 2}, TCase{0.2, 2, 0.25}, TCase{1.7, 1, 1.7},
                           TCase{0.3, 0.5, 0.3}, TCase{5, 3, 9}}) {
        SCOPED_TRACE(testing::Message() << c.Scale << " at " << c.Factor);
        EXPECT_DOUBLE_EQ(TCadDataHold::HoldScaleOf(c.Scale, c.Factor), c.Hold);
    }
}

TEST(CadDataHoldTest, TheMainViewHoldTakesItsFactorFromTheDrawingSettings)
{
    TCaDrawSetting& settings = TCaDrawSetting::GetInstance();
    // The settings are one shared instance, so the flag is kept here and put back below for the
    // tests that follow.
    const bool google = settings.GetIsGoogleDrawCAD();
    settings.SetIsGoogleDrawCAD(false);
    // The setting counts in tenths: 25 gives a factor of 2.5.
    settings.GetGraphicsSetting()->SetCadZoomFactor(25);
    EXPECT_DOUBLE_EQ(TOriginDataHold().HoldZoomFactor(), 2.5);
    settings.SetIsGoogleDrawCAD(true);
    EXPECT_DOUBLE_EQ(TOriginDataHold().HoldZoomFactor(), 1) << "progressive drawing renders exact scales";
    settings.SetIsGoogleDrawCAD(google);
    TOriginDataHold hold;
    EXPECT_EQ(hold.HoldCADWidth(), 2000);
    EXPECT_EQ(hold.HoldCADHeight(), 2000);
    EXPECT_TRUE(hold.IsEmptyHold()) << "scale 1 but no bitmap";
    EXPECT_DOUBLE_EQ(TMagDataHold().HoldZoomFactor(), 1);
    EXPECT_DOUBLE_EQ(TOverviewDataHold().HoldZoomFactor(), 1);
}

TEST_F(CadLoadTest, AMainViewRendersTwoThousandPixelsAroundTheViewAndServesPansAndZoomsWithinALevel)
{
    Bind(10000, 8000, 2);
    EXPECT_FALSE(FLoad.Loaded());
    View(1000, 800, 1.5, 0, 0);
    EXPECT_TRUE(FLoad.Loaded());
    EXPECT_EQ(FImage->Renders, 1);
    // The request 1.5 goes to level 2, where 2000 pixels span 1000 units. The view covers 666.7 x
    // 533.3 units, and a hold centred on it would start below 0, so it is moved to start at 0.
    ExpectRect(FLoad.OriginData()->HoldCADRect(), 0, 0, 1000, 1000);
    EXPECT_DOUBLE_EQ(FLoad.OriginData()->HoldCADScale(), 2);
    EXPECT_EQ(FLoad.OriginData()->HoldCADBitmap().size(), QSize(2000, 2000));
    EXPECT_EQ(FImage->LastSize, QSize(2000, 2000));
    EXPECT_DOUBLE_EQ(FImage->LastScale, 2);
    EXPECT_TRUE(FLoad.GetIsRealBluePrint());
    EXPECT_FALSE(FLoad.GetIsTemporaryImage());

    // At 1.5 an offset of 200 starts the view at 133.3 and ends it at 800, still within the held
    // 1000 units. A scale of 1.9 stays on level 2.
    View(1000, 800, 1.5, 200, 0);
    View(1000, 800, 1.5, 200, 200);
    View(1000, 800, 1.9, 0, 0);
    EXPECT_EQ(FImage->Renders, 1) << "pans and zooms inside the hold paint from memory";
    View(1000, 800, 2.0, 0, 0);
    EXPECT_EQ(FImage->Renders, 2) << "2.0 needs the next level";
    EXPECT_DOUBLE_EQ(FLoad.OriginData()->HoldCADScale(), 4);
    ExpectRect(FLoad.OriginData()->HoldCADRect(), 0, 0, 500, 500);

    // Past the hold's right edge: rendered again around the new centre.
    View(600, 600, 1.5, 0, 0);
    EXPECT_EQ(FImage->Renders, 2) << "a finer hold serves a coarser request";
    View(1000, 800, 1.5, 1500, 0);
    EXPECT_EQ(FImage->Renders, 3);
    // V = (1000, 0, 1666.7, 533.3) around x 1333.3: 833.3 to 1833.3.
    ExpectRect(FLoad.OriginData()->HoldCADRect(), 1000 + 1000 / 3.0 - 500, 0, 1000 + 1000 / 3.0 + 500, 1000);
    // The offset handed to the image is the hold's left edge in pixels at the hold's scale, not at
    // the view's: 833.3 * 2 = 1666.7.
    EXPECT_NEAR(FImage->LastOffsetX, (1000 + 1000 / 3.0 - 500) * 2, 1e-9);
}

TEST_F(CadLoadTest, ExactScalesRenderOnEveryZoomAndWideViewsWidenTheHold)
{
    Bind(10000, 8000, 1);
    View(1000, 800, 1.5, 0, 0);
    View(1000, 800, 1.5, 100, 100);
    EXPECT_EQ(FImage->Renders, 1);
    // The hold at 1.5 is finer than 1.4 and covers the view, yet it does not serve it: with a
    // factor of 1 the scales must match, unlike the levels of factor 2.
    View(1000, 800, 1.4, 0, 0);
    View(1000, 800, 1.6, 0, 0);
    EXPECT_EQ(FImage->Renders, 3) << "a factor of 1 renders every new scale";

    View(2500, 800, 1, 0, 0);
    EXPECT_EQ(FImage->Renders, 4);
    // Each side is sized on its own: the width grows from 2000 to the view's 2500 pixels, the
    // height of 800 stays under 2000.
    ExpectRect(FLoad.OriginData()->HoldCADRect(), 0, 0, 2500, 2000);
    EXPECT_EQ(FLoad.OriginData()->HoldCADBitmap().size(), QSize(2500, 2000));
}

TEST_F(CadLoadTest, NearTheDrawingsEdgeTheHoldIsShiftedInward)
{
    Bind(10000, 8000, 2);
    // z 4: the hold is 500 x 500 units; the view ends at the drawing's right edge.
    View(1000, 800, 2, 19800, 0);
    // Offset 19800 at scale 2 is x 9900, so a centred hold would pass 10000. It moves left as a
    // whole and keeps its 500 units instead of being cut.
    ExpectRect(FLoad.OriginData()->HoldCADRect(), 9500, 0, 10000, 500);
    // A drawing smaller than the hold area is held whole.
    Bind(300, 200, 2);
    View(1000, 800, 1, 0, 0);
    // At level 2 the hold could span 1000 x 1000 units; the drawing limits it to 300 x 200, hence
    // a bitmap of 600 x 400.
    ExpectRect(FLoad.OriginData()->HoldCADRect(), 0, 0, 300, 200);
    EXPECT_EQ(FLoad.OriginData()->HoldCADBitmap().size(), QSize(600, 400));
}

TEST_F(CadLoadTest, PaintingFromTheHoldCopiesOrStretchesOverTheBackground)
{
    Bind(500, 400, 2);
    View(1000, 800, 1, 0, 0);
    // Hold at z 2 painted at scale 1: stretched into 500 x 400, the rest background.
    EXPECT_EQ(FBuffer.pixel(100, 100), Drawn);
    EXPECT_EQ(FBuffer.pixel(499, 399), Drawn);
    EXPECT_EQ(FBuffer.pixel(501, 100), TCadDataHold::ViewBackground);
    EXPECT_EQ(FBuffer.pixel(100, 401), TCadDataHold::ViewBackground);
    // At the hold's scale a 1:1 copy, moved by the offsets.
    Bind(500, 400, 1);
    // At scale 2 the drawing is 1000 x 800 pixels; moved by 100 and 50 it ends at x 900 and y 750,
    // which the samples below straddle.
    View(1000, 800, 2, 100, 50);
    EXPECT_EQ(FImage->Renders, 1);
    EXPECT_EQ(FBuffer.pixel(0, 0), Drawn);
    EXPECT_EQ(FBuffer.pixel(899, 749), Drawn);
    EXPECT_EQ(FBuffer.pixel(901, 100), TCadDataHold::ViewBackground);
    EXPECT_EQ(FBuffer.pixel(100, 751), TCadDataHold::ViewBackground);
}

TEST_F(CadLoadTest, EmptyRequestsPaintNothingAndAnUnloadedImageAsksForItsLoad)
{
    Bind(1000, 1000, 2);
    QImage empty;
    FLoad.DrawToView(empty, 1, 0, 0);
    FBuffer = ViewBuffer(10, 10);
    FLoad.DrawToView(FBuffer, 0, 0, 0);
    // Zero means that not even the background was filled in. An unloaded image, below, does get
    // the background.
    EXPECT_EQ(FBuffer.pixel(0, 0), 0u) << "scale 0 paints nothing";
    EXPECT_EQ(FImage->Renders, 0);
    EXPECT_FALSE(FLoad.Loaded());

    FImage->IsLoaded = false;
    View(100, 100, 1, 0, 0);
    EXPECT_EQ(FImage->Renders, 0);
    EXPECT_TRUE(FImage->NeedLoad);
    EXPECT_EQ(FBuffer.pixel(50, 50), TCadDataHold::ViewBackground);
    EXPECT_FALSE(FLoad.Loaded());

    TCaCadLoad unbound;
    FBuffer = ViewBuffer(10, 10);
    unbound.DrawToView(FBuffer, 1, 0, 0);
    EXPECT_EQ(FBuffer.pixel(0, 0), 0u);
}

TEST_F(CadLoadTest, ATemporaryImageStretchesTheOldHoldUntilTheRealOneIsHandedOver)
{
    Bind(10000, 8000, 2);
    View(1000, 800, 1.5, 0, 0);
    FLoad.SetAllowTemporaryImage(true);
    // Scale 3 needs level 4, but only level 2 is held. With temporary images allowed the view
    // takes the held bitmap and does not render.
    View(1000, 800, 3, 0, 0);
    EXPECT_EQ(FImage->Renders, 1);
    EXPECT_TRUE(FLoad.GetIsTemporaryImage());

    // The progressive drawing's own hold: the last request, its parameters, the render.
    TOriginDataHold drawn;
    // Must equal the load's factor: it turns the last request of 3 into the level of 4 expected
    // below.
    drawn.SetHoldZoomFactor(2);
    drawn.AssignLastParam(FLoad.OriginData());
    QImage* buffer = nullptr;
    double scale = 0, ox = 0, oy = 0;
    drawn.GetHoldParam(buffer, scale, ox, oy);
    ASSERT_NE(buffer, nullptr);
    EXPECT_DOUBLE_EQ(scale, 4);
    // Called on the image directly, past the load, so this is the second render that the last
    // count expects.
    FImage->GetBitmap32(scale, ox, oy, *buffer);
    EXPECT_FALSE(FLoad.SetOriginData(nullptr));
    EXPECT_TRUE(FLoad.SetOriginData(&drawn));
    EXPECT_FALSE(FLoad.GetIsTemporaryImage());
    EXPECT_TRUE(FLoad.OriginData()->IsValid(&drawn));
    EXPECT_EQ(FLoad.OriginData()->HoldCADBitmap().size(), drawn.HoldCADBitmap().size());
    FLoad.SetAllowTemporaryImage(false);
    // Temporary images are off again, so this paint would render if the hold handed over did not
    // cover the request.
    View(1000, 800, 3, 0, 0);
    EXPECT_EQ(FImage->Renders, 2) << "the render of the progressive drawing, no other";
    EXPECT_FALSE(FLoad.GetIsTemporaryImage());
}

TEST_F(CadLoadTest, TheMagnifierRendersExactlyItsAreaAndUnloadingViewDataKeepsTheOverview)
{
    Bind(10000, 8000, 2);
    QImage glass = ViewBuffer(200, 200);
    // The glass starts at 400 / 2 = 200 and shows 200 / 2 = 100 units. The load's factor of 2 does
    // not apply here: level 4 would have asked for 400 x 400 pixels.
    FLoad.DrawToMagGlass(glass, 2, 400, 400);
    EXPECT_EQ(FImage->Renders, 1);
    ExpectRect(FLoad.MagData()->HoldCADRect(), 200, 200, 300, 300);
    EXPECT_EQ(FImage->LastSize, QSize(200, 200));
    EXPECT_DOUBLE_EQ(FImage->LastOffsetX, 400);
    FLoad.DrawToMagGlass(glass, 2, 400, 400);
    EXPECT_EQ(FImage->Renders, 1);
    // Ten pixels at scale 2 are 5 units, so the view ends at 305, past the held 300; there is no
    // margin as in the main view.
    FLoad.DrawToMagGlass(glass, 2, 410, 400);
    EXPECT_EQ(FImage->Renders, 2) << "every new position outside the held area renders";
    ExpectRect(FLoad.MagData()->HoldCADRect(), 205, 200, 305, 300);

    QImage overview = ViewBuffer(100, 80);
    FLoad.DrawToOverview(overview, 0.01, 0, 0);
    EXPECT_EQ(FImage->Renders, 3);
    EXPECT_EQ(overview.pixel(50, 40), Drawn);
    View(1000, 800, 1, 0, 0);
    // Drops the main and magnifier holds but keeps the overview, which only UnLoad clears.
    FLoad.UnLoadViewData();
    EXPECT_FALSE(FLoad.Loaded());
    EXPECT_TRUE(FLoad.MagData()->IsEmptyHold());
    EXPECT_FALSE(FLoad.OverviewData()->IsEmptyHold());
    FLoad.UnLoad();
    EXPECT_TRUE(FLoad.OverviewData()->IsEmptyHold());
}

TEST_F(CadLoadTest, SnapshotsKeepTheHoldsInPictureFilesThatGoWithThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + QLatin1Char('/');
    Bind(10000, 8000, 2);
    View(1000, 800, 1.5, 0, 0);
    QImage overview = ViewBuffer(100, 80);
    FLoad.DrawToOverview(overview, 0.01, 0, 0);
    QString org;
    {
        // The inner block bounds the snapshot's life: its files exist up to the closing brace and
        // are checked as gone after it.
        auto snapshot = FLoad.CreateMemenTo();
        auto* memento = dynamic_cast<TCaCadLoadMemenTo*>(snapshot.get());
        ASSERT_NE(memento, nullptr);
        memento->SetFilePath(path);
        EXPECT_TRUE(memento->OriginDataMemenTo()->SaveFileName().isEmpty()) << "both parts needed";
        memento->SetFileName(QStringLiteral("首层"));
        org = path + QStringLiteral("首层_Org.jpg");
        EXPECT_EQ(memento->OriginDataMemenTo()->SaveFileName(), org);
        EXPECT_EQ(memento->OverviewDataMemenTo()->SaveFileName(), path + QStringLiteral("首层_Ovw.jpg"));
        EXPECT_FALSE(memento->IsValid());
        // Copies the holds and writes the files, so both names must be set before.
        memento->MemenTo(&FLoad);
        EXPECT_TRUE(QFileInfo::exists(org));
        EXPECT_TRUE(memento->IsValid());

        // Declared before the load it is bound to, so that it outlives it. Its counter starts at 0
        // and shows any render after the restore.
        TCountingImage other(10000, 8000);
        TCaCadLoad restored;
        restored.SetCaBaseImage(&other);
        memento->RestoreTo(&restored);
        EXPECT_TRUE(restored.Loaded());
        EXPECT_FALSE(restored.GetIsRealBluePrint());
        EXPECT_TRUE(restored.OriginData()->IsValid(FLoad.OriginData()));
        EXPECT_EQ(restored.OriginData()->HoldCADBitmap().size(), QSize(2000, 2000));
        EXPECT_FALSE(restored.OverviewData()->IsEmptyHold());
        QImage buffer = ViewBuffer(1000, 800);
        // This view spans x 66.7 to 733.3, inside the restored 0 to 1000, at a scale that level 2
        // serves.
        restored.DrawToView(buffer, 1.5, 100, 0);
        EXPECT_EQ(other.Renders, 0) << "painted from the restored hold";
        const QRgb p = buffer.pixel(500, 400);
        EXPECT_NEAR(qRed(p), qRed(Drawn), 8) << "JPEG keeps the colour closely";
    }
    EXPECT_FALSE(QFileInfo::exists(org)) << "the file goes with its snapshot";
    EXPECT_TRUE(QDir(path).entryList(QDir::Files).isEmpty());

    // An empty hold writes no file, a missing file restores nothing.
    TCaCadLoad empty;
    TCadDataHoldMemenTo hold;
    hold.SetSaveFileName(path + QStringLiteral("x_Org.jpg"));
    hold.MemenTo(empty.OriginData());
    EXPECT_FALSE(hold.IsValid());
    hold.RestoreTo(FLoad.OriginData());
    // The restore without a file must leave its target as it was, so the hold painted at the start
    // of the test is still there.
    EXPECT_FALSE(FLoad.OriginData()->IsEmptyHold());
}

} // namespace
