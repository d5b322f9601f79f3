#pragma once
// The contract of everything drawn on a blueprint page: editing, hit tests, snapping,
// drawing into the drawing buffer and rescaling, the link to the blueprint and the notice to
// the owner before a shape is deleted.
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/geometry/unCaPreparedDraw.h"
#include <algorithm>
#include <array>
#include <memory>

struct ICaBluePrint;

// What lies under a position.
enum TCaPointHitState : quint8 { phNone, phPoint, phShape, phLine, phLabel };

enum TCaShapeState : quint8 { csNone, csDrawing };

// Where a shape can be hit or found in view: a box in drawing units grown on every side by
// Pixels screen pixels.
struct TCaShapeExtent {
    double Left = 0;
    double Top = 0;
    double Right = -1;
    double Bottom = -1;
    double Pixels = 0;

    bool IsEmpty() const { return Right < Left || Bottom < Top; }
    void Include(double X, double Y)
    {
        if (IsEmpty()) {
            Left = Right = X;
            Top = Bottom = Y;
            return;
        }
        Left = std::min(Left, X);
        Right = std::max(Right, X);
        Top = std::min(Top, Y);
        Bottom = std::max(Bottom, Y);
    }
};

// The owner that wants to hear about its shapes (the blueprint).
struct ICaBaseShapeListener {
    virtual ~ICaBaseShapeListener() = default;
    // The shape is about to be deleted from its list.
    virtual void BaseShapeBeforeDelete(TObject* ABaseShape) = 0;
    // The points of the shape changed.
    virtual void BaseShapePointListChanged(TObject* ABaseShape) = 0;
};

class TCaBaseShape : public TCaPersistentBaseItem {
    Q_GADGET
    CA_CLASS(TCaBaseShape, TCaPersistentBaseItem)
    Q_PROPERTY(double HorizontalScale READ GetHorizontalScale)
    Q_PROPERTY(double VerticalScale READ GetVerticalScale)
    Q_PROPERTY(bool Visible READ GetVisible WRITE SetVisible)
    Q_PROPERTY(bool IsAdded READ GetIsAdded WRITE SetIsAdded)
    Q_PROPERTY(bool Locked READ GetLocked WRITE SetLocked)
    Q_PROPERTY(bool AutoDeleted READ GetAutoDeleted)
    Q_PROPERTY(bool IsNeedScale READ GetIsNeedScale)

public:
    TCaBaseShape() = default;
    ~TCaBaseShape() override;

    // Tells the shape listener; a shape does not insist that its deleter is its owner.
    void BeforeDele(TObject* Sender) override;
    // From another shape only: code, name, selection and IsAdded.
    void Assign(const TObject* Src) override;

    // The blueprint above the shape, found on first need and kept from then on.
    ICaBluePrint* GetBluePrint() const;
    bool GetSelectKindred() const { return FSelectKindred; }
    void SetSelectKindred(bool Value) { FSelectKindred = Value; }

    virtual QString GetDrawingHint() const { return QString(); }
    virtual QString GetDrawingDigitalHint() const { return QString(); }
    virtual TCaPointList* GetPointList() const = 0;
    virtual TCaPoint* GetLastPickPoint() const = 0;
    // The position of the last hit test.
    virtual TCaPoint* GetLastHitCoord() const = 0;
    // The result of the last PointHit.
    virtual TCaPointHitState GetPointHitState() const = 0;
    virtual TCaShapeState GetShapeState() const = 0;
    // The mouse position while the shape is being drawn.
    virtual TCaPoint* GetMousePoint() const = 0;
    virtual bool GetVisible() const = 0;
    virtual void SetVisible(bool Value) = 0;
    // Whether the shape's measure is added to its component's quantity (or deducted).
    virtual bool GetIsAdded() const { return FIsAdded; }
    virtual void SetIsAdded(bool Value) { FIsAdded = Value; }
    virtual bool GetLocked() const { return false; }
    virtual void SetLocked(bool) { }
    virtual bool GetMultiSelected() const = 0;
    virtual bool GetAutoDeleted() const { return false; }
    // Real length per drawing unit from the blueprint; 1 without one.
    virtual double GetHorizontalScale() const;
    virtual double GetVerticalScale() const;
    virtual double GetPointDistance(double X1, double Y1, double X2, double Y2) const;
    // The corners of the square of half side 4.5 around (X, Y).
    virtual void GetPointSquare(float X, float Y, std::array<TFloatPoint, 4>& Corners) const;
    // Whether the coordinates follow a change of the blueprint's scales.
    virtual bool GetIsNeedScale() const { return false; }
    // Whether the shape lay in the drawing buffer when it was last drawn.
    virtual bool GetInBufferRect() const = 0;

