// A page as the user sees it with a slanted pipe, a ruler along it, a horizontal ruler and an
// axis grid, drawn at magnification 0.1 into 800 x 600 pixels (a pixel is ten drawing units).
#include "ComponentGraphicsTestSupport.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/shapes/unCaShapeDimension.h"
#include "BusiModel/shapes/unCaShapeOrthogonalAxis.h"
#include <gtest/gtest.h>

namespace {

constexpr double kMagnification = 0.1;
constexpr TColor32 kCross = TCaShapeOrthogonalAxis::DefaultCrossColor;

class AssistantPicture : public TComponentGraphicsTest {
protected:
    template <class G> G* NewAssistant()
    {
        auto* shape = NewShape<TCaAssistantShape>();
        shape->SetGraphicClassType(G::StaticClass());
        FDrawn.push_back(shape);
        return static_cast<G*>(shape->ShapeGraphic());
    }
    TCaShapeDimension* NewRuler(TGPointF A, TGPointF B)
    {
        auto* ruler = NewAssistant<TCaShapeDimension>();
        ruler->BeginDraw();
        (void)ruler->AddPoint(A.x, A.y, nullptr);
        (void)ruler->AddPoint(B.x, B.y, nullptr);
        return ruler;
    }
    TBitmap32 DrawPage() const
    {
        TBitmap32 b = drawtest::WhiteBuffer(800, 600);
        for (TCaBaseShape* s : FDrawn)
            s->DrawToBuffer(b.BoundsRect(), b, 0, 0, 0, 0, kMagnification, 1, 1, false);
        return b;
    }

    std::vector<TCaBaseShape*> FDrawn;
};

bool IsRed(TColor32 c) { return RedComponent(c) > 150 && GreenComponent(c) < 120 && BlueComponent(c) < 120; }

TEST_F(AssistantPicture, RulersAndAnAxisGridOverASlantedPipe)
{
    FDrawn.push_back(NewGraphicShape(TCaShapeLine::StaticClass(), {{1000, 5500}, {7000, 3500}}));
    auto* grid = NewAssistant<TCaShapeOrthogonalAxis>();
    grid->SetAxisParam({"1500", "1500", "1500"}, {"1200", "1200"});
    (void)grid->AddPoint(1000, 800, nullptr);
    TCaShapeDimension* along = NewRuler({1500, 5000}, {6600, 3300});
    TCaShapeDimension* level = NewRuler({1000, 2600}, {5500, 2600});
    EXPECT_DOUBLE_EQ(level->GetDiagonal(), 4500);
    EXPECT_EQ(along->GetPitch(), QStringLiteral("0.33"));

    const TBitmap32 b = DrawPage();
    KeepPicture(b, QStringLiteral("rulers-and-axis-grid.png"));

    // Twelve crosses, each four red arms around a white centre.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) {
            const int x = 100 + 150 * column, y = 80 + 120 * row;
            SCOPED_TRACE(x * 1000 + y);
            EXPECT_EQ(b.Pixel(x, y), drawtest::kWhite);
            for (int d = 1; d <= 4; ++d) {
                EXPECT_EQ(b.Pixel(x - d, y), kCross);
                EXPECT_EQ(b.Pixel(x, y + d), kCross);
            }
            EXPECT_NE(b.Pixel(x - 5, y), kCross);
        }
    // The level ruler: its line, its two ticks 40 pixels long and "4500mm" in red near the middle.
    EXPECT_NE(b.Pixel(325, 260), drawtest::kWhite);
    for (int x : {100, 549}) {
        EXPECT_NE(b.Pixel(x, 242), drawtest::kWhite) << x;
        EXPECT_NE(b.Pixel(x, 278), drawtest::kWhite) << x;
    }
    int redNearMiddle = 0;
    for (int y = 235; y < 285; ++y)
        for (int x = 260; x < 390; ++x)
            redNearMiddle += IsRed(b.Pixel(x, y)) ? 1 : 0;
    EXPECT_GT(redNearMiddle, 20);
}

} // namespace
