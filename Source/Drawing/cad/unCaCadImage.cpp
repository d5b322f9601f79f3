/*
 * Turns one loaded CAD drawing into a page image by passing loading, rendering, snapping and
 * cropping on to the graphic it owns. Both ways of loading end in TakeGraphicSize, which applies
 * the colour modes and then keeps the drawing's size in whole pixels; the turns keep that size and
 * the rotation angle in step with the graphic. The layer and entity calls ask the graphic for its
 * drawing on each call and fall back to empty answers without one. The snapshot class copies the
 * size, the angle and the graphic's own snapshot, and is valid only under matching colour
 * settings.
 */
#include "Drawing/cad/unCaCadImage.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include "BusiModel/geometry/unCaPoint.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cmath>

namespace {
const QString CropFailed = QStringLiteral("截取图纸失败！");

// Round(V + 0.5) with halves to the even integer: 1001 gives 1002, 1000 gives 1000.
qint32 PixelSizeOf(double V)
{
    const double r = std::nearbyint(V + 0.5);
    // NaN, negative and too large sizes all give 0, so the conversion to qint32 stays within its
    // range.
    return r > 0 && r < 2147483647.0 ? qint32(r) : 0;
}

// The picture in the stream written to the file in the type its extension names.
bool WritePicture(QBuffer& AStream, const QString& AFileName)
{
    // The BMP bytes are decoded first, so empty or damaged data returns before a file is opened
    // for writing.
    QImage picture;
    if (!picture.loadFromData(AStream.data(), "BMP"))
        return false;
    // "Plan.PNG" gives "png"; a name without an extension is written as BMP.
    const QByteArray format = QFileInfo(AFileName).suffix().toLower().toLatin1();
    TAtomicFileWriter writer(AFileName);
    if (!writer.Open())
        return false;
    if (!picture.save(writer.Device(), format.isEmpty() ? "BMP" : format.constData()))
        writer.Fail(QStringLiteral("picture"));
    return writer.Commit();
}
} // namespace

TCaCadImage::TCaCadImage()
    : FSnapPoint(std::make_unique<TCaPoint>()), FCadGraphic(std::make_unique<TCaCadGraphic>())
{
    FCadGraphic->SetFillColor(ViewFillColor);
}

TCaCadImage::~TCaCadImage() = default;

void TCaCadImage::SetOnProgress(const TPictureProgressEvent& Value)
{
    FOnProgress = Value;
    FCadGraphic->SetProgress(Value);
}

void TCaCadImage::SetOnNeedBufferRefresh(const TNotifyEvent& Value)
{
    TCaBaseImage::SetOnNeedBufferRefresh(Value);
    FCadGraphic->OnNeedBufferRefresh = Value;
}

void TCaCadImage::SetFileName(const QString& Value)
{
    TCaBaseImage::SetFileName(Value);
    FCadGraphic->SetFileName(Value);
}

void TCaCadImage::SetPrjVersion(const QString& Value)
{
    FPrjVersion = Value;
    FCadGraphic->PrjVersion = Value;
}

void TCaCadImage::LoadFromFile(const QString& AFileName, const QString& ALayout)
{
    // Set before the graphic loads, so the name stays set even when the load throws.
    FFileName = AFileName;
    FCadGraphic->LoadFromFile(AFileName, ALayout);
    TakeGraphicSize();
}

void TCaCadImage::LoadFromCadImage(std::unique_ptr<TsgCADImage> AImage, const QString& ALayout)
{
    FCadGraphic->LoadFromImage(std::move(AImage), ALayout);
    TakeGraphicSize();
}

// Must run after the graphic has loaded, since the size is read from it. A fraction goes up to the
// next whole pixel: 840.3 gives 841.
void TCaCadImage::TakeGraphicSize()
{
    SetGraphicModeAndBackground();
    FWidth = PixelSizeOf(FCadGraphic->Width());
    FHeight = PixelSizeOf(FCadGraphic->Height());
}

void TCaCadImage::SetGraphicModeAndBackground()
{
    const TGraphicSetting* settings = TCaDrawSetting::GetInstance().GetGraphicsSetting();
    // Without settings the graphic keeps the modes it has.
    if (!settings)
        return;
    SetBlackWhiteMode(settings->GetBlackWhiteMode());
    SetWhiteBackground(settings->GetWhiteBackground());
}

void TCaCadImage::GetBitmap32(double AScale, double AOffsetX, double AOffsetY, QImage& Buffer)
{
    QElapsedTimer timer;
    timer.start();
    // The graphic draws into a bitmap of Buffer's size, which TakeDrawn then makes Buffer's
    // picture. Both steps count in the time, which is kept in seconds: 250 ms gives 0.25.
    TBitmap32 bitmap(Buffer.width(), Buffer.height());
    FCadGraphic->DrawCadToBuffer(bitmap, AScale, AOffsetX, AOffsetY);
    TakeDrawn(bitmap, Buffer);
    FEllapseTimeForDraw = double(timer.elapsed()) / 1000;
}

