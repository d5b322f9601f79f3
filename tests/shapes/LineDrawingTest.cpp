#include "ComponentGraphicsTestSupport.h"
#include "RunDrawingTestSupport.h"
#include "BusiModel/geometry/unBitmapText.h"
#include "BusiModel/geometry/unBandDraw.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/shapes/unCaLinearGraphics.h"
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

using namespace rundraw;

class RunDrawing : public TRunDrawingTest {
protected:
    // The water pipes' remark rules, the pipe component of DN100 that they label, and its
    // pipes in AList.
    void AddDN100Pipes(TCaShapeList& AList);
};

TEST_F(RunDrawing, SelectionAndKindredMarksOfPipes)
{
    // Rows 98..101 hold the 4-pixel band around y = 100; the frame runs along its long sides.
    const struct {
        const char* Name;
        bool Selected, Multi;
        bool Solid, Dashes, Frame;
    } cases[] = {
        {"给水管", true, false, true, true, false},
        {"给水管", false, false, true, false, false},
        {"给水管", false, true, true, true, true},
        {"虚拟管道", false, false, false, true, true},
        {"虚拟管道", true, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + (c.Selected ? " selected" : "") + (c.Multi ? " multi" : ""));
        FRun->SetName(U(c.Name));
        TCaDigitizerShape* shape = NewLine({{50, 100}, {350, 100}});
        shape->SetSelected(c.Selected);
        FPage->Selection = c.Multi;
        FProject.CurrentComponent = c.Multi ? FRun : nullptr;
        FRun->SameSetAs = FRun;
        auto* current = NewShape<TCaDigitizerShape>();
        current->SetSelected(true);
        FPage->CurShape = current;
        TBitmap32 b = WhiteBuffer(400, 200);
        Draw(Line(shape), b);
        EXPECT_TRUE(Line(shape)->GetInBufferRect());
        const TInk band = InkIn(b, 60, 95, 340, 105);
        EXPECT_EQ(band.Pale > 0, c.Solid);
        EXPECT_EQ(band.Blue > 0 && band.White > 0, c.Dashes || !c.Solid);
        EXPECT_EQ(band.Red > 0, c.Frame);
        // Nodes of a selected line are white or grey squares with a black outline.
        EXPECT_EQ(DarkIn(b, 45, 95, 55, 105) > 0, c.Selected);
        if (c.Selected && c.Solid)
            KeepPicture(b, "selected-pipe.png");
        FPage->CurShape = nullptr;
        shape->SetSelected(false);
        current->SetSelected(false);
    }
}

TEST_F(RunDrawing, RubberBandIsTwoPixelsDashedForVirtualPipes)
{
    for (const char* name : {"给水管", "虚拟管道"}) {
        SCOPED_TRACE(name);
        FRun->SetName(U(name));
        TCaDigitizerShape* shape = NewLine({{50, 100}});
        shape->BeginDraw();
        shape->GetMousePoint()->SetX(350);
        shape->GetMousePoint()->SetY(100);
        TBitmap32 b = WhiteBuffer(400, 200);
        Draw(Line(shape), b);
        // The band's own rows: its translucent fill under the outline's stroke.
        int rows = 0;
        for (int y = 90; y <= 110; ++y)
            rows += ((b.Pixel(200, y) >> 16) & 0xFF) < 0x70;
        const TInk ink = InkIn(b, 60, 90, 340, 110);
        if (QString::fromUtf8(name) == U("虚拟管道")) {
            EXPECT_EQ(ink.Pale, 0);
            EXPECT_GT(ink.Blue, 100);
            EXPECT_GT(ink.White, 0);
        } else {
            EXPECT_EQ(rows, 2);
            EXPECT_EQ(ink.Blue + ink.Red, 0);
        }
        shape->EndDraw();
    }
}

