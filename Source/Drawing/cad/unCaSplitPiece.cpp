/*
 * Cuts a drawing down to one piece, a rectangle or polygon in bitmap pixels, and saves the result
 * as a marked DXF file. CutDrawingToPiece asks TCaSplitMembership about each entity and hands back
 * those outside the piece. RemoveLayoutsOutsideRegion then deals with the paper sheets, judging
 * them by their viewports and a region such as SplitPieceRegion returns. SaveSplitDrawing writes
 * the file first and stamps the model or layout mark into it afterwards.
 */
#include "Drawing/cad/unCaSplitPiece.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "Drawing/cad/kit/unsgCADtoDXF.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/cad/unCaCadToBitmapMap.h"
#include <QFile>
#include <algorithm>
#include <cmath>
#include <thread>

void TCaSplitPiece::AddPoint(std::unique_ptr<TGPointF> APoint)
{
    if (APoint)
        FPointList.push_back(std::move(APoint));
}

void TCaSplitPiece::Reset()
{
    FStartX = FStartY = FEndX = FEndY = 0;
    ClearPointList();
}

TArrayGPointF TCaSplitPiece::Points() const
{
    TArrayGPointF points;
    points.reserve(PointCount());
    for (const auto& p : FPointList)
        points.append(*p);
    return points;
}

// Orders the corners whichever way the rectangle was drawn: start (300, 50) and end (100, 200)
// give Left 100, Top 50, Right 300, Bottom 200. Top is the smaller value here, unlike in the
// entity boxes, where it is the larger. The membership test compares against FRect as it stands
// and needs this order.
void TCaSplitPiece::NormalizeRect()
{
    FRect.Left = std::min(FStartX, FEndX);
    FRect.Right = std::max(FStartX, FEndX);
    FRect.Top = std::min(FStartY, FEndY);
    FRect.Bottom = std::max(FStartY, FEndY);
}

struct TCaSplitMembership::TImpl {
    explicit TImpl(const TCaCadToBitmapMap& AMap) : Map(AMap) { }
    TCaCadToBitmapPoints Map;
    bool Polygon = false;
    TFRect Rect;
    TArrayGPointF Points;
};

TCaSplitMembership::TCaSplitMembership(TCaCadImage* ACadImage, const TCaSplitPiece& APiece, bool APolygon)
{
    // Without an image or graphic the map stays invalid and returns points unchanged, so boxes are
    // then compared in drawing units.
    TCaCadToBitmapMap map;
    if (ACadImage && ACadImage->CadGraphic())
        map = ACadImage->CadGraphic()->CADToBitmapMap();
    auto impl = std::make_shared<TImpl>(map);
    impl->Polygon = APolygon;
    impl->Rect = APiece.FRect;
    impl->Points = APiece.Points();
    FImpl = std::move(impl);
}

bool TCaSplitMembership::Belongs(const TsgDXFEntity* AEntity) const
{
    const TFRect& box = AEntity->FBoxRect();
    // Written as negated comparisons so that a NaN side fails as well as an inverted box; neither
    // kind belongs to a piece.
    if (!(box.Left <= box.Right) || !(box.Top >= box.Bottom))
        return false;
    const QPointF a = FImpl->Map.Map(box.Left, box.Top);
    const QPointF b = FImpl->Map.Map(box.Right, box.Bottom);
    // Fractions are cut towards zero before comparing, so a right edge at 300.8 still fits a piece
    // ending at 300.
    const double x1 = std::trunc(a.x()), y1 = std::trunc(a.y());
    const double x2 = std::trunc(b.x()), y2 = std::trunc(b.y());
    if (!FImpl->Polygon) {
        const TFRect& r = FImpl->Rect;
        return x1 >= r.Left && y1 >= r.Top && x2 <= r.Right && y2 <= r.Bottom;
    }
    const TArrayGPointF& poly = FImpl->Points;
    const int n = int(poly.size());
    // Only two opposite corners of the box are tested, so an entity whose middle crosses a notch
    // of the polygon still belongs.
    return PointInPolygon(poly, n, TGPointF{x1, y1}, 0, 0) != 2 && PointInPolygon(poly, n, TGPointF{x2, y2}, 0, 0) != 2;
}

