/*
 * Translates fonts and colours between Qt and the colour rules and puts the rules to work on
 * provider grids and plain Qt views alike. Grid callers end in ApplyCellColorRules, which runs
 * ColorRuleList->SetColor inside ApplyRuleFont. For a plain view, a delegate wraps the cell being
 * drawn in a short-lived TViewCell that poses as a grid, so both kinds share one path.
 * ViewCellColorParams finds that delegate through the view and runs the same calculation outside
 * painting. All of it hangs on the global ColorRuleList: while that is null, fonts and colours
 * stay as the caller passed them.
 */
#include "Forms/component_forms/unCaGridColorRules.h"
#include "BusiModel/expressions/unCaColorList.h"
#include "BusiModel/expressions/unCondSet.h"
#include "CommForm/unZephraGrid.h"
#include <QAbstractItemView>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeView>

namespace {

// The rules keep colours as 0x00BBGGRR; a cell without a colour counts as white.
QColor ColorOfRuleValue(qint32 AValue) { return QColor(AValue & 0xFF, (AValue >> 8) & 0xFF, (AValue >> 16) & 0xFF); }
// Red goes into the lowest byte, so QColor(255, 128, 0) becomes 0x0080FF. Alpha is dropped, and a
// colour that makes the round trip comes back opaque.
qint32 RuleValueOfColor(const QColor& AColor)
{
    return AColor.isValid() ? qint32(AColor.red() | (AColor.green() << 8) | (AColor.blue() << 16)) : 0xFFFFFF;
}

// The rules see the cell's font and background in their own types; ARules changes them.
void ApplyRuleFont(QFont& AFont, QColor& AFontColor, QColor& ABackground,
                   const std::function<void(TCaCellFont&, qint32&)>& ARules)
{
    TCaCellFont font;
    font.Name = AFont.family();
    // A font sized in pixels reports a point size of -1. The rules then see 9, and 9 points is
    // also what the font gets back unless they choose another size.
    font.Size = AFont.pointSize() > 0 ? AFont.pointSize() : 9;
    font.Color = RuleValueOfColor(AFontColor);
    font.Bold = AFont.bold();
    font.Italic = AFont.italic();
    qint32 background = RuleValueOfColor(ABackground);
    ARules(font, background);
    // An empty name or a size of 0 or less keeps what the font had. Bold, italic and both colours
    // have no such unset value and are written back in any case, so an invalid colour passed in
    // returns as valid white if the rules leave it alone.
    if (!font.Name.isEmpty())
        AFont.setFamily(font.Name);
    if (font.Size > 0)
        AFont.setPointSize(font.Size);
    AFont.setBold(font.Bold);
    AFont.setItalic(font.Italic);
    AFontColor = ColorOfRuleValue(font.Color);
    ABackground = ColorOfRuleValue(background);
}

// One cell of a plain view as the rules ask about it: the title is row 0 and the cell's row is
// row 1. The current cell's row is row 1 only when it is the cell's own row, so rows are told
// apart by their index and a tree needs no row numbering.
class TViewCell final : public IZephraGrid, public IZephraDataProvider {
public:
    TViewCell(const QAbstractItemView* AView, const QModelIndex& AIndex, TObject* ARowObject) : FRowObject(ARowObject)
    {
        // The header is asked about with an invalid index. The cell then stays not editable and
        // the current column and row stay -1, so no title counts as the current cell.
        if (!AIndex.isValid())
            return;
        // Both sides must allow editing: items of a table widget carry the editable flag by
        // default, even in a view whose edit triggers are all switched off.
        FCanEdit = (AIndex.flags() & Qt::ItemIsEditable) && AView->editTriggers() != QAbstractItemView::NoEditTriggers;
        const QModelIndex current = AView->currentIndex();
        // Row numbers repeat below different tree nodes, so the parents must match too; otherwise
        // the third child of one node would pass for the third child of another. The column is
        // that of the current cell, not of this one, which lets the rules tell the current cell
        // from the rest of its row.
        if (current.isValid() && current.row() == AIndex.row() && current.parent() == AIndex.parent()) {
            FCurCol = current.column();
            FCurRow = 1;
        }
    }

    // Grid row 1 becomes provider row 0, the one row GetRowDataObj answers for. Title row 0
    // becomes -1 and so finds no object.
    int RawToProviderRow(int ARow) const override { return ARow - 1; }
    bool GetCellCanEdit(int, int) const override { return FCanEdit; }
    int Col() const override { return FCurCol; }
    int Row() const override { return FCurRow; }
    // The cell is its own provider. The getter is const but hands out a mutable pointer, hence the
    // cast; the pointer is good only as long as the cell, which the delegate keeps on the stack
    // for one calculation.
    IZephraDataProvider* GetProvider() const override { return const_cast<TViewCell*>(this); }