TEST_F(RunDrawing, DuctIsItsBandWithABlackOutline)
{
    FRun->Wide = true;
    FRun->Width = 400;
    TCaDigitizerShape* shape = NewLine({{100, 300}, {700, 300}});
    TBitmap32 b = WhiteBuffer(800, 600);
    Draw(Line(shape), b);
    EXPECT_TRUE(IsPaleBlue(b.Pixel(400, 300)));
    EXPECT_TRUE(IsPaleBlue(b.Pixel(400, 110)));
    EXPECT_TRUE(IsPaleBlue(b.Pixel(400, 490)));
    EXPECT_TRUE(IsWhite(b.Pixel(400, 95)));
    EXPECT_TRUE(IsWhite(b.Pixel(400, 505)));
    EXPECT_TRUE(IsWhite(b.Pixel(90, 300)));
    // The black outline, with the fill's alpha, darkens the band's edge.
    EXPECT_LT(b.Pixel(400, 100) & 0xFF, 0xD0u);
    EXPECT_LT(b.Pixel(400, 499) & 0xFF, 0xD0u);
    EXPECT_EQ(InkIn(b, 0, 0, 799, 599).Red, 0);
    KeepPicture(b, "duct.png");

    // Multi-selected without being selected: the band's outline is dashed red and white.
    FPage->Selection = true;
    FProject.CurrentComponent = FRun;
    FRun->SameSetAs = FRun;
    TBitmap32 multi = WhiteBuffer(800, 600);
    Draw(Line(shape), multi);
    EXPECT_GT(InkIn(multi, 100, 98, 700, 102).Red, 100);
}

TEST_F(RunDrawing, ViewPortTestsOfLinesAndDucts)
{
    const struct {
        TGPointF A, B;
        bool Wide;
        bool Drawn;
    } cases[] = {
        {{-100, 150}, {500, 150}, false, true},     // crosses the view, both ends outside
        {{-100, -50}, {500, -50}, false, false},    // passes above it
        {{-500, 150}, {900, 150}, true, false},     // a duct whose band covers the whole view
        {{-500, -850}, {900, -850}, true, true},    // a duct whose band edge crosses the view
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.A.x << "," << c.A.y << " wide " << c.Wide);
        FRun->Wide = c.Wide;
        FRun->Width = 2000;
        TCaDigitizerShape* shape = NewLine({c.A, c.B});
        TBitmap32 b = WhiteBuffer(400, 300);
        Draw(Line(shape), b);
        EXPECT_EQ(Line(shape)->GetInBufferRect(), c.Drawn);
        EXPECT_EQ(InkIn(b, 0, 0, 399, 299).White < 400 * 300, c.Drawn);
    }
}

TEST_F(RunDrawing, ViewPortTestOfLinesIsTheTestOfTheirSegmentsBands)
{
    // A line is in the view when the band of one of its segments meets the view; the test
    // answers the plain cases from the segments' ends. Lines around the view and across its
    // edges, with ends just inside and just beyond the distances those answers keep to.
    const double w = TCaDrawSetting::GetInstance().GetGraphicsSetting()->GetLineWidth();
    const TRect view{0, 0, 400, 300};
    std::vector<std::vector<TGPointF>> lines{
        {{w / 2 + 1.01, 150}, {-50, 150}}, {{w / 2 + 0.99, 150}, {-50, 150}},
        {{-w / 2 - 2.01, -20}, {-w / 2 - 2.01, 400}}, {{-w / 2 - 1.99, -20}, {-w / 2 - 1.99, 400}},
        {{-50, -w / 2 - 2.5}, {450, -w / 2 - 2.5}}, {{-50, -w / 2 + 0.2}, {450, -w / 2 + 0.2}},
        {{-100, 350}, {500, -40}}, {{-100, -1}, {-1, -100}}, {{401, 301}, {401 + w, 301 + w}},
        {{-30, 310}, {10, 290}, {-40, 200}}, {{1e8, 150}, {-1e8, 150}}, {{5e7, -20}, {5e7, 400}},
    };
    std::mt19937 rng(91);
    std::uniform_real_distribution<double> x(-150, 550), y(-150, 450), d(-60, 60);
    for (int i = 0; i < 400; ++i) {
        std::vector<TGPointF> line{{x(rng), y(rng)}};
        // Most start near an edge, so that they meet it or just miss it.
        if (i % 2)
            line[0].x = (i % 4 == 1 ? 0 : 400) + d(rng) / 10;
        for (int k = 0; k < 3; ++k)
            line.push_back({line.back().x + d(rng), line.back().y + d(rng)});
        lines.push_back(line);
    }
    int drawn = 0;
    for (const std::vector<TGPointF>& line : lines) {
        bool meets = false;
        for (size_t k = 1; k < line.size() && !meets; ++k)
            meets = PolylineMeetsViewPort(view, LineToRectPoints(line[k - 1].x, line[k - 1].y, line[k].x, line[k].y, w),
                                          true);
        TCaDigitizerShape* shape = NewLine({});
        for (const TGPointF& p : line)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        TBitmap32 b = WhiteBuffer(400, 300);
        Draw(Line(shape), b);
        EXPECT_EQ(Line(shape)->GetInBufferRect(), meets) << line[0].x << "," << line[0].y << " " << line[1].x << ","
                                                         << line[1].y;
        drawn += meets;
    }
    EXPECT_GT(drawn, 80);
    EXPECT_LT(drawn, int(lines.size()) - 80);
}

