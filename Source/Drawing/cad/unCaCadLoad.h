#pragma once
// How a CAD page is drawn into the views: each view keeps a render cache (a hold) of the
// drawing at some scale for a rectangle of it, and paints from it while the requested view lies
// inside at a usable scale. Only a request the hold cannot serve renders the drawing again,
// around the requested view. Coordinates are pixels of the drawing at scale 1.
#include "BusiModel/geometry/unCaBaseImage.h"
#include <QImage>
#include <QRectF>
#include <memory>

// A rectangle of doubles, left/top/right/bottom as the holds keep them.
struct TFloatRect2D {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
};

class TCadDataHold : public TObject {
    CA_CLASS(TCadDataHold, TObject)
public:
    // The opaque colour painted behind the drawing (0xAARRGGBB).
    static constexpr quint32 ViewBackground = 0xFF9E958Bu;

    CA_ABSTRACT(TCadDataHold)
    TCadDataHold();
    ~TCadDataHold() override;
    TCadDataHold(const TCadDataHold&) = delete;
    TCadDataHold& operator=(const TCadDataHold&) = delete;

    // The scale a hold is rendered at for a requested scale AScale: a power of AZoomFactor not
    // smaller than AScale (AScale itself for a factor of 1 or less).
    static double HoldScaleOf(double AScale, double AZoomFactor);

    // Whether the hold can paint the request (Buffer's size at AScale from the offsets).
    virtual bool BufferIsContained(const QImage& Buffer, double AScale, double AOffsetX, double AOffsetY);
    // Paints the request from the hold: the background first, then the held render.
    virtual void DrawToBuffer(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY);
    // Chooses the area to render around the last request and sizes the hold bitmap for it; the
    // caller renders the drawing at HoldScale from the offsets into HoldBuffer.
    virtual void GetHoldParam(QImage*& HoldBuffer, double& HoldScale, double& HoldOffsetX, double& HoldOffsetY) = 0;
    // The drawing size and the last request of another hold; nothing for none or another class.
    virtual void AssignLastParam(TCadDataHold* Src);
    // Everything of another hold, its pixels included; nothing for none or another class.
    virtual void Assign(TCadDataHold* Src);
    virtual void SaveLastParam(int ABufferWidth, int ABufferHeight, double AScale, double AOffsetX, double AOffsetY);

    void InitData(double AWidth, double AHeight);
    void ClearData();
    bool IsEmptyHold() const;

    const TFloatRect2D& HoldCADRect() const { return FHoldCADRect; }
    QImage& HoldCADBitmap() { return FHoldCADBitmap; }
    const QImage& HoldCADBitmap() const { return FHoldCADBitmap; }
    int HoldCADWidth() const { return FHoldCADWidth; }
    int HoldCADHeight() const { return FHoldCADHeight; }
    double HoldCADScale() const { return FHoldCADScale; }
    double HoldZoomFactor() const { return FHoldZoomFactor; }
    void SetHoldZoomFactor(double Value) { FHoldZoomFactor = Value; }
    double GraphicWidth() const { return FGraphicWidth; }
    double GraphicHeight() const { return FGraphicHeight; }

protected:
    friend class TCadDataHoldMemenTo;
    // The part of the drawing a request shows.
    TFloatRect2D VisibleRect(int ABufferWidth, int ABufferHeight, double AScale, double AOffsetX,
                             double AOffsetY) const;
    // The hold rectangle and bitmap for the last request, with the hold area as it is.
    void ChooseHoldArea(QImage*& HoldBuffer, double& HoldScale, double& HoldOffsetX, double& HoldOffsetY);

    double FGraphicWidth = 0;
    double FGraphicHeight = 0;
    double FHoldZoomFactor = 0;
    TFloatRect2D FHoldCADRect;
    // Stretched by a fast, low-quality resampling when painted at another scale.
    QImage FHoldCADBitmap;
    int FHoldCADWidth = 0;
    int FHoldCADHeight = 0;
    double FHoldCADScale = 0;
    int FLastBufferWidth = 0;
    int FLastBufferHeight = 0;
    double FLastScale = 0;
    double FLastOffsetX = 0;
    double FLastOffsetY = 0;
};

// The main view's hold: 2000 x 2000 pixels at quantised zoom levels.
class TOriginDataHold : public TCadDataHold {
    CA_CLASS(TOriginDataHold, TCadDataHold)
public:
    static constexpr int HoldArea = 2000;
    // Zoom factor: the drawing settings' CAD zoom factor / 10.
    TOriginDataHold();
    void GetHoldParam(QImage*& HoldBuffer, double& HoldScale, double& HoldOffsetX, double& HoldOffsetY) override;
    bool IsValid(TOriginDataHold* ADataHold) const;
};

// The magnifying glass's hold: the last request's size, exact scales.
class TMagDataHold : public TCadDataHold {
    CA_CLASS(TMagDataHold, TCadDataHold)
public:
    TMagDataHold();
    void GetHoldParam(QImage*& HoldBuffer, double& HoldScale, double& HoldOffsetX, double& HoldOffsetY) override;
};

