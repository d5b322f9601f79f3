#include "Drawing/cad/kit/unsgHairLine.h"
#include <QImage>
#include <QPainter>
#include <QLineF>
#include <QPolygonF>
#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

constexpr int W = 160, H = 96;

// A line (two points) or a polyline a case draws, in the colour given.
struct TStroke {
    QPolygonF Points;
    bool Polyline = false;
    quint32 Color = 0xFF000000u;
};

TStroke Segment(const QPointF& A, const QPointF& B) { return {QPolygonF{A, B}}; }
TStroke Polyline(const QPolygonF& APoints) { return {APoints, true}; }

QImage Blank()
{
    QImage image(W, H, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFF202020u);
    return image;
}

// The painter's picture of the strokes, clipped to AClip as a band's painter is.
QImage ByPainter(const std::vector<TStroke>& AStrokes, const QRect& AClip)
{
    QImage image = Blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (AClip != image.rect())
        p.setClipRect(AClip);
    for (const TStroke& s : AStrokes) {
        QPen pen{QColor::fromRgba(s.Color)};
        pen.setWidthF(0);
        p.setPen(pen);
        if (s.Polyline)
            p.drawPolyline(s.Points);
        else
            p.drawLine(s.Points[0], s.Points[1]);
    }
    return image;
}

// The strokes drawn clip by clip into one image, each clip (a band) with lines of its own, as the
// render draws; every pixel checked against the clip one by one when asked.
// Polylines told their bounds as their reach when asked.
QImage InClips(const std::vector<TStroke>& AStrokes, const std::vector<QRect>& AClips, bool ACheckEveryPixel = false,
               bool AWithReach = false)
{
    QImage image = Blank();
    for (const QRect& clip : AClips) {
        TsgHairLines lines(reinterpret_cast<quint32*>(image.bits()), image.bytesPerLine() / 4, W, H, clip);
        lines.CheckEveryPixel(ACheckEveryPixel);
        for (const TStroke& s : AStrokes) {
            if (s.Polyline && AWithReach) {
                const QRectF r = s.Points.boundingRect();
                EXPECT_TRUE(lines.Polyline(s.Points.constData(), s.Points.size(), s.Color, r.topLeft(), r.bottomRight()));
            } else if (s.Polyline)
                EXPECT_TRUE(lines.Polyline(s.Points.constData(), s.Points.size(), s.Color));
            else
                lines.Line(s.Points[0], s.Points[1], s.Color);
        }
    }
    return image;
}

QImage ByHairLines(const std::vector<TStroke>& AStrokes, const QRect& AClip) { return InClips(AStrokes, {AClip}); }

int Differing(const QImage& A, const QImage& B)
{
    int n = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            n += A.pixel(x, y) != B.pixel(x, y);
    return n;
}

quint32 Colour(QRandomGenerator& ARng) { return 0xFF000000u | (ARng.generate() & 0xFFFFFFu); }

// Points near the image: most inside, some a little outside, some far off.
QPointF Near(QRandomGenerator& ARng, double AMargin)
{
    return {ARng.bounded(W + 2 * AMargin) - AMargin, ARng.bounded(H + 2 * AMargin) - AMargin};
}

// A walk of steps up to AStep pixels, turning anywhere (back too); closed when asked.
QPolygonF Walk(QRandomGenerator& ARng, int ACount, double AStep, bool AClosed, double AMargin = 4)
{
    QPolygonF p;
    QPointF at = Near(ARng, AMargin);
    for (int i = 0; i < ACount; ++i) {
        p.append(at);
        at += QPointF(ARng.bounded(2 * AStep) - AStep, ARng.bounded(2 * AStep) - AStep);
    }
    if (AClosed)
        p.append(p.first());
    return p;
}

