// The workbench's quantity grid: its columns and cell texts, the creator rows a number is typed
// into, the editing of the other columns with their pick lists, deleting lines, and the menu.
#include "BusiModel/bills/unCaItemCreator.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unPropUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/unCaCompQtyStat.h"
#include "BusiModel/quantities/unCaCompSumCond.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "Forms/bills/unFrmPrjListing.h"
#include "Forms/bills/unFrmSelCompSummary.h"
#include "Forms/bills/unFrmSelQDDE.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include "Forms/component_forms/unSysOptionCodes.h"
#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Marks creator rows on column 0. Qt::UserRole on that column already holds the line's code, so
// the mark needs a role of its own.
const int CreatorRole = Qt::UserRole + 1;
// The project's cost pattern under which new top-level rows are offered; see
// zdpCalcQtyBeforeBindRow.
const QString ListPattern = QStringLiteral("清单");

// Field is the name that cell texts, edit rules and property access all go by; Title is just the
// header text.
struct TCalcQtyColumnDef {
    const char16_t* Field;
    const char16_t* Title;
    bool Hidden;
};

// By tree column; the first four keep the positions the rest of the window reads.
const TCalcQtyColumnDef ColumnDefs[TfrmSelQDDE::cqcColumnCount] = {
    {u"DispCode", u"编码", false},       {u"Name", u"清单/定额名称", false},
    {u"Units", u"单位", false},          {u"Qty", u"工程量", false},
    {u"Index", u"序号", false},          {u"AdjCoefExpr", u"系数", false},
    {u"SumCode", u"合计项名", false},    {u"AdjustInfo", u"换算", false},
    {u"MainEquipInfo", u"主材设备", false}, {u"UnitCoef", u"换算系数", true},
    {u"DisPlayQty", u"工程量", true},    {u"DisPlayMathExpr", u"计算式", true},
    {u"Concrete", u"砼强度", true},      {u"Notes", u"备注", true},
    {u"MathExpr", u"数值计算式", true},  {u"QtyExpr", u"合计计算公式", true},
};

// The order the header shows the columns in.
const int VisualOrder[TfrmSelQDDE::cqcColumnCount] = {
    TfrmSelQDDE::cqcIndex,       TfrmSelQDDE::cqcDispCode,     TfrmSelQDDE::cqcAdjCoefExpr,
    TfrmSelQDDE::cqcName,        TfrmSelQDDE::cqcUnits,        TfrmSelQDDE::cqcUnitCoef,
    TfrmSelQDDE::cqcSumCode,     TfrmSelQDDE::cqcDisPlayQty,   TfrmSelQDDE::cqcDisPlayMathExpr,
    TfrmSelQDDE::cqcConcrete,    TfrmSelQDDE::cqcNotes,        TfrmSelQDDE::cqcQty,
    TfrmSelQDDE::cqcMathExpr,    TfrmSelQDDE::cqcQtyExpr,      TfrmSelQDDE::cqcAdjustInfo,
    TfrmSelQDDE::cqcMainEquipInfo,
};

// Columns the grid never lets the user type into.
bool IsReadOnlyField(const QString& AField)
{
    // Asked last by zqgCalcQtyGetCellCanEdit, after the columns with rules of their own. A new
    // column that is not listed here can be typed into on any line.
    static const QStringList fields = {QStringLiteral("Index"), QStringLiteral("Qty"), QStringLiteral("DisPlayQty"),
                                       QStringLiteral("DisPlayMathExpr"), QStringLiteral("Concrete"),
                                       QStringLiteral("MathExpr")};
    return fields.contains(AField);
}

bool IsPickListField(const QString& AField)
{
    // These cells get an editable combo box. For QtyExpr zqgCalcQtyPickListGetOption supplies no
    // entries, so its box opens as a plain field.
    return AField == QLatin1String("Units") || AField == QLatin1String("SumCode") || AField == QLatin1String("QtyExpr");
}

// The object of a creator row: it names the holder a new line goes into, and stays out of the
// project's ID index, so it neither takes an ID nor reads its holder again when freed.
class TCaCalcQtyCreator final : public TCaItemCreator {
public:
    explicit TCaCalcQtyCreator(TObject* AHolder)
    {
        FIndexDeferred = true;
        FOwner = AHolder;
    }
};

// Null for a creator row, a line whose item is no quota, or a null row, so callers can pass any
// row object without testing it first.
TCaQuota* QuotaOf(TObject* ARow)
{
    auto* line = dynamic_cast<TCaCompQtyStat*>(ARow);
    return line ? dynamic_cast<TCaQuota*>(line->GetStatItem()) : nullptr;
}

