#pragma once
// The graphic of the two measuring tools drawn with two clicks on a page: the ruler (quota
// length 0) shows the real length between its points; the scale line (a known real length)
// sets the page's horizontal or vertical scale from the drawn length when its second point
// is placed.
#include "BusiModel/geometry/unCaShapeGraphic.h"

class TCaShapeDimension : public TCaShapeGraphic {
    Q_GADGET
    CA_CLASS(TCaShapeDimension, TCaShapeGraphic)
    Q_PROPERTY(double QuotaLength READ GetQuotaLength)
    Q_PROPERTY(QString ScaleUnits READ GetScaleUnits)
    Q_PROPERTY(bool ApplyAllPages READ GetApplyAllPages)
    Q_PROPERTY(qint32 TextHeight READ GetTextHeight WRITE SetTextHeight)
    Q_PROPERTY(qint32 FontColor READ GetFontColor WRITE SetFontColor)
    Q_PROPERTY(QString FontName READ GetFontName WRITE SetFontName)
    Q_PROPERTY(double Diagonal READ GetDiagonal)
    Q_PROPERTY(double Horizontal READ GetHorizontal)
    Q_PROPERTY(double Vertical READ GetVertical)
    Q_PROPERTY(double Angle READ GetAngle)
    Q_PROPERTY(QString Pitch READ GetPitch)

public:
    static constexpr TColor DefaultFontColor = 255;
    static constexpr int DefaultTextHeight = 12;
    // The colour a stored element without a readable "DGC" gets.
    static constexpr TColor32 StoredDigitizerColorFallback = 0xFF000000;

    using TCaShapeGraphic::TCaShapeGraphic;

    void SetScaleParam(double AQuotaLength, const QString& AUnits, bool AAutoDeleted, bool AApplyAllPages);
    double GetQuotaLength() const { return FQuotaLength; }
    QString GetScaleUnits() const { return FScaleUnits; }
    bool GetApplyAllPages() const { return FApplyAllPages; }
    // The scale values the line computed last (1 before it set any).
    double GetHorizontalScaleValue() const { return FHorizontalScaleValue; }
    double GetVerticalScaleValue() const { return FVerticalScaleValue; }
    int GetTextHeight() const { return FTextHeight; }
    void SetTextHeight(int Value) { FTextHeight = Value; }
    TColor GetFontColor() const { return FFontColor; }
    void SetFontColor(TColor Value) { FFontColor = Value; }
    QString GetFontName() const { return FFontName; }
    void SetFontName(const QString& Value) { FFontName = Value; }
    void SetDigitizerColor(TColor32 Value) { SetDigitizerColor32(Value); }

    // Real distances of the first two points rounded to the page's precision; 0 below two.
    double GetDiagonal() { return GetLinearTotal(); }
    double GetHorizontal() const;
    double GetVertical() const;
    // Direction from the first to the second point, 0..360 degrees, two decimals.
    double GetAngle() const;
    // |dy / dx| with two decimals; "无穷大" for a vertical line or fewer than two points.
    QString GetPitch() const;

    // <ShapeGraphic GraphicType=".." DGC=".." FN=".." TH=".." FC=".."></ShapeGraphic>
    int WriteToStream(QIODevice* Stream) override;
    // Each attribute on its own; a missing or unreadable one takes its fallback.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    QString GetDrawingHint() const override;
    QString GetDrawingDigitalHint() const override;
    QString GetDigitizerName() const override { return QString(); }
    bool GetVisible() const override { return FVisible; }
    void SetVisible(bool Value) override { FVisible = Value; }
    // A third point, or a second on the first, is refused with -1; the second point applies
    // the scale of a scale line.
    int AddPoint(double X, double Y, TCaPointClass APointType) override;
    void DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                      double CurOffsetX, double CurOffsetY, double Magnification, double HScale, double VScale,
                      bool bDrawOverview) override;
    // A node of a selected tool, else within 12 pixels of the line.
    TCaPointHitState PointHit(double APointX, double APointY, double AMagnification) override;
    TCaPointHitState PointHitShape(double, double, double) override { return phNone; }
    double GetLinearTotal() override;
    // The unrounded real rubber-band length while a ruler is drawn; 0 otherwise.
    double GetDrawingDistance() override;
    bool DeletedAfterEndDraw() override { return GetPointCount() < 2; }

private:
    // The rounded real distance of the first two points along one axis; 0 below two points.
    double RealSpan(bool AHorizontal) const;
    void ApplyScale();
    // The same scale on every page of the page's list that has none yet.
    void ApplyScaleToOtherPages(ICaBluePrint* ABluePrint, bool AHorizontal, double AValue) const;
    void DrawEndTick(TBitmap32& Buffer, const TGPointF& P, const TGPointF& Q, TColor32 AFill) const;

    double FQuotaLength = 0;
    QString FScaleUnits;
    bool FApplyAllPages = false;
    double FHorizontalScaleValue = 1.0;
    double FVerticalScaleValue = 1.0;
    int FTextHeight = DefaultTextHeight;
    TColor FFontColor = DefaultFontColor;
    QString FFontName = QStringLiteral("宋体");
    bool FVisible = true;
};

// Registers the ruler graphic (once).
void RegisterDimensionGraphicClasses();
