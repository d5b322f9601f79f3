/*
 * Keeps a table in a work table and shows it in a Qt grid, with the work table as the master copy.
 * Build fills the work table, then FillGrid rebuilds the grid from it; typed cells and picked
 * roles flow back through CellChanged and the role boxes, where derived dialogs can refuse them.
 * Row 0 is the role row on both sides, so data row n is row n + 1 in each. FFilling marks writes
 * made by the code itself, so that they are not taken for the user's edits.
 */
#include "Drawing/view/fmPickCADTableDialog.h"
#include "Drawing/recognition/unCaCADMainEquipmentMsg.h"
#include "Drawing/recognition/unCaWorkTable.h"
#include <QComboBox>
#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QToolButton>

namespace {
// Has to be one of the roles given to the constructor: a box that is not editable can only be set
// to a text in its list.
const QString GNone = QStringLiteral("空");
}

TPickWorkTable::TPickWorkTable() : FCols(std::make_unique<TCaWorkColList>()), FRows(std::make_unique<TCaWorkRowList>()) { }

// Goes through Clear so that each row lets go of its related set before the lists are destroyed.
TPickWorkTable::~TPickWorkTable() { Clear(); }

int TPickWorkTable::ColCount() const { return FCols->Count(); }

QStringList TPickWorkTable::ColNames() const
{
    QStringList names;
    for (int c = 0; c < FCols->Count(); ++c)
        names << FCols->Col(c)->FieldName;
    return names;
}

// The role row is not counted, and a table without any rows gives 0, not -1.
int TPickWorkTable::DataRowCount() const { return std::max(0, FRows->Count() - 1); }

TCaWorkRow* TPickWorkTable::DataRow(int ADataRow) const
{
    return ADataRow >= 0 && ADataRow < DataRowCount() ? FRows->Row(ADataRow + 1) : nullptr;
}

QString TPickWorkTable::Role(int AWorkCol) const
{
    return FRows->Count() > 0 ? FRows->Row(0)->WorkCellList()->GetCellValue(AWorkCol) : QString();
}

void TPickWorkTable::SetRole(int AWorkCol, const QString& ARole)
{
    if (FRows->Count() > 0 && AWorkCol >= 0 && AWorkCol < ColCount())
        FRows->Row(0)->WorkCellList()->SetCellValue(AWorkCol, ARole);
}

// A position outside the table reads as empty text, so a caller cannot tell it from an empty cell.
QString TPickWorkTable::Cell(int ADataRow, int AWorkCol) const
{
    const TCaWorkRow* row = DataRow(ADataRow);
    return row && AWorkCol >= 0 && AWorkCol < ColCount() ? row->WorkCellList()->GetCellValue(AWorkCol) : QString();
}

void TPickWorkTable::SetCell(int ADataRow, int AWorkCol, const QString& AText)
{
    if (TCaWorkRow* row = DataRow(ADataRow); row && AWorkCol >= 0 && AWorkCol < ColCount())
        row->WorkCellList()->SetCellValue(AWorkCol, AText);
}

QString TPickWorkTable::NextColName() const { return FCols->NextFreeName(); }

void TPickWorkTable::InsertColumn(int AAt) { AddWorkColumn(*FCols, *FRows, AAt); }

void TPickWorkTable::RemoveColumn(int AAt)
{
    if (AAt < 0 || AAt >= ColCount())
        return;
    // Holds its own copy of the name, because both the rows and the column list are cleared by
    // name.
    const QStringList names{FCols->Col(AAt)->FieldName};
    FRows->DelFields(&names);
    FCols->ClearColsByFieldNameList(names);
}

void TPickWorkTable::CopyRow(int ADataRow)
{
    const TCaWorkRow* from = DataRow(ADataRow);
    if (!from)
        return;
    auto copy = std::make_unique<TCaWorkRow>();
    copy->SetOwner(FRows.get());
    copy->Assign(from);
    // ADataRow + 1 is the source's own place in the list, so the copy takes it and the source
    // moves down. Copying data row 2 puts the copy at list row 3 and the source at 4, which is
    // data row 3.
    FRows->Insert(ADataRow + 1, std::move(copy));
}

void TPickWorkTable::RemoveRow(int ADataRow)
{
    if (TCaWorkRow* row = DataRow(ADataRow)) {
        // Done while the row still exists; after the delete there is nothing left to reach the set
        // through.
        row->SetRelatedCompSet(nullptr);
        FRows->Delete(ADataRow + 1);
    }
}

void TPickWorkTable::Clear()
{
    for (int r = 0; r < FRows->Count(); ++r)
        FRows->Row(r)->SetRelatedCompSet(nullptr);
    FRows->Clear();
    FCols->Clear();
}

void TPickWorkTable::Build(const TCaCADMainEquipmentMsg& AMsg, const std::function<QString(const QString&)>& AConvert,
                           const std::function<void(int)>& ARowRemoved)
{
    Clear();
    FillWorkTable(AMsg, *FCols, *FRows, AConvert, ARowRemoved);
}

