#include "Drawing/cad/kit/unsgHairLine.h"
#include <QImage>
#include <QPainter>
#include <QLineF>
#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

constexpr int W = 160, H = 96;

// One line a case draws, in the colour given.
struct TStroke {
    QPointF A, B;
    quint32 Color = 0xFF000000u;
};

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
        p.drawLine(s.A, s.B);
    }
    return image;
}

QImage ByHairLines(const std::vector<TStroke>& AStrokes, const QRect& AClip)
{
    QImage image = Blank();
    TsgHairLines lines(reinterpret_cast<quint32*>(image.bits()), image.bytesPerLine() / 4, W, H, AClip);
    for (const TStroke& s : AStrokes)
        lines.Line(s.A, s.B, s.Color);
    return image;
}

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
             return Many(r, 400, [](QRandomGenerator& g) { return TStroke{Near(g, 20), Near(g, 20)}; });
         }},
        {"lines under two pixels", [](QRandomGenerator& r) {
             return Many(r, 600, [](QRandomGenerator& g) {
                 const QPointF a = Near(g, 2);
                 return TStroke{a, a + QPointF(g.bounded(4.0) - 2, g.bounded(4.0) - 2)};
             });
         }},
        {"lines along the axes, on pixel edges and centres", [](QRandomGenerator& r) {
             return Many(r, 300, [](QRandomGenerator& g) {
                 const double x = g.bounded(W * 2) / 2.0, y = g.bounded(H * 2) / 2.0, len = g.bounded(40) / 2.0 - 10;
                 return g.bounded(2) ? TStroke{QPointF(x, y), QPointF(x + len, y)}
                                     : TStroke{QPointF(x, y), QPointF(x, y + len)};
             });
         }},
        {"lines of no length or almost none", [](QRandomGenerator& r) {
             return Many(r, 200, [](QRandomGenerator& g) {
                 const QPointF a = Near(g, 1);
                 return TStroke{a, a + QPointF(g.bounded(2) ? 0 : 1e-13, 0)};
             });
         }},
        {"lines from far off the image", [](QRandomGenerator& r) {
             return Many(r, 200, [](QRandomGenerator& g) {
                 return TStroke{Near(g, 1e6), Near(g, 10)};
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
                     s.push_back({c + radius * QPointF(std::cos(a0), std::sin(a0)),
                                  c + radius * QPointF(std::cos(a1), std::sin(a1)), Colour(r)});
                 }
             }
             return s;
         }},
    };
    return cases;
}

} // namespace

// Every pixel as the painter lights it, in the whole image and in bands of it (a line crossing a
// band's edge lights in each band just its own rows of the whole image's pixels).
TEST(CadHairLineTest, LinesLightThePaintersPixelsInTheWholeImageAndInBands)
{
    const std::vector<QRect> clips = {QRect(0, 0, W, H), QRect(0, 0, W, 7), QRect(0, 7, W, 30), QRect(0, 37, W, 59),
                                      QRect(13, 20, 50, 41)};
    for (const TCase& c : Cases()) {
        for (quint32 seed = 1; seed <= 3; ++seed) {
            QRandomGenerator rng(seed);
            const std::vector<TStroke> strokes = c.Make(rng);
            QImage whole = ByPainter(strokes, clips[0]);
            EXPECT_GT(Differing(whole, Blank()), 0) << c.Name;
            for (const QRect& clip : clips)
                EXPECT_EQ(Differing(ByPainter(strokes, clip), ByHairLines(strokes, clip)), 0)
                    << c.Name << ", seed " << seed << ", clip " << clip.y() << "+" << clip.height();
        }
    }
}

TEST(CadHairLineTest, LinesWithAPointNotFiniteDrawNothing)
{
    QImage image = Blank();
    TsgHairLines lines(reinterpret_cast<quint32*>(image.bits()), image.bytesPerLine() / 4, W, H, image.rect());
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    for (const QLineF& l : {QLineF(nan, 0, 5, 5), QLineF(1, 1, inf, 5), QLineF(-inf, 3, 4, nan), QLineF(nan, nan, nan, nan)})
        lines.Line(l.p1(), l.p2(), 0xFFFFFFFFu);
    EXPECT_EQ(Differing(image, Blank()), 0);
}
