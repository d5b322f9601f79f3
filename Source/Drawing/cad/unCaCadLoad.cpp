/*
 * Draws a CAD image to the view, the magnifier and the overview through three holds, each keeping
 * one rendered bitmap with the scale and the drawing rectangle it covers. A draw call first
 * matches the holds to the image's size, then records the request, and renders anew only if the
 * hold cannot serve it; the hold's bitmap is then copied or stretched into the caller's buffer.
 * Rendering relies on the recorded request, because the area to hold is worked out from it. The
 * snapshot classes keep the view and overview holds as JPEG files beside their numbers.
 */
#include "Drawing/cad/unCaCadLoad.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include "Drawing/cad/kit/unsgCADRender.h"
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
// -1, 0 or 1 as A is below, within an absolute tolerance of, or above B.
int CompareValue(double A, double B, double ATolerance)
{
    if (std::abs(A - B) <= ATolerance)
        return 0;
    return A < B ? -1 : 1;
}

// The tolerance grows with the values but is at least 1e-12, so scales near zero still compare
// equal.
bool SameValue(double A, double B)
{
    const double tolerance = std::max(1e-12, 1e-12 * std::min(std::abs(A), std::abs(B)));
    return std::abs(A - B) <= tolerance;
}

// The whole-pixel size of a hold rectangle at a scale; 0 for nothing.
int HoldPixels(double AExtent, double AScale)
{
    // Cut down to whole pixels: an extent of 100.5 at scale 3 gives 301. NaN, negative and sizes
    // of a million or more give 0, for which NewHoldBitmap returns a null image.
    const double v = std::trunc(AExtent * AScale);
    return v > 0 && v < 1e6 ? int(v) : 0;
}

QImage NewHoldBitmap(int AWidth, int AHeight)
{
    if (AWidth <= 0 || AHeight <= 0)
        return {};
    QImage image(AWidth, AHeight, QImage::Format_ARGB32_Premultiplied);
    if (!image.isNull())
        image.fill(0);
    return image;
}
} // namespace

TCadDataHold::TCadDataHold() = default;

TCadDataHold::~TCadDataHold() = default;

// Picks the scale a hold is rendered at, a power of the zoom factor not coarser than the view
// needs, so that small zoom steps can share one render. With factor 2, a view at 1.5 gives 2, at 3
// gives 4, at 0.7 gives 1 and at 0.3 gives 0.5. A factor of 1 or less switches the steps off and
// returns the scale itself.
double TCadDataHold::HoldScaleOf(double AScale, double AZoomFactor)
{
    if (AZoomFactor <= 1)
        return AScale;
    // Taken apart from the powers below: scale 1 is held one step finer, at the zoom factor.
    if (AScale == 1)
        return AZoomFactor;
    if (AScale > 1) {
        // Halves go to the even integer, as the default rounding mode does.
        const double n = std::nearbyint(std::log(AScale) / std::log(AZoomFactor) + 0.5);
        return std::pow(AZoomFactor, n);
    }
    if (AScale <= 0)
        return AScale;
    // Cutting the exponent down rounds towards the finer step: for 0.3 and factor 2, log2(1 / 0.3)
    // is about 1.74, cut to 1, giving 0.5.
    const double n = std::trunc(std::log(1 / AScale) / std::log(AZoomFactor));
    return std::pow(AZoomFactor, -n);
}

// The part of the drawing a buffer shows, in drawing units, so AScale must not be 0. A buffer 800
// wide at scale 2 and offset 200 shows 100 to 500. A negative offset counts as 0, and the far
// sides stop at the drawing's edge.
TFloatRect2D TCadDataHold::VisibleRect(int ABufferWidth, int ABufferHeight, double AScale, double AOffsetX,
                                       double AOffsetY) const
{
    TFloatRect2D v;
    v.Left = AOffsetX > 0 ? AOffsetX / AScale : 0;
    v.Top = AOffsetY > 0 ? AOffsetY / AScale : 0;
    v.Right = std::min(FGraphicWidth, v.Left + ABufferWidth / AScale);
    v.Bottom = std::min(FGraphicHeight, v.Top + ABufferHeight / AScale);
    return v;
}

void TCadDataHold::InitData(double AWidth, double AHeight)
{
    FGraphicWidth = AWidth;
    FGraphicHeight = AHeight;
    // A render made for another size does not fit the new one, so the hold is emptied.
    ClearData();
}