// A closed curve's points as the render makes them: small ones give steps inside one pixel.
QPolygonF Circle(const QPointF& ACentre, double ARadius, int ASegments)
{
    QPolygonF p;
    for (int i = 0; i <= ASegments; ++i) {
        const double a = 2 * 3.141592653589793 * (i % ASegments) / ASegments;
        p.append(ACentre + QPointF(ARadius * std::cos(a), ARadius * std::sin(a)));
    }
    return p;
}

struct TCase {
    const char* Name;
    std::function<std::vector<TStroke>(QRandomGenerator&)> Make;
};

std::vector<TStroke> Many(QRandomGenerator& ARng, int ACount, const std::function<TStroke(QRandomGenerator&)>& AOne)
{
    std::vector<TStroke> s;
    for (int i = 0; i < ACount; ++i) {
        s.push_back(AOne(ARng));
        s.back().Color = Colour(ARng);
    }
    return s;
}

const std::vector<TCase>& Cases()
{
    static const std::vector<TCase> cases = {
        {"lines anywhere", [](QRandomGenerator& r) {
             return Many(r, 400, [](QRandomGenerator& g) { return Segment(Near(g, 20), Near(g, 20)); });
         }},
        {"lines under two pixels", [](QRandomGenerator& r) {
             return Many(r, 600, [](QRandomGenerator& g) {
                 const QPointF a = Near(g, 2);
                 return Segment(a, a + QPointF(g.bounded(4.0) - 2, g.bounded(4.0) - 2));
             });
         }},
        {"lines along the axes, on pixel edges and centres", [](QRandomGenerator& r) {
             return Many(r, 300, [](QRandomGenerator& g) {
                 const double x = g.bounded(W * 2) / 2.0, y = g.bounded(H * 2) / 2.0, len = g.bounded(40) / 2.0 - 10;
                 return g.bounded(2) ? Segment(QPointF(x, y), QPointF(x + len, y))
                                     : Segment(QPointF(x, y), QPointF(x, y + len));
             });
         }},
        {"lines of no length or almost none", [](QRandomGenerator& r) {
             return Many(r, 200, [](QRandomGenerator& g) {
                 const QPointF a = Near(g, 1);
                 return Segment(a, a + QPointF(g.bounded(2) ? 0 : 1e-13, 0));
             });
         }},
        {"lines from far off the image", [](QRandomGenerator& r) {
             return Many(r, 200, [](QRandomGenerator& g) {
                 return Segment(Near(g, 1e6), Near(g, 10));
             });
         }},
        {"the steps of a small curve, one pixel across and more", [](QRandomGenerator& r) {
             std::vector<TStroke> s;
             for (int k = 0; k < 200; ++k) {
                 const QPointF c = Near(r, 2);
                 const double radius = 0.3 + r.bounded(6.0);
                 const int n = 8 + r.bounded(16);
                 for (int i = 0; i < n; ++i) {
                     const double a0 = 2 * 3.141592653589793 * i / n, a1 = 2 * 3.141592653589793 * (i + 1) / n;
                     s.push_back(Segment(c + radius * QPointF(std::cos(a0), std::sin(a0)),
                                         c + radius * QPointF(std::cos(a1), std::sin(a1))));
                     s.back().Color = Colour(r);
                 }
             }
             return s;
         }},
        {"open walks of small steps", [](QRandomGenerator& r) {
             return Many(r, 150, [](QRandomGenerator& g) { return Polyline(Walk(g, 2 + g.bounded(30), 1.2, false)); });
         }},
        {"closed walks", [](QRandomGenerator& r) {
             return Many(r, 150, [](QRandomGenerator& g) { return Polyline(Walk(g, 3 + g.bounded(12), 6, true)); });
         }},
        {"walks of long steps leaving the image", [](QRandomGenerator& r) {
             return Many(r, 100, [](QRandomGenerator& g) { return Polyline(Walk(g, 2 + g.bounded(8), 80, false, 30)); });
         }},
        {"zig-zags turning back along their axis", [](QRandomGenerator& r) {
             return Many(r, 200, [](QRandomGenerator& g) {
                 QPolygonF p{Near(g, 2)};
                 const bool vertical = g.bounded(2);
                 for (int i = 0, n = 2 + g.bounded(6); i < n; ++i) {
                     const double along = (i % 2 ? -1 : 1) * (0.3 + g.bounded(4.0)), across = g.bounded(1.6) - 0.8;
                     p.append(p.last() + (vertical ? QPointF(across, along) : QPointF(along, across)));
                 }
                 return Polyline(p);
             });
         }},
        {"curves from half a pixel to forty across", [](QRandomGenerator& r) {
             return Many(r, 300, [](QRandomGenerator& g) {
                 return Polyline(Circle(Near(g, 3), 0.25 + g.bounded(20.0), 8 + g.bounded(40)));
             });
         }},
        {"polylines of two points and of one point twice", [](QRandomGenerator& r) {
             return Many(r, 300, [](QRandomGenerator& g) {
                 const QPointF a = Near(g, 3);
                 return Polyline({a, g.bounded(4) ? a + QPointF(g.bounded(6.0) - 3, g.bounded(6.0) - 3) : a});
             });
         }},
    };
    return cases;
}


