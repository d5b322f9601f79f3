/*
 * Checks a mask that turns polygon outlines into the covered fraction of each pixel, from 0 to 1.
 * The helper keeps the order of calls: Begin sets the window, edges or whole polygons are added,
 * Resolve applies the fill rule, and At is read after that. Results are compared with areas worked
 * out by hand and with Qt's own anti-aliased painting.
 */
#include "BusiModel/geometry/unCoverageMask.h"
#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Each polygon is a flat list x0, y0, x1, y1 and so on, hence n is half its length. Its
// coordinates are absolute, while At counts from the corner (l, t).
TCoverageMask Mask(int l, int t, int w, int h, const std::vector<std::vector<double>>& polys, bool evenOdd,
    bool positive = false)
{
    TCoverageMask m;
    m.Begin(l, t, w, h);
    for (const auto& p : polys) {
        const int n = int(p.size() / 2);
        if (positive) {
            m.AddPositivePolygon(p.data(), n);
        } else {
            for (int i = 0; i < n; ++i) {
                // The modulo closes the outline: with four points, the last edge runs from point 3
                // back to point 0.
                const int j = (i + 1) % n;
                m.AddEdge(p[2 * i], p[2 * i + 1], p[2 * j], p[2 * j + 1]);
            }
        }
    }
    m.Resolve(evenOdd);
    return m;
}

} // namespace

TEST(CoverageMask, CoverageIsTheAreaOfEachPixelInside)
{
    // Rectangle (10.25, 10.5)-(20.75, 30.25) on a mask that starts at (5, 5).
    const TCoverageMask m
        = Mask(5, 5, 30, 40, { { 10.25, 10.5, 20.75, 10.5, 20.75, 30.25, 10.25, 30.25 } }, true);
    // Takes absolute pixels: at(15, 20) reads At(10, 15).
    auto at = [&](int x, int y) { return m.At(x - 5, y - 5); };
    EXPECT_NEAR(at(15, 20), 1, 1e-6);
    // Pixel column 10 reaches from 10 to 11 and the shape starts at 10.25, which leaves 0.75.
    EXPECT_NEAR(at(10, 20), 0.75, 1e-6);
    EXPECT_NEAR(at(20, 20), 0.75, 1e-6);
    EXPECT_NEAR(at(15, 10), 0.5, 1e-6);
    EXPECT_NEAR(at(15, 30), 0.25, 1e-6);
    // In a corner both fractions multiply: 0.75 x 0.5 = 0.375 here, and 0.75 x 0.25 = 0.1875 at
    // the opposite one.
    EXPECT_NEAR(at(10, 10), 0.375, 1e-6);
    EXPECT_NEAR(at(20, 30), 0.1875, 1e-6);
    EXPECT_NEAR(at(9, 20), 0, 1e-6);
    EXPECT_NEAR(at(21, 20), 0, 1e-6);
    EXPECT_NEAR(at(15, 31), 0, 1e-6);

    // A diagonal cuts the pixels it crosses in half.
    const TCoverageMask tri = Mask(0, 0, 12, 12, { { 0, 0, 10, 0, 0, 10 } }, true);
    for (int i = 0; i < 10; ++i) {
        // The slanted side is x + y = 10. Over pixel (i, 9 - i) the sum runs from 9 to 11, so the
        // line halves it; one row up it ends at 10, which is fully inside.
        EXPECT_NEAR(tri.At(i, 9 - i), 0.5, 1e-6) << i;
        // At i = 9 the row 8 - i would be -1, outside the mask.
        if (i < 9) {
            EXPECT_NEAR(tri.At(i, 8 - i), 1, 1e-6) << i;
        }
        EXPECT_NEAR(tri.At(i, 10 - i), 0, 1e-6) << i;
    }
}