// Only the render goes: the drawing's size, the zoom factor and the last request stay, so the hold
// can be filled again from them.
void TCadDataHold::ClearData()
{
    FHoldCADScale = 0;
    FHoldCADBitmap = QImage();
    FHoldCADRect = {};
}

// The null bitmap counts too, since the derived constructors set the scale to 1 before anything is
// rendered.
bool TCadDataHold::IsEmptyHold() const { return FHoldCADScale == 0 || FHoldCADBitmap.isNull(); }

void TCadDataHold::SaveLastParam(int ABufferWidth, int ABufferHeight, double AScale, double AOffsetX,
                                 double AOffsetY)
{
    FLastBufferWidth = ABufferWidth;
    FLastBufferHeight = ABufferHeight;
    FLastScale = AScale;
    FLastOffsetX = AOffsetX;
    FLastOffsetY = AOffsetY;
}

void TCadDataHold::AssignLastParam(TCadDataHold* Src)
{
    if (!Src || Src->ClassType() != ClassType())
        return;
    FGraphicWidth = Src->FGraphicWidth;
    FGraphicHeight = Src->FGraphicHeight;
    SaveLastParam(Src->FLastBufferWidth, Src->FLastBufferHeight, Src->FLastScale, Src->FLastOffsetX,
                  Src->FLastOffsetY);
}

void TCadDataHold::Assign(TCadDataHold* Src)
{
    if (!Src || Src == this || Src->ClassType() != ClassType())
        return;
    AssignLastParam(Src);
    FHoldZoomFactor = Src->FHoldZoomFactor;
    FHoldCADRect = Src->FHoldCADRect;
    // A deep copy, so later painting into either hold leaves the other's pixels alone.
    FHoldCADBitmap = Src->FHoldCADBitmap.copy();
    FHoldCADWidth = Src->FHoldCADWidth;
    FHoldCADHeight = Src->FHoldCADHeight;
    FHoldCADScale = Src->FHoldCADScale;
}

// Tells whether the hold can serve this request; of Buffer only the size is read. The visible part
// must lie inside the held rectangle and the hold must not be coarser than HoldScaleOf asks. With
// factor 2, a view at 1.5 needs 2: a hold at 4 serves, one at 1 does not.
bool TCadDataHold::BufferIsContained(const QImage& Buffer, double AScale, double AOffsetX, double AOffsetY)
{
    if (AScale <= 0)
        return false;
    const TFloatRect2D v = VisibleRect(Buffer.width(), Buffer.height(), AScale, AOffsetX, AOffsetY);
    const double z = HoldScaleOf(AScale, FHoldZoomFactor);
    const int cmp = CompareValue(z, FHoldCADScale, 1e-7);
    if (v.Left < FHoldCADRect.Left || v.Right > FHoldCADRect.Right || v.Top < FHoldCADRect.Top
        || v.Bottom > FHoldCADRect.Bottom || cmp > 0)
        return false;
    // A finer hold serves too, but not where every scale is rendered exactly.
    return cmp == 0 || FHoldZoomFactor != 1;
}

void TCadDataHold::DrawToBuffer(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY)
{
    if (Buffer.isNull())
        return;
    // Where the held rectangle lands in the buffer. QRect's second corner is inclusive, hence the
    // - 1: a hold from 100 to 500 at scale 2 and offset 100 covers pixels 100 to 899.
    const QRect d(QPoint(int(std::trunc(FHoldCADRect.Left * AScale - AOffsetX)),
                         int(std::trunc(FHoldCADRect.Top * AScale - AOffsetY))),
                  QPoint(int(std::trunc(FHoldCADRect.Right * AScale - AOffsetX)) - 1,
                         int(std::trunc(FHoldCADRect.Bottom * AScale - AOffsetY)) - 1));
    if (FHoldCADBitmap.isNull()) {
        Buffer.fill(QColor::fromRgba(ViewBackground));
        return;
    }
    const bool copy = SameValue(FHoldCADScale, AScale);
    // At equal scales the bitmap is copied pixel for pixel, so its own size counts; truncation can
    // make it differ by a pixel from d.
    const QRect covered = (copy ? QRect(d.topLeft(), FHoldCADBitmap.size()) : d).intersected(Buffer.rect());
    QPainter p(&Buffer);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The background where the hold does not reach: the buffer less the covered rectangle.
    const QColor background = QColor::fromRgba(ViewBackground);
    if (covered.isEmpty()) {
        p.fillRect(Buffer.rect(), background);
    } else {
        const QRect all = Buffer.rect();
        // Four strips above, below, left and right of the covered part. The side strips take only
        // the covered height, so no pixel is filled twice, and a strip of zero size paints
        // nothing.
        p.fillRect(QRect(all.left(), all.top(), all.width(), covered.top() - all.top()), background);
        p.fillRect(QRect(all.left(), covered.bottom() + 1, all.width(), all.bottom() - covered.bottom()), background);
        p.fillRect(QRect(all.left(), covered.top(), covered.left() - all.left(), covered.height()), background);
        p.fillRect(QRect(covered.right() + 1, covered.top(), all.right() - covered.right(), covered.height()),
                   background);
    }
    // The held render is opaque: copied over what was there.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    if (copy)
        p.drawImage(d.topLeft(), FHoldCADBitmap);
    else if (d.width() > 0 && d.height() > 0)
        p.drawImage(d, FHoldCADBitmap);
}