// The overview window's hold: the last request's size, exact scales.
class TOverviewDataHold : public TCadDataHold {
    CA_CLASS(TOverviewDataHold, TCadDataHold)
public:
    TOverviewDataHold();
    void GetHoldParam(QImage*& HoldBuffer, double& HoldScale, double& HoldOffsetX, double& HoldOffsetY) override;
};

// The load strategy of CAD images: the three holds over the bound image.
class TCaCadLoad : public TCaBaseImageLoad {
    CA_CLASS(TCaCadLoad, TCaBaseImageLoad)
public:
    TCaCadLoad();
    ~TCaCadLoad() override;

    void SetCaBaseImage(TCaBaseImage* Value) override;
    bool Loaded() override;
    void Load() override { }
    void UnLoad() override;
    void UnLoadViewData() override;
    void GetOriginBitmap(QImage& Buffer) override;
    void DrawToView(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY) override;
    void DrawToMagGlass(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY) override;
    void DrawToOverview(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY) override;
    std::unique_ptr<TCaMemenTo> CreateMemenTo() override;
    void SetZoomFactor(double AZoomFactor) override;

    // Takes over a hold rendered elsewhere (the progressive drawing); false for none.
    bool SetOriginData(TCadDataHold* ADataHold);
    TOriginDataHold* OriginData() const { return FOriginData.get(); }
    TMagDataHold* MagData() const { return FMagData.get(); }
    TOverviewDataHold* OverviewData() const { return FOverviewData.get(); }

private:
    friend class TCaCadLoadMemenTo;
    // The holds start again when the bound image's size is no longer theirs.
    void FollowImageSize();
    // Renders the image into the hold for its last request (or asks for the drawing's load).
    void RenderHold(TCadDataHold& AHold);
    // Magnifier and overview: rendered anew unless the hold serves the request.
    void DrawThroughHold(TCadDataHold& AHold, QImage& Buffer, double AScale, double AOffsetX, double AOffsetY);

    std::unique_ptr<TOriginDataHold> FOriginData;
    std::unique_ptr<TMagDataHold> FMagData;
    std::unique_ptr<TOverviewDataHold> FOverviewData;
};

// While one lives, the drawing of the CAD kit is a background round's that the abort flag stops
// between entities (unCaDrawAbort.h); drawings outside it are never cut short.
class TCaRoundRenderScope {
public:
    TCaRoundRenderScope();
    ~TCaRoundRenderScope();
    TCaRoundRenderScope(const TCaRoundRenderScope&) = delete;
    TCaRoundRenderScope& operator=(const TCaRoundRenderScope&) = delete;
};

// The snapshot of a hold: its values, and its bitmap in a JPEG file (deleted with it).
class TCadDataHoldMemenTo : public TCaMemenTo {
    CA_CLASS(TCadDataHoldMemenTo, TCaMemenTo)
public:
    ~TCadDataHoldMemenTo() override;
    void MemenTo(TObject* ADataItem) override;
    void RestoreTo(TObject* ADataItem) override;
    bool EqualsDataItem(TObject*) override { return false; }
    bool IsValid() const;
    void SetSaveFileName(const QString& Value) { FSaveFileName = Value; }
    QString SaveFileName() const { return FSaveFileName; }

private:
    double FGraphicWidth = 0;
    double FGraphicHeight = 0;
    double FHoldZoomFactor = 0;
    TFloatRect2D FHoldCADRect;
    int FHoldCADWidth = 0;
    int FHoldCADHeight = 0;
    double FHoldCADScale = 0;
    QString FSaveFileName;
};

// The snapshot of a CAD load strategy: the base's values and the main-view and overview holds.
class TCaCadLoadMemenTo : public TCaBaseImageLoadMemenTo {
    CA_CLASS(TCaCadLoadMemenTo, TCaBaseImageLoadMemenTo)
public:
    TCaCadLoadMemenTo();
    ~TCaCadLoadMemenTo() override;
    void MemenTo(TObject* ADataItem) override;
    void RestoreTo(TObject* ADataItem) override;
    bool IsValid() override;
    void SetFilePath(const QString& Value) override;
    void SetFileName(const QString& Value) override;
    TCadDataHoldMemenTo* OriginDataMemenTo() const { return FOriginDataMemenTo.get(); }
    TCadDataHoldMemenTo* OverviewDataMemenTo() const { return FOverviewDataMemenTo.get(); }

private:
    void UpdateSaveFileNames();
    std::unique_ptr<TCadDataHoldMemenTo> FOriginDataMemenTo;
    std::unique_ptr<TCadDataHoldMemenTo> FOverviewDataMemenTo;
};

// Registers "TCaCadLoad" in the image class registry over any class holding the name.
void RegisterCadLoadClass();
