/*
 * Carries out the edits of the CAD commands on the loaded drawing. Picks fill the selection list,
 * the edit methods turn command points into drawing units, change the entities through the
 * drawing's converter and reload them, and DrawToBuffer highlights what is selected. InitData must
 * bind an image before point searches, point-based edits or highlighting do anything. The lists
 * hold plain pointers and own nothing. Extending and trimming depend on selection order: the first
 * entity is the boundary and the second is the one changed.
 */
#include "Drawing/cad/unCaCADEntityEditOper.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unCaBufferDraw.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include "Drawing/cad/unCaCadGraphic.h"
#include "Drawing/cad/unCaCadImage.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr TColor32 HighlightLineColor = 0xFF0000FFu;
constexpr TColor32 HighlightBackColor = 0xFFFFFFFFu;
constexpr TColor32 HighlightFrameColor = 0xFFFF0000u;
constexpr int FrameMargin = 5;
// Blue as the platform stores it (0x00BBGGRR).
constexpr quint32 NewLinePlatformColor = 0xFF0000u;

bool Contains(const std::vector<TsgDXFEntity*>& AList, const TsgDXFEntity* AEntity)
{
    return std::find(AList.begin(), AList.end(), AEntity) != AList.end();
}

void Shift(TFPoint& P, double dx, double dy)
{
    P.X += dx;
    P.Y += dy;
}

// The two ends the extend and trim edits work on: A and B as the commands define them.
bool LineEnds(TsgDXFEntity* AEntity, TGPointF& A, TGPointF& B)
{
    if (auto* line = dynamic_cast<TsgDXFLine*>(AEntity)) {
        // For a line, A is Point1 and B is Point. SetLineEnd relies on the same mapping, so the
        // two must change together.
        A = {line->Point1.X, line->Point1.Y};
        B = {line->Point.X, line->Point.Y};
        return true;
    }
    // Only the first two vertices count, so a longer polyline is treated as its first segment.
    if (auto* poly = dynamic_cast<TsgDXFPolyline*>(AEntity); poly && poly->PolyPointCount() >= 2) {
        const TFPoint p0 = poly->GetPolyPoint(0), p1 = poly->GetPolyPoint(1);
        A = {p0.X, p0.Y};
        B = {p1.X, p1.Y};
        return true;
    }
    return false;
}

// Writes one end back with the mapping of LineEnds and reloads the entity. Z becomes 0, and an
// entity that is neither line nor polyline is left alone.
void SetLineEnd(TsgDXFConverter* AConverter, TsgDXFEntity* AEntity, bool AEndA, const TGPointF& P)
{
    const TFPoint value{P.x, P.y, 0};
    if (auto* line = dynamic_cast<TsgDXFLine*>(AEntity))
        (AEndA ? line->Point1 : line->Point) = value;
    else if (auto* poly = dynamic_cast<TsgDXFPolyline*>(AEntity))
        poly->PolyPoints[AEndA ? 0 : 1] = value;
    else
        return;
    AConverter->Loads(AEntity);
}

double Distance(const TGPointF& P, const TGPointF& Q) { return std::hypot(P.x - Q.x, P.y - Q.y); }

} // namespace

TCaCADEntityEditOper::TCaCADEntityEditOper(TObject* AOwner) : FOwner(AOwner) { }

TCaCADEntityEditOper::~TCaCADEntityEditOper() { FICoordTranslation = nullptr; }

TsgCADImage* TCaCADEntityEditOper::GetDrawImage()
{
    // Without a view (a replay while a page loads) the image the operator was bound to.
    TCaCadImage* image = OnGetProxyCadImage ? OnGetProxyCadImage() : FCadImage;
    if (!image)
        return nullptr;
    // The image is fetched again after loading because the proxy may hold another one by then.
    // Without the proxy callback no load is tried and the bound image is used as it is.
    if (!image->CadGraphic()->Loaded() && OnLoadCurBluePrint && OnGetProxyCadImage) {
        OnLoadCurBluePrint();
        image = OnGetProxyCadImage();
        if (!image)
            return nullptr;
    }
    return image->CadGraphic()->GetCadImg();
}