    TObject* GetRowDataObj(int ARow) override { return ARow == 0 ? FRowObject : nullptr; }
    // The rules read nothing else of the provider.
    int GetText(int, const QString&, QString&) override { return -1; }
    int GetEditText(int, const QString&, QString&) override { return -1; }
    int SetEditText(int, const QString&, const QString&) override { return -1; }
    int GetEditMask(int, const QString&, QString&) override { return -1; }
    int GetRowCount() override { return 1; }
    int Add(int, TObject*) override { return -1; }
    int Delete(int) override { return -1; }
    int GetRowDataObjLayer(int) override { return 0; }
    bool GetSelected(int) override { return false; }
    int SetSelected(int, bool) override { return -1; }
    int GetExpanded(int) override { return 0; }
    int SetExpanded(int, int) override { return -1; }
    int RefreshView() override { return -1; }
    int DataBind() override { return -1; }
    int SetIZephraComponentView(IZephraComponentView*) override { return -1; }
    int LoadProviderData(const QString&) override { return -1; }
    int SaveProviderData(const QString&) override { return -1; }

private:
    // Borrowed from the row lookup, not owned; null for the header and for a row that shows no
    // object.
    TObject* FRowObject;
    bool FCanEdit = false;
    int FCurCol = -1;
    int FCurRow = -1;
};

// Keeps the field names and the row lookup of one view and is that view's child, so it is
// destroyed with it. Cells are worked out afresh whenever they are drawn, while the header is
// written into the model once per installation.
class TViewColorRulesDelegate final : public QStyledItemDelegate {
public:
    TViewColorRulesDelegate(QAbstractItemView* AView, const QStringList& AFields, TViewRowObject ARowObject)
        : QStyledItemDelegate(AView), FView(AView), FFields(AFields), FRowObject(std::move(ARowObject))
    {
    }

    // A column beyond the given names is asked about with an empty field name, so AFields may be
    // shorter than the view is wide.
    QString FieldOf(int ACol) const { return ACol >= 0 && ACol < FFields.size() ? FFields[ACol] : QString(); }

    void CellParams(const QModelIndex& AIndex, QFont& AFont, QColor& AFontColor, QColor& ABackground) const
    {
        TViewCell cell(FView, AIndex, FRowObject ? FRowObject(AIndex) : nullptr);
        // The row is 1 for any cell, matching the numbering of TViewCell: a cell in model row 7
        // also goes in as row 1, and the index inside the cell settles whether it is the current
        // row.
        ApplyCellColorRules(&cell, AIndex.column(), 1, FieldOf(AIndex.column()), AFont, AFontColor, ABackground);
        // The view's own colours of the item (errors in red) stay over the rules.
        if (const QVariant own = AIndex.data(Qt::ForegroundRole); own.canConvert<QBrush>())
            AFontColor = own.value<QBrush>().color();
        // An item without a brush of its own yields an invalid variant, which cannot convert, so
        // the rules' colour stays.
        if (const QVariant own = AIndex.data(Qt::BackgroundRole); own.canConvert<QBrush>())
            ABackground = own.value<QBrush>().color();
    }

    void ApplyHeader() const
    {
        QAbstractItemModel* model = FView->model();
        const QHeaderView* header = HeaderOf(FView);
        if (!model || !header || !ColorRuleList)
            return;
        // One cell serves all titles, because the column is passed separately and a title has
        // neither an index nor a row object.
        TViewCell cell(FView, QModelIndex(), nullptr);
        for (int c = 0; c < model->columnCount(); ++c) {
            // The starting values are read anew for each column: the rules change them in place,
            // and one column's look would otherwise carry over to the next.
            QFont font = header->font();
            QColor color = header->palette().color(QPalette::ButtonText);
            QColor background = header->palette().color(QPalette::Button);
            ApplyCellColorRules(&cell, c, 0, FieldOf(c), font, color, background);
            // The result is stored as header data in the model, so a later change of rules or
            // columns reaches the titles only through another installation.
            model->setHeaderData(c, Qt::Horizontal, font, Qt::FontRole);
            model->setHeaderData(c, Qt::Horizontal, QBrush(color), Qt::ForegroundRole);
            model->setHeaderData(c, Qt::Horizontal, QBrush(background), Qt::BackgroundRole);
        }
    }

protected:
    // Qt calls this for painting and for size hints, so a larger font from the rules also counts
    // when rows or columns are fitted to their contents.
    void initStyleOption(QStyleOptionViewItem* AOption, const QModelIndex& AIndex) const override
    {
        QStyledItemDelegate::initStyleOption(AOption, AIndex);
        // Without rules the cell keeps Qt's own look, including the selection highlight that is
        // removed below.
        if (!ColorRuleList)
            return;
        QFont font = AOption->font;
        QColor color = AOption->palette.color(QPalette::Text);
        // A cell without a brush starts from white, not from the palette's base colour, and is
        // filled with that white unless the rules change it.
        QColor background =
            AOption->backgroundBrush.style() != Qt::NoBrush ? AOption->backgroundBrush.color() : QColor(Qt::white);
        CellParams(AIndex, font, color, background);
        AOption->font = font;
        // The metrics must follow the font, since the style measures and shortens the text with
        // them.
        AOption->fontMetrics = QFontMetrics(font);
        AOption->palette.setColor(QPalette::Text, color);
        AOption->backgroundBrush = QBrush(background);
        // As on the provider grids the rules colour the current cell and the selected objects;
        // the style's selection would paint over them.
        AOption->state &= ~QStyle::State_Selected;
    }

private:
    // Any other view, a list for example, gives null, and ApplyHeader then does nothing.
    static const QHeaderView* HeaderOf(const QAbstractItemView* AView)
    {
        if (auto* tree = qobject_cast<const QTreeView*>(AView))
            return tree->header();
        if (auto* table = qobject_cast<const QTableView*>(AView))
            return table->horizontalHeader();
        return nullptr;
    }

