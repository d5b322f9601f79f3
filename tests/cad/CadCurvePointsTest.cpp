#include "BusiModel/geometry/unBitmap32.h"
#include "Drawing/cad/kit/unsgCADRender.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include <QPaintEngine>
#include <QPainter>
#include <QRandomGenerator>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

// The points curves are drawn with: a bulged segment's arc against its centre, radius and start
// angle; an arc's start kept by its load against a start changed since; and bands against one
// whole render.

namespace {

// Keeps the points of every polyline and polygon drawn on it.
class TPointsEngine : public QPaintEngine {
public:
    TPointsEngine() : QPaintEngine(QPaintEngine::AllFeatures) { }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override { }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
    void drawPolygon(const QPointF* APoints, int ACount, PolygonDrawMode) override
    {
        Polys.emplace_back(APoints, APoints + ACount);
    }
    Type type() const override { return QPaintEngine::User; }
    std::vector<std::vector<QPointF>> Polys;
};

class TPointsDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &Engine; }
    mutable TPointsEngine Engine;

protected:
    int metric(PaintDeviceMetric AMetric) const override
    {
        switch (AMetric) {
        case PdmWidth:
        case PdmHeight: return 4000;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }
};

// The polylines the kit's drawing of the entities gives through AMatrix, in a band's context
// (its tables of steps and bulges shared by the entities) or in one of its own.
std::vector<std::vector<QPointF>> Drawn(const std::vector<const TsgDXFEntity*>& AEntities, const QTransform& AMatrix,
                                        bool ABand = true, QPolygonF* AScratch = nullptr)
{
    TPointsDevice device;
    {
        QPainter p(&device);
        TsgCADPenState pen;
        TsgCADArcStep arc;
        TsgCADDrawContext c;
        c.Painter = &p;
        c.Pen = &pen;
        c.Matrix = AMatrix;
        c.PixelClip = QRectF(-1e7, -1e7, 2e7, 2e7);
        c.Color = 0xFF00FF00u;
        c.Arc = ABand ? &arc : nullptr;
        c.Scratch = AScratch;
        for (const TsgDXFEntity* e : AEntities)
            sgDrawEntityDefault(c, e);
    }
    return device.Engine.Polys;
}

bool SameBits(const std::vector<std::vector<QPointF>>& A, const std::vector<std::vector<QPointF>>& B)
{
    if (A.size() != B.size())
        return false;
    for (size_t i = 0; i < A.size(); ++i)
        if (A[i].size() != B[i].size()
            || std::memcmp(A[i].data(), B[i].data(), A[i].size() * sizeof(QPointF)) != 0)
            return false;
    return true;
}

} // namespace

