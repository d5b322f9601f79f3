/*
 * Checks what a shape graphic does apart from drawing a particular shape: it takes points and lock
 * from its shape data, finds the blueprint through the owners above that data, and gets scale,
 * precision and units from there. The fixture builds that chain, so a test changes the blueprint
 * or the points and looks at the graphic's answer. Distances and real outlines are scaled by the
 * blueprint, while drawing positions pass through magnification, offset and view scales. The later
 * tests paint nodes and texts into bitmaps and judge them by pixels, by the box of the ink or
 * against directly drawn text.
 */
#include "DrawingTestSupport.h"
#include "ShapeTestSupport.h"
#include "TestSupport.h"
#include "BusiModel/geometry/unBitmapText.h"
#include "BusiModel/geometry/unCaComplexShapeData.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaShapeFactory.h"
#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A graphic that draws and hits nothing, with arc points set by the test.
class TTestGraphic : public TCaComplexShapeGraphic {
    CA_CLASS(TTestGraphic, TCaComplexShapeGraphic)
public:
    using TCaComplexShapeGraphic::TCaComplexShapeGraphic;
    QString GetDigitizerName() const override { return QStringLiteral("test"); }
    void DrawToBuffer(const TRect&, TBitmap32&, double, double, double, double, double, double, double, bool) override { }
    TCaPointHitState PointHit(double, double, double) override { return phNone; }
    TCaPointHitState PointHitShape(double, double, double) override { return phNone; }
    // value() gives an empty array for an index not in the hash, which stands for an arc point
    // whose arc has not been supplied.
    TArrayOfFloatPoint GetArcPoints(int AIndex) const override { return ArcPoints.value(AIndex); }

    QHash<int, TArrayOfFloatPoint> ArcPoints;
};

// The plain base, whose outline is one entry per point.
class TTestPlainGraphic : public TCaShapeGraphic {
    // Stays on the base class's own append methods, in contrast to the arc-aware ones of
    // TTestGraphic.
    CA_CLASS(TTestPlainGraphic, TCaShapeGraphic)
public:
    using TCaShapeGraphic::TCaShapeGraphic;
    QString GetDigitizerName() const override { return QString(); }
    void DrawToBuffer(const TRect&, TBitmap32&, double, double, double, double, double, double, double, bool) override { }
    TCaPointHitState PointHit(double, double, double) override { return phNone; }
    TCaPointHitState PointHitShape(double, double, double) override { return phNone; }
};

// A shape list entry that stands for a shadow copy.
class TTestShadowShape : public TTestShape, public ICaShadowShape {
    // Deriving from ICaShadowShape is what sets this apart from TTestShape; IsShadowShape turns on
    // the class of the owner.
    CA_CLASS(TTestShadowShape, TTestShape)
public:
    QString GetComponentIdPath() const override { return QString(); }
};

// project -> blueprint -> shape list -> shape -> arc-capable shape data; the graphic over it
class ShapeGraphicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterShapeTestClasses();
        FBluePrint = FProject.AddNew(std::make_unique<TTestBluePrint>());
        auto shape = std::make_unique<TTestShape>(std::make_unique<TCaComplexShapeData>());
        // The owner has to be set for the graphic to climb from its data to the blueprint; a shape
        // without it has no units and no scale.
        shape->SetOwner(&FBluePrint->Shapes());
        FShape = shape.get();
        // The list takes over the shape here; FShape stays as a plain pointer to it.
        FBluePrint->Shapes().Add(shape.release());
        FGraphic = std::make_unique<TTestGraphic>(FShape->Data());
    }
    TCaPointList* Points() const { return FShape->GetPointList(); }
    void Fill(std::initializer_list<TGPointF> points)
    {
        Points()->Clear();
        // A null class lets the list choose its own, which here is the arc-capable TCaComplexPoint
        // that the outline test casts to.
        for (const TGPointF& p : points)
            Points()->AddPoint(p.x, p.y, nullptr);
    }

    TTestProject FProject;
    TTestBluePrint* FBluePrint = nullptr;
    TTestShape* FShape = nullptr;
    // Freed before the shape data it works on.
    std::unique_ptr<TTestGraphic> FGraphic;
};

