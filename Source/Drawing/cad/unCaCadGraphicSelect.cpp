/*
 * Converts points between bitmap pixels and drawing units, and builds snapping, picking, visible
 * extents and cropped output around the same image. ConversionFrame supplies the cached extents
 * and rotation to both directions, so a point converted there and back meets the same frame.
 * Snapping and picking turn a drawing point into a cell of the last render, so they need a render
 * first; picking also needs StartSelection before that render. Crops draw into a bitmap of their
 * own and leave the page's buffer bitmap empty unless an icon is wanted.
 */
#include "BusiModel/foundation/unCaExceptions.h"
#include "Drawing/cad/kit/unsgSnapSelect.h"
#include "Drawing/cad/unCaCadGraphic.h"
#include <QBuffer>
#include <QIODevice>
#include <cfloat>
#include <climits>
#include <cmath>

namespace {

// The union as the empty rectangle's values make it work: min left, max top, max right, min bottom.
void Enlarge(TFRect& R, const TFRect& ABox)
{
    R.Left = std::min(R.Left, ABox.Left);
    R.Top = std::max(R.Top, ABox.Top);
    R.Right = std::max(R.Right, ABox.Right);
    R.Bottom = std::min(R.Bottom, ABox.Bottom);
}

// A box of zero width or height is not empty here, so a horizontal line still counts.
bool IsCadEmpty(const TFRect& R) { return R.Left > R.Right || R.Bottom > R.Top; }

// Maps all four corners, since after a rotation any of them can be the outermost, and returns the
// upright box around them. A 2 by 2 square turned by 45 degrees gives a box about 2.83 wide.
TFRect Transformed(const TFRect& ABox, const QTransform& AMatrix)
{
    TFRect r = TCaCadGraphic::EmptyCadRect;
    for (double x : {ABox.Left, ABox.Right})
        for (double y : {ABox.Bottom, ABox.Top}) {
            const QPointF p = AMatrix.map(QPointF(x, y));
            Enlarge(r, TFRect{p.x(), p.y(), p.x(), p.y()});
        }
    return r;
}

bool IsOleFrame(const TsgDXFEntity* E)
{
    const QString name = E->EntName();
    return name == QLatin1String("OLEFRAME") || name == QLatin1String("OLE2FRAME");
}

} // namespace

// On false the caller must not use the outputs, as the extents may already have been written.
bool TCaCadGraphic::ConversionFrame(TFRect& AExtents, QTransform& ATurn)
{
    TsgCADImage* image = GetCadImg();
    // A drawing of no size has no scale to convert by: its points stay as they are.
    if (!image || FDbMinCADScaleChangeRange == 0 || FWidth <= 0 || FHeight <= 0)
        return false;
    // Measured once and kept until a render, load, rotation or edit clears the flag, so converting
    // many points does not measure the drawing each time.
    if (!FConvExtentsValid) {
        FConvExtents = image->DrawingBox();
        FConvExtentsValid = true;
    }
    AExtents = FConvExtents;
    if (AExtents.IsEmpty())
        return false;
    ATurn = QTransform();
    ATurn.rotate(image->Rotation());
    return true;
}

void TCaCadGraphic::BitmapToCADCoords(double X, double Y, double& ACadX, double& ACadY)
{
    // Preset to the input, so without a usable frame the point comes back unchanged.
    ACadX = X;
    ACadY = Y;
    TFRect e;
    QTransform turn;
    if (!ConversionFrame(e, turn))
        return;
    const double r = FDbMinCADScaleChangeRange;
    // Negative when the drawing's y axis points up, because bitmap rows count downwards from the
    // top.
    const double ky = (e.Bottom - e.Top) / FHeight;
    double x, y;
    // At range 1 the extents are spread over the pixel size, each axis by its own ratio.
    if (r == 1) {
        x = e.Left + (e.Right - e.Left) / FWidth * X;
        y = e.Top + ky * Y;
    } else {
        // Dividing by the range keeps one scale on both axes, even where the size rule raised a
        // side to 10 pixels. With left 100, top 1000 and range 0.5, pixel (200, 200) becomes (500,
        // 600).
        x = e.Left + X / r;
        y = ky > 0 ? e.Top + Y / r : e.Top - Y / r;
    }
    // Back from the drawing as turned to its own coordinates.
    const QPointF p = turn.inverted().map(QPointF(x, y));
    ACadX = p.x();
    ACadY = p.y();
}