// A bulged segment's arc, whatever its bulge (tiny, a half turn either way, nearly a whole turn,
// negative) or chord (nearly none, turned every way), through a plain and a turned matrix: its
// points lie within a billionth of a pixel of those of its centre, radius and start angle
// (worked out in long double); the last point is the segment's end.
TEST(CadCurvePointsTest, BulgedSegmentsKeepToTheArcOfTheirBulgeWithinABillionthOfAPixel)
{
    struct TCase {
        double Bulge;
        TFPoint From, To;
        double Scale;   // pixels per unit
    };
    const TCase cases[] = {
        {1e-4, {1, 2, 0}, {41, 7, 0}, 1},          {0.5, {1, 2, 0}, {11, -3, 0}, 20},
        {0.5, {-3, 4, 0}, {-3, -6, 0}, 20},         {1, {0, 0, 0}, {7, 0, 0}, 30},
        {-1, {0, 0, 0}, {7, 0, 0}, 30},             {-0.5, {2, 2, 0}, {-8, 12, 0}, 15},
        {1e3, {0.5, 0.25, 0}, {1.5, 3.25, 0}, 1},   {-1e3, {0.5, 0.25, 0}, {-1.5, -3.25, 0}, 1},
        {3, {-2, 1, 0}, {3, 1.5, 0}, 25},           {-7.5, {1, 1, 0}, {1.2, 1.9, 0}, 40},
        {0.25, {1e-7, 2e-7, 0}, {4e-7, 6e-7, 0}, 2e8}, {-0.8, {-3e-9, 1e-9, 0}, {-3e-9, -4e-9, 0}, 4e9},
    };
    for (const double spin : {0.0, 37.0}) {
        QTransform m;
        m.translate(1800, 1700);
        m.rotate(spin);
        for (const TCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "bulge " << c.Bulge << " from " << c.From.X << "," << c.From.Y
                                            << " spun " << spin);
            const QTransform view = QTransform::fromScale(c.Scale, -c.Scale) * m;
            TsgDXFLWPolyline p;
            p.PolyPoints.append(c.From);
            p.PolyPoints.append(c.To);
            p.Bulges.append(c.Bulge);
            p.Bulges.append(0);
            const auto drawn = Drawn({&p}, view);
            ASSERT_EQ(drawn.size(), 1u);
            const std::vector<QPointF>& pts = drawn[0];
            ASSERT_GE(pts.size(), 3u);
            const int n = int(pts.size()) - 1;
            // The arc in long double: included angle 4 atan(bulge), the centre off the chord's middle.
            using LD = long double;
            const LD theta = 4 * std::atan(LD(c.Bulge));
            const LD dx = LD(c.To.X) - c.From.X, dy = LD(c.To.Y) - c.From.Y, chord = std::hypot(dx, dy);
            const LD r = chord / (2 * std::sin(theta / 2)), h = r * std::cos(theta / 2);
            const LD cx = (LD(c.From.X) + c.To.X) / 2 - dy / chord * h, cy = (LD(c.From.Y) + c.To.Y) / 2 + dx / chord * h;
            const LD start = std::atan2(LD(c.From.Y) - cy, LD(c.From.X) - cx);
            const auto at = [&](int k) {
                const LD a = start + theta * k / n, x = cx + std::abs(r) * std::cos(a), y = cy + std::abs(r) * std::sin(a);
                return std::pair<LD, LD>(LD(view.m11()) * x + LD(view.m21()) * y + LD(view.dx()),
                                         LD(view.m12()) * x + LD(view.m22()) * y + LD(view.dy()));
            };
            // The arc of the reference ends on the segment's end.
            const QPointF end = view.map(QPointF(c.To.X, c.To.Y));
            EXPECT_NEAR(double(at(n).first), end.x(), 1e-9);
            EXPECT_NEAR(double(at(n).second), end.y(), 1e-9);
            EXPECT_EQ(pts[size_t(n)], end);
            double worst = 0;
            for (int k = 0; k < n; ++k) {
                const auto [x, y] = at(k);
                worst = std::max({worst, double(std::abs(x - pts[size_t(k)].x())), double(std::abs(y - pts[size_t(k)].y()))});
            }
            EXPECT_LT(worst, 1e-9) << n << " segments";
        }
    }
}