// Pixels of A that differ from B, and of those, the ones with no pixel of their colour within one
// pixel in B; only inside AClip.
std::pair<int, int> Differences(const QImage& A, const QImage& B, const QRect& AClip)
{
    int differ = 0, far = 0;
    for (int y = AClip.top(); y <= AClip.bottom(); ++y)
        for (int x = AClip.left(); x <= AClip.right(); ++x) {
            const QRgb c = A.pixel(x, y);
            if (c == B.pixel(x, y))
                continue;
            ++differ;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = B.rect().contains(x + dx, y + dy) && B.pixel(x + dx, y + dy) == c;
            far += !near;
        }
    return {differ, far};
}

int Drawn(const QImage& A)
{
    int n = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            n += A.pixel(x, y) != 0xFF202020u;
    return n;
}

} // namespace

// Lines light every pixel the painter lights, in the whole image and in bands of it; polylines
// too but where a run of a few steps joins the next with a gap the painter closes its own way
// (about one polyline in a thousand): there a pixel may sit one pixel off, never further. Bands
// give each their own rows of the whole image's pixels, exactly.
TEST(CadHairLineTest, LinesLightThePaintersPixelsInTheWholeImageAndInBands)
{
    const std::vector<QRect> clips = {QRect(0, 0, W, H), QRect(0, 0, W, 7), QRect(0, 7, W, 30), QRect(0, 37, W, 59),
                                      QRect(13, 20, 50, 41)};
    for (const TCase& c : Cases()) {
        for (quint32 seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(std::string(c.Name) + ", seed " + std::to_string(seed));
            QRandomGenerator rng(seed);
            const std::vector<TStroke> strokes = c.Make(rng);
            const bool polylines = strokes.front().Polyline;
            const QImage whole = ByHairLines(strokes, clips[0]);
            const int drawn = Drawn(whole);
            EXPECT_GT(drawn, 0);
            for (const QRect& clip : clips) {
                SCOPED_TRACE("clip " + std::to_string(clip.y()) + "+" + std::to_string(clip.height()));
                const QImage painter = ByPainter(strokes, clip), ours = ByHairLines(strokes, clip);
                EXPECT_EQ(Differences(ours, whole, clip).first, 0) << "a band is its rows of the whole image";
                const int differ = Differences(ours, painter, clips[0]).first;
                if (!polylines) {
                    EXPECT_EQ(differ, 0);
                    continue;
                }
                EXPECT_LE(differ, std::max(2, drawn / 200));
            }
            if (!polylines)
                continue;
            // One at a time, so that no other colour hides where a pixel went.
            size_t unlike = 0;
            for (TStroke one : strokes) {
                one.Color = 0xFFFFFFFFu;
                const QImage painter = ByPainter({one}, clips[0]), ours = ByHairLines({one}, clips[0]);
                const auto [differ, far] = Differences(ours, painter, clips[0]);
                unlike += differ > 0;
                EXPECT_EQ(far, 0);
                EXPECT_EQ(Differences(painter, ours, clips[0]).second, 0);
            }
            EXPECT_LE(unlike, 1 + strokes.size() / 100) << "of " << strokes.size() << " polylines differ";
        }
    }
}