// Chooses the area to render from the last recorded request, replaces the bitmap with an empty one
// of that size and returns the scale and pixel offset to render with. The old render is lost here,
// so the caller must be able to draw at once. HoldBuffer points at the hold's own member and must
// not be freed.
void TCadDataHold::ChooseHoldArea(QImage*& HoldBuffer, double& HoldScale, double& HoldOffsetX, double& HoldOffsetY)
{
    const double s = FLastScale > 0 ? FLastScale : 1;
    const TFloatRect2D v = VisibleRect(FLastBufferWidth, FLastBufferHeight, s, FLastOffsetX, FLastOffsetY);
    const double z = HoldScaleOf(s, FHoldZoomFactor);
    const double w = FHoldCADWidth / z, h = FHoldCADHeight / z;
    const double cx = (v.Left + v.Right) / 2, cy = (v.Top + v.Bottom) / 2;
    TFloatRect2D r;
    // The area is centred on the view and pushed inside the drawing without shrinking. For a
    // drawing 5000 wide and w = 1000, a view from 100 to 500 has its centre at 300, and -200 to
    // 800 becomes 0 to 1000. A drawing smaller than w is held whole.
    r.Left = std::max(std::min(cx - w / 2, FGraphicWidth - w), 0.0);
    r.Top = std::max(std::min(cy - h / 2, FGraphicHeight - h), 0.0);
    r.Right = std::min(std::max(cx + w / 2, w), FGraphicWidth);
    r.Bottom = std::min(std::max(cy + h / 2, h), FGraphicHeight);
    // A view larger than the hold area widens it, so the same request passes BufferIsContained
    // afterwards.
    r.Left = std::min(r.Left, v.Left);
    r.Top = std::min(r.Top, v.Top);
    r.Right = std::max(r.Right, v.Right);
    r.Bottom = std::max(r.Bottom, v.Bottom);
    HoldBuffer = &FHoldCADBitmap;
    HoldScale = z;
    // The offset is in pixels at the hold's scale, not in drawing units: a left side of 100 at
    // scale 2 gives 200.
    HoldOffsetX = r.Left * z;
    HoldOffsetY = r.Top * z;
    FHoldCADScale = z;
    FHoldCADRect = r;
    FHoldCADBitmap = NewHoldBitmap(HoldPixels(r.Right - r.Left, z), HoldPixels(r.Bottom - r.Top, z));
}

TOriginDataHold::TOriginDataHold()
{
    FHoldCADWidth = HoldArea;
    FHoldCADHeight = HoldArea;
    // The setting counts in tenths: 15 gives a factor of 1.5.
    FHoldZoomFactor = TCaDrawSetting::GetInstance().GetGraphicsSetting()->GetCadZoomFactor() / 10.0;
    FHoldCADScale = 1;
}

void TOriginDataHold::GetHoldParam(QImage*& HoldBuffer, double& HoldScale, double& HoldOffsetX, double& HoldOffsetY)
{
    ChooseHoldArea(HoldBuffer, HoldScale, HoldOffsetX, HoldOffsetY);
}

