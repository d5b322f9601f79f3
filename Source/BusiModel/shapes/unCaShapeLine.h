#pragma once
// The graphic of line components (pipes, ducts, cables, conduits): an open polyline whose
// vertices may be arc points. Lengths in real units are sums of individually rounded pieces;
// ducts are hit inside the band of their real width.
#include "BusiModel/geometry/unCaDigitizerShapeGraphic.h"
#include "BusiModel/geometry/unBitmapText.h"
#include "BusiModel/shapes/unCaLinearGraphics.h"

class TCaShapeLine : public TCaDigitizerShapeGraphic {
    Q_GADGET
    CA_CLASS(TCaShapeLine, TCaDigitizerShapeGraphic)

public:
    using TCaDigitizerShapeGraphic::TCaDigitizerShapeGraphic;

    // The real length of the segment between two neighbours; a segment at an arc point gets
    // the share of the arc's length that its angle at the centre has of the whole arc.
    double GetDistance(const TCaPoint* APoint1, const TCaPoint* APoint2) const override;
    // Where a point clicked within 12 pixels of the line is inserted; -1 for nowhere.
    int CheckInsertPoint(float APointX, float APointY, float AMagnification) override;
    TCaPointHitState PointHitTest(double APointX, double APointY, double AMagnification) override;
    bool GetExtent(double AMagnification, TCaShapeExtent& AExtent) override;
    // The remark labels of the segments and the component marks.
    void GetDrawRows(double OriOffsetY, double CurOffsetY, double Magnification, double& ATop,
                     double& ABottom) const override;
    // The rows of GetDrawRows, and the remark labels laid out for every band of the redraw.
    std::unique_ptr<TCaPreparedDraw> PrepareDraw(double OriOffsetX, double OriOffsetY, double CurOffsetX,
                                                 double CurOffsetY, double Magnification,
                                                 std::unique_ptr<TCaPreparedDraw> APrevious, double& ATop,
                                                 double& ABottom) const override;
    bool PtInRegion(double APointX, double APointY, double AMagnification) override;
    // The segment hit (never one at an arc point), with the point moved onto it; -1 for none.
    int PtInLine(double& APointX, double& APointY, double AMagnification) override;
    // An ordinary line of LineWidth pixels, or a duct as its filled band; selection marks, the
    // rubber band, nodes, the component's marks and the remark labels. Sets InBufferRect.
    void DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                      double CurOffsetX, double CurOffsetY, double Magnification, double HScale, double VScale,
                      bool bDrawOverview) override;
    // The real length + "mm" at the middle of every segment.
    void DrawDistanceHintToBuffer(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                                  double CurOffsetY, double Magnification, bool bDrawOverview) override;
    // The remark label of the component on every segment, its segment length filled in.
    void DrawNewRemarkHintToBuffer(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                                   double CurOffsetY, double Magnification, bool bDrawOverview) const;
    static void DrawNewRemarkHint(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                                  double CurOffsetY, double Magnification, const TGPointF& APoint1,
                                  const TGPointF& APoint2, int AFontSize, TColor AFontColor,
                                  const QString& AFontName, const QString& sText);
    // Records PointHitState: a node of a selected, unlocked line, else the line.
    TCaPointHitState PointHit(double APointX, double APointY, double AMagnification) override;
    TCaPointHitState PointHitShape(double APointX, double APointY, double AMagnification) override;
    int GetSegmentCount() const override;
    double GetLinearTotal() override;
    // While drawing the length with the rubber band (not while a node is dragged); otherwise
    // the cached total, measured again when NeedCalc is set.
    double GetDrawingLinearTotal() override;
    double GetDigitizerValue() override { return GetDrawingLinearTotal(); }
    QString GetDigitizerUnit() const override { return GetLengthUnits(); }
    // While drawing: from the last point to the mouse, unrounded.
    double GetDrawingDistance() override;
    bool DeletedAfterEndDraw() override { return GetPointCount() < 2; }
    // The locations of the two ends joined with "至" when they differ.
    QString GetShapeLocation() const override;
    bool GetCompRegionShapeList(QStringList& AStrList) override;
    // A node first, then a point on the line.
    bool SnapPoint(double OrgX, double OrgY, double& ARadius, double& NewX, double& NewY, QString& APointType) override;

    // The segment lengths times modulus (divided by the cosine of a slanted component's
    // angle), joined with "＋".
    QString GetLengthExprInSeg(double modulus) const;
    // The nearest point within ARadius on a segment that no dragged node touches.
    bool SnapLine(double OrgX, double OrgY, double& ARadius, double& NewX, double& NewY, QString& APointType) const;
    // The band polygon of a duct: the left side from start to end, then the right side back,
    // mitred at the joins (and at the closing vertex of a closed run). Drawing units.
    TArrayGPointF GetWideLineOutline() const;
    // The four corners of the band of real width AWidth around the segment, in drawing units.
    TArrayGPointF GetSegmentBand(double X1, double Y1, double X2, double Y2, double AWidth) const;

    // What the drawing of the line reads of its component, the settings and its points: the
    // same in every band of a redraw, so looked up once for all of them.
    struct TLineLook {
        bool Wide = false, VirtualPipe = false, Shadow = false, ShowHint = false;
        // Selected among its kindred by the page's current shape.
        bool Kindred = false;
        // Some component mark (slant angle, star, start node, wire count) is drawn.
        bool Marks = false;
        double Width = 0;
        TColor32 Color = 0;
        quint8 LinearTransparency = 0;
        TArrayGPointF Outline; // drawing units
    };
    // AKeptOutline: the outline worked out before at geometry generation AKeptAt, taken over
    // while the generation stands there still.
    TLineLook GetLineLook(TArrayGPointF* AKeptOutline = nullptr, quint64 AKeptAt = 0) const;
    // What the remark labels of a redraw are laid out from, beside the shape's points (which
    // move the geometry generation).
    struct TRemarkSource {
        quint64 Generation = 0;
        double OriOffsetX = 0, OriOffsetY = 0, CurOffsetX = 0, CurOffsetY = 0, Magnification = 0;
        QString Text, FontName;
        int FontSize = 0;
        TColor FontColor = 0;
        const TObject* Owner = nullptr;
        double HScale = 0, VScale = 0;
        int Precision = 0;
        bool operator==(const TRemarkSource&) const = default;
    };
    // The source of labels laid out, whether all their characters are merged already, and the
    // buffer rows they may paint together.
    struct TRemarkLayout {
        TRemarkSource Source;
        bool Merged = false;
        double Top = HUGE_VAL, Bottom = -HUGE_VAL;
    };