TEST(CadHairLineTest, LinesWithAPointNotFiniteDrawNothingAndPolylinesAreLeftToThePainter)
{
    QImage image = Blank();
    TsgHairLines lines(reinterpret_cast<quint32*>(image.bits()), image.bytesPerLine() / 4, W, H, image.rect());
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    for (const QLineF& l : {QLineF(nan, 0, 5, 5), QLineF(1, 1, inf, 5), QLineF(-inf, 3, 4, nan), QLineF(nan, nan, nan, nan)})
        lines.Line(l.p1(), l.p2(), 0xFFFFFFFFu);
    // Either coordinate of any point, a closed line's too, and a line of one point.
    const std::vector<std::vector<QPointF>> polylines = {{{1, 1}, {std::nan(""), 5}, {20, 20}},
                                                         {{1, 1}, {inf, 5}},
                                                         {{1, 1}, {20, 20}, {6, nan}},
                                                         {{3, 3}, {9, 4}, {5, -inf}, {3, 3}},
                                                         {{nan, 2}}};
    for (size_t i = 0; i < polylines.size(); ++i)
        EXPECT_FALSE(lines.Polyline(polylines[i].data(), qsizetype(polylines[i].size()), 0xFFFFFFFFu)) << i;
    EXPECT_EQ(Differing(image, Blank()), 0);
}

namespace {

// The rows of the image cut into ACount bands of (nearly) equal height.
std::vector<QRect> Bands(int ACount)
{
    std::vector<QRect> bands;
    for (int i = 0; i < ACount; ++i)
        bands.push_back(QRect(0, H * i / ACount, W, H * (i + 1) / ACount - H * i / ACount));
    return bands;
}

// An end near the image or far off it, on pixel edges and centres, on a band's edge or about it,
// or on the bounds lines are cut to (a pixel beyond the image).
QPointF End(QRandomGenerator& ARng)
{
    switch (ARng.bounded(6)) {
    case 0:
        return {ARng.bounded(2 * W + 9) / 2.0 - 2, ARng.bounded(2 * H + 9) / 2.0 - 2};
    case 1: {
        const int bands = std::vector<int>{3, 7, 16}[ARng.bounded(3)];
        const double row = H * ARng.bounded(bands + 1) / bands, off[] = {0, 1e-9, -1e-9, 0.5, -0.5};
        return {ARng.bounded(W + 4.0) - 2, row + off[ARng.bounded(5)]};
    }
    case 2:
        return ARng.bounded(2) ? QPointF(ARng.bounded(2) ? -1.0 : W + 1.0, ARng.bounded(H + 2.0) - 1)
                               : QPointF(ARng.bounded(W + 2.0) - 1, ARng.bounded(2) ? -1.0 : H + 1.0);
    case 3:
        return Near(ARng, 1e5);
    case 4:
        return Near(ARng, 40);
    default:
        return Near(ARng, 2);
    }
}

// Lines every way (each octant alike), from a third of a pixel to far past the image, and walks of
// steps from a twentieth of a pixel to ninety, open and closed, some leaving the image and coming back.
std::vector<TStroke> Mixed(QRandomGenerator& ARng)
{
    std::vector<TStroke> strokes;
    for (int i = 0; i < 1200; ++i) {
        const QPointF a = End(ARng);
        if (i % 3 == 0) {
            strokes.push_back(Segment(a, End(ARng)));
        } else if (i % 3 == 1) {
            const double angle = (i / 3 % 8 + ARng.bounded(1.0)) * 3.141592653589793 / 4,
                         length = std::vector<double>{0.3, 1.5, 4, 12, 60, 400}[ARng.bounded(6)];
            strokes.push_back(Segment(a, a + length * QPointF(std::cos(angle), std::sin(angle))));
        } else {
            const double step = std::vector<double>{0.05, 0.4, 1.5, 8, 90}[ARng.bounded(5)];
            QPolygonF p = Walk(ARng, 2 + ARng.bounded(24), step, false);
            if (ARng.bounded(4) == 0)
                p[ARng.bounded(int(p.size()))] = End(ARng);
            if (ARng.bounded(3) == 0)
                p.append(p.first());
            strokes.push_back(Polyline(p));
        }
        strokes.back().Color = Colour(ARng);
    }
    return strokes;
}

} // namespace

