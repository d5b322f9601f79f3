#pragma once
// The behaviour half of a drawing shape: for the points of one shape data object a graphic
// draws the shape, answers hit tests and snaps, and measures it. Each kind of shape is a
// subclass, stored by its class name in "GraphicType".
#include "BusiModel/geometry/unCaBaseShape.h"
#include "BusiModel/geometry/unCaShapeData.h"
#include "BusiModel/geometry/unCaShapeIntf.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include <atomic>
#include <memory>
#include <mutex>

struct ICaBluePrint;

using TArrayOfFloatPoint = QList<TFloatPoint>;

// A graphic has no identifier, code or name of its own; its owner is the owner of its shape
// data (the drawing shape). The shape data must outlive the graphic: the graphic's two
// helper points have the shape data as their owner.
class TCaShapeGraphic : public TCaPersistentBaseItem {
    Q_GADGET
    CA_CLASS(TCaShapeGraphic, TCaPersistentBaseItem)
    Q_PROPERTY(bool Visible READ GetVisible WRITE SetVisible)
    Q_PROPERTY(bool Locked READ GetLocked WRITE SetLocked)
    Q_PROPERTY(bool MultiSelected READ GetMultiSelected)
    Q_PROPERTY(QString LengthUnits READ GetLengthUnits)
    Q_PROPERTY(QString AreaUnits READ GetAreaUnits)
    Q_PROPERTY(bool AutoDeleted READ GetAutoDeleted)
    Q_PROPERTY(quint32 DigitizerColor32 READ GetDigitizerColor32 WRITE SetDigitizerColor32)
    Q_PROPERTY(QString DigitizerName READ GetDigitizerName)
    Q_PROPERTY(qint32 HintFontSize READ GetHintFontSize)
    Q_PROPERTY(qint32 HintFontColor READ GetHintFontColor)
    Q_PROPERTY(QString HintFontName READ GetHintFontName)
    Q_PROPERTY(QString DrawingHint READ GetDrawingHint)
    Q_PROPERTY(QString DrawingDigitalHint READ GetDrawingDigitalHint)
    Q_PROPERTY(bool InBufferRect READ GetInBufferRect WRITE SetInBufferRect)
    Q_PROPERTY(bool NeedCalc READ GetNeedCalc WRITE SetNeedCalc)

public:
    static constexpr TColor32 DefaultDigitizerColor32 = 0xFF007F00;

    TCaShapeGraphic();
    explicit TCaShapeGraphic(TCaShapeData* AShapeData);
    ~TCaShapeGraphic() override;

    // The shape data a graphic made by name works on; its helper points take it as owner.
    // Graphics are made by name (default constructor, then this), so a derived graphic's
    // override completes the construction.
    virtual void SetShapeData(TCaShapeData* AShapeData);
    TCaShapeData* GetShapeData() const { return FShapeData; }

    // Base item data and, from another graphic, the colour.
    void Assign(const TObject* Src) override;
    TObject* GetOwner() const override;
    // Deselecting makes the point list forget its last picked point.
    void SetSelected(bool Value) override;
    // <ShapeGraphic GraphicType="..." DGC="..."></ShapeGraphic>
    int WriteToStream(QIODevice* Stream) override;
    // The own element reads "DGC" (its low 32 bits; the default colour when it is missing or
    // no integer); other elements are accepted and skipped.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;

