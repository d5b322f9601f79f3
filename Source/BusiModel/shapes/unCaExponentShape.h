#pragma once
// Wiring labels: a red text in a framed box beside the first segment of another shape of the
// page (its master), turned with that segment and never upside down, shown only while the
// master is. The master is looked up by its ID path whenever it is needed, so a deleted
// master is never followed; the page's list drops the labels whose master is gone before it
// draws. The box of the last drawing (view pixels) is the label's point list and its hit region.
#include "BusiModel/geometry/unCaComplexShapeData.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include <array>
#include <atomic>
#include <mutex>

// Locked from the start, so that its points are never picked or deleted one by one.
class TCaExponentShapeData : public TCaComplexShapeData {
    Q_GADGET
    CA_CLASS(TCaExponentShapeData, TCaComplexShapeData)

public:
    TCaExponentShapeData();
    // From other exponent data only: the points and the lock.
    void Assign(const TObject* Src) override;
};

// Where a label goes for one drawing, in view pixels.
struct TExponentLabelLayout {
    // Direction of the master's first segment, degrees in [0, 360), y axis up.
    double Direction = 0;
    int TextWidth = 0;
    int TextHeight = 0;
    // The box turned with the segment, its first corner repeated as the fifth.
    std::array<TGPointF, 5> Box{};
    // Where the text starts, and its angle (degrees counter-clockwise on screen); with
    // Direction 0 the text is written upright into the rectangle of its size at the anchor.
    TGPointF Anchor{};
    double TextAngle = 0;
};

class TCaExponentShapeGraphic : public TCaComplexShapeGraphic {
    Q_GADGET
    CA_CLASS(TCaExponentShapeGraphic, TCaComplexShapeGraphic)
    Q_PROPERTY(QString FontName READ GetFontName WRITE SetFontName)
    Q_PROPERTY(qint32 FontSize READ GetFontSize WRITE SetFontSize)
    Q_PROPERTY(qint32 FontColor READ GetFontColor WRITE SetFontColor)
    Q_PROPERTY(quint32 Color READ GetColor WRITE SetColor)
    Q_PROPERTY(quint8 Transparency READ GetTransparency WRITE SetTransparency)

public:
    // A graphic of its own: white colour, no transparency, 12 point "宋体", visible, a random
    // fill colour.
    TCaExponentShapeGraphic();
    // The graphic an exponent shape makes for itself: blank and hidden until its creator or
    // its file gives the values.
    explicit TCaExponentShapeGraphic(TCaShapeData* AShapeData);

    // The base graphic's values and fill colour, then the label text of the source.
    void Assign(const TObject* Src) override;
    // <ShapeGraphic GraphicType=".." CR=".." DGC=".." TP=".." NM=".." FN=".." FS=".." FC=".."
    //  Visible=".."></ShapeGraphic>
    int WriteToStream(QIODevice* Stream) override;
    // Every attribute is required.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    // False when hidden itself; otherwise the master's visibility (a master failing to answer
    // counts as visible), true without a master.
    bool GetVisible() const override;
    void SetVisible(bool Value) override { FVisible = Value; }
    // A point of the box of a selected, unlocked label, else as RegionPointHitTest.
    TCaPointHitState PointHitTest(double APointX, double APointY, double AMagnification) override;
    bool PtInRegion(double APointX, double APointY, double AMagnification) override;
    // Writes the label beside the master's first segment and frames it; nothing while hidden or
    // without a master of two points or more.
    void DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                      double CurOffsetX, double CurOffsetY, double Magnification, double HScale, double VScale,
                      bool bDrawOverview) override;
    // phShape inside or on the box of the last drawing (view pixels); for two points within
    // 12 / AMagnification of their line.
    TCaPointHitState RegionPointHitTest(double APointX, double APointY, double AMagnification) override;
    TCaPointHitState PointHit(double APointX, double APointY, double AMagnification) override;
    TCaPointHitState PointHitShape(double APointX, double APointY, double AMagnification) override;
    QString GetShapeName() const override { return GetName(); }
    QString GetDigitizerName() const override { return GetName(); }

    // The master shape, looked up by the exponent shape's path; none when it is gone.
    TCaBaseShape* GetMasterShape() const;
    // The label's place for a master segment from P1 to P2 (page units) and a text of that
    // size, at the view mapping (p + OriOffset) * Magnification - CurOffset.
    static TExponentLabelLayout LayoutLabel(const TGPointF& P1, const TGPointF& P2, int ATextWidth, int ATextHeight,
                                            double OriOffsetX, double OriOffsetY, double CurOffsetX,
                                            double CurOffsetY, double Magnification);

    QString GetFontName() const { return FFontName; }
    void SetFontName(const QString& Value) { FFontName = Value; }
    qint32 GetFontSize() const { return FFontSize; }
    void SetFontSize(qint32 Value) { FFontSize = Value; }
    // Red after every drawing.
    TColor GetFontColor() const { return FFontColor.load(std::memory_order_relaxed); }
    void SetFontColor(TColor Value) { FFontColor.store(Value, std::memory_order_relaxed); }
    // Kept and stored; the box is filled with the fill colour.
    TColor32 GetColor() const { return FColor; }
    void SetColor(TColor32 Value) { FColor = Value; }
    // Alpha of the box fill: 0 shows only the frame, 255 covers the text.
    quint8 GetTransparency() const { return FTransparency; }
    void SetTransparency(quint8 Value) { FTransparency = Value; }