TEST_F(RunDrawing, RemarkLabelsWriteEachSegmentsLength)
{
    FRun->SetName(U("穿越管"));
    FRun->Params.Exprs = {{U("公称管径D_0"), U("100")}, {U("构件名称"), U("给水管")}, {U("材质"), U("钢")}};
    FRun->ShowHint = true;
    const struct {
        bool Rules;
        const char* Spec;
        bool Crossing;
        const char* Label;   // none: nothing drawn
    } cases[] = {
        {true, "给排水", false, "DN100 [2500.5mm] "},
        {true, "给排水", true, "穿越管 [2500.5mm]"},
        {true, "电气", false, "给水管 [2500.5mm]"},   // no rule of the speciality: the default text
        {false, "给排水", false, nullptr},
    };
    const double m = 0.1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label ? c.Label : "no rules");
        if (c.Rules)
            FillRules();
        else
            RemarkRuleList.reset();
        FRun->Spec = U(c.Spec);
        FRun->Category = U("管道");
        FRun->Crossing = c.Crossing;
        TCaDigitizerShape* shape = NewLine({{500, 1500}, {3000.5, 1500}});
        TBitmap32 labelled = WhiteBuffer(400, 300);
        Draw(Line(shape), labelled, m);

        FRun->ShowHint = false;
        TBitmap32 expected = WhiteBuffer(400, 300);
        Draw(Line(shape), expected, m);
        FRun->ShowHint = true;
        if (c.Label) {
            EXPECT_NE(labelled.Image(), expected.Image());
            DrawTextAlongLine(expected, 0, 0, 0, 0, m, {500, 1500}, {3000.5, 1500}, U(c.Label), 12, clRed,
                              U("tahoma"), 2, 0, 5);
        }
        EXPECT_EQ(labelled.Image(), expected.Image());
        if (c.Rules && !c.Crossing && QString::fromUtf8(c.Spec) == U("给排水"))
            KeepPicture(labelled, "labelled-pipe.png");
    }
}

TEST_F(RunDrawing, StartPointNodeTakesTheHintColoursNumber)
{
    FRun->StartPoint = 1;
    TCaDigitizerShape* shape = NewLine({{50, 100}, {350, 100}});
    TBitmap32 b = WhiteBuffer(400, 200);
    Draw(Line(shape), b);
    EXPECT_EQ(b.Pixel(350, 100), kBlue);   // clRed read as 0xAARRGGBB
    FRun->StartPoint = 2;                  // no such point
    TBitmap32 none = WhiteBuffer(400, 200);
    Draw(Line(shape), none);
    EXPECT_TRUE(IsPaleBlue(none.Pixel(340, 100)));
    // The overview and a line without points draw no marks and do not fail.
    FRun->SlantAngle = U("30");
    TBitmap32 one = WhiteBuffer(400, 200);
    Draw(Line(NewLine({{50, 100}})), one);
    EXPECT_EQ(InkIn(one, 0, 0, 399, 199).White, 400 * 200);
}

