// The mouse on the table dialogs' grid: a left drag down a work column fills it, a title
// click selects a column, and ticked rows and selected cells never stand together.
#include "Drawing/view/fmPickCADTableDialog.h"
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTableWidget>

void TCaPickTableDialog::ClearRowMarks()
{
    for (int r = 0; r < DataRowCount(); ++r)
        if (QTableWidgetItem* tick = FGrid->item(r + 1, 1); tick && tick->checkState() != Qt::Unchecked)
            tick->setCheckState(Qt::Unchecked);
}

int TCaPickTableDialog::DragColumn() const
{
    const int col = FCoord.x() - GridColumn(0);
    return FCoord.y() >= 1 && FCoord.y() <= DataRowCount() && col >= 0 && col < WorkColCount() ? col : -1;
}

bool TCaPickTableDialog::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched != FGrid->viewport())
        return QDialog::eventFilter(AWatched, AEvent);
    const auto cellAt = [this](const QPoint& APos) {
        const QModelIndex index = FGrid->indexAt(APos);
        return index.isValid() ? QPoint(index.column(), index.row()) : QPoint(-1, -1);
    };
    switch (AEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(AEvent);
        if (mouse->button() == Qt::LeftButton)
            GridMousePress(cellAt(mouse->position().toPoint()), cellAt(mouse->position().toPoint()).x() == 1);
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(AEvent);
        if ((mouse->buttons() & Qt::LeftButton) && DragColumn() >= 0) {
            GridMouseMove(cellAt(mouse->position().toPoint()));
            return true;   // the drag's own selection, not the grid's
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(AEvent);
        if (mouse->button() == Qt::LeftButton)
            GridMouseRelease(cellAt(mouse->position().toPoint()), mouse->modifiers());
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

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
    FGrid->clearSelection();
    if (ACell.x() != FCoord.x() || ACell.y() < 1 || ACell.y() > DataRowCount())
        return;
    ClearRowMarks();
    const int top = std::min(FCoord.y(), ACell.y()), bottom = std::max(FCoord.y(), ACell.y());
    const QModelIndex from = FGrid->model()->index(top, GridColumn(col));
    const QModelIndex to = FGrid->model()->index(bottom, GridColumn(col));
    FGrid->selectionModel()->select(QItemSelection(from, to), QItemSelectionModel::Select);
}

void TCaPickTableDialog::GridMouseRelease(const QPoint& ACell, Qt::KeyboardModifiers AKeys)
{
    const int col = DragColumn();
    const QPoint start = FCoord;
    FCoord = {-1, -1};
    if (col < 0 || ACell.x() != start.x() || ACell.y() < 1 || ACell.y() > DataRowCount() || ACell.y() == start.y())
        return;
    DragFilled(start.y() - 1, ACell.y() - 1, col, AKeys);
    ClearRowMarks();
    FGrid->clearSelection();
    FGrid->viewport()->update();
}

void TCaPickTableDialog::TitleClicked(int AGridCol)
{
    ClearRowMarks();
    // The grid selects the column itself (Ctrl adds it to the columns selected); the number
    // column is no column to select.
    if (AGridCol == 0)
        QMetaObject::invokeMethod(FGrid, [this] { FGrid->clearSelection(); }, Qt::QueuedConnection);
}
