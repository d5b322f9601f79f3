// The CAD image: its pixel size and rotation, what it forwards to the drawing, its simple snap,
// pictures of its areas and its snapshot under the colour modes of the drawing settings.
#include "CadDrawingStandIn.h"
#include "TestSupport.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include "BusiModel/geometry/unCaPoint.h"
#include "Drawing/cad/unCaCADDraw.h"
#include "Drawing/cad/unCaCadDrawingIntf.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/cad/unCaCadLoad.h"
#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using cadtest::TDrawingMaker;

namespace {

// A 100 x 50 drawing: its frame's corners, a red wall from (20, 10) to (60, 30) and a blue lamp
// of radius 5 at (80, 25); a frozen layer with a line of its own.
std::unique_ptr<TsgCADImage> Plan()
{
    TDrawingMaker d;
    // Layers and entities are looked up by the order in which they are added here: layer 1 is the
    // wall, layer 3 the frozen one, and entity 2, after the two points, is the wall's line. A new
    // layer or shape put in between shifts these indexes.
    TsgDXFLayer* frame = d.Layer(QStringLiteral("0"), 0xFFFFFF);
    TsgDXFLayer* wall = d.Layer(QStringLiteral("墙"), 0xFF0000);
    TsgDXFLayer* lamp = d.Layer(QStringLiteral("灯具"), 0x0000FF);
    TsgDXFLayer* frozen = d.Layer(QStringLiteral("冻结"), 0x00FF00, true);
    // The two points stretch the drawing to 100 x 50. The other shapes lie within these corners,
    // so they can change without moving the pixel positions the tests expect.
    d.Point(frame, 0, 0);
    d.Point(frame, 100, 50);
    d.Line(wall, 20, 10, 60, 30, 0x41);
    d.Circle(lamp, 80, 25, 5, 0x42);
    d.Line(frozen, 0, 25, 100, 25);
    return d.Take();
}

// Whether the colour is drawn at or next to the pixel: where a line falls between two rows.
bool Near(const QImage& APicture, int X, int Y, QRgb AColour)
{
    // Looks at the 3 x 3 pixels around the position. The bounds check lets a position on the
    // picture's edge be asked for without reading outside it.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (APicture.rect().contains(X + dx, Y + dy) && APicture.pixel(X + dx, Y + dy) == AColour)
                return true;
    return false;
}

// The drawing settings are one shared object, so the fixture notes two of its modes before a test
// and writes them back afterwards. Without this, a test that switches to black and white would
// change what later tests load and draw.
class CadImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here leaves SetUp before the modes are read, and GoogleTest still
        // runs TearDown.
        ASSERT_TRUE(FDir.isValid());
        TGraphicSetting* g = TCaDrawSetting::GetInstance().GetGraphicsSetting();
        FWhite = g->GetWhiteBackground();
        FBlackWhite = g->GetBlackWhiteMode();
    }
    void TearDown() override
    {
        TGraphicSetting* g = TCaDrawSetting::GetInstance().GetGraphicsSetting();
        g->SetWhiteBackground(FWhite);
        g->SetBlackWhiteMode(FBlackWhite);
    }
    // The whole drawing at scale 1.
    QImage Render(TCaCadImage& AImage)
    {
        // The buffer has exactly the image's pixel size, so after a quarter turn it would be 50 x
        // 100. Drawing coordinates run upwards and rows downwards: a point at height y of the
        // unrotated plan lands at row 50 - y.
        QImage buffer(int(AImage.Width()), int(AImage.Height()), QImage::Format_ARGB32_Premultiplied);
        AImage.GetBitmap32(1, 0, 0, buffer);
        return buffer;
    }
    QTemporaryDir FDir;
    // These initial values are what TearDown writes when SetUp stopped before reading the
    // settings.
    bool FWhite = true, FBlackWhite = false;
};

