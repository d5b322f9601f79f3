// The base grid's editing protocol, keyboard, mouse, sizing, moving and scrolling.
#include "BusiModel/foundation/unMsgDlg.h"
#include "CommForm/unZephraBaseGrid.h"
#include "CommForm/unZephraBaseGridHelpers.h"
#include "CommForm/unZephraInplaceEdit.h"
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimerEvent>
#include <cmath>

using namespace zephragrid;

namespace {

// Bars that scroll by whole cells run from 0 to this value, whatever the number of cells.
// ScrollPosFor converts a first cell into a bar position and ModifyScrollBar converts back, so
// both must use the same constant. The bar of a one-column grid counts pixels instead.
constexpr int ScrollRange = 127;
// Milliseconds between two DoTimer calls while a selection or a move drag is held.
constexpr int TimerInterval = 60;

// Each axis is clamped by itself, and the upper limit is tested first. With crossed limits of 1
// and 0, a coordinate of 1 therefore becomes 0.
void Restrict(TGridCoord& Coord, int MinX, int MinY, int MaxX, int MaxY)
{
    if (Coord.X > MaxX)
        Coord.X = MaxX;
    else if (Coord.X < MinX)
        Coord.X = MinX;
    if (Coord.Y > MaxY)
        Coord.Y = MaxY;
    else if (Coord.Y < MinY)
        Coord.Y = MinY;
}

} // namespace

// --- the editing protocol ----------------------------------------------------------------------

bool TZephraBaseGrid::CanEditShow() const
{
    // FEditorMode is only the wish to edit; the editor appears when the other conditions hold too.
    // Row selection rules editing out, and without goAlwaysShowEditor the grid must also be the
    // active control.
    return Has(FOptions, goEditing) && !Has(FOptions, goRowSelect) && FEditorMode && HandleAllocated() && FOwnLayout
        && (Has(FOptions, goAlwaysShowEditor) || IsActiveControl());
}

// The inplace editor counts as the grid here, otherwise opening it would make the grid look
// inactive and CanEditShow would refuse.
bool TZephraBaseGrid::IsActiveControl() const
{
    auto isGrid = [this](const QWidget* AWidget) {
        return AWidget == this || (FInplaceEdit && AWidget == FInplaceEdit.get());
    };
    const QWidget* form = window();
    // Inside a form, the form's own focus widget decides, and it is remembered even while the
    // window is inactive.
    if (form != this)
        return isGrid(form->focusWidget());
    // A grid that is itself the window looks at the application's focus widget and climbs its
    // parents, so the focus on any child counts as well.
    for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}

std::unique_ptr<TZephraInplaceEdit> TZephraBaseGrid::CreateEditor()
{
    return std::make_unique<TZephraInplaceEdit>();
}

void TZephraBaseGrid::ShowEditor()
{
    // The mode must be set before UpdateEdit, because CanEditShow reads it.
    FEditorMode = true;
    UpdateEdit();
}

// Ends editing altogether. HideEdit alone leaves FEditorMode as it is, so a later UpdateEdit can
// bring the editor back.
void TZephraBaseGrid::HideEditor()
{
    FEditorMode = false;
    HideEdit();
}

void TZephraBaseGrid::HideEdit()
{
    if (!FInplaceEdit)
        return;
    try {
        // The text is stored first, while FInplaceCol and FInplaceRow still name the cell it
        // belongs to.
        UpdateText();
    } catch (...) {
        // When the cell refuses the text, the editor is still detached and hidden before the
        // exception goes on. Otherwise the next HideEdit would try to store the same text again.
        FInplaceCol = -1;
        FInplaceRow = -1;
        FInplaceEdit->Hide();
        throw;
    }
    FInplaceCol = -1;
    FInplaceRow = -1;
    FInplaceEdit->Hide();
}

// Writes to the cell the editor was opened on, not to the current cell. The two differ in
// MoveColRow, which sets FCurrent before it hides the editor. A column or row of -1 means the
// editor belongs to no cell, and nothing is written.
void TZephraBaseGrid::UpdateText()
{
    if (FInplaceEdit && FInplaceCol != -1 && FInplaceRow != -1)
        SetEditText(FInplaceCol, FInplaceRow, FInplaceEdit->GetText());
}

void TZephraBaseGrid::UpdateEdit()
{
    if (!CanEditShow())
        return;
    if (FInplaceEdit) {
        // The editor already stands on the current cell: leaving here keeps the text and caret the
        // user is working with.
        if (Col() == FInplaceCol && Row() == FInplaceRow)
            return;
        // Stores the text in the cell being left before the editor is given the new one.
        HideEdit();
    } else {
        // The editor is created on first use and then kept; later calls only hide it and set it on
        // another cell.
        FInplaceEdit = CreateEditor();
        FInplaceEdit->SetGrid(this);
        FInplaceEdit->setParent(viewport());
        FInplaceEdit->setFont(font());
        // Every change the user makes reaches the cell at once.
        connect(FInplaceEdit.get(), &QLineEdit::textEdited, this, [this] {
            // When this is off, the typed text waits in the editor until HideEdit or another
            // UpdateText call stores it.
            if (FTextReachesCellAtOnce)
                Guarded([this] { UpdateText(); });
        });
    }
    // From here on UpdateText writes to this cell.
    FInplaceCol = Col();
    FInplaceRow = Row();
    FInplaceEdit->UpdateContents();
    FCanEditModify = FInplaceEdit->MaxLength() != -1;
}

void TZephraBaseGrid::SetEditorMode(bool Value)
{
    if (Value) {
        ShowEditor();
        // ShowEditor may have been refused by CanEditShow, so there may be no editor yet.
        if (FInplaceEdit)
            FInplaceEdit->Deselect();
    } else
        HideEditor();
}

void TZephraBaseGrid::ShowEditorChar(QChar Ch)
{
    // The editor is opened before the character is posted, so the key that starts the editing is
    // also the first one typed into it.
    ShowEditor();
    if (FInplaceEdit)
        FInplaceEdit->PostChar(Ch);
}

// --- current cell and selection ------------------------------------------------------------------