// A text editor with the ellipsis button of the cell.
class TEllipsisEditor : public QWidget {
public:
    explicit TEllipsisEditor(QWidget* AParent) : QWidget(AParent)
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        Edit = new QLineEdit(this);
        Button = new QToolButton(this);
        Button->setObjectName(QStringLiteral("btnEllipsis"));
        Button->setText(QStringLiteral("..."));
        layout->addWidget(Edit, 1);
        layout->addWidget(Button);
        // The view gives the focus to the editor widget as a whole; the proxy hands it on to the
        // text field, so typing can start at once.
        setFocusProxy(Edit);
    }
    QLineEdit* Edit;
    QToolButton* Button;
};

// The Delete key on the grid (not in an open editor, which takes its own keys) deletes lines.
class TDeleteKeyFilter : public QObject {
public:
    // Holds the action without owning it; the action must outlive the filter's use.
    TDeleteKeyFilter(QAction* AAction, QObject* AParent) : QObject(AParent), FAction(AAction) { }

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        // Only the plain key counts: Shift+Delete passes on to the grid. A key handled here is
        // swallowed and does not reach the grid's own handling.
        if (AEvent->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Delete &&
            static_cast<QKeyEvent*>(AEvent)->modifiers() == Qt::NoModifier) {
            FAction->trigger();
            return true;
        }
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    QAction* FAction;
};

// Editors by the workbench's rules for the cell, and the display colour rules on every cell.
class TCalcQtyDelegate : public QStyledItemDelegate {
public:
    TCalcQtyDelegate(TfrmSelQDDE* AForm, QTreeWidget* AGrid) : QStyledItemDelegate(AGrid), FForm(AForm), FGrid(AGrid) { }

    // Asks the window whether the cell may be edited and with what: null means no editor opens,
    // otherwise the cell gets the field with the button, the combo box or Qt's default editor.
    QWidget* createEditor(QWidget* AParent, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        QTreeWidgetItem* item = FGrid->itemFromIndex(AIndex);
        TObject* row = FForm->CalcQtyRowObject(item);
        const QString field = TfrmSelQDDE::CalcQtyField(AIndex.column());
        bool ellipsis = false;
        if (!row || !FForm->zqgCalcQtyGetCellCanEdit(row, field, ellipsis))
            return nullptr;
        if (ellipsis) {
            auto* editor = new TEllipsisEditor(AParent);
            // This method is const, but the click handler must emit a signal of the delegate,
            // which needs a non-const object.
            auto* self = const_cast<TCalcQtyDelegate*>(this);
            // A plain index would go stale if rows moved while the editor is open; a persistent
            // one is kept up to date by the model.
            const QPersistentModelIndex at(AIndex);
            QObject::connect(editor->Button, &QToolButton::clicked, editor, [self, editor, at, field] {
                QTreeWidgetItem* item = self->FGrid->itemFromIndex(at);
                const QList<int> path = TfrmSelQDDE::CalcQtyPathOf(item);
                const bool creator = TfrmSelQDDE::IsCalcQtyCreatorRow(item);
                // The editor closes before the button's work changes the grid.
                emit self->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
                // Put off to the next pass of the event loop, when the click handler of the
                // closing editor has returned. Just values are carried over, and the row object is
                // looked up afresh from its path. With the form as context, nothing runs if the
                // form is gone by then. No commit is emitted on closing, so text typed before the
                // click is not stored.
                QTimer::singleShot(0, self->FForm, [form = self->FForm, path, creator, field] {
                    form->zqgCalcQtyEditButtonClick(field, form->CalcQtyRowOfPath(path, creator));
                });
            });
            return editor;
        }
        if (IsPickListField(field)) {
            auto* box = new QComboBox(AParent);
            // The entries are suggestions: a value outside the list can still be typed.
            box->setEditable(true);
            box->addItems(FForm->zqgCalcQtyPickListGetOption(row, field));
            return box;
        }
        return QStyledItemDelegate::createEditor(AParent, AOption, AIndex);
    }

    void setEditorData(QWidget* AEditor, const QModelIndex& AIndex) const override
    {
        const QString text = AIndex.data(Qt::EditRole).toString();
        // TEllipsisEditor declares no Q_OBJECT, so it is told apart by dynamic_cast; qobject_cast
        // would not work for it.
        if (auto* ellipsis = dynamic_cast<TEllipsisEditor*>(AEditor))
            ellipsis->Edit->setText(text);
        else if (auto* box = qobject_cast<QComboBox*>(AEditor))
            box->setCurrentText(text);
        else
            QStyledItemDelegate::setEditorData(AEditor, AIndex);
    }

