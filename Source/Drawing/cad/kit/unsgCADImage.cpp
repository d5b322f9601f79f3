/*
 * Holds a drawing's contents and works out where they lie and how they map to pixels. The contents
 * belong to FConverter, which is replaced as a whole; the current layout and the records of the
 * last render depend on it and are reset with it. GetExtents feeds DrawingBox, which adds the
 * turn, and StretchMatrix fits that box to a rectangle. The layer and entity calls pass through to
 * the converter.
 */
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgCADRender.h"
#include "Drawing/cad/kit/unsgSnapSelect.h"

// FConverter is declared before FCurrentLayout and so is initialised first; swapping the two
// members would read the layout through a null pointer.
TsgCADImage::TsgCADImage() : FConverter(std::make_unique<TsgDXFConverter>()), FCurrentLayout(FConverter->ModelLayout()) { }

// Listeners are told while the image is still whole.
TsgCADImage::~TsgCADImage() { FConverter->NotifyFreeing(); }

void TsgCADImage::SetConverter(std::unique_ptr<TsgDXFConverter> AConverter)
{
    // A null argument stands for an empty drawing, so the other methods can use FConverter without
    // a test.
    if (!AConverter)
        AConverter = std::make_unique<TsgDXFConverter>();
    FConverter = std::move(AConverter);   // the old one tells its listeners as it goes
    // The cache, the drawn area and the selection matrix describe entities of the old contents,
    // and FCurrentLayout pointed into them. The rotation is kept.
    FRenderCache.reset();
    FLastArea = QRect();
    if (FSelectionMatrix)
        FSelectionMatrix->Clear();
    FCurrentLayout = FConverter->ModelLayout();
}

void TsgCADImage::LoadFromFile(const QString& AFileName)
{
    throw EDXFReadError(QStringLiteral("不支持的图纸文件：%1").arg(AFileName));
}

void TsgCADImage::SetCurrentLayout(TsgDXFLayout* ALayout)
{
    // Compared by address; a layout that is not found leaves the current one as it was.
    for (int i = 0; i < LayoutsCount(); ++i)
        if (GetLayout(i) == ALayout)
            FCurrentLayout = ALayout;
}

TFRect TsgCADImage::GetExtents() const
{
    TFRect r;
    for (int i = 0; i < FCurrentLayout->Count(); ++i)
        if (TsgDXFEntity* e = FCurrentLayout->Entities(i); e->Visible())
            r.Add(e->FBoxRect());
    return r;
}

TFRect TsgCADImage::DrawingBox() const
{
    const TFRect e = GetExtents();
    if (e.IsEmpty() || FRotation == 0)
        return e;
    QTransform turn;
    turn.rotate(FRotation);
    TFRect r;
    // The box around the four turned corners. Turned by 90 degrees, a box from (0, 0) to (4, 2)
    // becomes one from (-2, 0) to (0, 4).
    for (double x : {e.Left, e.Right})
        for (double y : {e.Bottom, e.Top}) {
            const QPointF p = turn.map(QPointF(x, y));
            r.Add(p.x(), p.y());
        }
    return r;
}

QTransform TsgCADImage::StretchMatrix(const QRectF& ARect) const
{
    const TFRect box = DrawingBox();
    QTransform turn;
    turn.rotate(FRotation);
    if (box.IsEmpty())
        return turn;
    const double w = box.Right - box.Left, h = box.Top - box.Bottom;
    // A box with no width or no height, such as that of one level line, keeps the scale 1 there
    // instead of dividing by zero. For a box from (10, 0) to (30, 20) and a rectangle of 200 by
    // 100 at the origin, sx is 10 and sy is 5: (10, 20) goes to (0, 0) and (30, 0) to (200, 100).
    const double sx = w > 0 ? ARect.width() / w : 1, sy = h > 0 ? ARect.height() / h : 1;
    // Turned, then the box's top left to the rectangle's, y downwards.
    return turn * QTransform(sx, 0, 0, -sy, ARect.left() - box.Left * sx, ARect.top() + box.Top * sy);
}

TCaCadLayerInfo TsgCADImage::Layer(int AIndex) const
{
    TsgDXFLayer* layer = FConverter->Layers(AIndex);
    if (!layer)
        return {};
    return {layer->Name, layer->RGBColor(), !layer->IsOff, layer->Frozen, layer->IsPlotting};
}

bool TsgCADImage::SetLayer(int AIndex, const TCaCadLayerInfo& ALayer)
{
    TsgDXFLayer* layer = FConverter->Layers(AIndex);
    if (!layer)
        return false;
    // The top byte is left out of the comparison. An unchanged colour is not written, so
    // LayerColor keeps the form it was stored in.
    if ((ALayer.Color & 0xFFFFFFu) != (layer->RGBColor() & 0xFFFFFFu))
        layer->LayerColor = TsgColorCAD::RGB(ALayer.Color);
    layer->IsOff = !ALayer.Visible;
    layer->Frozen = ALayer.Frozen;
    layer->IsPlotting = ALayer.Plotting;
    return true;
}

ICaCadEntity* TsgCADImage::Entity(int AIndex) const { return FConverter->GetEntity(csEntities, AIndex); }

int TsgCADImage::AddFreeingListener(std::function<void()> AListener)
{
    return FConverter->AddFreeingListener(std::move(AListener));
}

void TsgCADImage::RemoveFreeingListener(int AId) { FConverter->RemoveFreeingListener(AId); }