TEST_F(CadImageTest, ThePixelSizeRoundsHalfAPixelUpWithHalvesToEven)
{
    struct TCase {
        double W, H;
        int PixelW, PixelH;
    };
    for (const TCase& c : {TCase{2000, 1001, 2000, 1002}, TCase{1000.3, 1000, 1001, 1000}, TCase{999, 3, 1000, 4},
                           TCase{1000.5, 10, 1001, 10}}) {
        SCOPED_TRACE(testing::Message() << c.W << " x " << c.H);
        TDrawingMaker d;
        // One diagonal from the origin gives the drawing an extent of exactly W x H.
        d.Line(d.Layer(QStringLiteral("0")), 0, 0, c.W, c.H);
        TCaCadImage image;
        image.LoadFromCadImage(d.Take());
        // The graphic width keeps its fraction; only the pixel size is rounded.
        EXPECT_DOUBLE_EQ(image.GetGraphicWidth(), c.W);
        EXPECT_EQ(image.Width(), c.PixelW);
        EXPECT_EQ(image.Height(), c.PixelH);
    }
}

TEST_F(CadImageTest, RotationsTurnTheDrawingAndSwapTheSize)
{
    TCaCadImage image;
    image.LoadFromCadImage(Plan());
    ASSERT_EQ(image.Width(), 100);
    ASSERT_EQ(image.Height(), 50);
    // Rotate90 counts the angle down: 0, 270, 180, 90 and back to 0. Each quarter turn swaps width
    // and height, and the drawing underneath is given the same angle.
    image.Rotate90();
    EXPECT_EQ(image.GetRotateAngle(), 270);
    EXPECT_EQ(image.Width(), 50);
    EXPECT_EQ(image.Height(), 100);
    EXPECT_DOUBLE_EQ(image.CadGraphic()->GetCadImg()->Rotation(), 270);
    image.Rotate90();
    EXPECT_EQ(image.GetRotateAngle(), 180);
    EXPECT_EQ(image.Width(), 100);
    EXPECT_EQ(image.Height(), 50);
    image.Rotate90();
    image.Rotate90();
    EXPECT_EQ(image.GetRotateAngle(), 0);
    // Rotate270 goes the other way, from 0 to 90. The half turn after it leads to 270 and leaves
    // the width at 50, since only quarter turns swap the sides.
    image.Rotate270();
    EXPECT_EQ(image.GetRotateAngle(), 90);
    image.Rotate180();
    EXPECT_EQ(image.GetRotateAngle(), 270);
    EXPECT_EQ(image.Width(), 50);

    // The stored rotation of a page, applied to a drawing at rotation 0.
    for (const qint32 angle : {45, 0, -90, 360}) {
        TCaCadImage fresh;
        fresh.LoadFromCadImage(Plan());
        // Just 90, 180 and 270 are taken over. Values such as 45, -90 or 360 are ignored rather
        // than normalised, so -90 does not become 270.
        fresh.SetRotateAngle(angle);
        EXPECT_EQ(fresh.GetRotateAngle(), 0) << angle;
        EXPECT_EQ(fresh.Width(), 100) << angle;
        EXPECT_DOUBLE_EQ(fresh.CadGraphic()->GetCadImg()->Rotation(), 0) << angle;
    }
    struct TCase {
        qint32 Angle;
        int Width;
    };
    for (const TCase& c : {TCase{90, 50}, TCase{180, 100}, TCase{270, 50}}) {
        TCaCadImage fresh;
        fresh.LoadFromCadImage(Plan());
        fresh.SetRotateAngle(c.Angle);
        EXPECT_EQ(fresh.GetRotateAngle(), c.Angle);
        EXPECT_EQ(fresh.Width(), c.Width);
        EXPECT_DOUBLE_EQ(fresh.CadGraphic()->GetCadImg()->Rotation(), c.Angle);
    }
}

