/*
 * Runs a cell grid on top of a QTableView, with a layout and scrolling by whole cells of its own.
 * Cell sizes come from optional arrays with a default, and CalcDrawInfo turns them into pixel
 * positions for the current viewport and top-left cell; hit tests, cell rectangles and scrolling
 * into view build on that. Qt gets counts and texts through a thin model and paints through a
 * delegate that calls DrawCell. ChangeSize, MoveColumn and MoveRow keep sizes, current cell and
 * anchor in step. A foreign model switches back to the table view's layout.
 */
#include "CommForm/unZephraBaseGrid.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "CommForm/unZephraBaseGridHelpers.h"
#include "CommForm/unZephraInplaceEdit.h"
#include <QAbstractTableModel>
#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QStyleHints>

using namespace zephragrid;

namespace {

const QString SFixedColTooBig = QStringLiteral("Fixed column count must be less than column count");
const QString SFixedRowTooBig = QStringLiteral("Fixed row count must be less than row count");
const QString STooManyDeleted = QStringLiteral("Too many rows or columns deleted");
const QString SGridTooLarge = QStringLiteral("Grid too large for operation");

// An exclusive bound: UpdateExtents already refuses a size equal to it.
constexpr int MaxExtentCount = 134217726;

} // namespace

// Takes two corners in either order and gives a rectangle whose four edges are inclusive cell
// indexes: (5, 1) and (2, 4) become left 2, top 1, right 5, bottom 4.
TGridRect GridRect(TGridCoord A, TGridCoord B)
{
    return {qMin(A.X, B.X), qMin(A.Y, B.Y), qMax(A.X, B.X), qMax(A.Y, B.Y)};
}

// The Rows flag picks heights or widths, so the axis calculations below are written once and serve
// both directions.
int TGridAxisDrawInfo::GetExtent(int AIndex) const
{
    return Rows ? Grid->GetRowHeights(AIndex) : Grid->GetColWidths(AIndex);
}

// The item view's picture of the grid: counts and edit texts from the grid's hooks, each
// cell asked for only when the view needs it.
class TZephraBaseGridModel : public QAbstractTableModel {
public:
    explicit TZephraBaseGridModel(TZephraBaseGrid* AGrid) : QAbstractTableModel(AGrid), FGrid(AGrid) { }
    int rowCount(const QModelIndex& AParent = QModelIndex()) const override
    {
        // Cells of a table have no children, so a valid parent has to report zero.
        return AParent.isValid() ? 0 : FGrid->GetRowCount();
    }
    int columnCount(const QModelIndex& AParent = QModelIndex()) const override
    {
        return AParent.isValid() ? 0 : FGrid->GetColCount();
    }
    QVariant data(const QModelIndex& AIndex, int ARole) const override
    {
        if (!AIndex.isValid())
            return QVariant();
        if (ARole == Qt::SizeHintRole)
            return QSize(FGrid->GetColWidths(AIndex.column()), FGrid->GetRowHeights(AIndex.row()));
        if (ARole != Qt::EditRole && ARole != Qt::DisplayRole)
            return QVariant();
        return FGrid->GetEditText(AIndex.column(), AIndex.row());
    }
    Qt::ItemFlags flags(const QModelIndex& AIndex) const override
    {
        Qt::ItemFlags result = QAbstractTableModel::flags(AIndex);
        if (AIndex.isValid() && FGrid->GetCellCanEdit(AIndex.column(), AIndex.row()))
            result |= Qt::ItemIsEditable;
        return result;
    }
    void Reset()
    {
        // The model keeps no copy of the counts; it reads them from the grid at each question. The
        // reset therefore only tells the view to drop its old indexes, and ChangeSize calls it
        // once the new counts are stored.
        beginResetModel();
        endResetModel();
    }

private:
    TZephraBaseGrid* FGrid;
};

// Paints each cell through the grid's DrawCell; the draw state travels in the option's state
// (selected, focused) and in the cell's place (fixed).
class TZephraBaseGridDelegate : public QStyledItemDelegate {
public:
    explicit TZephraBaseGridDelegate(TZephraBaseGrid* AGrid) : QStyledItemDelegate(AGrid), FGrid(AGrid) { }
    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        TGridDrawState state = 0;
        if (AOption.state & QStyle::State_Selected)
            state |= gdSelected;
        if (AOption.state & QStyle::State_HasFocus)
            state |= gdFocused;
        // Lying in the fixed band on one axis is enough: with one fixed column and one fixed row,
        // (0, 5), (5, 0) and (0, 0) are fixed.
        if (AIndex.column() < FGrid->GetFixedCols() || AIndex.row() < FGrid->FixedRows())
            state |= gdFixed;
        // FCanvas is lent the painter for this one call and goes back to null, since the pointer
        // must not be used once painting has ended.
        FGrid->FCanvas = APainter;
        FGrid->DrawCell(AIndex.column(), AIndex.row(), AOption.rect, state);
        FGrid->FCanvas = nullptr;
    }

private:
    TZephraBaseGrid* FGrid;
};

// --- creation --------------------------------------------------------------------------------