TEST_F(ShapeGraphicTest, FreshGraphic)
{
    TTestGraphic& g = *FGraphic;
    EXPECT_EQ(g.GetDigitizerColor32(), 0xFF007F00u);
    EXPECT_EQ(g.GetShapeState(), csNone);
    EXPECT_EQ(g.GetPointHitState(), phNone);
    EXPECT_FALSE(g.GetSelected());
    EXPECT_TRUE(g.GetInBufferRect());
    EXPECT_FALSE(g.GetNeedCalc());
    EXPECT_FALSE(g.GetAutoDeleted());
    EXPECT_FALSE(g.GetMultiSelected());
    EXPECT_TRUE(g.GetVisible());
    g.SetVisible(false);
    EXPECT_TRUE(g.GetVisible());
    EXPECT_EQ(g.GetDrawingHint(), QStringLiteral("单击下一个数字化点"));
    EXPECT_EQ(g.GetDrawingDigitalHint(), QString());
    EXPECT_EQ(g.GetHintFontColor(), 255);
    EXPECT_EQ(g.GetHintFontName(), "tahoma");
    EXPECT_EQ(g.GetHintFontSize(), 12);
    EXPECT_FALSE(g.IsShadowShape());

    // No identifier of its own; its owner is the shape, its helper points belong to the data.
    EXPECT_EQ(g.GetIDValue(), 0u);
    EXPECT_EQ(g.GetOwner(), FShape);
    EXPECT_EQ(g.GetRoot(), &FProject);
    EXPECT_EQ(g.GetLastHitCoord()->GetOwner(), FShape->Data());
    EXPECT_EQ(g.GetMousePoint()->GetOwner(), FShape->Data());
    EXPECT_EQ(g.GetPointList(), Points());

    // Without points the bounds are inverted, Left above Right, so that a point within that range
    // narrows all four. A caller has to know that there are points before it uses the width or
    // height.
    const TFloatRect empty = g.GetShapeRegion();
    EXPECT_EQ(empty.Left, 2147483648.0f);
    EXPECT_EQ(empty.Top, 2147483648.0f);
    EXPECT_EQ(empty.Right, -2147483648.0f);
    EXPECT_EQ(empty.Bottom, -2147483648.0f);
    Fill({{3, -2}, {-1, 7}, {5, 1}});
    // Each side comes from whichever point reaches furthest: (-1, 7) gives Left and Bottom, (3,
    // -2) Top and (5, 1) Right. Y grows downward, so Top is the smallest y.
    const TFloatRect r = g.GetShapeRegion();
    EXPECT_EQ(r.Left, -1);
    EXPECT_EQ(r.Top, -2);
    EXPECT_EQ(r.Right, 5);
    EXPECT_EQ(r.Bottom, 7);

    // The answers of a graphic that does not draw a kind of shape.
    double x = 1, y = 2;
    EXPECT_EQ(g.CheckInsertPoint(0, 0, 1), -1);
    EXPECT_EQ(g.PointHitTest(3, -2, 1), phNone);
    EXPECT_FALSE(g.PtInRegion(3, -2, 1));
    EXPECT_EQ(g.PtInLine(x, y, 1), -1);
    EXPECT_EQ(g.RegionPointHitTest(3, -2, 1), phNone);
    EXPECT_EQ(g.PickRegionFirstPointHit(3, -2, 1), phNone);
    EXPECT_EQ(g.GetLinearTotal() + g.GetDrawingLinearTotal() + g.GetArea() + g.GetDrawingArea() +
                  g.GetDigitizerValue() + g.GetDrawingDistance(),
              0);
    EXPECT_FALSE(g.DeletedAfterEndDraw());
    // The entry shows that the list is emptied even though the answer is false.
    QStringList regions{QStringLiteral("1\\2")};
    EXPECT_FALSE(g.GetCompRegionShapeList(regions));
    EXPECT_TRUE(regions.isEmpty());

    // A graphic made without shape data has nothing to work on.
    TTestGraphic loose;
    EXPECT_EQ(loose.GetPointList(), nullptr);
    EXPECT_EQ(loose.GetOwner(), nullptr);
    EXPECT_EQ(loose.GetPointCount(), 0);
    EXPECT_EQ(loose.AddPoint(1, 1, nullptr), -1);
    EXPECT_FALSE(loose.GetLocked());
}

