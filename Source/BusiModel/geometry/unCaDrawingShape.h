#pragma once
// The shape a page holds: shape data (the points) paired with one graphic chosen by class (how
// the points are drawn, hit and measured). Every edit goes to the point list, every drawing,
// hit test and measure to the graphic.
#include "BusiModel/geometry/unCaBaseShape.h"
#include "BusiModel/geometry/unCaShapeData.h"
#include "BusiModel/geometry/unCaShapeFactory.h"
#include "BusiModel/foundation/unCaMemento.h"
#include <functional>
#include <memory>

// Takes in one element and everything inside it, reading nothing.
class TCaXMLElementSkipper : public TObject, public IShSAXReader {
public:
    void Reset() { FDepth = 0; }
    int StartElement(const QString&, const TCaSAXAttributes&, TObject*&) override
    {
        ++FDepth;
        return 0;
    }
    int EndElement(const QString&, int& PopAction) override
    {
        if (FDepth == 0)
            PopAction = 1;
        else
            --FDepth;
        return 0;
    }

private:
    int FDepth = 0;
};

// The shape, DX and DY of a rescale.
using TAfterScaleTranFormEvent = std::function<void(TObject* ADataItem, double DX, double DY)>;

class TCaDrawingShape : public TCaBaseShape {
    Q_GADGET
    CA_CLASS(TCaDrawingShape, TCaBaseShape)
    Q_PROPERTY(QString DigitizerName READ GetDigitizerName)
    Q_PROPERTY(double DigitizerValue READ GetDigitizerValue)

public:
    TCaDrawingShape();
    ~TCaDrawingShape() override;

    // The shape data get the shape as owner again (their identifier follows the shape's).
    void SetOwner(TObject* AOwner) override;
    // The base shape's data; from another drawing shape also the shape data, the graphic
    // class and the graphic, in this order.
    void Assign(const TObject* Src) override;
    // False while hidden; otherwise the graphic's.
    bool GetSelected() const override;
    void SetSelected(bool val) override;

    TCaShapeData* GetShapeData() const { return FShapeData.get(); }
    // Never none: a TCaShapeNone is made on the shape data when none is held.
    TCaShapeGraphic* ShapeGraphic() const;
    // A new shape data object of the shape's kind (the constructor hands its own kind over).
    virtual std::unique_ptr<TCaShapeData> CreateShapeData() const;
    virtual TCaShapeGraphicClass GetGraphicClassType() const;
    // The same class keeps the graphic; another replaces it by a fresh one on the same data;
    // none (a class no registry knows) leaves a TCaShapeNone.
    virtual void SetGraphicClassType(TCaShapeGraphicClass Value);
    virtual TColor32 GetDigitizerColor() const { return ShapeGraphic()->GetDigitizerColor32(); }
    virtual QString GetDigitizerName() const { return ShapeGraphic()->GetDigitizerName(); }
    QString GetLengthUnits() const { return ShapeGraphic()->GetLengthUnits(); }
    QString GetAreaUnits() const { return ShapeGraphic()->GetAreaUnits(); }
    // The centre of the bounding box of the points; (0, 0) without points.
    virtual void GetCenter(double& ACenterX, double& ACenterY) const;
    virtual int PtInLine(double& APointX, double& APointY, double AMagnification);
    virtual int GetPointCount() const { return ShapeGraphic()->GetPointCount(); }
    virtual int GetSegmentCount() const { return ShapeGraphic()->GetSegmentCount(); }
    virtual double GetLinearTotal() { return ShapeGraphic()->GetLinearTotal(); }
    virtual double GetDrawingLinearTotal() { return ShapeGraphic()->GetDrawingLinearTotal(); }
    virtual double GetArea() { return ShapeGraphic()->GetArea(); }
    virtual double GetDrawingDistance() { return ShapeGraphic()->GetDrawingDistance(); }
    virtual double GetDrawingArea() { return ShapeGraphic()->GetDrawingArea(); }
    virtual double GetDigitizerValue() const { return ShapeGraphic()->GetDigitizerValue(); }
    virtual QString GetDigitizerUnit() const { return ShapeGraphic()->GetDigitizerUnit(); }
    virtual int AddPoint(double X, double Y, TCaPointClass APointType);
    // False for an index outside the list; otherwise X, then Y.
    virtual bool ModifyPointCoord(int Index, float X, float Y);
    virtual int InsertPoint(int AIndex, double X, double Y, TCaPointClass APointType);
    virtual void DeletePoint(int AIndex);
    virtual void RemovePoint(TObject* APoint);