TZephraBaseGrid::TZephraBaseGrid(QWidget* AParent) : QTableView(AParent), FModel(new TZephraBaseGridModel(this))
{
    FFixedColor = palette().color(QPalette::Button);
    FColor = palette().color(QPalette::Base);
    // Goes through the class's own setModel, which recognises the grid's model and turns the own
    // layout on.
    setModel(FModel);
    setItemDelegate(new TZephraBaseGridDelegate(this));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setRange(0, 0);
    // Qt emits actionTriggered after the slider position has moved but before the bar's value
    // follows, so the grid can turn the action into a step of its own.
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this](int AAction) { ScrollBarAction(SB_HORZ, AAction); });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int AAction) { ScrollBarAction(SB_VERT, AAction); });
    connect(horizontalScrollBar(), &QScrollBar::sliderReleased, this, [this] {
        if (FOwnLayout)
            Guarded([&] { ModifyScrollBar(SB_HORZ, SB_THUMBPOSITION, horizontalScrollBar()->sliderPosition()); });
    });
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [this] {
        if (FOwnLayout)
            Guarded([&] { ModifyScrollBar(SB_VERT, SB_THUMBPOSITION, verticalScrollBar()->sliderPosition()); });
    });
    // Large enough for the cells at their default sizes; grid lines are not counted in.
    resize(FColCount * FDefaultColWidth, FRowCount * FDefaultRowHeight);
    Initialize();
}

TZephraBaseGrid::~TZephraBaseGrid()
{
    // The editor goes first: hiding it must not reach a half-destroyed grid.
    if (FInplaceEdit)
        FInplaceEdit->SetGrid(nullptr);
    FInplaceEdit.reset();
}

QAbstractItemModel* TZephraBaseGrid::GridModel() const { return FModel; }