    // Writing to the model makes the tree emit itemChanged, and that is how a finished edit
    // reaches CalcQtyCellEdited.
    void setModelData(QWidget* AEditor, QAbstractItemModel* AModel, const QModelIndex& AIndex) const override
    {
        if (auto* ellipsis = dynamic_cast<TEllipsisEditor*>(AEditor))
            AModel->setData(AIndex, ellipsis->Edit->text());
        else if (auto* box = qobject_cast<QComboBox*>(AEditor))
            AModel->setData(AIndex, box->currentText());
        else
            QStyledItemDelegate::setModelData(AEditor, AModel, AIndex);
    }

protected:
    // Lets ViewCellColorParams adjust font, text colour and background for each cell as it is
    // about to be drawn, starting from what Qt prepared.
    void initStyleOption(QStyleOptionViewItem* AOption, const QModelIndex& AIndex) const override
    {
        QStyledItemDelegate::initStyleOption(AOption, AIndex);
        QFont font = AOption->font;
        QColor color = AOption->palette.color(QPalette::Text);
        QColor background =
            AOption->backgroundBrush.style() != Qt::NoBrush ? AOption->backgroundBrush.color() : QColor(Qt::white);
        const QColor plainBackground = background;
        ViewCellColorParams(FGrid, AIndex, font, color, background);
        AOption->font = font;
        // Metrics have to follow the font, or the text would be measured and shortened by the size
        // of the old one.
        AOption->fontMetrics = QFontMetrics(font);
        AOption->palette.setColor(QPalette::Text, color);
        // The brush is replaced only if the rules changed the colour; otherwise the cell would get
        // a solid white brush even where none was set.
        if (background != plainBackground)
            AOption->backgroundBrush = QBrush(background);
    }

private:
    TfrmSelQDDE* FForm;
    QTreeWidget* FGrid;
};

} // namespace

// Gives an empty name for a column outside the table, which the callers' field comparisons then
// simply do not match.
QString TfrmSelQDDE::CalcQtyField(int AColumn)
{
    return AColumn >= 0 && AColumn < cqcColumnCount ? QString::fromUtf16(ColumnDefs[AColumn].Field) : QString();
}

// The reverse of CalcQtyField; -1 stands for a name no column has.
int TfrmSelQDDE::CalcQtyColumn(const QString& AField)
{
    for (int c = 0; c < cqcColumnCount; ++c)
        if (AField == QString::fromUtf16(ColumnDefs[c].Field))
            return c;
    return -1;
}

bool TfrmSelQDDE::IsCalcQtyCreatorRow(const QTreeWidgetItem* AItem)
{
    return AItem && AItem->data(0, CreatorRole).toBool();
}

QList<int> TfrmSelQDDE::CalcQtyPathOf(QTreeWidgetItem* AItem) { return AItem ? CalcQtyItemPath(AItem) : QList<int>(); }

// Finds the object behind a tree position. A path to a line is resolved directly. For a creator
// row the last step is cut off to find the holder of the new line: [2, 3] belongs to the line at
// [2], and [4] belongs to the summary's own line list.
TObject* TfrmSelQDDE::CalcQtyRowOfPath(const QList<int>& APath, bool ACreator) const
{
    if (!FCurSummary || APath.isEmpty())
        return nullptr;
    if (!ACreator)
        return LineOfCalcQtyPath(APath);
    TObject* holder = APath.size() == 1 ? static_cast<TObject*>(FCurSummary->GetCompQtyStatList())
                                        : LineOfCalcQtyPath(APath.mid(0, APath.size() - 1));
    if (!holder)
        return nullptr;
    // Made afresh for each question; the grid's next bind frees them.
    FCalcQtyCreators.push_back(std::make_unique<TCaCalcQtyCreator>(holder));
    // Growing the container moves the owning pointers, not the creators, so this address holds
    // until the container is emptied. Callers must not keep it beyond the current action.
    return FCalcQtyCreators.back().get();
}

TObject* TfrmSelQDDE::CalcQtyRowObject(QTreeWidgetItem* AItem) const
{
    return AItem ? CalcQtyRowOfPath(CalcQtyItemPath(AItem), IsCalcQtyCreatorRow(AItem)) : nullptr;
}

