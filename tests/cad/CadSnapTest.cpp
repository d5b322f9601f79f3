// Between the rendered bitmap and the drawing: conversions, snapping to the targets of the last
// render, picking the entity drawn at a point, the visible content's box and crops.
#include "CadDrawingStandIn.h"
#include "TestSupport.h"
#include "Drawing/cad/kit/unsgSnapSelect.h"
#include "Drawing/cad/unCaCADDraw.h"
#include "Drawing/cad/unCaCadGraphic.h"
#include <QBuffer>
#include <gtest/gtest.h>

using cadtest::TDrawingMaker;

namespace {

// The buffer is dropped on return; the tests are after what the draw leaves behind in G: the snap
// targets and, while a selection is on, the filled selection matrix.
void Render(TCaCadGraphic& G, int AWidth, int AHeight, double AScale = 1, double AOffsetX = 0, double AOffsetY = 0)
{
    TBitmap32 buffer(AWidth, AHeight);
    G.DrawCadToBuffer(buffer, AScale, AOffsetX, AOffsetY);
}

// A 100 x 100 drawing whose corners are nodes.
TDrawingMaker Square(TsgDXFLayer*& ALayer)
{
    // The two points fix the extents at 0 to 100 both ways, so at scale 1 one drawing unit is one
    // pixel and bitmap y is 100 minus drawing y. Entities added inside the square through ALayer
    // do not shift that mapping.
    TDrawingMaker d;
    ALayer = d.Layer(QStringLiteral("0"));
    d.Point(ALayer, 0, 0);
    d.Point(ALayer, 100, 100);
    return d;
}

TEST(CadCoordsTest, BitmapAndDrawingConvertBothWaysAtEitherScaleRule)
{
    struct TCase {
        const char* Name;
        double X1, Y1, X2, Y2;   // the drawing's one line
        double BitmapX, BitmapY, CadX, CadY;
    };
    // Bitmap y runs down from the top edge of the extents and lengths are divided by r. At r 1,
    // (500, 250) gives x 100 + 500 = 600 and y 1200 - 250 = 950. At r 0.32768, (16384, 8192) is
    // 50000 and 25000 units from the corner (-50000, 51000), so (0, 26000).
    const TCase cases[] = {
        {"r 1: the top-left corner", 100, 200, 2100, 1200, 0, 0, 100, 1200},
        {"r 1: the bottom-right corner", 100, 200, 2100, 1200, 2000, 1000, 2100, 200},
        {"r 1: inside", 100, 200, 2100, 1200, 500, 250, 600, 950},
        {"r 0.32768", 0, 0, 100000, 50000, 32768, 16384, 100000, 0},
        {"r 0.32768, away from the origin", -50000, 1000, 50000, 51000, 16384, 8192, 0, 26000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDrawingMaker d;
        d.Line(d.Layer(QStringLiteral("0")), c.X1, c.Y1, c.X2, c.Y2);
        TCaCadGraphic g;
        g.LoadFromImage(d.Take(), QString());
        double cx = 0, cy = 0, bx = 0, by = 0;
        g.BitmapToCADCoords(c.BitmapX, c.BitmapY, cx, cy);
        EXPECT_NEAR(cx, c.CadX, 1e-6);
        EXPECT_NEAR(cy, c.CadY, 1e-6);
        // The way back starts from the converted values, not from the table's, so the pair is
        // tested as a true round trip.
        g.CADToBitmapCoords(cx, cy, bx, by);
        EXPECT_NEAR(bx, c.BitmapX, 1e-6);
        EXPECT_NEAR(by, c.BitmapY, 1e-6);
    }

    // No drawing, or one of no height (r 0): points pass unchanged.
    TCaCadGraphic none;
    double x = 0, y = 0;
    none.BitmapToCADCoords(12, 34, x, y);
    EXPECT_EQ(QPointF(x, y), QPointF(12, 34));
    TDrawingMaker flat;
    flat.Line(flat.Layer(QStringLiteral("0")), 0, 5, 100, 5);
    TCaCadGraphic g;
    g.LoadFromImage(flat.Take(), QString());
    // The unchanged points below mean something only if this drawing really has r 0, so the test
    // stops here when it has not.
    ASSERT_EQ(g.DbMinCADScaleChangeRange(), 0);
    g.BitmapToCADCoords(12, 34, x, y);
    EXPECT_EQ(QPointF(x, y), QPointF(12, 34));
    g.CADToBitmapCoords(12, 34, x, y);
    EXPECT_EQ(QPointF(x, y), QPointF(12, 34));
}

TEST(CadCoordsTest, ATurnedDrawingConvertsToWhereItIsDrawn)
{
    for (const double turn : {0.0, 90.0, 180.0, 270.0}) {
        SCOPED_TRACE(turn);
        TDrawingMaker d;
        TsgDXFLayer* layer = d.Layer(QStringLiteral("0"));
        d.Point(layer, 0, 0);
        d.Point(layer, 100, 50);
        // The half units put this point in the middle of a pixel, so rounding in the turn cannot
        // push it over a pixel's edge. Unturned it lies at bitmap (30.5, 50 - 10.5 = 39.5), which
        // is pixel (30, 39).
        d.Point(layer, 30.5, 10.5);
        TCaCadGraphic g;
        g.LoadFromImage(d.Take(), QString());
        g.SetWhiteBackground(true);
        g.Rotate(turn);
        double bx = 0, by = 0;
        g.CADToBitmapCoords(30.5, 10.5, bx, by);
        // The size is read after Rotate, so the buffer fits the turned drawing. At scale 1 without
        // offsets its pixels are then the bitmap coordinates that CADToBitmapCoords returns.
        TBitmap32 buffer(int(g.Width()), int(g.Height()));
        g.DrawCadToBuffer(buffer, 1, 0, 0);
        EXPECT_EQ(buffer.Pixel(int(std::floor(bx)), int(std::floor(by))), 0xFF000000u) << bx << ", " << by;
        double cx = 0, cy = 0;
        g.BitmapToCADCoords(bx, by, cx, cy);
        EXPECT_NEAR(cx, 30.5, 1e-9);
        EXPECT_NEAR(cy, 10.5, 1e-9);
    }
}

TEST(CadSnapTest, TheNearestCellWinsAndTiesGoToTheFirstRowThenTheLeftmostCell)
{
    struct TCase {
        const char* Name;
        // Counted in bitmap direction: a positive y is a row further down.
        std::vector<QPoint> Targets;   // cell offsets from the cell of the point
        double Radius;
        bool Found;
        QPoint Winner;
        double Distance;
    };
    // The radius is cut to whole cells and the search covers a square, not a circle: 2.5 looks 2
    // cells each way, so (2, 2) is found although it is 2.83 away, while (3, 0) is not. Equal
    // distances go to the upper row first and then to the left cell, whatever order the targets
    // were made in.
    const TCase cases[] = {
        {"(1, 0) beats (0, 1)", {{1, 0}, {0, 1}}, 3, true, {1, 0}, 1},
        {"the same, made the other way round", {{0, 1}, {1, 0}}, 3, true, {1, 0}, 1},
        {"(0, -1) beats both", {{1, 0}, {0, 1}, {0, -1}}, 3, true, {0, -1}, 1},
        {"(-1, 0) beats (1, 0)", {{1, 0}, {-1, 0}}, 3, true, {-1, 0}, 1},
        {"nearer wins over earlier", {{2, -2}, {1, 1}}, 3, true, {1, 1}, std::sqrt(2.0)},
        {"0.9 looks at the centre cell only", {{1, 0}, {0, 1}}, 0.9, false, {}, 0},
        {"0.9 finds the centre cell", {{0, 0}}, 0.9, true, {0, 0}, 0},
        {"2.5 reaches the corner of 5 x 5", {{2, 2}}, 2.5, true, {2, 2}, std::sqrt(8.0)},
        {"2.5 not beyond it", {{3, 0}}, 2.5, false, {}, 0},
        {"a negative radius searches nothing", {{0, 0}}, -1, false, {}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TsgDXFLayer* layer = nullptr;
        // A target offset of (2, -2) goes to drawing (52.5, 51.5), which is bitmap (52.5, 48.5):
        // two columns right and two rows up. The square's own corner nodes are about 50 cells away
        // and never compete.
        TDrawingMaker d = Square(layer);
        // The point at bitmap (50.5, 50.5), cell (50, 50); targets at their cells' centres.
        for (const QPoint& t : c.Targets)
            d.Point(layer, 50.5 + t.x(), 49.5 - t.y());
        TCaCadGraphic g;
        g.LoadFromImage(d.Take(), QString());
        // SnapPoint takes the radius in and hands the distance back through the same variable, so
        // each case works on a copy. The -7 is a value no target here can give, which shows
        // whether x and y were written.
        double radius = c.Radius, x = -7, y = -7;
        // This failing call has to leave radius as it was, because the call after the render
        // searches with it again.
        EXPECT_FALSE(g.SnapPoint(50.5, 50.5, radius, x, y)) << "nothing rendered yet";
        Render(g, 100, 100);
        EXPECT_EQ(g.SnapPoint(50.5, 50.5, radius, x, y), c.Found);
        if (c.Found) {
            EXPECT_NEAR(x, 50.5 + c.Winner.x(), 1e-9);
            EXPECT_NEAR(y, 50.5 + c.Winner.y(), 1e-9);
            EXPECT_DOUBLE_EQ(radius, c.Distance);
        } else {
            EXPECT_EQ(QPointF(x, y), QPointF(-7, -7)) << "left as they were";
            EXPECT_EQ(radius, c.Radius);
        }
    }
}

TEST(CadSnapTest, TargetsFollowTheSnapMaskTheLastRenderAndTheEntitiesKinds)
{
    TsgDXFLayer* layer = nullptr;
    TDrawingMaker d = Square(layer);
    d.Line(layer, 20, 80, 40, 80);   // bitmap y 20: ends at x 20 and 40, middle at 30
    d.Circle(layer, 70, 30, 10);   // centre at bitmap (70, 70)
    TCaCadGraphic g;
    g.LoadFromImage(d.Take(), QString());
    Render(g, 100, 100);
    struct TCase {
        double X, Y;
        double WantX, WantY;
    };
    // Each point lies one cell off its target in at least one direction: (21.5, 20.5) is in cell
    // (21, 20), next to the line's end in (20, 20). The radius is set anew in the loop since a hit
    // replaces it with the distance.
    for (const TCase& c : {TCase{21.5, 20.5, 20, 20}, TCase{31, 21, 30, 20}, TCase{69, 71, 70, 70}}) {
        double radius = 3, x = 0, y = 0;
        ASSERT_TRUE(g.SnapPoint(c.X, c.Y, radius, x, y)) << c.X << ", " << c.Y;
        EXPECT_NEAR(x, c.WantX, 1e-9);
        EXPECT_NEAR(y, c.WantY, 1e-9);
    }
    double radius = 3, x = 0, y = 0;
    // The mask applies to targets already collected: there is no render between these changes and
    // the calls that see them. The ends are 9 cells or more from (31, 21), so nothing can stand in
    // for the masked middle within radius 3.
    g.SetSnapMask(osEnd);
    EXPECT_FALSE(g.SnapPoint(31, 21, radius, x, y)) << "middles are masked out";
    EXPECT_TRUE(g.SnapPoint(21.5, 20.5, radius, x, y));
    g.SetSnapMask(0);
    // The hit before left radius at the distance found, which still reaches the cell next door;
    // the empty mask alone accounts for the miss.
    EXPECT_FALSE(g.SnapPoint(21.5, 20.5, radius, x, y));
    g.SetSnapMask(TCaCadGraphic::DefaultSnapMask);

    // Rendered at twice the size from (40, 0): the cells are those pixels now, and what lay
    // outside the render has no targets.
    Render(g, 100, 100, 2, 40, 0);
    radius = 3;
    EXPECT_TRUE(g.SnapPoint(21, 20, radius, x, y));
    EXPECT_NEAR(x, 20, 1e-9);
    EXPECT_DOUBLE_EQ(radius, 2) << "two pixels of this render";
    radius = 3;
    EXPECT_FALSE(g.SnapPoint(70, 70, radius, x, y)) << "beyond the render's right edge";
}

TEST(CadSelectTest, ThePickFindsTheEntityDrawnLastAtAPointOfTheLastRender)
{
    TsgDXFLayer* layer = nullptr;
    TDrawingMaker d = Square(layer);
    // Both lines cross at bitmap (50, 50). The order of adding is the order of drawing, which is
    // what decides the pick there.
    TsgDXFLine* across = d.Line(layer, 10, 50, 90, 50);
    TsgDXFLine* down = d.Line(layer, 50, 10, 50, 90);
    TCaCadGraphic g;
    g.LoadFromImage(d.Take(), QString());
    int refreshes = 0;
    // StartSelection does not render by itself but asks for it through this callback. The handler
    // only counts, so the matrix stays empty until the test renders.
    g.OnNeedBufferRefresh = [&refreshes](TObject*) { ++refreshes; };
    Render(g, 100, 100);
    EXPECT_EQ(g.FindEntityCADCoord(20.5, 49.5), nullptr) << "before StartSelection";
    EXPECT_EQ(g.FindEntityBitmapCoord(20.5, 50.5), nullptr);

    g.StartSelection();
    EXPECT_EQ(refreshes, 1) << "the view renders again to fill the matrix";
    ASSERT_NE(g.GetCadImg()->SelectionMatrix(), nullptr);
    EXPECT_EQ(g.GetCadImg()->SelectionMatrix()->Precision, 10);
    EXPECT_EQ(g.FindEntityBitmapCoord(20.5, 50.5), nullptr) << "not filled before that render";
    Render(g, 100, 100);
    EXPECT_EQ(g.FindEntityBitmapCoord(20.5, 50.5), across);
    EXPECT_EQ(g.FindEntityBitmapCoord(20.5, 51.5), across) << "within the matrix's precision";
    EXPECT_EQ(g.FindEntityBitmapCoord(50.5, 50.5), down) << "drawn last";
    EXPECT_EQ(g.FindEntityBitmapCoord(50.5, 80.5), down);
    EXPECT_EQ(g.FindEntityBitmapCoord(20.5, 20.5), nullptr);
    // The same place as bitmap (20.5, 50.5), as 100 - 49.5 = 50.5.
    EXPECT_EQ(g.FindEntityCADCoord(20.5, 49.5), across);

    // A render of another part: what lies outside it is not found.
    Render(g, 100, 100, 2, 0, 50);
    EXPECT_EQ(g.FindEntityBitmapCoord(20.5, 50.5), across);
    EXPECT_EQ(g.FindEntityBitmapCoord(50.5, 80.5), nullptr) << "below the render";

    g.StopSelection();
    EXPECT_EQ(g.GetCadImg()->SelectionMatrix(), nullptr);
    // A render after StopSelection must not bring the matrix back.
    Render(g, 100, 100);
    EXPECT_EQ(g.FindEntityBitmapCoord(20.5, 50.5), nullptr);
}

TEST(CadVisualRectTest, VisibleContentLeavesOutWhatIsNotShown)
{
    // Only frozen entities: the empty rectangle, and a fit scale near 0.
    {
        TDrawingMaker d;
        d.Line(d.Layer(QStringLiteral("冻结"), 0xFFFFFF, true), 0, 0, 100, 100);
        TCaCadGraphic g;
        g.LoadFromImage(d.Take(), QString());
        const TFRect r = g.VisualRect();
        EXPECT_EQ(r, TCaCadGraphic::EmptyCadRect);
        EXPECT_EQ(r.Left, 1e20);
        EXPECT_EQ(r.Top, -1e20);
        EXPECT_LT(g.GetFitScale(), 1e-12);
    }
    TDrawingMaker d;
    TsgDXFLayer* shown = d.Layer(QStringLiteral("0"));
    TsgDXFLayer* off = d.Layer(QStringLiteral("关"), 0xFFFFFF, false, true);
    // This line stretches the extents to 200 x 200 and must not count as visible content, which
    // tells the two boxes apart.
    d.Line(off, 0, 0, 200, 200);
    d.Line(shown, 10, 10, 20, 30);
    // Hidden by its own flag on a layer that is shown: if it counted, the right and top edges
    // would be 160.
    d.Line(shown, 150, 150, 160, 160)->SetVisible(false);
    // A block of one line (0, 0)-(5, 5) based at (1, 1), inserted at (50, 40) twice as large.
    auto block = std::make_unique<TsgDXFBlock>();
    block->Name = QStringLiteral("灯");
    // The base point is taken off before scaling: the inner line's end (6, 6) goes to 50 + (6 - 1)
    // * 2 = 60 and 40 + (6 - 1) * 2 = 50, its start (1, 1) to the insertion point (50, 40).
    block->Offset = {1, 1, 0};
    TsgDXFBlock* b = d.Conv().AddBlock(std::move(block));
    auto inner = std::make_unique<TsgDXFLine>();
    inner->Point = {1, 1, 0};
    inner->Point1 = {6, 6, 0};
    inner->SetLayer(shown);
    inner->Loads(&d.Conv());
    d.Conv().AddEntity(std::move(inner), b);
    auto insert = std::make_unique<TsgDXFInsert>();
    insert->SetBlock(b);
    insert->BlockName = b->Name;
    insert->Point = {50, 40, 0};
    insert->Scale = {2, 2, 1};
    d.Add(std::move(insert), shown);
    // An insert without a block draws nothing. If its point counted, the box would reach right to
    // 180 and down to 5.
    auto orphan = std::make_unique<TsgDXFInsert>();
    orphan->Point = {180, 5, 0};
    d.Add(std::move(orphan), shown);
    TCaCadGraphic g;
    g.LoadFromImage(d.Take(), QString());
    const TFRect r = g.VisualRect();
    EXPECT_DOUBLE_EQ(r.Left, 10);
    EXPECT_DOUBLE_EQ(r.Bottom, 10);
    EXPECT_DOUBLE_EQ(r.Right, 60);
    EXPECT_DOUBLE_EQ(r.Top, 50);
    // The extents hold the layer that is off: 200 wide, the visible part 50.
    EXPECT_DOUBLE_EQ(g.GetFitScale(), 4);
    // With no drawing the scale is exactly 0, whereas a drawing without visible content only comes
    // near it; the rectangle is the same empty one for both.
    EXPECT_DOUBLE_EQ(TCaCadGraphic().GetFitScale(), 0);
    EXPECT_EQ(TCaCadGraphic().VisualRect(), TCaCadGraphic::EmptyCadRect);
}

TEST(CadVisualRectTest, OnAPaperLayoutTheFirstViewportOrTheExtentsWhenItLeavesThem)
{
    for (const bool firstShown : {true, false}) {
        SCOPED_TRACE(firstShown ? "the first viewport shown" : "the first viewport hidden");
        TDrawingMaker d;
        TsgDXFLayer* layer = d.Layer(QStringLiteral("0"));
        d.Line(layer, 0, 0, 10, 10);
        auto sheet = std::make_unique<TsgDXFLayout>();
        sheet->Name = QStringLiteral("布局1");
        TsgDXFLayout* paper = d.Conv().AddLayout(std::move(sheet));
        // A viewport's rectangle follows from its centre and size: (50, 50) with 40 x 20 covers x
        // 30 to 70 and y 40 to 60. The order of these calls matters, as the first viewport added
        // is the one VisualRect looks at.
        const auto viewport = [&](double X, double Y, double W, double H) {
            auto vp = std::make_unique<TsgDXFViewport>();
            vp->PSpaceCenter = {X, Y, 0};
            vp->PSpaceWidth = W;
            vp->PSpaceHeight = H;
            vp->SetLayer(layer);
            vp->Loads(&d.Conv());
            return static_cast<TsgDXFViewport*>(d.Conv().AddEntity(std::move(vp), paper));
        };
        viewport(50, 50, 40, 20)->SetVisible(firstShown);
        viewport(150, 50, 100, 100);
        viewport(300, 300, 10, 10);
        TCaCadGraphic g;
        g.LoadFromImage(d.Take(), QStringLiteral("布局1"));
        // The sheet is chosen by the name given to LoadFromImage; on model space the viewport rule
        // would not be tested at all.
        ASSERT_FALSE(g.GetCadImg()->CurrentLayout()->IsModel());
        const TFRect r = g.VisualRect();
        if (firstShown) {
            EXPECT_EQ(r, (TFRect{30, 60, 70, 40})) << "the first viewport, the others ignored";
        } else {
            // Hidden, it is not in the extents (100 to 305): its rectangle leaves them.
            EXPECT_EQ(r, g.GetCadImg()->GetExtents());
            EXPECT_DOUBLE_EQ(r.Left, 100);
        }
    }
}

TEST(CadCropTest, ACropKeepsTheClientsShapeAndAnIconDrawsBlackOnWhite)
{
    TDrawingMaker d;
    TsgDXFLayer* layer = d.Layer(QStringLiteral("墙"), 0xFF0000);
    d.Line(layer, 0, 0, 400, 100);
    TCaCadGraphic g;
    g.LoadFromImage(d.Take(), QString());
    g.SetWhiteBackground(true);
    // The fill differs from the drawing's white, so a pixel tells whether it lies on the drawing
    // or beyond it.
    g.SetFillColor(clBlue);
    Render(g, 400, 100);

    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    // The 400 x 100 client area has to fit into 200 x 100: k is the smaller of 200 / 400 and 100 /
    // 100, so the picture shrinks to 200 x 50 instead of being padded.
    ASSERT_TRUE(g.CreateCropNewImage(1, 0, 0, TRect{0, 0, 400, 100}, 200, 100, &stream, false));
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(stream.data(), "BMP"));
    EXPECT_EQ(picture.size(), QSize(200, 50)) << "k = 0.5";
    EXPECT_EQ(picture.pixel(150, 10), 0xFFFFFFFFu) << "the drawing's white";
    EXPECT_TRUE(g.NeedRegen());

    // Offsets move the picture: the part right of x 300 only, the rest in the fill colour.
    QBuffer moved;
    moved.open(QIODevice::ReadWrite);
    // The client area now covers x 300 to 500 at k 1. Picture column 50 is x 350 on the drawing;
    // column 150 is x 450, past its right edge at 400.
    ASSERT_TRUE(g.CreateCropNewImage(1, 300, 0, TRect{0, 0, 200, 100}, 200, 100, &moved, false));
    ASSERT_TRUE(picture.loadFromData(moved.data(), "BMP"));
    EXPECT_EQ(picture.size(), QSize(200, 100));
    EXPECT_EQ(picture.pixel(50, 50), 0xFFFFFFFFu);
    EXPECT_EQ(picture.pixel(150, 50), 0xFF0000FFu) << "beyond the drawing";

    QBuffer icon;
    icon.open(QIODevice::ReadWrite);
    ASSERT_TRUE(g.CreateCropNewImage(1, 0, 0, TRect{0, 0, 400, 100}, 40, 10, &icon, true));
    ASSERT_TRUE(picture.loadFromData(icon.data(), "BMP"));
    // Collecting the colour of every pixel catches a trace of the layer's red as well as any shade
    // in between.
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y));
    EXPECT_EQ(colours, (QSet<QRgb>{0xFFFFFFFFu, 0xFF000000u}));
    // The black drawing mode of the icon is temporary: afterwards the image must draw in its
    // normal mode and default colour again.
    EXPECT_EQ(g.GetCadImg()->DrawMode, dmNormal);
    EXPECT_EQ(g.GetCadImg()->DefaultColor, 0xFF000000u);

    // A missing stream is refused even with a drawing loaded. Without a drawing the icon fails,
    // but the plain crop still succeeds with a picture of the fill colour.
    EXPECT_FALSE(g.CreateCropNewImage(1, 0, 0, TRect{0, 0, 400, 100}, 40, 10, nullptr, true));
    TCaCadGraphic none;
    QBuffer empty;
    empty.open(QIODevice::ReadWrite);
    EXPECT_FALSE(none.CreateCropNewImage(1, 0, 0, TRect{0, 0, 40, 10}, 40, 10, &empty, true)) << "no drawing";
    EXPECT_TRUE(none.CreateCropNewImage(1, 0, 0, TRect{0, 0, 40, 10}, 40, 10, &empty, false)) << "the fill only";
}

} // namespace
