#pragma once
// The three marks of snapped points: a component's end point, a point on an edge and a point
// of the CAD drawing under the page.
#include "BusiModel/shapes/unCaSnapDrawing.h"

// Two nested square frames, 10 and 12 pixels: an end point of a drawn component.
class TCaSnapDrawingRect : public TCaBaseSnapDrawing {
    CA_CLASS(TCaSnapDrawingRect, TCaBaseSnapDrawing)
public:
    void DrawToBuffer(TBitmap32& Buffer, const TFloatPoint& APoint, TColor32 FillColor) override;
};

// A cross of two diagonals, 14 pixels: the nearest point of an edge of a drawn line.
class TCaSnapDrawingfork : public TCaBaseSnapDrawing {
    CA_CLASS(TCaSnapDrawingfork, TCaBaseSnapDrawing)
public:
    void DrawToBuffer(TBitmap32& Buffer, const TFloatPoint& APoint, TColor32 FillColor) override;
};

// A triangle, apex up, 10 pixels: a point of the CAD drawing.
class TCaSnapDrawingCad : public TCaBaseSnapDrawing {
    CA_CLASS(TCaSnapDrawingCad, TCaBaseSnapDrawing)
public:
    void DrawToBuffer(TBitmap32& Buffer, const TFloatPoint& APoint, TColor32 FillColor) override;
};