TEST(CoverageMask, FillRulesAndOrientation)
{
    const std::vector<double> outer { 0, 0, 20, 0, 20, 20, 0, 20 };
    const std::vector<double> inner { 5, 5, 15, 5, 15, 15, 5, 15 }; // same direction as outer
    const TCoverageMask evenOdd = Mask(0, 0, 20, 20, { outer, inner }, true);
    // Pixel (10, 10) lies in both squares: two outlines around it are even, hence outside, while a
    // winding number of 2 is not zero, hence inside.
    EXPECT_NEAR(evenOdd.At(10, 10), 0, 1e-6);
    EXPECT_NEAR(evenOdd.At(2, 10), 1, 1e-6);
    const TCoverageMask nonZero = Mask(0, 0, 20, 20, { outer, inner }, false);
    EXPECT_NEAR(nonZero.At(10, 10), 1, 1e-6);
    // Shapes turned positive add up to their union whatever their own direction.
    const std::vector<double> a { 0, 0, 12, 0, 12, 12, 0, 12 };
    const std::vector<double> b { 20, 8, 8, 8, 8, 20, 20, 20 }; // drawn the other way round
    const TCoverageMask uni = Mask(0, 0, 20, 20, { a, b }, false, true);
    // With their own directions kept, the windings of a and b would cancel to 0 in the overlap
    // from 8 to 12 and leave a hole.
    EXPECT_NEAR(uni.At(10, 10), 1, 1e-6);
    EXPECT_NEAR(uni.At(2, 2), 1, 1e-6);
    EXPECT_NEAR(uni.At(18, 18), 1, 1e-6);
    EXPECT_NEAR(uni.At(18, 2), 0, 1e-6);
}

TEST(CoverageMask, EdgesFarOutsideAreClippedWithoutLosingCoverage)
{
    // A huge triangle whose edges all lie outside the mask covers it completely.
    const TCoverageMask big = Mask(0, 0, 16, 8, { { -1e9, -1e9, 3e9, -1e9, -1e9, 3e9 } }, true);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_NEAR(big.At(x, y), 1, 1e-5) << x << "," << y;
    // A band that enters from the left and leaves to the right.
    const TCoverageMask band = Mask(0, 0, 16, 8, { { -100, 2, 100, 2, 100, 5, -100, 5 } }, true);
    // The upright sides at x = -100 and x = 100 are out of view, yet rows 2 to 4 must be full from
    // the first column to the last.
    EXPECT_NEAR(band.At(0, 3), 1, 1e-6);
    EXPECT_NEAR(band.At(15, 4), 1, 1e-6);
    EXPECT_NEAR(band.At(7, 1), 0, 1e-6);
    EXPECT_NEAR(band.At(7, 5), 0, 1e-6);
    // Wholly to the right: nothing.
    const TCoverageMask right = Mask(0, 0, 16, 8, { { 20, 0, 30, 0, 30, 8 } }, true);
    EXPECT_NEAR(right.At(15, 7), 0, 1e-6);
}

TEST(CoverageMask, SlopedEdgesAgreeWithTheToolkitRasteriser)
{
    // A thin slanted quadrilateral and a pentagon, compared with the toolkit's anti-aliasing.
    const std::vector<std::vector<double>> shapes {
        { 3.3, 4.1, 57.8, 31.7, 56.2, 35.4, 1.9, 7.6 },
        { 30.5, 2.2, 58.1, 20.7, 47.3, 38.9, 12.6, 36.4, 5.2, 14.8 },
    };
    for (const auto& s : shapes) {
        const TCoverageMask m = Mask(0, 0, 60, 40, { s }, true);
        QImage ref(60, 40, QImage::Format_ARGB32_Premultiplied);
        ref.fill(0);
        {
            // The painter lives in its own block so that painting has ended before the pixels are
            // read.
            QPainter p(&ref);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            QPolygonF poly;
            for (size_t i = 0; i < s.size(); i += 2)
                poly << QPointF(s[i], s[i + 1]);
            p.drawPolygon(poly);
        }
        double sumDiff = 0, sumRef = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) {
                // Black painted on a transparent image leaves the coverage in the alpha channel,
                // 255 meaning a full pixel.
                const double r = qAlpha(ref.pixel(x, y)) / 255.0;
                const double d = std::fabs(m.At(x, y) - r);
                ASSERT_LT(d, 0.2) << x << "," << y;
                sumDiff += d;
                sumRef += r;
            }
        // A single pixel may differ by up to 0.2, but the sum of all differences must stay below
        // 2% of the covered area, which catches a small error repeated along the edges.
        EXPECT_LT(sumDiff / sumRef, 0.02);
    }
}