TEST_F(CadImageTest, ALoadTakesTheColourModesOfTheSettingsAndRendersOverTheViewColour)
{
    TGraphicSetting* settings = TCaDrawSetting::GetInstance().GetGraphicsSetting();
    // The modes must be set before the load, because the image copies them at that moment.
    settings->SetBlackWhiteMode(false);
    settings->SetWhiteBackground(true);
    TCaCadImage image;
    EXPECT_EQ(image.CadGraphic()->FillColor(), TCaCadImage::ViewFillColor);
    EXPECT_EQ(Color32(TCaCadImage::ViewFillColor), TCadDataHold::ViewBackground) << "the holds' background";
    image.LoadFromCadImage(Plan());
    EXPECT_TRUE(image.GetWhiteBackground());
    EXPECT_FALSE(image.GetBlackWhiteMode());
    EXPECT_EQ(image.GetBackgroundColor(), clWhite);
    QImage picture = Render(image);
    EXPECT_EQ(picture.pixel(5, 5), 0xFFFFFFFFu);
    // The wall's middle is (40, 20) in the drawing, which is row 50 - 20 = 30 in the picture.
    EXPECT_TRUE(Near(picture, 40, 30, 0xFFFF0000u)) << "the wall's middle";
    EXPECT_EQ(picture.pixel(50, 24), 0xFFFFFFFFu) << "nothing of the frozen layer";
    EXPECT_GE(image.GetEllapseTimeForDraw(), 0);

    // A buffer larger than the drawing: the view's colour around it.
    QImage wide(130, 60, QImage::Format_ARGB32_Premultiplied);
    image.GetBitmap32(1, 0, 0, wide);
    EXPECT_EQ(wide.size(), QSize(130, 60));
    // Column 120 lies right of the drawing's 100 columns, so the view's colour shows there and not
    // the drawing's white background.
    EXPECT_EQ(wide.pixel(120, 10), TCadDataHold::ViewBackground);

    settings->SetBlackWhiteMode(true);
    settings->SetWhiteBackground(false);
    // An image already loaded takes changed settings through this call; no second load is needed.
    image.SetGraphicModeAndBackground();
    EXPECT_TRUE(image.GetBlackWhiteMode());
    EXPECT_EQ(image.GetBackgroundColor(), clBlack);
    picture = Render(image);
    EXPECT_EQ(picture.pixel(5, 5), 0xFF000000u);
    EXPECT_TRUE(Near(picture, 40, 30, 0xFF808080u)) << "black and white on dark draws grey";
}

TEST_F(CadImageTest, TheDrawingInterfaceAnswersFromTheLoadedDrawing)
{
    TCaCadImage image;
    // The interface is found from the image itself and is the same object, so it stays usable
    // across loads and is valid no longer than the image.
    ICaCadDrawing* drawing = CadDrawingOf(&image);
    ASSERT_EQ(drawing, static_cast<ICaCadDrawing*>(&image));
    // With no drawing loaded the interface answers with zero, null or false instead of failing, so
    // callers may ask at any time.
    EXPECT_EQ(drawing->LayerCount(), 0) << "nothing before a load";
    EXPECT_EQ(drawing->Entity(0), nullptr);
    EXPECT_FALSE(drawing->SetLayer(0, {}));
    image.LoadFromCadImage(Plan());
    EXPECT_EQ(drawing->LayerCount(), 4);
    EXPECT_EQ(drawing->Layer(1).Name, QStringLiteral("墙"));
    EXPECT_EQ(drawing->Layer(1).Color, 0xFFFF0000u);
    EXPECT_TRUE(drawing->Layer(3).Frozen);
    EXPECT_EQ(drawing->EntityCount(), 5);
    EXPECT_EQ(drawing->Entity(2)->Handle(), 0x41u);
    EXPECT_EQ(drawing->Entity(2)->TypeName(), QStringLiteral("TsgDXFLine"));
    // The call succeeds and hides the layer, but the new name in the record is not taken over:
    // layer 1 keeps the name it was loaded with.
    EXPECT_TRUE(drawing->SetLayer(1, {QStringLiteral("改名"), 0xFF123456u, false, false, true}));
    EXPECT_EQ(drawing->Layer(1).Name, QStringLiteral("墙"));
    EXPECT_FALSE(drawing->Layer(1).Visible);
    EXPECT_FALSE(Near(Render(image), 40, 30, 0xFFFF0000u)) << "a hidden layer draws nothing";
    int freed = 0;
    // Registered after the first load, so the count covers only the second one, which replaces the
    // drawing. Whoever holds entity pointers has to drop them when this call comes.
    drawing->AddFreeingListener([&freed] { ++freed; });
    image.LoadFromCadImage(Plan());
    EXPECT_EQ(freed, 1) << "told before the old drawing goes";
    EXPECT_EQ(image.ClassName(), QStringLiteral("TCaCadImage"));
}