private:
    // Replaces the point list by the box unless it holds it already; bands drawing the label at
    // once store the same box one after the other. New points enter the project's ID-path
    // index, so the labels are drawn on the view's thread, as their list is.
    void StoreBox(const std::array<TGPointF, 5>& ABox);

    TColor32 FColor = 0;
    quint8 FTransparency = 0;
    QString FFontName;
    qint32 FFontSize = 0;
    std::atomic<TColor> FFontColor{0};
    bool FVisible = false;
    mutable std::atomic<TObject*> FMasterShape{nullptr};
    std::mutex FBoxLock;
};

class TCaExponentShape : public TCaDrawingShape, public ICaExponentShape {
    Q_GADGET
    CA_CLASS(TCaExponentShape, TCaDrawingShape)
    Q_PROPERTY(QString MasterShapeIDPath READ GetMasterShapeIDPath WRITE SetMasterShapeIDPath)

public:
    // With its blank graphic.
    TCaExponentShape();

    // The item's name and the label text.
    void SetName(const QString& Value) override;
    // The drawing shape's, then the master's path.
    void Assign(const TObject* Src) override;
    TObject* QueryRelativeObject(TObject*) override { return nullptr; }
    // A new exponent shape placed by the owner list in the destination project, copying this
    // one; none when the destination refuses it.
    TObject* AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj) override;
    void SetRelation(TObject*) override { }
    // <ExponentShape ID=".." MSIP=".."><ShapeData/><ShapeGraphic/></ExponentShape>
    int WriteToStream(QIODevice* Stream) override;
    // "MSIP" may be missing; any "GraphicType" gives the exponent graphic.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;
    bool GetIsNeedScale() const override { return false; }
    bool AllowDeletePoint() override { return !GetLocked(); }
    std::unique_ptr<TCaShapeData> CreateShapeData() const override;
    // Whatever class is asked for, the exponent graphic.
    void SetGraphicClassType(TCaShapeGraphicClass Value) override;

    QString GetMasterShapeIDPath() const { return FMasterShapeIDPath; }
    void SetMasterShapeIDPath(const QString& Value) override { FMasterShapeIDPath = Value; }
    TCaPointHitState RegionPointHitTest(float APointX, float APointY, float AMagnification);

protected:
    std::unique_ptr<TCaShapeGraphic> NewShapeGraphic(TCaShapeGraphicClass AClass) override;

private:
    QString FMasterShapeIDPath;
};

// A page's wiring labels.
class TCaExponentShapeList : public TCaShapeList {
    Q_GADGET
    CA_CLASS(TCaExponentShapeList, TCaShapeList)

public:
    // <ExponentShapeList ID=".."><ExponentShape .../>...</ExponentShapeList>
    int WriteToStream(QIODevice* Stream) override;
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;
    // Deletes the labels whose master is gone, then draws as the shape list does.
    void DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                      double CurOffsetX, double CurOffsetY, double Magnification, double HScale, double VScale,
                      TCaShapeRefList* ASelShapeList, bool bDrawOverview) override;
    // The topmost visible label whose box holds the position.
    TCaBaseShape* PickShape(float APointX, float APointY, float AMagnification, bool OnlyInRegion) override;

private:
    // Deletes, from the last, the labels without a master path or whose master is not found.
    void DeleteOrphans();
};

// Registers the exponent shape and its graphic (once).
void RegisterExponentShapeClasses();