    // Turn all points about (X0, Y0) by Angle radians, then move them by (DX, DY).
    virtual void RotateByPoint(double X0, double Y0, double Angle, double DX, double DY) = 0;
    // Turn about the centre of the bounding box.
    virtual void RotateSelf(double Angle) = 0;
    virtual void RotateSelfVertically() = 0;
    virtual void RotateSelfHorizontally() = 0;
    virtual void RotateVertically(double CenterY) = 0;
    virtual void RotateHorizontally(double CenterX) = 0;
    // Mirror across y = k*x + b.
    virtual void FlipByLine(double k, double b) = 0;
    // What lies under the position, without any change of state.
    virtual TCaPointHitState PointHitTest(double APointX, double APointY, double AMagnification) = 0;
    virtual bool PtInRegion(float APointX, float APointY, float AMagnification) = 0;
    // The selected node under the position (drawing shapes); none here.
    virtual TCaPoint* PtInPoint(float APointX, float APointY, float AMagnification);
    // Where a node would be inserted for a click at the position; -1 for nowhere.
    virtual int CheckInsertPoint(float APointX, float APointY, float AMagnification) = 0;
    // The hit test of a click: records LastHitCoord and PointHitState; on a selected, unlocked
    // shape it picks the node under the position.
    virtual TCaPointHitState PointHit(float APointX, float APointY, float AMagnification) = 0;
    // The hit test of the shape regardless of its selection.
    virtual TCaPointHitState PointHitShape(float APointX, float APointY, float AMagnification) = 0;
    virtual bool MoveShape(double DX, double DY) = 0;
    // False when the index is out of range.
    virtual bool MovePoint(int AIndex, double DX, double DY) = 0;
    // True when the shape offers a snap position within ARadius of (OrgX, OrgY): NewX, NewY
    // are then that position and APointType the class name of the snap mark to show.
    virtual bool SnapPoint(double OrgX, double OrgY, double& ARadius, double& NewX, double& NewY,
                           QString& APointType) = 0;
    // Whether the shape is to be removed when drawing ends (too few points).
    virtual bool DeletedAfterEndDraw() = 0;
    // The trial move while dragging.
    virtual bool MoveShapeTest(double DX, double DY) = 0;
    // The nearest node within ARadius on both axes.
    virtual TCaPoint* PickPoint(double OrgX, double OrgY, double ARadius) = 0;
    virtual bool AllowDeletePoint() { return false; }
    virtual bool IsPointSelected() { return false; }
    virtual void BeginDraw() = 0;
    virtual void EndDraw() = 0;
    virtual bool IsDrawing() const { return false; }
    virtual void DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                              double CurOffsetX, double CurOffsetY, double Magnification, double HScale,
                              double VScale, bool bDrawOverview) = 0;
    // A hint text at each segment between consecutive points (not in the overview).
    virtual void DrawDistanceHintToBuffer(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                                          double CurOffsetX, double CurOffsetY, double Magnification,
                                          bool bDrawOverview) = 0;
    // The bounding rectangle of the points in drawing units.
    virtual TFloatRect GetShapeRegion() = 0;
    // A box outside which no hit test at AMagnification hits and the drawing at AMagnification
    // finds the shape out of view (drawing nothing and clearing InBufferRect). False (the
    // default) when the shape has none: the shape lists then always ask the shape itself.
    // Everything an extent reads moves the geometry generation when it is written
    // (unCaGeometryGeneration.h).
    virtual bool GetExtent(double AMagnification, TCaShapeExtent& AExtent);
    // Widens [ATop, ABottom] to the buffer rows that the drawing with these offsets may paint
    // beyond its extent (labels and marks, set by the magnification alone), so that a band redraw
    // asks the shape in every band it paints. Only the band culling reads it: hits and the view
    // test keep to the extent. It reads text that may change without moving the geometry
    // generation, so it is asked afresh on every redraw.
    virtual void GetDrawRows(double /*OriOffsetY*/, double /*CurOffsetY*/, double /*Magnification*/,
                             double& /*ATop*/, double& /*ABottom*/) const { }
    // GetDrawRows, and what the drawing with these offsets works out once for every band of a
    // redraw (null: nothing), handed back to it through TCaPreparedDraw::Current(). APrevious is
    // what was prepared at the shape's place in the list for the last redraw (perhaps for
    // another shape, or null), to keep what still holds of it.
    virtual std::unique_ptr<TCaPreparedDraw> PrepareDraw(double /*OriOffsetX*/, double OriOffsetY,
                                                         double /*CurOffsetX*/, double CurOffsetY,
                                                         double Magnification,
                                                         std::unique_ptr<TCaPreparedDraw> /*APrevious*/,
                                                         double& ATop, double& ABottom) const
    {
        GetDrawRows(OriOffsetY, CurOffsetY, Magnification, ATop, ABottom);
        return nullptr;
    }
    // The drawing found the shape out of view.
    virtual void ForgetInBufferRect() { }
    // The selection as stored, whatever else GetSelected asks (a drawing shape: visibility);
    // for a shape with an extent it changes only with the selection generation.
    virtual bool GetSelectionMark() const { return GetSelected(); }
    // After the blueprint's scales changed from the old ones: rescale about the centre so
    // that real lengths stay the same.
    virtual void ScaleTransForm(double AOldHScale, double AOldVScale, double AOldRegCenterX,
                                double AOldRegCenterY) = 0;
    // Before the blueprint takes new scales: rescale about the centre for them.
    virtual void ScaleTrans(double ANewHScale, double ANewVScale, double AOldRegCenterX, double AOldRegCenterY) = 0;
    virtual void CleanPointSelected() = 0;
    virtual void CleanPointHitState() = 0;

protected:
    // The first owner up the chain that listens to its shapes; looked up on every call.
    ICaBaseShapeListener* GetShapeListener() const;

private:
    // Not owned: the blueprint owns its shapes.
    mutable ICaBluePrint* FBluePrintIntf = nullptr;
    bool FSelectKindred = true;
    bool FIsAdded = true;
};