TEST_F(RunDrawing, SegmentTakesTwoPointsAndEndsDrawingWithTheSecond)
{
    TCaDigitizerShape* shape = NewSegment({});
    TCaShapeGraphic* g = shape->ShapeGraphic();
    shape->SetSelected(true);
    shape->BeginDraw();
    EXPECT_EQ(g->AddPoint(0, 0, nullptr), 0);
    EXPECT_TRUE(g->IsDrawing());
    EXPECT_TRUE(g->DeletedAfterEndDraw());
    EXPECT_EQ(g->AddPoint(1000.123456, 0, nullptr), 1);
    EXPECT_FALSE(g->IsDrawing());
    EXPECT_TRUE(shape->GetSelected());
    EXPECT_EQ(g->AddPoint(5, 5, nullptr), -1);
    EXPECT_EQ(g->GetPointCount(), 2);
    EXPECT_EQ(g->GetSegmentCount(), 1);
    EXPECT_FALSE(g->DeletedAfterEndDraw());
    EXPECT_DOUBLE_EQ(g->GetLinearTotal(), 1000.12346);
    EXPECT_DOUBLE_EQ(g->GetDigitizerValue(), 1000.12346);
}

TEST_F(RunDrawing, SegmentHitsWithinTwelvePixels)
{
    TCaDigitizerShape* shape = NewSegment({{0, 0}, {200, 0}});
    TCaShapeGraphic* g = shape->ShapeGraphic();
    const double m = 2;
    EXPECT_EQ(g->PointHitTest(100, 11.9 / m, m), phShape);
    EXPECT_EQ(g->PointHitTest(100, 12.5 / m, m), phNone);
    EXPECT_EQ(g->CheckInsertPoint(100, float(11.9 / m), float(m)), 1);
    EXPECT_EQ(g->CheckInsertPoint(100, float(12.5 / m), float(m)), -1);
    TCaPoint* end = shape->GetPointList()->GetPoint(1);
    // A vertex toggles with every PointHitShape; PointHitTest leaves it alone.
    EXPECT_EQ(g->PointHitShape(200, 0, m), phPoint);
    EXPECT_TRUE(end->GetSelected());
    EXPECT_EQ(g->PointHitTest(200, 0, m), phPoint);
    EXPECT_TRUE(end->GetSelected());
    EXPECT_EQ(g->PointHitShape(200, 0, m), phPoint);
    EXPECT_FALSE(end->GetSelected());
    // PointHit picks a node of a selected, unlocked segment only.
    EXPECT_EQ(g->PointHit(200, 0, m), phShape);
    shape->SetSelected(true);
    EXPECT_EQ(g->PointHit(200, 0, m), phPoint);
    EXPECT_TRUE(g->PtInRegion(50, 0, m));
    EXPECT_FALSE(g->PtInRegion(50, 30, m));
}

TEST_F(RunDrawing, SegmentIsDrawnWhenAnEndLiesInTheView)
{
    TGraphicSetting* settings = TCaDrawSetting::GetInstance().GetGraphicsSetting();
    settings->SetSegmentTransparency(255);
    const struct {
        TGPointF A, B;
        bool Drawn;
    } cases[] = {{{-100, 50}, {2000, 50}, false}, {{100, 50}, {2000, 50}, true}, {{-100, 50}, {700, 50}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.A.x);
        TCaDigitizerShape* shape = NewSegment({c.A, c.B});
        TBitmap32 b = WhiteBuffer(800, 600);
        Draw(shape->ShapeGraphic(), b);
        EXPECT_EQ(shape->ShapeGraphic()->GetInBufferRect(), c.Drawn);
        EXPECT_EQ(IsOpaqueBlue(b.Pixel(400, 50)), c.Drawn);   // its own transparency: opaque here
    }
    settings->SetSegmentTransparency(128);
}

