#include "Drawing/view/fmPickCADTableDialog.h"
#include "Drawing/recognition/unCaCADMainEquipmentMsg.h"
#include <QComboBox>
#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QToolButton>

namespace {
const QString GNone = QStringLiteral("空");
}

void TPickWorkTable::Build(const TCaCADMainEquipmentMsg& AMsg, const std::function<QString(const QString&)>& AConvert,
                           const std::function<void(int)>& ARowRemoved)
{
    ColNames.clear();
    Roles.clear();
    Rows.clear();
    const int cols = AMsg.ColCount();
    for (int c = 0; c < cols; ++c)
        ColNames << QStringLiteral("Prop%1").arg(c + 1);
    for (int c = 0; c < cols; ++c)
        Roles << GNone;
    for (int r = 0; r < AMsg.RowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < cols; ++c) {
            QString text = AMsg.GetItemByIndex(r, c);
            if (AConvert)
                text = AConvert(text);
            row << text.trimmed();
        }
        Rows << row;
    }
    for (int r = int(Rows.size()); r-- > 0;)
        if (std::all_of(Rows[r].begin(), Rows[r].end(), [](const QString& T) { return T.isEmpty(); })) {
            Rows.removeAt(r);
            if (ARowRemoved)
                ARowRemoved(r);
        }
    for (int c = cols; c-- > 0;)
        if (std::all_of(Rows.begin(), Rows.end(), [c](const QStringList& R) { return R[c].isEmpty(); })) {
            ColNames.removeAt(c);
            Roles.removeAt(c);
            for (QStringList& row : Rows)
                row.removeAt(c);
        }
}

QString TPickWorkTable::NextColName() const
{
    for (int k = 0;; ++k)
        if (!ColNames.contains(QStringLiteral("Prop%1").arg(k)))
            return QStringLiteral("Prop%1").arg(k);
}

void TPickWorkTable::InsertColumn(int AAt)
{
    ColNames.insert(AAt, NextColName());
    Roles.insert(AAt, GNone);
    for (QStringList& row : Rows)
        row.insert(AAt, QString());
}

void TPickWorkTable::RemoveColumn(int AAt)
{
    ColNames.removeAt(AAt);
    Roles.removeAt(AAt);
    for (QStringList& row : Rows)
        row.removeAt(AAt);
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
        if (!FFilling && AItem->column() == 1 && AItem->row() >= 1 && AItem->checkState() == Qt::Checked)
            FGrid->clearSelection();
        // The whole row takes the colour of a tick.
        if (AItem->column() == 1)
            FGrid->viewport()->update();
    });
    FGrid->horizontalHeader()->viewport()->installEventFilter(this);
}

int TCaPickTableDialog::DataRowCount() const { return std::max(0, FGrid->rowCount() - 1); }

QComboBox* TCaPickTableDialog::RoleBox(int AWorkCol) const
{
    return qobject_cast<QComboBox*>(FGrid->cellWidget(0, GridColumn(AWorkCol)));
}

QString TCaPickTableDialog::Role(int AWorkCol) const
{
    const QComboBox* box = RoleBox(AWorkCol);
    return box ? box->currentText() : QString();
}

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
    FFilling = true;
    FFirstProp = 2 + int(ALeadingLabels.size());
    const int cols = FFirstProp + WorkColCount() + int(ATrailingLabels.size());
    FGrid->clear();
    FGrid->setColumnCount(cols);
    FGrid->setRowCount(int(FTable.Rows.size()) + 1);
    QStringList titles{QStringLiteral("Sno"), QStringLiteral("Selected")};
    titles << ALeadingLabels << FTable.ColNames << ATrailingLabels;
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
        box->setCurrentText(c < FTable.Roles.size() ? FTable.Roles[c] : GNone);
        FGrid->setCellWidget(0, GridColumn(c), box);
        connect(box, &QComboBox::textActivated, this, [this, c, box](const QString& ARole) {
            if (!RoleChanging(c, ARole))
                box->setCurrentText(GNone);
            if (c < FTable.Roles.size())
                FTable.Roles[c] = box->currentText();
        });
    }
    for (int r = 0; r < FTable.Rows.size(); ++r) {
        FGrid->setItem(r + 1, 0, fixed(QString::number(r + 1)));
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        tick->setCheckState(Qt::Unchecked);
        FGrid->setItem(r + 1, 1, tick);
        for (int k = 0; k < ALeadingLabels.size(); ++k)
            FillLeadingCell(r, k);
        for (int c = 0; c < WorkColCount(); ++c)
            FGrid->setItem(r + 1, GridColumn(c), new QTableWidgetItem(FTable.Rows[r][c]));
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
    const int workCol = ACol - FFirstProp;
    if (FFilling || ARow < 1 || workCol < 0 || workCol >= WorkColCount())
        return;
    QTableWidgetItem* item = FGrid->item(ARow, ACol);
    const QString text = item->text().trimmed();
    QString& stored = FTable.Rows[ARow - 1][workCol];
    FFilling = true;
    if (DataEdited(ARow - 1, workCol, text))
        stored = text;
    item->setText(stored);
    FFilling = false;
}

void TCaPickTableDialog::SetCellText(int ADataRow, int AWorkCol, const QString& AText)
{
    if (ADataRow < 0 || ADataRow >= FTable.Rows.size() || AWorkCol < 0 || AWorkCol >= WorkColCount())
        return;
    FTable.Rows[ADataRow][AWorkCol] = AText;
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

void TCaPickTableDialog::TickRows(const QList<int>& ARows)
{
    for (const int r : ARows)
        if (QTableWidgetItem* tick = FGrid->item(r + 1, 1))
            tick->setCheckState(Qt::Checked);
}

QString TCaPickTableDialog::RowNumbers(const QList<int>& ARows)
{
    QStringList texts;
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
    FGrid->setCellWidget(AGridRow, AGridCol, cell);
    return button;
}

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