void TZephraBaseGrid::MoveColRow(int ACol, int ARow, bool AMoveAnchor, bool AShow)
{
    // The fixed cells pass this test; only positions outside the whole grid raise the exception.
    // Callers that must stay out of the titles clamp first, as KeyDown does with Restrict.
    if (ACol < 0 || ARow < 0 || ACol >= GetColCount() || ARow >= GetRowCount())
        throw EInvalidGridOperation(SIndexOutOfRange);
    // A refusal by SelectCell leaves the current cell, anchor, editor and view untouched, and the
    // caller is not told.
    if (!SelectCell(ACol, ARow))
        return;
    // Both old values are needed after the change: SelectionMoved compares the selections, and the
    // old current cell has to be repainted.
    const TGridRect oldSel = Selection();
    const TGridCoord oldCurrent = FCurrent;
    FCurrent = {ACol, ARow};
    // Storing the text here is still correct although FCurrent has changed, because UpdateText
    // uses the editor's own cell. With goAlwaysShowEditor the editor stays until the caller runs
    // UpdateEdit.
    if (!Has(FOptions, goAlwaysShowEditor))
        HideEditor();
    // Without goRangeSelect the anchor follows every move, so the selection cannot grow beyond the
    // current cell or row.
    if (AMoveAnchor || !Has(FOptions, goRangeSelect)) {
        FAnchor = FCurrent;
        if (Has(FOptions, goRowSelect))
            FAnchor.X = GetColCount() - 1;
    }
    // With row selection the anchor sits in the last column and the current cell in the first
    // unfixed one, so the two corners span the row. With 5 columns, 1 of them fixed, selecting
    // (3,2) gives anchor (4,2) and current (1,2).
    if (Has(FOptions, goRowSelect))
        FCurrent.X = GetFixedCols();
    if (AShow)
        ClampInView(FCurrent);
    SelectionMoved(oldSel);
    InvalidateCell(oldCurrent.X, oldCurrent.Y);
    InvalidateCell(ACol, ARow);
}

// The order matters to Click handlers: they find the new cell current and the editor already on
// it. Click also runs when SelectCell refused the move.
void TZephraBaseGrid::FocusCell(int ACol, int ARow, bool AMoveAnchor)
{
    MoveColRow(ACol, ARow, AMoveAnchor, true);
    UpdateEdit();
    Click();
}

// Extends the selection by moving its free corner while the current cell stays. This needs
// goRangeSelect without goEditing; otherwise the whole current cell moves, as in a plain
// selection.
void TZephraBaseGrid::MoveAnchor(const TGridCoord& NewAnchor)
{
    if (Has(FOptions, goRangeSelect) && !Has(FOptions, goEditing)) {
        const TGridRect oldSel = Selection();
        FAnchor = NewAnchor;
        if (Has(FOptions, goRowSelect))
            FAnchor.X = GetColCount() - 1;
        // The view follows the free corner, not the current cell, which may scroll out of sight.
        ClampInView(NewAnchor);
        SelectionMoved(oldSel);
    } else
        MoveColRow(NewAnchor.X, NewAnchor.Y, true, true);
}

// --- scrolling -----------------------------------------------------------------------------------

void TZephraBaseGrid::MoveTopLeft(int ALeft, int ATop)
{
    // Without a change there is no repaint and no TopLeftChanged.
    if (ALeft == FTopLeft.X && ATop == FTopLeft.Y)
        return;
    const TGridCoord oldTopLeft = FTopLeft;
    FTopLeft = {ALeft, ATop};
    TopLeftMoved(oldTopLeft);
}

// FTopLeft must already hold the new value when this is called. UpdateScrollRange relies on that
// too, as it sets FTopLeft itself instead of going through MoveTopLeft.
void TZephraBaseGrid::TopLeftMoved(const TGridCoord& OldTopLeft)
{
    UpdateScrollPos();
    // The cells are drawn from the new first cells; a repaint moves titles and data together.
    if (FTopLeft != OldTopLeft)
        InvalidateGrid();
    TopLeftChanged();
}

int TZephraBaseGrid::ScrollPosFor(TScrollBarKind ABar) const
{
    const TGridDrawInfo info = CalcDrawInfo();
    const TGridCoord maxTopLeft = CalcMaxTopLeft({GetColCount() - 1, GetRowCount() - 1}, info);
    if (ABar == SB_HORZ) {
        // A single column has no other column to scroll to, so its bar holds the pixel offset
        // itself.
        if (GetColCount() == 1)
            return FColOffset;
        const int range = maxTopLeft.X - GetFixedCols();
        // Scales the first cell to the bar. With 1 fixed column, a largest first column of 11 and
        // LeftCol 6, this is 5 * 127 / 10 = 63.5, rounded to 64. A range of 0 or less means there
        // is nowhere to scroll, and testing it avoids a division by zero.
        return range <= 0 ? 0 : int(std::lround(double(LeftCol() - GetFixedCols()) * ScrollRange / range));
    }
    const int range = maxTopLeft.Y - FFixedRows;
    return range <= 0 ? 0 : int(std::lround(double(TopRow() - FFixedRows) * ScrollRange / range));
}

void TZephraBaseGrid::UpdateScrollPos()
{
    if (!FOwnLayout || FScrollBars == ssNone || !HandleAllocated())
        return;
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) {
        if (GetColCount() == 1) {
            // No empty space right of the one column while it is wider than the view.
            const int space = viewport()->width() - CalcDrawInfo().Horz.FixedBoundary;
            const int maxOffset = qMax(0, GetColWidths(0) - space);
            // For example, a 500 pixel column scrolled by 200 in a space of 300 has to go back to
            // 100 once the space grows to 400.
            if (FColOffset > maxOffset)
                ColumnPixelScroll(SB_THUMBPOSITION, maxOffset);
        }
        const int pos = ScrollPosFor(SB_HORZ);
        if (horizontalScrollBar()->value() != pos)
            horizontalScrollBar()->setValue(pos);
    }
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) {
        const int pos = ScrollPosFor(SB_VERT);
        if (verticalScrollBar()->value() != pos)
            verticalScrollBar()->setValue(pos);
    }
}

