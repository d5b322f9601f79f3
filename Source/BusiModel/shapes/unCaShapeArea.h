#pragma once
// The graphic of area components: a closed polygon whose vertices may carry arcs, drawn as a
// translucent area. It measures area and perimeter in real units and fills itself with evenly
// spaced points for the shadow copies of a template component.
#include "BusiModel/geometry/unCaDigitizerShapeGraphic.h"

class TCaShapeArea : public TCaDigitizerShapeGraphic {
    Q_GADGET
    CA_CLASS(TCaShapeArea, TCaDigitizerShapeGraphic)

public:
    using TCaDigitizerShapeGraphic::TCaDigitizerShapeGraphic;

    // Where a point within 12 pixels of an edge is inserted (after the last vertex for the
    // closing edge); -1 for nowhere.
    int CheckInsertPoint(float APointX, float APointY, float AMagnification) override;
    TCaPointHitState PointHitTest(double APointX, double APointY, double AMagnification) override;
    bool GetExtent(double AMagnification, TCaShapeExtent& AExtent) override;
    bool PtInRegion(double APointX, double APointY, double AMagnification) override;
    void DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                      double CurOffsetX, double CurOffsetY, double Magnification, double HScale, double VScale,
                      bool bDrawOverview) override;
    // The length of every edge, the closing one (to the mouse while drawing) last.
    void DrawDistanceHintToBuffer(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                                  double CurOffsetY, double Magnification, bool bDrawOverview) override;
    // A node of a selected, unlocked area (its selection toggled), else the inside; the answer
    // is kept in PointHitState.
    TCaPointHitState PointHit(double APointX, double APointY, double AMagnification) override;
    TCaPointHitState PointHitShape(double, double, double) override { return phNone; }
    // The closing edge counts.
    int GetSegmentCount() const override { return GetPointCount(); }
    double GetLinearTotal() override;
    double GetArea() override;
    // While drawing the mouse point closes the polygon, unless a node is dragged.
    double GetDrawingArea() override;
    double GetDigitizerValue() override { return GetDrawingArea(); }
    QString GetDigitizerUnit() const override { return GetAreaUnits(); }
    // While drawing: from the last vertex to the mouse, unrounded.
    double GetDrawingDistance() override;
    bool DeletedAfterEndDraw() override { return GetPointCount() < 2; }
    TFloatRect GetShapeRegion() const override;
    // The distinct locations of the vertices joined with ",".
    QString GetShapeLocation() const override;
    bool GetCompRegionShapeList(QStringList& AStrList) override;

    // Adds the first vertex and every point of the lattice anchored there (steps IntervalX,
    // IntervalY in drawing units) that lies in the area; 0. -1 with nothing added for an
    // interval that is not a positive number, or for more than 10000 cells (with a message).
    int CreateWellProportionedPointArray(double IntervalX, double IntervalY, TCaPointList* AOutPointList);
    // -1 inside or on an edge, -2 outside (drawing units).
    int PointInArea(double X, double Y) const;
};

// Registers the area graphic (once).
void RegisterAreaGraphicClasses();