    QAbstractItemView* FView;
    QStringList FFields;
    TViewRowObject FRowObject;
};

const TViewColorRulesDelegate* RulesOf(const QAbstractItemView* AView)
{
    // The delegate class declares no Q_OBJECT, so qobject_cast cannot tell it apart; a view with
    // some other delegate gives null here.
    return AView ? dynamic_cast<const TViewColorRulesDelegate*>(AView->itemDelegate()) : nullptr;
}

} // namespace

void ApplyGridColorRules(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, QFont& AFont,
                         QColor& AFontColor, QColor& Background)
{
    ApplyCellColorRules(Sender, ACol, ARow, FieldName, AFont, AFontColor, Background);
}

void ApplyGridColorRulesThen(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, QFont& AFont,
                             QColor& AFontColor, QColor& Background,
                             const std::function<void(TCaCellFont& AFont, qint32& ABackground)>& AAfterRules)
{
    ApplyCellColorRules(Sender, ACol, ARow, FieldName, AFont, AFontColor, Background, AAfterRules);
}

void ApplyCellColorRules(IZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, QFont& AFont,
                         QColor& AFontColor, QColor& Background,
                         const std::function<void(TCaCellFont& AFont, qint32& ABackground)>& AAfterRules)
{
    if (!Sender || !ColorRuleList)
        return;
    ApplyRuleFont(AFont, AFontColor, Background, [&](TCaCellFont& AFontOfRules, qint32& ABackground) {
        ColorRuleList->SetColor(Sender, ACol, ARow, FieldName, AFontOfRules, ABackground);
        // Runs after the rules and before the conversion back to Qt types, so its changes win over
        // theirs.
        if (AAfterRules)
            AAfterRules(AFontOfRules, ABackground);
    });
}

void ApplyColorRuleCode(const QString& ACode, QFont& AFont, QColor& AFontColor, QColor& ABackground)
{
    if (!ColorRuleList)
        return;
    const TCaColorItem* item = ColorRuleList->GetItem(ACode);
    if (!item)
        item = ColorRuleList->GetItem(QStringLiteral("Default"));
    QString definition;
    const TCondSet conds(QStringLiteral("Color"), QStringLiteral("颜色"));
    // A rule that fails with ECaException counts as one without a conclusion, and the caller's
    // font and colours stay untouched.
    try {
        if (!item || !item->GetConclusion(&conds, definition))
            return;
    } catch (const ECaException&) {
        return;
    }
    // The definition is applied directly instead of through SetColor, because there is no grid or
    // cell here for the rules to ask about.
    ApplyRuleFont(AFont, AFontColor, ABackground, [&definition](TCaCellFont& AFontOfRules, qint32& ABack) {
        TCaColorList::ApplyDefinition(definition, AFontOfRules, ABack);
    });
}

void InstallViewColorRules(QAbstractItemView* AView, const QStringList& AFields, TViewRowObject ARowObject)
{
    if (!AView)
        return;
    // Must be read before the new delegate is set. Qt neither owns nor deletes a delegate that
    // setItemDelegate replaces, so a former rules delegate would otherwise stay around as the
    // view's child.
    QAbstractItemDelegate* old = AView->itemDelegate();
    auto* rules = new TViewColorRulesDelegate(AView, AFields, std::move(ARowObject));
    AView->setItemDelegate(rules);
    // Only a rules delegate belonging to this view is removed, as any other may still be used by
    // its owner. deleteLater puts the deletion off to the event loop, in case the old one is still
    // at work further up the call stack.
    if (old && old->parent() == AView && dynamic_cast<TViewColorRulesDelegate*>(old))
        old->deleteLater();
    // The model must already be set on the view: without one the titles are not coloured.
    rules->ApplyHeader();
}

void ViewCellColorParams(const QAbstractItemView* AView, const QModelIndex& AIndex, QFont& AFont, QColor& AFontColor,
                         QColor& ABackground)
{
    // The incoming values are the starting point for the rules, so pass the view's plain font and
    // colours, not those of a cell calculated before.
    if (const TViewColorRulesDelegate* rules = RulesOf(AView); rules && ColorRuleList)
        rules->CellParams(AIndex, AFont, AFontColor, ABackground);
}