bool TCaCADEntityEditOper::InitData(TCaCadImage* ACadImage)
{
    if (!ACadImage)
        return false;
    // Bound before the callbacks run, so a repaint they cause already works with the new image. A
    // null image keeps the earlier binding.
    FCadImage = ACadImage;
    if (OnUnLoadViewData)
        OnUnLoadViewData();
    if (OnRepaintImage)
        OnRepaintImage();
    return true;
}

// Searches the bound image and never triggers a load, unlike FindEntityByHandle, which goes
// through GetDrawImage.
TsgDXFEntity* TCaCADEntityEditOper::FindEntity(const TFPoint& APoint)
{
    if (!FCadImage || !FCadImage->CadGraphic())
        return nullptr;
    return FCadImage->CadGraphic()->FindEntityCADCoord(APoint.X, APoint.Y);
}

TsgDXFEntity* TCaCADEntityEditOper::FindEntityByHandle(const QString& AHandle)
{
    TsgCADImage* image = GetDrawImage();
    if (!image)
        return nullptr;
    return image->Converter()->FindEntityByHandleText(AHandle);
}

void TCaCADEntityEditOper::SelectSingleEntity(TsgDXFEntity* AEntity)
{
    // Keeps the list free of duplicates. An entity listed twice would be shifted twice by a move
    // and removed twice by a delete.
    if (AEntity && !Contains(FSelectedCADEntityList, AEntity))
        FSelectedCADEntityList.push_back(AEntity);
}

void TCaCADEntityEditOper::SelectByLayer(TsgDXFEntity* AEntity, bool ASameColor)
{
    if (!AEntity || !AEntity->Layer())
        return;
    TsgCADImage* image = GetDrawImage();
    if (!image)
        return;
    TsgDXFConverter* conv = image->Converter();
    for (int i = 0; i < conv->GetCount(csEntities); ++i) {
        TsgDXFEntity* e = conv->GetEntity(csEntities, i);
        // Layers are compared by pointer, so both entities must come from the same drawing. The
        // picked entity is met in this walk too and is added under the same conditions as the
        // others.
        if (!e->Visible() || e->Layer() != AEntity->Layer())
            continue;
        if (ASameColor && !(e->Color() == AEntity->Color()))
            continue;
        SelectSingleEntity(e);
    }
}

void TCaCADEntityEditOper::SelectSameLayerEntities(TsgDXFEntity* AEntity) { SelectByLayer(AEntity, false); }

void TCaCADEntityEditOper::SelectSameLayerSameColorEntities(TsgDXFEntity* AEntity) { SelectByLayer(AEntity, true); }

void TCaCADEntityEditOper::MoveSelectedEntiyToTempBackupEntityList()
{
    // Replaces any earlier backup. The emptied selection can then take the entity whose layer
    // ChangeSelectedEntitiesLayer gives to the backed-up ones.
    FTempBackupCADEntityList = FSelectedCADEntityList;
    FSelectedCADEntityList.clear();
}

void TCaCADEntityEditOper::DeleteSelectedEntities()
{
    TsgCADImage* image = GetDrawImage();
    if (!image)
        return;
    while (!FSelectedCADEntityList.empty()) {
        TsgDXFEntity* e = FSelectedCADEntityList.back();
        // Taken off the list before it is removed from the drawing, so the selection never holds
        // an entity that is already gone. Without a drawing the selection stays as it was.
        FSelectedCADEntityList.pop_back();
        image->Converter()->RemoveEntity(e, true);
    }
}

bool TCaCADEntityEditOper::ToDrawingPoint(const TCommandPoint* APoint, TFPoint& AResult) const
{
    // Needs the image bound by InitData, even where GetDrawImage could get one from the proxy.
    // AResult is left untouched on failure.
    if (!APoint || !FCadImage)
        return false;
    FCadImage->CanvasToCADCoords(APoint->BitmapX, APoint->BitmapY, AResult.X, AResult.Y);
    AResult.Z = 0;
    return true;
}

