#include "CommForm/unZephraGrid.h"
#include "CommForm/data/unZephraDataProvider.h"
#include <QAbstractTableModel>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <vector>

class TZephraGridModel : public QAbstractTableModel {
public:
    explicit TZephraGridModel(TZephraGrid* AGrid) : QAbstractTableModel(AGrid), FGrid(AGrid) { }

    Qt::ItemFlags flags(const QModelIndex& AIndex) const override
    {
        Qt::ItemFlags result = QAbstractTableModel::flags(AIndex);
        if (AIndex.isValid() && FGrid->GetCellCanEdit(AIndex.column(), AIndex.row() + TZephraGrid::FixedRows))
            result |= Qt::ItemIsEditable;
        return result;
    }
    bool setData(const QModelIndex& AIndex, const QVariant& AValue, int ARole) override
    {
        if (!Provider || !AIndex.isValid() || ARole != Qt::EditRole)
            return false;
        if (Provider->SetEditText(AIndex.row(), Columns[size_t(AIndex.column())].FieldName, AValue.toString()) != 0)
            return false;
        emit dataChanged(index(AIndex.row(), 0), index(AIndex.row(), columnCount() - 1));
        return true;
    }

    int rowCount(const QModelIndex& AParent = QModelIndex()) const override
    {
        return AParent.isValid() || !Provider ? 0 : Provider->GetRowCount();
    }
    int columnCount(const QModelIndex& AParent = QModelIndex()) const override
    {
        return AParent.isValid() ? 0 : int(Columns.size());
    }
    QVariant data(const QModelIndex& AIndex, int ARole) const override
    {
        if (!Provider || !AIndex.isValid())
            return QVariant();
        if (Columns[size_t(AIndex.column())].ButtonStyle == tgbsCheckBox)
            return ARole == Qt::CheckStateRole ? QVariant(Provider->GetSelected(AIndex.row()) ? Qt::Checked : Qt::Unchecked)
                                               : QVariant();
        if (ARole == Qt::BackgroundRole || ARole == Qt::ForegroundRole || ARole == Qt::FontRole)
            return CellParam(AIndex, ARole);
        if (ARole != Qt::DisplayRole && ARole != Qt::EditRole)
            return QVariant();
        QString text;
        const QString& field = Columns[size_t(AIndex.column())].FieldName;
        const int status = ARole == Qt::EditRole ? Provider->GetEditText(AIndex.row(), field, text)
                                                 : Provider->GetText(AIndex.row(), field, text);
        if (status != 0)
            return QVariant();
        return text;
    }
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole) const override
    {
        if (AOrientation == Qt::Horizontal && ARole == Qt::DisplayRole && ASection >= 0 && ASection < int(Columns.size()))
            return Columns[size_t(ASection)].Title;
        return QAbstractTableModel::headerData(ASection, AOrientation, ARole);
    }
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }

    IZephraDataProvider* Provider = nullptr;
    std::vector<TZephraColumn> Columns;

private:
    QVariant CellParam(const QModelIndex& AIndex, int ARole) const
    {
        if (!FGrid->OnGetCellParams)
            return QVariant();
        QFont font = FGrid->font();
        QColor background;
        QColor text;
        FGrid->OnGetCellParams(AIndex.column(), AIndex.row() + TZephraGrid::FixedRows, font, background, text);
        if (ARole == Qt::FontRole)
            return font;
        const QColor& color = ARole == Qt::BackgroundRole ? background : text;
        return color.isValid() ? QVariant(color) : QVariant();
    }

    TZephraGrid* FGrid;
};

// The in-place editors: a drop-down for a cell with a pick list, a line with an ellipsis
// button for ellipsis columns, else a line.
class TGridEditDelegate : public QStyledItemDelegate {
public:
    explicit TGridEditDelegate(TZephraGrid* AGrid) : QStyledItemDelegate(AGrid), FGrid(AGrid) { }