TCaPickTableDialog::TCaPickTableDialog(QWidget* AParent, const QStringList& ARoles) : QDialog(AParent), FRoles(ARoles)
{
    FGrid = new QTableWidget(this);
    FGrid->verticalHeader()->hide();
    connect(FGrid, &QTableWidget::cellChanged, this, [this](int R, int C) { CellChanged(R, C); });
    FGrid->viewport()->installEventFilter(this);
    FGrid->setItemDelegate(new TPickTableCellDelegate(this));
    connect(FGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { PaintTitles(); });
    // Ticked rows and selected cells never stand together.
    connect(FGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* AItem) {
        // Row 0 of this column holds a label, not a tick. Ticks set while the grid is being filled
        // leave the selection alone.
        if (!FFilling && AItem->column() == 1 && AItem->row() >= 1 && AItem->checkState() == Qt::Checked)
            FGrid->clearSelection();
        // The whole row takes the colour of a tick.
        if (AItem->column() == 1)
            FGrid->viewport()->update();
    });
    FGrid->horizontalHeader()->viewport()->installEventFilter(this);
}

// Counts the grid's rows, not the work table's. After a row is copied or removed in FTable the two
// differ until FillGrid runs.
int TCaPickTableDialog::DataRowCount() const { return std::max(0, FGrid->rowCount() - 1); }

QComboBox* TCaPickTableDialog::RoleBox(int AWorkCol) const
{
    return qobject_cast<QComboBox*>(FGrid->cellWidget(0, GridColumn(AWorkCol)));
}

// Reads the box, so a column without a role gives "空" here, while FTable.Role may still give empty
// text for it.
QString TCaPickTableDialog::Role(int AWorkCol) const
{
    const QComboBox* box = RoleBox(AWorkCol);
    return box ? box->currentText() : QString();
}