TEST_F(ShapeGraphicTest, BluePrintGivesUnitsPrecisionAndScales)
{
    EXPECT_EQ(FGraphic->GetBluePrint(), static_cast<ICaBluePrint*>(FBluePrint));
    EXPECT_EQ(FGraphic->GetLengthUnits(), QStringLiteral("毫米"));
    EXPECT_EQ(FGraphic->GetAreaUnits(), QStringLiteral("平方毫米"));
    EXPECT_EQ(FGraphic->GetPrecision(), -5);

    FBluePrint->HScale = 2;
    FBluePrint->VScale = 3;
    TArrayOfFloatPoint points{{1, 1}, {-2, 0.5f}};
    // Scaled in place, x by HScale and y by VScale: (-2, 0.5) becomes (-4, 1.5).
    FGraphic->ScalePointsByBluePrint(points);
    EXPECT_EQ(points[0].X, 2);
    EXPECT_EQ(points[0].Y, 3);
    EXPECT_EQ(points[1].X, -4);
    EXPECT_EQ(points[1].Y, 1.5f);

    // Shape data not (yet) on a blueprint: no units, precision -2, no scaling; the blueprint is
    // looked for again until one is found.
    TTestShape looseShape;
    TCaComplexShapeData data;
    data.SetOwner(&looseShape);
    TTestGraphic g(&data);
    EXPECT_EQ(g.GetBluePrint(), nullptr);
    EXPECT_EQ(g.GetLengthUnits(), QString());
    EXPECT_EQ(g.GetAreaUnits(), QString());
    EXPECT_EQ(g.GetPrecision(), -2);
    TArrayOfFloatPoint same{{1, 1}};
    g.ScalePointsByBluePrint(same);
    EXPECT_EQ(same[0].X, 1);
    // Only the owner is set, the shape is not added to the list; the climb goes by owners, and the
    // earlier null answer was not stored.
    looseShape.SetOwner(&FBluePrint->Shapes());
    EXPECT_EQ(g.GetBluePrint(), static_cast<ICaBluePrint*>(FBluePrint));
}

TEST_F(ShapeGraphicTest, DistanceIsRealAndRoundedToThePrecision)
{
    // 0.617 drawing units at twice the scale: 1.234 real units apart.
    FBluePrint->HScale = 2;
    FBluePrint->VScale = 2;
    Fill({{0, 0}, {0.617, 0}, {0, 0.617}});
    const TCaPoint* a = Points()->GetPoint(0);
    const TCaPoint* b = Points()->GetPoint(1);
    const TCaPoint* c = Points()->GetPoint(2);
    struct Case {
        int Precision;
        double Distance;
    };
    // Precision is the exponent of the last decimal kept: -2 rounds 1.234 to 1.23, -1 to 1.2 and 0
    // to 1, while -5 leaves it whole. The value is scaled first and rounded afterwards; the other
    // order would give 0.62 x 2 = 1.24 at -2.
    for (const Case& k : {Case{-2, 1.23}, Case{-5, 1.234}, Case{-1, 1.2}, Case{0, 1}}) {
        FBluePrint->Precision = k.Precision;
        EXPECT_DOUBLE_EQ(FGraphic->GetDistance(a, b), k.Distance) << k.Precision;
        // c lies below a, so this pair goes through VScale, and it is passed in the opposite
        // direction.
        EXPECT_DOUBLE_EQ(FGraphic->GetDistance(c, a), k.Distance) << k.Precision;
    }
    EXPECT_EQ(FGraphic->GetDistance(a, nullptr), 0);

    // Without a blueprint the precision is -2 and the scale 1.
    TCaShapeData data;
    data.GetPointList()->AddPoint(1, 1, nullptr);
    data.GetPointList()->AddPoint(2.234, 1, nullptr);
    TTestPlainGraphic g(&data);
    EXPECT_DOUBLE_EQ(g.GetDistance(data.GetPointList()->GetPoint(0), data.GetPointList()->GetPoint(1)), 1.23);
}

TEST_F(ShapeGraphicTest, CountsLockAndPointsGoToTheShapeData)
{
    for (int n : {0, 1, 2, 5}) {
        Points()->Clear();
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(FGraphic->AddPoint(i, i, TCaComplexPoint::StaticClass()), i);
        EXPECT_EQ(FGraphic->GetPointCount(), n);
        EXPECT_EQ(FGraphic->GetOutlinePointCount(), n);
        // The outline counts as open: 5 points make 4 segments, and fewer than 2 make none instead
        // of a negative count.
        EXPECT_EQ(FGraphic->GetSegmentCount(), n >= 2 ? n - 1 : 0) << n;
    }
    // The lock lives in the shape data; it is set through one object and read through the other,
    // both ways.
    FGraphic->SetLocked(true);
    EXPECT_TRUE(FShape->Data()->GetLocked());
    FShape->Data()->SetLocked(false);
    EXPECT_FALSE(FGraphic->GetLocked());
}

