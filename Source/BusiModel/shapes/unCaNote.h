#pragma once
// A free text box on a blueprint page: an axis-parallel rectangle in image coordinates with a
// fill, a frame, a text and eight anchors by which it is resized. Component labels are notes
// too (unCaLabel.h) and change its look, text, placement and zoom through the hooks below.
#include "BusiModel/geometry/unCaBaseShape.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/shapes/unCaPointLocation.h"
#include <QRectF>
#include <atomic>
#include <memory>

constexpr TPointLocation PointLocationFirst = plLeftTop;
constexpr TPointLocation PointLocationLast = plBottomCenter;

class TCaNote : public TCaBaseShape {
    Q_GADGET
    CA_CLASS(TCaNote, TCaBaseShape)
    Q_PROPERTY(bool Visible READ GetVisible WRITE SetVisible)
    Q_PROPERTY(uint Color READ GetColor WRITE SetColor)
    Q_PROPERTY(QString Title READ GetTitle WRITE SetTitle)
    Q_PROPERTY(int SortOrder READ GetSortOrder WRITE SetSortOrder)
    Q_PROPERTY(QString Text READ GetText WRITE SetText)
    Q_PROPERTY(int Transparency READ GetTransparencyInt WRITE SetTransparencyInt)
    Q_PROPERTY(QString FontName READ GetFontName WRITE SetFontName)
    Q_PROPERTY(int FontColor READ GetFontColor WRITE SetFontColor)
    Q_PROPERTY(uint BorderColor READ GetBorderColor WRITE SetBorderColor)
    Q_PROPERTY(int TextHeight READ GetTextHeight WRITE SetTextHeight)
    Q_PROPERTY(QRectF Location READ GetLocationRectF WRITE SetLocationRectF)
    Q_PROPERTY(int Alignment READ GetAlignmentInt WRITE SetAlignmentInt)
    Q_PROPERTY(bool AutoSize READ GetAutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool AutoCenter READ GetAutoCenter WRITE SetAutoCenter)
    Q_PROPERTY(bool EnlargeNormal READ GetEnlargeNormal)
    Q_PROPERTY(int SelectedPointCount READ GetSelectedPointCount)

public:
    // The default look of the drawing settings (InitFromSetting, virtual).
    TCaNote();
    ~TCaNote() override;