TEST_F(RunDrawing, SegmentMarksAndLengthLabel)
{
    FRun->ShowHint = true;
    TCaDigitizerShape* shape = NewSegment({{100, 100}, {700, 100}});
    TBitmap32 labelled = WhiteBuffer(800, 300);
    Draw(shape->ShapeGraphic(), labelled);
    KeepPicture(labelled, "segment.png");
    FRun->ShowHint = false;
    TBitmap32 expected = WhiteBuffer(800, 300);
    Draw(shape->ShapeGraphic(), expected);
    DrawTextAlongLine(expected, 0, 0, 0, 0, 1, {100, 100}, {700, 100}, U("600mm"), 12, clRed, U("tahoma"), 2, 0, 5);
    EXPECT_EQ(labelled.Image(), expected.Image());

    // Multi-selected: dashes and a red frame 4 wide; selected: dashes and nodes, no frame.
    FPage->Selection = true;
    FProject.CurrentComponent = FRun;
    FRun->SameSetAs = FRun;
    TBitmap32 multi = WhiteBuffer(800, 300);
    Draw(shape->ShapeGraphic(), multi);
    EXPECT_GT(InkIn(multi, 150, 96, 650, 104).Red, 400);
    shape->SetSelected(true);
    TBitmap32 selected = WhiteBuffer(800, 300);
    Draw(shape->ShapeGraphic(), selected);
    EXPECT_EQ(InkIn(selected, 150, 96, 650, 104).Red, 0);
    EXPECT_GT(InkIn(selected, 150, 96, 650, 104).White, 0);
    EXPECT_GT(DarkIn(selected, 95, 95, 105, 105), 0);
    TBitmap32 overview = WhiteBuffer(800, 300);
    Draw(shape->ShapeGraphic(), overview, 1, true);
    EXPECT_EQ(InkIn(overview, 150, 99, 650, 100).White, 0);   // no dashes in the overview
}

// Pipes of short segments at every angle under labels much longer than they are, one of them
// level and one leaving the view, in a list on the test's page.
void AddLabelledPipes(TCaShapeList& AList, const QString& ASectionPath)
{
    std::mt19937 rng(19);
    std::uniform_real_distribution<double> x(20, 580), y(20, 380), len(8, 40), turn(0, 6.2832);
    auto add = [&](const std::vector<QPointF>& APoints) {
        auto shape = std::make_unique<TCaDigitizerShape>();
        shape->SetOwner(&AList);
        shape->SetGraphicClassType(TCaShapeLine::StaticClass());
        shape->SetSectionShapeIdPath(ASectionPath);
        for (const QPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x(), p.y(), nullptr);
        (void)AList.Add(std::move(shape));
    };
    for (int i = 0; i < 40; ++i) {
        std::vector<QPointF> points { QPointF(x(rng), y(rng)) };
        for (int k = 0; k < 2; ++k) {
            const double l = len(rng), a = turn(rng);
            points.push_back(points.back() + QPointF(l * std::cos(a), l * std::sin(a)));
        }
        add(points);
    }
    add({ QPointF(100, 200), QPointF(300, 200) });
    add({ QPointF(540, 300), QPointF(640, 260) });
}

// The page's redraw through the list, on one thread (0 bands) or in bands, panned by
// (ACurX, ACurY) pixels at AMagnification.
TBitmap32 RedrawList(TCaShapeList& AList, int ABands, double ACurX = 0, double ACurY = 0, double AMagnification = 1)
{
    const TRect view { 0, 0, 600, 400 };
    TBitmap32 b = WhiteBuffer(600, 400);
    AList.BeginRedraw(view, 0, 0, ACurX, ACurY, AMagnification, 1, 1, nullptr);
    if (ABands == 0)
        AList.DrawBegun(view, b, false);
    else
        DrawInBands(b, ABands, [&](TBitmap32& band, const QRect& rows) {
            const double beyond = std::numeric_limits<double>::infinity();
            const double top = rows.top() <= 0 ? -beyond : rows.top() - 1.0;
            const double bottom = rows.bottom() + 1 >= 400 ? beyond : rows.bottom() + 2.0;
            AList.DrawBegunInBand(view, top, bottom, band, false);
        });
    AList.EndRedraw();
    return b;
}

// Each shape of the list drawn by itself, without the list's redraw.
TBitmap32 DrawPipesThemselves(TCaShapeList& AList, double ACurX = 0, double ACurY = 0, double AMagnification = 1)
{
    TBitmap32 b = WhiteBuffer(600, 400);
    for (int i = 0; i < AList.Count(); ++i)
        AList.GetShape(i)->DrawToBuffer(TRect {0, 0, 600, 400}, b, 0, 0, ACurX, ACurY, AMagnification, 1, 1, false);
    return b;
}

