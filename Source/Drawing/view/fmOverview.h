#pragma once
// The overview window "缩略图": the whole current page at a reduced scale with its shapes and
// the rectangle of what the drawing view shows. A click or a drag centres the drawing view on
// the point; the wheel zooms the drawing view about it.
#include "BusiModel/geometry/unBitmap32.h"
#include <QWidget>

class TCaImageProxy;
class TImgView32;
class QMouseEvent;
class QWheelEvent;

class TfrmOverview : public QWidget {
    Q_OBJECT
public:
    explicit TfrmOverview(QWidget* AParent = nullptr);
    ~TfrmOverview() override;

    // Binds the drawing view's image control and image proxy (neither is owned) and fits the
    // page when one is loaded.
    void InitOverview(TImgView32* AImage, TCaImageProxy* AImageProxy);
    void ReloadBitmap();
    void CloseImage();
    void UpdateFrm();
    void RepaintImage(bool AImmediate);

    double OverviewScale() const { return FOverviewScale; }
    const QImage& OverviewBitmap() const { return FBitmap; }
    bool NeedRefresh() const { return FNeedRefresh; }
    bool GetInPainting() const { return FInPainting; }
    void SetInPainting(bool Value) { FInPainting = Value; }
    // Centres the drawing view on the overview pixel.
    void NavigateTo(int X, int Y);
    bool IsShownInDock() const;
    // Times the page's shapes were drawn into the overview, since creation.
    int LayerDraws() const { return FLayerDraws; }

    TImgView32* OverviewImage;

private:
    void FormCreate();
    void Fit();
    bool PageLoaded() const;
    void PaintStage(TBitmap32& ABuffer, int AStage);
    void ImageMouseDown(QMouseEvent* AEvent);
    void ImageMouseMove(QMouseEvent* AEvent);
    void ImageMouseWheel(QWheelEvent* AEvent);
    void ImageResize();

    // The background, the page's bitmap and its shapes, kept while they stay as they were;
    // the view's rectangle is drawn over it.
    struct TLayerKey {
        QString Page;
        double Scale = 0;
        int Width = 0, Height = 0;
        quint64 Geometry = 0, Selection = 0, Refresh = 0;
        bool operator==(const TLayerKey&) const = default;
    };
    TLayerKey CurrentLayerKey(const TBitmap32& ABuffer) const;
    void DrawLayer();
    TBitmap32 FLayer;
    TLayerKey FLayerKey;
    bool FLayerValid = false;
    int FLayerDraws = 0;
    quint64 FRefresh = 0;
    TImgView32* FRelativeImage = nullptr;
    TCaImageProxy* FCaImageProxy = nullptr;
    double FOverviewScale = 0;
    bool FInPainting = false;
    bool FNeedRefresh = false;
    QImage FBitmap;
};