// A polyline told its reach lights the pixels it lights when not told: those reaching off the image,
// onto the bounds lines are cut to or far past them, are still cut, in the whole image and in bands.
TEST(CadHairLineTest, PolylinesToldTheirReachLightTheSamePixels)
{
    const std::vector<QRect> clips[] = {{QRect(0, 0, W, H)}, Bands(7)};
    for (quint32 seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        QRandomGenerator rng(seed);
        std::vector<TStroke> strokes = Mixed(rng);
        // A point too far off for pixels in 26.6.
        for (int i = 0; i < 100; ++i) {
            QPolygonF p = Walk(rng, 3 + rng.bounded(6), 6, rng.bounded(2));
            p[rng.bounded(int(p.size()))] = Near(rng, 1e9);
            strokes.push_back(Polyline(p));
            strokes.back().Color = Colour(rng);
        }
        for (const std::vector<QRect>& c : clips) {
            const QImage told = InClips(strokes, c, false, true);
            EXPECT_GT(Drawn(told), 0);
            EXPECT_EQ(Differing(told, InClips(strokes, c)), 0) << c.size() << " clips";
        }
    }
    // A reach that is not a number holds no point: such a line is still left to the painter.
    QImage image = Blank();
    TsgHairLines lines(reinterpret_cast<quint32*>(image.bits()), image.bytesPerLine() / 4, W, H, image.rect());
    const double nan = std::nan("");
    const QPointF p[] = {{1, 1}, {nan, 5}, {20, 20}};
    EXPECT_FALSE(lines.Polyline(p, 3, 0xFFFFFFFFu, QPointF(nan, 1), QPointF(20, 20)));
    EXPECT_EQ(Differing(image, Blank()), 0);
}

// A run is cut to the clip before its pixels are set, along its axis and, where its other end leaves
// the clip, across it: the pixels are those of every pixel of the run checked against the clip, in
// the whole image and in bands, and bands give the whole image.
TEST(CadHairLineTest, RunsCutToTheClipLightThePixelsOfEveryPixelChecked)
{
    for (quint32 seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        QRandomGenerator rng(seed);
        const std::vector<TStroke> strokes = Mixed(rng);
        const QImage whole = InClips(strokes, {QRect(0, 0, W, H)}, true);
        EXPECT_GT(Drawn(whole), W * H / 4);
        for (int bands : {1, 3, 7, 16}) {
            SCOPED_TRACE(std::to_string(bands) + " bands");
            const QImage cut = InClips(strokes, Bands(bands));
            EXPECT_EQ(Differing(cut, InClips(strokes, Bands(bands), true)), 0);
            EXPECT_EQ(Differing(cut, whole), 0);
        }
        for (const QRect& clip : {QRect(13, 20, 50, 41), QRect(0, 30, 1, 40), QRect(W - 1, 0, 1, H), QRect(-5, -5, W + 10, H + 10),
                                  QRect(40, 40, 0, 10)}) {
            SCOPED_TRACE("clip " + std::to_string(clip.x()) + "," + std::to_string(clip.y()));
            EXPECT_EQ(Differing(InClips(strokes, {clip}), InClips(strokes, {clip}, true)), 0);
        }
    }
}

