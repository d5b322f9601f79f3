/*
 * Draws device symbols for digitised points into a small bitmap and checks them by the colours and
 * boxes of the pixels, along with hit testing and the counted quantity. The tests set up the
 * shared component FGComp (icon, sub-item icon, count, flags), create shapes linked to it with
 * NewDevice and render them with Draw, which puts a chosen drawing point at the buffer centre. The
 * component is consulted while drawing, so a change to it affects shapes that already exist.
 * Zooming and its limits are set through shared settings objects and must be in place before the
 * draw that depends on them.
 */
#include "ComponentGraphicsTestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <numbers>

namespace {

// Each part of a symbol gets its own pure colour, so that BoxOf can find the icon, the sub-item
// icon and the frame separately.
constexpr TColor32 kBlue = 0xFF0000FF;
constexpr TColor32 kMagenta = 0xFFFF00FF;
constexpr TColor32 kRed = 0xFFFF0000;
constexpr int kCentre = 200;

class ShapePointTest : public TComponentGraphicsTest {
protected:
    // Every point given becomes one device symbol. With ALinked false the shape has no component
    // and is drawn as a plain octagon.
    TCaDigitizerShape* NewDevice(std::initializer_list<TGPointF> APoints, bool ALinked = true)
    {
        return NewGraphicShape(TCaShapePoint::StaticClass(), APoints, ALinked);
    }
    static TCaShapePoint* Point(TCaDigitizerShape* AShape) { return static_cast<TCaShapePoint*>(AShape->ShapeGraphic()); }
    // Draws the shape into a white 400 x 400 buffer with the drawing point (AtX, AtY) at its centre.
    static TBitmap32 Draw(TCaDigitizerShape* AShape, double AMagnification, bool AOverview = false, double AtX = 50,
                          double AtY = 50)
    {
        TBitmap32 b = drawtest::WhiteBuffer(2 * kCentre, 2 * kCentre);
        // The view origin is the magnified point less half the buffer. For 50 at magnification 2
        // that is 100 - 200 = -100, and 100 - (-100) puts the point at pixel 200.
        AShape->ShapeGraphic()->DrawToBuffer(b.BoundsRect(), b, 0, 0, AtX * AMagnification - kCentre,
                                             AtY * AMagnification - kCentre, AMagnification, 1, 1, AOverview);
        return b;
    }
};

TEST_F(ShapePointTest, IconsFollowTheMagnificationWithinTheZoomLimits)
{
    FGComp->Icon = SolidBitmap(20, 20, kBlue);
    TCaDigitizerShape* shape = NewDevice({{50, 50}});
    Graphics().SetIconZoomIn(48);
    Graphics().SetIconZoomOut(12);
    const struct {
        bool Zoom;
        double Magnification;
        // Without zoom the 20 pixel icon keeps its size at any magnification. With zoom it grows
        // to 30 at 1.5, but stops at 40 instead of 80 at 4, and at 10 instead of 5 at 0.25.
        int Size;
    } cases[] = {{false, 4, 20}, {false, 0.25, 20}, {true, 4, 40}, {true, 1.5, 30}, {true, 1, 20}, {true, 0.25, 10}};
    for (const auto& c : cases) {
        TCaDrawSetting::GetInstance().SetZoom(c.Zoom);
        const QRect box = BoxOf(Draw(shape, c.Magnification), kBlue);
        EXPECT_EQ(box.width(), c.Size) << c.Zoom << " " << c.Magnification;
        EXPECT_EQ(box.height(), c.Size) << c.Zoom << " " << c.Magnification;
        // A box of even width has no middle pixel, so its centre may lie one pixel off.
        EXPECT_NEAR(box.center().x(), kCentre, 1) << c.Magnification;
    }
    TCaDrawSetting::GetInstance().SetZoom(false);
    // The side length here is half the icon's width, in drawing units. With zoom off the icon
    // keeps its pixels, so at magnification 4 the same 10 pixels cover only 2.5 units.
    EXPECT_DOUBLE_EQ(Point(shape)->GetSideLength(1), 10);
    EXPECT_DOUBLE_EQ(Point(shape)->GetSideLength(4), Point(shape)->GetSideLength(1) / 4);
}

TEST_F(ShapePointTest, TheOverviewDrawsHalfOctagonsAndOnlyTheNonSummaryFrame)
{
    FGComp->Icon = SolidBitmap(20, 20, kBlue);
    FGComp->VerticalIcon = SolidBitmap(10, 10, kMagenta);
    FGComp->VerticalCount = 3;
    FGComp->Spread = true;
    TCaDigitizerShape* shape = NewDevice({{50, 50}});
    shape->SetSelected(true);
    // The selection must have reached the graphic, or the missing red frame below would prove
    // nothing.
    ASSERT_TRUE(Point(shape)->GetSelected());
    const auto isRed = [](TColor32 c) { return c == kRed; };

    TBitmap32 overview = Draw(shape, 1, true);
    EXPECT_TRUE(BoxOf(overview, kBlue).isNull());
    EXPECT_TRUE(BoxOf(overview, kMagenta).isNull());
    EXPECT_EQ(drawtest::CountPixels(overview, isRed), 0);
    const QRect half = drawtest::InkBox(overview);
    EXPECT_LE(half.width(), 2 * Graphics().GetPointSize() / 2 + 2);
    // The fill is the component's green at the point transparency.
    const TColor32 middle = overview.Pixel(kCentre, kCentre);
    EXPECT_GT(GreenComponent(middle), RedComponent(middle));

    // The non-summary frame is red like the selection frame, but it does appear in the overview.
    FGComp->NonSummary = true;
    overview = Draw(shape, 1, true);
    EXPECT_GT(drawtest::CountPixels(overview, isRed), 8);
    EXPECT_TRUE(BoxOf(overview, kBlue).isNull());

    // Without an icon the view draws the full octagon: twice the overview's.
    FGComp->Icon = TBitmap32();
    FGComp->NonSummary = false;
    FGComp->Spread = false;
    FGComp->VerticalCount = 0;
    shape->SetSelected(false);
    const QRect full = drawtest::InkBox(Draw(shape, 1));
    // One is taken off each width to compare the distances between the outer pixels. The tolerance
    // of 2 leaves room for rounding at the edges.
    EXPECT_NEAR(full.width() - 1, 2 * (half.width() - 1), 2);
}

TEST_F(ShapePointTest, SelectedUnlockedVerticesAnswerPointAndToggle)
{
    FGComp->Icon = SolidBitmap(20, 20, kBlue);
    TCaDigitizerShape* shape = NewDevice({{50, 50}});
    TCaShapePoint* g = Point(shape);
    TCaPoint* vertex = shape->GetPointList()->GetPoint(0);
    EXPECT_EQ(g->PointHit(50, 50, 1), phShape);   // not selected: the symbol
    shape->SetSelected(true);
    // PointHitTest gives the same answer as PointHit but leaves the vertex as it is, whereas each
    // PointHit on the node flips its selection.
    EXPECT_EQ(g->PointHitTest(50, 50, 1), phPoint);
    EXPECT_FALSE(vertex->GetSelected());
    EXPECT_EQ(g->PointHit(50, 50, 1), phPoint);
    EXPECT_TRUE(vertex->GetSelected());
    EXPECT_EQ(g->GetPointHitState(), phPoint);
    EXPECT_DOUBLE_EQ(g->GetLastHitCoord()->GetX(), 50);
    EXPECT_EQ(g->PointHit(50, 50, 1), phPoint);
    EXPECT_FALSE(vertex->GetSelected());
    // Inside the icon's square but off the node; outside it.
    EXPECT_EQ(g->PointHit(58, 41, 1), phShape);
    EXPECT_TRUE(g->PtInRegion(60, 60, 1));
    EXPECT_EQ(g->PointHit(61, 50, 1), phNone);
    EXPECT_EQ(g->PointHitShape(50, 50, 1), phNone);

    // Locking takes the vertices out of the hit test although the shape stays selected, so the
    // symbol answers instead and nothing is toggled.
    shape->SetLocked(true);
    EXPECT_EQ(g->PointHit(50, 50, 1), phShape);
    EXPECT_EQ(g->PointHitTest(50, 50, 1), phShape);
    EXPECT_FALSE(vertex->GetSelected());
}

TEST_F(ShapePointTest, AShapeWithoutComponentIsAGreenOctagonNeverHit)
{
    TCaDigitizerShape* shape = NewDevice({{50, 50}}, false);
    TCaShapePoint* g = Point(shape);
    // The point tested is only two units from the node, so the miss comes from the absent
    // component and its side length of 0.
    EXPECT_EQ(g->PointHit(52, 50, 1), phNone);
    EXPECT_DOUBLE_EQ(g->GetSideLength(1), 0);
    EXPECT_FALSE(g->IsnonSummaryQty());
    const TBitmap32 b = Draw(shape, 1);
    const TColor32 middle = b.Pixel(kCentre, kCentre);
    // Green blended over white lowers red and blue by the same amount, so those two must be equal
    // and green clearly higher.
    EXPECT_GT(GreenComponent(middle), RedComponent(middle) + 40);
    EXPECT_EQ(BlueComponent(middle), RedComponent(middle));
}

TEST_F(ShapePointTest, ATurnedIconHasAFrameRootTwoWider)
{
    FGComp->Icon = SolidBitmap(20, 20, kBlue);
    TCaDigitizerShape* shape = NewDevice({{50, 50}});
    shape->SetSelected(true);
    const int straight = BoxOf(Draw(shape, 1), kRed).width();
    EXPECT_EQ(straight, 20);
    shape->GetShapeData()->SetRotateAngle(std::numbers::pi / 4);
    const TBitmap32 turned = Draw(shape, 1);
    const int wide = BoxOf(turned, kRed).width();
    // The frame encloses the turned square, and 20 * 1.414 is about 28. The tolerance of 0.05
    // allows one pixel of the straight width.
    EXPECT_NEAR(double(wide) / straight, std::numbers::sqrt2, 0.05);
    // The icon itself is turned: its corners reach towards the frame, its middle is blue.
    EXPECT_EQ(turned.Pixel(kCentre + 7, kCentre + 5), kBlue);
    // Thirteen pixels to the left is outside the upright icon, which reaches 10, but inside the
    // turned one, which reaches about 14. The point (-9, -9) is the reverse: inside when upright,
    // outside when turned.
    EXPECT_EQ(turned.Pixel(kCentre - 13, kCentre), kBlue);
    EXPECT_NE(turned.Pixel(kCentre - 9, kCentre - 9), kBlue);
}

TEST_F(ShapePointTest, VerticalSubItemsShowTheirIconAndARedCount)
{
    FGComp->VerticalIcon = SolidBitmap(10, 12, kMagenta);
    FGComp->VerticalCount = 7;
    TCaDigitizerShape* shape = NewDevice({{50, 50}});
    TBitmap32 b = Draw(shape, 1);
    EXPECT_EQ(BoxOf(b, kMagenta), QRect(kCentre + 3, kCentre + 3, 10, 12));
    // The count to the right of the icon's left edge plus 10, in red.
    int red = 0;
    // Magenta would also pass this test for red, so the scan has to start right of the sub-item
    // icon. That icon fills columns 203 to 212 and the scan begins at 213.
    for (int y = kCentre + 3; y < kCentre + 25; ++y)
        for (int x = kCentre + 13; x < kCentre + 30; ++x)
            red += RedComponent(b.Pixel(x, y)) > 200 && GreenComponent(b.Pixel(x, y)) < 80 ? 1 : 0;
    EXPECT_GT(red, 10);
    // Drawing leaves its font set on the buffer, which is why the size can be read afterwards.
    EXPECT_EQ(b.Font.Name, QStringLiteral("tahoma"));
    EXPECT_EQ(b.Font.Size, 12);

    // Twice the size with the icons at twice theirs.
    TCaDrawSetting::GetInstance().SetZoom(true);
    Graphics().SetIconZoomIn(48);
    b = Draw(shape, 2);
    // The offset from the centre grows with the icon: 3 becomes 6, 10 x 12 becomes 20 x 24, and
    // the font goes from 12 to 24.
    EXPECT_EQ(BoxOf(b, kMagenta), QRect(kCentre + 6, kCentre + 6, 20, 24));
    EXPECT_EQ(b.Font.Size, 24);
}

TEST_F(ShapePointTest, TheCountIsTheQuantityAndAnEmptyShapeGoes)
{
    TCaDigitizerShape* shape = NewDevice({{0, 0}, {10, 0}, {20, 0}});
    // The quantity is the number of points. The distance of 20 between the first and the last adds
    // nothing to the linear total.
    EXPECT_DOUBLE_EQ(shape->GetDigitizerValue(), 3);
    EXPECT_DOUBLE_EQ(shape->GetLinearTotal(), 0);
    EXPECT_FALSE(shape->DeletedAfterEndDraw());
    EXPECT_EQ(Point(shape)->GetShapeLocation(), QStringLiteral("-"));
    QStringList regions{QStringLiteral("x")};
    EXPECT_FALSE(Point(shape)->GetCompRegionShapeList(regions));
    EXPECT_TRUE(Point(NewDevice({}))->DeletedAfterEndDraw());
    // A graphic created by itself, without a shape around it, must also answer the dash.
    TCaShapePoint offPage;
    EXPECT_EQ(offPage.GetShapeLocation(), QStringLiteral("-"));
}

TEST_F(ShapePointTest, PointsOutsideTheViewAreNotDrawnButTheOthersAre)
{
    FGComp->Icon = SolidBitmap(20, 20, kBlue);
    TCaDigitizerShape* far = NewDevice({{5000, 5000}});
    EXPECT_EQ(drawtest::CountInk(Draw(far, 1)), 0);
    // The flag reflects the draw just made, so it is read after Draw.
    EXPECT_FALSE(far->ShapeGraphic()->GetInBufferRect());
    // One point far off does not keep the one in view from being drawn.
    TCaDigitizerShape* two = NewDevice({{-5000, 50}, {50, 50}});
    EXPECT_EQ(BoxOf(Draw(two, 1), kBlue).width(), 20);
}

TEST_F(ShapePointTest, PictureOfDevices)
{
    FGComp->Icon = SolidBitmap(16, 10, kBlue);
    // A top row in another colour shows in the picture which way the icon has been turned.
    for (int x = 0; x < 16; ++x)
        FGComp->Icon.SetPixel(x, 0, 0xFFFFFF00);
    FGComp->VerticalIcon = SolidBitmap(8, 8, kMagenta);
    FGComp->VerticalCount = 4;
    TCaDigitizerShape* icons = NewDevice({{40, 40}, {80, 40}});
    icons->SetSelected(true);
    TCaDigitizerShape* turned = NewDevice({{120, 40}});
    turned->GetShapeData()->SetRotateAngle(std::numbers::pi / 6);
    TCaDigitizerShape* plain = NewDevice({{40, 90}, {80, 90}}, false);
    TCaDrawSetting::GetInstance().SetZoom(true);
    Graphics().SetIconZoomIn(48);
    TBitmap32 b = drawtest::WhiteBuffer(400, 260);
    for (TCaDigitizerShape* s : {icons, turned, plain})
        s->ShapeGraphic()->DrawToBuffer(b.BoundsRect(), b, 0, 0, 0, 0, 2, 1, 1, false);
    // The component is shared, so it may change only after the shapes with icons have been drawn.
    // The octagon is then added to the same buffer.
    FGComp->Icon = TBitmap32();
    FGComp->VerticalCount = 0;
    FGComp->NonSummary = true;
    TCaDigitizerShape* octagon = NewDevice({{120, 90}});
    octagon->ShapeGraphic()->DrawToBuffer(b.BoundsRect(), b, 0, 0, 0, 0, 2, 1, 1, false);
    EXPECT_FALSE(BoxOf(b, kBlue).isNull());
    EXPECT_FALSE(BoxOf(b, kRed).isNull());
    KeepPicture(b, QStringLiteral("devices.png"));
}

} // namespace
