// Legend and system-number tables drawn with CAD lines and texts, read from a dragged
// rectangle into the view's table result.
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaCADMainEquipmentMsg.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/recognition/unCaWorkTable.h"
#include "BusiModel/foundation/unObjectList.h"
#include "Drawing/view/fmImage.h"
#include <algorithm>
#include <cmath>

namespace {

// Reads a table from a dragged rectangle into FCADMainEquipmentMsg. ReadLegendInRect calls
// PickMainEquipentMessage with ever smaller minimum lengths, and that reading takes its grid from
// the crossings and ends of ruled lines; PickLoopMessage takes its grid from the text corners
// instead. Both thin coordinates in a fixed order, RemoveNearPoints, SortPoints, BuildTableLines,
// because the last compares neighbours and needs sorted input. The pickup mode goes to pmNone at
// the start and is put back when no grid is found, so the user can drag again.
int Compare(double A, double B)
{
    const double d = A - B;
    // Differences below 1e-9 count as equal, so rounding does not decide an order: 5 and
    // 5.0000000001 compare as 0.
    if (d > -1e-9 && d < 1e-9)
        return 0;
    return d < 0 ? -1 : 1;
}

bool IsBetween(double V, double A, double B) { return std::min(A, B) <= V && V <= std::max(A, B); }

QString CellText(const TsgDXFEntity* E)
{
    QString text;
    if (auto* m = dynamic_cast<const TsgDXFMText*>(E))
        text = m->GetText();
    else if (auto* t = dynamic_cast<const TsgDXFText*>(E))
        text = t->Text;
    // Null characters become spaces before the trim, so those at the ends go with it and those
    // inside keep words apart.
    return text.replace(QChar(u'\0'), QChar(u' ')).trimmed();
}

bool InRect(const QPointF& P, const QRectF& R)
{
    return IsBetween(P.x(), R.left(), R.right()) && IsBetween(P.y(), R.top(), R.bottom());
}

} // namespace

// Thins the list along one axis: a point goes when an earlier one lies closer than ATolerance,
// whatever the other coordinate. Chains collapse, since a point is also measured against
// neighbours that are dropped later: 0, 0.05 and 0.12 with tolerance 0.1 leave just 0.
void TfrmImage::RemoveNearPoints(std::vector<QPointF>& AList, double ATolerance, bool AOnY)
{
    if (AList.size() < 2)
        return;
    const auto v = [AOnY](const QPointF& P) { return AOnY ? P.y() : P.x(); };
    // Running from the back keeps the indexes still to come valid after an erase.
    for (size_t i = AList.size(); i-- > 1;) {
        const bool near = std::any_of(AList.begin(), AList.begin() + qsizetype(i),
                                      [&](const QPointF& Q) { return std::abs(v(Q) - v(AList[i])) < ATolerance; });
        if (near)
            AList.erase(AList.begin() + qsizetype(i));
    }
}

// Bubble sort on one coordinate. Values that Compare takes as equal are not swapped and keep their
// order.
void TfrmImage::SortPoints(std::vector<QPointF>& AList, bool AAscending, bool AOnY)
{
    const size_t n = AList.size();
    if (n < 2)
        return;
    const auto v = [AOnY](const QPointF& P) { return AOnY ? P.y() : P.x(); };
    for (size_t pass = 0; pass < n; ++pass)
        for (size_t i = n - 1; i > 0; --i) {
            const int c = Compare(v(AList[i]), v(AList[i - 1]));
            if ((AAscending && c < 0) || (!AAscending && c > 0))
                std::swap(AList[i], AList[i - 1]);
        }
}

// Expects points sorted on the chosen axis. The first group of near values keeps its first point,
// later groups their last: 0, 0.05, 5, 5.05 with tolerance 0.1 gives 0 and 5.05. Fewer than two
// points give an empty list, which the callers take as no grid.
std::vector<QPointF> TfrmImage::BuildTableLines(const std::vector<QPointF>& APoints, double ATolerance, bool AOnY)
{
    std::vector<QPointF> out;
    if (APoints.size() < 2)
        return out;
    const auto v = [AOnY](const QPointF& P) { return AOnY ? P.y() : P.x(); };
    out.push_back(APoints.front());
    for (size_t i = 1; i < APoints.size(); ++i) {
        const QPointF& p = APoints[i];
        if (std::abs(v(p) - v(out.back())) > ATolerance)
            out.push_back(p);
        else if (out.size() >= 2 && std::abs(v(p) - v(out[out.size() - 2])) > ATolerance)
            out.back() = p;
    }
    return out;
}