void TZephraBaseGrid::UpdateScrollRange()
{
    // setRange can show or hide a bar, which resizes the viewport and calls this method again
    // through resizeEvent. FUpdatingScrollRange stops that inner call, and the loop below deals
    // with the new size instead.
    if (!FOwnLayout || FScrollBars == ssNone || !HandleAllocated() || !isVisible() || FUpdatingScrollRange)
        return;
    FUpdatingScrollRange = true;
    const TGridCoord oldTopLeft = FTopLeft;
    const bool horz = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
    const bool vert = FScrollBars == ssVertical || FScrollBars == ssBoth;
    // Showing or hiding one bar changes the other axis's room: settle both.
    for (int pass = 0; pass < 3; ++pass) {
        const QSize client = viewport()->size();
        const TGridDrawInfo info = CalcDrawInfo();
        const TGridCoord maxTopLeft = CalcMaxTopLeft({GetColCount() - 1, GetRowCount() - 1}, info);
        if (horz) {
            if (GetColCount() == 1)
                horizontalScrollBar()->setRange(0, qMax(0, GetColWidths(0) - client.width()));
            else {
                horizontalScrollBar()->setRange(0, GetFixedCols() < maxTopLeft.X ? ScrollRange : 0);
                // After cells were removed or the view has grown, the first column may lie beyond
                // the last useful one; it is pulled back.
                if (LeftCol() > maxTopLeft.X)
                    FTopLeft.X = maxTopLeft.X;
            }
        }
        if (vert) {
            verticalScrollBar()->setRange(0, FFixedRows < maxTopLeft.Y ? ScrollRange : 0);
            if (TopRow() > maxTopLeft.Y)
                FTopLeft.Y = maxTopLeft.Y;
        }
        // An unchanged viewport means the ranges were worked out for the size that is really
        // there.
        if (viewport()->size() == client)
            break;
    }
    FUpdatingScrollRange = false;
    UpdateScrollPos();
    // FTopLeft was changed directly above, so the repaint and the notification are made up for
    // here, once for all passes.
    if (FTopLeft != oldTopLeft)
        TopLeftMoved(oldTopLeft);
}

// Scrolls a one-column grid sideways by pixels. Every code produces a wished offset, which is
// clamped at the end, so the cases need no limits of their own.
void TZephraBaseGrid::ColumnPixelScroll(TScrollCode ScrollCode, int Pos)
{
    const TGridDrawInfo info = CalcDrawInfo();
    const int space = viewport()->width() - info.Horz.FixedBoundary;
    const int maxOffset = qMax(0, GetColWidths(0) - space);
    int offset = FColOffset;
    switch (ScrollCode) {
    case SB_LINEUP:
        // One line step is the width of the digit 0 in the grid's font.
        offset -= fontMetrics().horizontalAdvance(QLatin1Char('0'));
        break;
    case SB_LINEDOWN:
        offset += fontMetrics().horizontalAdvance(QLatin1Char('0'));
        break;
    case SB_PAGEUP:
        offset -= space;
        break;
    case SB_PAGEDOWN:
        offset += space;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        offset = Pos;
        break;
    case SB_TOP:
        offset = 0;
        break;
    case SB_BOTTOM:
        offset = maxOffset;
        break;
    default:
        break;
    }
    // A column narrower than the space gives a maxOffset of 0, which keeps it at the left edge.
    offset = qBound(0, offset, maxOffset);
    if (offset != FColOffset) {
        FColOffset = offset;
        InvalidateGrid();
        if (horizontalScrollBar()->value() != FColOffset)
            horizontalScrollBar()->setValue(FColOffset);
    }
}

void TZephraBaseGrid::ModifyScrollBar(TScrollBarKind ScrollBar, TScrollCode ScrollCode, int Pos)
{
    // Scrolling brings the focus to the grid, except when the inplace editor has it: taking it
    // away would disturb the editing.
    if (isVisible() && focusPolicy() != Qt::NoFocus && !hasFocus() && !(FInplaceEdit && FInplaceEdit->hasFocus()))
        setFocus(Qt::OtherFocusReason);
    if (ScrollBar == SB_HORZ && GetColCount() == 1) {
        ColumnPixelScroll(ScrollCode, Pos);
        return;
    }
    const TGridDrawInfo info = CalcDrawInfo();
    const TGridCoord maxTopLeft = CalcMaxTopLeft({GetColCount() - 1, GetRowCount() - 1}, info);
    const bool horz = ScrollBar == SB_HORZ;
    const TGridAxisDrawInfo& axis = horz ? info.Horz : info.Vert;
    const int maxCell = horz ? maxTopLeft.X : maxTopLeft.Y;
    const int minCell = horz ? GetFixedCols() : FFixedRows;
    const int first = horz ? LeftCol() : TopRow();
    // The length of a page upwards depends on the sizes of the cells before the first visible one.
    // CalcMaxTopLeft is therefore asked which first cells go with the present ones as last cells.
    // The result is at least 1, so a cell larger than the view cannot block the paging.
    auto pageUp = [&] {
        TGridCoord start = FTopLeft;
        const TGridCoord back = CalcMaxTopLeft(start, info);
        return qMax(1, horz ? first - back.X : first - back.Y);
    };
    int result = first;
    int previous;
    // The step is repeated while it lands on a cell without extent. With row 4 hidden, a line down
    // from 3 gives 4 and then 5. The loop also ends at either limit, or when the step changes
    // nothing more, as with a thumb position, which yields the same cell each time.
    do {
        previous = result;
        switch (ScrollCode) {
        case SB_LINEUP:
            --result;
            break;
        case SB_LINEDOWN:
            ++result;
            break;
        case SB_PAGEUP:
            result -= pageUp();
            break;
        case SB_PAGEDOWN:
            // The last fully visible cell becomes the first one: with rows 5 to 14 in full view, 9
            // is added and row 14 moves to the top.
            result += qMax(1, axis.LastFullVisibleCell - first);
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            // The reverse of ScrollPosFor: position 64 with first cells 1 to 11 gives 1 + round(64
            // * 10 / 127) = 6. Without goThumbTracking a moving thumb leaves the grid where it is.
            if (ScrollCode == SB_THUMBPOSITION || Has(FOptions, goThumbTracking))
                result = minCell + int(std::lround(double(Pos) * (maxCell - minCell) / ScrollRange));
            break;
        case SB_TOP:
            result = minCell;
            break;
        case SB_BOTTOM:
            result = maxCell;
            break;
        default:
            break;
        }
        // Hidden cells (no extent) are stepped over.
    } while (result > minCell && result < maxCell && axis.GetExtent(result) <= 0 && result != previous);
    // When everything fits, maxCell can lie below minCell. The qMax keeps the limits in order, as
    // qBound requires.
    result = qBound(minCell, result, qMax(minCell, maxCell));
    if (result != first) {
        if (horz)
            MoveTopLeft(result, TopRow());
        else
            MoveTopLeft(LeftCol(), result);
    }
}

