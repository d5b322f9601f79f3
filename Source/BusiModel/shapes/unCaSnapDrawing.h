#pragma once
// Snap marks: the small symbol, leader and caption that the drawing view shows at the point
// the cursor snapped to. Snap routines name the kind of mark by its class name, and the page
// creates the mark through TCaSnapDrawFactory.
#include "BusiModel/foundation/unClassRegistry.h"
#include "BusiModel/geometry/unBitmap32.h"

class TCaBaseSnapDrawing : public TObject {
    CA_CLASS(TCaBaseSnapDrawing, TObject)
public:
    // Draws the mark centred on APoint (buffer pixels), sets the caption and the anchor of the
    // leader, then draws the leader and caption.
    virtual void DrawToBuffer(TBitmap32& Buffer, const TFloatPoint& APoint, TColor32 FillColor) = 0;
    // Nothing unless IsShowSnapHint: a red leader from the anchor, up and to the right, and
    // the caption at its end.
    virtual void DrawLabelToBuffer(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
        double CurOffsetY, double Magnification, double HScale, double VScale);

    const QString& GetvLabel() const { return FLabel; }
    void SetvLabel(const QString& Value) { FLabel = Value; }
    double GetSnapX() const { return FX; }
    void SetSnapX(double Value) { FX = Value; }
    double GetSnapY() const { return FY; }
    void SetSnapY(double Value) { FY = Value; }
    bool GetIsShowSnapHint() const { return FIsShowSnapHint; }
    void SetIsShowSnapHint(bool Value) { FIsShowSnapHint = Value; }

protected:
    QString FLabel;
    double FX = 0;
    double FY = 0;
    bool FIsShowSnapHint = false;
};

using TCaSnapDrawingClass = const TClassRef*;

// The mark classes by class name; keys are the names in upper case.
class TCaSnapDrawFactory : public TClassRegistry<TCaBaseSnapDrawing> {
public:
    static TCaSnapDrawFactory& GetInstance();
    QString GetKey(const QString& AName) const { return GetClassKey(AName); }
    // A new mark of the registered class; none for an unknown or empty name. The caller owns it.
    std::unique_ptr<TCaBaseSnapDrawing> CreateSnapDrawingByName(const QString& AClassName) const
    {
        return CreateByName(AClassName);
    }
};