    QWidget* createEditor(QWidget* AParent, const QStyleOptionViewItem&, const QModelIndex& AIndex) const override
    {
        const TZephraColumn& column = FGrid->GetColumn(AIndex.column());
        QStringList pick;
        if (FGrid->OnPickListGetOption)
            FGrid->OnPickListGetOption(column.FieldName, pick);
        QWidget* editor = nullptr;
        if (!pick.isEmpty()) {
            auto* box = new QComboBox(AParent);
            box->setEditable(true);
            box->addItems(pick);
            editor = box;
        } else {
            auto* line = new QLineEdit(AParent);
            if (column.ButtonStyle == tgbsEllipsis) {
                QAction* button = line->addAction(QIcon(), QLineEdit::TrailingPosition);
                button->setText(QStringLiteral("..."));
                const QString field = column.FieldName;
                TZephraGrid* grid = FGrid;
                QObject::connect(button, &QAction::triggered, line, [grid, line, field] {
                    QString value = line->text();
                    if (grid->OnEditButtonClick)
                        grid->OnEditButtonClick(field, value);
                    line->setText(value);
                });
            }
            editor = line;
        }
        FGrid->FEditor = editor;
        return editor;
    }
    void setEditorData(QWidget* AEditor, const QModelIndex& AIndex) const override
    {
        const QString text = AIndex.data(Qt::EditRole).toString();
        if (auto* box = qobject_cast<QComboBox*>(AEditor))
            box->setCurrentText(text);
        else if (auto* line = qobject_cast<QLineEdit*>(AEditor))
            line->setText(text);
    }
    void setModelData(QWidget* AEditor, QAbstractItemModel* AModel, const QModelIndex& AIndex) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(AEditor))
            AModel->setData(AIndex, box->currentText(), Qt::EditRole);
        else if (auto* line = qobject_cast<QLineEdit*>(AEditor))
            AModel->setData(AIndex, line->text(), Qt::EditRole);
    }

private:
    TZephraGrid* FGrid;
};

namespace {

// Draws the first column as a tree: indented by the row's layer, a box for rows with children.
class TTreeColumnDelegate : public TGridEditDelegate {
public:
    explicit TTreeColumnDelegate(TZephraGrid* AGrid) : TGridEditDelegate(AGrid), FGrid(AGrid) { }

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        IZephraDataProvider* provider = FGrid->GetProvider();
        if (AIndex.column() != 0 || !provider) {
            QStyledItemDelegate::paint(APainter, AOption, AIndex);
            return;
        }
        const int layer = provider->GetRowDataObjLayer(AIndex.row());
        const int indent = (qMax(0, layer) + 1) * TZephraGrid::IndentWidth;
        QStyleOptionViewItem option = AOption;
        option.rect.setLeft(option.rect.left() + indent);
        // The selection colour covers the whole cell, the indent included.
        QStyleOptionViewItem background = AOption;
        background.text.clear();
        initStyleOption(&background, AIndex);
        background.text.clear();
        FGrid->style()->drawControl(QStyle::CE_ItemViewItem, &background, APainter, FGrid);
        QStyledItemDelegate::paint(APainter, option, AIndex);
        const int expanded = provider->GetExpanded(AIndex.row());
        if (expanded == 0)
            return;
        const QRect box = BoxRect(AOption.rect, layer);
        APainter->save();
        APainter->setPen(AOption.palette.color(QPalette::Text));
        APainter->setBrush(AOption.palette.color(QPalette::Base));
        APainter->drawRect(box);
        const int midY = box.center().y();
        APainter->drawLine(box.left() + 2, midY, box.right() - 2, midY);
        if (expanded < 0)
            APainter->drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
        APainter->restore();
    }

    static QRect BoxRect(const QRect& ACell, int ALayer)
    {
        const int left = ACell.left() + qMax(0, ALayer) * TZephraGrid::IndentWidth + 4;
        return QRect(left, ACell.center().y() - 4, 9, 9);
    }

private:
    TZephraGrid* FGrid;
};

} // namespace

TZephraGrid::TZephraGrid(QWidget* AParent) : TZephraBaseGrid(AParent), FModel(new TZephraGridModel(this))
{
    setModel(FModel);
    setItemDelegate(new TGridEditDelegate(this));
    setItemDelegateForColumn(0, new TTreeColumnDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setShowGrid(true);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { SelectionToRows(); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid())
            emit SelectCell(current.column(), current.row() + FixedRows);
    });
}