TEST_F(ShapeGraphicTest, DrawingStateAndSelection)
{
    FGraphic->SetSelected(true);
    // EndDraw clears the selection only when a drawing is under way; this early call must leave it
    // alone.
    FGraphic->EndDraw();   // not drawing: nothing changes
    EXPECT_TRUE(FGraphic->GetSelected());
    FGraphic->BeginDraw();
    EXPECT_TRUE(FGraphic->IsDrawing());
    EXPECT_EQ(FGraphic->GetShapeState(), csDrawing);
    FGraphic->EndDraw();
    EXPECT_FALSE(FGraphic->IsDrawing());
    EXPECT_FALSE(FGraphic->GetSelected());

    FGraphic->SetPointHitState(phLine);
    EXPECT_EQ(FGraphic->GetPointHitState(), phLine);
}

TEST_F(ShapeGraphicTest, SnapPicksTheNearestVertexButNotTheLastPickedOne)
{
    Fill({{0, 0}, {4, 3}, {10, 0}, {4, -3}});
    // The radius goes in by reference and its sign is dropped: -5 searches within 5 and comes back
    // as 5, which the next call then uses.
    double radius = -5, x = -1, y = -1;
    QString kind;
    // (4, 3) and (4, -3) are both 3 from (4, 0): the earlier wins.
    ASSERT_TRUE(FGraphic->SnapPoint(4, 0, radius, x, y, kind));
    EXPECT_EQ(radius, 5);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 3);
    EXPECT_EQ(kind, "TCaSnapDrawingRect");
    ASSERT_TRUE(FGraphic->SnapPoint(9, 0.5, radius, x, y, kind));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 0);

    // Each axis within the radius, not the distance: (4, 3) qualifies for (8.5, 7.5) at 4.5.
    radius = 4.5;
    // The limit is inclusive, with dx = dy = 4.5 exactly. (10, 0) is nearer in x but 7.5 away in
    // y, so it is out.
    ASSERT_TRUE(FGraphic->SnapPoint(8.5, 7.5, radius, x, y, kind));
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 3);

    // Nothing within reach: outputs untouched.
    radius = 1;
    x = y = -7;
    kind = QStringLiteral("none");
    EXPECT_FALSE(FGraphic->SnapPoint(50, 50, radius, x, y, kind));
    EXPECT_EQ(x, -7);
    EXPECT_EQ(y, -7);
    EXPECT_EQ(kind, "none");

    // Outside drawing the last picked point is never the answer.
    ASSERT_EQ(Points()->PickPoint(10, 0, 1), Points()->GetPoint(2));
    radius = 2;
    EXPECT_FALSE(FGraphic->SnapPoint(10, 0, radius, x, y, kind));
    // At 7 both (4, 3) and (4, -3) come within reach, 6 away in x; (0, 0) is 10 away and stays
    // out.
    radius = 7;
    ASSERT_TRUE(FGraphic->SnapPoint(10, 0, radius, x, y, kind));
    EXPECT_EQ(x, 4);
    // While drawing, the last picked point may be snapped to, so the search within 2 now succeeds.
    FGraphic->BeginDraw();
    radius = 2;
    ASSERT_TRUE(FGraphic->SnapPoint(10, 0, radius, x, y, kind));
    EXPECT_EQ(x, 10);
    FGraphic->EndDraw();   // which deselects and so forgets the pick
    EXPECT_EQ(FGraphic->GetLastPickPoint(), nullptr);

    ASSERT_EQ(Points()->PickPoint(10, 0, 1), Points()->GetPoint(2));
    EXPECT_EQ(FGraphic->GetLastPickPoint(), Points()->GetPoint(2));
    EXPECT_FALSE(FGraphic->SnapPoint(10, 0, radius, x, y, kind));
    FGraphic->SetSelected(false);
    ASSERT_TRUE(FGraphic->SnapPoint(10, 0, radius, x, y, kind));
    EXPECT_EQ(x, 10);
}

