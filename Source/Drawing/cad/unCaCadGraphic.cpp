/*
 * Holds one CAD image and derives from it the pixel size, display scales and colours a page works
 * with. Both load paths end in Adopted, which picks the layout first and computes scales and size
 * from it afterwards. Drawing, colour and rotation calls get the image from GetCadImg and do
 * nothing when it gives none, while SaveToFile throws instead. Rendering, loading and rotation
 * also drop the cached extents, so the next coordinate conversion measures the drawing again.
 */
#include "Drawing/cad/unCaCadGraphic.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "Drawing/cad/kit/unsgCADRender.h"
#include "Drawing/cad/kit/unsgCADdxfImage.h"
#include "Drawing/cad/kit/unsgCADtoDXF.h"
#include "Drawing/cad/kit/unsgDWGImage.h"
#include "Drawing/cad/unCaCADDraw.h"
#include <QBuffer>
#include <QIODevice>
#include <cmath>

TCaCadGraphic::TCaCadGraphic() : FBufferCADBitmap(std::make_unique<TBitmap32>()) { }

TCaCadGraphic::~TCaCadGraphic() = default;

TsgCADImage* TCaCadGraphic::GetCadImg()
{
    // While a file is being read the picture is not asked at all, so code called back during the
    // read gets no drawing.
    TsgCADImage* image = FIsLoading ? nullptr : FPicture.Graphic();
    FNeedLoad = image == nullptr;
    return image;
}

bool TCaCadGraphic::PrjVersionAtLeast251() const
{
    // An empty version passes, so a graphic without a project version takes the newest size rules.
    return PrjVersion.isEmpty() || QString::compare(PrjVersion, QStringLiteral("V2.5.1"), Qt::CaseSensitive) >= 0;
}

bool TCaCadGraphic::PrjVersionAtLeast240() const
{
    return PrjVersion.isEmpty() || QString::compare(PrjVersion, QStringLiteral("V2.4.0"), Qt::CaseSensitive) >= 0;
}

void TCaCadGraphic::LoadFromFile(const QString& AFileName, const QString& ALayout)
{
    // GetCadImg answers null from here on; both ways out of the read must clear the flag, or the
    // graphic would stay without a drawing.
    FIsLoading = true;
    try {
        FPicture.LoadFromFile(AFileName);
    } catch (...) {
        FIsLoading = false;
        throw;
    }
    // Cleared before Adopted, which needs GetCadImg to answer; otherwise the size would come out
    // as 0 by 0.
    FIsLoading = false;
    Adopted(ALayout);
}

void TCaCadGraphic::LoadFromImage(std::unique_ptr<TsgCADImage> AImage, const QString& ALayout)
{
    if (!AImage)
        return;
    FPicture.SetGraphic(std::move(AImage));
    Adopted(ALayout);
}

void TCaCadGraphic::Adopted(const QString& ALayout)
{
    // The cached extents belong to the previous drawing or layout.
    FConvExtentsValid = false;
    if (TsgCADImage* image = GetCadImg()) {
        for (int i = 0; i < image->LayoutsCount(); ++i)
            if (image->GetLayout(i)->Name == ALayout) {
                // Must come before the scale and size are computed, since both read the current
                // layout.
                image->SetCurrentLayout(image->GetLayout(i));
                break;
            }
        UpdateDispInterScale();
    }
    UpdateDrawingSize();
    FLoaded = true;
    FNeedLoad = false;
    if (OnNeedBufferRefresh)
        OnNeedBufferRefresh(this);
}