// Sets up columns, delegate, actions and menu. The column count comes first because sections can
// only be moved, hidden or sized once they exist.
void TfrmSelQDDE::SetupCalcQtyGrid()
{
    QStringList titles;
    for (const TCalcQtyColumnDef& def : ColumnDefs)
        titles << QString::fromUtf16(def.Title);
    zqgCalcQty->setColumnCount(cqcColumnCount);
    zqgCalcQty->setHeaderLabels(titles);
    QHeaderView* header = zqgCalcQty->header();
    // Fills the header from left to right. For position 0 the section of cqcIndex is fetched from
    // wherever it now stands; later moves come from further right and leave the placed ones alone.
    // Just the display order changes: column numbers in the code still follow ColumnDefs.
    for (int visual = 0; visual < cqcColumnCount; ++visual)
        header->moveSection(header->visualIndex(VisualOrder[visual]), visual);
    for (int c = 0; c < cqcColumnCount; ++c)
        zqgCalcQty->setColumnHidden(c, ColumnDefs[c].Hidden);
    zqgCalcQty->setColumnWidth(cqcIndex, 48);
    zqgCalcQty->setColumnWidth(cqcDispCode, 130);
    zqgCalcQty->setColumnWidth(cqcAdjCoefExpr, 48);
    zqgCalcQty->setColumnWidth(cqcName, 160);
    zqgCalcQty->setColumnWidth(cqcUnits, 56);
    zqgCalcQty->setColumnWidth(cqcSumCode, 90);
    zqgCalcQty->setColumnWidth(cqcQty, 80);
    zqgCalcQty->setSelectionMode(QAbstractItemView::ExtendedSelection);
    zqgCalcQty->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    zqgCalcQty->setContextMenuPolicy(Qt::CustomContextMenu);

    QStringList fields;
    for (int c = 0; c < cqcColumnCount; ++c)
        fields << CalcQtyField(c);
    // Creator rows are answered with null before the lookup, because CalcQtyRowObject would make a
    // new creator object for each cell the rules ask about.
    InstallViewColorRules(zqgCalcQty, fields,
                          [this](const QModelIndex& AIndex) -> TObject* {
                              QTreeWidgetItem* item = zqgCalcQty->itemFromIndex(AIndex);
                              return IsCalcQtyCreatorRow(item) ? nullptr : CalcQtyRowObject(item);
                          });
    auto* delegate = new TCalcQtyDelegate(this, zqgCalcQty);
    for (int c = 0; c < cqcColumnCount; ++c)
        zqgCalcQty->setItemDelegateForColumn(c, delegate);
    // itemChanged also fires when the program fills cells; CalcQtyCellEdited tells the two apart
    // by FFilling.
    connect(zqgCalcQty, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* AItem, int AColumn) { CalcQtyCellEdited(AItem, AColumn); });

    actDelCompQty = new QAction(QStringLiteral("删除统计项"), this);
    actDelCompQty->setObjectName(QStringLiteral("actDelCompQty"));
    zqgCalcQty->installEventFilter(new TDeleteKeyFilter(actDelCompQty, zqgCalcQty));
    connect(actDelCompQty, &QAction::triggered, this, [this] { actDelCompQtyExecute(); });
    actModifyMainEquip = new QAction(QStringLiteral("批量标记主材设备"), this);
    actModifyMainEquip->setObjectName(QStringLiteral("actModifyMainEquip"));
    connect(actModifyMainEquip, &QAction::triggered, this, [this] { actModifyMainEquipExecute(); });
    actAdjustDE = new QAction(QStringLiteral("定额换算"), this);
    actAdjustDE->setObjectName(QStringLiteral("actAdjustDE"));
    connect(actAdjustDE, &QAction::triggered, this, [this] { actAdjustDEExecute(); });
    // The button goes through the action, so both share one handler, and actlst1Update sets their
    // enabled state together.
    connect(btnAdjustDE, &QPushButton::clicked, actAdjustDE, &QAction::trigger);
    pmCalcQty = new QMenu(zqgCalcQty);
    pmCalcQty->setObjectName(QStringLiteral("pmCalcQty"));
    pmCalcQty->addAction(actDelCompQty);
    pmCalcQty->addAction(actModifyMainEquip);
    connect(zqgCalcQty, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& APos) { zqgCalcQtyContextPopup(APos); });
    // Selection and current row can change independently, and the state of the adjust action
    // depends on both, hence the two connections.
    connect(zqgCalcQty, &QTreeWidget::itemSelectionChanged, this, [this] { actlst1Update(); });
    connect(zqgCalcQty, &QTreeWidget::currentItemChanged, this, [this] { actlst1Update(); });
}

// --- Binding --------------------------------------------------------------------------------

bool TfrmSelQDDE::zdpCalcQtyBeforeBindRow(TObject* ARow)
{
    // Decides whether a row appears. A creator is refused under a quota line, as a quota takes no
    // new sub-line there, and at the top level it needs a project whose cost pattern is
    // ListPattern.
    if (auto* creator = dynamic_cast<TCaItemCreator*>(ARow)) {
        if (auto* line = dynamic_cast<TCaCompQtyStat*>(creator->GetOwner()))
            return !QuotaOf(line);
        if (dynamic_cast<TCaCompQtyStatList*>(creator->GetOwner()))
            return FProject && FProject->GetCostPattern() == ListPattern;
        return true;
    }
    if (auto* line = dynamic_cast<TCaCompQtyStat*>(ARow)) {
        // A line that no longer belongs to a summary is taken out of its list as well as hidden.
        // The call can therefore shorten that list, and a caller looping over it has to allow for
        // this.
        if (line->OwnerCompSummary())
            return true;
        if (auto* parent = dynamic_cast<IList*>(line->GetOwner()))
            (void)parent->Remove(line);
        return false;
    }
    return true;
}