// Translates Qt's slider actions into scroll codes. Afterwards the bar is set to the grid's real
// position, except while a thumb is dragged without goThumbTracking; there the grid has not moved,
// and setting the bar would pull the thumb back from under the mouse.
void TZephraBaseGrid::ScrollBarAction(TScrollBarKind ABar, int AAction)
{
    if (!FOwnLayout)
        return;
    TScrollCode code;
    switch (AAction) {
    case QAbstractSlider::SliderSingleStepAdd:
        code = SB_LINEDOWN;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        code = SB_LINEUP;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        code = SB_PAGEDOWN;
        break;
    case QAbstractSlider::SliderPageStepSub:
        code = SB_PAGEUP;
        break;
    case QAbstractSlider::SliderToMinimum:
        code = SB_TOP;
        break;
    case QAbstractSlider::SliderToMaximum:
        code = SB_BOTTOM;
        break;
    case QAbstractSlider::SliderMove:
        code = SB_THUMBTRACK;
        break;
    default:
        return;
    }
    QScrollBar* bar = ABar == SB_HORZ ? horizontalScrollBar() : verticalScrollBar();
    // The slider position already contains the requested step, but ModifyScrollBar uses it only
    // for the thumb codes. The other codes count from the grid's own first cell.
    Guarded([&] { ModifyScrollBar(ABar, code, bar->sliderPosition()); });
    // The bar shows where the grid went, not where the step would have put it.
    if (code != SB_THUMBTRACK || Has(FOptions, goThumbTracking))
        bar->setSliderPosition(ScrollPosFor(ABar));
}

// --- keyboard --------------------------------------------------------------------------------------

void TZephraBaseGrid::DoKeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
}

void TZephraBaseGrid::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    // The handler comes first and can replace the key or set it to 0, which suppresses the
    // handling below.
    DoKeyDown(Key, Shift);
    if (Key == 0 || !CanGridAcceptKey(Key, Shift))
        return;
    const TGridDrawInfo info = CalcDrawInfo();
    const bool rowSelect = Has(FOptions, goRowSelect);
    const int pageWidth = qMax(1, info.Horz.LastFullVisibleCell - LeftCol());
    const int pageHeight = qMax(1, info.Vert.LastFullVisibleCell - TopRow());
    // The cases below only change these two wishes, without checking limits. They are clamped and
    // applied once after the switch.
    TGridCoord newTopLeft = FTopLeft;
    TGridCoord newCurrent = FCurrent;
    bool shift = Shift & Qt::ShiftModifier;
    if (Shift & Qt::ControlModifier) {
        switch (Key) {
        case Qt::Key_Up:
            // Ctrl with Up or Down scrolls the view by one row and leaves the current cell alone.
            --newTopLeft.Y;
            break;
        case Qt::Key_Down:
            ++newTopLeft.Y;
            break;
        case Qt::Key_Left:
            if (!rowSelect) {
                newCurrent.X -= pageWidth;
                newTopLeft.X -= pageWidth;
            }
            break;
        case Qt::Key_Right:
            if (!rowSelect) {
                newCurrent.X += pageWidth;
                newTopLeft.X += pageWidth;
            }
            break;
        case Qt::Key_PageUp:
            // Ctrl with PageUp or PageDown stays within the visible page and goes to its first or
            // last full row.
            newCurrent.Y = TopRow();
            break;
        case Qt::Key_PageDown:
            newCurrent.Y = info.Vert.LastFullVisibleCell;
            break;
        case Qt::Key_Home:
            newCurrent = {GetFixedCols(), FFixedRows};
            break;
        case Qt::Key_End:
            newCurrent = {GetColCount() - 1, GetRowCount() - 1};
            break;
        default:
            break;
        }
    } else {
        switch (Key) {
        case Qt::Key_Up:
            --newCurrent.Y;
            break;
        case Qt::Key_Down:
            ++newCurrent.Y;
            break;
        case Qt::Key_Left:
            // With row selection the columns have no meaning for the current cell, so Left and
            // Right step through the rows.
            if (rowSelect)
                --newCurrent.Y;
            else
                --newCurrent.X;
            break;
        case Qt::Key_Right:
            if (rowSelect)
                ++newCurrent.Y;
            else
                ++newCurrent.X;
            break;
        case Qt::Key_PageDown:
            // The view and the current cell move by the same amount, so the cell keeps its place
            // on the screen. With rows 5 to 14 in full view the page is 9: the top row goes to 14
            // and current row 7 to 16.
            newCurrent.Y += pageHeight;
            newTopLeft.Y += pageHeight;
            break;
        case Qt::Key_PageUp:
            newCurrent.Y -= pageHeight;
            newTopLeft.Y -= pageHeight;
            break;
        case Qt::Key_Home:
            if (rowSelect)
                newCurrent.Y = FFixedRows;
            else
                newCurrent.X = GetFixedCols();
            break;
        case Qt::Key_End:
            if (rowSelect)
                newCurrent.Y = GetRowCount() - 1;
            else
                newCurrent.X = GetColCount() - 1;
            break;
        case Qt::Key_Tab:
            if (!(Shift & Qt::AltModifier)) {
                // Shift+Tab steps backwards throughout; it never extends the selection.
                const bool backwards = shift;
                // Clearing the flag here makes FocusCell below move the anchor along.
                shift = false;
                // Steps over columns that are no tab stop, wrapping from the end of a row to the
                // next one and from the last row to the first unfixed one. Coming back to the
                // starting column ends the loop even if no column is a tab stop. With columns 1 to
                // 3 and only 1 a stop, Tab from (1,2) leads to (1,3).
                do {
                    if (backwards) {
                        --newCurrent.X;
                        if (newCurrent.X < GetFixedCols()) {
                            newCurrent.X = GetColCount() - 1;
                            --newCurrent.Y;
                            if (newCurrent.Y < FFixedRows)
                                newCurrent.Y = GetRowCount() - 1;
                        }
                    } else {
                        ++newCurrent.X;
                        if (newCurrent.X >= GetColCount()) {
                            newCurrent.X = GetFixedCols();
                            ++newCurrent.Y;
                            if (newCurrent.Y >= GetRowCount())
                                newCurrent.Y = FFixedRows;
                        }
                    }
                } while (!TabStops(newCurrent.X) && newCurrent.X != FCurrent.X);
            }
            break;
        case Qt::Key_F2:
            SetEditorMode(true);
            break;
        default:
            break;
        }
    }
    const TGridCoord maxTopLeft = CalcMaxTopLeft({GetColCount() - 1, GetRowCount() - 1}, info);
    // Because both wishes are clamped before they are compared, a key pressed at the edge of the
    // grid causes no scrolling and no Click.
    Restrict(newTopLeft, GetFixedCols(), FFixedRows, maxTopLeft.X, maxTopLeft.Y);
    // The view is moved before the cell, so FocusCell brings the new cell into view starting from
    // the scrolled page.
    if (newTopLeft != FTopLeft)
        MoveTopLeft(newTopLeft.X, newTopLeft.Y);
    Restrict(newCurrent, GetFixedCols(), FFixedRows, GetColCount() - 1, GetRowCount() - 1);
    // With Shift the anchor stays behind and the selection grows, provided goRangeSelect is on.
    if (newCurrent != FCurrent)
        FocusCell(newCurrent.X, newCurrent.Y, !shift);
}