// The values are compared exactly, with no tolerance.
bool TOriginDataHold::IsValid(TOriginDataHold* ADataHold) const
{
    return ADataHold && FGraphicWidth == ADataHold->FGraphicWidth && FGraphicHeight == ADataHold->FGraphicHeight
           && FHoldZoomFactor == ADataHold->FHoldZoomFactor && FHoldCADWidth == ADataHold->FHoldCADWidth
           && FHoldCADHeight == ADataHold->FHoldCADHeight && FHoldCADScale == ADataHold->FHoldCADScale
           && FHoldCADRect.Left == ADataHold->FHoldCADRect.Left && FHoldCADRect.Top == ADataHold->FHoldCADRect.Top;
}

TMagDataHold::TMagDataHold()
{
    // Factor 1 makes HoldScaleOf return the view's scale unchanged, so the magnifier is rendered
    // at exactly the scale asked for.
    FHoldZoomFactor = 1;
    FHoldCADScale = 1;
}

void TMagDataHold::GetHoldParam(QImage*& HoldBuffer, double& HoldScale, double& HoldOffsetX, double& HoldOffsetY)
{
    // The hold is as large as the last buffer, so it has no margin and moving beyond it needs a
    // new render.
    FHoldCADWidth = FLastBufferWidth;
    FHoldCADHeight = FLastBufferHeight;
    ChooseHoldArea(HoldBuffer, HoldScale, HoldOffsetX, HoldOffsetY);
}

TOverviewDataHold::TOverviewDataHold()
{
    FHoldZoomFactor = 1;
    FHoldCADScale = 1;
}

void TOverviewDataHold::GetHoldParam(QImage*& HoldBuffer, double& HoldScale, double& HoldOffsetX,
                                     double& HoldOffsetY)
{
    FHoldCADWidth = FLastBufferWidth;
    FHoldCADHeight = FLastBufferHeight;
    ChooseHoldArea(HoldBuffer, HoldScale, HoldOffsetX, HoldOffsetY);
}

TCaCadLoad::TCaCadLoad()
    : FOriginData(std::make_unique<TOriginDataHold>()), FMagData(std::make_unique<TMagDataHold>()),
      FOverviewData(std::make_unique<TOverviewDataHold>())
{
}

TCaCadLoad::~TCaCadLoad() = default;

// Binding an image empties all three holds, even when it is the same image; null gives them a size
// of 0 by 0.
void TCaCadLoad::SetCaBaseImage(TCaBaseImage* Value)
{
    TCaBaseImageLoad::SetCaBaseImage(Value);
    const double w = Value ? Value->Width() : 0, h = Value ? Value->Height() : 0;
    FOriginData->InitData(w, h);
    FMagData->InitData(w, h);
    FOverviewData->InitData(w, h);
}

// Tells whether the view's hold has a render, not whether the drawing itself is loaded.
bool TCaCadLoad::Loaded() { return !FOriginData->IsEmptyHold(); }

void TCaCadLoad::UnLoad()
{
    FOriginData->ClearData();
    FMagData->ClearData();
    FOverviewData->ClearData();
}

// The overview's render is kept, since moving or zooming the view does not change it.
void TCaCadLoad::UnLoadViewData()
{
    FOriginData->ClearData();
    FMagData->ClearData();
}

void TCaCadLoad::GetOriginBitmap(QImage& Buffer)
{
    if (FCaBaseImage)
        FCaBaseImage->GetBitmap32(1, 0, 0, Buffer);
}

// Fills the hold from the image; callers have checked that FCaBaseImage is set.
void TCaCadLoad::RenderHold(TCadDataHold& AHold)
{
    // Checked before GetHoldParam, which would throw the old bitmap away. An image not yet loaded
    // is marked for loading, and the hold stays as it is.
    if (!FCaBaseImage->Loaded()) {
        FCaBaseImage->SetNeedLoad(true);
        return;
    }
    QImage* buffer = nullptr;
    double scale = 0, offsetX = 0, offsetY = 0;
    AHold.GetHoldParam(buffer, scale, offsetX, offsetY);
    if (buffer && !buffer->isNull())
        FCaBaseImage->GetBitmap32(scale, offsetX, offsetY, *buffer);
}

void TCaCadLoad::FollowImageSize()
{
    // A turn after the binding (the page's stored rotation, a rotation by the user) changes the
    // drawing's size: what the holds kept belongs to the old one.
    if (FCaBaseImage->Width() != FOriginData->GraphicWidth() || FCaBaseImage->Height() != FOriginData->GraphicHeight())
        SetCaBaseImage(FCaBaseImage);
}