std::vector<std::unique_ptr<TsgDXFEntity>> CutDrawingToPiece(TsgCADImage* AImage, TCaCadImage* ACadImage,
                                                             const TCaSplitPiece& APiece, bool APolygon)
{
    if (!AImage)
        return {};
    const TCaSplitMembership member(ACadImage, APiece, APolygon);
    const TsgDXFGroup* group = AImage->Converter()->GetSection(csEntities);
    const int count = group->Count();
    // One char per entity, not vector<bool>, whose packed bits would make threads write to the
    // same byte.
    std::vector<char> take(size_t(count), 0);
    auto test = [&](int AFrom, int ATo) {
        for (int i = AFrom; i < ATo; ++i) {
            const TsgDXFEntity* e = group->Entities(i);
            if (member.Belongs(e))
                continue;
            const TFRect& box = e->FBoxRect();
            // Marks what is to be taken out: everything that does not belong, except a viewport
            // whose box has no area, which stays in the drawing.
            take[size_t(i)] = e->EntType() != ceViewport || (box.Right > box.Left && box.Top > box.Bottom);
        }
    };
    constexpr int PieceSize = 16384;
    // One thread per full 16384 entities, within the processor's count, which may be reported as
    // 0. For example, 50000 entities allow 3 threads; the step rounds up to 16667 and the last
    // range ends at 50000.
    const int threads = std::clamp(count / PieceSize, 1, std::max(1, int(std::thread::hardware_concurrency())));
    if (threads == 1) {
        test(0, count);
    } else {
        std::vector<std::thread> workers;
        const int step = (count + threads - 1) / threads;
        for (int t = 1; t < threads; ++t)
            workers.emplace_back(test, std::min(count, t * step), std::min(count, (t + 1) * step));
        // This thread does the first range itself; all workers must be joined before the marks are
        // read below.
        test(0, std::min(count, step));
        for (std::thread& w : workers)
            w.join();
    }
    return AImage->Converter()->ExtractEntities(take);
}

TFRect SplitPieceRegion(const TCaSplitPiece& APiece, bool APolygon)
{
    if (!APolygon) {
        TFRect r = APiece.FRect;
        if (r.Left > r.Right)
            std::swap(r.Left, r.Right);
        if (r.Top > r.Bottom)
            std::swap(r.Top, r.Bottom);
        return r;
    }
    TFRect r{0, 0, 0, 0};
    for (int i = 0; i < APiece.PointCount(); ++i) {
        const TGPointF& p = APiece.Point(i);
        // The first point seeds the box; starting from the zeros would stretch it to the origin.
        // With no points the zero rectangle is returned.
        if (i == 0) {
            r = TFRect{p.x, p.y, p.x, p.y};
            continue;
        }
        r.Left = std::min(r.Left, p.x);
        r.Right = std::max(r.Right, p.x);
        r.Top = std::min(r.Top, p.y);
        r.Bottom = std::max(r.Bottom, p.y);
    }
    return r;
}

// Gives an empty string for other entity types and for null, on which both casts yield null.
QString SplitPickedText(const TsgDXFEntity* AEntity)
{
    if (auto* mtext = dynamic_cast<const TsgDXFMText*>(AEntity))
        return mtext->GetText().trimmed();
    if (auto* text = dynamic_cast<const TsgDXFText*>(AEntity))
        return text->Text.trimmed();
    return QString();
}

// Adds no separator, so AFolder must end with one. The suffix test is case-sensitive: "A.DXF"
// becomes "A.DXF.dxf".
QString SplitTargetPath(const QString& AFolder, const QString& AName)
{
    QString path = AFolder + AName;
    if (!path.endsWith(QLatin1String(".dxf"), Qt::CaseSensitive))
        path += QStringLiteral(".dxf");
    return path;
}

// Both marks are six bytes long, so one can overwrite the other in place.
QByteArray SplitMark(bool AModel)
{
    return AModel ? QByteArrayLiteral("klcf_M") : QByteArrayLiteral("klcf_L");
}

void WriteSplitMark(const QString& AFileName, bool AModel)
{
    const QByteArray mark = SplitMark(AModel);
    QFile file(AFileName);
    // ReadWrite keeps the existing content, which WriteOnly would truncate. The size test keeps
    // the mark within the file instead of lengthening it, and the flush brings out a buffered
    // write error while it can still be thrown.
    if (!file.open(QIODevice::ReadWrite) || file.size() < SplitMarkOffset + mark.size() ||
        !file.seek(SplitMarkOffset) || file.write(mark) != mark.size() || !file.flush())
        throw EWriteError(QStringLiteral("无法写入文件“%1”。").arg(AFileName));
}