TCaCadToBitmapMap TCaCadGraphic::CADToBitmapMap()
{
    TCaCadToBitmapMap map;
    // The map goes back with Valid not set here when there is no frame.
    if (!ConversionFrame(map.Extents, map.Turn))
        return map;
    map.Valid = true;
    map.Range = FDbMinCADScaleChangeRange;
    // Drawing units per pixel: 2000 units over 1000 pixels give 2.
    map.Kx = (map.Extents.Right - map.Extents.Left) / FWidth;
    map.Ky = (map.Extents.Bottom - map.Extents.Top) / FHeight;
    return map;
}

void TCaCadGraphic::CADToBitmapCoords(double X, double Y, double& ABitmapX, double& ABitmapY)
{
    const QPointF p = CADToBitmapMap().Map(X, Y);
    ABitmapX = p.x();
    ABitmapY = p.y();
}

// Looks through a square of cells around the point. The outputs are written only when a target is
// found.
bool TCaCadGraphic::FindSnapData(double ACadX, double ACadY, double& ARadius, TFPoint& APoint)
{
    TsgCADImage* image = GetCadImg();
    if (!image)
        return false;
    const double limit = std::trunc(ARadius);
    // Written as a negation so that NaN is refused too. The upper limit bounds the search loops
    // and keeps the squared distances within int.
    if (!(limit >= 0) || limit > 4096)
        return false;
    // Radius 3.7 becomes 3, a window of 7 by 7 cells.
    const int r = int(limit);
    const QPoint p = image->PixelCell(ACadX, ACadY);
    QHash<QPoint, TsgSnapData> cells;
    image->CollectSnapData(QRect(p.x() - r, p.y() - r, 2 * r + 1, 2 * r + 1), cells, QPointF(ACadX, ACadY));
    int bestTier = INT_MAX;
    double best = DBL_MAX;
    bool found = false;
    // The first tier of kinds with a target wins (sgSnapTier), then the nearest cell. Ties go
    // to the cell met first: the top row first, the leftmost cell in a row.
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            auto it = cells.constFind(QPoint(p.x() + dx, p.y() + dy));
            if (it == cells.constEnd())
                continue;
            const int tier = sgSnapTier(it->Mode);
            const int d2 = dx * dx + dy * dy;
            // A lower tier beats a shorter distance: tier 0 five cells away wins over tier 1 next
            // to the point. The strict comparison keeps the first of equals.
            if (tier < bestTier || (tier == bestTier && d2 < best)) {
                bestTier = tier;
                best = d2;
                APoint = it->Point;
                // Distances are compared squared, and the root is taken for the result only: 3
                // across and 4 down give 5.
                ARadius = std::sqrt(double(d2));
                found = true;
            }
        }
    return found;
}

bool TCaCadGraphic::SnapPoint(double OrgX, double OrgY, double& ARadius, double& NewX, double& NewY)
{
    double cx = 0, cy = 0;
    BitmapToCADCoords(OrgX, OrgY, cx, cy);
    TFPoint target;
    // Searches with a copy, so a failed search leaves the caller's radius alone.
    double radius = ARadius;
    if (!FindSnapData(cx, cy, radius, target))
        return false;
    ARadius = radius;
    CADToBitmapCoords(target.X, target.Y, NewX, NewY);
    return true;
}

void TCaCadGraphic::SetSnapBase(double X, double Y)
{
    if (TsgCADImage* image = GetCadImg()) {
        double cx = 0, cy = 0;
        BitmapToCADCoords(X, Y, cx, cy);
        // Kept in drawing units, so the base stays on the same spot of the drawing when the view
        // is zoomed or moved.
        image->SnapBase = QPointF(cx, cy);
    }
}

void TCaCadGraphic::ClearSnapBase()
{
    if (TsgCADImage* image = GetCadImg())
        image->SnapBase.reset();
}

void TCaCadGraphic::StartSelection()
{
    TsgCADImage* image = GetCadImg();
    if (!image)
        return;
    // An existing matrix is reused when selection is started again.
    if (!image->SelectionMatrix())
        image->SetSelectionMatrix(std::make_unique<TsgSelectionMatrix>(image));
    image->SelectionMatrix()->Precision = 10;
    image->SelectionMatrixMode = true;
    // Asks the view to render again, since a lookup finds entities only after a render has filled
    // the matrix.
    if (OnNeedBufferRefresh)
        OnNeedBufferRefresh(this);
}