void TfrmSelQDDE::AddCalcQtyCreator(TObject* AHolder, QTreeWidgetItem* AParent)
{
    // A temporary on the stack, made just to ask the rule. The tree item stores only the creator
    // mark; CalcQtyRowOfPath makes the real object when one is needed.
    TCaCalcQtyCreator creator(AHolder);
    if (!zdpCalcQtyBeforeBindRow(&creator))
        return;
    auto* item = AParent ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(zqgCalcQty);
    item->setData(0, CreatorRole, true);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
}

// Writes a line's texts into its tree item. Each write fires itemChanged, so FFilling should be
// set around the call. The index cell is left out, since the row number is not known here.
void TfrmSelQDDE::FillCalcQtyItem(QTreeWidgetItem* AItem, TObject* ARow)
{
    auto* line = dynamic_cast<TCaCompQtyStat*>(ARow);
    if (!line)
        return;
    for (int c = 0; c < cqcColumnCount; ++c)
        if (c != cqcIndex)
            AItem->setText(c, zdpCalcQtyGetProviderText(line, CalcQtyField(c), 0));
    // Read back by CurrentLineListNo to tell which bill a row belongs to.
    AItem->setData(0, Qt::UserRole, line->GetCode());
    AItem->setFlags(AItem->flags() | Qt::ItemIsEditable);
    // A quantity the calculation could not give is drawn in red.
    const QString shown = line->GetDisPlayQty();
    if (shown.contains(QStringLiteral("错误")) || shown.contains(QStringLiteral("S_Remark_Unknown")))
        for (int c : {int(cqcDisPlayQty), int(cqcDisPlayMathExpr)})
            AItem->setForeground(c, QBrush(Qt::red));
}

// Gives the text of a cell, also used to tell whether an edit changed anything. A few fields have
// their own getter; the rest are read as properties by name, where a result other than 0 means the
// read failed and the cell stays empty.
QString TfrmSelQDDE::zdpCalcQtyGetProviderText(TObject* ARow, const QString& AField, int ARowNo)
{
    if (AField == QLatin1String("Index"))
        return QString::number(ARowNo);
    auto* line = dynamic_cast<TCaCompQtyStat*>(ARow);
    if (!line)
        return QString();
    if (AField == QLatin1String("QtyExpr"))
        return line->GetQtyExprWithCoef();
    if (AField == QLatin1String("AdjCoefExpr"))
        return FloatToStr(line->GetAdjCoef());
    if (AField == QLatin1String("DispCode"))
        return line->GetDispCode();
    if (AField == QLatin1String("Name"))
        return line->GetName();
    QVariant value;
    return GetPropValue(line, AField, value) == 0 ? VariantToText(value) : QString();
}

// --- Editing --------------------------------------------------------------------------------

bool TfrmSelQDDE::zqgCalcQtyGetCellCanEdit(TObject* ARow, const QString& AField, bool& AEllipsis) const
{
    // Reset first, so that each return leaves a defined answer in AEllipsis even when the cell
    // cannot be edited.
    AEllipsis = false;
    auto* creator = dynamic_cast<TCaItemCreator*>(ARow);
    auto* line = dynamic_cast<TCaCompQtyStat*>(ARow);
    if (AField == QLatin1String("DispCode")) {
        // The guide of the related bills opens from a new bill row and from a bill row.
        AEllipsis = (creator && dynamic_cast<TCaCompQtyStatList*>(creator->GetOwner())) || (line && line->IsFirstLayerStat());
        return true;
    }
    // Past this point a line is required: on a creator row the code is the one cell that can be
    // filled in.
    if (!line)
        return false;
    if (AField == QLatin1String("Name")) {
        // Quota names and bill names can both be edited, but the button, which opens the choice of
        // a summary to cite, is for quotas.
        AEllipsis = QuotaOf(line) != nullptr;
        return AEllipsis || dynamic_cast<TCaListing*>(line->GetStatItem());
    }
    if (AField == QLatin1String("AdjustInfo") || AField == QLatin1String("MainEquipInfo")) {
        // These two cells open only for a quota and with adjustment data at hand, and then with
        // the button.
        AEllipsis = QuotaOf(line) && FHasAdjustData;
        return AEllipsis;
    }
    return !IsReadOnlyField(AField);
}