void TZephraBaseGrid::KeyUp(int& Key, Qt::KeyboardModifiers Shift)
{
    if (OnKeyUp)
        OnKeyUp(this, Key, Shift);
}

void TZephraBaseGrid::KeyPress(QChar& Key)
{
    if (OnKeyPress)
        OnKeyPress(this, Key);
    // Character 13 is Enter, which switches the editor on and off. With goAlwaysShowEditor there
    // is nothing to switch. The test comes after the handler, so it sees the character the handler
    // left.
    if (!Has(FOptions, goAlwaysShowEditor) && Key == QChar(13)) {
        if (FEditorMode)
            HideEditor();
        else
            ShowEditor();
        Key = QChar();
    }
}

void TZephraBaseGrid::HandleChar(QChar Ch)
{
    // In an editing grid, Backspace (8) and everything from the space (32) up start or continue
    // typing in the editor. Control characters such as Enter go to KeyPress, as does every
    // character when the grid does not edit.
    if (Has(FOptions, goEditing) && (Ch == QChar(8) || Ch.unicode() >= 32))
        ShowEditorChar(Ch);
    else
        KeyPress(Ch);
}

void TZephraBaseGrid::keyPressEvent(QKeyEvent* AEvent)
{
    if (!FOwnLayout) {
        QTableView::keyPressEvent(AEvent);
        return;
    }
    int key = AEvent->key();
    Qt::KeyboardModifiers shift = AEvent->modifiers();
    // Qt reports Shift+Tab as a key of its own; KeyDown knows only Tab with the Shift modifier.
    if (key == Qt::Key_Backtab) {
        key = Qt::Key_Tab;
        shift |= Qt::ShiftModifier;
    }
    // The character is taken from the event itself, so a handler that sets the key to 0 in KeyDown
    // does not suppress it. Only an exception in KeyDown skips HandleChar, since both run in the
    // same guarded call.
    const QChar ch = GridKeyChar(AEvent);
    Guarded([&] {
        KeyDown(key, shift);
        if (!ch.isNull())
            HandleChar(ch);
    });
    // Escape, and Enter on a grid that edits nothing, belong to the dialog.
    const int pressed = AEvent->key();
    // This looks at the key as it was pressed, not at the one a handler may have put in its place.
    if (pressed == Qt::Key_Escape || ((pressed == Qt::Key_Return || pressed == Qt::Key_Enter) && !Has(FOptions, goEditing)))
        AEvent->ignore();
    else
        AEvent->accept();
}

void TZephraBaseGrid::keyReleaseEvent(QKeyEvent* AEvent)
{
    if (!FOwnLayout) {
        QTableView::keyReleaseEvent(AEvent);
        return;
    }
    int key = AEvent->key();
    KeyUp(key, AEvent->modifiers());
}

void TZephraBaseGrid::inputMethodEvent(QInputMethodEvent* AEvent)
{
    if (!FOwnLayout) {
        QTableView::inputMethodEvent(AEvent);
        return;
    }
    // Text from an input method is typed character by character, as keys would type it.
    const QString text = AEvent->commitString();
    Guarded([&] {
        for (QChar ch : text)
            HandleChar(ch);
    });
    AEvent->accept();
}

// Qt asks this before it delivers Tab as a key press; only after false does the key reach
// keyPressEvent and the Tab case in KeyDown.
bool TZephraBaseGrid::focusNextPrevChild(bool ANext)
{
    if (!FOwnLayout)
        return QTableView::focusNextPrevChild(ANext);
    // With tabs between cells the grid keeps Tab for itself.
    if (Has(FOptions, goTabs) && !Has(FOptions, goRowSelect))
        return false;
    // Calling the scroll area's version passes over the item view's own Tab navigation, so the
    // focus leaves the grid.
    return QAbstractScrollArea::focusNextPrevChild(ANext);
}

// --- mouse -----------------------------------------------------------------------------------------

void TZephraBaseGrid::CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs) const
{
    // Callers must test State before they use the rest: for gsNormal, SizingPos and SizingOfs are
    // not set.
    State = gsNormal;
    Index = -1;
    if (!Has(FOptions, goColSizing) && !Has(FOptions, goRowSizing))
        return;
    const TGridDrawInfo info = CalcDrawInfo();
    auto calcAxis = [&](const TGridAxisDrawInfo& Axis, int Pos, TGridState AState) {
        int line = Axis.FixedBoundary;
        int range = Axis.EffectiveLineWidth;
        int back = 0;
        if (range < 7) {
            range = 7;
            back = (range - Axis.EffectiveLineWidth) / 2;
        }
        for (int i = Axis.FirstGridCell; i < Axis.GridCellCount; ++i) {
            line += Axis.GetExtent(i);
            // A line outside the drawn cells cannot be grabbed.
            if (line > Axis.GridBoundary)
                break;
            if (Pos >= line - back && Pos <= line - back + range) {
                State = AState;
                SizingPos = line;
                // The distance between mouse and line is kept through the drag, so the line does
                // not jump at the start. Grabbed at 98 with the line at 100, it is 2, and the
                // mouse at 130 puts the line at 132.
                SizingOfs = line - Pos;
                Index = i;
                return;
            }
            line += Axis.EffectiveLineWidth;
        }
        // When the cells reach the edge of the view, the line of the cut-off cell lies outside it.
        // The last few pixels stand in for that line and size the cell after the last fully
        // visible one.
        if (Axis.GridBoundary == Axis.GridExtent && Pos >= Axis.GridExtent - back && Pos <= Axis.GridExtent) {
            State = AState;
            SizingPos = Axis.GridExtent;
            SizingOfs = Axis.GridExtent - Pos;
            Index = Axis.LastFullVisibleCell + 1;
        }
    };
    // Columns are sized only from within the fixed rows, and rows only from within the fixed
    // columns. The else loses nothing: a row line needs X left of the boundary tested here.
    if (Has(FOptions, goColSizing) && X > info.Horz.FixedBoundary) {
        if (Y < info.Vert.FixedBoundary)
            calcAxis(info.Horz, X, gsColSizing);
    } else if (Has(FOptions, goRowSizing) && Y > info.Vert.FixedBoundary) {
        if (X < info.Horz.FixedBoundary)
            calcAxis(info.Vert, Y, gsRowSizing);
    }
}