// Polylines and point lists of more points than a few dozen, and a bulge of a hundred segments
// after vertices of any count, open and closed: every vertex is drawn at its pixel in order, the
// bulge's points lie on its arc, a closed line ends at its first point; so with the band's list
// of points (holding another entity's points) and without.
TEST(CadCurvePointsTest, LongLinesKeepEveryVertexAndTheirBulgesArcs)
{
    struct TCase {
        int Before, After;   // straight vertices before and after the bulged segment (-1 after: no bulge)
        bool Closed;
    };
    const TCase cases[] = {{3, 3, false}, {60, 2, false}, {62, 5, true}, {70, 1, true},
                           {63, -1, true}, {64, -1, true}, {65, -1, false}, {150, -1, true}};
    // 4 pixels a unit: straight steps of 4 pixels, no point merged away.
    QTransform view = QTransform::fromScale(4, -4);
    view.translate(20, -900);
    for (const TCase& c : cases) {
        TsgDXFLWPolyline p;
        const auto vertex = [&p](double X, double Y, double ABulge) {
            p.PolyPoints.append({X, Y, 0});
            p.Bulges.append(ABulge);
        };
        for (int i = 0; i < c.Before; ++i)
            vertex(i, i % 2, 0);
        // The chord of 25 units (100 pixels) under a bulge of 10 turns by 5.9 radians at a
        // radius of 250 pixels.
        const TFPoint from{double(c.Before), 0, 0}, to{c.Before + 25.0, 0, 0};
        if (c.After >= 0) {
            vertex(from.X, from.Y, 10);
            for (int i = 0; i < c.After; ++i)
                vertex(to.X + i, i % 2, 0);
        }
        p.Flags = c.Closed ? 1 : 0;
        std::vector<QPointF> want;
        for (const TFPoint& v : p.PolyPoints)
            want.push_back(view.map(QPointF(v.X, v.Y)));
        for (const bool band : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.Before << " before, " << c.After << " after"
                                            << (c.Closed ? ", closed" : "") << (band ? ", band's list" : ""));
            QPolygonF scratch(300, QPointF(-7, -7));
            const auto drawn = Drawn({&p}, view, true, band ? &scratch : nullptr);
            ASSERT_EQ(drawn.size(), 1u);
            const std::vector<QPointF>& pts = drawn[0];
            // The points between the bulge's ends.
            const size_t arc = c.After >= 0 ? pts.size() - want.size() - (c.Closed ? 1 : 0) : 0;
            ASSERT_EQ(pts.size(), want.size() + arc + (c.Closed ? 1 : 0));
            if (c.After >= 0) {
                EXPECT_GT(arc, 64u);
            }
            // The vertices up to the bulge's start, then its arc, then the rest.
            const size_t before = size_t(c.Before) + (c.After >= 0 ? 1 : 0);
            for (size_t i = 0; i < want.size(); ++i) {
                const size_t at = i < before ? i : i + arc;
                EXPECT_EQ(pts[at], want[i]) << "vertex " << i;
            }
            if (c.After >= 0) {
                // The arc's centre lies on the chord's perpendicular through its middle.
                const QPointF a = view.map(QPointF(from.X, from.Y)), b = view.map(QPointF(to.X, to.Y));
                const double half = (b.x() - a.x()) / 2, theta = 4 * std::atan(10.0);
                const double r = half / std::sin(theta / 2);
                const QPointF ctr(a.x() + half, a.y() - r * std::cos(theta / 2));
                double worst = 0;
                for (size_t k = before; k < before + arc; ++k)
                    worst = std::max(worst, std::abs(std::hypot(pts[k].x() - ctr.x(), pts[k].y() - ctr.y()) - r));
                EXPECT_LT(worst, 1e-6) << r;
            }
            if (c.Closed) {
                EXPECT_EQ(pts.back(), pts.front());
            }
        }
    }
    // A leader's points, past the room of a few dozen.
    TsgDXFLeader leader;
    std::vector<QPointF> want;
    for (int i = 0; i < 130; ++i) {
        leader.PolyPoints.append({double(i), double(i % 3), 0});
        want.push_back(view.map(QPointF(i, i % 3)));
    }
    QPolygonF scratch(10, QPointF(-7, -7));
    for (QPolygonF* list : {static_cast<QPolygonF*>(nullptr), &scratch}) {
        const auto drawn = Drawn({&leader}, view, true, list);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0], want);
    }
}