namespace {

// Each stroke in a tile of its own, so that no stroke covers another's pixels: tiles of 8 x 8, the
// strokes within 2 pixels of the tile's corner (2, 2) and their caps within the tile.
constexpr int Tile = 8, TilesPerImage = (W / Tile) * (H / Tile);

QPointF InTile(int ATile, const QPointF& AAt)
{
    return AAt + QPointF((ATile % (W / Tile)) * Tile + 2, (ATile / (W / Tile)) * Tile + 2);
}

// Points every AStep pixels over 2 x 2 pixels: pixel edges, centres and between.
std::vector<QPointF> Grid(double AStep)
{
    std::vector<QPointF> points;
    for (double y = 0; y <= 2; y += AStep)
        for (double x = 0; x <= 2; x += AStep)
            points.push_back({x, y});
    return points;
}

} // namespace

// Every line between two points of a fine grid over a few pixels: the runs of one to three pixels
// in every direction, both caps. They light the painter's pixels exactly, whole and in bands of three
// rows that cut through them.
TEST(CadHairLineTest, EveryShortLineOnASubPixelGridLightsThePaintersPixels)
{
    const std::vector<QPointF> grid = Grid(0.125);
    std::vector<TStroke> strokes;
    int images = 0;
    const auto check = [&] {
        SCOPED_TRACE("image " + std::to_string(images++));
        const QImage painter = ByPainter(strokes, QRect(0, 0, W, H));
        ASSERT_EQ(Differing(ByHairLines(strokes, QRect(0, 0, W, H)), painter), 0);
        ASSERT_EQ(Differing(InClips(strokes, Bands(H / 3)), painter), 0);
        strokes.clear();
    };
    for (const QPointF& a : grid)
        for (const QPointF& b : grid) {
            strokes.push_back(Segment(InTile(int(strokes.size()), a), InTile(int(strokes.size()), b)));
            if (int(strokes.size()) == TilesPerImage)
                check();
        }
    if (!strokes.empty())
        check();
    EXPECT_EQ(images, (int(grid.size() * grid.size()) + TilesPerImage - 1) / TilesPerImage);
}

// Polylines of three and four points of a grid over a few pixels, open and closed: every joint of
// two short runs, turning any way or back, and caps. Each stays within a pixel of the painter's
// (its joints are mended its own way), and bands of three rows give the whole image exactly.
TEST(CadHairLineTest, ShortPolylinesOnASubPixelGridJoinTheirRunsAsInTheWholeImage)
{
    const std::vector<QPointF> grid = Grid(0.25);
    QRandomGenerator rng(7);
    std::vector<TStroke> strokes;
    for (const QPointF& a : grid)
        for (const QPointF& b : grid) {
            const int tile = int(strokes.size()) % TilesPerImage;
            const QPointF c = grid[rng.bounded(int(grid.size()))];
            QPolygonF p{InTile(tile, a), InTile(tile, b), InTile(tile, c)};
            switch (rng.bounded(3)) {
            case 1:
                p.append(InTile(tile, grid[rng.bounded(int(grid.size()))]));
                break;
            case 2:
                p.append(p.first());
                break;
            }
            strokes.push_back(Polyline(p));
        }
    for (size_t from = 0; from < strokes.size(); from += TilesPerImage) {
        SCOPED_TRACE("from stroke " + std::to_string(from));
        const std::vector<TStroke> some(strokes.begin() + from,
                                        strokes.begin() + std::min(strokes.size(), from + TilesPerImage));
        const QImage whole = ByHairLines(some, QRect(0, 0, W, H));
        ASSERT_EQ(Differing(InClips(some, Bands(H / 3)), whole), 0);
        ASSERT_EQ(Differing(InClips(some, Bands(H / 3), true), whole), 0);
        const QImage painter = ByPainter(some, QRect(0, 0, W, H));
        ASSERT_EQ(Differences(whole, painter, QRect(0, 0, W, H)).second, 0);
        ASSERT_EQ(Differences(painter, whole, QRect(0, 0, W, H)).second, 0);
    }
}