// The caller holds ASeconds across the pieces and starts it at 0: pieces of 120 ms and 80 ms leave
// 0.2. Until the last piece, FEllapseTimeForDraw still tells the time of the drawing before.
void TCaCadImage::GetBitmap32Rows(double AScale, double AOffsetX, double AOffsetY, TBitmap32& ABuffer, int ATop,
                                  int ABottom, bool ALast, double& ASeconds)
{
    QElapsedTimer timer;
    timer.start();
    FCadGraphic->DrawCadRows(ABuffer, AScale, AOffsetX, AOffsetY, ATop, ABottom, ALast);
    ASeconds += double(timer.elapsed()) / 1000;
    if (ALast)
        FEllapseTimeForDraw = ASeconds;
}

void TCaCadImage::TakeDrawn(TBitmap32& ADrawn, QImage& Buffer)
{
    if (Buffer.isNull())
        return;
    // The image is moved out, not copied, so ADrawn no longer holds the picture afterwards. With a
    // null Buffer this is not reached and ADrawn keeps it.
    QImage drawn = std::move(ADrawn.Image());
    if (Buffer.format() != drawn.format())
        drawn.convertTo(Buffer.format());
    Buffer = std::move(drawn);
}

// Turns the graphic and adds AAngle to the kept angle, modulo 360: at 180, a turn of 270 gives 450
// % 360 = 90. ASwap is for quarter turns, where width and height change places.
void TCaCadImage::TurnBy(double AGraphicAngle, qint32 AAngle, bool ASwap)
{
    FCadGraphic->Rotate(AGraphicAngle);
    FRotateAngle = (FRotateAngle + AAngle) % 360;
    if (ASwap)
        std::swap(FWidth, FHeight);
}

// Rotate90 hands on 270 and Rotate270 hands on 90, both to the graphic and to the kept angle. One
// after the other they bring the angle back: (270 + 90) % 360 = 0.
void TCaCadImage::Rotate90() { TurnBy(270, 270, true); }

void TCaCadImage::Rotate180() { TurnBy(180, 180, false); }

void TCaCadImage::Rotate270() { TurnBy(90, 90, true); }

// Replaces the kept angle where TurnBy adds to it, and swaps the sides on each call with 90 or
// 270. It therefore belongs once after a load, while the size is still that of the unturned
// drawing.
void TCaCadImage::SetRotateAngle(qint32 Value)
{
    if (Value != 90 && Value != 180 && Value != 270)
        return;
    FRotateAngle = Value;
    FCadGraphic->Rotate(Value);
    if (Value != 180)
        std::swap(FWidth, FHeight);
}

void TCaCadImage::CreateCropNewImage(const QRect& ARect, const QString& AFileName, int AWidth, int AHeight,
                                     bool AIsIcon)
{
    const int ox = ARect.left(), oy = ARect.top();
    // The area starts at 0,0 because ox and oy carry its place in the drawing: a rectangle at left
    // 100 with width 50 gives ox 100 and a right edge of 50.
    const TRect client{0, 0, ARect.left() + ARect.width() - ox, ARect.top() + ARect.height() - oy};
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    if (!FCadGraphic->CreateCropNewImage(1, ox, oy, client, AWidth, AHeight, &stream, AIsIcon))
        throw ECaException(CropFailed);
    if (!WritePicture(stream, AFileName))
        throw ECaException(CropFailed);
}

void TCaCadImage::CreateBitmapIcon(const QRect& ARect, const QString& AFileName, QImage& ABmp, int AWidth,
                                   int AHeight, bool AIsIcon)
{
    // A failed crop throws here, before ABmp is touched. If the written file cannot be loaded
    // back, ABmp stays as it was and no error is raised.
    CreateCropNewImage(ARect, AFileName, AWidth, AHeight, AIsIcon);
    QImage loaded;
    if (loaded.load(AFileName))
        ABmp = loaded.convertToFormat(QImage::Format_ARGB32);
}

bool TCaCadImage::SnapPoint(double OrgX, double OrgY, double& ARadius, double& NewX, double& NewY, QString&, bool)
{
    return FCadGraphic->SnapPoint(OrgX, OrgY, ARadius, NewX, NewY);
}