int DifferingPixels(const TBitmap32& A, const TBitmap32& B)
{
    int differing = 0;
    for (int py = 0; py < A.Height(); ++py)
        for (int px = 0; px < A.Width(); ++px)
            differing += A.Pixel(px, py) != B.Pixel(px, py) ? 1 : 0;
    return differing;
}

void RunDrawing::AddDN100Pipes(TCaShapeList& AList)
{
    FillRules();
    FRun->Spec = U("给排水");
    FRun->Category = U("管道");
    FRun->Params.Exprs = {{U("公称管径D_0"), U("100")}};
    AList.SetOwner(FPage);
    AddLabelledPipes(AList, FSection->GetIDPath());
}

// A page's redraw split into bands paints the labels that reach beyond a pipe's own rows.
TEST_F(RunDrawing, LabelledPipesDrawnInBandsMatchTheOneThreadRedraw)
{
    TCaShapeList list;
    AddDN100Pipes(list);
    FRun->ShowHint = false;
    const TBitmap32 bare = RedrawList(list, 0);
    FRun->ShowHint = true;
    const TBitmap32 whole = RedrawList(list, 0);
    EXPECT_GT(DifferingPixels(whole, bare), 5000);
    KeepPicture(whole, "labelled-pipes-page.png");
    for (const int bands : {3, 16, 57}) {
        SCOPED_TRACE(bands);
        EXPECT_EQ(DifferingPixels(RedrawList(list, bands), whole), 0);
    }
}

// Bands of like cost, from the rows each shape of the list paints, give the pixels of one
// redraw; the costs count the shapes over every row they paint, their labels' rows too.
TEST_F(RunDrawing, BandsOfLikeCostDrawAsOneRedrawAndCountTheShapesOfEachRow)
{
    TCaShapeList list;
    AddDN100Pipes(list);
    const TRect view { 0, 0, 600, 400 };
    const TBitmap32 whole = RedrawList(list, 0);
    for (const int bands : { 3, 16, 57 }) {
        SCOPED_TRACE(bands);
        TBitmap32 b = WhiteBuffer(600, 400);
        list.BeginRedraw(view, 0, 0, 0, 0, 1, 1, 1, nullptr);
        std::vector<double> costs(400, 0.0);
        list.AddRowCosts(0, costs);
        DrawInBands(b, bands, [&](TBitmap32& band, const QRect& rows) {
            const double beyond = std::numeric_limits<double>::infinity();
            const double top = rows.top() <= 0 ? -beyond : rows.top() - 1.0;
            const double bottom = rows.bottom() + 1 >= 400 ? beyond : rows.bottom() + 2.0;
            list.DrawBegunInBand(view, top, bottom, band, false);
        }, costs);
        list.EndRedraw();
        EXPECT_EQ(DifferingPixels(b, whole), 0);
    }

    // A level pipe at row 100 and an upright one over rows 150 to 300.
    TCaShapeList two;
    two.SetOwner(FPage);
    for (const std::vector<QPointF>& points : { std::vector<QPointF> { { 50, 100 }, { 250, 100 } },
             std::vector<QPointF> { { 400, 150 }, { 400, 300 } } }) {
        auto shape = std::make_unique<TCaDigitizerShape>();
        shape->SetOwner(&two);
        shape->SetGraphicClassType(TCaShapeLine::StaticClass());
        shape->SetSectionShapeIdPath(FSection->GetIDPath());
        for (const QPointF& p : points)
            shape->GetPointList()->AddPoint(p.x(), p.y(), nullptr);
        (void)two.Add(std::move(shape));
    }
    auto costsOf = [&](int ATop, int ARows) {
        two.BeginRedraw(view, 0, 0, 0, 0, 1, 1, 1, nullptr);
        std::vector<double> costs(size_t(ARows), 0.0);
        two.AddRowCosts(ATop, costs);
        two.EndRedraw();
        return costs;
    };
    FRun->ShowHint = false;
    std::vector<double> costs = costsOf(0, 400);
    EXPECT_EQ(costs[100], 1);
    EXPECT_EQ(costs[200], 1);
    EXPECT_EQ(costs[70], 0);
    EXPECT_EQ(costs[130], 0);
    EXPECT_EQ(costs[350], 0);
    // From row 60 on: the same counts, shifted.
    const std::vector<double> shifted = costsOf(60, 50);
    EXPECT_EQ(shifted[40], 1);
    EXPECT_EQ(shifted[10], 0);
    // The level pipe's label stands above it, the upright one's beside it reaches higher.
    FRun->ShowHint = true;
    costs = costsOf(0, 400);
    EXPECT_EQ(costs[100], 1);
    EXPECT_EQ(costs[70], 1);
    EXPECT_EQ(costs[145], 2);
    EXPECT_EQ(costs[350], 0);
}