void TCaCadLoad::DrawToView(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY)
{
    if (Buffer.width() == 0 || Buffer.height() == 0 || AScale == 0 || !FCaBaseImage)
        return;
    FollowImageSize();
    // Must come before RenderHold, because ChooseHoldArea reads this request.
    FOriginData->SaveLastParam(Buffer.width(), Buffer.height(), AScale, AOffsetX, AOffsetY);
    if (!FOriginData->IsEmptyHold()) {
        const bool contained = FOriginData->BufferIsContained(Buffer, AScale, AOffsetX, AOffsetY);
        // Where temporary images are allowed, a hold that does not fully serve is still drawn,
        // stretched or with background around it, and flagged so. An empty hold has nothing to
        // show and goes on to rendering.
        if (contained || FAllowTemporaryImage) {
            FOriginData->DrawToBuffer(Buffer, AScale, AOffsetX, AOffsetY);
            FIsTemporaryImage = !contained;
            return;
        }
    }
    RenderHold(*FOriginData);
    FOriginData->DrawToBuffer(Buffer, AScale, AOffsetX, AOffsetY);
    FIsTemporaryImage = false;
    FIsRealBluePrint = true;
}

// The way of the magnifier and the overview: unlike DrawToView it has no temporary image, so a
// hold that does not serve is rendered at once.
void TCaCadLoad::DrawThroughHold(TCadDataHold& AHold, QImage& Buffer, double AScale, double AOffsetX,
                                 double AOffsetY)
{
    if (Buffer.width() == 0 || Buffer.height() == 0 || AScale == 0 || !FCaBaseImage)
        return;
    FollowImageSize();
    AHold.SaveLastParam(Buffer.width(), Buffer.height(), AScale, AOffsetX, AOffsetY);
    if (AHold.IsEmptyHold() || !AHold.BufferIsContained(Buffer, AScale, AOffsetX, AOffsetY))
        RenderHold(AHold);
    AHold.DrawToBuffer(Buffer, AScale, AOffsetX, AOffsetY);
}

void TCaCadLoad::DrawToMagGlass(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY)
{
    DrawThroughHold(*FMagData, Buffer, AScale, AOffsetX, AOffsetY);
}

void TCaCadLoad::DrawToOverview(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY)
{
    DrawThroughHold(*FOverviewData, Buffer, AScale, AOffsetX, AOffsetY);
}

bool TCaCadLoad::SetOriginData(TCadDataHold* ADataHold)
{
    if (!ADataHold)
        return false;
    FOriginData->Assign(ADataHold);
    FIsTemporaryImage = false;
    return true;
}

// Switches abortable rendering on for the object's lifetime. The destructor sets false and not the
// former value, so scopes must not be nested: the inner one would end it for the outer.
TCaRoundRenderScope::TCaRoundRenderScope() { sgAbortableRender() = true; }

TCaRoundRenderScope::~TCaRoundRenderScope() { sgAbortableRender() = false; }

// Reaches only the view's hold; the magnifier and overview keep their factor of 1.
void TCaCadLoad::SetZoomFactor(double AZoomFactor) { FOriginData->SetHoldZoomFactor(AZoomFactor); }

std::unique_ptr<TCaMemenTo> TCaCadLoad::CreateMemenTo() { return std::make_unique<TCaCadLoadMemenTo>(); }

// The snapshot owns its picture file and removes it, so the saved picture lives no longer than
// this object.
TCadDataHoldMemenTo::~TCadDataHoldMemenTo()
{
    if (!FSaveFileName.isEmpty() && QFileInfo::exists(FSaveFileName))
        QFile::remove(FSaveFileName);
}

void TCadDataHoldMemenTo::MemenTo(TObject* ADataItem)
{
    auto* hold = dynamic_cast<TCadDataHold*>(ADataItem);
    if (!hold)
        return;
    FGraphicWidth = hold->FGraphicWidth;
    FGraphicHeight = hold->FGraphicHeight;
    FHoldZoomFactor = hold->FHoldZoomFactor;
    FHoldCADRect = hold->FHoldCADRect;
    FHoldCADWidth = hold->FHoldCADWidth;
    FHoldCADHeight = hold->FHoldCADHeight;
    FHoldCADScale = hold->FHoldCADScale;
    // The numbers are kept even if no picture is written, but RestoreTo needs the file. The file
    // name must therefore be set before the snapshot is taken.
    if (hold->FHoldCADBitmap.isNull() || FSaveFileName.isEmpty())
        return;
    TAtomicFileWriter writer(FSaveFileName);
    if (!writer.Open())
        return;
    // JPEG has no alpha channel, so the picture goes out as RGB32.
    if (!hold->FHoldCADBitmap.convertToFormat(QImage::Format_RGB32).save(writer.Device(), "JPG"))
        writer.Fail(QStringLiteral("JPEG"));
    (void)writer.Commit();
}

