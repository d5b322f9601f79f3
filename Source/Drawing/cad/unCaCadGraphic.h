#pragma once
// One DWG or DXF drawing opened through the picture: a drawing of known pixel size at scale 1
// (the size rule caps it at 32768 pixels a side), rendered into a bitmap at any scale and
// offset, in the colour modes of the page, turned, cropped and converted to drawing units.
#include "BusiModel/foundation/unCaMemento.h"
#include "Drawing/cad/kit/unsgPicture.h"
#include "Drawing/cad/unCaCadCoordIntf.h"
#include "Drawing/cad/unCaCadGraphicsIntf.h"
#include "Drawing/cad/unCaCadToBitmapMap.h"
#include <memory>

class TCaCadGraphic : public TObject, public ICaCadCoord, public ICaCadGraphic {
    CA_CLASS(TCaCadGraphic, TObject)
public:
    TCaCadGraphic();
    ~TCaCadGraphic() override;

    // The largest pixel extent of a drawing at scale 1.
    static constexpr double MaxDrawingPixels = 32768;
    // The default object-snap modes (insert, end, centre, node, middle, normal, nearest,
    // intersection, parallel).
    static constexpr quint32 DefaultSnapMask = 0x100FF;

    // ICaCadCoord: drawing units to pixels of the drawing at scale 1 and back.
    void CADToBitmapCoords(double X, double Y, double& ABitmapX, double& ABitmapY) override;
    void BitmapToCADCoords(double X, double Y, double& ACadX, double& ACadY) override;
    // The conversion to pixels as it stands now, to convert many points the same way.
    TCaCadToBitmapMap CADToBitmapMap();

    // ICaCadGraphic
    double Width() override { return FWidth; }
    double Height() override { return FHeight; }
    // The layout named ALayout exactly becomes the current one; none of that name keeps the
    // drawing's own. A reading error goes on to the caller, the graphic as it was.
    void LoadFromFile(const QString& AFileName, const QString& ALayout) override;
    // A drawing made in memory (a converted file, a generated drawing), taken as if read.
    void LoadFromImage(std::unique_ptr<TsgCADImage> AImage, const QString& ALayout);
    // In the drawing's own format: DXF; a DWG drawing is not written and says so.
    void SaveToFile(const QString& AFileName) override;
    void DrawCadToBuffer(TBitmap32& Buffer, double AScale, double AOffsetX, double AOffsetY) override;
    // Rows ATop up to ABottom of what DrawCadToBuffer draws, the same pixels; ALast records the
    // whole buffer as drawn, as DrawCadToBuffer does.
    void DrawCadRows(TBitmap32& Buffer, double AScale, double AOffsetX, double AOffsetY, int ATop, int ABottom, bool ALast);
    void SetFillColor(TColor Value) override { FFillColor = Value; }
    void SetWhiteBackground(bool Value) override;
    void SetBlackWhiteMode(bool Value) override;
    void SetProgress(TPictureProgressEvent Value) override;
    void Rotate(double AAngle) override;
    bool CreateCropNewImage(double AScale, double AOffsetX, double AOffsetY, const TRect& AClientRect, int AWidth,
                            int AHeight, QIODevice* AStream, bool AIsIcon) override;
    void SetCADScaleRange(double RangeMin, double RangeMax) override;
    double InterScale() override { return FInterScale; }
    void SetBufferCADWidth(int Value) override { FBufferCADWidth = Value; }
    void SetBufferCADHeight(int Value) override { FBufferCADHeight = Value; }
    void SetBufferZoomFactor(double Value) override { FBufferZoomFactor = Value; }

    // The drawing; none while loading or without one (FNeedLoad follows every call).
    TsgCADImage* GetCadImg();
    double DispInterScale() const { return FDispInterScale; }
    double GetDefaultScale() const { return FDispInterScale; }
    // The drawing settings' CAD zoom factor / 10 (kept in FBufferZoomFactor).
    double GetBufferZoomFactor();
    void SetSnapMask(quint32 Value);
    bool GetNeedLoad() const { return FNeedLoad; }
    void SetNeedLoad(bool Value) { FNeedLoad = Value; }

    double DbMinCADScaleChangeRange() const { return FDbMinCADScaleChangeRange; }
    int BufferCADWidth() const { return FBufferCADWidth; }
    int BufferCADHeight() const { return FBufferCADHeight; }
    double BufferCADScale() const { return FBufferCADScale; }
    TBitmap32& BufferCADBitmap() { return *FBufferCADBitmap; }
    QString PrjVersion;
    QString FileName() const { return FFileName; }
    void SetFileName(const QString& Value) { FFileName = Value; }
    TColor BackgroundColor() const { return FBackgroundColor; }
    TColor DefaultColor() const { return FDefaultColor; }
    TsgDXFDrawMode DrawMode() const { return FDrawMode; }
    TColor FillColor() const { return FFillColor; }
    double ScaleRangeMin() const { return FScaleRangeMin; }
    double ScaleRangeMax() const { return FSCaleRangeMax; }
    bool IsLoading() const { return FIsLoading; }
    bool Loaded() const { return FLoaded; }
    bool NeedRegen() const { return FNeedRegen; }
    void SetNeedRegen(bool Value) { FNeedRegen = Value; }
    bool IsLayerRefresh = false;
    bool WhiteBackground() const { return FWhiteBackground; }
    bool BlackWhiteMode() const { return FBlackWhiteMode; }
    TNotifyEvent OnNeedBufferRefresh;
    TPicture& Picture() { return FPicture; }