bool TZephraBaseGrid::Sizing(int X, int Y) const
{
    // During a drag the state alone answers, since the mouse may have left the line long ago.
    if (FGridState != gsNormal)
        return FGridState == gsRowSizing || FGridState == gsColSizing;
    TGridState state;
    int index;
    int pos;
    int ofs;
    CalcSizingState(X, Y, state, index, pos, ofs);
    return state != gsNormal;
}

void TZephraBaseGrid::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y, bool ADouble)
{
    // Text being typed is stored before the click does anything. FEditorMode survives, so
    // UpdateEdit can show the editor again when the button is released.
    HideEdit();
    if (focusPolicy() != Qt::NoFocus || window() == this) {
        if (!hasFocus())
            setFocus(Qt::MouseFocusReason);
        // The focus may not have come to the grid although it was requested; the click then has no
        // effect, not even OnMouseDown.
        if (!IsActiveControl())
            return;
    }
    if (Button == Qt::LeftButton && ADouble)
        DblClick();
    else if (Button == Qt::LeftButton) {
        TGridState state;
        // The hit test fills the sizing fields directly; they are used only when the state is not
        // gsNormal.
        CalcSizingState(X, Y, state, FSizingIndex, FSizingPos, FSizingOfs);
        if (state != gsNormal) {
            FGridState = state;
            DrawSizingLine();
            return;
        }
        const TGridCoord cell = MouseCoord(X, Y);
        const QPoint pt(X, Y);
        if (cell.X < 0) {
            // Outside every cell: nothing.
        } else if (cell.X < GetFixedCols() && cell.Y >= FFixedRows) {
            bool canRowMoving = Has(FOptions, goRowMoving);
            if (OnRowTitleClick)
                OnRowTitleClick(this, cell.Y, canRowMoving);
            if (canRowMoving) {
                // Source and target start out equal, and MouseUp moves nothing while they are.
                // BeginRowDrag is handed both and can refuse the drag.
                FMoveIndex = cell.Y;
                FMovePos = cell.Y;
                if (BeginRowDrag(FMoveIndex, FMovePos, pt)) {
                    FGridState = gsRowMoving;
                    DrawMove();
                    // The timer keeps the drag scrolling while the mouse rests outside the cells
                    // and sends no more move events.
                    FTimer.start(TimerInterval, this);
                }
            }
        } else if (cell.Y < FFixedRows && cell.X >= GetFixedCols()) {
            bool canColMoving = Has(FOptions, goColMoving);
            if (OnColTitleClick)
                OnColTitleClick(this, cell.X, canColMoving);
            if (canColMoving) {
                FMoveIndex = cell.X;
                FMovePos = cell.X;
                if (BeginColumnDrag(FMoveIndex, FMovePos, pt)) {
                    FGridState = gsColMoving;
                    DrawMove();
                    FTimer.start(TimerInterval, this);
                }
            }
        } else if (cell.X < GetFixedCols() || cell.Y < FFixedRows) {
            // The fixed corner: nothing.
        } else if (Has(FOptions, goEditing)) {
            // The first click on a cell makes it current; only a click on the current cell
            // switches the editor on, if the cell can be edited.
            if (cell.X != Col() || cell.Y != Row()) {
                MoveColRow(cell.X, cell.Y, true, true);
                UpdateEdit();
            } else if (GetCellCanEdit(cell.X, cell.Y))
                ShowEditor();
            Click();
        } else {
            FGridState = gsSelecting;
            FTimer.start(TimerInterval, this);
            // With Shift the current cell stays and the selection is extended to the clicked one.
            if (Shift & Qt::ShiftModifier)
                MoveAnchor(cell);
            else
                MoveColRow(cell.X, cell.Y, true, true);
        }
    }
    try {
        if (OnMouseDown)
            OnMouseDown(this, Button, Shift, X, Y);
    } catch (const ECaException&) {
        // DrawMove switches the line on or off, so it is called only when the line is showing;
        // otherwise it would draw one here.
        if (FMoveLineShown)
            DrawMove();
    }
}

void TZephraBaseGrid::MoveAndScroll(int Mouse, int CellHit, const TGridAxisDrawInfo& Axis, TScrollBarKind ScrollBar,
                                    const QPoint& MousePt)
{
    // Nothing to do while the mouse is over the present target, or beyond the end at which the
    // target already stands. Leaving early also spares the line a needless redraw.
    if (CellHit == FMovePos || (FMovePos == Axis.FixedCellCount && Mouse < Axis.FixedBoundary)
        || (FMovePos == Axis.GridCellCount - 1 && Mouse > Axis.GridBoundary))
        return;
    // Takes away the line at the old target. The call at the end draws it at the new one, so
    // FMovePos must not change before this.
    DrawMove();
    if (Mouse < Axis.FixedBoundary) {
        if (FMovePos > Axis.FixedCellCount)
            ModifyScrollBar(ScrollBar, SB_LINEUP, 0);
        // The scroll may have changed the first cell, so the drawing data handed in is out of
        // date.
        const TGridDrawInfo info = CalcDrawInfo();
        CellHit = ScrollBar == SB_HORZ ? info.Horz.FirstGridCell : info.Vert.FirstGridCell;
    } else if (Mouse >= Axis.FullVisBoundary) {
        // The target first goes to the last fully visible cell, and scrolling starts only once it
        // is there. Each timer tick then goes one cell further.
        if (FMovePos == Axis.LastFullVisibleCell && FMovePos < Axis.GridCellCount - 1)
            ModifyScrollBar(ScrollBar, SB_LINEDOWN, 0);
        const TGridDrawInfo info = CalcDrawInfo();
        CellHit = ScrollBar == SB_HORZ ? info.Horz.LastFullVisibleCell : info.Vert.LastFullVisibleCell;
    } else if (CellHit < 0)
        CellHit = FMovePos;
    const bool accepted = ScrollBar == SB_HORZ ? CheckColumnDrag(FMoveIndex, CellHit, MousePt)
                                               : CheckRowDrag(FMoveIndex, CellHit, MousePt);
    // If the drag check refuses the cell, the target stays where it was and the line returns to
    // its old place.
    if (accepted)
        FMovePos = CellHit;
    DrawMove();
}