// Reads a ruled table from lines of at least AMinLength drawing units, so short strokes add no
// false grid lines. A failed reading leaves the former result untouched, because msg is cleared
// only once rows and columns are found.
bool TfrmImage::PickMainEquipentMessage(double X1, double Y1, double X2, double Y2, int AMinLength)
{
    TCaImageMediator& m = CaImageMediator();
    m.SetPickupMetafileState(pmNone);
    auto* cad = dynamic_cast<TCaCadImage*>(FCaImageProxy->GetCaBaseImage());
    if (!cad || !cad->CadGraphic() || !cad->CadGraphic()->GetCadImg()) {
        m.SetPickupMetafileState(pmPicking);
        return false;
    }
    const auto toDrawing = [cad](const TFPoint& P) {
        QPointF q;
        cad->CADToCanvasCoords(P.X, P.Y, q.rx(), q.ry());
        return q;
    };
    const QRectF rect(QPointF(std::min(X1, X2), std::min(Y1, Y2)), QPointF(std::max(X1, X2), std::max(Y1, Y2)));
    const TArrayGPointF polygon{{X1, Y1}, {X2, Y1}, {X2, Y2}, {X1, Y2}};
    // The ruled lines of this reading.
    TObjectList segments;
    const auto segment = [&segments](int I) { return static_cast<const TCaSegment*>(segments.Items(I))->GetLineSeg(); };
    std::vector<TsgDXFEntity*> texts, blocks;
    const auto addSegment = [&](const TFPoint& A, const TFPoint& B) {
        const QPointF a = toDrawing(A), b = toDrawing(B);
        const TGLineSeg seg{{a.x(), a.y()}, {b.x(), b.y()}};
        // The crossing test catches rules that run right through the rectangle with both ends
        // outside.
        if (PointDistanceXY(a.x(), a.y(), b.x(), b.y()) >= AMinLength
            && (InRect(a, rect) || InRect(b, rect) || IsLineSegCrossPolygon(seg, polygon, 0, 0))) {
            auto* ruled = static_cast<TCaSegment*>(segments.Items(segments.Add(new TCaSegment)));
            ruled->SetLineSeg(seg);
        }
    };
    TsgDXFConverter* conv = cad->CadGraphic()->GetCadImg()->Converter();
    for (int i = 0; i < conv->GetCount(csEntities); ++i) {
        TsgDXFEntity* e = conv->GetEntity(csEntities, i);
        if (!e || !e->Visible())
            continue;
        if (auto* line = dynamic_cast<TsgDXFLine*>(e)) {
            addSegment(line->Point, line->Point1);
        } else if (auto* poly = dynamic_cast<TsgDXFPolyline*>(e)) {
            for (int k = 0; k + 1 < poly->PolyPointCount(); ++k)
                addSegment(poly->GetPolyPoint(k), poly->GetPolyPoint(k + 1));
        } else if (TCaImageCADOper::IsValidBox(e)) {
            const QPointF corner = toDrawing({e->FBoxRect().Left, e->FBoxRect().Top, 0});
            if (!InRect(corner, rect))
                continue;
            if (TCaImageCADOper::IsText(e) || TCaImageCADOper::IsMText(e))
                texts.push_back(e);
            else if (TCaImageCADOper::IsInsert(e))
                blocks.push_back(e);
        }
    }
    // Table points: the crossings of every pair inside the rectangle, and the segments' ends.
    int inside = 0;
    for (int i = 0; i < segments.Count(); ++i) {
        const TGLineSeg s = segment(i);
        inside += InRect({s.s.x, s.s.y}, rect) && InRect({s.e.x, s.e.y}, rect);
    }
    // With more than nine tenths of the lines wholly inside, the table counts as surrounded and
    // the ends that stick out are used too. Of 20 lines, 19 inside pass (19 > 18) and 18 do not.
    const bool tableInside = segments.Count() > 0 && inside > 0.9 * double(segments.Count());
    std::vector<QPointF> points;
    for (int i = 0; i < segments.Count(); ++i) {
        for (int j = i + 1; j < segments.Count(); ++j) {
            TGPointF p{0, 0};
            if (LineSegIntersectPointEx(segment(i), segment(j), p, 0, 0) && InRect({p.x, p.y}, rect))
                points.emplace_back(p.x, p.y);
        }
        for (const TGPointF& end : {segment(i).s, segment(i).e})
            if (tableInside || InRect({end.x, end.y}, rect))
                points.emplace_back(end.x, end.y);
    }
    // The order set here survives the split into rows and decides how several texts in one cell
    // are joined.
    SortTextEntities(texts);
    std::vector<QPointF> rows = points;
    RemoveNearPoints(rows, 0.1, true);
    SortPoints(rows, false, true);
    rows = BuildTableLines(rows, 0.1, true);
    if (rows.empty()) {
        m.SetPickupMetafileState(pmPicking);
        return false;
    }
    std::vector<QPointF> cols = points;
    RemoveNearPoints(cols, 1.0, false);
    SortPoints(cols, true, false);
    cols = BuildTableLines(cols, 0.1, false);
    // Three column lines bound two columns, the least this reading accepts as a table.
    if (cols.size() < 3) {
        m.SetPickupMetafileState(pmPicking);
        return false;
    }
    TCaCADMainEquipmentMsg& msg = *FCADMainEquipmentMsg;
    msg.Clear();
    const auto centre = [&](const TsgDXFEntity* E) {
        const TFRect& b = E->FBoxRect();
        return toDrawing({(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2, 0});
    };
    std::vector<std::vector<TsgDXFEntity*>> rowTexts;
    for (size_t j = 0; j + 1 < rows.size(); ++j) {
        const auto inBand = [&](const TsgDXFEntity* E) {
            const double yc = centre(E).y();
            // The lines run from high Y to low, so rows[j + 1] is the lower bound. Both bounds are
            // included: a centre exactly on a shared line lands in both bands, whereas the column
            // test below includes just its left bound.
            return Compare(rows[j + 1].y(), yc) <= 0 && Compare(yc, rows[j].y()) <= 0;
        };
        QList<TObject*> rowBlocks;
        for (TsgDXFEntity* b : blocks)
            if (inBand(b))
                rowBlocks.append(b);
        // A row without blocks is added as well, so the list keeps one entry for each band.
        msg.AddInsertRow(rowBlocks);
        std::vector<TsgDXFEntity*> t;
        for (TsgDXFEntity* e : texts)
            if (inBand(e))
                t.push_back(e);
        rowTexts.push_back(std::move(t));
    }
    QStringList cells;
    // The bands start with the highest Y, the bottom of the table on screen, so they are walked
    // backwards to put the top row first: three bands give 2, 1, 0.
    for (size_t r = rowTexts.size(); r-- > 0;)
        for (size_t c = 0; c + 1 < cols.size(); ++c) {
            QStringList parts;
            for (TsgDXFEntity* e : rowTexts[r]) {
                const double xc = centre(e).x();
                if (Compare(xc, cols[c].x()) >= 0 && Compare(xc, cols[c + 1].x()) < 0)
                    parts << CellText(e);
            }
            // An empty cell still takes its place, because SetTable gets a flat list with the two
            // counts. Four row lines and three column lines give 3 x 2 = 6 entries.
            cells << parts.join(QStringLiteral("  ")).trimmed();
        }
    msg.SetTable(cells, int(rows.size() - 1), int(cols.size() - 1));
    // One icon a row from the row's blocks; a row without blocks gets an empty one.
    std::vector<std::vector<TsgDXFEntity*>> rowBlocks;
    for (const QList<TObject*>& row : msg.InsertRowList()) {
        std::vector<TsgDXFEntity*> list;
        for (TObject* o : row)
            if (auto* e = dynamic_cast<TsgDXFEntity*>(o))
                list.push_back(e);
        rowBlocks.push_back(std::move(list));
    }
    std::vector<std::unique_ptr<QImage>> icons;
    CreateBitmapIcon(rowBlocks, icons, true);
    // A missing icon becomes a null QImage, so the later icons keep their positions.
    for (const std::unique_ptr<QImage>& icon : icons)
        msg.BitmapList().append(icon ? *icon : QImage());
    StopDrawing(false);
    return true;
}

// Long lines are tried first, and each failure lowers the limit. A table whose rules are 180 units
// long has none of them accepted at 301, 251 and 201, and all of them at 151. The message comes up
// once the last length, 1, has failed too.
bool TfrmImage::ReadLegendInRect(double X1, double Y1, double X2, double Y2)
{
    for (const int length : {301, 251, 201, 151, 101, 51, 1})
        if (PickMainEquipentMessage(X1, Y1, X2, Y2, length))
            return true;
    MessageDlg(QStringLiteral("无法识别您框选的区域！"), mtInformation, MsgDlgButtons({mbOK}));
    return false;
}

// Reads a table without using ruled lines: text corners that agree in Y form rows, those that
// agree in X form columns. The tolerances scale with the mean text height, so they suit small and
// large lettering alike.
bool TfrmImage::PickLoopMessage(double X1, double Y1, double X2, double Y2)
{
    TCaImageMediator& m = CaImageMediator();
    m.SetPickupMetafileState(pmNone);
    auto* cad = dynamic_cast<TCaCadImage*>(FCaImageProxy->GetCaBaseImage());
    if (!cad || !cad->CadGraphic() || !cad->CadGraphic()->GetCadImg()) {
        m.SetPickupMetafileState(pmLoopPicking);
        return false;
    }
    const auto toDrawing = [cad](double X, double Y) {
        QPointF q;
        cad->CADToCanvasCoords(X, Y, q.rx(), q.ry());
        return q;
    };
    const QRectF rect(QPointF(std::min(X1, X2), std::min(Y1, Y2)), QPointF(std::max(X1, X2), std::max(Y1, Y2)));
    std::vector<TsgDXFEntity*> texts;
    TsgDXFConverter* conv = cad->CadGraphic()->GetCadImg()->Converter();
    for (int i = 0; i < conv->GetCount(csEntities); ++i) {
        TsgDXFEntity* e = conv->GetEntity(csEntities, i);
        if (!e || !e->Visible() || !(TCaImageCADOper::IsText(e) || TCaImageCADOper::IsMText(e))
            || !TCaImageCADOper::IsValidBox(e))
            continue;
        const TFRect& b = e->FBoxRect();
        if (InRect(toDrawing(b.Left, b.Top), rect) && InRect(toDrawing(b.Right, b.Bottom), rect))
            texts.push_back(e);
    }
    SortTextEntities(texts);
    // Without texts the height stays 1 and the division is skipped; the reading then ends at the
    // empty rows.
    double h = 1;
    if (!texts.empty()) {
        double sum = 0;
        for (const TsgDXFEntity* e : texts)
            sum += toDrawing(e->FBoxRect().Left, e->FBoxRect().Bottom).y() - toDrawing(e->FBoxRect().Left, e->FBoxRect().Top).y();
        h = sum / double(texts.size());
    }
    std::vector<QPointF> anchors;
    for (const TsgDXFEntity* e : texts)
        anchors.push_back(toDrawing(e->FBoxRect().Left, e->FBoxRect().Top));
    std::vector<QPointF> rows = anchors;
    // At a mean height of 10, corners less than 3.75 apart merge into one row. Texts are matched
    // to that row within 4.15, so one merged directly into it is found again.
    RemoveNearPoints(rows, 0.375 * h, true);
    SortPoints(rows, false, true);
    rows = BuildTableLines(rows, 0.0375 * h, true);
    std::vector<QPointF> cols = anchors;
    RemoveNearPoints(cols, 0.37 * h, false);
    SortPoints(cols, true, false);
    cols = BuildTableLines(cols, 0.037 * h, false);
    // BuildTableLines empties a list of a single point, so texts that make just one row or one
    // column are refused.
    if (rows.empty() || cols.empty()) {
        m.SetPickupMetafileState(pmLoopPicking);
        return false;
    }
    // Rows were sorted highest Y first in drawing units, which is the lowest row on screen.
    std::reverse(rows.begin(), rows.end());
    // The last matching text wins when several fit a cell, and no match gives an empty string,
    // which keeps the grid full.
    const auto cell = [&](const std::vector<size_t>& AList, auto APred) {
        QString found;
        for (size_t k : AList)
            if (APred(anchors[k]))
                found = CellText(texts[k]);
        return found;
    };
    QStringList cells;
    TCaCADMainEquipmentMsg& msg = *FCADMainEquipmentMsg;
    msg.Clear();
    if (m.GetIsHorizontalTable()) {
        for (const QPointF& row : rows) {
            std::vector<size_t> list;
            for (size_t k = 0; k < anchors.size(); ++k)
                if (std::abs(anchors[k].y() - row.y()) <= 0.415 * h)
                    list.push_back(k);
            for (const QPointF& col : cols)
                cells << cell(list, [&](const QPointF& A) { return std::abs(A.x() - col.x()) <= 0.413 * h; });
        }
        msg.SetTable(cells, int(rows.size()), int(cols.size()));
    } else {
        // In a vertical table the page's columns become the table's rows, so the loops and the
        // counts given to SetTable change places together.
        for (const QPointF& col : cols) {
            std::vector<size_t> list;
            for (size_t k = 0; k < anchors.size(); ++k)
                if (std::abs(anchors[k].x() - col.x()) <= 0.313 * h)
                    list.push_back(k);
            for (const QPointF& row : rows)
                cells << cell(list, [&](const QPointF& A) { return std::abs(A.y() - row.y()) <= 0.415 * h; });
        }
        msg.SetTable(cells, int(cols.size()), int(rows.size()));
    }
    StopDrawing(false);
    return true;
}