TZephraGrid::~TZephraGrid()
{
    if (auto* provider = dynamic_cast<TZephraDataProvider*>(FProvider))
        if (provider->GetComponentView() == this)
            provider->SetIZephraComponentView(nullptr);
}

void TZephraGrid::AddColumn(const QString& AFieldName, const QString& ATitle, int AWidth,
                            TZephraGridButtonStyle AButtonStyle)
{
    FModel->Columns.push_back({AFieldName, ATitle, AWidth, AButtonStyle});
    FModel->Reset();
    setColumnWidth(int(FModel->Columns.size()) - 1, AWidth);
}

const TZephraColumn& TZephraGrid::GetColumn(int AIndex) const
{
    return FModel->Columns.at(size_t(AIndex));
}

int TZephraGrid::ColumnCount() const
{
    return int(FModel->Columns.size());
}

int TZephraGrid::SetProvider(IZephraDataProvider* ItfDataProv)
{
    if (FProvider && FProvider != ItfDataProv)
        FProvider->SetIZephraComponentView(nullptr);
    FProvider = ItfDataProv;
    if (FProvider)
        FProvider->SetIZephraComponentView(this);
    FModel->Provider = FProvider;
    RefreshData();
    return 0;
}

void TZephraGrid::RefreshData()
{
    const int row = Row();
    const int col = qMax(0, Col());
    FSyncing = true;
    FModel->Reset();
    for (int i = 0; i < ColumnCount(); ++i)
        setColumnWidth(i, FModel->Columns[size_t(i)].Width);
    FSyncing = false;
    RowsToSelection();
    // The current row stays where it was as far as the rows reach.
    if (row >= FixedRows && FModel->rowCount() > 0) {
        FSyncing = true;
        selectionModel()->setCurrentIndex(FModel->index(qMin(row - FixedRows, FModel->rowCount() - 1), col),
                                          QItemSelectionModel::NoUpdate);
        FSyncing = false;
    }
}

void TZephraGrid::RefreshView()
{
    viewport()->update();
}

int TZephraGrid::Col() const
{
    return currentIndex().isValid() ? currentIndex().column() : 0;
}

int TZephraGrid::Row() const
{
    return currentIndex().isValid() ? currentIndex().row() + FixedRows : 0;
}

void TZephraGrid::SetRow(int ARow)
{
    if (ARow < FixedRows || ARow - FixedRows >= FModel->rowCount()) {
        selectionModel()->clearCurrentIndex();
        return;
    }
    setCurrentIndex(FModel->index(ARow - FixedRows, qMax(0, Col())));
}

int TZephraGrid::GetRowCount() const
{
    return FModel->rowCount() + FixedRows;
}

void TZephraGrid::ToggleExpanded(int ARow)
{
    const int row = RawToProviderRow(ARow);
    if (!FProvider || row < 0)
        return;
    // The provider binds its view again; the rows shown follow it here.
    if (FProvider->GetExpanded(row) != 0 && FProvider->SetExpanded(row, 0) == 0)
        RefreshData();
}

QRect TZephraGrid::ExpandBoxRect(int ARow) const
{
    const int row = RawToProviderRow(ARow);
    if (!FProvider || row < 0 || FProvider->GetExpanded(row) == 0)
        return QRect();
    return TTreeColumnDelegate::BoxRect(visualRect(FModel->index(row, 0)), FProvider->GetRowDataObjLayer(row));
}

bool TZephraGrid::GetCellCanEdit(int ACol, int ARow) const
{
    if (ACol < 0 || ACol >= ColumnCount() || ARow < FixedRows)
        return false;
    const TZephraColumn& column = GetColumn(ACol);
    bool canEdit = !column.ReadOnly && column.ButtonStyle != tgbsCheckBox;
    if (OnGetCellCanEdit)
        OnGetCellCanEdit(ACol, ARow, canEdit);
    return canEdit;
}

void TZephraGrid::SetColumnReadOnly(int AIndex, bool AReadOnly) { FModel->Columns.at(size_t(AIndex)).ReadOnly = AReadOnly; }

