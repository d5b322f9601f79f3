#include "BusiModel/geometry/unBitmap32.h"
#include "Drawing/cad/kit/unsgCADRender.h"
#include "Drawing/cad/kit/unsgHairLine.h"
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

// A band keeps what its last curves worked out (a step's turn, a bulge's angle, a segment count,
// a matrix's scales) and asks each entity's kind once on its walk. Whatever was drawn before it in
// the band, an entity gives the pixels it gives drawn alone.

namespace {

constexpr int W = 420, H = 300, Cols = 12, Cell = 10;

using TMaker = std::function<std::unique_ptr<TsgDXFEntity>(const TFPoint& ACentre, TsgDXFBlock* ABlock)>;

std::unique_ptr<TsgDXFEntity> Arc(const TFPoint& C, double R, double AStart, double AEnd)
{
    auto a = std::make_unique<TsgDXFArc>();
    a->Point = C;
    a->Radius = R;
    a->StartAngle = AStart;
    a->EndAngle = AEnd;
    return a;
}

std::unique_ptr<TsgDXFEntity> Circle(const TFPoint& C, double R)
{
    auto c = std::make_unique<TsgDXFCircle>();
    c->Point = C;
    c->Radius = R;
    return c;
}

// Vertices relative to the centre, each with its bulge.
std::unique_ptr<TsgDXFEntity> Bulged(const TFPoint& C, const std::vector<std::array<double, 3>>& AVertices,
                                     bool AClosed = false, double AWidth = 0)
{
    auto p = std::make_unique<TsgDXFLWPolyline>();
    for (const auto& [x, y, b] : AVertices) {
        p->PolyPoints.append({C.X + x, C.Y + y, 0});
        p->Bulges.append(b);
    }
    p->Flags = AClosed ? 1 : 0;
    p->ConstWidth = AWidth;
    return p;
}

std::unique_ptr<TsgDXFEntity> Insert(const TFPoint& C, TsgDXFBlock* B, double AAngle, double SX, double SY,
                                     int ACols = 1)
{
    auto i = std::make_unique<TsgDXFInsert>();
    i->Point = C;
    i->BlockName = B->Name;
    i->SetBlock(B);
    i->Angle = AAngle;
    i->Scale = {SX, SY, 1};
    i->ColCount = qint16(ACols);
    i->ColSpacing = 0.8;
    return i;
}

// One entity a cell, each within 4.5 units of its cell's centre: no two light the same pixel.
std::vector<TMaker> Makers()
{
    std::vector<TMaker> m;
    // Arcs starting in every quadrant and on its edges, across 0 degrees, ending before they start.
    for (const double start : {0.0, 45.0, 90.0, 135.0, 180.0, 225.0, 270.0, 315.0, 350.0})
        for (const double sweep : {30.0, 120.0, 200.0})
            m.push_back([=](const TFPoint& c, TsgDXFBlock*) { return Arc(c, 3.5, start, start + sweep); });
    m.push_back([](const TFPoint& c, TsgDXFBlock*) { return Arc(c, 3.5, 300, 40); });
    m.push_back([](const TFPoint& c, TsgDXFBlock*) { return Arc(c, 2.7, 300, 40); });
    m.push_back([](const TFPoint& c, TsgDXFBlock*) { return Arc(c, 0.05, 10, 190); });
    // A huge radius: a short piece of it lies in the cell.
    m.push_back([](const TFPoint& c, TsgDXFBlock*) {
        return Arc({c.X - 1e5, c.Y, 0}, 1e5, -0.002, 0.002);
    });
    // Circles from under a pixel to most of the cell, the same radius twice in a row.
    for (const double r : {0.05, 0.4, 1.0, 3.0, 3.0, 4.2, 4.2, 2.2})
        m.push_back([=](const TFPoint& c, TsgDXFBlock*) { return Circle(c, r); });
    // Bulges repeated, negative, of half and whole turns, tiny and large; closed with a bulged last
    // vertex; a bulged vertex on its own point; a wide one.
    for (const double b : {0.5, 0.5, -0.5, 0.5, 1.0, -1.0, 0.25, 1e-4, -3.0, 2.5, 0.5, -0.5})
        m.push_back([=](const TFPoint& c, TsgDXFBlock*) {
            const double half = std::abs(b) > 1 ? 1.2 : 3;
            return Bulged(c, {{-half, -1, b}, {half, -1, 0}, {half, 1, b}, {-half, 1.5, 0}});
        });
    m.push_back([](const TFPoint& c, TsgDXFBlock*) { return Bulged(c, {{-3, -2, 0.3}, {3, -2, 0.3}, {0, 2, -0.7}}, true); });
    m.push_back([](const TFPoint& c, TsgDXFBlock*) { return Bulged(c, {{-2, 0, 0.5}, {-2, 0, 0.5}, {2, 0, 0.5}, {2, 2, 0}}); });
    m.push_back([](const TFPoint& c, TsgDXFBlock*) { return Bulged(c, {{-3, 0, 0.5}, {0, 0, -0.5}, {3, 0, 0}}, false, 0.8); });
    m.push_back([](const TFPoint& c, TsgDXFBlock*) { return Bulged(c, {{-3, 0, 0.5}, {0, 0, -0.5}, {3, 0, 0}}); });
    m.push_back([](const TFPoint& c, TsgDXFBlock*) {
        auto e = std::make_unique<TsgDXFEllipse>();
        e->Point = c;
        e->RadPt = {3, 1.5, 0};
        e->Ratio = 0.45;
        e->StartAngle = 0.4;
        e->EndAngle = 5.1;
        return e;
    });
    m.push_back([](const TFPoint& c, TsgDXFBlock*) {
        auto l = std::make_unique<TsgDXFLine>();
        l->Point = {c.X - 4, c.Y - 1, 0};
        l->Point1 = {c.X + 4, c.Y + 2, 0};
        return l;
    });
    // The block's curves turned, mirrored, scaled unevenly, in a row of two; each insert draws
    // through a matrix of its own, between entities of the layout's.
    const std::vector<std::array<double, 3>> turns = {{0, 1, 1},   {33, 1, 1},     {90, -1, 1},   {180, 1, -1},
                                                      {270, 0.5, 0.8}, {-45, -0.6, 0.6}, {33, 1, 1}, {120, 0.9, -0.4}};
    for (size_t i = 0; i < turns.size(); ++i) {
        const auto [angle, sx, sy] = turns[i];
        m.push_back([=](const TFPoint& c, TsgDXFBlock* b) { return Insert(c, b, angle, sx, sy, i == 6 ? 2 : 1); });
        m.push_back([](const TFPoint& c, TsgDXFBlock*) { return Circle(c, 3.0); });
    }
    // One after the other, turned a quarter: the same diagonal, other scales.
    m.push_back([](const TFPoint& c, TsgDXFBlock* b) { return Insert(c, b, 90, 1, 1); });
    m.push_back([](const TFPoint& c, TsgDXFBlock* b) { return Insert(c, b, 90, 0.5, 0.5); });
    m.push_back([](const TFPoint& c, TsgDXFBlock* b) { return Insert(c, b, 270, 0.7, 0.4); });
    return m;
}

// The block: a circle, an arc and a bulged polyline about its origin, within 3.5 units.
TsgDXFBlock* AddBlock(TsgDXFConverter* AConv)
{
    auto block = std::make_unique<TsgDXFBlock>();
    block->Name = QStringLiteral("CURVES");
    block->AddEntity(Circle({0, 0, 0}, 3.5));
    block->AddEntity(Arc({0.3, 0, 0}, 2.9, 200, 340));
    block->AddEntity(Bulged({0, 0, 0}, {{-1.5, 0.5, 0.5}, {0, 0.5, -1}, {1.5, 0.5, 0}}));
    TsgDXFBlock* b = AConv->AddBlock(std::move(block));
    for (int i = 0; i < b->Count(); ++i)
        AConv->Loads(b->Entities(i));
    return b;
}

TFPoint CentreOf(size_t AIndex)
{
    return {Cell * (double(AIndex % Cols) + 0.5), -Cell * (double(AIndex / Cols) + 0.5), 0};
}

// A drawing of the entities of Makers() that AKeep takes, each in its cell.
std::unique_ptr<TsgCADImage> DrawingOf(const std::function<bool(size_t)>& AKeep, const QTransform& AMatrix)
{
    auto image = std::make_unique<TsgCADImage>();
    TsgDXFConverter* conv = image->Converter();
    TsgDXFBlock* block = AddBlock(conv);
    const std::vector<TMaker> makers = Makers();
    for (size_t i = 0; i < makers.size(); ++i) {
        if (!AKeep(i))
            continue;
        std::unique_ptr<TsgDXFEntity> e = makers[i](CentreOf(i), block);
        e->SetColor(TsgColorCAD::Index(1 + int(i % 7)));
        conv->Loads(conv->AddEntity(std::move(e)));
    }
    image->DrawMatrix = AMatrix;
    return image;
}

TBitmap32 Render(TsgCADImage& AImage, int ABands)
{
    TBitmap32 buffer(W, H);
    AImage.DrawToBuffer(buffer, ABands);
    return buffer;
}

// Drawing units to pixels: the grid's middle at the buffer's, ASpin degrees, mirrored in x when
// AMirror, pixels per unit (AScaleX, AScaleY), y up.
QTransform View(double ASpin, bool AMirror, double AScaleX, double AScaleY)
{
    const double rows = std::ceil(double(Makers().size()) / Cols);
    QTransform m;
    m.translate(W / 2.0 + 0.37, H / 2.0 + 0.21);
    m.rotate(ASpin);
    m.scale(AMirror ? -AScaleX : AScaleX, -AScaleY);
    m.translate(-Cell * Cols / 2.0, Cell * rows / 2.0);
    return m;
}

} // namespace