TCaPoint* TCaCadImage::SnapPoint(double OrgX, double OrgY, double ARadius)
{
    // The results go to locals first, so a miss returns null and leaves the earlier coordinates in
    // FSnapPoint.
    double radius = ARadius, x = 0, y = 0;
    if (!FCadGraphic->SnapPoint(OrgX, OrgY, radius, x, y))
        return nullptr;
    FSnapPoint->SetX(x);
    FSnapPoint->SetY(y);
    return FSnapPoint.get();
}

bool TCaCadImage::GetDefaultScale(double& AScale)
{
    AScale = FCadGraphic->GetDefaultScale();
    return true;
}

std::unique_ptr<TCaMemenTo> TCaCadImage::CreateMemenTo() { return std::make_unique<TCaCadImageMemenTo>(); }

void TCaCadImage::CADToCanvasCoords(double X, double Y, double& NewX, double& NewY)
{
    FCadGraphic->CADToBitmapCoords(X, Y, NewX, NewY);
}

void TCaCadImage::CanvasToCADCoords(double X, double Y, double& NewX, double& NewY)
{
    FCadGraphic->BitmapToCADCoords(X, Y, NewX, NewY);
}

// Not cached, so the answer follows a reload; callers must be ready for null.
ICaCadDrawing* TCaCadImage::Drawing() const { return FCadGraphic->GetCadImg(); }

int TCaCadImage::LayerCount() const
{
    const ICaCadDrawing* d = Drawing();
    return d ? d->LayerCount() : 0;
}

TCaCadLayerInfo TCaCadImage::Layer(int AIndex) const
{
    const ICaCadDrawing* d = Drawing();
    return d ? d->Layer(AIndex) : TCaCadLayerInfo{};
}

bool TCaCadImage::SetLayer(int AIndex, const TCaCadLayerInfo& ALayer)
{
    ICaCadDrawing* d = Drawing();
    if (!d || !d->SetLayer(AIndex, ALayer))
        return false;
    // Reached only when the drawing took the change, so a refused layer causes no regeneration.
    FCadGraphic->SetNeedRegen(true);
    FCadGraphic->IsLayerRefresh = true;
    return true;
}

int TCaCadImage::EntityCount() const
{
    const ICaCadDrawing* d = Drawing();
    return d ? d->EntityCount() : 0;
}

ICaCadEntity* TCaCadImage::Entity(int AIndex) const
{
    const ICaCadDrawing* d = Drawing();
    return d ? d->Entity(AIndex) : nullptr;
}

int TCaCadImage::AddFreeingListener(std::function<void()> AListener)
{
    ICaCadDrawing* d = Drawing();
    // Without a drawing the listener is dropped and 0 is returned.
    return d ? d->AddFreeingListener(std::move(AListener)) : 0;
}

void TCaCadImage::RemoveFreeingListener(int AId)
{
    if (ICaCadDrawing* d = Drawing())
        d->RemoveFreeingListener(AId);
}

TCaCadImageMemenTo::TCaCadImageMemenTo() : FCadGraphicMemento(std::make_unique<TCaCadGraphicMemenTo>()) { }

TCaCadImageMemenTo::~TCaCadImageMemenTo() = default;

void TCaCadImageMemenTo::MemenTo(TObject* ADataItem)
{
    auto* image = dynamic_cast<TCaCadImage*>(ADataItem);
    if (!image)
        return;
    FWidth = image->FWidth;
    FHeight = image->FHeight;
    FRotateAngle = image->FRotateAngle;
    FCadGraphicMemento->MemenTo(image->FCadGraphic.get());
}

// Writes the fields directly and not through SetRotateAngle, which would swap the sides again: the
// saved width and height already belong to the turned drawing.
void TCaCadImageMemenTo::RestoreTo(TObject* ADataItem)
{
    auto* image = dynamic_cast<TCaCadImage*>(ADataItem);
    if (!image)
        return;
    image->FWidth = FWidth;
    image->FHeight = FHeight;
    image->FRotateAngle = FRotateAngle;
    FCadGraphicMemento->RestoreTo(image->FCadGraphic.get());
}

bool TCaCadImageMemenTo::IsValid()
{
    const TGraphicSetting* settings = TCaDrawSetting::GetInstance().GetGraphicsSetting();
    // The snapshot's modes are compared with the present settings, so changing either setting
    // after it was taken makes it invalid.
    return settings && FCadGraphicMemento && settings->GetBlackWhiteMode() == FCadGraphicMemento->BlackWhiteMode()
           && settings->GetWhiteBackground() == FCadGraphicMemento->WhiteBackground();
}

void RegisterCadImageClass()
{
    static const TClassRef* const ref = TCaCadImage::StaticClass();
    TCaImageClassRegistry::GetInstance().RegisterClass(ref);
    // The format rows were filled with the stand-in registered before this class.
    RegisterPictureFormats();
}
