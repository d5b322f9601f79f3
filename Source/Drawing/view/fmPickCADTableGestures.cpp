// The mouse on the table dialogs' grid (a left drag down a work column fills it, a title click
// selects a column, ticked rows and selected cells never stand together) and the colours that
// show it.
#include "Drawing/view/fmPickCADTableDialog.h"
#include "BusiModel/expressions/unCaColorList.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTableWidget>

// Data row r stands at grid row r + 1, its tick in grid column 1. A row without a tick item is
// passed over.
void TCaPickTableDialog::ClearRowMarks()
{
    for (int r = 0; r < DataRowCount(); ++r)
        if (QTableWidgetItem* tick = FGrid->item(r + 1, 1); tick && tick->checkState() != Qt::Unchecked)
            tick->setCheckState(Qt::Unchecked);
}

// FCoord holds the grid cell where the left press fell, x as column and y as row. The answer
// counts from the first work column: if GridColumn(0) were 2, a press in grid column 4 gives 2.
// The title row, the columns before the work columns and the resting value (-1, -1) all give -1,
// meaning no drag.
int TCaPickTableDialog::DragColumn() const
{
    const int col = FCoord.x() - GridColumn(0);
    return FCoord.y() >= 1 && FCoord.y() <= DataRowCount() && col >= 0 && col < WorkColCount() ? col : -1;
}