void SaveSplitDrawing(TsgCADImage* AImage, const QString& AFileName)
{
    TsgCADtoDXF(AImage).SaveToFile(AFileName);
    const TsgDXFLayout* layout = AImage->CurrentLayout();
    // The mark goes in after saving because it overwrites bytes of the finished file. A drawing
    // without a current layout counts as model.
    WriteSplitMark(AFileName, !layout || layout->IsModel());
}

namespace unCaSplitLayouts {

// For drawing coordinates, where Top is the larger value; a box of zero width or height is still
// valid.
bool IsInvalidFRect(const TFRect& ARect) { return ARect.Left > ARect.Right || ARect.Bottom > ARect.Top; }

bool IsViewTargetAtOrigin(const TsgDXFViewport* AViewport)
{
    return AViewport->ViewTarget.X == 0 && AViewport->ViewTarget.Y == 0 && AViewport->ViewTarget.Z == 0;
}

TFRect GetViewportModelRect(const TsgDXFViewport* AViewport)
{
    if (IsInvalidFRect(AViewport->FBoxRect()))
        return TFRect{0, 0, 0, 0};
    const double ph = AViewport->PSpaceHeight, pw = AViewport->PSpaceWidth;
    // Model units per paper unit. A 200 x 100 viewport with a model height of 5000 gives 50, so
    // half sizes of 5000 and 2500 around the model centre. A height of zero or less gives 0, and
    // the rectangle shrinks to the centre point.
    const double a = AViewport->MSpaceHeight > 0 && ph > 0 ? AViewport->MSpaceHeight / ph : 0;
    const double hw = pw * a / 2, hh = ph * a / 2;
    const TFPoint& c = AViewport->MSpaceCenter;
    return TFRect{c.X - hw, c.Y + hh, c.X + hw, c.Y - hh};
}

TFRect ModelRectToBitmapRect(TCaCadImage* ACadImage, const TFRect& AModelRect)
{
    double l = 0, t = 0, r = 0, b = 0;
    ACadImage->CADToCanvasCoords(AModelRect.Left, AModelRect.Top, l, t);
    ACadImage->CADToCanvasCoords(AModelRect.Right, AModelRect.Bottom, r, b);
    return TFRect{std::trunc(l), std::trunc(t), std::trunc(r), std::trunc(b)};
}

bool ViewportHitsRegion(const TFRect& ABitmapRect, const TFRect& ARegion)
{
    const double l = std::max(ABitmapRect.Left, ARegion.Left);
    const double r = std::min(ABitmapRect.Right, ARegion.Right);
    if (l <= r)
        return true;
    return std::max(ABitmapRect.Bottom, ARegion.Bottom) <= std::min(ABitmapRect.Top, ARegion.Top);
}

} // namespace unCaSplitLayouts

void RemoveLayoutsOutsideRegion(TCaCadImage* ACadImage, TsgCADImage* AImage, const TFRect& ARegion)
{
    using namespace unCaSplitLayouts;
    if (!AImage)
        return;
    TsgDXFConverter* conv = AImage->Converter();
    // Runs backwards so that removing a layout does not shift the indices still to be visited.
    for (int i = AImage->LayoutsCount() - 1; i >= 0; --i) {
        TsgDXFLayout* layout = AImage->GetLayout(i);
        AImage->SetCurrentLayout(layout);
        if (layout->IsModel())
            continue;
        const TsgDXFViewport* viewport = nullptr;
        // Finds the last viewport in the sheet, which alone stands for it in the region test; a
        // sheet without one is kept.
        for (int k = layout->Count() - 1; k >= 0 && !viewport; --k)
            viewport = dynamic_cast<const TsgDXFViewport*>(layout->Entities(k));
        if (!viewport)
            continue;
        // A sheet holding nothing but its viewports shows nothing of its own.
        bool remove = true;
        for (int k = 0; k < layout->Count() && remove; ++k)
            remove = dynamic_cast<const TsgDXFViewport*>(layout->Entities(k)) != nullptr;
        // The region can only add a reason to remove: a sheet already marked stays marked, and one
        // whose view target is off the origin is judged by its contents alone.
        if (IsViewTargetAtOrigin(viewport) && ACadImage) {
            const TFRect b = ModelRectToBitmapRect(ACadImage, GetViewportModelRect(viewport));
            remove = remove || !ViewportHitsRegion(b, ARegion);
        }
        if (remove) {
            // Makes the model layout current first, so that the layout being removed is not the
            // current one.
            AImage->SetCurrentLayout(conv->ModelLayout());
            conv->RemoveLayout(layout);
        }
    }
    AImage->SetCurrentLayout(AImage->GetLayout(0));
}