TEST_F(ShapeGraphicTest, GraphicElement)
{
    // The colour is written as an unsigned decimal: 0xFF007F00 is 4278222592.
    EXPECT_EQ(WrittenText(FGraphic.get()),
              QStringLiteral("<ShapeGraphic GraphicType=\"TTestGraphic\" DGC=\"4278222592\"></ShapeGraphic>"));
    FGraphic->SetDigitizerColor32(0x80FF0000);
    EXPECT_EQ(WrittenText(FGraphic.get(), QStringLiteral("Graphic")),
              QStringLiteral("<Graphic GraphicType=\"TTestGraphic\" DGC=\"2164195328\"></Graphic>"));

    struct Case {
        const char* Attributes;
        TColor32 Colour;
    };
    // A signed text is accepted too: -16744704 plus 2 to the 32nd is 4278222592. Larger numbers
    // keep their low 32 bits, so 4294967297 gives 1. Missing or unreadable text gives the default
    // green, not the colour held before.
    const Case cases[] = {
        {"DGC=\"4278222592\"", 0xFF007F00},
        {"DGC=\"-16744704\"", 0xFF007F00},
        {"DGC=\"2164195328\"", 0x80FF0000},
        {"DGC=\"4294967297\"", 0x00000001},   // the low 32 bits
        {"", 0xFF007F00},
        {"DGC=\"green\"", 0xFF007F00},
        {"DGC=\"1.5\"", 0xFF007F00},
        {"DGC=\"\"", 0xFF007F00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Attributes);
        // A colour that no case expects, so one left over from before the read cannot pass for a
        // result.
        FGraphic->SetDigitizerColor32(0x12345678);
        ReadInto(FGraphic.get(), QStringLiteral("ShapeGraphic"),
                 QStringLiteral("<ShapeGraphic GraphicType=\"TTestGraphic\" %1><Extra A=\"1\"/></ShapeGraphic>")
                     .arg(QLatin1String(c.Attributes)));
        EXPECT_EQ(FGraphic->GetDigitizerColor32(), c.Colour);
    }

    // write -> read -> write
    FGraphic->SetDigitizerColor32(0xFFFFFFFF);
    const QString written = WrittenText(FGraphic.get());
    TTestGraphic back(FShape->Data());
    ReadInto(&back, QStringLiteral("ShapeGraphic"), written);
    EXPECT_EQ(WrittenText(&back), written);

    // Other elements are accepted and change nothing; only its own end tag pops it.
    TObject* child = nullptr;
    TCaSAXAttributes attrs{{QStringLiteral("DGC"), QStringLiteral("1")}};
    // The DGC of another element must not be taken for the graphic's own; a null child means that
    // no other object is named to read it.
    EXPECT_EQ(back.StartElement(QStringLiteral("Point"), attrs, child), 0);
    EXPECT_EQ(child, nullptr);
    EXPECT_EQ(back.GetDigitizerColor32(), 0xFFFFFFFFu);
    int pop = 0;
    back.EndElement(QStringLiteral("Point"), pop);
    EXPECT_EQ(pop, 0);
    back.EndElement(QStringLiteral("shapegraphic"), pop);
    EXPECT_EQ(pop, 1);

    // Assign takes the colour of another graphic.
    TTestGraphic other(FShape->Data());
    other.Assign(FGraphic.get());
    EXPECT_EQ(other.GetDigitizerColor32(), 0xFFFFFFFFu);
}

