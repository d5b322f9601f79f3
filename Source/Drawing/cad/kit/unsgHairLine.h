#pragma once
// Aliased one-pixel lines of an opaque colour set straight into the pixels of a 32-bit image,
// lighting the pixels the raster painter lights for a cosmetic solid pen of width 0 and square
// caps (drawLine, drawPolyline) with no transform. Lines are clipped to the whole image first, and
// each run of pixels to the clip rectangle in the run's own steps, so a clip (a band of the image)
// never moves a pixel.
#include <QPointF>
#include <QRect>
#include <QtGlobal>

class TsgHairLines {
public:
    // ABits: the image's first row; AStride: pixels from one row to the next.
    TsgHairLines(quint32* ABits, qsizetype AStride, int AWidth, int AHeight, const QRect& AClip);

    // Walk every pixel of each run and drop those outside the clip one by one, instead of cutting
    // the run to the clip first; the same pixels, the slow way, to check the fast one against.
    void CheckEveryPixel(bool AOn) { FCheckEveryPixel = AOn; }

    // Nothing for a point that is not finite.
    void Line(const QPointF& A, const QPointF& B, quint32 AColor);
    // False (nothing drawn) when a point is not finite: such a line is left to the painter.
    bool Polyline(const QPointF* APoints, qsizetype ACount, quint32 AColor) { return Draw(APoints, ACount, AColor, false); }
    // The same for points the caller knows to lie within AMin..AMax (a curve's reach): when that
    // lies within the image, they need not be looked over first.
    bool Polyline(const QPointF* APoints, qsizetype ACount, quint32 AColor, const QPointF& AMin, const QPointF& AMax)
    {
        return Draw(APoints, ACount, AColor, Inside(AMin.x(), AMin.y()) && Inside(AMax.x(), AMax.y()));
    }

private:
    struct TPixel {
        int X, Y;
    };
    bool Draw(const QPointF* P, qsizetype ACount, quint32 AColor, bool AWithin);
    bool Segment(double X1, double Y1, double X2, double Y2, int ACaps);
    bool Inside(double X, double Y) const { return X >= FMinX && X <= FMaxX && Y >= FMinY && Y <= FMaxY; }
    bool OneSegment(double X1, double Y1, double X2, double Y2, int ACaps);
    bool CutSegment(double X1, double Y1, double X2, double Y2, int ACaps);
    bool Pixels(double X1, double Y1, double X2, double Y2, int ACaps);
    bool Pixels(int X1, int Y1, int X2, int Y2, int ACaps);
    template <bool Vertical>
    bool Run(int M1, int N1, int M2, int N2, int ACaps);
    template <bool Vertical>
    void Fill(int M, int ACount, qint64 N, qint64 AInc);
    static bool ClipAxis(double& A1, double& B1, double& A2, double& B2, double AMin, double AMax, TPixel& ALast);
    void Plot(int X, int Y)
    {
        if (X >= FClip.left() && X <= FClip.right() && Y >= FClip.top() && Y <= FClip.bottom())
            FBits[Y * FStride + X] = FColor;
    }

    quint32* FBits;
    qsizetype FStride;
    QRect FClip;
    double FMinX, FMaxX, FMinY, FMaxY;
    // The clip's size (0 when empty), for one unsigned test a coordinate.
    unsigned FClipWidth, FClipHeight;
    quint32 FColor = 0;
    // The pixel the last run ended at (X < 0: none, no joint to mend), the way it went and
    // whether it stayed within a quarter of a pixel per pixel of its axis.
    TPixel FLast{-1, -1};
    quint8 FLastWay = 0;
    bool FLastStraight = false;
    // Set while working out where a closed line's last run ends: runs light nothing.
    bool FDry = false;
    bool FCheckEveryPixel = false;
};
