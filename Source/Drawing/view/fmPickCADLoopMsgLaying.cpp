// The laying cells of the loop table: a code shown with its description, chosen from the
// option's list.
#include "Drawing/view/fmPickCADLoopMsg.h"
#include <QComboBox>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

// Entries have the form LayCodeList gives them, such as "SC=(pipe)": the code before the first
// equals sign, the description with its parentheses after it.
QString CodeOf(const QString& AEntry) { return AEntry.section(QLatin1Char('='), 0, 0); }

QString DescriptionOf(const QString& AEntry)
{
    const qsizetype eq = AEntry.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : AEntry.mid(eq + 1);
}

// Shows laying cells with their descriptions and edits them with a list that takes no typing;
// every other cell is the grid's own; all are coloured by the rules.
class TLayCellDelegate : public TPickTableCellDelegate {
public:
    explicit TLayCellDelegate(TfrmPickCADLoopMsg* AForm) : TPickTableCellDelegate(AForm), FForm(AForm) { }

    QWidget* createEditor(QWidget* AParent, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        const int col = WorkCol(AIndex);
        if (col < 0)
            return QStyledItemDelegate::createEditor(AParent, AOption, AIndex);
        auto* box = new QComboBox(AParent);
        box->setObjectName(QStringLiteral("cbLayCode"));
        box->setEditable(false);
        const QStringList entries = FForm->LayEntries(col);
        box->addItems(entries);
        box->setMaxVisibleItems(std::max(1, int(entries.size())));
        return box;
    }
    void setEditorData(QWidget* AEditor, const QModelIndex& AIndex) const override
    {
        auto* box = qobject_cast<QComboBox*>(AEditor);
        if (!box || WorkCol(AIndex) < 0)
            return QStyledItemDelegate::setEditorData(AEditor, AIndex);
        // The model holds the bare code while the list shows code and description, so the
        // comparison stops at the parenthesis: a stored "sc" picks "SC(pipe)". Without a match the
        // box stays on its first entry.
        const QString code = AIndex.data().toString();
        for (int i = 0; i < box->count(); ++i)
            if (box->itemText(i).section(QLatin1Char('('), 0, 0).compare(code, Qt::CaseInsensitive) == 0)
                box->setCurrentIndex(i);
    }
    void setModelData(QWidget* AEditor, QAbstractItemModel* AModel, const QModelIndex& AIndex) const override
    {
        auto* box = qobject_cast<QComboBox*>(AEditor);
        if (!box || WorkCol(AIndex) < 0)
            return QStyledItemDelegate::setModelData(AEditor, AModel, AIndex);
        // Writes the full entry, such as "SC(pipe)"; DataEdited cuts it back to "SC" for the
        // table.
        AModel->setData(AIndex, box->currentText());
    }

protected:
    void initStyleOption(QStyleOptionViewItem* AOption, const QModelIndex& AIndex) const override
    {
        // The base fills in the stored text first, then the text to be painted is replaced. The
        // model keeps the bare code.
        TPickTableCellDelegate::initStyleOption(AOption, AIndex);
        if (const int col = WorkCol(AIndex); col >= 0)
            AOption->text = FForm->ShownText(AIndex.row() - 1, col);
    }

private:
    // The laying column of a data cell; -1 for any other cell.
    int WorkCol(const QModelIndex& AIndex) const
    {
        // Grid row 0 holds the roles and is left out. The role is looked up on each call, so a
        // column becomes or stops being a laying column as soon as its role changes.
        const int col = AIndex.column() - FForm->GridColumn(0);
        if (AIndex.row() < 1 || col < 0 || col >= FForm->WorkColCount() || !FForm->LayList(col))
            return -1;
        return col;
    }
    TfrmPickCADLoopMsg* FForm;
};

} // namespace

void TfrmPickCADLoopMsg::InstallLayCells() { FGrid->setItemDelegate(new TLayCellDelegate(this)); }

// Points at the form's own list, not at a copy. Null marks a column with another role, and the
// other laying methods use that as their test.
const QStringList* TfrmPickCADLoopMsg::LayList(int AWorkCol) const
{
    const QString role = Role(AWorkCol);
    return role == QStringLiteral("水平敷设方式")   ? &HorSlst
           : role == QStringLiteral("垂直敷设方式") ? &VerSlst
                                                    : nullptr;
}

// Joins "SC=(pipe)" into "SC(pipe)" for the drop-down list. A column that is not a laying column
// gives an empty list.
QStringList TfrmPickCADLoopMsg::LayEntries(int AWorkCol) const
{
    QStringList entries;
    if (const QStringList* list = LayList(AWorkCol))
        for (const QString& entry : *list)
            entries << CodeOf(entry) + DescriptionOf(entry);
    return entries;
}

// Keeps the stored spelling and adds just the description, so "sc" shows as "sc(pipe)". A code
// that is not listed shows as it is stored.
QString TfrmPickCADLoopMsg::ShownText(int ADataRow, int AWorkCol) const
{
    const QString stored = Cell(ADataRow, AWorkCol);
    if (const QStringList* list = LayList(AWorkCol))
        for (const QString& entry : *list)
            if (CodeOf(entry).compare(stored, Qt::CaseInsensitive) == 0)
                return stored + DescriptionOf(entry);
    return stored;
}

// Returns false when it has stored the shortened text itself, and true when the text can stand as
// it is. The shortened text has no parenthesis, so passing it through here again would end at the
// first test.
bool TfrmPickCADLoopMsg::DataEdited(int ADataRow, int AWorkCol, const QString& AText)
{
    const qsizetype open = AText.indexOf(QLatin1Char('('));
    if (!LayList(AWorkCol) || open < 0)
        return true;
    SetCellText(ADataRow, AWorkCol, AText.left(open));
    return false;
}