TsgDXFConverter* TCaCADEntityEditOper::TwoPointEdit(
    const TCommandPoint* A, const TCommandPoint* B, TFPoint& AResult, TFPoint& BResult)
{
    // The points are converted before the drawing is fetched, so a missing point or image ends the
    // edit without causing a load.
    if (!ToDrawingPoint(A, AResult) || !ToDrawingPoint(B, BResult))
        return nullptr;
    TsgCADImage* image = GetDrawImage();
    return image ? image->Converter() : nullptr;
}

void TCaCADEntityEditOper::MoveSelectedEntities(const TCommandPoint* ABasePoint, const TCommandPoint* ADestPoint)
{
    TFPoint base, dest;
    TsgDXFConverter* conv = TwoPointEdit(ABasePoint, ADestPoint, base, dest);
    if (!conv)
        return;
    // Only the difference between the points matters: base (10, 20) and destination (15, 18) shift
    // each selected entity by (5, -2).
    for (TsgDXFEntity* e : FSelectedCADEntityList)
        OffsetEntity(conv, e, dest.X - base.X, dest.Y - base.Y);
}

void TCaCADEntityEditOper::PasteSelectedEntities(const TCommandPoint* ABasePoint, const TCommandPoint* ADestPoint)
{
    TFPoint base, dest;
    TsgDXFConverter* conv = TwoPointEdit(ABasePoint, ADestPoint, base, dest);
    if (!conv)
        return;
    for (TsgDXFEntity* e : FSelectedCADEntityList) {
        std::unique_ptr<TsgDXFEntity> copy = e->Clone();
        // The plain pointer is taken first because AddEntity takes over the copy and leaves the
        // unique_ptr empty. The copy starts at the original's place and is shifted once it is in
        // the drawing; the originals stay put and stay selected.
        TsgDXFEntity* added = copy.get();
        conv->DoCreate(added);
        conv->AddEntity(std::move(copy), conv->GetSection(csEntities));
        OffsetEntity(conv, added, dest.X - base.X, dest.Y - base.Y);
    }
}