// Gives a scale of at least 1: how far the extents exceed the pixel limit, raised on a sheet by
// its most reduced viewport. Extents 65536 wide give 2, and a viewport showing 1000 units of model
// height in 100 units of sheet raises that to 20.
void TCaCadGraphic::UpdateDispInterScale()
{
    FDispInterScale = 1;
    if (!PrjVersionAtLeast251())
        return;
    TsgCADImage* image = GetCadImg();
    if (!image)
        return;
    const TFRect e = image->GetExtents();
    if (!e.IsEmpty())
        FDispInterScale = std::max({std::abs(e.Right - e.Left) / MaxDrawingPixels,
                                    std::abs(e.Top - e.Bottom) / MaxDrawingPixels, 1.0});
    const TsgDXFLayout* layout = image->CurrentLayout();
    if (layout->IsModel())
        return;
    // The viewports of the sheet shown, which hold model space at their own scale.
    const double base = FDispInterScale;
    for (int i = 0; i < layout->Count(); ++i)
        if (auto* vp = dynamic_cast<const TsgDXFViewport*>(layout->Entities(i));
            vp && vp->MSpaceHeight > 0 && vp->PSpaceHeight > 0)
            FDispInterScale = std::max(FDispInterScale, base * vp->MSpaceHeight / vp->PSpaceHeight);
}

// Sets the size at scale 1 and FDbMinCADScaleChangeRange, the pixels per drawing unit that the
// coordinate conversions divide by. The two must change together, or picked points would miss what
// is drawn.
void TCaCadGraphic::UpdateDrawingSize()
{
    TsgCADImage* image = GetCadImg();
    if (!image) {
        FInterScale = 1;
        FWidth = FHeight = 0;
        return;
    }
    const TFRect box = image->DrawingBox();
    double w = box.IsEmpty() ? 0 : std::abs(box.Right - box.Left);
    double h = box.IsEmpty() ? 0 : std::abs(box.Top - box.Bottom);
    if (PrjVersionAtLeast251()) {
        // A side of zero length gives factor 0, so an empty box ends as 10 by 10 pixels with range
        // 0, which ConversionFrame takes as no scale.
        const double sx = w != 0 ? MaxDrawingPixels / w : 0, sy = h != 0 ? MaxDrawingPixels / h : 0;
        const double s = std::min(sx, sy);
        // Shrinks only, never enlarges: 65536 by 100 units gives s = 0.5 and 32768 by 50 pixels. A
        // side that would fall to 10 pixels or less becomes 10, while the range keeps the true s.
        if (s < 1) {
            FWidth = w * s > 10 ? w * s : 10;
            FHeight = h * s > 10 ? h * s : 10;
            FDbMinCADScaleChangeRange = s;
        } else {
            FWidth = w;
            FHeight = h;
            FDbMinCADScaleChangeRange = 1;
        }
        FInterScale = 1;
        const TsgDXFConverter* conv = image->Converter();
        // The first dimension entity decides; later ones are not looked at, and a negative scale
        // counts as 1.
        for (int i = 0; i < conv->GetCount(csEntities); ++i)
            if (conv->GetEntity(csEntities, i)->EntType() == ceDimension) {
                const double m = static_cast<const TsgDXFDimension*>(conv->GetEntity(csEntities, i))->MeasurementScale;
                FInterScale = m < 0 ? 1 : m;
                break;
            }
    } else {
        // Older projects keep their own size rule, in which paper units count: 10 inches and 254
        // millimetres both become 1600 pixels.
        double d = 1;
        if (PrjVersionAtLeast240()) {
            switch (image->CurrentLayout()->PaperUnits) {
            case TsgDXFLayout::puInches: d = 160; break;
            case TsgDXFLayout::puMillimeters: d = 160 / 25.4; break;
            case TsgDXFLayout::puPixels: break;
            }
        }
        w *= d;
        h *= d;
        const double s = std::min(MaxDrawingPixels / w, MaxDrawingPixels / h);
        if (s < 1) {
            w *= s;
            h *= s;
            FInterScale = 0.999969482421875;
            // Includes both the unit factor and the shrinking, so it still leads from drawing
            // units straight to pixels.
            FDbMinCADScaleChangeRange = s * d;
        } else {
            FInterScale = 1;
            FDbMinCADScaleChangeRange = d;
        }
        FWidth = w;
        FHeight = h;
    }
    // Each load that brings a drawing puts the default snap modes back, replacing an earlier
    // SetSnapMask.
    SetSnapMask(DefaultSnapMask);
}

