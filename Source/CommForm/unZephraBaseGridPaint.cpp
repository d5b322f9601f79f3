// The base grid's frame painting: grid lines, cell backgrounds, the raised look of fixed cells,
// focus rectangles, the space beyond the cells, and the sizing and move lines.
#include "CommForm/unZephraBaseGrid.h"
#include "CommForm/unZephraBaseGridHelpers.h"
#include "CommForm/unZephraInplaceEdit.h"
#include <QPaintEvent>
#include <QAbstractItemModel>
#include <QPainter>
#include <QStyleOptionViewItem>

using namespace zephragrid;

namespace {

// A dotted frame that inverts what lies under it, so drawing it twice takes it away.
void DrawInvertedFrame(QPainter& APainter, const QRect& ARect)
{
    // The save and restore pair keeps the raster mode, pen and brush set here from leaking into
    // whatever the caller draws next.
    APainter.save();
    // This mode flips the destination pixels and ignores the pen's colour; the black pen merely
    // decides which pixels are touched.
    APainter.setCompositionMode(QPainter::RasterOp_NotDestination);
    QPen pen(Qt::black, 1, Qt::DotLine);
    APainter.setPen(pen);
    APainter.setBrush(Qt::NoBrush);
    // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and height.
    // Shrinking by one keeps the frame inside ARect: a rectangle 10 wide at x 0 touches pixels 0
    // to 9.
    APainter.drawRect(ARect.adjusted(0, 0, -1, -1));
    APainter.restore();
}

// The same inversion for a line of chosen width. The flat cap ends a wide line at its end points
// instead of letting it run on by half its width.
void DrawInvertedLine(QPainter& APainter, int AWidth, const QPoint& AFrom, const QPoint& ATo)
{
    APainter.save();
    APainter.setCompositionMode(QPainter::RasterOp_NotDestination);
    QPen pen(Qt::black, AWidth, Qt::DotLine, Qt::FlatCap);
    APainter.setPen(pen);
    APainter.drawLine(AFrom, ATo);
    APainter.restore();
}

} // namespace

void TZephraBaseGrid::paintEvent(QPaintEvent* AEvent)
{
    // Without its own layout the grid leaves the whole event to QTableView, and none of the code
    // below runs.
    if (!FOwnLayout) {
        QTableView::paintEvent(AEvent);
        return;
    }
    QPainter painter(viewport());
    painter.setClipRegion(AEvent->region());
    Paint(painter, AEvent->region());
}

// Nothing is drawn here: the call flips a flag and asks for a repaint, and Paint draws the line
// while the flag is set. A second call therefore hides the line again, so calls that show and hide
// it must stay paired.
void TZephraBaseGrid::DrawSizingLine()
{
    FSizingLineShown = !FSizingLineShown;
    InvalidateGrid();
}

// Works like DrawSizingLine, with a flag of its own for the line that marks where a moved row or
// column would land.
void TZephraBaseGrid::DrawMove()
{
    FMoveLineShown = !FMoveLineShown;
    InvalidateGrid();
}