// Lines of two components on one page, every other line of each: a redraw in bands labels each
// with its own component's diameter, as the lines label themselves, and follows a change of one
// component between redraws.
TEST_F(RunDrawing, LinesOfTwoComponentsEachTakeTheirOwnLabels)
{
    TCaShapeList list;
    AddDN100Pipes(list);
    FRun->ShowHint = true;
    auto* other = FProject.AddNew(std::make_unique<TRunComponent>());
    auto* sections = other->AddNew(std::make_unique<TTestItemList>());
    auto* section = sections->AddNew(std::make_unique<TTestSection>());
    other->Spec = FRun->Spec;
    other->Category = FRun->Category;
    other->ShowHint = true;
    other->Params.Exprs = {{U("公称管径D_0"), U("25")}};
    for (int i = 0; i < list.Count(); i += 2)
        dynamic_cast<TCaDigitizerShape*>(list.GetShape(i))->SetSectionShapeIdPath(section->GetIDPath());
    const TBitmap32 oneComponent = [&] {
        other->Params.Exprs = FRun->Params.Exprs;
        const TBitmap32 b = DrawPipesThemselves(list);
        other->Params.Exprs = {{U("公称管径D_0"), U("25")}};
        return b;
    }();
    const TBitmap32 plain = DrawPipesThemselves(list);
    EXPECT_GT(DifferingPixels(plain, oneComponent), 200);
    for (const int bands : {0, 5, 16})
        EXPECT_EQ(DifferingPixels(RedrawList(list, bands), plain), 0) << bands;
    other->Params.Exprs = {{U("公称管径D_0"), U("150")}};
    const TBitmap32 changed = DrawPipesThemselves(list);
    EXPECT_GT(DifferingPixels(changed, plain), 200);
    for (const int bands : {0, 16})
        EXPECT_EQ(DifferingPixels(RedrawList(list, bands), changed), 0) << bands;
}

// The list lays each label out once for all bands of a redraw; a pipe drawn by itself lays its
// labels out as it draws them. Both give the same pixels, and a label changed between redraws
// is laid out anew. The component's marks (slant angle, star, wire count) reach the bands too.
TEST_F(RunDrawing, LabelsLaidOutOnceForTheBandsDrawAsThePipesDrawThemselves)
{
    FillRules();
    FRun->Spec = U("给排水");
    FRun->Category = U("管道");
    FRun->ShowHint = true;
    TCaShapeList list;
    list.SetOwner(FPage);
    AddLabelledPipes(list, FSection->GetIDPath());
    const struct {
        const char* Diameter;
        bool Labels, Marks;
    } cases[] = {{"100", true, false}, {"25", true, false}, {"25", true, true}, {"25", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Diameter);
        SCOPED_TRACE(c.Labels);
        SCOPED_TRACE(c.Marks);
        FRun->Params.Exprs = {{U("公称管径D_0"), U(c.Diameter)}};
        FRun->ShowHint = c.Labels;
        FRun->Marks = c.Marks;
        const TBitmap32 plain = DrawPipesThemselves(list);
        for (const int bands : {0, 5, 16}) {
            SCOPED_TRACE(bands);
            EXPECT_EQ(DifferingPixels(RedrawList(list, bands), plain), 0);
        }
    }
}