void TCaCadGraphic::SetSnapMask(quint32 Value)
{
    if (TsgCADImage* image = GetCadImg())
        image->SnapMask = Value;
}

void TCaCadGraphic::SetProgress(TPictureProgressEvent Value)
{
    // Percentages map to stages: 0 or less is starting, 100 or more is ending, anything between is
    // running. An empty handler is skipped on each report.
    FPicture.OnProgress = [this, Value](int APercent) {
        if (Value)
            Value(this, APercent >= 100 ? pgsEnding : APercent <= 0 ? pgsStarting : pgsRunning, quint8(APercent),
                  false, QRect(), QString());
    };
}

void TCaCadGraphic::DrawCadToBuffer(TBitmap32& Buffer, double AScale, double AOffsetX, double AOffsetY)
{
    DrawCadRows(Buffer, AScale, AOffsetX, AOffsetY, 0, Buffer.Height(), true);
}

void TCaCadGraphic::DrawCadRows(TBitmap32& Buffer, double AScale, double AOffsetX, double AOffsetY, int ATop,
                                int ABottom, bool ALast)
{
    if (Buffer.Width() == 0 || Buffer.Height() == 0 || AScale == 0 || ABottom <= ATop)
        return;
    TsgCADImage* image = GetCadImg();
    if (!image)
        return;
    // Conversions after this render take the extents as drawn now.
    FConvExtentsValid = false;
    const int dx = int(std::lround(-AOffsetX)), dy = int(std::lround(-AOffsetY));
    // QRect corners are inclusive, hence the -1: width 1000 at scale 0.5 and offset 20 runs from
    // -20 to 479, which is 500 pixels.
    const QRect r(QPoint(dx, dy), QPoint(int(FWidth * AScale) + dx - 1, int(FHeight * AScale) + dy - 1));
    const QRect rows(0, ATop, Buffer.Width(), ABottom - ATop);
    // The view covers just the requested band, so clearing it leaves the other rows alone.
    TBitmap32 view = TBitmap32::View(Buffer, TRect{0, ATop, Buffer.Width(), ABottom});
    view.Clear(Color32(FFillColor));
    SetVisibleArea(QPoint(Buffer.Width(), Buffer.Height()));
    auto* target = dynamic_cast<ICaCadDrawBuffer*>(image);
    if (target)
        target->SetBufferDrawParam(&Buffer, AScale, -AOffsetX, -AOffsetY, this);
    image->StretchDrawRows(Buffer, r, rows, ALast);
    // The buffer belongs to the caller, so the image must not keep its address after the draw.
    if (target)
        target->SetBufferDrawParam(nullptr, AScale, -AOffsetX, -AOffsetY, nullptr);
}

void TCaCadGraphic::SetWhiteBackground(bool Value)
{
    TsgCADImage* image = GetCadImg();
    if (!image)
        return;
    FWhiteBackground = Value;
    if (Value) {
        image->BackgroundColor = Color32(clWhite);
        image->DefaultColor = Color32(clBlack);
    } else {
        image->BackgroundColor = Color32(clBlack);
        // The draw mode at this moment picks the colour; SetBlackWhiteMode does not work it out
        // again.
        image->DefaultColor = Color32(image->DrawMode == dmNormal ? clWhite : clGray);
    }
    FBackgroundColor = WinColor(image->BackgroundColor);
    FDefaultColor = WinColor(image->DefaultColor);
    FNeedRegen = true;
}

void TCaCadGraphic::SetBlackWhiteMode(bool Value)
{
    TsgCADImage* image = GetCadImg();
    if (!image)
        return;
    FBlackWhiteMode = Value;
    image->DrawMode = Value ? dmBlack : dmNormal;
    FDrawMode = image->DrawMode;
    FNeedRegen = true;
}

