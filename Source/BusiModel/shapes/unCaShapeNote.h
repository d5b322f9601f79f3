#pragma once
// The graphic of note components: a text box with a title strip, the read-only text on the
// left half and the editable text on the right half, resized by eight anchor handles. The box
// (Location) is kept in image units at magnification 1; zoomed in, the box keeps its pixel
// size about its scaled centre, zoomed out it shrinks with the view only when the drawing
// option Zoom is on. Everything but the picked anchors lives in the note data of the shape data.
#include "BusiModel/geometry/unCaDigitizerShapeGraphic.h"
#include "BusiModel/shapes/unCaNoteShapeData.h"
#include "BusiModel/shapes/unCaPointLocation.h"

class TCaShapeNote : public TCaDigitizerShapeGraphic {
    Q_GADGET
    CA_CLASS(TCaShapeNote, TCaDigitizerShapeGraphic)
    Q_PROPERTY(qint32 SortOrder READ GetSortOrder)
    Q_PROPERTY(QString Text READ GetText)
    Q_PROPERTY(QString ReadOnlyText READ GetReadOnlyText)
    Q_PROPERTY(QString FontName READ GetFontName)
    Q_PROPERTY(qint32 FontColor READ GetFontColor)
    Q_PROPERTY(quint32 BorderColor READ GetBorderColor)
    Q_PROPERTY(qint32 TextHeight READ GetTextHeight)
    Q_PROPERTY(bool AutoSize READ GetAutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool AutoCenter READ GetAutoCenter WRITE SetAutoCenter)
    Q_PROPERTY(bool EnlargeNormal READ GetEnlargeNormal)

public:
    TCaShapeNote() = default;
    // The note data are made here, where this class's CreateExtendShapeData is reached.
    explicit TCaShapeNote(TCaShapeData* AShapeData);

    int CheckInsertPoint(float, float, float) override { return -1; }
    // The same tests as PointHit, changing nothing.
    TCaPointHitState PointHitTest(double APointX, double APointY, double AMagnification) override;
    // The displayed box grown by 10 pixels on every side, bounds included.
    bool PtInRegion(double APointX, double APointY, double AMagnification) override;
    void DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                      double CurOffsetX, double CurOffsetY, double Magnification, double HScale, double VScale,
                      bool bDrawOverview) override;
    void DrawDistanceHintToBuffer(TBitmap32&, double, double, double, double, double, bool) override { }
    // An anchor handle of a selected, unlocked note (it becomes the one picked), else the box.
    TCaPointHitState PointHit(double APointX, double APointY, double AMagnification) override;
    TCaPointHitState PointHitShape(double, double, double) override { return phNone; }
    double GetDigitizerValue() override { return 1; }
    double GetDrawingDistance() override { return 0; }
    bool DeletedAfterEndDraw() override { return false; }
    // The points' bounds, taking in the mouse point while the note is dragged out.
    TFloatRect GetShapeRegion() const override;
    std::unique_ptr<TCaExtendShapeData> CreateExtendShapeData() const override;
    virtual bool GetDrawVisible() const { return GetVisible(); }
    virtual QString GetDrawText() const { return GetText(); }
    virtual QString GetDrawReadOnlyText() const { return GetReadOnlyText(); }
    virtual void NoteHook() { }

    // Magnification when the option Zoom is on and Magnification <= 1; otherwise 1.
    static double GetNoteScale(double Magnification);
    // The anchor's index in the point list.
    static int GetNotePointIndex(TPointLocation APointLocation) { return int(APointLocation); }
    // Stores the box in the note data and rebuilds the anchor points; nothing without note data.
    void SetLocation(const TFloatRect& Value);
    TFloatRect GetLocation() const;
    void MoveShape(double DX, double DY);
    // Resizes by the one picked anchor so that the opposite side stays put on screen; the sides
    // are swapped when dragged across each other, the dragged anchor staying picked. True.
    bool MovePoint(int AIndex, double DX, double DY, double Magnification);
    // The anchor point under the position on a selected, unlocked note; none otherwise.
    TCaPoint* PtInPoint(float APointX, float APointY, float AMagnification) const;
    // The displayed box, taking in the mouse point while the note is dragged out.
    TFloatRect GetShapeRegionWithMagnification(double AMagnification) const;
    void SetNotePointSelected(TPointLocation ALocation);
    int GetNoteSelectedPointCount() const;
    void CleanPointSelected() { FSelectedPoint = 0; }
    TPointLocations GetSelectedPoint() const { return FSelectedPoint; }

    // The note data's values; without note data those of the note settings (see the .cpp).
    qint32 GetSortOrder() const;
    QString GetText() const;
    QString GetReadOnlyText() const;
    quint8 GetTransparency() const;
    QString GetFontName() const;
    TColor GetFontColor() const;
    TColor32 GetBorderColor() const;
    qint32 GetTextHeight() const;
    TAlignment GetAlignment() const;
    bool GetAutoSize() const;
    void SetAutoSize(bool Value);
    bool GetAutoCenter() const;
    void SetAutoCenter(bool Value);
    bool GetEnlargeNormal() const { return true; }

private:
    TCaNoteShapeData* NoteData() const;
    template <class T, class TFallback> T NoteValue(T (TCaNoteShapeData::*AGetter)() const, TFallback AFallback) const;
    void UpdatePointList();
    // The box as drawn at the magnification, in image units.
    TFloatRect DisplayBox(double AMagnification) const;
    // The first anchor of the displayed box whose handle holds the position.
    bool HitAnchor(double APointX, double APointY, double AMagnification, TPointLocation& ALocation) const;
    void TakeInMousePoint(TFloatRect& ARect) const;

    TPointLocations FSelectedPoint = 0;
};

// Registers the note component data and graphic (once).
void RegisterNoteComponentClasses();