private:
    bool IsWiderLine() const;
    bool IsCrossingPipe() const;
    bool IsShowLineHint() const;
    double GetShapeLineWidth() const;
    double GetLineWidth() const;
    quint8 GetLinearTransparency() const;
    void DrawWideLineToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                              double CurOffsetX, double CurOffsetY, double Magnification, double HScale,
                              double VScale, bool bDrawOverview);
    // The support mark, start point, wire count and slant angle of the component.
    bool HasComponentMarks() const;
    void DrawComponentMarks(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                            double CurOffsetY, double Magnification, double HScale, double VScale,
                            bool AWide) const;
    void DrawNodes(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX, double CurOffsetY,
                   double Magnification, double HScale, double VScale, bool bDrawOverview) const;
    // The ordinary line's test on the buffer outline D: the band of width w around every
    // segment, or the bare polyline for w <= 0.
    bool CheckInBufferRect(const TRect& ViewPortRect, const TArrayGPointF& D, double w) const;
    bool IsVirtualPipe() const;
    // The page's current shape is a selected digitised shape that selects its kindred.
    bool CurShapeSelectsKindred() const;
    // The rows of the component's marks that GetDrawRows answers.
    void GetMarkRows(double OriOffsetY, double CurOffsetY, double Magnification, double& ATop,
                     double& ABottom) const;
    // The remark label of every segment laid out into ALabels, which keep what still holds of
    // the labels laid out there before; none without a label. With ALayout, the labels laid
    // out before from ALayout's source are kept whole when they would be laid out from the same
    // again, and ALayout becomes what they are laid out from.
    void LayoutRemarkHints(double OriOffsetX, double OriOffsetY, double CurOffsetX, double CurOffsetY,
                           double Magnification, const TRect* AClip, std::vector<TTextAlongLine>& ALabels,
                           TRemarkLayout* ALayout = nullptr) const;
    // The component's label with "分段长度" standing for each segment's length.
    QString BuildRemarkText() const;
    // BuildRemarkText, kept while a redraw prepares the other lines of the same component.
    QString PreparedRemarkText() const;
    // The points of a list scaled by the blueprint's scales, looked up once for all of them.
    struct TScaledPoints {
        TScaledPoints(const TCaShapeLine& ALine, const TCaPointList& AList);
        // GetDistance of the line.
        double Distance(const TCaShapeLine& ALine, const TCaPoint* A, const TCaPoint* B) const;
        const TObject* Owner = nullptr;
        double HScale = 1, VScale = 1;
        int Precision = 0;
    };
    // The label of the segment from A to B: AText with "分段长度" standing for its length.
    QString SegmentRemarkText(const QString& AText, const TCaPoint* A, const TCaPoint* B,
                              const TScaledPoints* AScaled = nullptr) const;
    QString GetRemarkParamText(ICaComponent* AComp, const QString& AName) const;
    bool HitLine(double APointX, double APointY, double AMagnification) const;

    double FLength = 0;
};

// Registers the line graphic (once).
void RegisterLineGraphicClasses();
