#include "Drawing/view/unImgView32.h"
#include <algorithm>

void TImgView32::CanvasInvertLine(QPoint A, QPoint B, int AWidth)
{
    if (FBitmap.Empty() || FBitmap.Width() != ViewportWidth() || FBitmap.Height() != ViewportHeight())
        return;
    QImage& image = FBitmap.Image();
    // A pen of width 4 covers two pixels before the line and one after it.
    const int lo = -(AWidth / 2);
    const int hi = AWidth - AWidth / 2 - 1;
    int left = std::min(A.x(), B.x());
    int right = std::max(A.x(), B.x());
    int top = std::min(A.y(), B.y());
    int bottom = std::max(A.y(), B.y());
    if (A.x() == B.x()) {
        left += lo;
        right += hi;
    } else {
        top += lo;
        bottom += hi;
    }
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, image.width() - 1);
    bottom = std::min(bottom, image.height() - 1);
    for (int y = top; y <= bottom; ++y) {
        auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = left; x <= right; ++x) {
            // Only opaque pixels: inverting a premultiplied translucent one would not be a pixel.
            if ((row[x] >> 24) == 0xFF)
                row[x] ^= 0x00FFFFFFu;
        }
    }
    FCanvasOnly = true;
    repaint(QRect(QPoint(left, top), QPoint(right, bottom)));
    FCanvasOnly = false;
}