// Every curve drawn after others in a band (in 1, 3 and 16 bands) gives the pixels of the same
// curve drawn alone, straight, turned, mirrored and stretched: nothing kept from the curve or the
// matrix before it changes a point.
TEST(CadCurveReuseTest, CurvesDrawnAfterOthersGiveThePixelsOfEachDrawnAlone)
{
    const size_t count = Makers().size();
    struct TView {
        const char* Name;
        QTransform Matrix;
    };
    const TView views[] = {{"straight", View(0, false, 3, 3)},
                           {"turned", View(30, false, 2.2, 2.2)},
                           {"mirrored", View(0, true, 3, 3)},
                           {"stretched and turned", View(-117, true, 2.1, 1.3)},
                           {"small", View(11, false, 0.35, 0.35)}};
    for (const TView& view : views) {
        SCOPED_TRACE(view.Name);
        // Each entity alone: the first curve of its render.
        const QRgb background = Render(*DrawingOf([](size_t) { return false; }, view.Matrix), 1).Pixel(0, 0);
        QImage alone(W, H, QImage::Format_ARGB32_Premultiplied);
        alone.fill(background);
        int shared = 0, lit = 0;
        for (size_t i = 0; i < count; ++i) {
            const TBitmap32 one = Render(*DrawingOf([i](size_t j) { return j == i; }, view.Matrix), 1);
            int mine = 0;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    if (const QRgb p = one.Pixel(x, y); p != background) {
                        shared += alone.pixel(x, y) != background;
                        alone.setPixel(x, y, p);
                        ++mine;
                    }
            EXPECT_GT(mine, 0) << "entity " << i << " draws";
            lit += mine;
        }
        ASSERT_EQ(shared, 0) << "no two entities light the same pixel";
        for (const int bands : {1, 3, 16}) {
            SCOPED_TRACE(testing::Message() << bands << " bands");
            TBitmap32 all = Render(*DrawingOf([](size_t) { return true; }, view.Matrix), bands);
            int differ = 0;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    differ += all.Pixel(x, y) != alone.pixel(x, y);
            EXPECT_EQ(differ, 0) << "of " << lit << " pixels";
        }
    }
}

