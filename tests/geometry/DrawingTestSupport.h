#pragma once
// Pixel helpers for the drawing tests.
#include "BusiModel/geometry/unBitmap32.h"
#include <QRect>
#include <functional>
#include <gtest/gtest.h>

namespace drawtest {

constexpr TColor32 kWhite = 0xFFFFFFFF;

inline TBitmap32 WhiteBuffer(int w, int h)
{
    TBitmap32 b(w, h);
    b.Clear(kWhite);
    return b;
}

// Bounding box of the pixels that differ from the background (null when none).
inline QRect InkBox(const TBitmap32& b, TColor32 background = kWhite)
{
    int l = b.Width(), t = b.Height(), r = -1, btm = -1;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.Pixel(x, y) != background) {
                l = std::min(l, x);
                t = std::min(t, y);
                r = std::max(r, x);
                btm = std::max(btm, y);
            }
    return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, btm));
}

inline int CountPixels(const TBitmap32& b, const std::function<bool(TColor32)>& pred)
{
    int n = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            n += pred(b.Pixel(x, y)) ? 1 : 0;
    return n;
}

inline int CountInk(const TBitmap32& b, TColor32 background = kWhite)
{
    return CountPixels(b, [&](TColor32 c) { return c != background; });
}

// ADraw on a white buffer with each pixel kernel the processor has, whole and in views of
// ARowsPerView rows, gives the pixels of the scalar kernel drawing the whole buffer (which must
// ink more than AMinInk pixels). The widest kernel is allowed again afterwards.
inline void ExpectSamePixelsWithEveryKernel(
    int AWidth, int AHeight, int ARowsPerView, int AMinInk, const std::function<void(TBitmap32&)>& ADraw)
{
    const TPixelKernel widest = PixelKernel();
    LimitPixelKernel(pkScalar);
    TBitmap32 reference = WhiteBuffer(AWidth, AHeight);
    ADraw(reference);
    EXPECT_GT(CountInk(reference), AMinInk);
    for (int k = pkScalar; k <= widest; ++k) {
        SCOPED_TRACE(k);
        LimitPixelKernel(TPixelKernel(k));
        ASSERT_EQ(PixelKernel(), k);
        TBitmap32 whole = WhiteBuffer(AWidth, AHeight), rows = WhiteBuffer(AWidth, AHeight);
        ADraw(whole);
        for (int r = 0; r < AHeight; r += ARowsPerView) {
            TBitmap32 view = TBitmap32::View(rows, { 0, r, AWidth, r + ARowsPerView });
            ADraw(view);
        }
        EXPECT_EQ(whole.Image(), reference.Image());
        EXPECT_EQ(rows.Image(), reference.Image());
    }
    LimitPixelKernel(pkAvx512);
    EXPECT_EQ(PixelKernel(), widest);
}

}