void TZephraBaseGrid::PaintLines(QPainter& APainter, const TGridDrawInfo& DrawInfo)
{
    // A ceiling on the lines drawn per pass, shared by both axes. With last full column 12,
    // LeftCol 5 and one fixed column the horizontal side gives 12 - 5 + 1 = 8; if that is the
    // larger side, the limit is 11.
    const int maxStroke = qMax(DrawInfo.Horz.LastFullVisibleCell - LeftCol() + GetFixedCols(),
                               DrawInfo.Vert.LastFullVisibleCell - TopRow() + FFixedRows)
        + 3;
    // Lines stand at the end of each cell and run across the whole area; a cell without extent
    // gets no line of its own but still takes its place.
    auto axisLines = [&](const TGridAxisDrawInfo& Axis, int ACell, const int* ABounds, bool AMajorIsX,
                         const QColor& AColor) {
        if (Axis.EffectiveLineWidth == 0)
            return;
        // ABounds holds left, top, right, bottom. The major direction is the one in which the
        // lines follow each other, the minor one the direction they run in.
        const int majorStart = AMajorIsX ? ABounds[0] : ABounds[1];
        const int majorEnd = AMajorIsX ? ABounds[2] : ABounds[3];
        const int minorStart = AMajorIsX ? ABounds[1] : ABounds[0];
        const int minorEnd = AMajorIsX ? ABounds[3] : ABounds[2];
        QList<QLine> lines;
        int cell = ACell;
        // Puts the pen's centre in the gap after the first cell. With start 0, line width 1 and
        // extent 64 the first line is at 64, right after pixels 0 to 63; a second cell of 64 puts
        // the next at 64 + 64 + 1 = 129.
        int line = majorStart + Axis.EffectiveLineWidth / 2 + Axis.GetExtent(cell);
        while (line <= majorEnd + Axis.EffectiveLineWidth && lines.size() < maxStroke) {
            // QLine includes its end point, hence the minus one that keeps the line within the
            // exclusive bound.
            lines << (AMajorIsX ? QLine(line, minorStart, line, minorEnd - 1) : QLine(minorStart, line, minorEnd - 1, line));
            bool more = false;
            while (++cell < Axis.GridCellCount) {
                line += Axis.GetExtent(cell) + Axis.EffectiveLineWidth;
                if (Axis.GetExtent(cell) > 0) {
                    more = true;
                    break;
                }
            }
            if (!more)
                break;
        }
        QPen pen(AColor, FGridLineWidth);
        // Qt's default square cap would push wide lines past the area's edge by half the pen
        // width.
        if (FGridLineWidth > 1) {
            pen.setCapStyle(Qt::FlatCap);
            pen.setJoinStyle(Qt::MiterJoin);
        }
        APainter.setPen(pen);
        APainter.drawLines(lines);
    };
    auto area = [&](bool ADoHorz, bool ADoVert, int ACol, int ARow, const int* ABounds, const QColor& AOn, const QColor& AOff) {
        // An area without width or height is left out, such as the corner when either fixed
        // boundary is 0.
        if (ABounds[0] >= ABounds[2] || ABounds[1] >= ABounds[3])
            return;
        // The option that is on is drawn last, over the lines in the background colour.
        if (!ADoHorz) {
            axisLines(DrawInfo.Vert, ARow, ABounds, false, ADoHorz ? AOn : AOff);
            axisLines(DrawInfo.Horz, ACol, ABounds, true, ADoVert ? AOn : AOff);
        } else {
            axisLines(DrawInfo.Horz, ACol, ABounds, true, ADoVert ? AOn : AOff);
            axisLines(DrawInfo.Vert, ARow, ABounds, false, ADoHorz ? AOn : AOff);
        }
    };
    const QColor black(0, 0, 0);
    // The data lines are light grey, except on a background of that same grey, where they would
    // vanish; there a darker grey is used.
    const QColor dataLine = FColor == QColor(192, 192, 192) ? QColor(128, 128, 128) : QColor(192, 192, 192);
    const bool fixedHorz = Has(FOptions, goFixedHorzLine);
    const bool fixedVert = Has(FOptions, goFixedVertLine);
    const int hFixed = DrawInfo.Horz.FixedBoundary;
    const int vFixed = DrawInfo.Vert.FixedBoundary;
    const int hGrid = DrawInfo.Horz.GridBoundary;
    const int vGrid = DrawInfo.Vert.GridBoundary;
    const int corner[4] = {0, 0, hFixed, vFixed};
    const int colTitles[4] = {hFixed, 0, hGrid, vFixed};
    const int rowTitles[4] = {0, vFixed, hFixed, vGrid};
    const int data[4] = {hFixed, vFixed, hGrid, vGrid};
    // The three fixed areas share one pair of options and colours. Each area starts at cell 0 in a
    // direction that does not scroll and at LeftCol or TopRow in one that does.
    area(fixedHorz, fixedVert, 0, 0, corner, black, FFixedColor);
    area(fixedHorz, fixedVert, LeftCol(), 0, colTitles, black, FFixedColor);
    area(fixedHorz, fixedVert, 0, TopRow(), rowTitles, black, FFixedColor);
    area(Has(FOptions, goHorzLine), Has(FOptions, goVertLine), LeftCol(), TopRow(), data, dataLine, FColor);
}

