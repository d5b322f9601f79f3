/*
 * Shows a drawing or a raster picture to a host program through one interface, at any zoom and
 * offset. Loading fills either the CAD graphic or the picture, and a non-null picture takes
 * precedence when saving and rendering. Both drawing calls turn zoom and offset into a target
 * rectangle, note whether the zoom left the band around the last one, and pass the rectangle to
 * the shared renderer. The on-screen call keeps its bitmap in the object, while the crop call
 * writes a bitmap file to a stream.
 */
#include "unCaPlandockGraphic.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include <QFileInfo>
#include <QImageReader>
#include <QIODevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

// The graphic exists from construction on and is replaced, never reset, so the methods use it
// without a null test.
TCaPlandockGraphic::TCaPlandockGraphic() : FGraphic(std::make_unique<TCaCadGraphic>()) { }

TCaPlandockGraphic::~TCaPlandockGraphic() = default;

long TCaPlandockGraphic::QueryInterface(const plandock::TGuid& AIid, void** AObject)
{
    if (!AObject)
        return plandock::E_NOINTERFACE;
    // The pointer is cast to the interface before it becomes a void pointer, because the host
    // casts it straight back to that type. No reference is counted.
    if (AIid == plandock::IID_ICaCadGraphic) {
        *AObject = static_cast<plandock::ICaCadGraphic*>(this);
        return plandock::S_OK;
    }
    *AObject = nullptr;
    return plandock::E_NOINTERFACE;
}

bool TCaPlandockGraphic::HasCadDrawing()
{
    // After a raster load the CAD graphic is a fresh object, so both conditions together tell that
    // a drawing is what is shown.
    return FPicture.isNull() && FGraphic->GetCadImg() != nullptr;
}

int TCaPlandockGraphic::Width()
{
    return int(std::lround(FPixelWidth * FScale));
}

int TCaPlandockGraphic::Height()
{
    return int(std::lround(FPixelHeight * FScale));
}

void TCaPlandockGraphic::LoadFromFile(const char* AFileName)
{
    const QString file = AnsiToString(QByteArray(AFileName ? AFileName : ""));
    double w = 0, h = 0;
    // Files for which a graphic class is known go to the CAD graphic; the others are read as
    // raster pictures by Qt.
    if (TPicture::GraphicClassOf(file)) {
        FGraphic->LoadFromFile(file, QString());
        // The old picture is dropped only after the drawing has loaded, so a load that throws
        // leaves it in place.
        FPicture = QImage();
        const TFRect box = FGraphic->GetCadImg()->DrawingBox();
        if (!box.IsEmpty()) {
            w = std::abs(box.Right - box.Left) * DisplayFactor;
            h = std::abs(box.Top - box.Bottom) * DisplayFactor;
        }
        if (w > MaxPixels || h > MaxPixels) {
            // One factor for both sides keeps the proportions: 65534 x 1000 gives min(0.5, 32.767)
            // = 0.5 and so 32767 x 500.
            const double s = std::min(MaxPixels / w, MaxPixels / h);
            w *= s;
            h *= s;
        }
    } else {
        QImageReader reader(file);
        // The image is read into a local first; the throw below then happens before any member has
        // changed.
        QImage image = reader.read();
        if (image.isNull())
            throw ECaException(QStringLiteral("不能读取图片%1：%2").arg(file, reader.errorString()));
        // The picture replaces a drawing loaded before.
        FGraphic = std::make_unique<TCaCadGraphic>();
        // The new graphic has no callback yet, so the host's stored one is installed again.
        SetProgress(FProgress);
        FPicture = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        w = FPicture.width();
        h = FPicture.height();
    }
    FScale = 1;
    FPixelWidth = int(std::lround(w));
    FPixelHeight = int(std::lround(h));
    Fit(QSize(FPixelWidth, FPixelHeight));
    FLastZoom = 1;
    // This comes last because it tests which kind of content is loaded; for a raster picture it
    // does nothing.
    SetWhiteBackground(false);
}

void TCaPlandockGraphic::SaveToFile(const char* AFileName)
{
    const QString file = AnsiToString(QByteArray(AFileName ? AFileName : ""));
    if (!FPicture.isNull()) {
        // No format is given, so Qt chooses it from the file name's suffix.
        if (!FPicture.save(file))
            throw ECaException(QStringLiteral("不能保存图片：%1").arg(file));
        return;
    }
    FGraphic->SaveToFile(file);
}

QRect TCaPlandockGraphic::Target(double AZoom, double AOffsetX, double AOffsetY, double AFit) const
{
    // The offset is in zoomed pixels, so only AFit scales it. A width of 1000 at zoom 0.5, offset
    // 40 and fit 2 gives a target 1000 wide starting at -80.
    const double w = std::trunc(FPixelWidth * AZoom * AFit), h = std::trunc(FPixelHeight * AZoom * AFit);
    // A zoom no bitmap can hold draws nothing rather than overflowing.
    if (!(w >= 0 && h >= 0 && w < 1e9 && h < 1e9))
        return QRect();
    return QRect(int(std::lround(-AOffsetX * AFit)), int(std::lround(-AOffsetY * AFit)), int(w), int(h));
}

void TCaPlandockGraphic::Fit(const QSize& ASize)
{
    FFitSize = ASize;
    ++FRefitCount;
}

