#include "Drawing/cad/unCaCadImage.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include <QPainter>

namespace {
const QString CropFailed = QStringLiteral("截取图纸失败！");
constexpr QRgb DarkBackground = 0xFF000000u;
constexpr QRgb WhiteBackground = 0xFFFFFFFFu;
} // namespace

void TCaCadImage::SetExtent(double AWidth, double AHeight)
{
    FWidth = std::max(0.0, AWidth);
    FHeight = std::max(0.0, AHeight);
}

TCaCadEntity& TCaCadImage::AddEntity(const TCaCadEntity& AEntity)
{
    FEntities.push_back(std::make_unique<TCaCadEntity>(AEntity));
    return *FEntities.back();
}

void TCaCadImage::SetWhiteBackground(bool Value)
{
    if (FWhiteBackground == Value)
        return;
    FWhiteBackground = Value;
    Changed();
}

void TCaCadImage::SetBlackWhiteMode(bool Value)
{
    if (FBlackWhiteMode == Value)
        return;
    FBlackWhiteMode = Value;
    Changed();
}

void TCaCadImage::Changed()
{
    if (FOnBufferChanged)
        FOnBufferChanged(this);
}

TCaCadLayerInfo TCaCadImage::Layer(int AIndex) const
{
    return AIndex >= 0 && AIndex < LayerCount() ? FLayers[size_t(AIndex)] : TCaCadLayerInfo{};
}

bool TCaCadImage::SetLayer(int AIndex, const TCaCadLayerInfo& ALayer)
{
    if (AIndex < 0 || AIndex >= LayerCount())
        return false;
    const QString name = FLayers[size_t(AIndex)].Name;
    FLayers[size_t(AIndex)] = ALayer;
    FLayers[size_t(AIndex)].Name = name;
    Changed();
    return true;
}

ICaCadEntity* TCaCadImage::Entity(int AIndex) const
{
    return AIndex >= 0 && AIndex < EntityCount() ? FEntities[size_t(AIndex)].get() : nullptr;
}

void TCaCadImage::RenderRect(const QRectF& ARect, QImage& ABuffer) const
{
    const QRgb background = FWhiteBackground ? WhiteBackground : DarkBackground;
    ABuffer.fill(QColor::fromRgba(background));
    if (ARect.width() <= 0 || ARect.height() <= 0 || ABuffer.isNull())
        return;
    QPainter p(&ABuffer);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.scale(ABuffer.width() / ARect.width(), ABuffer.height() / ARect.height());
    p.translate(-ARect.topLeft());
    // Black and white: every line in the one colour that stands out from the background.
    const QColor single = FWhiteBackground ? Qt::black : Qt::white;
    for (const auto& entity : FEntities) {
        const TCaCadLayerInfo layer = Layer(entity->FLayer);
        const QRectF box = entity->Box();
        // Boxes of lines may have no width or height: compared edge by edge.
        const bool inView = box.left() <= ARect.right() && box.right() >= ARect.left() && box.top() <= ARect.bottom() &&
                            box.bottom() >= ARect.top();
        if (!entity->Visible() || !layer.Visible || layer.Frozen || !inView)
            continue;
        QColor colour = FBlackWhiteMode ? single : QColor::fromRgba(layer.Color | 0xFF000000u);
        // A layer in the background's own colour stays visible.
        if (colour.rgb() == QColor::fromRgba(background).rgb())
            colour = single;
        p.setPen(QPen(colour, 0));
        p.setBrush(Qt::NoBrush);
        if (box.width() == 0 || box.height() == 0)
            p.drawLine(box.topLeft(), box.bottomRight());
        else
            p.drawRect(box);
    }
}

QImage TCaCadImage::Render(const QRect& ARect, int AWidth, int AHeight) const
{
    if (AWidth <= 0 || AHeight <= 0 || ARect.width() <= 0 || ARect.height() <= 0)
        throw ECaException(CropFailed);
    QImage picture(AWidth, AHeight, QImage::Format_ARGB32);
    if (picture.isNull())
        throw ECaException(CropFailed);
    RenderRect(QRectF(ARect), picture);
    return picture;
}

void TCaCadImage::CreateBitmapIcon(const QRect& ARect, const QString& AFileName, QImage& ABitmap, int AWidth,
                                   int AHeight, bool AIsIcon)
{
    CreateCropNewImage(ARect, AFileName, AWidth, AHeight, AIsIcon);
    QImage loaded;
    if (!loaded.load(AFileName))
        throw ECaException(CropFailed);
    ABitmap = loaded.convertToFormat(QImage::Format_ARGB32);
}

void TCaCadImage::CreateCropNewImage(const QRect& ARect, const QString& AFileName, int AWidth, int AHeight, bool)
{
    const QImage picture = Render(ARect, AWidth, AHeight);
    // A picture file has no alpha to keep; the bitmap writer takes it as it is.
    if (!picture.convertToFormat(QImage::Format_RGB32).save(AFileName))
        throw ECaException(CropFailed);
}

void RegisterCadImageClass()
{
    static const TClassRef* const ref = TCaCadImage::StaticClass();
    TCaImageClassRegistry::GetInstance().RegisterClass(ref);
}