void TZephraBaseGrid::MouseMove(Qt::KeyboardModifiers Shift, int X, int Y)
{
    // Kept for DoTimer, which repeats the last position while the mouse is still.
    FLastMouse = QPoint(X, Y);
    const TGridDrawInfo info = CalcDrawInfo();
    switch (FGridState) {
    case gsSelecting:
    case gsColMoving:
    case gsRowMoving: {
        const TGridCoord cell = CalcCoordFromPoint(X, Y, info);
        // Up to the partly visible cell at the edge the mouse is followed directly; further out
        // only the timer moves the selection or the target.
        if (cell.X >= GetFixedCols() && cell.Y >= FFixedRows && cell.X <= info.Horz.LastFullVisibleCell + 1
            && cell.Y <= info.Vert.LastFullVisibleCell + 1) {
            if (FGridState == gsSelecting) {
                if (cell != FAnchor)
                    MoveAnchor(cell);
            } else if (FGridState == gsColMoving)
                MoveAndScroll(X, cell.X, info.Horz, SB_HORZ, QPoint(X, Y));
            else
                MoveAndScroll(Y, cell.Y, info.Vert, SB_VERT, QPoint(X, Y));
        }
        break;
    }
    case gsRowSizing:
    case gsColSizing:
        // The line has to be removed at the old position before FSizingPos changes, then drawn at
        // the new one.
        DrawSizingLine();
        FSizingPos = (FGridState == gsRowSizing ? Y : X) + FSizingOfs;
        DrawSizingLine();
        break;
    default:
        break;
    }
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
}

void TZephraBaseGrid::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    try {
        const QPoint pt(X, Y);
        switch (FGridState) {
        case gsSelecting:
            // Takes the release point into the selection before the drag ends.
            MouseMove(Shift, X, Y);
            FTimer.stop();
            UpdateEdit();
            Click();
            break;
        case gsRowSizing:
        case gsColSizing: {
            DrawSizingLine();
            const TGridDrawInfo info = CalcDrawInfo();
            const TGridAxisDrawInfo& axis = FGridState == gsColSizing ? info.Horz : info.Vert;
            // Adds up the cells before the sized one to find where it starts. With a boundary of
            // 20, one cell of 50 and lines of 1, the start is 71, and a line dropped at 150 gives
            // a size of 79.
            int start = axis.FixedBoundary;
            for (int i = axis.FirstGridCell; i < FSizingIndex; ++i)
                start += axis.GetExtent(i) + axis.EffectiveLineWidth;
            const int newSize = FSizingPos - start;
            // Dragging the line onto or before the start of the cell leaves its size unchanged.
            if (newSize > 1) {
                if (FGridState == gsColSizing)
                    SetColWidths(FSizingIndex, newSize);
                else
                    SetRowHeights(FSizingIndex, newSize);
            }
            break;
        }
        case gsColMoving:
        case gsRowMoving: {
            // The line goes away before the cells are rearranged, while it still matches what is
            // on the screen.
            DrawMove();
            FTimer.stop();
            const bool cols = FGridState == gsColMoving;
            const bool accepted = cols ? EndColumnDrag(FMoveIndex, FMovePos, pt) : EndRowDrag(FMoveIndex, FMovePos, pt);
            if (accepted && FMoveIndex != FMovePos) {
                if (cols)
                    MoveColumn(FMoveIndex, FMovePos);
                else
                    MoveRow(FMoveIndex, FMovePos);
            }
            UpdateEdit();
            break;
        }
        default:
            // After a plain click this brings back the editor that MouseDown hid, if editing is
            // still on.
            UpdateEdit();
            break;
        }
        if (OnMouseUp)
            OnMouseUp(this, Button, Shift, X, Y);
    } catch (...) {
        // The button is up, so the drag must be over even if a handler failed; a timer still
        // running stops itself in timerEvent.
        FGridState = gsNormal;
        throw;
    }
    FGridState = gsNormal;
}

// The wheel moves the current row, not just the view. Each event counts as one row whatever the
// size of the delta, and the movement stops at the first unfixed and the last row.
bool TZephraBaseGrid::DoMouseWheel(int ADelta)
{
    if (ADelta < 0) {
        if (Row() < GetRowCount() - 1)
            SetRow(Row() + 1);
    } else if (ADelta > 0) {
        if (Row() > FFixedRows)
            SetRow(Row() - 1);
    }
    return true;
}

// Drops a drag without applying it: the line is removed, but no size is set and no row or column
// is moved.
void TZephraBaseGrid::CancelMode()
{
    switch (FGridState) {
    case gsSelecting:
        FTimer.stop();
        break;
    case gsRowSizing:
    case gsColSizing:
        DrawSizingLine();
        break;
    case gsRowMoving:
    case gsColMoving:
        DrawMove();
        FTimer.stop();
        break;
    default:
        break;
    }
    FGridState = gsNormal;
}

void TZephraBaseGrid::TimedScroll(TGridScrollDirection Direction)
{
    // Each tick moves the free corner by at most one cell per axis, so two directions together run
    // diagonally. The scrolling itself comes from MoveAnchor, which brings the new corner into
    // view.
    TGridCoord newAnchor = FAnchor;
    if ((Direction & sdLeft) && newAnchor.X > GetFixedCols())
        --newAnchor.X;
    if ((Direction & sdRight) && newAnchor.X < GetColCount() - 1)
        ++newAnchor.X;
    if ((Direction & sdUp) && newAnchor.Y > FFixedRows)
        --newAnchor.Y;
    if ((Direction & sdDown) && newAnchor.Y < GetRowCount() - 1)
        ++newAnchor.Y;
    if (newAnchor != FAnchor)
        MoveAnchor(newAnchor);
}

void TZephraBaseGrid::DoTimer()
{
    const TGridDrawInfo info = CalcDrawInfo();
    const QPoint pt = FLastMouse;
    const TGridCoord cell = CalcCoordFromPoint(pt.x(), pt.y(), info);
    switch (FGridState) {
    case gsColMoving:
        MoveAndScroll(pt.x(), cell.X, info.Horz, SB_HORZ, pt);
        break;
    case gsRowMoving:
        MoveAndScroll(pt.y(), cell.Y, info.Vert, SB_VERT, pt);
        break;
    case gsSelecting: {
        // A mouse between the two boundaries of an axis adds no direction, so holding it inside
        // the cells scrolls nothing.
        TGridScrollDirection direction = 0;
        if (pt.x() < info.Horz.FixedBoundary)
            direction |= sdLeft;
        else if (pt.x() > info.Horz.FullVisBoundary)
            direction |= sdRight;
        if (pt.y() < info.Vert.FixedBoundary)
            direction |= sdUp;
        else if (pt.y() > info.Vert.FullVisBoundary)
            direction |= sdDown;
        if (direction)
            TimedScroll(direction);
        break;
    }
    default:
        break;
    }
}