TEST_F(CadImageTest, TheSimpleSnapAnswersItsOwnPointEveryTime)
{
    TCaCadImage image;
    image.LoadFromCadImage(Plan());
    // Snapping works on what the last render drew, so even a position right beside the wall's end
    // finds nothing before the first one.
    EXPECT_EQ(image.SnapPoint(20.5, 39.5, 3), nullptr) << "nothing rendered yet";
    Render(image);
    TCaPoint* first = image.SnapPoint(21.5, 38.5, 3);
    ASSERT_NE(first, nullptr);
    // The wall starts at (20, 10) in the drawing; the answer is in picture coordinates, hence 50 -
    // 10 = 40.
    EXPECT_NEAR(first->GetX(), 20, 1e-9);
    EXPECT_NEAR(first->GetY(), 40, 1e-9);
    TCaPoint* second = image.SnapPoint(59.5, 21.5, 3);
    // Both calls return the same object, which belongs to the image and is overwritten by the next
    // snap. Read or copy its coordinates before snapping again.
    EXPECT_EQ(second, first);
    EXPECT_NEAR(second->GetX(), 60, 1e-9);
    EXPECT_NEAR(second->GetY(), 20, 1e-9);
    // At column 40 the wall is down at row 30, far outside a radius of 3 around row 5.
    EXPECT_EQ(image.SnapPoint(40.5, 5.5, 3), nullptr);

    // In this form the radius goes in as the search range and comes out as the distance found. It
    // is measured between whole pixels, so 78.5 to 80 counts as 2, not 1.5. The type text is left
    // as the caller set it.
    double radius = 5, x = -1, y = -1;
    QString type = QStringLiteral("keep");
    EXPECT_TRUE(image.SnapPoint(78.5, 25.5, radius, x, y, type, true));
    EXPECT_NEAR(x, 80, 1e-9) << "the lamp's centre";
    EXPECT_NEAR(y, 25, 1e-9);
    EXPECT_DOUBLE_EQ(radius, 2) << "cell (78, 25) to cell (80, 25)";
    EXPECT_EQ(type, QStringLiteral("keep"));
}

TEST_F(CadImageTest, CropsWritePicturesOfAreasOrRaiseOneMessage)
{
    TCaCadImage image;
    image.SetWhiteBackground(true);
    image.LoadFromCadImage(Plan());
    const QString file = FDir.filePath(QStringLiteral("crop.jpg"));
    // 40 x 25 kept in shape inside 80 x 80: twice its size.
    image.CreateCropNewImage(QRect(15, 20, 40, 25), file, 80, 80, false);
    // The tighter side sets the scale: 80 / 40 = 2 and 80 / 25 = 3.2, so 2 is used and the height
    // becomes 50, with no padding up to 80.
    const QImage crop(file);
    EXPECT_EQ(crop.size(), QSize(80, 50));

    const QString iconFile = FDir.filePath(QStringLiteral("icon.bmp"));
    QImage icon;
    image.CreateBitmapIcon(QRect(0, 0, 100, 50), iconFile, icon, 100, 50, true);
    ASSERT_EQ(icon.size(), QSize(100, 50));
    // Collecting the colours of the whole icon also rules out blended greys along the lines, which
    // a few sample pixels could miss.
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            colours.insert(icon.pixel(x, y));
    EXPECT_EQ(colours, (QSet<QRgb>{0xFFFFFFFFu, 0xFF000000u})) << "an icon is black on white";
    TsgCADImage* kit = image.CadGraphic()->GetCadImg();
    EXPECT_EQ(kit->DrawMode, dmNormal) << "the kit's colours come back";
    // Drawing the icon switches colours for a moment; a normal render afterwards must show the red
    // wall again.
    EXPECT_TRUE(Near(Render(image), 40, 30, 0xFFFF0000u));

    // Returns the message of a raised ECaException, or an empty text when the step went through,
    // which then differs from the expected message. Other exception types pass on and fail the
    // test.
    const auto failure = [&](const std::function<void()>& AStep) {
        try {
            AStep();
        } catch (const ECaException& e) {
            return e.Message();
        }
        return QString();
    };
    const QString failed = QStringLiteral("截取图纸失败！");
    EXPECT_EQ(failure([&] { image.CreateCropNewImage(QRect(0, 0, 0, 10), file, 8, 8, false); }), failed);
    // The folder in this path is never created, so the picture cannot be written; the caller gets
    // the same message as for an empty area.
    EXPECT_EQ(failure([&] { image.CreateCropNewImage(QRect(0, 0, 10, 10), FDir.filePath(QStringLiteral("无/a.bmp")), 8, 8, false); }),
              failed);
    QImage untouched(1, 1, QImage::Format_ARGB32);
    EXPECT_EQ(failure([&] { image.CreateBitmapIcon(QRect(0, 0, 10, 10), iconFile, untouched, 0, 30, false); }), failed);
    // The caller's image is left as it was when the icon fails.
    EXPECT_EQ(untouched.size(), QSize(1, 1));
    TCaCadImage empty;
    EXPECT_EQ(failure([&] { empty.CreateBitmapIcon(QRect(0, 0, 10, 10), iconFile, untouched, 8, 8, true); }), failed)
        << "an icon needs a drawing";
    // The cast picks the overload that takes a stream, as a bare nullptr would not name the type.
    EXPECT_THROW(image.SaveToFile(file, static_cast<QIODevice*>(nullptr)), EAssertionFailed)
        << "the stream form is the base's";
}

