#pragma once
// The graphic of a region shape: a named polygon that gives the points and components inside
// it their location, with a quantity multiple and whether the quantities count against the
// floors. It draws as a translucent area with a centred label; a hidden region shows only the
// region picture at its first vertex, and a click on the picture shows it again.
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unCaShapeGraphic.h"
#include <memory>

class TCaShapeDefineRegion : public TCaComplexShapeGraphic {
    Q_GADGET
    CA_CLASS(TCaShapeDefineRegion, TCaComplexShapeGraphic)
    Q_PROPERTY(QString FontName READ GetFontName WRITE SetFontName)
    Q_PROPERTY(qint32 FontColor READ GetFontColor WRITE SetFontColor)
    Q_PROPERTY(qint32 FontSize READ GetFontSize WRITE SetFontSize)
    Q_PROPERTY(qint32 Coefficient READ GetCoefficient WRITE SetCoefficient)
    Q_PROPERTY(bool IsAssociatedFloor READ GetIsAssociatedFloor WRITE SetIsAssociatedFloor)
    Q_PROPERTY(qint32 FitFontSize READ GetFitFontSize)

public:
    // A random colour, and the region picture when it is installed.
    TCaShapeDefineRegion();
    explicit TCaShapeDefineRegion(TCaShapeData* AShapeData);
    ~TCaShapeDefineRegion() override;

    // From another region graphic: the base data and colour, the name, font, visibility,
    // coefficient and floor flag; not the picture.
    void Assign(const TObject* Src) override;
    // <ShapeGraphic GraphicType="TCaShapeDefineRegion" DGC NM FN FS FC CFC ISAF Visible/>
    int WriteToStream(QIODevice* Stream) override;
    // The own element: "NM", "FN", "FS" and "FC" are required ("FS", "FC" integers); "DGC",
    // "CFC", "ISAF" and "Visible" fall back to their defaults.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;

    QString GetDigitizerName() const override { return QString(); }
    bool GetVisible() const override { return FVisible; }
    void SetVisible(bool Value) override { FVisible = Value; }
    // An arc vertex counts the points of its arc.
    int GetOutlinePointCount() const override;
    // Empty with 2 vertices or fewer, for a vertex that is no arc vertex or whose circle
    // cannot be made.
    TArrayOfFloatPoint GetArcPoints(int AIndex) const override;
    int CheckInsertPoint(float APointX, float APointY, float AMagnification) override;
    TCaPointHitState PointHitTest(double APointX, double APointY, double AMagnification) override;
    bool PtInRegion(double APointX, double APointY, double AMagnification) override;
    void DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                      double CurOffsetX, double CurOffsetY, double Magnification, double HScale, double VScale,
                      bool bDrawOverview) override;
    void DrawDistanceHintToBuffer(TBitmap32&, double, double, double, double, double, bool) override { }
    TCaPointHitState PointHit(double APointX, double APointY, double AMagnification) override;
    // A vertex mark, the inside or the one edge, whether the region is shown, selected or
    // locked or not.
    TCaPointHitState RegionPointHitTest(double APointX, double APointY, double AMagnification) override;
    // Whether RegionPointHitTest answers other than phNone, on the outline already built; the
    // inside is asked before the vertex marks.
    bool RegionHitOnOutline(double APointX, double APointY, double AMagnification, const TArrayGPointF& AOutline);
    TCaPointHitState PointHitShape(double, double, double) override { return phNone; }
    // phPoint when the picture of a hidden region is hit; the region is shown then.
    TCaPointHitState PickRegionFirstPointHit(double APointX, double APointY, double AMagnification) override;
    int GetSegmentCount() const override { return GetPointCount(); }
    double GetLinearTotal() override;
    double GetArea() override;
    double GetDrawingArea() override;
    double GetDigitizerValue() override { return GetDrawingArea(); }
    QString GetDigitizerUnit() const override { return GetAreaUnits(); }
    double GetDrawingDistance() override;
    bool DeletedAfterEndDraw() override { return GetPointCount() < 2; }
    TFloatRect GetShapeRegion() const override;
    // The region's name is the item name.
    QString GetShapeName() const override { return GetName(); }

    // Loads "Region.png" from the component picture folder unless a picture is held.
    void GetRegionIconFile();
    // The scale of the picture at that magnification, within the icon settings' limits.
    static double GetIconScale(double AMagnification);
    static bool IsZoom();
    // The picture (or a PointSize square without one) around the first vertex holds (X, Y).
    bool CheckInPoints(double X, double Y, double AMagnification) const;
    // The label centred on the bounding rectangle; the buffer keeps its font.
    void DrawNameToBuffer(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                          double CurOffsetY, double Magnification, double HScale, double VScale) const;
    // The region picture at the first vertex, turned with it.
    void DrawRegionPicture(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                           double CurOffsetY, double Magnification, double HScale, double VScale) const;
    // The first vertex and the lattice points inside, as an area makes them; always 0. Nothing
    // is added for an interval that is not a positive number.
    int CreateWellProportionedPointArray(double IntervalX, double IntervalY, TCaPointList* AOutPointList);
    // The label: name (or "未命名"), " - ", coefficient, "倍 - ", "关联" or "不关联".
    QString GetLabelText() const;

    QString GetFontName() const { return FFontName; }
    void SetFontName(const QString& Value) { FFontName = Value; }
    TColor GetFontColor() const { return FFontColor; }
    void SetFontColor(TColor Value) { FFontColor = Value; }
    qint32 GetFontSize() const { return FFontSize; }
    void SetFontSize(qint32 Value) { FFontSize = Value; }
    qint32 GetCoefficient() const { return FCoefficient; }
    void SetCoefficient(qint32 Value) { FCoefficient = Value; }
    bool GetIsAssociatedFloor() const { return FIsAssociatedFloor; }
    void SetIsAssociatedFloor(bool Value) { FIsAssociatedFloor = Value; }
    qint32 GetFitFontSize() const { return FFitFontSize; }
    const TBitmap32* GetRegionPicture() const { return FRegionPicture.get(); }

private:
    QString FFontName = QStringLiteral("宋体");
    TColor FFontColor = 0;
    qint32 FFontSize = 0;
    bool FVisible = true;
    qint32 FCoefficient = 1;
    bool FIsAssociatedFloor = true;
    std::unique_ptr<TBitmap32> FRegionPicture;
    qint32 FFitFontSize = 12;
};

// Registers the region graphic (once).
void RegisterDefineRegionGraphicClasses();
