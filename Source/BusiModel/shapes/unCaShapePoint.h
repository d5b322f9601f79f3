#pragma once
// The graphic of point components (devices and other components counted by number): each
// point is drawn as the component's icon, scaled with the view within limits and turned with
// the point, or as a small octagon in the component's colour. The quantity is the count.
#include "BusiModel/shapes/unCaLabel.h"
#include "BusiModel/geometry/unCaDigitizerShapeGraphic.h"

class TCaShapePoint : public TCaDigitizerShapeGraphic, public ICaPointSymbolGraphic {
    Q_GADGET
    CA_CLASS(TCaShapePoint, TCaDigitizerShapeGraphic)

public:
    using TCaDigitizerShapeGraphic::TCaDigitizerShapeGraphic;

    // A node of a selected, unlocked shape, else the symbol square; changes nothing.
    TCaPointHitState PointHitTest(double APointX, double APointY, double AMagnification) override;
    bool GetExtent(double AMagnification, TCaShapeExtent& AExtent) override;
    bool PtInRegion(double APointX, double APointY, double AMagnification) override;
    void DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                      double CurOffsetX, double CurOffsetY, double Magnification, double HScale, double VScale,
                      bool bDrawOverview) override;
    // As PointHitTest, but a hit node toggles its selection; the answer is kept in PointHitState.
    TCaPointHitState PointHit(double APointX, double APointY, double AMagnification) override;
    TCaPointHitState PointHitShape(double, double, double) override { return phNone; }
    double GetLinearTotal() override { return 0; }
    double GetDrawingLinearTotal() override { return 0; }
    double GetDigitizerValue() override { return GetPointCount(); }
    bool DeletedAfterEndDraw() override { return GetPointCount() == 0; }
    // The named region holding the first point; "-" when there is none.
    QString GetShapeLocation() const override;
    bool GetCompRegionShapeList(QStringList& AStrList) override;

    // The owner component is left out of the quantity summaries.
    bool IsnonSummaryQty() const;
    // Half the side of the symbol in drawing units; 0 without an owner component.
    double GetSideLength(double AMagnification) const override;

    // The scale of component icons at that magnification, kept within the settings' limits.
    static double GetIconZoom(double AMagnification);
    // AIcon scaled by AScale and turned by AAngle, centred on the buffer position (X, Y),
    // unless it lies wholly outside the buffer.
    static void DrawIconAt(TBitmap32& Buffer, const TBitmap32& AIcon, double X, double Y, double AScale,
                           double AAngle);

private:
    // Half the side of the symbol in buffer pixels: half the scaled icon, or PointSize.
    double GetSymbolHalfSize(double AMagnification) const;
    bool HitSymbol(double X, double Y, double AMagnification) const;
    void UpdateInBufferRect(const TRect& ViewPortRect, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                            double CurOffsetY, double Magnification, double HScale, double VScale);
    // Draws the icon at every point; false when the octagons are to be drawn instead.
    bool DrawComponentIcon(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                           double CurOffsetY, double Magnification, double HScale, double VScale,
                           bool bDrawOverview) const;
    void DrawOctagons(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX, double CurOffsetY,
                      double Magnification, double HScale, double VScale, bool bDrawOverview) const;
    // The selection nodes and frame of a selected shape, then the dashed frame of a component
    // left out of the summaries.
    void DrawSelectionMarks(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                            double CurOffsetY, double Magnification, double HScale, double VScale,
                            bool bSelected) const;
    // The square around each point's symbol (widened for a turned symbol), in buffer pixels.
    QList<TRect> SymbolFrames(double OriOffsetX, double OriOffsetY, double CurOffsetX, double CurOffsetY,
                              double Magnification, double HScale, double VScale) const;
    void DrawSpreadMark(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                        double CurOffsetY, double Magnification) const;
    void DrawVerticalSubItemMark(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                                 double CurOffsetY, double Magnification, double HScale, double VScale) const;
};

// Registers the point graphic (once).
void RegisterPointGraphicClasses();
