#pragma once
// Buffered drawing of areas and lines onto the drawing buffer, through one of two back ends.
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/foundation/unObject.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include <memory>

class QPainter;

// Back end of the buffered drawer.
class TCaBaseDraw : public TObject {
    CA_CLASS(TCaBaseDraw, TObject)
public:
    virtual void DrawArea(TBitmap32& Buffer, const TArrayGPointF& ADrawPolygon, int ADrawPointCount,
        TColor32 OutlineColor, TColor32 FillColor)
        = 0;
    virtual void DrawAreaEdge(
        TBitmap32& Buffer, const TArrayGPointF& ADrawPolygon, int ADrawPointCount, TColor32 OutlineColor)
        = 0;
    virtual void DrawAreaFill(
        TBitmap32& Buffer, const TArrayGPointF& ADrawPolygon, int ADrawPointCount, TColor32 FillColor)
        = 0;
    virtual void DrawLine(TBitmap32& Buffer, double X1, double Y1, double X2, double Y2, TColor32 ALineColor)
        = 0;
    // ADrawPolygon holds rings; ADrawPointCount is the total number of their points.
    virtual void DrawPolyArea(TBitmap32& Buffer, const TGPolyPolygonF& ADrawPolygon, int ADrawPointCount,
        TColor32 OutlineColor, TColor32 FillColor)
        = 0;
    // The band of AWidth around the line, ABand its corners (LineToRectPoints): an area.
    virtual void DrawBand(TBitmap32& Buffer, double X1, double Y1, double X2, double Y2, double AWidth,
        const TArrayGPointF& ABand, TColor32 OutlineColor, TColor32 FillColor);

protected:
    // The two brushes of an anti-aliased path: a solid fill and a one-pixel stroke, each with
    // the red, green and blue of its colour and its alpha clamped to 0..255.
    struct TPathCanvas {
        TColor32 Fill;
        TColor32 Stroke;
    };
    static TPathCanvas CreatePathCanvas(
        TColor32 OutlineColor, TColor32 FillColor, int FillAlpha, int StrokeAlpha);
};

// Anti-aliased paths; the outline takes the fill's alpha.
class TCaGr32Draw : public TCaBaseDraw {
    CA_CLASS(TCaGr32Draw, TCaBaseDraw)
public:
    void DrawArea(TBitmap32& Buffer, const TArrayGPointF& ADrawPolygon, int ADrawPointCount,
        TColor32 OutlineColor, TColor32 FillColor) override;
    void DrawAreaEdge(TBitmap32& Buffer, const TArrayGPointF& ADrawPolygon, int ADrawPointCount,
        TColor32 OutlineColor) override;
    void DrawAreaFill(TBitmap32& Buffer, const TArrayGPointF& ADrawPolygon, int ADrawPointCount,
        TColor32 FillColor) override;
    void DrawLine(
        TBitmap32& Buffer, double X1, double Y1, double X2, double Y2, TColor32 ALineColor) override;
    void DrawPolyArea(TBitmap32& Buffer, const TGPolyPolygonF& ADrawPolygon, int ADrawPointCount,
        TColor32 OutlineColor, TColor32 FillColor) override;
    // The same pixels as the band's area, computed from the band's own geometry.
    void DrawBand(TBitmap32& Buffer, double X1, double Y1, double X2, double Y2, double AWidth,
        const TArrayGPointF& ABand, TColor32 OutlineColor, TColor32 FillColor) override;
};

// Aliased drawing with brush and pen in their own colours; holes by the alternate rule.
class TCaGdipDraw : public TCaBaseDraw {
    CA_CLASS(TCaGdipDraw, TCaBaseDraw)
public:
    void DrawArea(TBitmap32& Buffer, const TArrayGPointF& ADrawPolygon, int ADrawPointCount,
        TColor32 OutlineColor, TColor32 FillColor) override;
    void DrawAreaEdge(TBitmap32& Buffer, const TArrayGPointF& ADrawPolygon, int ADrawPointCount,
        TColor32 OutlineColor) override;
    void DrawAreaFill(TBitmap32& Buffer, const TArrayGPointF& ADrawPolygon, int ADrawPointCount,
        TColor32 FillColor) override;
    void DrawLine(
        TBitmap32& Buffer, double X1, double Y1, double X2, double Y2, TColor32 ALineColor) override;
    void DrawPolyArea(TBitmap32& Buffer, const TGPolyPolygonF& ADrawPolygon, int ADrawPointCount,
        TColor32 OutlineColor, TColor32 FillColor) override;
};