    const TAfterScaleTranFormEvent& GetOnAfterScaleTranForm() const { return FOnAfterScaleTranForm; }
    void SetOnAfterScaleTranForm(TAfterScaleTranFormEvent Value) { FOnAfterScaleTranForm = std::move(Value); }

    QString GetDrawingHint() const override { return ShapeGraphic()->GetDrawingHint(); }
    QString GetDrawingDigitalHint() const override { return ShapeGraphic()->GetDrawingDigitalHint(); }
    TCaPointList* GetPointList() const override { return FShapeData ? FShapeData->GetPointList() : nullptr; }
    TCaPoint* GetLastPickPoint() const override;
    TCaPoint* GetLastHitCoord() const override { return ShapeGraphic()->GetLastHitCoord(); }
    TCaPointHitState GetPointHitState() const override { return ShapeGraphic()->GetPointHitState(); }
    TCaShapeState GetShapeState() const override { return ShapeGraphic()->GetShapeState(); }
    TCaPoint* GetMousePoint() const override { return ShapeGraphic()->GetMousePoint(); }
    bool GetVisible() const override { return ShapeGraphic()->GetVisible(); }
    void SetVisible(bool Value) override { ShapeGraphic()->SetVisible(Value); }
    bool GetLocked() const override { return FShapeData->GetLocked(); }
    void SetLocked(bool Value) override { FShapeData->SetLocked(Value); }
    bool GetMultiSelected() const override { return ShapeGraphic()->GetMultiSelected(); }
    bool GetAutoDeleted() const override { return ShapeGraphic()->GetAutoDeleted(); }
    bool GetInBufferRect() const override { return ShapeGraphic()->GetInBufferRect(); }
    // The points turn about (X0, Y0) and move by (DX, DY); the angle grows by Angle.
    void RotateByPoint(double X0, double Y0, double Angle, double DX, double DY) override;
    void RotateSelf(double Angle) override;
    void RotateSelfVertically() override;
    void RotateSelfHorizontally() override;
    void RotateVertically(double CenterY) override;
    void RotateHorizontally(double CenterX) override;
    void FlipByLine(double k, double b) override;
    TCaPointHitState PointHitTest(double APointX, double APointY, double AMagnification) override;
    bool PtInRegion(float APointX, float APointY, float AMagnification) override;
    // The node under the position, only when it is selected.
    TCaPoint* PtInPoint(float APointX, float APointY, float AMagnification) override;
    int CheckInsertPoint(float APointX, float APointY, float AMagnification) override;
    TCaPointHitState PointHit(float APointX, float APointY, float AMagnification) override;
    TCaPointHitState PointHitShape(float APointX, float APointY, float AMagnification) override;
    bool MoveShape(double DX, double DY) override;
    bool MovePoint(int AIndex, double DX, double DY) override;
    bool SnapPoint(double OrgX, double OrgY, double& ARadius, double& NewX, double& NewY, QString& APointType) override;
    bool DeletedAfterEndDraw() override { return ShapeGraphic()->DeletedAfterEndDraw(); }
    bool MoveShapeTest(double DX, double DY) override;
    // The nearest node within |ARadius| on both axes (the earlier on a tie); never the point
    // following the mouse while drawing, nor the last picked point otherwise.
    TCaPoint* PickPoint(double OrgX, double OrgY, double ARadius) override;
    bool IsPointSelected() override;
    void BeginDraw() override { ShapeGraphic()->BeginDraw(); }
    void EndDraw() override { ShapeGraphic()->EndDraw(); }
    bool IsDrawing() const override { return ShapeGraphic()->IsDrawing(); }
    void DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                      double CurOffsetX, double CurOffsetY, double Magnification, double HScale, double VScale,
                      bool bDrawOverview) override;
    void DrawDistanceHintToBuffer(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                                  double CurOffsetY, double Magnification, bool bDrawOverview) override;
    TFloatRect GetShapeRegion() override { return ShapeGraphic()->GetShapeRegion(); }
    bool GetExtent(double AMagnification, TCaShapeExtent& AExtent) override
    {
        return ShapeGraphic()->GetExtent(AMagnification, AExtent);
    }
    void GetDrawRows(double OriOffsetY, double CurOffsetY, double Magnification, double& ATop,
                     double& ABottom) const override
    {
        ShapeGraphic()->GetDrawRows(OriOffsetY, CurOffsetY, Magnification, ATop, ABottom);
    }
    std::unique_ptr<TCaPreparedDraw> PrepareDraw(double OriOffsetX, double OriOffsetY, double CurOffsetX,
                                                 double CurOffsetY, double Magnification,
                                                 std::unique_ptr<TCaPreparedDraw> APrevious, double& ATop,
                                                 double& ABottom) const override
    {
        return ShapeGraphic()->PrepareDraw(OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification,
                                           std::move(APrevious), ATop, ABottom);
    }
    void ForgetInBufferRect() override { ShapeGraphic()->SetInBufferRect(false); }
    bool GetSelectionMark() const override { return ShapeGraphic()->GetSelected(); }
    // Scales the points about the old centre by the old scales over the current ones, so that
    // real sizes stay; then OnAfterScaleTranForm with the move. Nothing for a zero old scale.
    void ScaleTransForm(double AOldHScale, double AOldVScale, double AOldRegCenterX, double AOldRegCenterY) override;
    // The same by the current scales over the new ones, without the event.
    void ScaleTrans(double ANewHScale, double ANewVScale, double AOldRegCenterX, double AOldRegCenterY) override;
    void CleanPointSelected() override;
    void CleanPointHitState() override { ShapeGraphic()->SetPointHitState(phNone); }