// The inner function walks a block of cells from a start cell and pixel until it passes the stop
// pixel or runs out of cells. It runs once for each of the four areas, with that area's background
// and base state.
void TZephraBaseGrid::PaintCells(QPainter& APainter, const QRegion& AClip, const TGridDrawInfo& DrawInfo)
{
    const TGridRect sel = Selection();
    const bool active = IsActiveControl();
    const bool fixedVert = Has(FOptions, goFixedVertLine);
    const bool fixedHorz = Has(FOptions, goFixedHorzLine);
    const QPalette& pal = palette();
    auto cells = [&](int ACol, int ARow, int StartX, int StartY, int StopX, int StopY, const QColor& AColor,
                     TGridDrawState AIncluded) {
        int curRow = ARow;
        int top = StartY;
        // The test looks at the cell's top, not its bottom, so a row cut off by the lower bound is
        // still painted.
        while (top < StopY && curRow < GetRowCount()) {
            const int bottom = top + GetRowHeights(curRow);
            int curCol = ACol;
            int left = StartX;
            while (left < StopX && curCol < GetColCount()) {
                const int right = left + GetColWidths(curCol);
                const QRect where = RectLTRB(left, top, right, bottom);
                // Hidden cells and cells outside the region to be repainted are skipped, but the
                // steps below still advance past them.
                if (right > left && bottom > top && AClip.intersects(where)) {
                    TGridDrawState state = AIncluded;
                    if (active && curRow == Row() && curCol == Col())
                        state |= gdFocused;
                    if (sel.Contains(curCol, curRow))
                        state |= gdSelected;
                    // The current cell is left out while the editor is open, since the editor
                    // stands in its place.
                    const bool underEditor = (state & gdFocused) && Has(FOptions, goEditing) && FEditorMode;
                    if (!underEditor) {
                        APainter.save();
                        if (FDefaultDrawing) {
                            APainter.setFont(font());
                            QColor background = AColor;
                            QColor text = pal.color(QPalette::Text);
                            // The focused cell keeps its normal colours unless an option asks for
                            // the highlight. In a selection of three cells, two are highlighted
                            // and the focused one stays plain.
                            if ((state & gdSelected)
                                && (!(state & gdFocused) || Has(FOptions, goDrawFocusSelected) || Has(FOptions, goRowSelect))) {
                                background = pal.color(QPalette::Highlight);
                                text = pal.color(QPalette::HighlightedText);
                            }
                            APainter.fillRect(where, background);
                            APainter.setPen(text);
                        }
                        QStyleOptionViewItem option;
                        option.initFrom(viewport());
                        option.rect = where;
                        option.font = font();
                        option.state = QStyle::State_Enabled;
                        if (state & gdSelected)
                            option.state |= QStyle::State_Selected;
                        if (state & gdFocused)
                            option.state |= QStyle::State_HasFocus;
                        // The model is addressed with grid coordinates, so fixed rows and columns
                        // count as model rows and columns too.
                        const QModelIndex index = model()->index(curRow, curCol);
                        itemDelegateForIndex(index)->paint(&APainter, option, index);
                        APainter.restore();
                        if (FDefaultDrawing && (state & gdFixed) && (fixedVert || fixedHorz)) {
                            // When one kind of fixed line is off, the edge is stretched over the
                            // gap in that direction, so that the remaining lines join up with
                            // those of the next cell.
                            QRect edge = where;
                            if (!fixedVert)
                                edge.setRight(edge.right() + DrawInfo.Horz.EffectiveLineWidth);
                            else if (!fixedHorz)
                                edge.setBottom(edge.bottom() + DrawInfo.Vert.EffectiveLineWidth);
                            // A raised inner edge: shadow on the outer sides, light on the inner.
                            APainter.save();
                            APainter.setPen(pal.color(QPalette::Dark));
                            if (fixedVert)
                                APainter.drawLine(edge.topRight(), edge.bottomRight());
                            if (fixedHorz)
                                APainter.drawLine(edge.bottomLeft(), edge.bottomRight());
                            // Drawn after the dark sides, so the light colour wins at the two
                            // corners where both meet.
                            APainter.setPen(pal.color(QPalette::Light));
                            if (fixedVert)
                                APainter.drawLine(edge.topLeft(), edge.bottomLeft());
                            if (fixedHorz)
                                APainter.drawLine(edge.topLeft(), edge.topRight());
                            APainter.restore();
                        }
                        // With row selection Paint frames the whole selection instead, and with an
                        // editor that is always shown a frame is not wanted either.
                        if (FDefaultDrawing && (state & gdFocused)
                            && !(Has(FOptions, goEditing) && Has(FOptions, goAlwaysShowEditor)) && !Has(FOptions, goRowSelect))
                            DrawInvertedFrame(APainter, where);
                    }
                }
                // Cell plus line width, the same step PaintLines uses; the two must stay equal or
                // lines and cells drift apart.
                left = right + DrawInfo.Horz.EffectiveLineWidth;
                ++curCol;
            }
            top = bottom + DrawInfo.Vert.EffectiveLineWidth;
            ++curRow;
        }
    };
    const int hFixed = DrawInfo.Horz.FixedBoundary;
    const int vFixed = DrawInfo.Vert.FixedBoundary;
    const int hGrid = DrawInfo.Horz.GridBoundary;
    const int vGrid = DrawInfo.Vert.GridBoundary;
    // The non-fixed columns are clipped at the fixed area, which a pixel offset must not cover.
    cells(0, 0, 0, 0, hFixed, vFixed, FFixedColor, gdFixed);
    APainter.save();
    // Intersecting keeps the paint event's own clip in force; replacing it would let cells draw
    // outside the region being repainted.
    APainter.setClipRect(RectLTRB(hFixed, 0, hGrid, vGrid), Qt::IntersectClip);
    // With a fixed boundary of 40 and an offset of 10 the first scrolled column starts at 30, and
    // the clip hides its pixels 30 to 39.
    cells(LeftCol(), 0, hFixed - FColOffset, 0, hGrid, vFixed, FFixedColor, gdFixed);
    APainter.restore();
    cells(0, TopRow(), 0, vFixed, hFixed, vGrid, FFixedColor, gdFixed);
    APainter.save();
    APainter.setClipRect(RectLTRB(hFixed, 0, hGrid, vGrid), Qt::IntersectClip);
    cells(LeftCol(), TopRow(), hFixed - FColOffset, vFixed, hGrid, vGrid, FColor, 0);
    APainter.restore();
}

