/*
 * Draws each mark in whole buffer pixels at fixed offsets from the snapped point, and then its
 * caption. The three DrawToBuffer methods differ in their lines and text, and pass the upper right
 * corner of the mark's box to DrawCaption as the anchor. DrawCaption stores label and anchor in
 * the mark, so drawing changes the object.
 */
#include "Drawing/recognition/unCaCadSnapDrawing.h"

namespace {

// The triangle and the square are seen in any colour; the cross keeps the colour's alpha.
TColor32 Opaque(TColor32 c) { return SetAlpha(c, 255); }

// The caption and the anchor of the leader, then the leader, computed in buffer pixels.
void DrawCaption(TCaBaseSnapDrawing& Mark, TBitmap32& Buffer, const QString& Label, int X, int Y)
{
    // These have to be set before DrawLabelToBuffer, which gets neither the text nor the anchor as
    // an argument.
    Mark.SetvLabel(Label);
    Mark.SetSnapX(X);
    Mark.SetSnapY(Y);
    Mark.DrawLabelToBuffer(Buffer, 0, 0, 0, 0, 1, 1, 1);
}

}

void TCaSnapDrawingRect::DrawToBuffer(TBitmap32& Buffer, const TFloatPoint& APoint, TColor32 FillColor)
{
    const double x = APoint.X, y = APoint.Y;
    const TColor32 color = Opaque(FillColor);
    const TRect r{TruncPixel(x - 5), TruncPixel(y - 5), TruncPixel(x + 5), TruncPixel(y + 5)};
    Buffer.FrameRectTS(r, color);
    // One pixel further out on each side than the first frame.
    Buffer.FrameRectTS(TRect{r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1}, color);
    DrawCaption(*this, Buffer, QStringLiteral("构件端点"), r.Right, r.Top);
}

void TCaSnapDrawingfork::DrawToBuffer(TBitmap32& Buffer, const TFloatPoint& APoint, TColor32 FillColor)
{
    const double x = APoint.X, y = APoint.Y;
    const int left = TruncPixel(x - 7), right = TruncPixel(x + 7);
    const int top = TruncPixel(y - 7), bottom = TruncPixel(y + 7);
    Buffer.LineTS(left, top, right, bottom, FillColor);
    Buffer.LineTS(left, bottom, right, top, FillColor);
    DrawCaption(*this, Buffer, QStringLiteral("边吸附点"), right, top);
}

void TCaSnapDrawingCad::DrawToBuffer(TBitmap32& Buffer, const TFloatPoint& APoint, TColor32 FillColor)
{
    const double x = APoint.X, y = APoint.Y;
    const TColor32 color = Opaque(FillColor);
    // Y grows downwards in the buffer, so the smaller Y is the apex.
    const int apexX = TruncPixel(x), apexY = TruncPixel(y - 5);
    const int left = TruncPixel(x - 5), right = TruncPixel(x + 5), base = TruncPixel(y + 5);
    Buffer.LineTS(apexX, apexY, left, base, color);
    Buffer.LineTS(left, base, right, base, color);
    Buffer.LineTS(right, base, apexX, apexY, color);
    DrawCaption(*this, Buffer, QStringLiteral("底图吸附点"), right, apexY);
}