bool TCaPlandockGraphic::RefitIfOutside(double AZoom, const QSize& ASize)
{
    // With both limits 0, each zoom other than the last one refits. With a growth limit of 0.5 and
    // a last zoom of 2, growing refits only above 3.
    if (!(AZoom > FLastZoom * (1 + FGrowthLimit) || AZoom < FLastZoom * (1 - FShrinkLimit)))
        return false;
    Fit(ASize);
    return true;
}

void TCaPlandockGraphic::Render(const QRect& ATarget, const TRect& AClient, TBitmap32& ABitmap)
{
    ABitmap.SetSize(std::max(AClient.Width(), 0), std::max(AClient.Height(), 0));
    if (ABitmap.Empty())
        return;
    ABitmap.Clear(Color32(FFillColor));
    const QRect target = ATarget.translated(AClient.Left, AClient.Top);
    if (target.isEmpty())
        return;
    if (!FPicture.isNull()) {
        QPainter p(&ABitmap.Image());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, FPicture);
        return;
    }
    if (!FGraphic->GetCadImg() || FGraphic->Width() <= 0)
        return;
    FGraphic->SetFillColor(FFillColor);
    // Half a pixel more, so that the graphic's truncated width is the target's own.
    const double scale = (target.width() + 0.5) / FGraphic->Width();
    // For a graphic 1000 wide and a target of 500 the scale is 0.5005, which truncates back to
    // 500. A positive offset moves the picture left, hence the negated corner.
    FGraphic->DrawCadToBuffer(ABitmap, scale, -target.left(), -target.top());
}

TBitmap32* TCaPlandockGraphic::DrawCadToBuffer(double AZoom, double AOffsetX, double AOffsetY, const TRect& AClientRect)
{
    const QRect target = Target(AZoom, AOffsetX, AOffsetY, 1);
    if (RefitIfOutside(AZoom, target.size()))
        FLastZoom = AZoom;
    // Drawing goes into a local bitmap, so an exception leaves the previous result intact. The
    // returned pointer is to a member: the caller must not free it.
    TBitmap32 drawn;
    Render(target, AClientRect, drawn);
    FResult = std::move(drawn);
    return &FResult;
}

bool TCaPlandockGraphic::CreateCropNewImage(double AZoom, double AOffsetX, double AOffsetY, const TRect& AClientRect,
                                            int AWidth, int AHeight, QIODevice* AStream)
{
    if (!AStream)
        return false;
    try {
        if (AClientRect.Width() <= 0 || AClientRect.Height() <= 0 || AWidth <= 0 || AHeight <= 0)
            return false;
        // The smaller ratio makes the whole client rectangle fit. A client of 200 x 100 in 400 x
        // 400 gives min(2, 4) = 2, so the file is 400 x 200, without padding.
        const double fit = std::min(double(AWidth) / AClientRect.Width(), double(AHeight) / AClientRect.Height());
        const QRect target = Target(AZoom, AOffsetX, AOffsetY, fit);
        const auto scaled = [fit](int v) { return int(std::lround(v * fit)); };
        const TRect client{scaled(AClientRect.Left), scaled(AClientRect.Top), scaled(AClientRect.Right),
                           scaled(AClientRect.Bottom)};
        if (RefitIfOutside(AZoom, target.size()))
            FLastZoom = AZoom * fit;
        TBitmap32 drawn;
        Render(target, client, drawn);
        if (drawn.Empty())
            return false;
        return drawn.Image().save(AStream, "BMP");
    } catch (...) {
        return false;
    }
}

void TCaPlandockGraphic::SetWhiteBackground(bool AValue)
{
    if (!HasCadDrawing())
        return;
    FGraphic->SetWhiteBackground(AValue);
    // White on black, also in black-and-white mode.
    if (!AValue)
        FGraphic->GetCadImg()->DefaultColor = Color32(clWhite);
}

void TCaPlandockGraphic::SetBlackWhiteMode(bool AValue)
{
    if (!HasCadDrawing())
        return;
    FGraphic->SetBlackWhiteMode(AValue);
}

void TCaPlandockGraphic::SetProgress(plandock::TProgressProc AValue)
{
    FProgress = AValue;
    if (!AValue) {
        FGraphic->SetProgress(nullptr);
        return;
    }
    FGraphic->SetProgress([this, AValue](TObject*, TProgressStage AStage, quint8 APercent, bool ARedraw,
                                         const QRect& AR, const QString& AMsg) {
        // The converted message is a temporary that lives only for this call; a callback that
        // needs it longer must copy it.
        AValue(static_cast<plandock::ICaCadGraphic*>(this), AStage, APercent, ARedraw, AR,
               StringToAnsi(AMsg).constData());
    });
}

void TCaPlandockGraphic::Rotate(double AAngle)
{
    if (!HasCadDrawing())
        return;
    // A quarter turn makes 800 x 600 into 600 x 800, while a half turn keeps the sides and needs
    // no new fit.
    if (AAngle != 180) {
        std::swap(FPixelWidth, FPixelHeight);
        Fit(QSize(Width(), Height()));
    }
    FGraphic->Rotate(AAngle);
}

void TCaPlandockGraphic::SetCADScaleRange(double AShrinkPercent, double AGrowthPercent)
{
    FShrinkLimit = AShrinkPercent < 0 ? 0 : std::max(0.9, AShrinkPercent / 100);
    // A growth of 50 percent is stored as 0.5. The cap of 9.0 lets the zoom reach at most ten
    // times the last one before a refit.
    FGrowthLimit = AGrowthPercent < 0 ? 0 : std::min(9.0, AGrowthPercent / 100);
}