void TCaCadGraphic::StopSelection()
{
    TsgCADImage* image = GetCadImg();
    if (!image)
        return;
    image->SelectionMatrixMode = false;
    image->SetSelectionMatrix(nullptr);
}

TsgDXFEntity* TCaCadGraphic::FindEntityCADCoord(double ACadX, double ACadY)
{
    TsgCADImage* image = GetCadImg();
    if (!image || !image->SelectionMatrix())
        return nullptr;
    // The cell comes from the last render, the same grid the matrix was filled in.
    const QPoint p = image->PixelCell(ACadX, ACadY);
    return image->SelectionMatrix()->Element(p.x(), p.y());
}

TsgDXFEntity* TCaCadGraphic::FindEntityBitmapCoord(double ABitmapX, double ABitmapY)
{
    double cx = 0, cy = 0;
    BitmapToCADCoords(ABitmapX, ABitmapY, cx, cy);
    return FindEntityCADCoord(cx, cy);
}

void TCaCadGraphic::SetVisibleArea(const QPoint& APoint)
{
    if (TsgCADImage* image = GetCadImg())
        image->VisibleArea = APoint;
}

// Gives the box an entity adds to the visible area, in the coordinates of its owner, descending
// into inserted blocks. An insert on a layer that is off is still followed, because the off test
// comes only after the insert branch; the layers of its contents then decide.
TFRect TCaCadGraphic::GetCadEntityBox(const TsgDXFEntity* AEntity, int ADepth)
{
    const TsgDXFLayer* layer = AEntity->Layer();
    if (!AEntity->Visible() || (layer && layer->Frozen))
        return EmptyCadRect;
    if (AEntity->EntType() == ceInsert) {
        auto* insert = static_cast<const TsgDXFInsert*>(AEntity);
        const TsgDXFBlock* block = insert->Block();
        // The depth limit ends the recursion for blocks that contain themselves.
        if (!block || ADepth >= TsgDXFConverter::MaxInsertDepth)
            return EmptyCadRect;
        // Qt applies the last call first: a point loses the block's offset, then is scaled, turned
        // and moved to the insertion point. With offset (1, 0), scale 2, angle 90 and insertion at
        // (10, 10), the point (3, 0) lands on (10, 14).
        QTransform local;
        local.translate(insert->Point.X, insert->Point.Y);
        local.rotate(insert->Angle);
        local.scale(insert->Scale.X, insert->Scale.Y);
        local.translate(-block->Offset.X, -block->Offset.Y);
        TFRect r = EmptyCadRect;
        for (int i = 0; i < block->Count(); ++i) {
            const TFRect box = GetCadEntityBox(block->Entities(i), ADepth + 1);
            // An empty box must not be transformed: its huge limits would come out as a huge real
            // box.
            if (!IsCadEmpty(box))
                Enlarge(r, Transformed(box, local));
        }
        return r;
    }
    if ((layer && layer->IsOff) || IsOleFrame(AEntity) || AEntity->FBoxRect().IsEmpty())
        return EmptyCadRect;
    return AEntity->FBoxRect();
}

TFRect TCaCadGraphic::VisualRect()
{
    TFRect r = EmptyCadRect;
    TsgCADImage* image = GetCadImg();
    if (!image)
        return r;
    const TsgDXFLayout* layout = image->CurrentLayout();
    if (layout->IsModel()) {
        // No test for empty is needed here, as the union with the empty rectangle changes nothing.
        for (int i = 0; i < layout->Count(); ++i)
            Enlarge(r, GetCadEntityBox(layout->Entities(i)));
    } else {
        for (int i = 0; i < layout->Count(); ++i)
            if (auto* vp = dynamic_cast<const TsgDXFViewport*>(layout->Entities(i))) {
                const double hw = vp->PSpaceWidth / 2, hh = vp->PSpaceHeight / 2;
                // Takes the outline of the first viewport on the sheet and stops there.
                Enlarge(r, TFRect{vp->PSpaceCenter.X - hw, vp->PSpaceCenter.Y + hh, vp->PSpaceCenter.X + hw,
                                  vp->PSpaceCenter.Y - hh});
                break;
            }
    }
    const TFRect e = image->GetExtents();
    // If any side reaches beyond the extents, the whole extents are returned: a right edge of 120
    // against 100 is enough.
    if (e.Left > r.Left || r.Right > e.Right || r.Top > e.Top || e.Bottom > r.Bottom)
        return e;
    return r;
}