TEST_F(ShapeGraphicTest, OutlineTakesTheArcPointsOfArcPoints)
{
    FBluePrint->HScale = 2;
    FBluePrint->VScale = 3;
    Fill({{0, 0}, {1, 1}, {2, 0}, {3, 3}});
    auto* arc = dynamic_cast<TCaComplexPoint*>(Points()->GetPoint(1));
    arc->SetIsArcPoint(true);
    ASSERT_TRUE(arc->GetIsArcPoint());
    TArrayOfFloatPoint arcPoints;
    // Multiples of 0.25 are exact in float, so the results can be compared for equality.
    for (int i = 0; i < 8; ++i)
        arcPoints.append(TFloatPoint{0.25f * float(i), 0.5f});
    FGraphic->ArcPoints.insert(1, arcPoints);

    // Appends point by point and checks how far count moves, which is the next free place in the
    // array.
    auto outline = [&](bool scaled) {
        // Sized for 4 entries although 11 are written: point 0 goes to place 0, the 8 arc points
        // to places 1 to 8, and points 2 and 3 to places 9 and 10. The arc point itself is
        // replaced by its arc.
        TArrayGPointF points(FGraphic->GetOutlinePointCount());
        int count = 0;
        for (int i = 0; i < FGraphic->GetPointCount(); ++i) {
            const int before = count;
            if (scaled)
                FGraphic->AppendScalePoint(points, count, i);
            else
                FGraphic->AppendDrawingPoint(points, count, i);
            EXPECT_EQ(count - before, i == 1 ? 8 : 1) << i;
        }
        EXPECT_EQ(count, 11);
        EXPECT_EQ(points.size(), 11);   // grown past the size the caller gave
        return points;
    };
    const TArrayGPointF drawn = outline(false);
    EXPECT_EQ(drawn[0].x, 0);
    EXPECT_EQ(drawn[3].x, 0.5);
    EXPECT_EQ(drawn[3].y, 0.5);
    EXPECT_EQ(drawn[10].x, 3);
    EXPECT_EQ(drawn[10].y, 3);
    const TArrayGPointF real = outline(true);
    EXPECT_EQ(real[3].x, 1);
    EXPECT_EQ(real[3].y, 1.5);
    EXPECT_EQ(real[10].x, 6);
    EXPECT_EQ(real[10].y, 9);

    // An arc point without arc points writes itself; a plain point in the list writes nothing.
    FGraphic->ArcPoints.clear();
    auto plain = std::make_unique<TCaPoint>();
    plain->SetOwner(Points());
    // The list takes over a TCaPoint that is no TCaComplexPoint; the arc-aware append skips it,
    // which is why count ends at 4 for 5 points.
    Points()->Add(plain.release());
    TArrayGPointF points(5);
    int count = 0;
    for (int i = 0; i < 5; ++i)
        FGraphic->AppendDrawingPoint(points, count, i);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(points[1].x, 1);
    EXPECT_EQ(points[1].y, 1);

    // The plain graphic writes one entry for every point, in drawing or real units.
    TTestPlainGraphic base(FShape->Data());
    count = 0;
    for (int i = 0; i < 5; ++i)
        base.AppendScalePoint(points, count, i);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(points[3].x, 6);
    EXPECT_EQ(points[3].y, 9);
}

TEST_F(ShapeGraphicTest, OwnerThatIsAShadowCopy)
{
    auto shadow = std::make_unique<TTestShadowShape>();
    shadow->SetOwner(&FBluePrint->Shapes());
    TTestPlainGraphic g(shadow->Data());
    EXPECT_TRUE(g.IsShadowShape());
    EXPECT_FALSE(FGraphic->IsShadowShape());
}

TEST(ShapeGraphicHelpers, LineAngleAndShadowTransparency)
{
    struct Case {
        double X2, Y2, Degrees;
    };
    // y grows downward on screen: (0, -1) points up, a quarter turn counter-clockwise.
    for (const Case& c : {Case{1, 0, 0}, Case{1, -1, 45}, Case{0, -1, 90}, Case{-1, 0, 180}, Case{0, 1, 270},
                          Case{1, 1, 315}, Case{0, 0, 0}})
        EXPECT_NEAR(TCaShapeGraphic::LineAngleDegree(2, 2, 2 + c.X2, 2 + c.Y2), c.Degrees, 1e-9) << c.X2 << "," << c.Y2;

    TCaDrawSetting::GetInstance().GetGraphicsSetting()->SetShadowShapeTransparency(77);
    EXPECT_EQ(TCaShapeGraphic::GetShadowShapeTransparency(), 77);
    TCaDrawSetting::FreeInstance();
}

// --- drawing helpers ----------------------------------------------------------------------

constexpr TColor32 kBack = 0xFF305070;

// Black at half coverage over AUnder.
bool HalfDarker(TColor32 c, TColor32 AUnder)
{
    // Half black over a value leaves half of it, with 1 either way for rounding: 112 may become 55
    // to 57. The alpha has to stay full, so the bitmap remains opaque.
    auto near = [](int v, int under) { return std::abs(v - under / 2) <= 1; };
    return AlphaComponent(c) == 255 && near(RedComponent(c), RedComponent(AUnder)) &&
           near(GreenComponent(c), GreenComponent(AUnder)) && near(BlueComponent(c), BlueComponent(AUnder));
}