void TZephraBaseGrid::timerEvent(QTimerEvent* AEvent)
{
    // The base view has timers of its own, which must still reach it.
    if (AEvent->timerId() != FTimer.timerId()) {
        QTableView::timerEvent(AEvent);
        return;
    }
    // A tick that arrives after the drag has ended switches the timer off.
    if (FGridState == gsSelecting || FGridState == gsRowMoving || FGridState == gsColMoving)
        Guarded([this] { DoTimer(); });
    else
        FTimer.stop();
}

void TZephraBaseGrid::mousePressEvent(QMouseEvent* AEvent)
{
    if (!FOwnLayout) {
        QTableView::mousePressEvent(AEvent);
        return;
    }
    const QPoint pos = AEvent->position().toPoint();
    FLastMouse = pos;
    // The lower limit of 1 keeps FClickTime different from 0 even when the event carries no time.
    if (AEvent->button() == Qt::LeftButton)
        FClickTime = qMax<quint64>(1, AEvent->timestamp());
    Guarded([&] { MouseDown(AEvent->button(), AEvent->modifiers(), pos.x(), pos.y(), false); });
}

// Qt sends this event in place of the second press, so it goes through MouseDown as well.
void TZephraBaseGrid::mouseDoubleClickEvent(QMouseEvent* AEvent)
{
    if (!FOwnLayout) {
        QTableView::mouseDoubleClickEvent(AEvent);
        return;
    }
    const QPoint pos = AEvent->position().toPoint();
    Guarded([&] { MouseDown(AEvent->button(), AEvent->modifiers(), pos.x(), pos.y(), true); });
}

void TZephraBaseGrid::mouseMoveEvent(QMouseEvent* AEvent)
{
    if (!FOwnLayout) {
        QTableView::mouseMoveEvent(AEvent);
        return;
    }
    const QPoint pos = AEvent->position().toPoint();
    FHitTest = pos;
    Guarded([&] { MouseMove(AEvent->modifiers(), pos.x(), pos.y()); });
    // The state is read after MouseMove. During a sizing drag it keeps the sizing cursor even away
    // from the line; only an idle grid is tested for a line under the mouse.
    TGridState state = FGridState;
    if (state == gsNormal) {
        int index;
        int sizingPos;
        int sizingOfs;
        CalcSizingState(FHitTest.x(), FHitTest.y(), state, index, sizingPos, sizingOfs);
    }
    if (state == gsRowSizing)
        viewport()->setCursor(Qt::SplitVCursor);
    else if (state == gsColSizing)
        viewport()->setCursor(Qt::SplitHCursor);
    else
        viewport()->unsetCursor();
}

void TZephraBaseGrid::mouseReleaseEvent(QMouseEvent* AEvent)
{
    if (!FOwnLayout) {
        QTableView::mouseReleaseEvent(AEvent);
        return;
    }
    const QPoint pos = AEvent->position().toPoint();
    Guarded([&] { MouseUp(AEvent->button(), AEvent->modifiers(), pos.x(), pos.y()); });
}

void TZephraBaseGrid::wheelEvent(QWheelEvent* AEvent)
{
    if (!FOwnLayout) {
        QTableView::wheelEvent(AEvent);
        return;
    }
    const int delta = AEvent->angleDelta().y();
    Guarded([&] { DoMouseWheel(delta); });
    // Accepting the event keeps it from going on to a parent that would scroll as well.
    AEvent->accept();
}

// --- focus and window events ---------------------------------------------------------------------

void TZephraBaseGrid::GridLeft(QWidget* ANewFocus, Qt::FocusReason AReason)
{
    // Another application took the focus: the editor stays as it is.
    if (AReason == Qt::ActiveWindowFocusReason || !ANewFocus)
        return;
    // Moving between the grid and its editor does not count as leaving.
    if (ANewFocus == this || (FInplaceEdit && ANewFocus == FInplaceEdit.get()))
        return;
    // HideEdit keeps FEditorMode, so an editor that is always shown returns with the focus. In the
    // other case editing ends here. Both store the text.
    Guarded([this] {
        if (Has(FOptions, goAlwaysShowEditor))
            HideEdit();
        else
            HideEditor();
    });
}

void TZephraBaseGrid::focusInEvent(QFocusEvent* AEvent)
{
    if (!FOwnLayout) {
        QTableView::focusInEvent(AEvent);
        return;
    }
    // Goes straight to the scroll area, past the item view's own reaction to the focus.
    QAbstractScrollArea::focusInEvent(AEvent);
    // The flag counts for one focus change only. When the focus comes back from the editor,
    // UpdateEdit is left out, so the editor is not put up again.
    const bool fromEditor = FFocusFromEditor;
    FFocusFromEditor = false;
    if (!fromEditor) {
        InvalidateRect(Selection());
        Guarded([this] { UpdateEdit(); });
    }
}

void TZephraBaseGrid::focusOutEvent(QFocusEvent* AEvent)
{
    if (!FOwnLayout) {
        QTableView::focusOutEvent(AEvent);
        return;
    }
    QAbstractScrollArea::focusOutEvent(AEvent);
    // Losing the focus in the middle of a drag ends it, as a cancel does.
    if (FGridState != gsNormal && AEvent->reason() != Qt::ActiveWindowFocusReason)
        CancelMode();
    // Qt has already set the new focus widget when this event arrives, so it shows where the focus
    // went.
    GridLeft(QApplication::focusWidget(), AEvent->reason());
    InvalidateRect(Selection());
}

void TZephraBaseGrid::resizeEvent(QResizeEvent* AEvent)
{
    QTableView::resizeEvent(AEvent);
    if (FOwnLayout)
        Guarded([this] { UpdateScrollRange(); });
}

void TZephraBaseGrid::showEvent(QShowEvent* AEvent)
{
    // UpdateScrollRange does nothing while the grid is hidden, so changes made until then take
    // effect here.
    QTableView::showEvent(AEvent);
    if (FOwnLayout)
        Guarded([this] { UpdateScrollRange(); });
}

void TZephraBaseGrid::changeEvent(QEvent* AEvent)
{
    QTableView::changeEvent(AEvent);
    // The editor was given its font when it was created, so a later change is passed on to it.
    if (AEvent->type() == QEvent::FontChange && FInplaceEdit)
        FInplaceEdit->setFont(font());
}
