// Light-weight polylines written by another program (ezdxf): every segment (bulged, wide, closing,
// crossing the band edges, reaching far beyond the view) is drawn where a plain painter draws the
// same segment from the vertices ezdxf reads back.
#include "DxfTestSupport.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "Drawing/cad/kit/unsgCADRender.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace dxftest;

namespace {

constexpr int Width = 400, Height = 300;

struct TVertex {
    double X, Y, StartWidth, EndWidth, Bulge;
};
struct TPolyline {
    bool Closed = false;
    double ConstWidth = 0;
    QList<TVertex> Points;
};

QList<TPolyline> PolylinesOf(const QString& AFile)
{
    QList<TPolyline> out;
    const QJsonArray all = QJsonDocument::fromJson(RunEzdxf({QStringLiteral("polylines"), AFile})).array();
    for (const QJsonValue& v : all) {
        const QJsonObject o = v.toObject();
        TPolyline p;
        p.Closed = o[QStringLiteral("closed")].toBool();
        p.ConstWidth = o[QStringLiteral("const_width")].toDouble();
        for (const QJsonValue& q : o[QStringLiteral("points")].toArray()) {
            const QJsonArray a = q.toArray();
            p.Points.append({a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble(), a[4].toDouble()});
        }
        out.append(p);
    }
    return out;
}

// The segment from A to B with its bulge, as points in drawing units: the chord, or its arc
// stepped finely enough for the pixels of the view.
QList<QPointF> SegmentPoints(const TVertex& A, const TVertex& B, double APixelsPerUnit)
{
    if (A.Bulge == 0)
        return {QPointF(A.X, A.Y), QPointF(B.X, B.Y)};
    const double dx = B.X - A.X, dy = B.Y - A.Y, chord = std::hypot(dx, dy);
    const double angle = 4 * std::atan(A.Bulge);
    const double radius = chord / (2 * std::sin(std::abs(angle) / 2));
    // The centre lies off the chord's middle, to its left for a bulge above 0.
    const double off = (1 - A.Bulge * A.Bulge) / (4 * A.Bulge);
    const double cx = (A.X + B.X) / 2 - dy * off, cy = (A.Y + B.Y) / 2 + dx * off;
    const double start = std::atan2(A.Y - cy, A.X - cx);
    const int steps = int(std::clamp(std::abs(angle) * radius * APixelsPerUnit / 0.5, 16.0, 4e6));
    QList<QPointF> out;
    out.reserve(steps + 1);
    for (int i = 0; i <= steps; ++i) {
        const double t = start + angle * i / steps;
        out.append(QPointF(cx + radius * std::cos(t), cy + radius * std::sin(t)));
    }
    out.last() = QPointF(B.X, B.Y);
    return out;
}

// The part of the line from A to B within the rectangle (Liang-Barsky), in doubles: the painter
// is handed no coordinate far off its device.
bool ClipTo(QPointF& A, QPointF& B, const QRectF& R)
{
    double t0 = 0, t1 = 1;
    const double dx = B.x() - A.x(), dy = B.y() - A.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {A.x() - R.left(), R.right() - A.x(), A.y() - R.top(), R.bottom() - A.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1)
        return false;
    const QPointF a = A;
    A = a + QPointF(dx, dy) * t0;
    B = a + QPointF(dx, dy) * t1;
    return true;
}

// A line through the points drawn by a plain painter, anti-aliased, with a pen of APenWidth pixels
// (0: a hair line), flat ends and mitred joins; AClosed: its end joined to its start.
QImage Reference(const QList<QPointF>& APoints, const QTransform& AMatrix, double APenWidth, bool AClosed = false)
{
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::black);
    pen.setWidthF(APenWidth);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    const QRectF window(-50, -50, Width + 100, Height + 100);
    QPainterPath path;
    for (qsizetype i = 1; i < APoints.size(); ++i) {
        QPointF a = AMatrix.map(APoints[i - 1]), b = AMatrix.map(APoints[i]);
        if (!ClipTo(a, b, window))
            continue;
        if (path.isEmpty() || path.currentPosition() != a)
            path.moveTo(a);
        path.lineTo(b);
    }
    if (AClosed && path.elementCount() == APoints.size())
        path.closeSubpath();
    painter.drawPath(path);
    return image;
}