QStringList TfrmSelQDDE::zqgCalcQtyPickListGetOption(TObject* ARow, const QString& AField) const
{
    QStringList items;
    if (AField == QLatin1String("SumCode")) {
        auto* line = dynamic_cast<TCaCompQtyStat*>(ARow);
        // A quota line offers the sum codes of the summary it belongs to; other rows, and lines
        // without an owner, use the current summary.
        TCaCompSummary* summary = line && QuotaOf(line) ? line->OwnerCompSummary() : nullptr;
        if (!summary)
            summary = FCurSummary;
        if (summary && summary->GetCompSumCondList())
            summary->GetCompSumCondList()->AssignSumCodeList(items);
    } else if (AField == QLatin1String("Units")) {
        items = SysOptionCodes(QStringLiteral("单位列表"));
    }
    return items;
}

void TfrmSelQDDE::CalcQtyCellEdited(QTreeWidgetItem* AItem, int AColumn)
{
    // Cells written while the grid is being filled are not edits by the user.
    if (FFilling || !AItem)
        return;
    const QString field = CalcQtyField(AColumn);
    const QString value = AItem->text(AColumn);
    const bool creator = IsCalcQtyCreatorRow(AItem);
    TObject* row = CalcQtyRowObject(AItem);
    auto* line = dynamic_cast<TCaCompQtyStat*>(row);
    // Nothing to store if the row has no object, if a line's text equals what it already shows, or
    // if a creator row was left blank.
    if (!row || (line && value == zdpCalcQtyGetProviderText(line, field, 0)) || (creator && value.trimmed().isEmpty()))
        return;
    // The edit rebuilds the grid, so it runs once the editor has let go of the row; the row is
    // found again by its position and must still be the same line (or creator row).
    const QList<int> path = CalcQtyItemPath(AItem);
    const QString code = line ? line->GetCode() : QString();
    QTimer::singleShot(0, this, [this, path, creator, code, field, value] {
        TObject* again = CalcQtyRowOfPath(path, creator);
        auto* line = dynamic_cast<TCaCompQtyStat*>(again);
        // If another line has moved to that position in the meantime, the typed value is dropped
        // and the grid is bound again, which brings the stored texts back.
        if (again && (creator || (line && line->GetCode() == code)))
            (void)zdpCalcQtyAfterSetProviderEidtText(again, field, value);
        else
            (void)BindCalcQty();
    });
}

// Stores an edited value and returns 0, or -1 if the row is no line or the value was refused. A
// code goes to CalcQtyDispCodeEdited, the one path that also accepts creator rows; the other
// fields change the line and then trigger their follow-up work below.
int TfrmSelQDDE::zdpCalcQtyAfterSetProviderEidtText(TObject* ARow, const QString& AField, const QString& AValue)
{
    if (AField == QLatin1String("DispCode"))
        return CalcQtyDispCodeEdited(ARow, AValue);
    auto* line = dynamic_cast<TCaCompQtyStat*>(ARow);
    if (!line)
        return -1;
    try {
        if (AField == QLatin1String("AdjCoefExpr"))
            line->SetAdjCoefExpr(AValue);
        else if (AField == QLatin1String("Name"))
            line->SetName(AValue);
        else
            (void)SetPropValue(line, AField, AValue);
    } catch (const std::exception&) {
        (void)MessageDlg(QStringLiteral("输入的值无效！"), mtWarning, MsgDlgButtons({mbOK}));
        (void)BindCalcQty();
        return -1;
    }
    if (AField == QLatin1String("QtyExpr")) {
        // Compared after the value was stored above: the script is set only when the expression,
        // coefficient included, does not already read as typed.
        if (!SameText(AValue, line->GetQtyExprWithCoef()))
            line->SetCalcScript(AValue);
    } else if (AField == QLatin1String("AdjCoefExpr")) {
        // The coefficient is handed down to the direct sub-lines, overwriting their own; deeper
        // levels are not touched here.
        for (int i = 0; i < line->Count(); ++i)
            if (TCaCompQtyStat* sub = line->GetSubStat(i))
                sub->SetAdjCoefExpr(line->GetAdjCoefExpr());
    } else if (AField == QLatin1String("Name")) {
        // The new name must also reach the quota behind the line. It is flagged as a changed name
        // only if the quota has been adjusted.
        if (TCaQuota* quota = QuotaOf(line)) {
            quota->SetOrigName(AValue);
            if (quota->GetHasDoAdjust())
                quota->SetHasModifyName(true);
        }
    }
    RefreshAfterStatChange();
    return 0;
}

// --- Deleting -------------------------------------------------------------------------------

