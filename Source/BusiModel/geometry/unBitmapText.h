#pragma once
// Text, labels, thick lines and rotation on the drawing buffer and on painter canvases.
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include <cmath>
#include <memory>
#include <vector>

class QPainter;

// Every "&" doubled, so that the rectangle text drawing shows it as it is.
QString DoubleAmpersands(const QString& Text);
// Measures Text, cut at CR LF, in the bitmap's font; answers the number of lines.
int GetMultiLineTextSize(const TBitmap32& Bitmap, const QString& Text, int& Height, int& Width);
// Flags: DT_LEFT, DT_CENTER, DT_RIGHT, DT_WORDBREAK ...
void DrawTextInRect(TBitmap32& Bitmap, const TRect& Rect, quint32 Flags, const QString& Text);
// One line with its baseline turned by Angle degrees counter-clockwise on screen.
void TextOutRotated(TBitmap32& Bitmap, int X, int Y, double Angle, const QString& Text);
void TextOutRotatedLines(
    TBitmap32& Bitmap, int X, int Y, double Angle, double TotalHeight, const QString& Text, double Offset);
// Direction from point 1 to point 2 in degrees in [0, 360), counter-clockwise on screen.
double LineAngleDegrees(double X1, double Y1, double X2, double Y2);
// A label turned to follow the line from APoint1 to APoint2 (drawing units), at its start, end
// or middle (AKind 0, 1, 2; other kinds at the drawing origin), shifted by the offsets (pixels) along and
// across the line.
void DrawTextAlongLine(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
    double CurOffsetY, double Magnification, const TGPointF& APoint1, const TGPointF& APoint2,
    const QString& AText, int AFontSize, TColor AFontColor, const QString& AFontName, int AKind,
    double AOffsetAlong, double AOffsetAcross);
// A label of DrawTextAlongLine laid out once, to be drawn into any band of the buffer by
// several threads at once (drawing only reads it).
struct TTextAlongLine {
    // The buffer rows the label may paint: first, beside its font, for the band that passes
    // over the label.
    double Top = HUGE_VAL, Bottom = -HUGE_VAL;
    TFont32 Font;
    // A level label is set in its rectangle; otherwise each line is turned (its characters laid
    // out, unless its angle comes to nothing once cut to tenths of a degree).
    bool InRect = false;
    TRect Rect;
    quint32 Flags = 0;
    QString Text;
    struct TLine {
        int X = 0, Y = 0;
        double Angle = 0;
        QString Text;
        QFont LineFont;
        TGlyphRun Run; // placed from (X, Y)
    };
    std::vector<TLine> Lines;
    // What the next layout of the same text in the same font keeps: the measures, and the
    // characters of the lines at the same angles when both were laid out without a clip.
    QString Source;
    int Width = -1, Height = -1;
    bool Whole = false;
    // The rest of what a whole label was laid out from: the same again (a redraw where the
    // label has not changed) keeps the label as it is, its characters merged from then on
    // (TBitmap32::MergeGlyphRun).
    struct TPlace {
        double OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification;
        double X1, Y1, X2, Y2;
        int Kind;
        double OffsetAlong, OffsetAcross;
        TColor Color;
        bool operator==(const TPlace&) const = default;
    };
    TPlace Place {};
};
// The label that DrawTextAlongLine draws with these arguments, laid out into ALabel, which
// keeps what it can of the label laid out there before (whatever it was): characters whose box
// misses AClip (the clip of the buffer it is drawn into; null for any band) are left out.
void LayoutTextAlongLine(double OriOffsetX, double OriOffsetY, double CurOffsetX, double CurOffsetY,
    double Magnification, const TGPointF& APoint1, const TGPointF& APoint2, const QString& AText, int AFontSize,
    TColor AFontColor, const QString& AFontName, int AKind, double AOffsetAlong, double AOffsetAcross,
    const TRect* AClip, TTextAlongLine& ALabel);
// The label laid out again as it was (a redraw where it has not changed): its characters are
// worth merging now (TBitmap32::MergeGlyphRun), as a label laid out for one redraw only would
// not repay it. Answers whether every line of it is merged now (or has no characters): one
// that was not stays as it was when all merged runs together hold as much as they may.
bool MergeTextAlongLine(TTextAlongLine& ALabel);
// The laid-out label drawn as DrawTextAlongLine draws it (the buffer's font set alike).
void DrawTextAlongLine(TBitmap32& Buffer, const TTextAlongLine& ALabel);
// Asks for what drawing the label reads, a while before it is drawn: its lines (AClip null),
// or, once those are at hand, their characters' coverage within the rows of AClip.
void PrefetchTextAlongLine(const TTextAlongLine& ALabel, const TRect* AClip);
// Widens [ATop, ABottom] to the buffer rows that DrawTextAlongLine (or DrawTextAtLineMiddle) with
// these arguments may paint, glyph overshoot included: what a band redraw needs of a label.
void TextAlongLineRows(double OriOffsetY, double CurOffsetY, double Magnification, const TGPointF& APoint1,
    const TGPointF& APoint2, const QString& AText, int AFontSize, const QString& AFontName, int AKind,
    double AOffsetAlong, double AOffsetAcross, double& ATop, double& ABottom);
// A horizontal label beside the middle of the line.
void DrawTextAtLineMiddle(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
    double CurOffsetY, double Magnification, const TGPointF& APoint1, const TGPointF& APoint2,
    const QString& AText, int AFontSize, TColor AFontColor, const QString& AFontName, int AKind,
    double AOffsetAlong, double AOffsetAcross);
// A translucent thick line; AColor is a Windows colour, AAlpha is clamped to 0..255.
void DrawThickLine(TBitmap32& Buffer, double X1, double Y1, double X2, double Y2, double ALineWidth,
    TColor AColor, int AAlpha);
// Text is replaced by DoubleAmpersands(Text) before the canvas draws it.
void CanvasTextRect(QPainter& Canvas, TRect& Rect, QString& Text, quint32 TextFormat);
void CanvasTextOut(QPainter& Canvas, int X, int Y, const QString& Text);
// Source turned by Angle radians (counter-clockwise on screen) about its centre, in a new
// bitmap sized to the turned bounds, in blend draw mode.
std::unique_ptr<TBitmap32> RotateBitmap32(const TBitmap32& Source, double Angle);
double DrawingToBufferX(double X, double OriOffsetX, double CurOffsetX, double Magnification, double HScale);
double DrawingToBufferY(double Y, double OriOffsetY, double CurOffsetY, double Magnification, double VScale);