void TCaCADEntityEditOper::AddCADLineEntity(const TCommandPoint* AFirstPoint, const TCommandPoint* ALastPoint)
{
    TFPoint first, last;
    TsgDXFConverter* conv = TwoPointEdit(AFirstPoint, ALastPoint, first, last);
    if (!conv)
        return;
    auto line = std::make_unique<TsgDXFLine>();
    // The platform value keeps red in the low byte: 0xFF0000 is pure blue.
    const quint32 v = NewLinePlatformColor;
    // Swaps the red and blue bytes: 0xFF0000 becomes 0x0000FF, which is blue in the order passed
    // to RGB here.
    line->SetColor(TsgColorCAD::RGB(((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF)));
    // The first point goes to Point, which LineEnds reports as B, and the last to Point1, reported
    // as A.
    line->Point = first;
    line->Point1 = last;
    TsgDXFEntity* added = line.get();
    conv->DoCreate(added);
    conv->AddEntity(std::move(line), conv->GetSection(csEntities));
    // The layer is set before Loads, so the new line is loaded with its final layer.
    added->SetLayer(conv->LayerByName(QString::fromLatin1(NewLineLayerName)));
    conv->Loads(added);
}

void TCaCADEntityEditOper::ChangeSelectedEntitiesLayer()
{
    // The first selected entity gives the target layer; the entities that change are those in the
    // backup list. With nothing selected, or an entity without a layer, the layer named by
    // NewEntityLayerName is used.
    TsgDXFLayer* target = FSelectedCADEntityList.empty() ? nullptr : FSelectedCADEntityList.front()->Layer();
    if (!target) {
        TsgCADImage* image = GetDrawImage();
        if (!image)
            return;
        target = image->Converter()->LayerByName(QString::fromLatin1(NewEntityLayerName));
    }
    for (TsgDXFEntity* e : FTempBackupCADEntityList)
        e->SetLayer(target);
}

void TCaCADEntityEditOper::ExtendSelectedLineEntities(const TCommandPoint*)
{
    TsgCADImage* image = GetDrawImage();
    if (!image || FSelectedCADEntityList.size() < 2)
        return;
    TsgDXFEntity* target = FSelectedCADEntityList[1];
    TGPointF a1, b1, a2, b2, p;
    // Both are treated as endless lines, so the boundary need not reach the crossing. The end
    // nearer to the crossing moves there, unless the crossing already lies on the target. With a
    // boundary along x = 10 and a target from A (0, 0) to B (4, 0), the crossing is (10, 0); the
    // distances are 10 and 6, so B moves to (10, 0).
    if (LineEnds(FSelectedCADEntityList[0], a1, b1) && LineEnds(target, a2, b2)
        && LineEquationIntersect(LineEquationOfSeg({a1, b1}, b1), LineEquationOfSeg({a2, b2}, b2), p, 1e-6)
        && !IsPointOnLineSegPts(a2, b2, p, 0, 0))
        SetLineEnd(image->Converter(), target, !(Distance(a2, p) > Distance(b2, p)), p);
    // The target leaves the selection whether or not it was changed, while the boundary stays
    // first for the next pick.
    FSelectedCADEntityList.erase(FSelectedCADEntityList.begin() + 1);
}

void TCaCADEntityEditOper::PruneSelectedLineEntities(const TCommandPoint* APoint)
{
    TsgCADImage* image = GetDrawImage();
    if (!image || FSelectedCADEntityList.size() < 2)
        return;
    TsgDXFEntity* target = FSelectedCADEntityList[1];
    TGPointF a1, b1, a2, b2, p;
    TFPoint pick;
    // Here the two segments themselves must cross; a crossing on their extensions does not count.
    // ToDrawingPoint comes last and gives the clicked place, which decides the part to cut.
    if (LineEnds(FSelectedCADEntityList[0], a1, b1) && LineEnds(target, a2, b2)
        && LineSegIntersectPoint({a1, b1}, {a2, b2}, p, 0, 0) && ToDrawingPoint(APoint, pick)) {
        // The ratio places the click along the stretch from A to the crossing. With A (0, 0), B
        // (10, 0) and the crossing at (4, 0), a click at (2, 0) gives 0.5, so A moves to (4, 0)
        // and the clicked part goes. A click at (7, 0) gives 1.75, so B moves instead.
        const double t = ProjectionRatio({pick.X, pick.Y}, {a2, p});
        SetLineEnd(image->Converter(), target, t > 0 && t < 1, p);
    }
    FSelectedCADEntityList.erase(FSelectedCADEntityList.begin() + 1);
}

void TCaCADEntityEditOper::OffsetEntity(TsgDXFConverter* AConverter, TsgDXFEntity* AEntity, double dx, double dy)
{
    if (!AEntity)
        return;
    if (auto* text = dynamic_cast<TsgDXFText*>(AEntity)) {
        // Placed by its insertion point alone from now on.
        text->HAlign = 0;
        text->VAlign = 0;
    }
    // The kind selects the static_cast, so each case must name a class that entities of that kind
    // really have. A new kind needs its own case to be movable.
    switch (AEntity->EntType()) {
    case ceLine: {
        auto* e = static_cast<TsgDXFLine*>(AEntity);
        Shift(e->Point, dx, dy);
        Shift(e->Point1, dx, dy);
        break;
    }
    case ceSolid:
    case ceTrace: {
        auto* e = static_cast<TsgDXFSolid*>(AEntity);
        for (TFPoint* p : {&e->Point, &e->Point1, &e->Point2, &e->Point3})
            Shift(*p, dx, dy);
        break;
    }
    case ceCircle:
    case ceArc:
    // Shifting the one point is enough, as the other values of these shapes are not touched by a
    // move.
    case ceEllipse: Shift(static_cast<TsgDXFCircle*>(AEntity)->Point, dx, dy); break;
    case cePolyline:
    case ceLWPolyline:
        for (TFPoint& p : static_cast<TsgCADBasePolyline*>(AEntity)->PolyPoints)
            Shift(p, dx, dy);
        break;
    case ceSpline:
        for (TFPoint& p : static_cast<TsgDXFSpline*>(AEntity)->Controls)
            Shift(p, dx, dy);
        break;
    case ceLeader:
        // A leader's defining points are its vertices.
        for (TFPoint& p : static_cast<TsgCADBasePolyline*>(AEntity)->PolyPoints)
            Shift(p, dx, dy);
        break;
    case ceInsert:
    case ceDimension:
    case ceMText:
    case ceACADTable: Shift(static_cast<TsgDXFInsert*>(AEntity)->Point, dx, dy); break;
    case ceText:
    case ceAttdef:
    case ceAttrib: Shift(static_cast<TsgDXFText*>(AEntity)->Point, dx, dy); break;
    case ceMLine:
        for (TFPoint& p : static_cast<TsgCADBasePolyline*>(AEntity)->PolyPoints)
            Shift(p, dx, dy);
        break;
    // Returns before the reload, because no point was shifted.
    default: return;
    }
    // Without a converter the points still move, but the caller has to reload the entity.
    if (AConverter)
        AConverter->Loads(AEntity);
}

void TCaCADEntityEditOper::DrawEntityDashLine(TBitmap32& Buffer, const TFPoint& A, const TFPoint& B)
{
    if (!FCadImage || !OnBluePrintPointToMouse)
        return;
    double ax, ay, bx, by;
    // Two conversions are needed: from drawing units to the page's canvas, then through the
    // callback to view pixels, which follow the view.
    FCadImage->CADToCanvasCoords(A.X, A.Y, ax, ay);
    FCadImage->CADToCanvasCoords(B.X, B.Y, bx, by);
    const QPoint pa = OnBluePrintPointToMouse(ax, ay), pb = OnBluePrintPointToMouse(bx, by);
    TCaBufferDraw drawer;
    drawer.DrawDashLine(Buffer, pa.x(), pa.y(), pb.x(), pb.y(), HighlightLineColor, HighlightBackColor);
}

void TCaCADEntityEditOper::DrawEntityFrame(TBitmap32& Buffer, TsgDXFEntity* AEntity)
{
    if (!FCadImage || !OnBluePrintPointToMouse)
        return;
    const TFRect& box = AEntity->FBoxRect();
    if (box.IsEmpty())
        return;
    double x1, y1, x2, y2;
    FCadImage->CADToCanvasCoords(box.Left, box.Bottom, x1, y1);
    FCadImage->CADToCanvasCoords(box.Right, box.Top, x2, y2);
    QPoint p1 = OnBluePrintPointToMouse(x1, y1), p2 = OnBluePrintPointToMouse(x2, y2);
    // Normalizing makes the corner order irrelevant, so it does not matter which way the Y axis
    // runs after conversion. The margin keeps the frame clear of the entity.
    const QRect r = QRect(p1, p2).normalized().adjusted(-FrameMargin, -FrameMargin, FrameMargin, FrameMargin);
    const QRect bounds(0, 0, Buffer.Width(), Buffer.Height());
    auto inside = [&](int x, int y) { return x > 0 && y > 0 && x < bounds.width() && y < bounds.height(); };
    // The right and bottom edges are left plus width and top plus height, one past what
    // QRect::right and bottom return. Corners (20, 30) and (60, 50) grow to left 15 and top 25,
    // with edges at 66 and 56.
    const int l = r.left(), t = r.top(), rr = r.left() + r.width(), b = r.top() + r.height();
    // The frame is drawn when at least one corner lies strictly inside the buffer; a corner at 0
    // counts as outside.
    if (!inside(l, t) && !inside(rr, t) && !inside(l, b) && !inside(rr, b))
        return;
    Buffer.FrameRectTS(l, t, rr, b, HighlightFrameColor);
}

void TCaCADEntityEditOper::DrawToBuffer(TBitmap32& Buffer)
{
    for (TsgDXFEntity* e : FSelectedCADEntityList) {
        // Lines and polylines with vertices are traced segment by segment; the rest, including a
        // polyline without vertices, get a frame around their box.
        if (auto* line = dynamic_cast<TsgDXFLine*>(e)) {
            DrawEntityDashLine(Buffer, line->Point, line->Point1);
        } else if (auto* poly = dynamic_cast<TsgCADBasePolyline*>(e); poly && !poly->PolyPoints.isEmpty()) {
            for (int i = 1; i < poly->PolyPointCount(); ++i)
                DrawEntityDashLine(Buffer, poly->GetPolyPoint(i - 1), poly->GetPolyPoint(i));
        } else {
            DrawEntityFrame(Buffer, e);
        }
    }
}
