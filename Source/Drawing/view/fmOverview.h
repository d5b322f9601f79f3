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

    TImgView32* FRelativeImage = nullptr;
    TCaImageProxy* FCaImageProxy = nullptr;
    double FOverviewScale = 0;
    bool FInPainting = false;
    bool FNeedRefresh = false;
    QImage FBitmap;
};