bool TCaPickTableDialog::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    QHeaderView* header = FGrid->horizontalHeader();
    if (AWatched == header->viewport() && AEvent->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(AEvent);
        // A title 80 wide starting at 100 takes clicks from x = 104 to 176; nearer either edge the
        // header keeps the press for resizing.
        const int x = mouse->position().toPoint().x();
        const int col = header->logicalIndexAt(x);
        const int left = header->sectionViewportPosition(col);
        // A press near a title's edge sizes the column, as ever.
        if (mouse->button() != Qt::LeftButton || col < 0 || x - left < 4 || left + header->sectionSize(col) - x < 4)
            return QDialog::eventFilter(AWatched, AEvent);
        TitleClicked(col, mouse->modifiers());
        // Swallowed, so the header does not add its own handling of the press to the selection
        // just made.
        return true;
    }
    if (AWatched != FGrid->viewport())
        return QDialog::eventFilter(AWatched, AEvent);
    // Gives (column, row) in grid terms, or (-1, -1) where no cell lies under the pointer.
    const auto cellAt = [this](const QPoint& APos) {
        const QModelIndex index = FGrid->indexAt(APos);
        return index.isValid() ? QPoint(index.column(), index.row()) : QPoint(-1, -1);
    };
    switch (AEvent->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends a double click in place of the second press, so it has to start a drag as well.
    // Neither is swallowed: the grid handles the press after the marks are cleared.
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(AEvent);
        if (mouse->button() == Qt::LeftButton)
            GridMousePress(cellAt(mouse->position().toPoint()), cellAt(mouse->position().toPoint()).x() == 1);
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(AEvent);
        // Moves are taken over only when the press fell on a work cell; otherwise the grid goes on
        // handling them.
        if ((mouse->buttons() & Qt::LeftButton) && DragColumn() >= 0) {
            GridMouseMove(cellAt(mouse->position().toPoint()));
            return true;   // the drag's own selection, not the grid's
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(AEvent);
        if (mouse->button() == Qt::LeftButton) {
            GridMouseRelease(cellAt(mouse->position().toPoint()), mouse->modifiers());
            // Queued, so it runs after the grid has dealt with this release; with the dialog as
            // context, the call is dropped if the dialog is destroyed first.
            QMetaObject::invokeMethod(this, [this] { AfterLeftRelease(); }, Qt::QueuedConnection);
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

// Starts a possible drag and clears the old marks. The pressed row's tick is spared because
// clearing it here would let the box's own toggle tick it again. A press outside the cells clears
// every tick.
void TCaPickTableDialog::GridMousePress(const QPoint& ACell, bool ATickCell)
{
    FCoord = ACell;
    // A press on a tick leaves that row's tick to the box itself.
    for (int r = 0; r < DataRowCount(); ++r)
        if (!(ATickCell && r + 1 == ACell.y()))
            if (QTableWidgetItem* tick = FGrid->item(r + 1, 1); tick && tick->checkState() != Qt::Unchecked)
                tick->setCheckState(Qt::Unchecked);
    FGrid->clearSelection();
}

void TCaPickTableDialog::GridMouseMove(const QPoint& ACell)
{
    const int col = DragColumn();
    // The range is rebuilt on each move, so dragging back shrinks it, and leaving the start column
    // or the data rows leaves nothing selected.
    FGrid->clearSelection();
    if (ACell.x() != FCoord.x() || ACell.y() < 1 || ACell.y() > DataRowCount())
        return;
    ClearRowMarks();
    // Dragging upwards works too: a start at row 5 with the pointer at row 3 selects rows 3 to 5.
    const int top = std::min(FCoord.y(), ACell.y()), bottom = std::max(FCoord.y(), ACell.y());
    const QModelIndex from = FGrid->model()->index(top, GridColumn(col));
    const QModelIndex to = FGrid->model()->index(bottom, GridColumn(col));
    FGrid->selectionModel()->select(QItemSelection(from, to), QItemSelectionModel::Select);
}

void TCaPickTableDialog::GridMouseRelease(const QPoint& ACell, Qt::KeyboardModifiers AKeys)
{
    // Read before FCoord is reset, as DragColumn works from FCoord. The reset comes ahead of the
    // tests so that the drag ends whatever they decide.
    const int col = DragColumn();
    const QPoint start = FCoord;
    FCoord = {-1, -1};
    // A release in the starting row is a plain click and fills nothing.
    if (col < 0 || ACell.x() != start.x() || ACell.y() < 1 || ACell.y() > DataRowCount() || ACell.y() == start.y())
        return;
    // Rows go out as zero-based data rows, start first, so an upward drag from grid row 5 to 3
    // passes 4 and 2.
    DragFilled(start.y() - 1, ACell.y() - 1, col, AKeys);
    ClearRowMarks();
    FGrid->clearSelection();
    FGrid->viewport()->update();
}

// Ctrl adds the column to those already selected; without it the column replaces them. Ctrl on a
// selected column leaves it selected, since Select does not toggle.
void TCaPickTableDialog::TitleClicked(int AGridCol, Qt::KeyboardModifiers AKeys)
{
    ClearRowMarks();
    if (!(AKeys & Qt::ControlModifier) || AGridCol == 0)
        FGrid->clearSelection();
    // The number column is no column to select.
    if (AGridCol == 0 || FGrid->rowCount() == 0)
        return;
    const QModelIndex top = FGrid->model()->index(0, AGridCol);
    const QModelIndex bottom = FGrid->model()->index(FGrid->rowCount() - 1, AGridCol);
    FGrid->selectionModel()->select(QItemSelection(top, bottom), QItemSelectionModel::Select);
}

// The current cell outranks a ticked row or a selection. Grid row 0 has no data row, hence the
// guard before IsTicked. An empty code means the cell keeps its own colours.
QString TCaPickTableDialog::CellColorCode(const QModelIndex& AIndex) const
{
    if (!AIndex.isValid())
        return QString();
    if (AIndex == FGrid->currentIndex())
        return QStringLiteral("CurCell");
    if ((AIndex.row() >= 1 && IsTicked(AIndex.row() - 1)) || FGrid->selectionModel()->isSelected(AIndex))
        return QStringLiteral("selected");
    return QString();
}

void TCaPickTableDialog::CellColors(const QModelIndex& AIndex, QFont& AFont, QColor& AFontColor,
                                    QColor& ABackground) const
{
    const QString code = CellColorCode(AIndex);
    if (!code.isEmpty())
        ApplyColorRuleCode(code, AFont, AFontColor, ABackground);
}

void TCaPickTableDialog::PaintTitles()
{
    if (!ColorRuleList)
        return;
    const QList<int> selected = SelectedWorkColumns();
    const QHeaderView* header = FGrid->horizontalHeader();
    for (int c = 0; c < FGrid->columnCount(); ++c) {
        QTableWidgetItem* title = FGrid->horizontalHeaderItem(c);
        if (!title)
            continue;
        // Each title starts again from the header's own font and palette, so one no longer
        // selected does not keep its former look.
        QFont font = header->font();
        QColor color = header->palette().color(QPalette::ButtonText);
        QColor background = header->palette().color(QPalette::Button);
        const bool chosen = c >= GridColumn(0) && selected.contains(c - GridColumn(0));
        ApplyColorRuleCode(chosen ? QStringLiteral("selected") : QStringLiteral("caption"), font, color, background);
        title->setFont(font);
        title->setForeground(color);
        title->setBackground(background);
    }
}

void TPickTableCellDelegate::initStyleOption(QStyleOptionViewItem* AOption, const QModelIndex& AIndex) const
{
    // The base call must come first: it fills the option from the model, and the rule's colours
    // are then laid over that.
    QStyledItemDelegate::initStyleOption(AOption, AIndex);
    if (!ColorRuleList || FPickForm->CellColorCode(AIndex).isEmpty())
        return;
    QFont font = AOption->font;
    QColor color = AOption->palette.color(QPalette::Text);
    QColor background =
        AOption->backgroundBrush.style() != Qt::NoBrush ? AOption->backgroundBrush.color() : QColor(Qt::white);
    FPickForm->CellColors(AIndex, font, color, background);
    AOption->font = font;
    // The metrics must follow the font, or text would be measured and elided with the old one.
    AOption->fontMetrics = QFontMetrics(font);
    AOption->palette.setColor(QPalette::Text, color);
    AOption->backgroundBrush = QBrush(background);
    // The rule's colours, not the style's selection or focus tint, show the cell chosen.
    AOption->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
}