void TCaCadGraphic::Rotate(double AAngle)
{
    TsgCADImage* image = GetCadImg();
    if (!image)
        return;
    // Any angle but 180 is taken as a quarter turn, so 1000 by 400 becomes 400 by 1000.
    if (AAngle != 180)
        std::swap(FWidth, FHeight);
    image->Rotate(AAngle);
    FConvExtentsValid = false;
}

void TCaCadGraphic::SetCADScaleRange(double RangeMin, double RangeMax)
{
    // A negative limit is stored as 0. Otherwise the minimum is held at 0.9 or above and the
    // maximum at 9 or below: 50 gives 0.9, 1200 gives 9.
    FScaleRangeMin = RangeMin < 0 ? 0 : std::max(RangeMin / 100, 0.9);
    FSCaleRangeMax = RangeMax < 0 ? 0 : std::min(RangeMax / 100, 9.0);
}

double TCaCadGraphic::GetBufferZoomFactor()
{
    // Read afresh on each call, replacing a value from SetBufferZoomFactor; a setting of 15 gives
    // 1.5.
    FBufferZoomFactor = TCaDrawSetting::GetInstance().GetGraphicsSetting()->GetCadZoomFactor() / 10.0;
    return FBufferZoomFactor;
}

void TCaCadGraphic::SaveToFile(const QString& AFileName)
{
    TsgCADImage* image = GetCadImg();
    if (!image)
        throw ECaException(QStringLiteral("图纸尚未打开，不能保存：%1").arg(AFileName));
    // Tested before writing because the writer below produces DXF.
    if (dynamic_cast<TsgDWGImage*>(image))
        throw ECaException(QStringLiteral("DWG图纸不能保存为DWG文件，请另存为DXF图纸：%1").arg(AFileName));
    TsgCADtoDXF(image).SaveToFile(AFileName);
}

void TCaCadGraphicMemenTo::MemenTo(TObject* ADataItem)
{
    auto* g = dynamic_cast<TCaCadGraphic*>(ADataItem);
    if (!g)
        return;
    FWhiteBackground = g->FWhiteBackground;
    FBlackWhiteMode = g->FBlackWhiteMode;
    FBackgroundColor = g->FBackgroundColor;
    FDefaultColor = g->FDefaultColor;
    FFileName = g->FFileName;
    FHeight = g->FHeight;
    FWidth = g->FWidth;
    FFillColor = g->FFillColor;
    FInterScale = g->FInterScale;
    FDbMinCADScaleChangeRange = g->FDbMinCADScaleChangeRange;
    FDispInterScale = g->FDispInterScale;
    FIsLoading = g->FIsLoading;
    FLoaded = g->FLoaded;
    FNeedLoad = g->FNeedLoad;
}

void TCaCadGraphicMemenTo::RestoreTo(TObject* ADataItem)
{
    auto* g = dynamic_cast<TCaCadGraphic*>(ADataItem);
    if (!g)
        return;
    // Writes the fields directly, not through the setters, so the image's own colours and rotation
    // stay as they are.
    g->FWhiteBackground = FWhiteBackground;
    g->FBlackWhiteMode = FBlackWhiteMode;
    g->FBackgroundColor = FBackgroundColor;
    g->FDefaultColor = FDefaultColor;
    g->FFileName = FFileName;
    g->FHeight = FHeight;
    g->FWidth = FWidth;
    g->FFillColor = FFillColor;
    g->FInterScale = FInterScale;
    g->FDbMinCADScaleChangeRange = FDbMinCADScaleChangeRange;
    g->FDispInterScale = FDispInterScale;
    g->FIsLoading = FIsLoading;
    g->FLoaded = FLoaded;
    g->FNeedLoad = FNeedLoad;
}
