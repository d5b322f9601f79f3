/*
 * Draws the leader and caption beside a snap mark and provides the shared mark factory. The leader
 * is laid out in drawing coordinates and converted by toX and toY, while the caption is placed
 * directly in buffer pixels.
 */
#include "BusiModel/shapes/unCaSnapDrawing.h"
#include "BusiModel/geometry/unBitmapText.h"
#include "BusiModel/geometry/unCaBufferDraw.h"
#include <cmath>
#include <numbers>

void TCaBaseSnapDrawing::DrawLabelToBuffer(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
    double CurOffsetX, double CurOffsetY, double Magnification, double HScale, double VScale)
{
    if (!FIsShowSnapHint)
        return;
    constexpr TColor32 leaderColor = 0xFFFF0000;
    TCaBufferDraw draw;
    draw.SetBorderChecked(true);
    draw.SetOverFlowUsedGdiPlusDraw(true);

    Buffer.Font.Size = 12;
    Buffer.Font.Name = QStringLiteral("宋体");
    Buffer.Font.Color = clRed;
    int h = 0, w = 0;
    // The font must be set before this call, since the measured size depends on it.
    GetMultiLineTextSize(Buffer, FLabel, h, w);

    const double ax = std::trunc(FX), ay = std::trunc(FY);
    const double d = 20 / Magnification;
    const double angle = -std::numbers::pi / 3;
    // Dividing by the magnification offsets the zoom. At magnification 2, d is 10, so b lies 5
    // right of and about 8.66 above the anchor, and e another 5 right.
    const double bx = ax + d * std::cos(angle), by = ay + d * std::sin(angle);
    const double ex = bx + 10 / Magnification, ey = by;
    auto toX = [&](double x) { return DrawingToBufferX(x, OriOffsetX, CurOffsetX, Magnification, HScale); };
    auto toY = [&](double y) { return DrawingToBufferY(y, OriOffsetY, CurOffsetY, Magnification, VScale); };
    draw.DrawLine(Buffer, toX(ax), toY(ay), toX(bx), toY(by), leaderColor, leaderColor, 0);
    draw.DrawLine(Buffer, toX(bx), toY(by), toX(ex), toY(ey), leaderColor, leaderColor, 0);

    const int left = TruncPixel(toX(ex) + 1.5);
    // Half the text height is taken off to centre the caption on the leader's end.
    const int top = TruncPixel(toY(ey) - h * 0.5);
    DrawTextInRect(Buffer, TRect{left, top, left + w, top + h}, DT_LEFT, FLabel);
}

TCaSnapDrawFactory& TCaSnapDrawFactory::GetInstance()
{
    static TCaSnapDrawFactory instance;
    return instance;
}