bool Lit(const TBitmap32& B, int X, int Y, quint32 ABackground)
{
    return X >= 0 && Y >= 0 && X < B.Width() && Y < B.Height() && ((B.Pixel(X, Y) ^ ABackground) & 0xFFFFFF) != 0;
}

bool LitNear(const TBitmap32& B, int X, int Y, quint32 ABackground, int ARadius)
{
    for (int y = Y - ARadius; y <= Y + ARadius; ++y)
        for (int x = X - ARadius; x <= X + ARadius; ++x)
            if (Lit(B, x, y, ABackground))
                return true;
    return false;
}

TEST(CadPolylineSegmentsTest, EverySegmentOfAnotherProgramsPolylinesIsPaintedWhereThePainterPaintsIt)
{
    if (EzdxfPython().isEmpty())
        GTEST_SKIP() << "no ezdxf";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("polylines.dxf"));
    ASSERT_TRUE(EzdxfMake(QStringLiteral("polylines"), file));
    const QList<TPolyline> polylines = PolylinesOf(file);
    ASSERT_EQ(polylines.size(), 18);
    TsgCADdxfImage image;
    ASSERT_NO_THROW(image.LoadFromFile(file));
    ASSERT_EQ(image.Converter()->GetCount(csEntities), polylines.size());

    constexpr double scale = 2;   // pixels a unit
    // Views straight and turned; the turned one shifted by a fraction of a pixel.
    for (const double turn : {0.0, 17.0}) {
        QTransform m;
        m.translate(Width / 2.0 + (turn ? 0.37 : 0), Height / 2.0 + (turn ? 0.61 : 0));
        m.rotate(turn);
        m.scale(scale, -scale);
        m.translate(-100, -75);
        image.DrawMatrix = m;
        for (const int bands : {1, 7, 16}) {
            TBitmap32 buffer(Width, Height);
            image.DrawToBuffer(buffer, bands);
            const quint32 background = image.BackgroundColor;
            QImage everything(Width, Height, QImage::Format_ARGB32_Premultiplied);
            everything.fill(Qt::transparent);
            for (qsizetype p = 0; p < polylines.size(); ++p) {
                const TPolyline& poly = polylines[p];
                const qsizetype n = poly.Points.size();
                const qsizetype segments = poly.Closed ? n : n - 1;
                QList<QPointF> whole;
                double widest = poly.ConstWidth;
                for (qsizetype s = 0; s < segments; ++s) {
                    const TVertex& a = poly.Points[s];
                    const TVertex& b = poly.Points[(s + 1) % n];
                    const QList<QPointF> points = SegmentPoints(a, b, scale);
                    // Whatever the pen, the segment's middle line is painted, pixel for pixel
                    // within a pixel of the painter's.
                    const QImage hair = Reference(points, m, 0);
                    int core = 0, missed = 0;
                    for (int y = 0; y < Height; ++y)
                        for (int x = 0; x < Width; ++x)
                            if (qAlpha(hair.pixel(x, y)) >= 128) {
                                ++core;
                                missed += !LitNear(buffer, x, y, background, 1);
                            }
                    EXPECT_LE(missed, std::max(2, core / 50))
                        << "polyline " << p << ", segment " << s << " of " << segments << ": " << missed << " of "
                        << core << " pixels not painted, turn " << turn << ", " << bands << " bands";
                    whole += s ? points.mid(1) : points;
                    widest = std::max({widest, a.StartWidth, a.EndWidth});
                }
                // What the polyline's widest pen covers, joins included, for the test the other way.
                QPainter(&everything).drawImage(0, 0, Reference(whole, m, std::max(widest * scale, 1.0), poly.Closed));
            }
            // Nothing painted away from every segment.
            int stray = 0;
            QPoint firstStray;
            for (int y = 0; y < Height; ++y)
                for (int x = 0; x < Width; ++x) {
                    if (!Lit(buffer, x, y, background))
                        continue;
                    bool near = false;
                    for (int v = y - 2; v <= y + 2 && !near; ++v)
                        for (int u = x - 2; u <= x + 2 && !near; ++u)
                            near = u >= 0 && v >= 0 && u < Width && v < Height && qAlpha(everything.pixel(u, v)) > 0;
                    if (!near && !stray++)
                        firstStray = QPoint(x, y);
                }
            EXPECT_EQ(stray, 0) << "turn " << turn << ", " << bands << " bands, the first at " << firstStray.x()
                                << ", " << firstStray.y();
        }
    }
}

} // namespace
