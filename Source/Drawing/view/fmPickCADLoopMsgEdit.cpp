// The system-number table's row, column and cell edits before its loops are made.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Drawing/view/fmPickCADLoopMsg.h"
#include "Drawing/view/fmSplitDelimiter.h"
#include <QItemSelectionModel>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>

namespace {

void Inform(const QString& AText) { MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

bool Ask(const QString& AText) { return MessageDlg(AText, mtConfirmation, MsgDlgButtons({mbYes, mbNo})) == mrYes; }

// Cuts a laying text such as "SC(pipe)" down to "SC". A text without a parenthesis comes back
// whole, and one that begins with it comes back empty.
QString BeforeParenthesis(const QString& AText)
{
    const qsizetype open = AText.indexOf(QLatin1Char('('));
    return open < 0 ? AText : AText.left(open);
}

} // namespace

// Brings the grid into line after FTable has gained or lost rows or columns. The related-set
// column stands after the work columns, so its place moves with WorkColCount and is worked out
// afresh here.
void TfrmPickCADLoopMsg::Regrid()
{
    // Held over the whole fill. ShowRelated puts the flag back to the value it found, so the calls
    // below do not drop it early.
    FShowingRelated = true;
    FillGrid({}, {QStringLiteral("RelatedCompSetName")});
    auto* related = new QTableWidgetItem(QStringLiteral("关联构件类"));
    related->setFlags(related->flags() & ~Qt::ItemIsEditable);
    FGrid->setItem(0, GridColumn(WorkColCount()), related);
    FGrid->setColumnWidth(GridColumn(WorkColCount()), 100);
    for (int r = 0; r < DataRowCount(); ++r)
        ShowRelated(r);
    FShowingRelated = false;
    UpdateDeleteButton();
}

// Columns before GridColumn(0) and the related-set column both give -1, so callers use the result
// as a test for a work column.
int TfrmPickCADLoopMsg::CurrentWorkCol() const
{
    const int c = FGrid->currentColumn() - GridColumn(0);
    return c >= 0 && c < WorkColCount() ? c : -1;
}

bool TfrmPickCADLoopMsg::IsLayCol(int AWorkCol) const { return LayList(AWorkCol) != nullptr; }

QList<int> TfrmPickCADLoopMsg::RowsToDelete() const
{
    QList<int> rows;
    const QItemSelectionModel* selection = FGrid->selectionModel();
    // Grid row 0 holds the roles, hence the r + 1. The list comes out ascending and without
    // repeats, which actDeleteRow relies on.
    for (int r = 0; r < DataRowCount(); ++r)
        if (IsTicked(r) || selection->isRowSelected(r + 1, QModelIndex()))
            rows << r;
    return rows;
}

bool TfrmPickCADLoopMsg::CanDeleteRows() const
{
    if (!RowsToDelete().isEmpty())
        return true;
    return SelectedWorkColumns().isEmpty() && FGrid->currentRow() >= 1 && FGrid->currentRow() <= DataRowCount();
}

bool TfrmPickCADLoopMsg::CanDeleteCols() const
{
    if (!SelectedWorkColumns().isEmpty())
        return true;
    return RowsToDelete().isEmpty() && CurrentWorkCol() >= 0 && FGrid->selectionModel()->selectedRows().isEmpty();
}

void TfrmPickCADLoopMsg::UpdateDeleteButton()
{
    const bool rows = CanDeleteRows();
    const bool cols = CanDeleteCols();
    btnDelRowCols->setToolTip(cols && !rows   ? QStringLiteral("删除列")
                              : rows && !cols ? QStringLiteral("删除行")
                                              : QStringLiteral("删除行/列"));
    // Exactly one kind of deletion must be possible. A lone current cell in a data row and a work
    // column allows both, so the button is off; the same column in the role row allows just the
    // column, and the button is on.
    btnDelRowCols->setEnabled(rows != cols);
}

void TfrmPickCADLoopMsg::actDeleteRow()
{
    if (!Ask(QStringLiteral("是否删除当前所选中的行？")))
        return;
    QList<int> rows = RowsToDelete();
    if (rows.isEmpty() && FGrid->currentRow() >= 1 && FGrid->currentRow() <= DataRowCount())
        rows << FGrid->currentRow() - 1;
    if (rows.isEmpty()) {
        Inform(QStringLiteral("请选中要删除的行！"));
        return;
    }
    // Removed from the highest index down: with rows 1 and 3, taking out 1 first would turn 3 into
    // 2.
    for (int k = int(rows.size()); k-- > 0;)
        FTable.RemoveRow(rows[k]);
    Regrid();
    GoToRoleRow();
}

void TfrmPickCADLoopMsg::ActDelCols()
{
    if (!Ask(QStringLiteral("是否删除当前所选中的列？")))
        return;
    QList<int> cols = SelectedWorkColumns();
    if (cols.isEmpty() && CurrentWorkCol() >= 0)
        cols << CurrentWorkCol();
    // Backwards for the same reason as the rows, which needs SelectedWorkColumns to give ascending
    // indexes.
    for (int k = int(cols.size()); k-- > 0;)
        FTable.RemoveColumn(cols[k]);
    Regrid();
}

// The new column goes in front of the selected one or, failing that, the current one. Standing on
// the related-set column gives WorkColCount, which appends. With several columns selected, the
// position stays -1 and nothing happens.
void TfrmPickCADLoopMsg::actNewCols()
{
    const QList<int> cols = SelectedWorkColumns();
    int at = -1;
    if (cols.size() == 1)
        at = cols.first();
    else if (cols.isEmpty() && CurrentWorkCol() >= 0)
        at = CurrentWorkCol();
    else if (cols.isEmpty() && FGrid->currentColumn() == GridColumn(WorkColCount()))
        at = WorkColCount();
    if (at < 0)
        return;
    FTable.InsertColumn(at);
    Regrid();
    GoToRoleRow();
}

// Merges two neighbouring columns into the left one and removes the right one. "WL1" and "BV"
// become "WL1 BV"; a blank left cell takes the right text without a leading space, and a blank
// right cell changes nothing.
void TfrmPickCADLoopMsg::actMergerCols()
{
    const QList<int> cols = SelectedWorkColumns();
    if (cols.size() != 2 || cols[1] != cols[0] + 1 || !Ask(QStringLiteral("是否合并当前所选中的列？")))
        return;
    for (int r = 0; r < FTable.DataRowCount(); ++r) {
        const QString first = FTable.Cell(r, cols[0]), second = FTable.Cell(r, cols[1]);
        if (first.trimmed().isEmpty())
            FTable.SetCell(r, cols[0], second);
        else if (!second.trimmed().isEmpty())
            FTable.SetCell(r, cols[0], first + QLatin1Char(' ') + second);
    }
    FTable.RemoveColumn(cols[1]);
    Regrid();
}

void TfrmPickCADLoopMsg::actSplitCols()
{
    const QList<int> cols = SelectedWorkColumns();
    if (cols.size() != 1)
        return;
    TfrmSplitDelimiter ask(this);
    if (ask.exec() != QDialog::Accepted)
        return;
    const QString separator = ask.Delimiter();
    const int col = cols.first();
    QList<QStringList> parts;
    // A text without the separator splits into one part, so a value still at 1 after the loop
    // means that no cell can be split.
    qsizetype most = 1;
    for (int r = 0; r < FTable.DataRowCount(); ++r) {
        parts << FTable.Cell(r, col).split(separator);
        most = std::max(most, parts.last().size());
    }
    if (most == 1) {
        Inform(QStringLiteral("本列不包含分隔符“") + separator + QStringLiteral("”，无法拆分！"));
        return;
    }
    // The new columns push the old one to the right. With col 2 and most 3, columns 2 to 4 are new
    // and the old one stands at 5, where it is removed below. The texts were split beforehand,
    // because col no longer points at them from here on.
    for (qsizetype j = 0; j < most; ++j)
        FTable.InsertColumn(col + int(j));
    for (int r = 0; r < FTable.DataRowCount(); ++r)
        for (qsizetype j = 0; j < parts[r].size(); ++j)
            FTable.SetCell(r, col + int(j), parts[r][j]);
    FTable.RemoveColumn(col + int(most));
    Regrid();
    GoToRoleRow();
}

void TfrmPickCADLoopMsg::actCopyCell()
{
    const int row = FGrid->currentRow() - 1;
    const int related = GridColumn(WorkColCount());
    const int col = FGrid->currentColumn();
    if (row < 0 || row >= DataRowCount() || (CurrentWorkCol() < 0 && col != related))
        return;
    CopyData = std::make_unique<TMyCopyData>();
    // The header text is kept so that actPasteCell can refuse a column with a different heading.
    CopyData->FieldName = FGrid->horizontalHeaderItem(col)->text();
    if (CurrentWorkCol() >= 0)
        CopyData->Text = ShownText(row, CurrentWorkCol());
    else
        CopyData->Text = FGrid->item(row + 1, col) ? FGrid->item(row + 1, col)->text() : QString();
    if (col == related && RelatedCompSet(row)) {
        // A separate copy, so what was copied stays usable after the row's own set is edited,
        // replaced or deleted.
        CopyData->Obj = std::make_unique<TCaComponentSet>();
        CopyData->Obj->SetOwner(RelatedCompSet(row)->GetOwner());
        CopyData->Obj->Assign(RelatedCompSet(row));
    }
}

void TfrmPickCADLoopMsg::actPasteCell()
{
    const int row = FGrid->currentRow() - 1;
    const int col = FGrid->currentColumn();
    if (!CopyData || row < 0 || row >= DataRowCount() || col < 0
        || FGrid->horizontalHeaderItem(col)->text() != CopyData->FieldName)
        return;
    if (col == GridColumn(WorkColCount())) {
        if (CopyData->Obj) {
            // SetRelatedCompSet hands its set over to the row, so each paste makes a fresh copy
            // and CopyData keeps its own for the next one.
            auto copy = std::make_unique<TCaComponentSet>();
            copy->SetOwner(CopyData->Obj->GetOwner());
            copy->Assign(CopyData->Obj.get());
            SetRelatedCompSet(row, std::move(copy));
        }
        return;
    }
    const int workCol = CurrentWorkCol();
    // Text copied from a laying column carries the description, so it is cut back to the code
    // before it is stored.
    if (workCol >= 0)
        SetCellText(row, workCol, IsLayCol(workCol) ? BeforeParenthesis(CopyData->Text) : CopyData->Text);
}

// Without Ctrl the start cell's text fills the range in either direction. With Ctrl the number at
// its end counts up, and just downwards: for an upward drag the last loop does not run.
void TfrmPickCADLoopMsg::DragFilled(int AStartRow, int AEndRow, int AWorkCol, Qt::KeyboardModifiers AKeys)
{
    QString text = ShownText(AStartRow, AWorkCol);
    if (IsLayCol(AWorkCol))
        text = BeforeParenthesis(text);
    if (!(AKeys & Qt::ControlModifier)) {
        for (int r = std::min(AStartRow, AEndRow); r <= std::max(AStartRow, AEndRow); ++r)
            SetCellText(r, AWorkCol, text);
        return;
    }
    qsizetype digits = text.size();
    while (digits > 0 && text[digits - 1] >= QLatin1Char('0') && text[digits - 1] <= QLatin1Char('9'))
        --digits;
    const QString prefix = text.left(digits);
    // "WL9" splits into "WL" and 9, so the next rows get "WL10" and "WL11". A text without digits
    // at its end counts from 0: "A" is followed by "A1".
    const qulonglong number = digits < text.size() ? text.mid(digits).toULongLong() : 0;
    for (int r = AStartRow + 1; r <= AEndRow; ++r)
        SetCellText(r, AWorkCol, prefix + QString::number(number + qulonglong(r - AStartRow)));
}