// Lines cut where they leave the image by a pixel's width or more, and lines that end on that
// edge or just inside it, light the painter's pixels: a line is cut only when it passes the edge.
TEST(CadCurveReuseTest, HairLinesOnAndPastTheImagesCutEdgesLightThePaintersPixels)
{
    constexpr int S = 24;
    const double in = 1 - 1e-9, out = 1 + 1e-9;
    std::vector<QLineF> lines;
    for (const double reach : {0.0, in, 1.0, out, 3.0})
        lines.insert(lines.end(), {QLineF(-reach, 5.3, 10.6, 7.9), QLineF(S + reach, 9.2, 13.1, 3.4),
                                   QLineF(4.4, -reach, 7.7, 15.2), QLineF(17.3, S + reach, 6.1, 11.8),
                                   QLineF(-reach, -reach, S + reach, S + reach), QLineF(3.3, -reach, 3.6, S + reach),
                                   QLineF(-reach, 12.4, S + reach, 12.7)});
    for (const QLineF& l : lines) {
        SCOPED_TRACE(testing::Message() << l.x1() << "," << l.y1() << " to " << l.x2() << "," << l.y2());
        QImage ours(S, S, QImage::Format_ARGB32_Premultiplied), painter(S, S, QImage::Format_ARGB32_Premultiplied);
        ours.fill(0xFF000000u);
        painter.fill(0xFF000000u);
        TsgHairLines hair(reinterpret_cast<quint32*>(ours.bits()), ours.bytesPerLine() / 4, S, S, ours.rect());
        hair.Line(l.p1(), l.p2(), 0xFFFFFFFFu);
        {
            QPainter p(&painter);
            p.setPen(QPen(Qt::white, 0));
            p.drawLine(l);
        }
        int differ = 0, drawn = 0;
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x) {
                differ += ours.pixel(x, y) != painter.pixel(x, y);
                drawn += painter.pixel(x, y) != 0xFF000000u;
            }
        EXPECT_GT(drawn, 0);
        EXPECT_EQ(differ, 0);
    }
}