// A curve smaller than a pixel has the points that stay in one pixel dropped, near the origin and
// far from it; one more than 2^31 pixels away on either axis, where no pixel is known, keeps them.
TEST(CadCurvePointsTest, SmallCurvesFarOffTheScreenKeepTheirPoints)
{
    struct TCase {
        double X, Y;   // the centre in pixels
        bool Merged;
    };
    const TCase cases[] = {{1000.25, 500.25, true}, {0x1p30 + 8.25, 0x1p30 + 3.25, true},
                           {0x1p31 + 16, 500.25, false}, {700.25, -0x1p31 - 16, false}};
    const QTransform view(1, 0, 0, -1, 0, 0);
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "centre " << c.X << ", " << c.Y);
        TsgDXFCircle circle;
        circle.Point = {c.X, -c.Y, 0};
        circle.Radius = 0.3;
        TsgDXFArc arc;
        arc.Point = circle.Point;
        arc.Radius = 0.4;
        arc.StartAngle = 10;
        arc.EndAngle = 300;
        TsgDXFEllipse ellipse;
        ellipse.Point = circle.Point;
        ellipse.RadPt = {0.3, 0.2, 0};
        ellipse.Ratio = 0.5;
        ellipse.EndAngle = 2 * std::numbers::pi;
        const auto drawn = Drawn({&circle, &arc, &ellipse}, view);
        ASSERT_EQ(drawn.size(), 3u);
        // The fewest segments: 8 a turn (7 for the arc's 290 degrees).
        const size_t all[] = {9, 8, 9};
        for (size_t k = 0; k < 3; ++k) {
            if (c.Merged) {
                EXPECT_LT(drawn[k].size(), all[k]) << k;
                EXPECT_GE(drawn[k].size(), 2u) << k;
            } else {
                EXPECT_EQ(drawn[k].size(), all[k]) << k;
            }
        }
    }
}

// An arc or ellipse whose start or end (or axis) was changed after its load, without another,
// draws as one loaded with those angles and that axis; a copy draws as its source; the change
// shows.
TEST(CadCurvePointsTest, ACurveWhoseStartChangedSinceItsLoadDrawsAsOneLoadedSo)
{
    const TFPoint axis{8, 3, 0};
    struct TCase {
        bool Ellipse;
        double Start, End, NewStart, NewEnd;
        TFPoint NewAxis;
    };
    const TCase cases[] = {{false, 30, 150, 75, 150, axis},   {false, 30, 150, 0, 150, axis},
                           {false, 0, 200, 17.25, 200, axis}, {false, 0, 90, -0.0, 90, axis},
                           {false, 310, 40, 311, 41, axis},   {false, 45, 135, 45, 300, axis},
                           {true, 0.4, 5.1, 2.2, 5.1, axis},  {true, 0, 3, 0.7, 3, axis},
                           {true, 1.1, 0.5, 1.3, 0.5, axis},  {true, 0.4, 5.1, 0.4, 5.1, {-3, 7, 0}},
                           {true, 0.4, 5.1, 0.4, 5.1, {8, 0, 0}}, {true, 2, 4, 1, 4, {0, -6, 0}}};
    const QTransform view = QTransform::fromScale(13, -11) * QTransform::fromTranslate(300, 240);
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.Ellipse ? "ellipse " : "arc ") << c.Start << " to " << c.End
                                        << " changed to " << c.NewStart << " to " << c.NewEnd << ", axis "
                                        << c.NewAxis.X << "," << c.NewAxis.Y);
        const auto make = [&c](double AStart, double AEnd, const TFPoint& AAxis) -> std::unique_ptr<TsgDXFArc> {
            std::unique_ptr<TsgDXFArc> a;
            if (c.Ellipse) {
                auto e = std::make_unique<TsgDXFEllipse>();
                e->RadPt = AAxis;
                e->Ratio = 0.5;
                a = std::move(e);
            } else {
                a = std::make_unique<TsgDXFArc>();
                a->Radius = 9;
            }
            a->Point = {1.5, -2, 0};
            a->StartAngle = AStart;
            a->EndAngle = AEnd;
            a->Loads(nullptr);
            return a;
        };
        const std::unique_ptr<TsgDXFArc> changed = make(c.Start, c.End, axis),
                                         fresh = make(c.NewStart, c.NewEnd, c.NewAxis);
        const auto before = Drawn({changed.get()}, view);
        const std::unique_ptr<TsgDXFEntity> copy = changed->Clone();
        changed->StartAngle = c.NewStart;
        changed->EndAngle = c.NewEnd;
        if (auto* e = dynamic_cast<TsgDXFEllipse*>(changed.get()))
            e->RadPt = c.NewAxis;
        // Each alone, after the other in one band, and in a context of its own.
        EXPECT_TRUE(SameBits(Drawn({changed.get()}, view), Drawn({fresh.get()}, view)));
        EXPECT_TRUE(SameBits(Drawn({fresh.get(), changed.get()}, view), Drawn({changed.get(), fresh.get()}, view)));
        EXPECT_TRUE(SameBits(Drawn({changed.get()}, view, false), Drawn({fresh.get()}, view)));
        if (c.NewStart != c.Start || c.NewEnd != c.End || !(c.NewAxis == axis)) {
            EXPECT_FALSE(SameBits(Drawn({changed.get()}, view), before));
        }
        EXPECT_TRUE(SameBits(Drawn({copy.get()}, view), before));
    }
}

