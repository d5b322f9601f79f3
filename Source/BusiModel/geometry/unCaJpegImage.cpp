/*
 * Forwards raster picture work to the held TCaGdipImage and draws pages from a reduced copy.
 * TCaBitmapLoad::Load makes that copy once through FillToDestBitmap, and the three view methods
 * share DrawFitBitmap, which loads on demand and stretches the copy back to the picture's scaled
 * size.
 */
#include "BusiModel/geometry/unCaJpegImage.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include <QPainter>
#include <cmath>

void TCaGdipPictureImage::LoadFromFile(const QString& AFileName, const QString&) { FGraphic->LoadFromFile(AFileName); }

void TCaGdipPictureImage::GetBitmap32(double AScale, double AOffsetX, double AOffsetY, QImage& Buffer)
{
    // Filled first, since the picture may cover only part of the buffer.
    Buffer.fill(QColor::fromRgba(BluePrintBackColor));
    FGraphic->DrawToBitmap32(AScale, AOffsetX, AOffsetY, Buffer.rect(), Buffer);
}

void TCaGdipPictureImage::DrawPartToDestBitmap(double AOffsetX, double AOffsetY, int AWidth, int AHeight, QImage& Buffer)
{
    FGraphic->DrawPartToDestBitmap(int(AOffsetX), int(AOffsetY), AWidth, AHeight, Buffer);
}

void TCaGdipPictureImage::CreateCropNewImage(const QRect& ARect, const QString& AFileName, int, int, bool)
{
    FGraphic->CreateCropNewImage(ARect, AFileName);
}


void TCaBitmapLoad::Load()
{
    if (FWidth == 0 || FHeight == 0 || !FCaBaseImage) {
        FFitBitMap32 = QImage();
        return;
    }
    const double percent = TCaDrawSetting::GetInstance().GetGraphicsSetting()->GetImageLoadMemoryPercent();
    // Clamped before the cast, as a double beyond the range of qint32 has no defined conversion.
    const qint32 budget = qint32(std::clamp(std::trunc(percent * PixelsPerLoadMemoryPercent), 0.0, 2147483647.0));
    // The root spreads the reduction over both sides. At 10 percent the budget is 13107200 pixels;
    // an 8000 x 6000 picture gets a scale of about 0.5226 and a copy of 4180 x 3135.
    FFitScale = std::min(1.0, std::sqrt(budget / (FWidth * FHeight)));
    const int w = int(FWidth * FFitScale), h = int(FHeight * FFitScale);
    try {
        FFitBitMap32 = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        if (FFitBitMap32.isNull())
            throw EInvalidGraphic(QString());
        // A new QImage has uninitialised pixels, which could show through where the picture is
        // transparent.
        FFitBitMap32.fill(Qt::transparent);
        FCaBaseImage->FillToDestBitmap(FFitBitMap32);
    } catch (const ECaException&) {
        // Dropping the half-made copy keeps Loaded() false, so the next draw tries again.
        FFitBitMap32 = QImage();
        throw ECaException(QStringLiteral("无法打开图纸!"));
    }
}

void TCaBitmapLoad::DrawFitBitmap(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY)
{
    const int left = int(-AOffsetX), top = int(-AOffsetY);
    // QRect's bottom right corner is inclusive, hence the -1: with left -10, width 100 and scale
    // 0.5 the right edge is 39, giving 50 columns.
    const QRect target(QPoint(left, top), QPoint(int(left + FWidth * AScale) - 1, int(top + FHeight * AScale) - 1));
    if (!Loaded())
        Load();
    // Load returns without a copy and without raising for a picture of zero width or height, so
    // the copy is tested again here.
    if (FFitBitMap32.isNull() || target.isEmpty() || Buffer.isNull())
        return;
    QPainter painter(&Buffer);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, FFitBitMap32);
}

void TCaBitmapLoad::DrawToView(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY)
{
    DrawFitBitmap(Buffer, AScale, AOffsetX, AOffsetY);
}

void TCaBitmapLoad::DrawToMagGlass(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY)
{
    DrawFitBitmap(Buffer, AScale, AOffsetX, AOffsetY);
}

void TCaBitmapLoad::DrawToOverview(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY)
{
    DrawFitBitmap(Buffer, AScale, AOffsetX, AOffsetY);
}

void RegisterRasterImageClasses()
{
    // Must run before a tactic is built for that tactic to pick up these classes.
    auto& reg = TCaImageClassRegistry::GetInstance();
    reg.RegisterClass(TCaJpegImage::StaticClass());
    reg.RegisterClass(TCaBmpImage::StaticClass());
    reg.RegisterClass(TCaBitmapLoad::StaticClass());
}