TEST_F(ShapeGraphicTest, NodeSquaresWhiteOrGreyWithABlackOutline)
{
    Fill({{10, 10}, {30, 20}});
    Points()->GetPoint(1)->SetSelected(true);
    TBitmap32 b(100, 60);
    b.Clear(kBack);
    // Magnification 2 and a view moved by (4, 2): (10, 10) lands on (16, 18), (30, 20) on (56, 38).
    FGraphic->DrawPointNodes(b, 0, 0, 4, 2, 2, 1, 1);
    const int s = TCaPoint::GetNodeSize();
    ASSERT_EQ(s, 4);
    struct Node {
        int X, Y;
        TColor32 Fill;
    };
    // The one-pixel black outline runs along the edges of the square (x - s .. x + s), half over
    // the pixels inside and half over those outside.
    for (const Node& n : {Node{16, 18, 0xFFFFFFFF}, Node{56, 38, 0xFF7F7F7F}}) {
        SCOPED_TRACE(n.X);
        EXPECT_EQ(b.Pixel(n.X, n.Y), n.Fill);
        EXPECT_EQ(b.Pixel(n.X - s + 1, n.Y + s - 2), n.Fill);
        EXPECT_EQ(b.Pixel(n.X + s - 2, n.Y - s + 1), n.Fill);
        for (const QPoint edge : {QPoint(n.X - s, n.Y), QPoint(n.X + s - 1, n.Y), QPoint(n.X, n.Y - s), QPoint(n.X, n.Y + s - 1)})
            EXPECT_TRUE(HalfDarker(b.Pixel(edge.x(), edge.y()), n.Fill)) << edge.x() << "," << edge.y();
        for (const QPoint edge : {QPoint(n.X - s - 1, n.Y), QPoint(n.X + s, n.Y), QPoint(n.X, n.Y - s - 1), QPoint(n.X, n.Y + s)})
            EXPECT_TRUE(HalfDarker(b.Pixel(edge.x(), edge.y()), kBack)) << edge.x() << "," << edge.y();
        EXPECT_EQ(b.Pixel(n.X - s - 2, n.Y), kBack);
        EXPECT_EQ(b.Pixel(n.X + s + 1, n.Y), kBack);
    }
    // QRect from two points includes both corners, so the box runs from (11, 13) to (60, 42).
    EXPECT_EQ(drawtest::InkBox(b, kBack), QRect(QPoint(16 - s - 1, 18 - s - 1), QPoint(56 + s, 38 + s)));

    // Selected nodes are all grey; the view scales stretch the positions.
    b.Clear(kBack);
    // View scales 2 and 1.5 take (10, 10) to (20, 15) and (30, 20) to (60, 30). The first point is
    // not selected and still comes out grey.
    FGraphic->DrawSelectedPointNodes(b, 0, 0, 0, 0, 1, 2, 1.5);
    EXPECT_EQ(b.Pixel(20, 15), 0xFF7F7F7Fu);
    EXPECT_EQ(b.Pixel(60, 30), 0xFF7F7F7Fu);
    EXPECT_EQ(drawtest::InkBox(b, kBack), QRect(QPoint(20 - s - 1, 15 - s - 1), QPoint(60 + s, 30 + s)));

    // A translucent colour is drawn opaque.
    b.Clear(kBack);
    // The alpha of 0x20 is replaced by full alpha; blending would have let the background show
    // through.
    TCaShapeGraphic::DrawPointNode(b, TGPointF{50, 30}, 0x20FF0000);
    EXPECT_EQ(b.Pixel(50, 30), 0xFFFF0000u);
}

