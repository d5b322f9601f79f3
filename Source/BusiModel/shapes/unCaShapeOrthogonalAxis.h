#pragma once
// The graphic of a named axis grid on a page: a cross at every crossing of the grid lines,
// laid out from an origin by two lists of spacings in real units (columns left to right, rows
// downwards). The crosses are the points of the shape data.
#include "BusiModel/geometry/unCaShapeGraphic.h"
#include <QStringList>

class TCaShapeOrthogonalAxis : public TCaShapeGraphic {
    Q_GADGET
    CA_CLASS(TCaShapeOrthogonalAxis, TCaShapeGraphic)
    Q_PROPERTY(quint32 CrossColor READ GetCrossColor WRITE SetCrossColor)
    Q_PROPERTY(quint32 LineColor READ GetLineColor WRITE SetLineColor)

public:
    static constexpr TColor32 DefaultCrossColor = 0xFFFF0000;
    static constexpr TColor32 DefaultLineColor = 0xFF007F00;

    using TCaShapeGraphic::TCaShapeGraphic;

    TColor32 GetCrossColor() const { return FCrossColor; }
    void SetCrossColor(TColor32 Value) { FCrossColor = Value; }
    // Kept with the grid; the crosses are drawn in CrossColor only.
    TColor32 GetLineColor() const { return FLineColor; }
    void SetLineColor(TColor32 Value) { FLineColor = Value; }
    const QStringList& GetHorizDistList() const { return FHorizDistList; }
    const QStringList& GetVertDistList() const { return FVertDistList; }
    double GetStartX() const { return FStartX; }
    double GetStartY() const { return FStartY; }

    void SetAxisParam(const QStringList& AHorizDistList, const QStringList& AVertDistList);
    // New lists, then the grid made again from the origin.
    void ReGenAxisNetwork(double AStartX, double AStartY, const QStringList& AHorizDistList,
                          const QStringList& AVertDistList);

    // <ShapeGraphic Visible=".." GraphicType=".." CCo=".." LCo=".."></ShapeGraphic>
    int WriteToStream(QIODevice* Stream) override;
    // The own element's attributes each with its fallback; a "PointList" child replaces the
    // crosses.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    QString GetDrawingHint() const override { return QStringLiteral("单击画轴网的起始原点"); }
    QString GetDigitizerName() const override { return QString(); }
    bool GetVisible() const override { return FVisible; }
    void SetVisible(bool Value) override { FVisible = Value; }
    // The first click fixes the origin and makes the grid; the answer is always -1.
    int AddPoint(double X, double Y, TCaPointClass APointType) override;
    // A cross of four 4-pixel arms around an empty centre at every point.
    void DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                      double CurOffsetX, double CurOffsetY, double Magnification, double HScale, double VScale,
                      bool bDrawOverview) override;
    // A cross within 12 pixels on both axes.
    TCaPointHitState PointHit(double APointX, double APointY, double AMagnification) override;
    TCaPointHitState PointHitShape(double, double, double) override { return phNone; }

private:
    void GenAxisNetwork(double AStartX, double AStartY);

    TColor32 FCrossColor = DefaultCrossColor;
    TColor32 FLineColor = DefaultLineColor;
    QStringList FHorizDistList;
    QStringList FVertDistList;
    bool FVisible = true;
    double FStartX = 0;
    double FStartY = 0;
};

// Registers the axis grid graphic (once).
void RegisterOrthogonalAxisGraphicClasses();