// The labels laid out for one redraw are kept for the next and used as they are while nothing
// they show has changed: a changed parameter, remark rule, point, page scale or precision, pan
// or zoom shows at once.
TEST_F(RunDrawing, LabelsKeptBetweenRedrawsFollowEveryChange)
{
    TCaShapeList list;
    AddDN100Pipes(list);
    FRun->ShowHint = true;
    double curX = 0, curY = 0, magnification = 1;
    auto* shape = dynamic_cast<TCaDigitizerShape*>(list.GetShape(list.Count() - 1));
    ASSERT_NE(shape, nullptr);
    const struct {
        const char* What;
        std::function<void()> Change;
    } steps[] = {
        {"as it is", [] {}},
        {"unchanged", [] {}},
        {"another diameter", [this] { FRun->Params.Exprs = {{U("公称管径D_0"), U("25")}}; }},
        {"diameter left out by the rule", [] {
             IRuleBranch* pipes = RemarkRuleList->GetItem(0)->GetBranch(0);
             dynamic_cast<TRuleBranch*>(pipes->GetBranch(0))->SetValue(U("F"));
         }},
        {"material shown by the rule", [this] {
             FRun->Params.Exprs.insert(U("材质"), U("PPR"));
             IRuleBranch* pipes = RemarkRuleList->GetItem(0)->GetBranch(0);
             dynamic_cast<TRuleBranch*>(pipes->GetBranch(2))->SetValue(U("T"));
         }},
        {"point moved", [shape] { shape->GetPointList()->GetPoint(1)->SetX(700); }},
        {"lengths scaled by the page", [this] { FPage->SetHorizontalScale(1.5); }},
        {"lengths rounded by the page", [this] { FPage->Precision = 0; }},
        {"panned", [&curX, &curY] {
             curX = 37;
             curY = -21;
         }},
        {"zoomed", [&magnification] { magnification = 1.5; }},
    };
    TBitmap32 previous;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.What);
        step.Change();
        const TBitmap32 plain = DrawPipesThemselves(list, curX, curY, magnification);
        if (!previous.Empty() && QLatin1String(step.What) != QLatin1String("unchanged")) {
            EXPECT_GT(DifferingPixels(plain, previous), 50);
        }
        for (const int bands : {0, 5}) {
            SCOPED_TRACE(bands);
            EXPECT_EQ(DifferingPixels(RedrawList(list, bands, curX, curY, magnification), plain), 0);
        }
        previous = plain;
    }
}

// What the list looks up once for the bands of a redraw (the colour, the kind of pipe, the
// width, whether labels and the component's marks show) is looked up again at the next redraw: a change in between shows
// as the pipes drawn by themselves show it.
TEST_F(RunDrawing, LookPreparedForTheBandsFollowsChangesBetweenRedraws)
{
    TCaShapeList list;
    AddDN100Pipes(list);
    TGraphicSetting& setting = *TCaDrawSetting::GetInstance().GetGraphicsSetting();
    const quint8 width = setting.GetLineWidth(), alpha = setting.GetLinearTransparency();
    const struct {
        const char* What;
        std::function<void()> Change;
    } steps[] = {
        {"as it is", [] {}},
        {"red", [this] { FRun->Color = 0x0000FF; }},
        {"labels on", [this] { FRun->ShowHint = true; }},
        {"virtual pipe", [this] { FRun->SetName(U("虚拟管道")); }},
        {"a pipe again", [this] { FRun->SetName(U("给水管")); }},
        {"crossing", [this] { FRun->Crossing = true; }},
        {"wider and paler", [&setting] {
             setting.SetLineWidth(7);
             setting.SetLinearTransparency(60);
         }},
        {"labels off", [this] { FRun->ShowHint = false; }},
        {"marks on", [this] { FRun->Marks = true; }},
        {"marks off", [this] { FRun->Marks = false; }},
        {"start node", [this] { FRun->StartPoint = 1; }},
    };
    TBitmap32 previous;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.What);
        step.Change();
        const TBitmap32 plain = DrawPipesThemselves(list);
        EXPECT_GT(DifferingPixels(plain, previous.Empty() ? WhiteBuffer(600, 400) : previous), 500);
        for (const int bands : {0, 5, 16}) {
            SCOPED_TRACE(bands);
            EXPECT_EQ(DifferingPixels(RedrawList(list, bands), plain), 0);
        }
        previous = plain;
    }
    setting.SetLineWidth(width);
    setting.SetLinearTransparency(alpha);
}

} // namespace