void TZephraGrid::SetEditorMode(bool Value)
{
    if (Value) {
        if (!FEditor && currentIndex().isValid())
            edit(currentIndex());
        return;
    }
    if (QWidget* editor = FEditor) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
        FEditor = nullptr;
    }
}

QPoint TZephraGrid::MouseCoord(int X, int Y) const
{
    const QModelIndex index = indexAt(QPoint(X, Y));
    if (!index.isValid())
        return QPoint(-1, -1);
    return QPoint(index.column(), index.row() + FixedRows);
}

void TZephraGrid::DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState)
{
    if (Canvas())
        Canvas()->drawText(ARect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, GetCellText(ACol, ARow));
}

QString TZephraGrid::GetCellText(int ACol, int ARow) const
{
    return FModel->data(FModel->index(ARow - FixedRows, ACol), Qt::DisplayRole).toString();
}

void TZephraGrid::SetRowSelectFlags(bool Value)
{
    FRowSelectFlags = Value;
    setSelectionMode(Value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TZephraGrid::mouseReleaseEvent(QMouseEvent* AEvent)
{
    QTableView::mouseReleaseEvent(AEvent);
    emit MouseUp(AEvent->button(), AEvent->position().toPoint());
}

void TZephraGrid::mouseDoubleClickEvent(QMouseEvent* AEvent)
{
    QTableView::mouseDoubleClickEvent(AEvent);
    emit DblClick(AEvent->position().toPoint());
}

void TZephraGrid::mousePressEvent(QMouseEvent* AEvent)
{
    PressCell(AEvent);
    emit MouseDown(AEvent->button(), AEvent->position().toPoint());
}

void TZephraGrid::PressCell(QMouseEvent* AEvent)
{
    const QModelIndex index = indexAt(AEvent->position().toPoint());
    if (index.isValid() && FProvider && GetColumn(index.column()).ButtonStyle == tgbsCheckBox) {
        FProvider->SetSelected(index.row(), !FProvider->GetSelected(index.row()));
        QTableView::mousePressEvent(AEvent);
        viewport()->update();
        return;
    }
    if (index.isValid() && index.column() == 0) {
        const int row = index.row() + FixedRows;
        if (ExpandBoxRect(row).adjusted(-2, -2, 2, 2).contains(AEvent->position().toPoint())) {
            ToggleExpanded(row);
            return;
        }
    }
    QTableView::mousePressEvent(AEvent);
}

void TZephraGrid::keyPressEvent(QKeyEvent* AEvent)
{
    // "+" and "-" open and close the current tree row.
    if ((AEvent->key() == Qt::Key_Plus || AEvent->key() == Qt::Key_Minus) && FProvider && Row() >= FixedRows) {
        const int expanded = FProvider->GetExpanded(RawToProviderRow(Row()));
        if (expanded != 0 && (expanded > 0) == (AEvent->key() == Qt::Key_Minus))
            ToggleExpanded(Row());
        return;
    }
    QTableView::keyPressEvent(AEvent);
}

void TZephraGrid::SelectionToRows()
{
    if (FSyncing || !FProvider || !FRowSelectFlags)
        return;
    for (int i = 0; i < FModel->rowCount(); ++i)
        FProvider->SetSelected(i, selectionModel()->isRowSelected(i, QModelIndex()));
}

void TZephraGrid::RowsToSelection()
{
    if (!FProvider || !FRowSelectFlags)
        return;
    QItemSelection selection;
    for (int i = 0; i < FModel->rowCount(); ++i)
        if (FProvider->GetSelected(i))
            selection.select(FModel->index(i, 0), FModel->index(i, FModel->columnCount() - 1));
    FSyncing = true;
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    FSyncing = false;
}

void LinkGridToView(TZephraGrid* AGrid, TZephraDataProvider* AProvider, TBaseDataView* AView)
{
    AView->SetProvider(AProvider);
    AProvider->SetDataView(AView);
    AGrid->SetProvider(AProvider);
}

void UnlinkGridFromView(TZephraGrid* AGrid, TZephraDataProvider* AProvider, TBaseDataView* AView)
{
    AGrid->SetProvider(nullptr);
    AView->SetProvider(nullptr);
    AProvider->SetDataView(nullptr);
}