void TCadDataHoldMemenTo::RestoreTo(TObject* ADataItem)
{
    auto* hold = dynamic_cast<TCadDataHold*>(ADataItem);
    if (!hold || !IsValid())
        return;
    // The picture is loaded before any field is written, so an unreadable file leaves the hold
    // unchanged.
    QImage picture;
    if (!picture.load(FSaveFileName))
        return;
    hold->FHoldCADBitmap = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    hold->FGraphicWidth = FGraphicWidth;
    hold->FGraphicHeight = FGraphicHeight;
    hold->FHoldZoomFactor = FHoldZoomFactor;
    hold->FHoldCADRect = FHoldCADRect;
    hold->FHoldCADWidth = FHoldCADWidth;
    hold->FHoldCADHeight = FHoldCADHeight;
    hold->FHoldCADScale = FHoldCADScale;
}

bool TCadDataHoldMemenTo::IsValid() const { return !FSaveFileName.isEmpty() && QFileInfo::exists(FSaveFileName); }

TCaCadLoadMemenTo::TCaCadLoadMemenTo()
    : FOriginDataMemenTo(std::make_unique<TCadDataHoldMemenTo>()),
      FOverviewDataMemenTo(std::make_unique<TCadDataHoldMemenTo>())
{
}

TCaCadLoadMemenTo::~TCaCadLoadMemenTo() = default;

void TCaCadLoadMemenTo::MemenTo(TObject* ADataItem)
{
    auto* load = dynamic_cast<TCaCadLoad*>(ADataItem);
    if (!load)
        return;
    TCaBaseImageLoadMemenTo::MemenTo(load);
    // The magnifier's hold is not saved; it is rendered again when next needed.
    FOriginDataMemenTo->MemenTo(load->FOriginData.get());
    FOverviewDataMemenTo->MemenTo(load->FOverviewData.get());
}

void TCaCadLoadMemenTo::RestoreTo(TObject* ADataItem)
{
    auto* load = dynamic_cast<TCaCadLoad*>(ADataItem);
    if (!load)
        return;
    TCaBaseImageLoadMemenTo::RestoreTo(load);
    FOriginDataMemenTo->RestoreTo(load->FOriginData.get());
    FOverviewDataMemenTo->RestoreTo(load->FOverviewData.get());
    // The restored view comes from a JPEG and not from the drawing; DrawToView sets the flag again
    // after its rendering step.
    load->FIsRealBluePrint = false;
}

// Only the view's picture decides; without the overview's file, that hold is left as it is on
// restoring.
bool TCaCadLoadMemenTo::IsValid() { return FOriginDataMemenTo->IsValid(); }

void TCaCadLoadMemenTo::SetFilePath(const QString& Value)
{
    TCaBaseImageLoadMemenTo::SetFilePath(Value);
    UpdateSaveFileNames();
}

void TCaCadLoadMemenTo::SetFileName(const QString& Value)
{
    TCaBaseImageLoadMemenTo::SetFileName(Value);
    UpdateSaveFileNames();
}

void TCaCadLoadMemenTo::UpdateSaveFileNames()
{
    // Both setters call this and may come in either order, so it waits until path and name are
    // known.
    if (FFilePath.isEmpty() || FFileName.isEmpty())
        return;
    // The parts are joined without a separator, so the path must end in one: "tmp/" and "p1" give
    // "tmp/p1_Org.jpg".
    FOriginDataMemenTo->SetSaveFileName(FFilePath + FFileName + QStringLiteral("_Org") + QStringLiteral(".jpg"));
    FOverviewDataMemenTo->SetSaveFileName(FFilePath + FFileName + QStringLiteral("_Ovw") + QStringLiteral(".jpg"));
}

void RegisterCadLoadClass()
{
    static const TClassRef* const ref = TCaCadLoad::StaticClass();
    TCaImageClassRegistry::GetInstance().RegisterClass(ref);
}
