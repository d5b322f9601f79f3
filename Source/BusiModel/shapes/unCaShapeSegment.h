#pragma once
// The graphic of segment components: one straight segment of exactly two points, measured
// like a line and drawn with its own transparency. Placing the second point ends drawing.
#include "BusiModel/geometry/unCaDigitizerShapeGraphic.h"

class TCaShapeSegment : public TCaDigitizerShapeGraphic {
    Q_GADGET
    CA_CLASS(TCaShapeSegment, TCaDigitizerShapeGraphic)

public:
    using TCaDigitizerShapeGraphic::TCaDigitizerShapeGraphic;

    // -1 and nothing added on a complete segment; with two points drawing ends (the
    // selection stays).
    int AddPoint(double X, double Y, TCaPointClass APointType) override;
    int CheckInsertPoint(float APointX, float APointY, float AMagnification) override;
    TCaPointHitState PointHitTest(double APointX, double APointY, double AMagnification) override;
    bool GetExtent(double AMagnification, TCaShapeExtent& AExtent) override;
    // The length labels and the star mark.
    void GetDrawRows(double OriOffsetY, double CurOffsetY, double Magnification, double& ATop,
                     double& ABottom) const override;
    bool PtInRegion(double APointX, double APointY, double AMagnification) override;
    // Drawn only when an end lies in the view port.
    void DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                      double CurOffsetX, double CurOffsetY, double Magnification, double HScale, double VScale,
                      bool bDrawOverview) override;
    void DrawDistanceHintToBuffer(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                                  double CurOffsetY, double Magnification, bool bDrawOverview) override;
    // Records PointHitState: a node of a selected, unlocked segment, else the segment.
    TCaPointHitState PointHit(double APointX, double APointY, double AMagnification) override;
    // A node (toggling its selection), else the segment.
    TCaPointHitState PointHitShape(double APointX, double APointY, double AMagnification) override;
    int GetSegmentCount() const override;
    double GetLinearTotal() override;
    double GetDrawingLinearTotal() override;
    double GetDigitizerValue() override { return GetDrawingLinearTotal(); }
    QString GetDigitizerUnit() const override { return GetLengthUnits(); }
    double GetDrawingDistance() override;
    bool DeletedAfterEndDraw() override { return GetPointCount() < 2; }
    bool GetCompRegionShapeList(QStringList& AStrList) override;

private:
    bool HitSegment(double APointX, double APointY, double AMagnification) const;
    bool IsShowLineHint() const;
    // An end of the segment lies in the view port.
    bool CheckInBufferRect(const TRect& ViewPortRect, const TArrayGPointF& APoints) const;
};

// Registers the segment graphic (once).
void RegisterSegmentGraphicClasses();