    // --- Bitmap and drawing, snapping and picking (unCaCadGraphicSelect.cpp) -------------
    // The empty rectangle of VisualRect: any union with a real rectangle gives that one.
    static constexpr TFRect EmptyCadRect{1e20, -1e20, -1e20, 1e20};
    // The snap target of the last render nearest (OrgX, OrgY) (bitmap) within ARadius cells;
    // ARadius becomes its distance in cells. False leaves the outputs as they were.
    bool SnapPoint(double OrgX, double OrgY, double& ARadius, double& NewX, double& NewY);
    // The point (bitmap) the snapped points are drawn from, for the perpendicular's foot and
    // the parallels; none after ClearSnapBase and after a load.
    void SetSnapBase(double X, double Y);
    void ClearSnapBase();
    // The last render fills the selection matrix from the next render on, until stopped.
    void StartSelection();
    void StopSelection();
    // The entity drawn at the point in the last render since StartSelection, or none.
    TsgDXFEntity* FindEntityCADCoord(double ACadX, double ACadY);
    TsgDXFEntity* FindEntityBitmapCoord(double ABitmapX, double ABitmapY);
    void SetVisibleArea(const QPoint& APoint);
    // The box (drawing units) of what is visible of the current layout; EmptyCadRect for none.
    TFRect VisualRect();
    // The extents' width over VisualRect's: the zoom that fills the view with the visible part.
    double GetFitScale();
    // --- CAD edits ---
    // The drawing's entities were edited: conversions take the extents as they are now, as
    // the next render would, also when edits are done again one after another without one.
    void DrawingEdited() { FConvExtentsValid = false; }
    // --- end of CAD edits ---

private:
    bool FindSnapData(double ACadX, double ACadY, double& ARadius, TFPoint& APoint);
    TFRect GetCadEntityBox(const TsgDXFEntity* AEntity, int ADepth = 0);
    bool DrawCropToStream(const QRect& APicture, const QRect& AClient, QIODevice* AStream);
    bool DrawCropIconToStream(const QRect& APicture, const QRect& AClient, QIODevice* AStream);
    // The drawing's extents turned as drawn: the frame the conversions work in.
    bool ConversionFrame(TFRect& AExtents, QTransform& ATurn);

    friend class TCaCadGraphicMemenTo;
    // After a drawing came in: the layout, the size rule, the view told.
    void Adopted(const QString& ALayout);
    bool PrjVersionAtLeast251() const;
    bool PrjVersionAtLeast240() const;
    void UpdateDispInterScale();
    void UpdateDrawingSize();

    TPicture FPicture;
    double FHeight = 0;
    double FWidth = 0;
    double FLastScale = 1;
    TColor FFillColor = clWhite;
    double FInterScale = 1;
    double FDispInterScale = 1;
    double FScaleRangeMin = 0;
    double FSCaleRangeMax = 0;
    double FBufferZoomFactor = 1;
    QString FFileName;
    TColor FBackgroundColor = clBlack;
    TColor FDefaultColor = clWhite;
    TsgDXFDrawMode FDrawMode = dmNormal;
    QRectF FBufferCADRect;
    std::unique_ptr<TBitmap32> FBufferCADBitmap;
    int FBufferCADWidth = 3000;
    int FBufferCADHeight = 3000;
    double FBufferCADScale = 1;
    double FDbMinCADScaleChangeRange = 1;
    bool FIsLoading = false;
    bool FLoaded = false;
    bool FNeedLoad = false;
    bool FNeedRegen = true;
    bool FWhiteBackground = false;
    bool FBlackWhiteMode = false;
    // The turned extents the conversions work in: those of the last render (what the user
    // sees), or of the load before the first; finding them walks every entity.
    TFRect FConvExtents;
    bool FConvExtentsValid = false;
};

// The graphic's undo snapshot: its colour modes, size and load state, not the drawing.
class TCaCadGraphicMemenTo : public TCaMemenTo {
    CA_CLASS(TCaCadGraphicMemenTo, TCaMemenTo)
public:
    void MemenTo(TObject* ADataItem) override;
    void RestoreTo(TObject* ADataItem) override;
    bool EqualsDataItem(TObject*) override { return false; }
    bool WhiteBackground() const { return FWhiteBackground; }
    bool BlackWhiteMode() const { return FBlackWhiteMode; }

private:
    bool FWhiteBackground = false;
    bool FBlackWhiteMode = false;
    TColor FBackgroundColor = 0;
    TColor FDefaultColor = 0;
    QString FFileName;
    double FHeight = 0;
    double FWidth = 0;
    TColor FFillColor = 0;
    double FInterScale = 0;
    double FDbMinCADScaleChangeRange = 0;
    double FDispInterScale = 0;
    bool FIsLoading = false;
    bool FLoaded = false;
    bool FNeedLoad = false;
};