protected:
    // Derived shapes hand over shape data of their own kind: virtual calls do not reach them
    // while the base is built.
    explicit TCaDrawingShape(std::unique_ptr<TCaShapeData> AShapeData);
    // A new graphic of the class on the shape data (made by name, then given the data); a
    // shape whose graphic starts otherwise makes its own.
    virtual std::unique_ptr<TCaShapeGraphic> NewShapeGraphic(TCaShapeGraphicClass AClass);
    // The "ShapeGraphic" child: the class named by "GraphicType" (required) becomes the
    // graphic, which reads the element; for a class no registry knows the shape keeps a
    // TCaShapeNone and the element is skipped.
    int ReadShapeGraphicElement(const TCaSAXAttributes& Attrs, TObject*& Child);
    // The "ShapeData" child: the shape data read the element and become the current object.
    int ReadShapeDataElement(const TCaSAXAttributes& Attrs, TObject*& Child);
    // A "ShapeData" or "ShapeGraphic" child as above; other elements are ignored.
    int ReadShapePart(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child);
    // The shape data as "ShapeData", then the graphic as "ShapeGraphic".
    void WriteShapeChildren(QIODevice* Stream);
    // <AName AAttributes> with the shape data as "ShapeData" and the graphic as "ShapeGraphic",
    // then the closing tag; AName is the node name when one is set.
    void WriteShapeParts(QIODevice* Stream, const QString& AName, const QString& AAttributes);
    // Scales every point by (kx, ky) and moves the shape so that the centre stays.
    void ScalePointsAbout(double kx, double ky, double ACenterX, double ACenterY, double& DX, double& DY);

    std::unique_ptr<TCaShapeData> FShapeData;
    TAfterScaleTranFormEvent FOnAfterScaleTranForm;

private:
    mutable std::unique_ptr<TCaShapeGraphic> FShapeGraphic;
    TCaXMLElementSkipper FSkipper;

public:
    // A hint for the calculation pass: the graphic (its class is asked for every measure) and
    // the shape data's link to the points.
    [[gnu::always_inline]] void PrefetchPartsForCalc() const
    {
        // Its class, and the link to the shape data that the point list is asked through.
        PrefetchBytes(FShapeGraphic.get(), 3 * 64);
        if (const TCaShapeData* data = FShapeData.get())
            data->PrefetchPointListLinkForCalc();
    }
};

// Undo snapshot of a drawing shape (or a note): the base item data, the point list's item data
// and parasitic paths, and where its first point was. Restoring writes the base item data
// only; the move undo reads X and Y of two snapshots.
class TCaDrawingShapeMemoTo : public TCaBaseItemMemoTo {
public:
    TCaDrawingShapeMemoTo();
    ~TCaDrawingShapeMemoTo() override;
    void MemenTo(TObject* ADataItem) override;
    void RestoreTo(TObject* ADataItem) override;
    bool EqualsDataItem(TObject*) override { return false; }
    double X() const { return FX; }
    double Y() const { return FY; }
    TCaBaseItemMemoTo* PointListMemenTo() const { return FPointListMemenTo.get(); }

private:
    std::unique_ptr<TCaBaseItemMemoTo> FPointListMemenTo;
    double FX = 0;
    double FY = 0;
};