double TCaCadGraphic::GetFitScale()
{
    TsgCADImage* image = GetCadImg();
    if (!image)
        return 0;
    const TFRect e = image->GetExtents();
    const TFRect v = VisualRect();
    const double w = std::abs(v.Right - v.Left);
    // Extents 1000 wide with 250 visible give 4; a visible part of no width gives 0 instead of a
    // division by zero.
    return w == 0 ? 0 : std::abs(e.Right - e.Left) / w;
}

bool TCaCadGraphic::DrawCropToStream(const QRect& APicture, const QRect& AClient, QIODevice* AStream)
{
    TBitmap32 bitmap(AClient.width(), AClient.height());
    bitmap.Clear(Color32(FFillColor));
    // Without a drawing the stream still receives a bitmap in the plain fill colour.
    if (TsgCADImage* image = GetCadImg())
        image->StretchDraw(bitmap, APicture.translated(AClient.left(), AClient.top()), 0, false);
    return bitmap.Image().convertToFormat(QImage::Format_RGB32).save(AStream, "BMP");
}

bool TCaCadGraphic::DrawCropIconToStream(const QRect& APicture, const QRect& AClient, QIODevice* AStream)
{
    TsgCADImage* image = GetCadImg();
    if (!image)
        throw ECaException(QStringLiteral("图纸尚未打开"));
    // The image is shared with the page, so its colours are kept here and put back after drawing.
    // The setters are bypassed, which leaves the graphic's own colour fields and FNeedRegen as
    // they were.
    const quint32 background = image->BackgroundColor, colour = image->DefaultColor;
    const TsgDXFDrawMode mode = image->DrawMode;
    image->BackgroundColor = Color32(clWhite);
    image->DefaultColor = Color32(clBlack);
    image->DrawMode = dmBlack;
    const bool written = DrawCropToStream(APicture, AClient, AStream);
    image->BackgroundColor = background;
    image->DefaultColor = colour;
    image->DrawMode = mode;
    return written;
}

bool TCaCadGraphic::CreateCropNewImage(double AScale, double AOffsetX, double AOffsetY, const TRect& AClientRect,
                                       int AWidth, int AHeight, QIODevice* AStream, bool AIsIcon)
{
    if (!AStream)
        return false;
    try {
        if (AClientRect.Width() <= 0 || AClientRect.Height() <= 0 || AWidth <= 0 || AHeight <= 0)
            return false;
        // The smaller ratio makes the crop fit both ways: an 800 by 600 area for a 200 by 200
        // target gives 0.25, hence 200 by 150.
        const double k = std::min(double(AWidth) / AClientRect.Width(), double(AHeight) / AClientRect.Height());
        const int dx = int(std::lround(-AOffsetX * k)), dy = int(std::lround(-AOffsetY * k));
        const QRect picture(QPoint(dx, dy), QPoint(dx + int(std::trunc(FWidth * AScale * k)) - 1,
                                                   dy + int(std::trunc(FHeight * AScale * k)) - 1));
        const QRect client(QPoint(int(std::lround(AClientRect.Left * k)), int(std::lround(AClientRect.Top * k))),
                           QPoint(int(std::lround(AClientRect.Right * k)) - 1,
                                  int(std::lround(AClientRect.Bottom * k)) - 1));
        // Rounding can leave nothing: an area 1000 by 1 at the origin, scaled by 0.1, has height
        // 0.
        if (client.width() <= 0 || client.height() <= 0)
            return false;
        if (!AIsIcon) {
            // An ordinary crop empties the buffer bitmap and asks for a new render; an icon
            // touches neither.
            FNeedRegen = true;
            FBufferCADBitmap->SetSize(0, 0);
            FBufferCADBitmap->Clear(0);
            return DrawCropToStream(picture, client, AStream);
        }
        return DrawCropIconToStream(picture, client, AStream);
    } catch (...) {
        // Errors end as false, including the one thrown for an icon without a drawing.
        return false;
    }
}