    // From any note: the base shape's data, then the look, text, Location and the selected
    // flag. Not the selected anchors, the owner shape or the anchor points.
    void Assign(const TObject* Src) override;
    // The look and text; not Location, the anchors or the owner shape.
    bool Equals(const TObject* Item) const override;
    TObject* QueryRelativeObject(TObject*) override { return nullptr; }
    // A plain note in the destination, placed by the destination list or by the owner.
    TObject* AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj) override;
    // <Note CS=".." ID=".." AS=".." BC=".." LCL=".." ... SEL=".."></Note>
    int WriteToStream(QIODevice* Stream) override;
    // Reads the attributes of its own element; "ID" falls back to a new one, any other
    // attribute missing or malformed raises EXMLError.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;
    // Reads the file with the note as the root object; reading errors are raised.
    int LoadFromFile(const QString& AFileName);
    int SaveToFile(const QString&) { return 0; }

    // The default look from the note section of the drawing settings.
    virtual void InitFromSetting();
    virtual bool GetDrawVisible() const { return GetVisible(); }
    virtual QString GetDrawText() const { return FText; }
    // Places the layout rectangle (at the origin) for a note with AutoCenter; a plain note
    // leaves it where it is.
    virtual void AutoCenterRect(TFloatRect& ARect, int AWidth, int AHeight, double AMagnification);
    // False for a box that keeps its screen size when zoomed in.
    virtual bool GetEnlargeNormal() const { return true; }

    bool GetAutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value) { FAutoSize = Value; }
    TColor32 GetBorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor32 Value) { FBorderColor = Value; }
    TFloatRect GetLocation() const { return FLocation; }
    // Also rebuilds the anchor points.
    void SetLocation(const TFloatRect& Value);
    bool GetAutoCenter() const { return FAutoCenter; }
    void SetAutoCenter(bool Value) { FAutoCenter = Value; }
    TColor32 GetColor() const { return FColor; }
    void SetColor(TColor32 Value) { FColor = Value; }
    QString GetTitle() const { return FTitle; }
    void SetTitle(const QString& Value) { FTitle = Value; }
    QString GetFontName() const { return FFontName; }
    void SetFontName(const QString& Value) { FFontName = Value; }
    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value) { FAlignment = Value; }
    qint32 GetTextHeight() const { return FTextHeight; }
    void SetTextHeight(qint32 Value) { FTextHeight = Value; }
    QString GetText() const { return FText; }
    void SetText(const QString& Value) { FText = Value; }
    TColor GetFontColor() const { return FFontColor; }
    void SetFontColor(TColor Value) { FFontColor = Value; }
    qint32 GetSortOrder() const { return FSortOrder; }
    void SetSortOrder(qint32 Value) { FSortOrder = Value; }
    quint8 GetTransparency() const { return FTransparency; }
    void SetTransparency(quint8 Value) { FTransparency = Value; }
    TPointLocations GetSelectedPoint() const { return FSelectedPoint; }
    int GetSelectedPointCount() const;
    // The shape a label belongs to; none for a plain note. Kept by ID path, so that a freed
    // shape is never followed.
    TCaBaseShape* GetOwnerShape() const;
    void SetOwnerShape(TCaBaseShape* Value);

    // --- TCaBaseShape ---------------------------------------------------------------------
    TCaPointList* GetPointList() const override { return FPointList.get(); }
    TCaPoint* GetLastPickPoint() const override { return nullptr; }
    TCaPoint* GetLastHitCoord() const override { return nullptr; }
    TCaPointHitState GetPointHitState() const override { return phNone; }
    TCaShapeState GetShapeState() const override { return csNone; }
    TCaPoint* GetMousePoint() const override { return nullptr; }
    bool GetVisible() const override { return FVisible; }
    // Hiding also unselects.
    void SetVisible(bool Value) override;
    bool GetIsAdded() const override { return true; }
    void SetIsAdded(bool) override { }
    bool GetMultiSelected() const override { return false; }
    // A plain note always; a label while its shape is in the buffer and visible.
    bool GetInBufferRect() const override;
    // Turns the two corners and spans the box between them.
    void RotateByPoint(double X0, double Y0, double Angle, double DX, double DY) override;
    void RotateSelf(double) override { }
    void RotateSelfVertically() override { }
    void RotateSelfHorizontally() override { }
    void RotateVertically(double CenterY) override;
    void RotateHorizontally(double CenterX) override;
    void FlipByLine(double, double) override { }
    TCaPointHitState PointHitTest(double, double, double) override { return phNone; }
    bool PtInRegion(float APointX, float APointY, float AMagnification) override;
    int CheckInsertPoint(float, float, float) override { return -1; }
    // On a selected note: the first anchor whose handle holds the position becomes the
    // selected anchor (phPoint).
    TCaPointHitState PointHit(float APointX, float APointY, float AMagnification) override;
    TCaPointHitState PointHitShape(float, float, float) override { return phNone; }
    bool MoveShape(double DX, double DY) override;
    // Resizes by the one selected anchor; sides that cross are swapped.
    bool MovePoint(int AIndex, double DX, double DY) override;
    bool SnapPoint(double, double, double&, double&, double&, QString&) override { return false; }
    bool DeletedAfterEndDraw() override { return false; }
    bool MoveShapeTest(double DX, double DY) override { return MoveShape(DX, DY); }
    TCaPoint* PickPoint(double, double, double) override { return nullptr; }
    void BeginDraw() override { }
    void EndDraw() override { }
    void DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                      double CurOffsetX, double CurOffsetY, double Magnification, double HScale, double VScale,
                      bool bDrawOverview) override;
    void DrawDistanceHintToBuffer(TBitmap32&, double, double, double, double, double, bool) override { }
    TFloatRect GetShapeRegion() override { return FLocation; }
    void ScaleTransForm(double, double, double, double) override { }
    void ScaleTrans(double, double, double, double) override { }
    void CleanPointSelected() override { FSelectedPoint = 0; }
    void CleanPointHitState() override { }

protected:
    // Whether the handles of a selected note are drawn.
    virtual bool ShowsHandles() const { return true; }
    // ACopy (a new note) placed in the destination and made to take this note's data; none
    // (and ACopy freed) when there is no copy support or the destination refuses it.
    TObject* PlaceCopy(TObject* DstProject, TObject* ADstOwner, std::unique_ptr<TCaNote> ACopy);
    // The look of a note section of the drawing settings, through the setters.
    void InitFromNoteSetting(const TNoteSetting& ASetting, bool ATakeAutoCenter);

private:
    void UpdatePointList();
    bool PointInHandle(TPointLocation L, float X, float Y, float AMagnification) const;
    // Turns the corners (Left, Top) and (Right, Bottom) as points; the box spans them.
    template <class TTurn> void TurnCorners(TTurn ATurn);
    QRectF GetLocationRectF() const;
    void SetLocationRectF(const QRectF& Value);
    int GetTransparencyInt() const { return FTransparency; }
    void SetTransparencyInt(int Value) { FTransparency = quint8(qBound(0, Value, 255)); }
    int GetAlignmentInt() const { return FAlignment; }
    void SetAlignmentInt(int Value) { FAlignment = TAlignment(qBound(0, Value, 2)); }

    bool FAutoSize = false;
    TColor32 FBorderColor = clBlack32;
    TFloatRect FLocation;
    bool FAutoCenter = false;
    TColor32 FColor = clWhite32;
    QString FTitle;
    QString FFontName = QStringLiteral("tahoma");
    TAlignment FAlignment = taCenter;
    qint32 FTextHeight = 12;
    QString FText;
    TColor FFontColor = 0;
    qint32 FSortOrder = 0;
    quint8 FTransparency = 0;
    std::unique_ptr<TCaPointList> FPointList;
    TPointLocations FSelectedPoint = 0;
    bool FVisible = true;
    QString FOwnerShapePath;
    mutable std::atomic<TObject*> FOwnerShape{nullptr};
};