    virtual QString GetDrawingHint() const;
    virtual QString GetDrawingDigitalHint() const { return QString(); }
    virtual TCaPointList* GetPointList() const;
    virtual bool GetMultiSelected() const { return false; }
    virtual bool GetLocked() const;
    virtual void SetLocked(bool Value);
    // The blueprint's units; empty without a blueprint.
    virtual QString GetLengthUnits() const;
    virtual QString GetAreaUnits() const;
    virtual TCaPoint* GetLastPickPoint() const;
    virtual TCaPointHitState GetPointHitState() const { return FPointHitState; }
    // The real distance of the two points rounded to the blueprint's precision.
    virtual double GetDistance(const TCaPoint* APoint1, const TCaPoint* APoint2) const;
    virtual TColor GetHintFontColor() const { return clRed; }
    virtual QString GetHintFontName() const { return QStringLiteral("tahoma"); }
    virtual int GetHintFontSize() const { return 12; }
    virtual TColor32 GetDigitizerColor32() const { return FDigitizerColor32; }
    virtual void SetDigitizerColor32(TColor32 Value) { FDigitizerColor32 = Value; }
    virtual QString GetDigitizerName() const = 0;
    virtual bool GetVisible() const { return true; }
    virtual void SetVisible(bool) { }
    // The blueprint above the shape data, looked for until one is found and kept from then on.
    virtual ICaBluePrint* GetBluePrint() const;
    // The blueprint's precision; -2 without a blueprint.
    virtual int GetPrecision() const;
    // The outline protocol: the caller sizes APoints by GetOutlinePointCount, starts ACount at
    // 0 and calls these for every point index in order; each writes at ACount and advances it.
    // Drawing units, and real units.
    virtual void AppendDrawingPoint(TArrayGPointF& APoints, int& ACount, int AIndex) const;
    virtual void AppendScalePoint(TArrayGPointF& APoints, int& ACount, int AIndex) const;
    virtual int GetOutlinePointCount() const { return GetPointCount(); }
    // The arc points that take the place of an arc point in the outline.
    virtual TArrayOfFloatPoint GetArcPoints(int) const { return TArrayOfFloatPoint(); }
    // A point of that class appended to the point list; its index.
    virtual int AddPoint(double X, double Y, TCaPointClass APointType);
    virtual int CheckInsertPoint(float, float, float) { return -1; }
    virtual TCaPointHitState PointHitTest(double, double, double) { return phNone; }
    virtual bool PtInRegion(double, double, double) { return false; }
    virtual int PtInLine(double&, double&, double) { return -1; }
    virtual void DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                              double CurOffsetX, double CurOffsetY, double Magnification, double HScale,
                              double VScale, bool bDrawOverview) = 0;
    virtual void DrawDistanceHintToBuffer(TBitmap32&, double, double, double, double, double, bool) { }
    virtual TCaPointHitState PointHit(double APointX, double APointY, double AMagnification) = 0;
    virtual TCaPointHitState RegionPointHitTest(double, double, double) { return phNone; }
    virtual TCaPointHitState PointHitShape(double APointX, double APointY, double AMagnification) = 0;
    virtual TCaPointHitState PickRegionFirstPointHit(double, double, double) { return phNone; }
    virtual int GetPointCount() const;
    // Point count - 1 from two points on, else 0.
    virtual int GetSegmentCount() const;
    virtual double GetLinearTotal() { return 0; }
    virtual double GetDrawingLinearTotal() { return 0; }
    virtual double GetArea() { return 0; }
    virtual double GetDrawingArea() { return 0; }
    virtual double GetDigitizerValue() { return 0; }
    virtual QString GetDigitizerUnit() const { return QString(); }
    virtual double GetDrawingDistance() { return 0; }
    virtual bool DeletedAfterEndDraw() { return false; }
    // As TCaBaseShape::GetExtent; none (false) here.
    virtual bool GetExtent(double AMagnification, TCaShapeExtent& AExtent);
    // As TCaBaseShape::GetDrawRows; nothing here.
    virtual void GetDrawRows(double /*OriOffsetY*/, double /*CurOffsetY*/, double /*Magnification*/,
                             double& /*ATop*/, double& /*ABottom*/) const { }
    // As TCaBaseShape::PrepareDraw; nothing prepared here.
    virtual std::unique_ptr<TCaPreparedDraw> PrepareDraw(double /*OriOffsetX*/, double OriOffsetY,
                                                         double /*CurOffsetX*/, double CurOffsetY,
                                                         double Magnification,
                                                         std::unique_ptr<TCaPreparedDraw> /*APrevious*/,
                                                         double& ATop, double& ABottom) const
    {
        GetDrawRows(OriOffsetY, CurOffsetY, Magnification, ATop, ABottom);
        return nullptr;
    }
    // The bounding rectangle of the points in drawing units; (2147483648, 2147483648,
    // -2147483648, -2147483648) without points.
    virtual TFloatRect GetShapeRegion() const;
    // Whether the owner is a shadow copy.
    virtual bool IsShadowShape() const;
    virtual QString GetShapeLocation() const { return QString(); }
    virtual QString GetShapeName() const { return QString(); }
    // Clears the list; false.
    virtual bool GetCompRegionShapeList(QStringList& AStrList);
    // The nearest vertex within |ARadius| on both axes (the earlier on a tie): while drawing
    // any vertex, otherwise any but the last picked one. ARadius is given back as |ARadius|;
    // the outputs change only when a vertex qualified.
    virtual bool SnapPoint(double OrgX, double OrgY, double& ARadius, double& NewX, double& NewY,
                           QString& APointType);

    void BeginDraw() { FShapeState = csDrawing; }
    // Leaves drawing and deselects; nothing when not drawing.
    void EndDraw();
    bool IsDrawing() const { return FShapeState == csDrawing; }
    TCaShapeState GetShapeState() const { return FShapeState; }
    void SetShapeState(TCaShapeState Value) { FShapeState = Value; }
    void SetPointHitState(TCaPointHitState Value) { FPointHitState = Value; }
    bool GetAutoDeleted() const { return FAutoDeleted; }
    // Made on the first call: most shapes of a project are never hit nor drawn by the mouse.
    TCaPoint* GetLastHitCoord() const { return &Helpers().LastHitCoord; }
    TCaPoint* GetMousePoint() const { return &Helpers().MousePoint; }
    bool GetInBufferRect() const { return FInBufferRect.load(std::memory_order_relaxed); }
    void SetInBufferRect(bool Value) { FInBufferRect.store(Value, std::memory_order_relaxed); }
    bool GetNeedCalc() const { return FNeedCalc; }
    void SetNeedCalc(bool Value) { FNeedCalc = Value; }

    // Drawing helpers of the graphics. Buffer positions: (OriOffset + X * Scale) *
    // Magnification - CurOffset.
    // A node square at every point: grey when the point is selected, white otherwise.
    void DrawPointNodes(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                        double CurOffsetY, double Magnification, double HScale, double VScale) const;
    // A grey node square at every point.
    void DrawSelectedPointNodes(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                                double CurOffsetY, double Magnification, double HScale, double VScale) const;
    // The node square of half side GetNodeSize at a buffer position: black outline, AColor
    // (made opaque) inside.
    static void DrawPointNode(TBitmap32& Buffer, const TGPointF& APosition, TColor32 AColor);
    // The rounded distance + "mm" along the middle of the segment, 5 pixels beside it.
    void DrawDistanceText(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                          double CurOffsetY, double Magnification, const TCaPoint* APoint1, const TCaPoint* APoint2,
                          int AFontSize, TColor AFontColor, const QString& AFontName) const;
    // "★" in size 7 at the start of the segment, 5 pixels beside it.
    static void DrawStarMark(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                             double CurOffsetY, double Magnification, const TCaPoint* APoint1,
                             const TCaPoint* APoint2, int AFontSize, TColor AFontColor, const QString& AFontName);
    // "∠" + AText + "°" at the start of the segment, 10 pixels along and 5 beside it.
    static void DrawAngleText(const QString& AText, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                              double CurOffsetX, double CurOffsetY, double Magnification, const TCaPoint* APoint1,
                              const TCaPoint* APoint2, int AFontSize, TColor AFontColor, const QString& AFontName);
    // The count and the mark "*/" across the middle of the segment.
    static void DrawCountMark(int ACount, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                              double CurOffsetX, double CurOffsetY, double Magnification, const TCaPoint* APoint1,
                              const TCaPoint* APoint2, int AFontSize, TColor AFontColor, const QString& AFontName);
    // Direction of (X2 - X1, Y2 - Y1) in degrees, 0 <= angle < 360.
    static double LineAngleDegree(double X1, double Y1, double X2, double Y2);
    // X times the blueprint's horizontal scale, Y times its vertical one; unchanged without
    // a blueprint.
    void ScalePointsByBluePrint(TArrayOfFloatPoint& APoints) const;
    static quint8 GetShadowShapeTransparency();
    // The outline of all points in drawing units; AEnds, when given, gets the outline count
    // after each point.
    TArrayGPointF DrawingOutline(QList<int>* AEnds = nullptr) const;
    // The box of the outline and of the vertices (an arc point lies off its outline), grown by
    // APixels or a node square, whichever is more, and two pixels for rounding; false without
    // vertices, for a coordinate that is no finite number and while the shape is being drawn
    // (it follows the mouse).
    bool OutlineExtent(TCaShapeExtent& AExtent, double APixels) const;
    // The outline of all points in real units.
    TArrayGPointF ScaleOutline() const;
    // The sum of the first ACount - 1 segment lengths, each rounded to APrecision first.
    static double SumSegmentLengths(const TArrayGPointF& APoints, int ACount, int APrecision);