// The first match wins, so a role picked for two columns goes unnoticed here.
int TCaPickTableDialog::RoleColumn(const QString& ARole) const
{
    for (int c = 0; c < WorkColCount(); ++c)
        if (Role(c).compare(ARole, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QString TCaPickTableDialog::Cell(int ADataRow, int AWorkCol) const
{
    const QTableWidgetItem* item = FGrid->item(ADataRow + 1, GridColumn(AWorkCol));
    return item ? item->text() : QString();
}

bool TCaPickTableDialog::IsTicked(int ADataRow) const
{
    const QTableWidgetItem* item = FGrid->item(ADataRow + 1, 1);
    return item && item->checkState() == Qt::Checked;
}

void TCaPickTableDialog::FillGrid(const QStringList& ALeadingLabels, const QStringList& ATrailingLabels)
{
    // Setting an item emits cellChanged; without the flag the half-built grid would be written
    // back through DataEdited.
    FFilling = true;
    // With one leading label, 4 work columns and one trailing label, the first work column is 3,
    // the grid has 3 + 4 + 1 = 8 columns, and the trailing one is column 7.
    FFirstProp = 2 + int(ALeadingLabels.size());
    const int cols = FFirstProp + WorkColCount() + int(ATrailingLabels.size());
    FGrid->clear();
    FGrid->setColumnCount(cols);
    FGrid->setRowCount(FTable.DataRowCount() + 1);
    QStringList titles{QStringLiteral("Sno"), QStringLiteral("Selected")};
    titles << ALeadingLabels << FTable.ColNames() << ATrailingLabels;
    FGrid->setHorizontalHeaderLabels(titles);
    const auto fixed = [](const QString& AText) {
        auto* item = new QTableWidgetItem(AText);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        return item;
    };
    FGrid->setItem(0, 0, fixed(QStringLiteral("序号")));
    FGrid->setItem(0, 1, fixed(QStringLiteral("选中")));
    for (int k = 0; k < ALeadingLabels.size(); ++k)
        FGrid->setItem(0, 2 + k, fixed(ALeadingLabels[k] == QLatin1String("Picture") ? QStringLiteral("图例") : ALeadingLabels[k]));
    for (int c = 0; c < WorkColCount(); ++c) {
        auto* box = new QComboBox(FGrid);
        box->addItems(FRoles);
        box->setCurrentText(FTable.Role(c).isEmpty() ? GNone : FTable.Role(c));
        FGrid->setCellWidget(0, GridColumn(c), box);
        // textActivated comes from the user's choice only, so setting the text in code does not
        // call this again. The work column is captured as it is now, so the grid must be filled
        // anew after columns are inserted or removed.
        connect(box, &QComboBox::textActivated, this, [this, c, box](const QString& ARole) {
            if (!RoleChanging(c, ARole))
                box->setCurrentText(GNone);
            // Stores what the box shows after a possible refusal, which keeps table and grid
            // alike.
            FTable.SetRole(c, box->currentText());
        });
    }
    for (int r = 0; r < FTable.DataRowCount(); ++r) {
        FGrid->setItem(r + 1, 0, fixed(QString::number(r + 1)));
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        tick->setCheckState(Qt::Unchecked);
        FGrid->setItem(r + 1, 1, tick);
        for (int k = 0; k < ALeadingLabels.size(); ++k)
            FillLeadingCell(r, k);
        // These items keep the default flags and so stay editable, unlike the fixed cells around
        // them.
        for (int c = 0; c < WorkColCount(); ++c)
            FGrid->setItem(r + 1, GridColumn(c), new QTableWidgetItem(FTable.Cell(r, c)));
        for (int k = 0; k < ATrailingLabels.size(); ++k)
            FGrid->setItem(r + 1, FFirstProp + WorkColCount() + k, fixed(QString()));
    }
    FGrid->setColumnWidth(1, 30);
    FFilling = false;
    PaintTitles();
}

bool TCaPickTableDialog::RoleChanging(int, const QString&) { return true; }

bool TCaPickTableDialog::DataEdited(int, int, const QString&) { return true; }

void TCaPickTableDialog::CellChanged(int ARow, int ACol)
{
    // Number, tick and leading columns come out negative and trailing ones at WorkColCount() or
    // above; both are ignored.
    const int workCol = ACol - FFirstProp;
    if (FFilling || ARow < 1 || workCol < 0 || workCol >= WorkColCount())
        return;
    QTableWidgetItem* item = FGrid->item(ARow, ACol);
    const QString text = item->text().trimmed();
    // Stays set through DataEdited and the setText below, since either may change cells and would
    // otherwise enter this method again.
    FFilling = true;
    if (DataEdited(ARow - 1, workCol, text))
        FTable.SetCell(ARow - 1, workCol, text);
    // Read back from the table, which covers both outcomes: an accepted " 12 " shows as "12", a
    // refused text gives way to the old one.
    item->setText(FTable.Cell(ARow - 1, workCol));
    FFilling = false;
}

void TCaPickTableDialog::SetCellText(int ADataRow, int AWorkCol, const QString& AText)
{
    if (ADataRow < 0 || ADataRow >= FTable.DataRowCount() || AWorkCol < 0 || AWorkCol >= WorkColCount())
        return;
    FTable.SetCell(ADataRow, AWorkCol, AText);
    // The earlier value is put back instead of false, because a DataEdited override may call this
    // while CellChanged still needs the flag set.
    const bool filling = FFilling;
    FFilling = true;
    if (QTableWidgetItem* item = FGrid->item(ADataRow + 1, GridColumn(AWorkCol)))
        item->setText(AText);
    FFilling = filling;
}

void TCaPickTableDialog::GoToRoleRow()
{
    if (FGrid->rowCount() > 0)
        FGrid->setCurrentCell(0, 0);
}

// Gives the rows in ascending order, each once. With rows 0 and 2 ticked and row 4 current the
// result is 0 and 2; the current row counts only when nothing is marked, and -1 then leaves the
// list empty.
QList<int> TCaPickTableDialog::TickedOrCurrentRows(int ACurrentDataRow) const
{
    QList<int> rows;
    for (int r = 0; r < DataRowCount(); ++r)
        if (IsTicked(r) || (FGrid->item(r + 1, 1) && FGrid->item(r + 1, 1)->isSelected()))
            rows << r;
    if (rows.isEmpty() && ACurrentDataRow >= 0)
        rows << ACurrentDataRow;
    return rows;
}

// Each newly set tick runs the constructor's itemChanged handler, which clears the selection, so a
// caller that needs the selected cells must read them first. Rows without a tick item are skipped.
void TCaPickTableDialog::TickRows(const QList<int>& ARows)
{
    for (const int r : ARows)
        if (QTableWidgetItem* tick = FGrid->item(r + 1, 1))
            tick->setCheckState(Qt::Checked);
}

QString TCaPickTableDialog::RowNumbers(const QList<int>& ARows)
{
    QStringList texts;
    // Data rows 0 and 2 become "1,3", matching the number column.
    for (const int r : ARows)
        texts << QString::number(r + 1);
    return texts.join(QLatin1Char(','));
}

QToolButton* TCaPickTableDialog::EllipsisCell(int AGridRow, int AGridCol, const QString& AName)
{
    auto* button = new QToolButton(FGrid);
    button->setObjectName(AName);
    button->setText(QStringLiteral("..."));
    auto* cell = new QWidget(FGrid);
    auto* cellLayout = new QHBoxLayout(cell);
    cellLayout->setContentsMargins(0, 0, 0, 0);
    cellLayout->addStretch();
    cellLayout->addWidget(button);
    // The grid takes ownership of the cell widget and the button inside it; the caller may connect
    // the button but must not delete it.
    FGrid->setCellWidget(AGridRow, AGridCol, cell);
    return button;
}

// Ascending order matters to a caller that removes several columns: each RemoveColumn shifts the
// later ones down, so it has to work from the last to the first.
QList<int> TCaPickTableDialog::SelectedWorkColumns() const
{
    QList<int> cols;
    const QItemSelectionModel* selection = FGrid->selectionModel();
    for (int c = 0; c < WorkColCount(); ++c) {
        const int col = GridColumn(c);
        if (selection->isColumnSelected(col, QModelIndex()) || selection->isSelected(FGrid->model()->index(0, col)))
            cols << c;
    }
    return cols;
}