TEST_F(ShapeGraphicTest, TextsBesideTheSegment)
{
    FBluePrint->Precision = -2;
    FBluePrint->HScale = 0.5;
    FBluePrint->VScale = 0.5;
    Fill({{20, 60}, {220, 60}});
    const TCaPoint* p1 = Points()->GetPoint(0);
    const TCaPoint* p2 = Points()->GetPoint(1);
    const TColor black = clBlack;
    const QString font = QStringLiteral("WenQuanYi Micro Hei");
    auto fresh = [] { return drawtest::WhiteBuffer(260, 120); };

    // 200 drawing units at half scale: "100mm" above the middle of the segment.
    TBitmap32 b = fresh();
    // The 200 units are scaled to 100 before the text is made, and the two decimals allowed by the
    // precision are not filled up with zeros.
    FGraphic->DrawDistanceText(b, 0, 0, 0, 0, 1, p1, p2, 12, black, font);
    const QRect distance = drawtest::InkBox(b);
    ASSERT_FALSE(distance.isNull());
    EXPECT_LT(distance.bottom(), 60);
    EXPECT_GT(distance.bottom(), 40);
    EXPECT_NEAR(distance.center().x(), 120, 4);
    TBitmap32 same = fresh();
    // Drawing the expected text directly gives a picture that must match pixel for pixel, which
    // pins wording, size and place together without naming glyph pixels.
    DrawTextAlongLine(same, 0, 0, 0, 0, 1, TGPointF{20, 60}, TGPointF{220, 60}, QStringLiteral("100mm"), 12, black,
                      font, 2, 0, 5);
    EXPECT_EQ(b.Image(), same.Image());

    // The star at the start of the segment.
    b = fresh();
    TCaShapeGraphic::DrawStarMark(b, 0, 0, 0, 0, 1, p1, p2, 30, black, font);
    const QRect star = drawtest::InkBox(b);
    ASSERT_FALSE(star.isNull());
    EXPECT_LT(star.bottom(), 60);
    EXPECT_LT(star.left(), 40);
    EXPECT_GE(star.left(), 18);
    EXPECT_LT(star.height(), 16);   // size 7 whatever size is asked for

    // The angle at the start, 10 pixels along.
    b = fresh();
    // The caller passes the bare number; the angle and degree signs are added by the method, as
    // the comparison below shows.
    TCaShapeGraphic::DrawAngleText(QStringLiteral("45"), b, 0, 0, 0, 0, 1, p1, p2, 12, black, font);
    const QRect angle = drawtest::InkBox(b);
    ASSERT_FALSE(angle.isNull());
    EXPECT_LT(angle.bottom(), 60);
    EXPECT_GE(angle.left(), 28);
    EXPECT_LT(angle.left(), 40);
    same = fresh();
    DrawTextAlongLine(same, 0, 0, 0, 0, 1, TGPointF{20, 60}, TGPointF{220, 60}, QStringLiteral("∠45°"), 12, black, font,
                      0, 10, 5);
    EXPECT_EQ(b.Image(), same.Image());

    // The count and "*/" at the middle: the count on one side of the segment, the mark across it.
    b = fresh();
    TCaShapeGraphic::DrawCountMark(3, b, 0, 0, 0, 0, 1, p1, p2, 12, black, font);
    const QRect count = drawtest::InkBox(b);
    ASSERT_FALSE(count.isNull());
    EXPECT_NEAR(count.center().x(), 120, 20);
    EXPECT_LT(count.top(), 60);
    EXPECT_GT(count.bottom(), 60);
}

TEST_F(ShapeGraphicTest, SceneForTheEye)
{
    FBluePrint->Precision = -2;
    Fill({{30, 150}, {150, 40}, {300, 150}, {420, 60}});
    Points()->GetPoint(2)->SetSelected(true);
    TBitmap32 b = drawtest::WhiteBuffer(460, 200);
    const QString font = QStringLiteral("WenQuanYi Micro Hei");
    for (int i = 0; i + 1 < Points()->Count(); ++i) {
        const TCaPoint* p1 = Points()->GetPoint(i);
        const TCaPoint* p2 = Points()->GetPoint(i + 1);
        b.LineS(int(p1->GetX()), int(p1->GetY()), int(p2->GetX()), int(p2->GetY()), 0xFF007F00);
        if (i < 2)
            FGraphic->DrawDistanceText(b, 0, 0, 0, 0, 1, p1, p2, 10, clBlue, font);
    }
    const TCaPoint* first = Points()->GetPoint(0);
    const TCaPoint* second = Points()->GetPoint(1);
    TCaShapeGraphic::DrawStarMark(b, 0, 0, 0, 0, 1, first, second, 10, clRed, font);
    TCaShapeGraphic::DrawAngleText(QStringLiteral("42.5"), b, 0, 0, 0, 0, 1, Points()->GetPoint(2),
                                   Points()->GetPoint(3), 10, clBlack, font);
    TCaShapeGraphic::DrawCountMark(4, b, 0, 0, 0, 0, 1, Points()->GetPoint(2), Points()->GetPoint(3), 10, clBlack,
                                   font);
    // Drawn after segments and texts, so the nodes lie on top of the lines that meet in them.
    FGraphic->DrawPointNodes(b, 0, 0, 0, 0, 1, 1, 1);
    b.FrameRectTS(2, 2, 458, 198, 0x80FF0000);

    EXPECT_GT(drawtest::CountInk(b), 1000);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("graphic.png");
    ASSERT_TRUE(b.Image().save(file));
    // PNG keeps pixels exactly; the format is converted first because the reader may choose
    // another one.
    EXPECT_EQ(QImage(file).convertToFormat(b.Image().format()), b.Image());
    // The temporary folder goes away with dir; naming an existing folder in this variable keeps a
    // copy of the picture to look at.
    const QByteArray keep = qgetenv("CA_KEEP_PICTURES");
    if (!keep.isEmpty())
        b.Image().save(QDir(QString::fromLocal8Bit(keep)).filePath("graphic.png"));
}

} // namespace