TEST_F(CadImageTest, TheSnapshotHoldsSizeAndRotationAndIsValidUnderItsColourModes)
{
    TGraphicSetting* settings = TCaDrawSetting::GetInstance().GetGraphicsSetting();
    settings->SetBlackWhiteMode(false);
    settings->SetWhiteBackground(true);
    TCaCadImage image;
    image.LoadFromCadImage(Plan());
    image.Rotate90();
    auto snapshot = image.CreateMemenTo();
    auto* memento = dynamic_cast<TCaCadImageMemenTo*>(snapshot.get());
    ASSERT_NE(memento, nullptr);
    // Creating the snapshot does not fill it; this call copies the image's state. The pointer is
    // only borrowed, the snapshot above keeps ownership.
    memento->MemenTo(&image);
    EXPECT_TRUE(memento->IsValid());
    // The comparison answers false even for the image the state was just taken from, so it cannot
    // serve to detect an unchanged image.
    EXPECT_FALSE(memento->EqualsDataItem(&image));

    TCaCadImage restored;
    // The target was never loaded: the drawing, its size, the angle 270 and the background all
    // come from the snapshot.
    memento->RestoreTo(&restored);
    EXPECT_EQ(restored.Width(), 50);
    EXPECT_EQ(restored.Height(), 100);
    EXPECT_EQ(restored.GetRotateAngle(), 270);
    EXPECT_TRUE(restored.GetWhiteBackground());
    EXPECT_TRUE(restored.Loaded());
    // Null is accepted in both directions and ignored.
    memento->MemenTo(nullptr);
    memento->RestoreTo(nullptr);

    settings->SetWhiteBackground(false);
    EXPECT_FALSE(memento->IsValid()) << "taken on white";
    // White is put back first, so that black and white is the one mode that differs in the next
    // check.
    settings->SetWhiteBackground(true);
    settings->SetBlackWhiteMode(true);
    EXPECT_FALSE(memento->IsValid());
}

TEST_F(CadImageTest, ImageAndLoadRegisterOverTheirPlaceholdersAndATacticPairsThem)
{
    // Registration has to run before the lookups, which then return the real classes under these
    // names.
    RegisterCadDrawClasses();
    const auto& reg = TCaImageClassRegistry::GetInstance();
    const TClassRef* image = reg.GetClassByName(QStringLiteral("TCaCadImage"));
    const TClassRef* load = reg.GetClassByName(QStringLiteral("TCaCadLoad"));
    EXPECT_EQ(image, TCaCadImage::StaticClass());
    EXPECT_EQ(load, TCaCadLoad::StaticClass());
    TCaSimpleImageLoadTactic tactic;
    // The load class is found from the image class alone, so both must be registered for a page to
    // be opened this way.
    EXPECT_EQ(tactic.FindLoadClass(image), load);
    EXPECT_NE(NewInstanceAs<TCaCadImage>(image), nullptr);
    EXPECT_NE(NewInstanceAs<TCaCadLoad>(load), nullptr);
}

} // namespace