QList<TCaCompQtyStat*> TfrmSelQDDE::SelectedCalcQtyLines() const
{
    QList<TCaCompQtyStat*> lines;
    const QList<QTreeWidgetItem*> selected = zqgCalcQty->selectedItems();
    // A plain click selects the row it makes current; that alone is no selection of lines.
    if (selected.isEmpty() || (selected.size() == 1 && selected.first() == zqgCalcQty->currentItem()))
        return lines;
    // Walks the tree from top to bottom, so the lines come in row order whatever order they were
    // clicked in. Deleting relies on this: a parent stands before its sub-lines. Creator rows are
    // skipped, so the list can be shorter than the selection.
    for (QTreeWidgetItemIterator it(zqgCalcQty); *it; ++it)
        if ((*it)->isSelected() && !IsCalcQtyCreatorRow(*it))
            if (TCaCompQtyStat* line = LineOfCalcQtyItem(*it))
                lines << line;
    return lines;
}

// Deletes the selected lines, or the current one if there is no selection beyond it, after a
// confirmation. Answering anything but yes leaves both data and grid as they were.
void TfrmSelQDDE::actDelCompQtyExecute()
{
    auto removeLine = [](TCaCompQtyStat* ALine) {
        if (auto* parent = dynamic_cast<IList*>(ALine->GetOwner()))
            (void)parent->Remove(ALine);
    };
    bool deleted = false;
    if (QList<TCaCompQtyStat*> lines = SelectedCalcQtyLines(); !lines.isEmpty()) {
        if (MessageDlg(QStringLiteral("确定删除所有选中统计项吗？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes)
            return;
        // From the last row up, so that a sub-line goes before the line that holds it.
        for (qsizetype i = lines.size() - 1; i >= 0; --i) {
            bool underDeleted = false;
            // In row order an ancestor can only stand earlier, so checking the entries before i is
            // enough. With bill A at 0 and its quota B at 1, the owners of B lead up to A: B is
            // skipped, and removing A takes it along.
            for (qsizetype j = 0; j < i && !underDeleted; ++j)
                for (TObject* up = lines[i]->GetOwner(); up && !underDeleted; up = dynamic_cast<TCaBaseItem*>(up) ? dynamic_cast<TCaBaseItem*>(up)->GetOwner() : nullptr)
                    underDeleted = up == lines[j];
            // A line under another selected line goes with it.
            if (!underDeleted)
                removeLine(lines[i]);
        }
        deleted = true;
    } else if (TCaCompQtyStat* line = CurrentRowStat(); line && !IsCalcQtyCreatorRow(zqgCalcQty->currentItem())) {
        if (MessageDlg(QStringLiteral("确定删除当前统计项吗？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes)
            return;
        removeLine(line);
        deleted = true;
    }
    if (deleted)
        RefreshAfterStatChange();
}

// --- Actions and menu -----------------------------------------------------------------------

void TfrmSelQDDE::actlst1Update()
{
    // The action exists only after SetupCalcQtyGrid, so earlier calls have nothing to update.
    if (!actAdjustDE)
        return;
    QTreeWidgetItem* current = zqgCalcQty->currentItem();
    const bool quotaRow = !IsCalcQtyCreatorRow(current) && QuotaOf(CurrentRowStat());
    // Adjusting works on one quota: a selection of several lines disables it, as does a current
    // row without a quota or missing adjustment data.
    const bool enabled = SelectedCalcQtyLines().isEmpty() && quotaRow && FHasAdjustData;
    actAdjustDE->setEnabled(enabled);
    btnAdjustDE->setEnabled(enabled);
}

// Adjusts the quota of the current row and binds the grid again to show the result. A creator row,
// or a line without a quota, is ignored.
void TfrmSelQDDE::actAdjustDEExecute()
{
    if (IsCalcQtyCreatorRow(zqgCalcQty->currentItem()))
        return;
    if (TCaQuota* quota = QuotaOf(CurrentRowStat())) {
        AdjustQuota(quota);
        (void)BindCalcQty();
    }
}

void TfrmSelQDDE::zqgCalcQtyContextPopup(const QPoint& APos)
{
    // A right click in the in-place editor opens the editor's own menu, not this one.
    const QList<TCaCompQtyStat*> selected = SelectedCalcQtyLines();
    // With no selection of lines, the current line is enough to offer deleting, matching what
    // actDelCompQtyExecute falls back to.
    const bool currentLine = !IsCalcQtyCreatorRow(zqgCalcQty->currentItem()) && CurrentRowStat();
    actDelCompQty->setVisible(!selected.isEmpty() || currentLine);
    bool quotaSelected = false;
    for (TCaCompQtyStat* line : selected)
        quotaSelected = quotaSelected || QuotaOf(line);
    // Marking works on the selected lines alone, so a single current quota does not bring this
    // entry up.
    actModifyMainEquip->setVisible(quotaSelected && FHasAdjustData);
    // The position is given relative to the viewport, not to the tree widget with its header, so
    // it is mapped from there.
    pmCalcQty->popup(zqgCalcQty->viewport()->mapToGlobal(APos));
}

// --- Edit buttons ---------------------------------------------------------------------------

void TfrmSelQDDE::zqgCalcQtyEditButtonClick(const QString& AField, TObject* ARow)
{
    // The row was looked up again after the editor closed, and may no longer exist.
    if (!ARow)
        return;
    auto* creator = dynamic_cast<TCaItemCreator*>(ARow);
    auto* line = dynamic_cast<TCaCompQtyStat*>(ARow);
    TCaCompQtyStatList* lines = FCurSummary ? FCurSummary->GetCompQtyStatList() : nullptr;
    if (AField == QLatin1String("DispCode")) {
        TfrmPrjListing dialog;
        // From a top-level creator row the dialog appends bills; from an existing top-level line
        // it replaces that line. If InitGuidData refuses, the dialog is not shown.
        const bool newBill = creator && dynamic_cast<TCaCompQtyStatList*>(creator->GetOwner());
        if (newBill && dialog.InitGuidData(nullptr, lines, cpsAppend))
            (void)dialog.exec();
        else if (line && line->IsFirstLayerStat() && dialog.InitGuidData(line, lines, cpsReplace))
            (void)dialog.exec();
    } else if (AField == QLatin1String("Name") && line) {
        // A successful citation has already bound the grid again and marked the project as
        // changed, so the refresh below is skipped.
        if (CiteSummaryForLine(line))
            return;
    } else if ((AField == QLatin1String("AdjustInfo") || AField == QLatin1String("MainEquipInfo")) && FHasAdjustData) {
        if (TCaQuota* quota = QuotaOf(line))
            AdjustQuota(quota);
    }
    // Reached after a cancelled dialog too, so the views are refreshed whether or not something
    // changed.
    RefreshAfterStatChange();
    BindListingCharactors();
    BindRelatedSummaries();
}

// Lets the user pick a summary and ties the line's quota to it through its ID path, taking over
// its name and unit. Returns false, with nothing changed, if the picker cannot start, is cancelled
// or gives no summary.
bool TfrmSelQDDE::CiteSummaryForLine(TCaCompQtyStat* ALine)
{
    TfrmSelCompSummary picker;
    if (!picker.InitData(FCurSummary, FCompSummaryList) || picker.exec() != QDialog::Accepted)
        return false;
    TCaCompSummary* picked = picker.GetSelectCompSummary();
    if (!picked)
        return false;
    FCiteSummary = picked;
    if (TCaQuota* quota = QuotaOf(ALine)) {
        quota->SetCompSummaryIDPath(picked->GetIDPath());
        ALine->SetName(picked->GetDisplayName());
        ALine->SetUnits(picked->GetSumUnitByCode(ALine->GetSumCode()));
        ALine->SetSumCode(QStringLiteral("工程量"));
        ALine->SetDisplaySumName(true);
    }
    // The link is also recorded on the picked summary, under the current summary's path; the test
    // keeps a second citation from adding the same path twice.
    if (FCurSummary && !picked->RelatedCompSummaryIdPathList().contains(FCurSummary->GetIDPath()))
        picked->RelatedCompSummaryIdPathList().append(FCurSummary->GetIDPath());
    (void)BindCalcQty();
    if (FProject)
        FProject->SetDirty(true);
    return true;
}

// --- Batch main-material marking ------------------------------------------------------------

void TfrmSelQDDE::actModifyMainEquipExecute()
{
    // Puts one mark on the quotas of all selected lines. Cancelling changes no quota and leaves
    // the project's dirty flag alone.
    TFrmBatchModifyMainEquip dialog;
    if (dialog.exec() == QDialog::Accepted) {
        static const QStringList marks = {QStringLiteral("ZC"), QStringLiteral("SB"), QString()};
        // The choice's position picks the mark: 0 gives "ZC", 1 gives "SB", and 2 gives an empty
        // string that removes the mark. An index outside the list, such as -1, also yields the
        // empty string.
        const QString mark = marks.value(dialog.ItemIndex());
        for (TCaCompQtyStat* line : SelectedCalcQtyLines())
            if (TCaQuota* quota = QuotaOf(line))
                quota->SetMainEquipInfo(mark);
        // Done after the loop, because SelectedCalcQtyLines reads the grid's selection.
        zqgCalcQty->clearSelection();
        if (FProject)
            FProject->SetDirty(true);
    }
    (void)BindCalcQty();
}