// Circles, arcs and ellipses of many sizes lying across the edges of the bands (and beyond the
// buffer) give the same pixels in any number of bands as in one, plain and turned: what a band
// keeps from its earlier curves changes no point.
TEST(CadCurvePointsTest, CurvesAcrossBandEdgesGiveThePixelsOfOneWholeRender)
{
    constexpr int W = 360, H = 270;
    TsgCADImage image;
    TsgDXFConverter* conv = image.Converter();
    QRandomGenerator rng(23);
    for (int i = 0; i < 400; ++i) {
        const TFPoint p{rng.bounded(W + 40.0) - 20, rng.bounded(H + 40.0) - 20, 0};
        const double r = 0.3 + rng.bounded(i % 7 == 0 ? 150.0 : 12.0);
        std::unique_ptr<TsgDXFEntity> e;
        switch (i % 3) {
        case 0: {
            auto c = std::make_unique<TsgDXFCircle>();
            c->Point = p;
            c->Radius = r;
            e = std::move(c);
            break;
        }
        case 1: {
            auto a = std::make_unique<TsgDXFArc>();
            a->Point = p;
            a->Radius = r;
            a->StartAngle = rng.bounded(360.0);
            a->EndAngle = a->StartAngle + (i % 3 ? 10 + rng.bounded(300.0) : -40);
            e = std::move(a);
            break;
        }
        default: {
            auto el = std::make_unique<TsgDXFEllipse>();
            el->Point = p;
            el->RadPt = {r, r / 2, 0};
            el->Ratio = 0.3 + rng.bounded(0.6);
            el->StartAngle = rng.bounded(6.0);
            el->EndAngle = el->StartAngle + 1 + rng.bounded(5.0);
            e = std::move(el);
            break;
        }
        }
        e->SetColor(TsgColorCAD::Index(1 + i % 7));
        conv->Loads(conv->AddEntity(std::move(e)));
    }
    for (const double spin : {0.0, 21.0}) {
        SCOPED_TRACE(testing::Message() << "spun " << spin);
        QTransform m;
        m.translate(W / 2.0 + 0.31, H / 2.0 + 0.17);
        m.rotate(spin);
        m.scale(1, -1);
        m.translate(-W / 2.0, -H / 2.0);
        image.DrawMatrix = m;
        TBitmap32 whole(W, H);
        image.DrawToBuffer(whole, 1);
        int lit = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                lit += whole.Pixel(x, y) != (image.BackgroundColor | 0xFF000000u);
        EXPECT_GT(lit, W * H / 10);
        for (const int bands : {2, 7, 16}) {
            TBitmap32 banded(W, H);
            image.DrawToBuffer(banded, bands);
            int differ = 0;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    differ += banded.Pixel(x, y) != whole.Pixel(x, y);
            EXPECT_EQ(differ, 0) << bands << " bands";
        }
    }
}