void TZephraBaseGrid::setModel(QAbstractItemModel* AModel)
{
    // Set before the base call, so that overrides reached from inside it already branch on the new
    // layout. A model other than the grid's own brings back the headers and the corner button.
    FOwnLayout = AModel == FModel;
    QTableView::setModel(AModel);
    horizontalHeader()->setVisible(!FOwnLayout);
    verticalHeader()->setVisible(!FOwnLayout);
    setCornerButtonEnabled(!FOwnLayout);
    // The item view places its corner button in its own layout, which the grid does not run.
    if (auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        corner->setVisible(!FOwnLayout);
    if (!FOwnLayout)
        QTableView::updateGeometries();
}

void TZephraBaseGrid::ResetModel()
{
    if (FOwnLayout)
        FModel->Reset();
}

// Until the widget has been created there is no settled viewport to measure, so repainting and
// scrolling into view check this first and do nothing.
bool TZephraBaseGrid::HandleAllocated() const { return testAttribute(Qt::WA_WState_Created); }

// Runs a step started by a Qt signal and shows an ECaException in a message box, because an
// exception must not leave a slot into Qt's signal code. Exceptions of other types still pass
// through.
void TZephraBaseGrid::Guarded(const std::function<void()>& AStep)
{
    try {
        AStep();
    } catch (const ECaException& e) {
        MessageDlgOwned(e.Message(), mtError, MsgDlgButtons({mbOK}), this);
    }
}

// Puts top-left, current cell and anchor on the first cell behind the fixed ones. In row selection
// the anchor goes to the last column instead, so that the two corners span the row: with 5 columns
// and 1 fixed, columns 1 to 4.
void TZephraBaseGrid::Initialize()
{
    FTopLeft = {GetFixedCols(), FFixedRows};
    FCurrent = FTopLeft;
    FAnchor = FCurrent;
    if (Has(FOptions, goRowSelect))
        FAnchor.X = GetColCount() - 1;
}

// --- extent arrays ---------------------------------------------------------------------------

void TZephraBaseGrid::UpdateExtents(TExtents& AExtents, int NewSize, int Default)
{
    // A missing array stands for "each entry has the default", so it is created only when needed.
    // Entries that survive keep their values and new ones get Default: {20, 64} resized to 3 with
    // default 50 gives {20, 64, 50}. Size 0 drops the array again.
    if (NewSize < 0)
        throw EInvalidGridOperation(STooManyDeleted);
    if (NewSize >= MaxExtentCount)
        throw EInvalidGridOperation(SGridTooLarge);
    if (NewSize == 0) {
        AExtents.reset();
        return;
    }
    if (!AExtents)
        AExtents.emplace();
    AExtents->resize(size_t(NewSize), Default);
}

void TZephraBaseGrid::MoveExtent(TExtents& AExtents, int FromIndex, int ToIndex)
{
    // Without an array the sizes are equal, and a move changes nothing.
    if (!AExtents)
        return;
    std::vector<qint32>& values = *AExtents;
    if (FromIndex < 0 || ToIndex < 0 || FromIndex >= int(values.size()) || ToIndex >= int(values.size()))
        throw EInvalidGridOperation(SIndexOutOfRange);
    const qint32 moved = values[size_t(FromIndex)];
    // Shifts the entries between the two places by one to close the gap: in {a, b, c, d}, 0 to 2
    // gives {b, c, a, d} and 3 to 1 gives {a, d, b, c}. The second case shifts towards the end
    // over an overlapping range, so it must copy from the back.
    if (FromIndex < ToIndex)
        std::move(values.begin() + FromIndex + 1, values.begin() + ToIndex + 1, values.begin() + FromIndex);
    else
        std::move_backward(values.begin() + ToIndex, values.begin() + FromIndex, values.begin() + FromIndex + 1);
    values[size_t(ToIndex)] = moved;
}

void TZephraBaseGrid::MoveAdjust(int& CellPos, int FromIndex, int ToIndex)
{
    // Renumbers a position the way MoveExtent shifts the arrays, so it stays with its column or
    // row. Moving 1 to 4 turns 1 into 4 and 3 into 2 and leaves 5 alone; moving 4 to 1 turns 1
    // into 2 and 3 into 4.
    if (CellPos == FromIndex)
        CellPos = ToIndex;
    else if (CellPos > FromIndex && CellPos <= ToIndex)
        --CellPos;
    else if (CellPos >= ToIndex && CellPos < FromIndex)
        ++CellPos;
}

// --- properties ------------------------------------------------------------------------------

void TZephraBaseGrid::SetCol(int Value)
{
    if (Col() != Value)
        FocusCell(Value, Row(), true);
}

void TZephraBaseGrid::SetRow(int Value)
{
    if (Row() != Value)
        FocusCell(Col(), Value, true);
}

void TZephraBaseGrid::SetLeftCol(int Value)
{
    if (LeftCol() != Value)
        MoveTopLeft(Value, TopRow());
}

void TZephraBaseGrid::SetTopRow(int Value)
{
    if (TopRow() != Value)
        MoveTopLeft(LeftCol(), Value);
}

void TZephraBaseGrid::SetColCount(int Value)
{
    if (Value == GetColCount())
        return;
    if (Value < 1)
        Value = 1;
    // The fixed count has to stay below the column count, so it is lowered first, while the old
    // count still lets SetFixedCols accept it. Going to 2 columns with 3 fixed leaves 1 fixed.
    if (GetFixedCols() >= Value)
        SetFixedCols(Value - 1);
    ChangeSize(Value, GetRowCount());
    // ChangeSize can pull the anchor onto the current cell; row selection needs it back in the
    // last column.
    if (Has(FOptions, goRowSelect)) {
        FAnchor.X = GetColCount() - 1;
        InvalidateGrid();
    }
}

void TZephraBaseGrid::SetRowCount(int Value)
{
    if (Value == GetRowCount())
        return;
    if (Value < 1)
        Value = 1;
    // As for columns, the fixed rows give way before the count shrinks.
    if (FFixedRows >= Value)
        SetFixedRows(Value - 1);
    ChangeSize(GetColCount(), Value);
}

void TZephraBaseGrid::SetFixedCols(int Value)
{
    if (FFixedCols == Value)
        return;
    if (Value < 0)
        throw EInvalidGridOperation(SIndexOutOfRange);
    if (Value >= GetColCount())
        throw EInvalidGridOperation(SFixedColTooBig);
    // At least one column is left to scroll. Initialize then resets the current cell, the anchor
    // and the scroll position, because the old ones may now lie among the fixed columns.
    FFixedCols = Value;
    Initialize();
    InvalidateGrid();
}

void TZephraBaseGrid::SetFixedRows(int Value)
{
    if (FFixedRows == Value)
        return;
    if (Value < 0)
        throw EInvalidGridOperation(SIndexOutOfRange);
    if (Value >= GetRowCount())
        throw EInvalidGridOperation(SFixedRowTooBig);
    FFixedRows = Value;
    Initialize();
    InvalidateGrid();
}

int TZephraBaseGrid::GetColWidths(int Index) const
{
    // An index out of range gets the default instead of an exception, unlike in SetColWidths. The
    // array's length is checked besides the count, because ChangeSize stores new counts before it
    // resizes the array.
    if (!FColWidths || Index < 0 || Index >= GetColCount() || Index >= int(FColWidths->size()))
        return FDefaultColWidth;
    return (*FColWidths)[size_t(Index)];
}

int TZephraBaseGrid::GetRowHeights(int Index) const
{
    if (!FRowHeights || Index < 0 || Index >= GetRowCount() || Index >= int(FRowHeights->size()))
        return FDefaultRowHeight;
    return (*FRowHeights)[size_t(Index)];
}

void TZephraBaseGrid::SetColWidths(int Index, int Value)
{
    // The first call creates the array with the default in each entry, so the other columns keep
    // their look.
    if (!FColWidths)
        UpdateExtents(FColWidths, GetColCount(), FDefaultColWidth);
    if (Index < 0 || Index >= GetColCount() || Index >= int(FColWidths->size()))
        throw EInvalidGridOperation(SIndexOutOfRange);
    if ((*FColWidths)[size_t(Index)] != Value) {
        InvalidateGrid();
        (*FColWidths)[size_t(Index)] = Value;
        // Runs after the new width is stored, since the scroll range and the editor's place are
        // worked out from it.
        ColWidthsChanged();
    }
}

void TZephraBaseGrid::SetRowHeights(int Index, int Value)
{
    if (!FRowHeights)
        UpdateExtents(FRowHeights, GetRowCount(), FDefaultRowHeight);
    if (Index < 0 || Index >= GetRowCount() || Index >= int(FRowHeights->size()))
        throw EInvalidGridOperation(SIndexOutOfRange);
    if ((*FRowHeights)[size_t(Index)] != Value) {
        InvalidateGrid();
        (*FRowHeights)[size_t(Index)] = Value;
        RowHeightsChanged();
    }
}

bool TZephraBaseGrid::TabStops(int Index) const
{
    // Without an array or an entry, a column counts as a tab stop.
    if (!FTabStops || Index < 0 || Index >= int(FTabStops->size()))
        return true;
    return (*FTabStops)[size_t(Index)] != 0;
}

void TZephraBaseGrid::SetTabStops(int Index, bool Value)
{
    if (!FTabStops)
        UpdateExtents(FTabStops, GetColCount(), 1);
    if (Index < 0 || Index >= GetColCount() || Index >= int(FTabStops->size()))
        throw EInvalidGridOperation(SIndexOutOfRange);
    (*FTabStops)[size_t(Index)] = Value ? 1 : 0;
}

void TZephraBaseGrid::SetDefaultColWidth(int Value)
{
    // Dropping the array discards widths set one by one, so the new default holds for each column.
    // There is no test for an equal value: setting the same default again also clears them.
    FColWidths.reset();
    FDefaultColWidth = Value;
    ColWidthsChanged();
    InvalidateGrid();
}

void TZephraBaseGrid::SetDefaultRowHeight(int Value)
{
    // Works like the column version: heights set one by one are lost.
    FRowHeights.reset();
    FDefaultRowHeight = Value;
    RowHeightsChanged();
    InvalidateGrid();
}

void TZephraBaseGrid::SetGridLineWidth(int Value)
{
    if (FGridLineWidth != Value) {
        FGridLineWidth = Value;
        InvalidateGrid();
    }
}

void TZephraBaseGrid::SetFixedColor(const QColor& Value)
{
    if (FFixedColor != Value) {
        FFixedColor = Value;
        InvalidateGrid();
    }
}

void TZephraBaseGrid::SetColor(const QColor& Value)
{
    if (FColor != Value) {
        FColor = Value;
        InvalidateGrid();
    }
}

void TZephraBaseGrid::SetOptions(TGridOptions Value)
{
    if (FOptions == Value)
        return;
    // Row selection and a permanently shown editor exclude each other, and the editor option gives
    // way.
    if (Has(Value, goRowSelect))
        Value &= TGridOptions(~goAlwaysShowEditor);
    FOptions = Value;
    if (!FEditorMode) {
        if (Has(Value, goAlwaysShowEditor))
            ShowEditor();
        else
            HideEditor();
    }
    if (Has(Value, goRowSelect))
        MoveColRow(Col(), Row(), true, false);
    InvalidateGrid();
}

void TZephraBaseGrid::SetScrollBars(TScrollStyle Value)
{
    if (FScrollBars == Value)
        return;
    FScrollBars = Value;
    const bool horz = Value == ssHorizontal || Value == ssBoth;
    const bool vert = Value == ssVertical || Value == ssBoth;
    setHorizontalScrollBarPolicy(horz ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vert ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    UpdateScrollRange();
}

void TZephraBaseGrid::SetBorderStyle(TBorderStyle Value)
{
    if (FBorderStyle == Value)
        return;
    FBorderStyle = Value;
    setFrameStyle(Value == bsSingle ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
}

int TZephraBaseGrid::VisibleColCount() const
{
    // Counts scrolled columns only, without the fixed ones. The result is at least 1, because
    // CalcDrawInfoAxis starts the last full cell at the first one, even when that does not fit.
    return CalcDrawInfo().Horz.LastFullVisibleCell - LeftCol() + 1;
}

int TZephraBaseGrid::VisibleRowCount() const
{
    return CalcDrawInfo().Vert.LastFullVisibleCell - TopRow() + 1;
}

// --- layout ----------------------------------------------------------------------------------

void TZephraBaseGrid::CalcFixedInfo(TGridDrawInfo& DrawInfo) const
{
    // Sets up one axis; both go through it. Grid lines take room on an axis when either the fixed
    // or the normal cells show them. FixedBoundary is the pixel where the scrolled cells begin:
    // fixed columns of 20 and 30 with 1-pixel lines end at 52.
    auto fixed = [this](TGridAxisDrawInfo& Axis, bool ARows, bool ALines, int AFixedCount, int AFirst, int ACount) {
        Axis.Grid = this;
        Axis.Rows = ARows;
        Axis.EffectiveLineWidth = ALines ? FGridLineWidth : 0;
        Axis.FixedCellCount = AFixedCount;
        Axis.FirstGridCell = AFirst;
        Axis.GridCellCount = ACount;
        Axis.FixedBoundary = 0;
        for (int i = 0; i < AFixedCount; ++i)
            Axis.FixedBoundary += Axis.GetExtent(i) + Axis.EffectiveLineWidth;
    };
    fixed(DrawInfo.Horz, false, Has(FOptions, goFixedVertLine) || Has(FOptions, goVertLine), GetFixedCols(), LeftCol(), GetColCount());
    fixed(DrawInfo.Vert, true, Has(FOptions, goFixedHorzLine) || Has(FOptions, goHorzLine), FFixedRows, TopRow(), GetRowCount());
}

void TZephraBaseGrid::CalcDrawInfoAxis(TGridAxisDrawInfo& Axis, int UseExtent) const
{
    Axis.GridExtent = UseExtent;
    Axis.GridBoundary = Axis.FixedBoundary;
    Axis.FullVisBoundary = Axis.FixedBoundary;
    Axis.LastFullVisibleCell = Axis.FirstGridCell;
    for (int i = Axis.FirstGridCell; i < Axis.GridCellCount; ++i) {
        Axis.GridBoundary += Axis.GetExtent(i) + Axis.EffectiveLineWidth;
        if (Axis.GridBoundary > Axis.GridExtent + Axis.EffectiveLineWidth) {
            Axis.GridBoundary = Axis.GridExtent;
            break;
        }
        Axis.LastFullVisibleCell = i;
        Axis.FullVisBoundary = Axis.GridBoundary;
    }
}

TGridDrawInfo TZephraBaseGrid::CalcDrawInfoXY(int UseWidth, int UseHeight) const
{
    TGridDrawInfo info;
    CalcFixedInfo(info);
    CalcDrawInfoAxis(info.Horz, UseWidth);
    CalcDrawInfoAxis(info.Vert, UseHeight);
    return info;
}

TGridDrawInfo TZephraBaseGrid::CalcDrawInfo() const
{
    return CalcDrawInfoXY(viewport()->width(), viewport()->height());
}

int TZephraBaseGrid::CalcCoordAxis(int N, const TGridAxisDrawInfo& Axis) const
{
    int line;
    int first;
    int last;
    if (N < Axis.FixedBoundary) {
        line = 0;
        first = 0;
        last = Axis.FixedCellCount;
    } else {
        line = Axis.FixedBoundary;
        first = Axis.FirstGridCell;
        last = Axis.GridCellCount;
    }
    for (int i = first; i < last; ++i) {
        line += Axis.GetExtent(i) + Axis.EffectiveLineWidth;
        if (N < line)
            return i;
    }
    return -1;
}

TGridCoord TZephraBaseGrid::CalcCoordFromPoint(int X, int Y, const TGridDrawInfo& DrawInfo) const
{
    return {CalcCoordAxis(X, DrawInfo.Horz), CalcCoordAxis(Y, DrawInfo.Vert)};
}

TGridCoord TZephraBaseGrid::MouseCoord(int X, int Y) const
{
    TGridCoord result = CalcCoordFromPoint(X, Y, CalcDrawInfo());
    // A miss on one axis clears both, so a caller such as indexAt needs to test one coordinate
    // only.
    if (result.X < 0 || result.Y < 0)
        result = {-1, -1};
    return result;
}

TGridCoord TZephraBaseGrid::CalcMaxTopLeft(const TGridCoord& Coord, const TGridDrawInfo& DrawInfo) const
{
    // Finds the smallest first cell that still shows Start in full, walking back from Start while
    // the cells fit behind the fixed band. With extent 100, fixed boundary 20, no lines, cells of
    // 30 and Start 7, the line goes 70, 40, 10; 10 is below 20, so the answer is 6.
    auto maxCell = [](const TGridAxisDrawInfo& Axis, int Start) {
        int result = Start;
        if (Start < Axis.FixedCellCount)
            return result;
        int line = Axis.GridExtent + Axis.EffectiveLineWidth;
        for (int i = Start; i >= Axis.FixedCellCount; --i) {
            const int extent = Axis.GetExtent(i);
            // Cells without extent take no room, so the walk passes over them.
            if (extent <= 0)
                continue;
            line -= extent + Axis.EffectiveLineWidth;
            if (line < Axis.FixedBoundary) {
                // Start itself has no extent and the nearest cell before it that has one is too
                // large to fit; that cell is taken, so the view does not begin at a hidden one.
                if (result == Start && Axis.GetExtent(Start) <= 0)
                    result = i;
                break;
            }
            result = i;
        }
        return result;
    };
    return {maxCell(DrawInfo.Horz, Coord.X), maxCell(DrawInfo.Vert, Coord.Y)};
}

QRect TZephraBaseGrid::GridRectToScreenRect(const TGridRect& ARect, bool IncludeLine) const
{
    if (ARect.Left > ARect.Right || ARect.Top > ARect.Bottom)
        return QRect(0, 0, 0, 0);
    const TGridDrawInfo info = CalcDrawInfo();
    // One cell past the last full one may still be partly visible, so only what begins behind it
    // is dropped here.
    if (ARect.Left > info.Horz.LastFullVisibleCell + 1 || ARect.Top > info.Vert.LastFullVisibleCell + 1)
        return QRect(0, 0, 0, 0);
    // Gives the pixel where a cell begins. Zero also stands for a position beyond the extent, so
    // the callers below have to treat it as "not visible", although cell 0 begins there too.
    auto linePos = [](const TGridAxisDrawInfo& Axis, int ALine) {
        int result = 0;
        int start;
        if (ALine < Axis.FixedCellCount)
            start = 0;
        else {
            if (ALine >= Axis.FirstGridCell)
                result = Axis.FixedBoundary;
            start = Axis.FirstGridCell;
        }
        for (int i = start; i < ALine; ++i) {
            result += Axis.GetExtent(i) + Axis.EffectiveLineWidth;
            if (result > Axis.GridExtent)
                return 0;
        }
        return result;
    };
    auto calcAxis = [&](const TGridAxisDrawInfo& Axis, int AMin, int AMax, int& AScreenMin, int& AScreenMax) {
        // The part of a range that is scrolled away is cut off: with 1 fixed cell and first cell
        // 5, the range 2 to 7 becomes 5 to 7, and 2 to 4 yields nothing.
        if (AMin >= Axis.FixedCellCount && AMin < Axis.FirstGridCell) {
            if (AMax < Axis.FirstGridCell)
                return false;
            AMin = Axis.FirstGridCell;
        }
        // The far end is cut to the partly visible cell, if there is one. When that cell would
        // begin beyond the extent, linePos gives 0 and the end steps back to the last full cell.
        if (AMax > Axis.LastFullVisibleCell) {
            AMax = Axis.LastFullVisibleCell;
            if (AMax < Axis.GridCellCount - 1)
                ++AMax;
            if (linePos(Axis, AMax) == 0)
                --AMax;
        }
        AScreenMin = linePos(Axis, AMin);
        AScreenMax = linePos(Axis, AMax);
        // Zero means the far cell is cell 0 or has no place on screen; the near cell's own extent
        // then sets the edge.
        if (AScreenMax == 0)
            AScreenMax = AScreenMin + Axis.GetExtent(AMin);
        else
            AScreenMax += Axis.GetExtent(AMax);
        if (AScreenMax > Axis.GridExtent)
            AScreenMax = Axis.GridExtent;
        if (IncludeLine)
            AScreenMax += Axis.EffectiveLineWidth;
        return true;
    };
    int l = 0;
    int t = 0;
    int r = 0;
    int b = 0;
    if (!calcAxis(info.Horz, ARect.Left, ARect.Right, l, r))
        return QRect(0, 0, 0, 0);
    if (!calcAxis(info.Vert, ARect.Top, ARect.Bottom, t, b))
        return QRect(0, 0, 0, 0);
    return RectLTRB(l, t, r, b);
}

QRect TZephraBaseGrid::BoxRect(int ALeft, int ATop, int ARight, int ABottom) const
{
    return GridRectToScreenRect(GridRect({ALeft, ATop}, {ARight, ABottom}), false);
}

void TZephraBaseGrid::ClampInView(const TGridCoord& Coord)
{
    if (!HandleAllocated())
        return;
    const TGridDrawInfo info = CalcDrawInfo();
    // Scrolls no further than needed: a cell before the first scrolled one becomes the first, a
    // cell behind the last full one moves in just far enough, and an axis that already shows the
    // cell stays put. Coord must lie outside the fixed cells, since a fixed index would itself
    // become the first scrolled cell.
    if (Coord.X > info.Horz.LastFullVisibleCell || Coord.Y > info.Vert.LastFullVisibleCell || Coord.X < LeftCol()
        || Coord.Y < TopRow()) {
        // Kept because FTopLeft is overwritten before TopLeftMoved learns where the view came
        // from.
        const TGridCoord oldTopLeft = FTopLeft;
        const TGridCoord maxTopLeft = CalcMaxTopLeft(Coord, info);
        if (Coord.X < LeftCol())
            FTopLeft.X = Coord.X;
        else if (Coord.X > info.Horz.LastFullVisibleCell)
            FTopLeft.X = maxTopLeft.X;
        if (Coord.Y < TopRow())
            FTopLeft.Y = Coord.Y;
        else if (Coord.Y > info.Vert.LastFullVisibleCell)
            FTopLeft.Y = maxTopLeft.Y;
        TopLeftMoved(oldTopLeft);
    }
}

// --- repainting ------------------------------------------------------------------------------

void TZephraBaseGrid::InvalidateClient(const QRect& ARect)
{
    if (HandleAllocated() && !ARect.isEmpty())
        viewport()->update(ARect);
}

void TZephraBaseGrid::InvalidateRect(const TGridRect& ARect)
{
    if (!HandleAllocated())
        return;
    InvalidateClient(GridRectToScreenRect(ARect, true));
}

void TZephraBaseGrid::InvalidateCol(int ACol)
{
    if (HandleAllocated())
        InvalidateRect({ACol, 0, ACol, VisibleRowCount() + 1});
}

void TZephraBaseGrid::InvalidateGrid()
{
    // With a foreign model the painting is left to the table view.
    if (FOwnLayout)
        viewport()->update();
}

void TZephraBaseGrid::SelectionMoved(const TGridRect& OldSel)
{
    if (!HandleAllocated())
        return;
    // The new selection is read here, so the caller must have moved it already and pass the
    // earlier one. Growing from rows 2 to 4 to rows 2 to 5 repaints row 5 only.
    const TGridRect newSel = Selection();
    const QRect oldRect = GridRectToScreenRect(OldSel, true);
    const QRect newRect = GridRectToScreenRect(newSel, true);
    // The symmetric difference of the two rectangles is what changes colour.
    QRegion changed = QRegion(oldRect).xored(QRegion(newRect));
    if (!changed.isEmpty())
        viewport()->update(changed);
}

// --- moving columns and rows -------------------------------------------------------------------

void TZephraBaseGrid::MoveColumn(int FromIndex, int ToIndex)
{
    if (FromIndex == ToIndex)
        return;
    if (FColWidths) {
        MoveExtent(FColWidths, FromIndex, ToIndex);
        MoveExtent(FTabStops, FromIndex, ToIndex);
    }
    // Current cell, anchor and editor position follow their columns, so the selection stays on the
    // same content.
    MoveAdjust(FCurrent.X, FromIndex, ToIndex);
    MoveAdjust(FAnchor.X, FromIndex, ToIndex);
    MoveAdjust(FInplaceCol, FromIndex, ToIndex);
    if (HandleAllocated())
        InvalidateRect({qMin(FromIndex, ToIndex), 0, qMax(FromIndex, ToIndex), VisibleRowCount()});
    // Told after the positions are renumbered, so the hook sees the grid in its new order; the
    // editor is placed last.
    ColumnMoved(FromIndex, ToIndex);
    if (FColWidths)
        ColWidthsChanged();
    UpdateEdit();
}

void TZephraBaseGrid::MoveRow(int FromIndex, int ToIndex)
{
    if (FromIndex == ToIndex)
        return;
    // Comes first because, with stored heights, it checks both indexes and throws before a
    // position has changed.
    MoveExtent(FRowHeights, FromIndex, ToIndex);
    MoveAdjust(FCurrent.Y, FromIndex, ToIndex);
    MoveAdjust(FAnchor.Y, FromIndex, ToIndex);
    MoveAdjust(FInplaceRow, FromIndex, ToIndex);
    RowMoved(FromIndex, ToIndex);
    if (FRowHeights)
        RowHeightsChanged();
    UpdateEdit();
}

void TZephraBaseGrid::DeleteColumn(int ACol)
{
    // Moves the column to the end and cuts the end off, so the shifting of sizes and positions is
    // left to MoveColumn: deleting 1 of 4 columns turns 2 and 3 into 1 and 2. A single remaining
    // column stays, since SetColCount does not go below one.
    MoveColumn(ACol, GetColCount() - 1);
    SetColCount(GetColCount() - 1);
}

void TZephraBaseGrid::DeleteRow(int ARow)
{
    // The same move and cut for rows; a hook sees RowMoved, unless the row was already last, and
    // then SizeChanged.
    MoveRow(ARow, GetRowCount() - 1);
    SetRowCount(GetRowCount() - 1);
}

// --- new counts --------------------------------------------------------------------------------

void TZephraBaseGrid::ChangeSize(int NewColCount, int NewRowCount)
{
    // The old layout is measured before the counts change, because the last visible cells of the
    // old state are needed for the repaint below.
    const bool window = HandleAllocated();
    TGridDrawInfo oldInfo;
    if (window)
        oldInfo = CalcDrawInfo();
    const int oldColCount = FColCount;
    const int oldRowCount = FRowCount;
    const TGridCoord oldTopLeft = FTopLeft;
    FColCount = NewColCount;
    FRowCount = NewRowCount;
    if (FFixedCols > NewColCount)
        FFixedCols = NewColCount - 1;
    if (FFixedRows > NewRowCount)
        FFixedRows = NewRowCount - 1;
    // Serves both the change and the return to the old counts; it works from the member counts, so
    // they must be set before it runs.
    auto doUpdate = [&] {
        if (FColWidths)
            UpdateExtents(FColWidths, GetColCount(), FDefaultColWidth);
        if (FTabStops)
            UpdateExtents(FTabStops, GetColCount(), 1);
        if (FRowHeights)
            UpdateExtents(FRowHeights, GetRowCount(), FDefaultRowHeight);
        // Comes after the arrays are resized, so that sizes the view asks for on the reset fit the
        // new counts.
        ResetModel();
        TGridCoord newCur = FCurrent;
        // A current cell behind the new end moves to the last one: column 9 of 6 columns becomes
        // 5.
        if (newCur.X >= GetColCount())
            newCur.X = GetColCount() - 1;
        if (newCur.Y >= GetRowCount())
            newCur.Y = GetRowCount() - 1;
        if (newCur != FCurrent)
            MoveColRow(newCur.X, newCur.Y, true, true);
        // A range selection is given up here, since its other corner might lie outside the new
        // counts.
        if (FAnchor != newCur)
            MoveAnchor(newCur);
        if (VirtualView || FTopLeft != oldTopLeft)
            InvalidateGrid();
        else if (window) {
            const TGridDrawInfo newInfo = CalcDrawInfo();
            const QRect client = viewport()->rect();
            // Cells before the smaller of the two last full cells look the same in both states, so
            // repainting starts there: from 6 to 4, everything from column 4 to the right edge is
            // marked.
            const int col = qMin(oldInfo.Horz.LastFullVisibleCell, newInfo.Horz.LastFullVisibleCell);
            const int row = qMin(oldInfo.Vert.LastFullVisibleCell, newInfo.Vert.LastFullVisibleCell);
            const QRect colRect = CellRect(col, 0);
            const QRect rowRect = CellRect(0, row);
            InvalidateClient(RectLTRB(colRect.left(), 0, client.right() + 1, client.bottom() + 1));
            InvalidateClient(RectLTRB(0, rowRect.top(), client.right() + 1, client.bottom() + 1));
        }
        UpdateScrollRange();
        SizeChanged(oldColCount, oldRowCount);
    };
    try {
        doUpdate();
    } catch (...) {
        // After a failure the old counts come back, and a second update brings the arrays, the
        // model and the current cell in line with them before the exception goes on to the caller.
        FColCount = oldColCount;
        FRowCount = oldRowCount;
        doUpdate();
        InvalidateGrid();
        throw;
    }
}

// --- stored row heights ------------------------------------------------------------------------

bool TZephraBaseGrid::ShouldStoreRowHeights(const TZephraBaseGrid* AAncestor) const
{
    if (!FSaveCellExtents)
        return false;
    if (!AAncestor)
        return FRowHeights.has_value();
    // Compares the optional arrays themselves, so a missing array differs from one that holds
    // nothing but defaults.
    return FRowHeights != AAncestor->FRowHeights;
}

QList<qint32> TZephraBaseGrid::StoredRowHeights() const
{
    QList<qint32> heights;
    // Writes an entry for each row, defaults included, so the list is as long as the row count.
    for (int i = 0; i < FRowCount; ++i)
        heights << GetRowHeights(i);
    return heights;
}

void TZephraBaseGrid::LoadRowHeights(const QList<qint32>& AHeights)
{
    // Rows beyond the list get the default height, and entries beyond the row count are ignored.
    for (int i = 0; i < FRowCount; ++i)
        SetRowHeights(i, i < AHeights.size() ? AHeights[i] : FDefaultRowHeight);
}

// --- hooks of the base grid ----------------------------------------------------------------------

bool TZephraBaseGrid::SelectCell(int, int) const { return true; }
bool TZephraBaseGrid::CanEditAcceptKey(QChar) const { return true; }
bool TZephraBaseGrid::CanGridAcceptKey(int, Qt::KeyboardModifiers) const { return true; }
QString TZephraBaseGrid::GetEditText(int, int) const { return QString(); }
void TZephraBaseGrid::SetEditText(int, int, const QString&) { }
QString TZephraBaseGrid::GetEditMask(int, int) const { return QString(); }
int TZephraBaseGrid::GetEditStyle(int, int) const { return 0; }
void TZephraBaseGrid::ColumnMoved(int, int) { }
void TZephraBaseGrid::RowMoved(int, int) { }
void TZephraBaseGrid::SizeChanged(int, int) { }
// The indexes come by reference so that a drag hook can change them; these defaults leave them
// alone and agree.
bool TZephraBaseGrid::BeginColumnDrag(int&, int&, const QPoint&) { return true; }
bool TZephraBaseGrid::BeginRowDrag(int&, int&, const QPoint&) { return true; }
bool TZephraBaseGrid::CheckColumnDrag(int&, int&, const QPoint&) { return true; }
bool TZephraBaseGrid::CheckRowDrag(int&, int&, const QPoint&) { return true; }
bool TZephraBaseGrid::EndColumnDrag(int&, int&, const QPoint&) { return true; }
bool TZephraBaseGrid::EndRowDrag(int&, int&, const QPoint&) { return true; }

void TZephraBaseGrid::ColWidthsChanged()
{
    // New widths change both how far the grid can scroll and where the edited cell lies.
    UpdateScrollRange();
    UpdateEdit();
}

void TZephraBaseGrid::RowHeightsChanged()
{
    UpdateScrollRange();
    UpdateEdit();
}

void TZephraBaseGrid::TopLeftChanged()
{
    // Scrolling by whole cells does not carry an open editor along, so it is given its cell's new
    // rectangle.
    if (FEditorMode && FInplaceEdit)
        FInplaceEdit->UpdateLoc(CellRect(Col(), Row()));
}

void TZephraBaseGrid::Click()
{
    if (OnClick)
        OnClick(this);
}

void TZephraBaseGrid::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

// --- item view geometry --------------------------------------------------------------------------

QModelIndex TZephraBaseGrid::indexAt(const QPoint& APoint) const
{
    if (!FOwnLayout)
        return QTableView::indexAt(APoint);
    const TGridCoord cell = MouseCoord(APoint.x(), APoint.y());
    // The grid counts column first, the model row first, so the coordinates change places.
    return cell.X < 0 ? QModelIndex() : FModel->index(cell.Y, cell.X);
}

QRect TZephraBaseGrid::visualRect(const QModelIndex& AIndex) const
{
    if (!FOwnLayout)
        return QTableView::visualRect(AIndex);
    // The table view would answer from its header sections, which the own layout does not use.
    return AIndex.isValid() ? CellRect(AIndex.column(), AIndex.row()) : QRect();
}

void TZephraBaseGrid::scrollContentsBy(int DX, int DY)
{
    // The grid scrolls by whole cells itself; the bars only carry its position.
    if (!FOwnLayout)
        QTableView::scrollContentsBy(DX, DY);
}

void TZephraBaseGrid::updateGeometries()
{
    // The base version sets the bar ranges from the header sections; with the own layout that
    // would overwrite the range kept by UpdateScrollRange.
    if (!FOwnLayout) {
        QTableView::updateGeometries();
        return;
    }
    UpdateScrollRange();
}