class TCaOuter : public TObject {
public:
    // APolygon offset outwards by ADis; ANewPolygon gets APointCount points.
    static void OuterPolygon(
        const TArrayGPointF& APolygon, int APointCount, double ADis, TArrayGPointF& ANewPolygon);

private:
    static TGLineSeg OffsetPolygonEdge(const TGPointF& P1, const TGPointF& P2, double ADis, bool Positive);
    // Meeting point of the lines of two offset edges; the end of the first when parallel.
    static TGPointF OffsetEdgesIntersection(const TGLineSeg& Edge1, const TGLineSeg& Edge2);
};

class TCaBufferDraw : public TObject {
public:
    TCaBufferDraw() = default;
    ~TCaBufferDraw() override;

    bool OverFlowUsedGdiPlusDraw() const { return FOverFlowUsedGdiPlusDraw; }
    void SetOverFlowUsedGdiPlusDraw(bool Value) { FOverFlowUsedGdiPlusDraw = Value; }
    bool BorderChecked() const { return FBorderChecked; }
    void SetBorderChecked(bool Value) { FBorderChecked = Value; }
    // The back end of the last drawing call, none before the first.
    TCaBaseDraw* BaseDraw() const { return FBaseDraw.get(); }

    void DrawArea(TBitmap32& Buffer, const TArrayGPointF& ADrawPolygon, int ADrawPointCount,
        TColor32 OutlineColor, TColor32 FillColor);
    void DrawAreaEdge(
        TBitmap32& Buffer, const TArrayGPointF& ADrawPolygon, int ADrawPointCount, TColor32 OutlineColor);
    void DrawAreaFill(
        TBitmap32& Buffer, const TArrayGPointF& ADrawPolygon, int ADrawPointCount, TColor32 FillColor);
    void DrawPolyArea(TBitmap32& Buffer, const TGPolyPolygonF& ADrawPolygon, int ADrawPointCount,
        TColor32 OutlineColor, TColor32 FillColor);
    // A width <= 0 draws a one-pixel line in OutlineColor; otherwise a band of that width.
    void DrawLine(TBitmap32& Buffer, double X1, double Y1, double X2, double Y2, TColor32 OutlineColor,
        TColor32 FillColor, double ALineWidth);
    // Four pixels of ALineColor, then four of ABackColor, repeatedly.
    void DrawDashLine(TBitmap32& Buffer, double X1, double Y1, double X2, double Y2, TColor32 ALineColor,
        TColor32 ABackColor);
    // Successive pixels take the successive colours of ALineColors.
    void DrawDashLine(
        TBitmap32& Buffer, double X1, double Y1, double X2, double Y2, const QList<TColor32>& ALineColors);
    // The two long sides of the band of that width around the line.
    void DrawLineFrame(TBitmap32& Buffer, double X1, double Y1, double X2, double Y2, TColor32 ALineColor,
        double ALineWidth);

    static void OuterPolygon(
        const TArrayGPointF& APolygon, int APointCount, double ADis, TArrayGPointF& ANewPolygon);
    static bool NeedDrawPoint(const TBitmap32& Buffer, double X1, double Y1, double APointLength);
    static bool NeedDrawArea(const TBitmap32& Buffer, const TArrayGPointF& ADrawPolygon, int ADrawPointCount);
    static bool NeedDrawLine(
        const TBitmap32& Buffer, double X1, double Y1, double X2, double Y2, double AThickness);

private:
    void SelectBackEnd(bool UseGdiPlus);
    static bool IsPolygonOverflow(const TArrayGPointF& Points, int Count);
    // Whether a line between rows Y1 and Y2, drawn AHalfWidth to either side of its course,
    // stays clear of the rows of the buffer's clip rectangle (a band of a redraw draws only
    // there, and most lines of a page miss most bands).
    static bool MissesClipRows(const TBitmap32& Buffer, double Y1, double Y2, double AHalfWidth);
    // Pulls far-off line ends in along the line to just outside the buffer enlarged by
    // 2 * AMargin, by whole multiples of AStep so that a dash pattern keeps its phase.
    static void ClipLineEnds(
        const TBitmap32& Buffer, double& X1, double& Y1, double& X2, double& Y2, double AMargin, int AStep);

    bool FOverFlowUsedGdiPlusDraw = false;
    bool FBorderChecked = true;
    std::unique_ptr<TCaBaseDraw> FBaseDraw;
    bool FBaseDrawIsGdip = false;
};