// The order matters: lines come first, cells over them, then the empty space, and last the sizing
// and move lines, which invert whatever has been painted beneath them. One set of measurements
// serves all the steps, so they agree on the boundaries.
void TZephraBaseGrid::Paint(QPainter& APainter, const QRegion& AClip)
{
    const TGridDrawInfo info = CalcDrawInfo();
    if (info.Horz.EffectiveLineWidth > 0 || info.Vert.EffectiveLineWidth > 0)
        PaintLines(APainter, info);
    PaintCells(APainter, AClip, info);
    // Focus inside the in-place editor counts as focus of the grid, so the row's frame stays while
    // a cell is being edited.
    const bool focused = hasFocus() || (FInplaceEdit && FInplaceEdit->hasFocus());
    if (Has(FOptions, goRowSelect) && FDefaultDrawing && focused)
        DrawInvertedFrame(APainter, BoxRect(Selection().Left, Selection().Top, Selection().Right, Selection().Bottom));
    // The strip to the right ends at the last row; the one below takes the full width, so the
    // corner is filled once.
    if (info.Horz.GridBoundary < info.Horz.GridExtent)
        APainter.fillRect(RectLTRB(info.Horz.GridBoundary, 0, info.Horz.GridExtent, info.Vert.GridBoundary), FColor);
    if (info.Vert.GridBoundary < info.Vert.GridExtent)
        APainter.fillRect(RectLTRB(0, info.Vert.GridBoundary, info.Horz.GridExtent, info.Vert.GridExtent), FColor);
    if (FSizingLineShown) {
        if (FGridState == gsColSizing)
            DrawInvertedLine(APainter, 1, QPoint(FSizingPos, 0), QPoint(FSizingPos, info.Vert.GridBoundary));
        else if (FGridState == gsRowSizing)
            DrawInvertedLine(APainter, 1, QPoint(0, FSizingPos), QPoint(info.Horz.GridBoundary, FSizingPos));
    }
    if (FMoveLineShown) {
        // A move to a later place marks the far edge of the target, a move to an earlier one the
        // near edge. From index 2 to 5 the line lies below row 5, from 2 to 1 above row 1. QRect's
        // bottom is the last pixel inside, hence the plus one.
        const bool after = FMovePos > FMoveIndex;
        if (FGridState == gsRowMoving) {
            const QRect cell = CellRect(0, FMovePos);
            const int y = after ? cell.bottom() + 1 : cell.top();
            DrawInvertedLine(APainter, 5, QPoint(0, y), QPoint(viewport()->width(), y));
        } else if (FGridState == gsColMoving) {
            const QRect cell = CellRect(FMovePos, 0);
            const int x = after ? cell.right() + 1 : cell.left();
            DrawInvertedLine(APainter, 5, QPoint(x, 0), QPoint(x, viewport()->height()));
        }
    }
}