protected:
    // Writes one outline entry at ACount and advances it.
    static void PutOutlinePoint(TArrayGPointF& APoints, int& ACount, double X, double Y);
    // A stored colour: the low 32 bits of the attribute's 64-bit integer; AFallback when it is
    // missing or no integer.
    static TColor32 ReadColor32Attr(const TCaSAXAttributes& Attrs, const char* AName, TColor32 AFallback);

    // Not owned: the drawing shape owns both.
    TCaShapeData* FShapeData = nullptr;
    TColor32 FDigitizerColor32 = DefaultDigitizerColor32;
    TGeometryValue<TCaShapeState> FShapeState = csNone;
    TCaPointHitState FPointHitState = phNone;
    bool FAutoDeleted = false;
    // The last hit and mouse positions, owned by the shape data for their scales and messages and
    // never stored. Those of a shape read from a file are made on first use, without a number
    // (reading numbers nothing); a graphic given the data of a placed shape makes and numbers
    // them at once, as it always did.
    struct THelperPoints {
        TCaPoint LastHitCoord;
        TCaPoint MousePoint;
    };
    THelperPoints& Helpers() const;
    mutable std::unique_ptr<THelperPoints> FHelpers;
    mutable std::once_flag FHelpersMade;
    // Set by every drawing; the bands of one redraw store the same answer at once.
    std::atomic<bool> FInBufferRect{true};
    bool FNeedCalc = false;

private:
    // Drawing runs on several threads at once: the lookup may fill the cache from any of them.
    mutable std::atomic<ICaBluePrint*> FBluePrint{nullptr};
};

// A graphic over arc-capable points: an arc point contributes its arc points to the outline.
class TCaComplexShapeGraphic : public TCaShapeGraphic {
    Q_GADGET
    CA_CLASS(TCaComplexShapeGraphic, TCaShapeGraphic)

public:
    using TCaShapeGraphic::TCaShapeGraphic;

    // An arc point writes its arc points (the point itself when it has none), another
    // arc-capable point itself, a plain point nothing.
    void AppendDrawingPoint(TArrayGPointF& APoints, int& ACount, int AIndex) const override;
    void AppendScalePoint(TArrayGPointF& APoints, int& ACount, int AIndex) const override;

private:
    // Writes what an arc-capable point contributes besides itself: false when the point
    // itself is to be written.
    bool AppendArcPoints(TArrayGPointF& APoints, int& ACount, int AIndex, bool AScale) const;
};
