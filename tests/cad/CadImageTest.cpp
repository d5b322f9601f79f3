// The CAD image: its layer table, what it draws of its entities, and pictures of its areas.
#include "TestSupport.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include "Drawing/cad/unCaCadDrawingIntf.h"
#include "Drawing/cad/unCaCadImage.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CadImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FImage.SetExtent(100, 100);
        FImage.AddLayer({QStringLiteral("墙"), 0xFFFF0000u, true, false, true});
        FImage.AddLayer({QStringLiteral("隐藏"), 0xFF00FF00u, false, false, true});
        FImage.AddLayer({QStringLiteral("冻结"), 0xFF0000FFu, true, true, true});
        FImage.AddLayer({QStringLiteral("白"), 0xFFFFFFFFu, true, false, true});
        // One entity per layer, each a square of its own at x = 10, 30, 50, 70.
        for (int layer = 0; layer < 4; ++layer) {
            TCaCadEntity entity;
            entity.FHandle = quint64(layer + 1);
            entity.FBox = QRectF(10 + 20 * layer, 40, 10, 10);
            entity.FLayer = layer;
            FImage.AddEntity(entity);
        }
    }
    // The colours of the picture of the whole drawing at one pixel per unit.
    QImage Picture() const
    {
        QImage picture(100, 100, QImage::Format_ARGB32);
        FImage.RenderRect(QRectF(0, 0, 100, 100), picture);
        return picture;
    }

    TCaCadImage FImage;
    QTemporaryDir FDir;
};

TEST_F(CadImageTest, DrawsTheEntitiesOfShownLayersInTheirColourOrInOne)
{
    struct TCase {
        bool White, BlackWhite;
        QRgb Background, Wall, WhiteLayer;
    };
    const TCase cases[] = {
        {false, false, 0xFF000000u, 0xFFFF0000u, 0xFFFFFFFFu},
        {true, false, 0xFFFFFFFFu, 0xFFFF0000u, 0xFF000000u},   // a white layer on white turns black
        {true, true, 0xFFFFFFFFu, 0xFF000000u, 0xFF000000u},
        {false, true, 0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.White << c.BlackWhite);
        FImage.SetWhiteBackground(c.White);
        FImage.SetBlackWhiteMode(c.BlackWhite);
        const QImage picture = Picture();
        EXPECT_EQ(picture.pixel(10, 45), c.Wall);
        EXPECT_EQ(picture.pixel(30, 45), c.Background) << "a hidden layer";
        EXPECT_EQ(picture.pixel(50, 45), c.Background) << "a frozen layer";
        EXPECT_EQ(picture.pixel(70, 45), c.WhiteLayer);
        EXPECT_EQ(picture.pixel(15, 45), c.Background) << "outlines only";
    }
    FImage.Entity(0)->SetVisible(false);
    EXPECT_EQ(Picture().pixel(10, 45), 0xFF000000u) << "a hidden entity";
}

TEST_F(CadImageTest, LayersKeepTheirNamesAndModesTellTheViewOnlyWhenTheyChange)
{
    ICaCadDrawing* drawing = CadDrawingOf(&FImage);
    ASSERT_EQ(drawing, static_cast<ICaCadDrawing*>(&FImage));
    EXPECT_EQ(drawing->LayerCount(), 4);
    EXPECT_EQ(drawing->EntityCount(), 4);
    EXPECT_EQ(drawing->Entity(4), nullptr);
    EXPECT_EQ(drawing->Layer(-1).Name, QString());
    EXPECT_TRUE(drawing->SetLayer(1, {QStringLiteral("改名"), 0xFF123456u, true, false, false}));
    EXPECT_EQ(drawing->Layer(1).Name, QStringLiteral("隐藏"));
    EXPECT_EQ(drawing->Layer(1).Color, 0xFF123456u);
    EXPECT_TRUE(drawing->Layer(1).Visible);
    EXPECT_FALSE(drawing->SetLayer(4, {}));

    int refreshes = 0;
    FImage.SetOnNeedBufferRefresh([&refreshes](TObject*) { ++refreshes; });
    FImage.SetWhiteBackground(false);
    FImage.SetBlackWhiteMode(false);
    EXPECT_EQ(refreshes, 0);
    FImage.SetWhiteBackground(true);
    FImage.SetBlackWhiteMode(true);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(FImage.Width(), 100);
    EXPECT_EQ(FImage.ClassName(), QStringLiteral("TCaCadImage"));
}

TEST_F(CadImageTest, PicturesOfAreasAreWrittenAndLoadedOrRefusedWithOneMessage)
{
    const QString file = FDir.filePath(QStringLiteral("NewBmp.bmp"));
    QImage bitmap;
    FImage.CreateBitmapIcon(QRect(0, 30, 40, 30), file, bitmap, 64, 30, false);
    EXPECT_EQ(bitmap.size(), QSize(64, 30));
    EXPECT_EQ(QImage(file).size(), QSize(64, 30));
    EXPECT_EQ(bitmap.pixel(16, 15), 0xFFFF0000u) << "the wall's left edge at a quarter of the width";

    const auto failure = [&](const std::function<void()>& AStep) {
        try {
            AStep();
        } catch (const ECaException& e) {
            return e.Message();
        }
        return QString();
    };
    const QString failed = QStringLiteral("截取图纸失败！");
    EXPECT_EQ(failure([&] { FImage.CreateCropNewImage(QRect(0, 0, 10, 10), FDir.filePath(QStringLiteral("无/a.bmp")), 8, 8, false); }),
              failed);
    EXPECT_EQ(failure([&] { FImage.CreateCropNewImage(QRect(0, 0, 0, 10), file, 8, 8, false); }), failed);
    EXPECT_EQ(failure([&] { FImage.CreateBitmapIcon(QRect(0, 0, 10, 10), file, bitmap, 0, 30, false); }), failed);
    EXPECT_EQ(bitmap.size(), QSize(64, 30)) << "a failed picture leaves the bitmap";

    RegisterCadImageClass();
    const TClassRef* ref = TCaImageClassRegistry::GetInstance().GetClassByName(QStringLiteral("TCaCadImage"));
    ASSERT_NE(ref, nullptr);
    EXPECT_NE(NewInstanceAs<TCaCadImage>(ref), nullptr);
}

} // namespace
