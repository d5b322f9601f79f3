/*
 * Shows the system numbers (TCaLoop objects) of one specialty of a project as an editable tree and
 * writes the user's changes back to the project. InitData attaches to a project and fills the
 * specialty list; SelectSpec then sets FLoopList, and Rebind builds the tree from it. Rebind also
 * fills FRows and FItems, two parallel lists of the shown rows on which the 1-based row numbers
 * rest. Cell edits go through ItemChanged to SetCellValue, while toolbar, menu, key and drag
 * actions change the loops directly, then call Rebind and Notify. FFilling is set while code
 * writes to the tree, so that the tree's own signals are not taken for user edits.
 */
#include "BusiModel/systems/ui/unFrmLoopAdmin.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/unCaLoop.h"
#include "BusiModel/systems/ui/unFrmLoop.h"
#include "BusiModel/systems/ui/unFrmLoopEditor.h"
#include "BusiModel/systems/ui/unFrmLoopInfo.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Compared with QString::size(), so a Chinese character counts as one, the same as a Latin letter.
constexpr int MaxLoopNameLength = 50;
const QColor DragFillColor(0xC0, 0xDC, 0xC0);

// Column 0 carries the loop as a plain pointer under Qt::UserRole. The item does not own the loop,
// so the tree has to be rebuilt once a loop is removed. A null item gives null.
TCaLoop* ItemLoop(const QTreeWidgetItem* AItem)
{
    return AItem ? static_cast<TCaLoop*>(AItem->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

// Accepts ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The length of the trailing run of decimal digits.
qsizetype TrailingDigits(const QString& AText)
{
    // Counts back from the end: "AL012" gives 3, "AL" gives 0, and a text made of digits alone
    // gives its whole length.
    qsizetype n = 0;
    while (n < AText.size() && IsDigit(AText[AText.size() - 1 - n]))
        ++n;
    return n;
}

// A child of the container whose Code or Name equals AText exactly.
bool HolderHasExact(TObject* AContainer, const QString& AText)
{
    // A null container, or one that is not an IList, leaves list null, which ends the loop at once
    // and gives false. Only direct children are compared, not deeper levels.
    auto* list = dynamic_cast<IList*>(AContainer);
    for (int i = 0; list && i < list->Count(); ++i)
        if (auto* loop = dynamic_cast<TCaLoop*>(list->GetItem(i)))
            if (loop->GetCode() == AText || loop->GetName() == AText)
                return true;
    return false;
}

// The child found by Code or Name, ASCII case ignored.
TCaLoop* FindChild(TObject* AContainer, const QString& AText)
{
    // The first match in list order wins, and for each child both texts are tried before the next
    // child is looked at.
    auto* list = dynamic_cast<IList*>(AContainer);
    for (int i = 0; list && i < list->Count(); ++i)
        if (auto* loop = dynamic_cast<TCaLoop*>(list->GetItem(i)))
            if (SameText(loop->GetCode(), AText) || SameText(loop->GetName(), AText))
                return loop;
    return nullptr;
}

// The entries of a system option list: each a code followed by its description in "(" ")".
QStringList OptionCodes(const QString& AName)
{
    // A missing option list or an unknown name gives an empty result. The callers then show the
    // bare code or an empty combo box.
    QStringList codes;
    if (SysOptionList)
        if (TOption* option = SysOptionList->GetItemByName(AName))
            option->GetCodeList(codes);
    return codes;
}

// The shown text of a stored laying method: the code with its description when listed.
QString ShownLayType(const QString& ACode, const QString& AOption)
{
    if (ACode.isEmpty())
        return ACode;
    // With "CT(tray)" in the list, a stored "CT" is shown as "CT(tray)". The text before the
    // bracket must match in full, so "C" does not find it. Entries without a bracket, or starting
    // with one, are passed over, and the stored code is then returned as it is.
    for (const QString& entry : OptionCodes(AOption))
        if (const qsizetype open = entry.indexOf(QLatin1Char('(')); open > 0 && entry.left(open) == ACode)
            return entry;
    return ACode;
}

// Whether the set's template AIndex has a laying-method parameter.
bool TemplateHasLayType(TCaLoop* ALoop, int AIndex)
{
    // A loop without a bound component set has no template and so gives false, which keeps its
    // laying-method cells closed for editing.
    auto* set = dynamic_cast<TCaComponentSet*>(ALoop ? ALoop->GetMainMaterialCompSet() : nullptr);
    TCaTemplateComponent* temp = set ? set->GetTemplateComponent(AIndex) : nullptr;
    return temp && temp->GetParamList()->GetItemByCode(QStringLiteral("敷设方式"));
}

// Texts measured in display units (wide characters count two), cut after the unit that
// crossed the limit.
QString ShortenPath(const QString& APath, int ALimit)
{
    // With a limit of 24, twelve wide characters make exactly 24 units and come back unchanged. A
    // thirteenth brings the sum to 26, so the text is cut after it and the ellipsis is added.
    int units = 0;
    for (qsizetype i = 0; i < APath.size(); ++i) {
        units += APath[i].unicode() > 126 ? 2 : 1;
        if (units > ALimit)
            return APath.left(i + 1) + QStringLiteral("…");
    }
    return APath;
}

// The Code cell edits the bare name.
class TAdminDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The main pipeline is bound through its dialog, never typed; laying methods are chosen
    // from their option list, only where the set's template has one.
    QWidget* createEditor(QWidget* AParent, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        const int col = AIndex.column();
        // Returning no editor keeps the cell closed; the itemDoubleClicked handler of the dialog
        // starts the binding action instead.
        if (col == TfrmLoopAdmin::colMainMaterial)
            return nullptr;
        if (col == TfrmLoopAdmin::colHorLayType || col == TfrmLoopAdmin::colVerLayType) {
            // The loop pointer is stored in column 0 only, so it is read from the sibling cell and
            // not from the edited one.
            auto* loop = static_cast<TCaLoop*>(AIndex.siblingAtColumn(0).data(Qt::UserRole).value<void*>());
            // Template 0 of the set serves the horizontal laying method and template 1 the
            // vertical one.
            if (!TemplateHasLayType(loop, col == TfrmLoopAdmin::colHorLayType ? 0 : 1))
                return nullptr;
            auto* box = new QComboBox(AParent);
            box->addItems(OptionCodes(col == TfrmLoopAdmin::colHorLayType ? QStringLiteral("水平敷设方式")
                                                                          : QStringLiteral("垂直敷设方式")));
            box->setEditable(false);
            return box;
        }
        return QStyledItemDelegate::createEditor(AParent, AOption, AIndex);
    }
    void setEditorData(QWidget* AEditor, const QModelIndex& AIndex) const override
    {
        // The cast gives null for the combo box of the laying methods, which then takes the base
        // class path.
        auto* edit = qobject_cast<QLineEdit*>(AEditor);
        auto* loop = static_cast<TCaLoop*>(AIndex.siblingAtColumn(0).data(Qt::UserRole).value<void*>());
        // The cell shows GetCode(), which may differ from GetName(). Starting the editor from the
        // name means that SetCellValue gets a bare name back, not the composed text.
        if (edit && loop && AIndex.column() == TfrmLoopAdmin::colCode)
            edit->setText(loop->GetName());
        else
            QStyledItemDelegate::setEditorData(AEditor, AIndex);
    }
};

} // namespace

// Builds the widgets and connects the signals. The actions are created first because the toolbar
// takes them, and UpdateActions runs last because it needs the actions and the tree. No project is
// attached yet, so the window stays empty until InitData.
TfrmLoopAdmin::TfrmLoopAdmin(QWidget* AParent)
    : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmLoopAdmin"));
    setWindowTitle(QStringLiteral("系统编号管理"));
    setModal(false);
    setWindowFlag(Qt::Window);
    resize(820, 520);
    CreateActions();

    auto* layout = new QVBoxLayout(this);
    LoopToolbar = new QToolBar(this);
    LoopToolbar->addActions({actAcNewLoop, actAcNewChildLoop, actAcDelete, actAcProperties});
    LoopToolbar->addSeparator();
    LoopToolbar->addActions({actMoveUp, actMoveDown, actMoveLeft, actMoveRight});
    LoopToolbar->addSeparator();
    LoopToolbar->addActions({actExpandAll, actCollapseAll});
    queryLoopText = new QLineEdit(LoopToolbar);
    queryLoopText->setToolTip(QStringLiteral("系统编号检索"));
    queryLoopText->setPlaceholderText(QStringLiteral("系统编号检索"));
    queryLoopText->setMaximumWidth(160);
    LoopToolbar->addWidget(queryLoopText);
    LoopToolbar->addAction(actQueryLoop);
    chkAddNotes = new QCheckBox(QStringLiteral("系统编号带上备注"), LoopToolbar);
    LoopToolbar->addWidget(chkAddNotes);
    // The filter sees the mouse enter the toolbar, which is when an open cell editor is committed.
    LoopToolbar->installEventFilter(this);
    layout->addWidget(LoopToolbar);

    auto* split = new QSplitter(this);
    lstBoxSpecList = new QListWidget(split);
    lstBoxSpecList->setMaximumWidth(140);
    zqgLoop = new QTreeWidget(split);
    zqgLoop->setColumnCount(colCount);
    zqgLoop->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("名称"), QStringLiteral("主要管线"),
                              QStringLiteral("水平敷设方式"), QStringLiteral("垂直敷设方式"), QStringLiteral("备注")});
    // Puts the branch arrows and the indentation into the Code column, so the row number in front
    // stays flush.
    zqgLoop->setTreePosition(colCode);
    // setItemDelegate does not take ownership, so the delegate gets the tree as its parent and is
    // deleted with it.
    zqgLoop->setItemDelegate(new TAdminDelegate(zqgLoop));
    zqgLoop->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // Single cells are selected, since copy, paste and drag filling work on the current column of
    // a row.
    zqgLoop->setSelectionBehavior(QAbstractItemView::SelectItems);
    zqgLoop->setColumnWidth(colSno, 48);
    zqgLoop->setColumnWidth(colCode, 180);
    zqgLoop->setContextMenuPolicy(Qt::CustomContextMenu);
    // Mouse events arrive at the viewport and key events at the tree itself, so both need the
    // filter.
    zqgLoop->viewport()->installEventFilter(this);
    zqgLoop->installEventFilter(this);
    split->addWidget(lstBoxSpecList);
    split->addWidget(zqgLoop);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);

    // itemClicked comes from the user's clicks only, so the setCurrentItem call in SelectSpec does
    // not lead back here.
    connect(lstBoxSpecList, &QListWidget::itemClicked, this, [this](QListWidgetItem* AItem) {
        SelectSpec(AItem->text(), true);
        lstBoxSpecList->setFocus();
    });
    connect(zqgLoop, &QTreeWidget::itemChanged, this, &TfrmLoopAdmin::ItemChanged);
    connect(zqgLoop, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* AItem) {
        // Rebind calls setExpanded, which raises this same signal; the FFilling test keeps it from
        // starting another rebuild.
        if (TCaLoop* loop = ItemLoop(AItem); loop && !FFilling) {
            // The open state is kept in the loop, because Rebind creates new items and restores
            // their state from GetExpanded().
            loop->Expand(false);
            Rebind(CurrentLoop());
        }
    });
    connect(zqgLoop, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* AItem) {
        if (TCaLoop* loop = ItemLoop(AItem); loop && !FFilling) {
            // Mirrors the expand handler: the loop must know that it is closed, or Rebind would
            // open the branch again and give its children rows.
            loop->Collapse(false);
            Rebind(CurrentLoop());
        }
    });
    connect(zqgLoop, &QTreeWidget::currentItemChanged, this, [this] {
        // Clearing and refilling the tree also changes the current item. Without the FFilling test
        // a rebuild would overwrite the list's current loop.
        if (!FFilling && FLoopList)
            FLoopList->SetCurLoop(CurrentLoop());
        UpdateActions();
    });
    connect(zqgLoop, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int ACol) {
        if (ACol == colMainMaterial)
            actBindMaterialExecute();
    });
    connect(zqgLoop, &QWidget::customContextMenuRequested, this, [this](const QPoint& APos) {
        // The enabled states depend on the current cell and on the copied data, so they are
        // brought up to date before the menu opens.
        UpdateActions();
        const bool copyable = !CellText(CurrentRow(), CurrentCol()).isEmpty();
        actCellCopy->setEnabled(copyable);
        QMenu menu(this);
        menu.addActions({actAcNewLoop, actAcNewChildLoop, actAcDelete, actAcProperties});
        menu.addSeparator();
        menu.addActions({actMoveUp, actMoveDown, actMoveLeft, actMoveRight});
        menu.addSeparator();
        menu.addActions({actCopy, actPaste, actSubPaste});
        menu.addSeparator();
        menu.addActions({actCellCopy, actCellPaste});
        menu.exec(zqgLoop->viewport()->mapToGlobal(APos));
    });
    // textEdited reports typing only. A changed text makes the collected matches useless, so the
    // next search collects them again.
    connect(queryLoopText, &QLineEdit::textEdited, this, [this] { reQuery = true; });
    connect(queryLoopText, &QLineEdit::returnPressed, this, &TfrmLoopAdmin::actQueryLoopExecute);
    // clicked is used rather than toggled, so the setChecked calls in SpecChanged and in the
    // handler's own rollback do not run the handler.
    connect(chkAddNotes, &QCheckBox::clicked, this, &TfrmLoopAdmin::chkAddNotesClick);
    UpdateActions();
}

TfrmLoopAdmin::~TfrmLoopAdmin()
{
    // The project keeps this window as an observer and would otherwise go on notifying a destroyed
    // object.
    if (FProject)
        FProject->Detach(this);
}

void TfrmLoopAdmin::CreateActions()
{
    const auto make = [this](const QString& ACaption, void (TfrmLoopAdmin::*AHandler)()) {
        auto* action = new QAction(ACaption, this);
        // Each action made here first commits an open cell editor, so its handler works with the
        // value just typed.
        connect(action, &QAction::triggered, this, [this, AHandler] {
            EndEdit();
            (this->*AHandler)();
        });
        return action;
    };
    actAcNewLoop = make(QStringLiteral("增加同级系统编号"), &TfrmLoopAdmin::actAcNewLoopExecute);
    actAcNewChildLoop = make(QStringLiteral("增加子系统编号"), &TfrmLoopAdmin::actAcNewChildLoopExecute);
    actAcDelete = make(QStringLiteral("删除系统编号"), &TfrmLoopAdmin::actAcDeleteExecute);
    actAcProperties = make(QStringLiteral("修改系统编号"), &TfrmLoopAdmin::actAcPropertiesExecute);
    actMoveUp = make(QStringLiteral("上移"), &TfrmLoopAdmin::actMoveUpExecute);
    actMoveDown = make(QStringLiteral("下移"), &TfrmLoopAdmin::actMoveDownExecute);
    actMoveLeft = make(QStringLiteral("升级"), &TfrmLoopAdmin::actMoveLeftExecute);
    actMoveRight = make(QStringLiteral("降级"), &TfrmLoopAdmin::actMoveRightExecute);
    actCopy = make(QStringLiteral("复制"), &TfrmLoopAdmin::actCopyExecute);
    actPaste = make(QStringLiteral("粘贴"), &TfrmLoopAdmin::actPasteExecute);
    actSubPaste = make(QStringLiteral("粘贴到子系统"), &TfrmLoopAdmin::actSubPasteExecute);
    actBindMaterial = make(QStringLiteral("关联主要管线"), &TfrmLoopAdmin::actBindMaterialExecute);
    actCellCopy = make(QStringLiteral("单元格复制"), &TfrmLoopAdmin::actCellCopyExecute);
    actCellPaste = make(QStringLiteral("单元格粘贴"), &TfrmLoopAdmin::actCellPasteExecute);
    actExpandAll = make(QStringLiteral("全部展开"), &TfrmLoopAdmin::actExpandAllExecute);
    actCollapseAll = make(QStringLiteral("全部折叠"), &TfrmLoopAdmin::actCollapseAllExecute);
    actQueryLoop = make(QStringLiteral("系统编号检索"), &TfrmLoopAdmin::actQueryLoopExecute);
    actClose = new QAction(QStringLiteral("关闭"), this);
    connect(actClose, &QAction::triggered, this, &QWidget::close);
}

// Moves the focus back to the tree when it lies on a widget inside it, which is taken to be an
// open editor. With the focus anywhere else nothing happens.
void TfrmLoopAdmin::EndEdit()
{
    // Leaving the cell editor commits it.
    QWidget* focus = QApplication::focusWidget();
    if (zqgLoop && focus && focus != zqgLoop && zqgLoop->isAncestorOf(focus))
        zqgLoop->setFocus();
}

// --- Data --------------------------------------------------------------------------------------

void TfrmLoopAdmin::InitData(TObject* APrj, const QString& ACurSpec)
{
    // An object that is not a TCaProject counts as null: the former project is detached and the
    // window is left without one.
    auto* project = dynamic_cast<TCaProject*>(APrj);
    if (FProject && FProject != project)
        FProject->Detach(this);
    FProject = project;
    if (!FProject)
        return;
    FProject->Attach(this);
    lstBoxSpecList->clear();
    TCaCompSpecList* specs = FProject->GetCompBusiType()->GetCompSpecListObj();
    // The entry "其它" is held back during the loop and added last, wherever it stands in the
    // project. The order "其它", "电气", "弱电" is shown as "电气", "弱电", "其它".
    bool other = false;
    for (int i = 0; i < specs->Count(); ++i) {
        const QString code = specs->GetSpec(i)->GetCode();
        if (code == QStringLiteral("其它"))
            other = true;
        else
            lstBoxSpecList->addItem(code);
    }
    if (other)
        lstBoxSpecList->addItem(QStringLiteral("其它"));
    SelectSpec(ACurSpec, false);
}

// Makes a listed specialty current in the list box, the project and the grid. A name that is not
// listed, or a missing project, leaves all of them as they were.
void TfrmLoopAdmin::SelectSpec(const QString& ASpec, bool AReselect)
{
    const auto found = lstBoxSpecList->findItems(ASpec, Qt::MatchExactly);
    if (found.isEmpty() || !FProject)
        return;
    lstBoxSpecList->setCurrentItem(found.first());
    FSpec = ASpec;
    // The project has to be told as well, because UpdateFrm reads the specialty and its loop list
    // back from there.
    FProject->SetCurPrjSepc(ASpec);
    FLoopList = dynamic_cast<TCaLoopList*>(FProject->GetLoopList(ASpec));
    SpecChanged(AReselect);
}

void TfrmLoopAdmin::SpecChanged(bool AReselect)
{
    chkAddNotes->setChecked(FLoopList && FLoopList->GetIsAddNotes());
    // The main pipeline and the two laying columns are shown only for specialties whose name
    // contains one of these two texts.
    const bool electric = FSpec.contains(QStringLiteral("电气")) || FSpec.contains(QStringLiteral("弱电"));
    for (int col : {colMainMaterial, colHorLayType, colVerLayType})
        zqgLoop->setColumnHidden(col, !electric);
    TCaLoop* sel = FLoopList ? dynamic_cast<TCaLoop*>(FLoopList->GetCurLoop()) : nullptr;
    Rebind(AReselect ? sel : nullptr);
    // Rebind keeps the former column, so the Code column is chosen here explicitly. A loop inside
    // a collapsed branch has row 0, which SetCurrentCell ignores.
    if (AReselect && sel)
        SetCurrentCell(RowOfLoop(sel), colCode);
    // The matches collected so far belong to the list shown before.
    reQuery = true;
}

// Returns the window to its state before InitData: no rows, no project, no copied loop or cell and
// no search result.
void TfrmLoopAdmin::Clear()
{
    // Clearing the tree raises currentItemChanged, whose handler would write to FLoopList if
    // FFilling were not set.
    FFilling = true;
    zqgLoop->clear();
    FFilling = false;
    FRows.clear();
    FItems.clear();
    lstBoxSpecList->clear();
    if (FProject)
        FProject->Detach(this);
    FProject = nullptr;
    FLoopList = nullptr;
    FSpec.clear();
    FPasteLoop.reset();
    CompName.clear();
    CopyData.reset();
    reQuery = true;
    queryRequest.clear();
    showIndex = -1;
    UpdateActions();
}

void TfrmLoopAdmin::UpdateFrm()
{
    // Rows are rebuilt only while the window is visible; a hidden one just notes the request in
    // FNeedRefresh.
    if (isVisible()) {
        FNeedRefresh = false;
        if (FProject) {
            FLoopList = dynamic_cast<TCaLoopList*>(FProject->CurLoopList());
            FSpec = FProject->GetCurPrjSpec();
            const auto found = lstBoxSpecList->findItems(FSpec, Qt::MatchExactly);
            if (!found.isEmpty())
                lstBoxSpecList->setCurrentItem(found.first());
        }
        // Rebind only compares the pointer with the new rows. A loop that is no longer shown
        // leaves the grid without a selected row.
        Rebind(CurrentLoop());
    } else {
        FNeedRefresh = true;
    }
}

void TfrmLoopAdmin::collapseAll(TCaLoop* ALoop, bool ExpType) { TfrmLoop::collapseAll(ALoop, ExpType); }

QString TfrmLoopAdmin::NextLoopName(TObject* AContainer, const QString& AName)
{
    return TfrmLoop::GetNextLoopName(AContainer, AName);
}

// Finds a name that is free in the container. A free name is kept. Otherwise the trailing number
// is counted up, a name without a number gets one, and a very long number gets a dash suffix. With
// "AL1" and "AL2" taken, "AL1" becomes "AL3", and a taken "AL" becomes "AL1" if that is free.
QString TfrmLoopAdmin::PasteLoopName(TObject* AContainer, const QString& AName)
{
    const auto free = [AContainer](const QString& AText) { return !LoopHolderHasCode(AContainer, AText); };
    if (free(AName))
        return AName;
    const qsizetype digits = TrailingDigits(AName);
    // Ten or more digits are not treated as a counter: a taken "1234567890" is tried as
    // "1234567890-1", then "1234567890-2".
    if (digits >= 10) {
        for (int i = 1;; ++i)
            if (const QString name = AName + QLatin1Char('-') + QString::number(i); free(name))
                return name;
    }
    if (digits == 0) {
        for (int i = 1;; ++i)
            if (const QString name = AName + QString::number(i); free(name))
                return name;
    }
    const QString prefix = AName.left(AName.size() - digits);
    // At most nine digits are left here, so the conversion cannot overflow. The number is written
    // back without padding, so a taken "AL01" is tried next as "AL2".
    const qint64 value = AName.mid(prefix.size()).toLongLong();
    for (qint64 i = 1;; ++i)
        if (const QString name = prefix + QString::number(value + i); free(name))
            return name;
}

QString TfrmLoopAdmin::FieldOfColumn(int ACol)
{
    // The order has to follow the column constants of the class. The names serve as keys in
    // SetCellValue, in the copied cell data and in SetValueByFieldName; a column out of range
    // gives an empty name.
    static const char* const fields[] = {"Sno", "Code", "MainMaterial", "HorLayType", "VerLayType", "Notes"};
    return ACol >= 0 && ACol < colCount ? QString::fromLatin1(fields[ACol]) : QString();
}

// --- Grid --------------------------------------------------------------------------------------

TCaLoop* TfrmLoopAdmin::RowLoop(int ARow) const
{
    // Rows count from 1, and 0 stands for no row, so the index into FRows is one less. Numbers
    // outside the shown rows give null.
    return ARow >= 1 && ARow <= int(FRows.size()) ? FRows[size_t(ARow - 1)] : nullptr;
}

// Gives 0 for a loop that has no row, which includes null and loops inside a collapsed branch. The
// pointer is only compared, not followed.
int TfrmLoopAdmin::RowOfLoop(const TCaLoop* ALoop) const
{
    for (size_t i = 0; i < FRows.size(); ++i)
        if (FRows[i] == ALoop)
            return int(i) + 1;
    return 0;
}

int TfrmLoopAdmin::CurrentRow() const
{
    // The item is looked up in FItems, so a current item that lies in a collapsed branch also
    // gives 0.
    QTreeWidgetItem* item = zqgLoop->currentItem();
    for (size_t i = 0; item && i < FItems.size(); ++i)
        if (FItems[i] == item)
            return int(i) + 1;
    return 0;
}

int TfrmLoopAdmin::CurrentCol() const { return zqgLoop->currentItem() ? zqgLoop->currentColumn() : 0; }

void TfrmLoopAdmin::SetCurrentCell(int ARow, int ACol)
{
    // Rows out of range are ignored, so callers may pass the 0 of RowOfLoop or row 1 of an empty
    // grid.
    if (ARow >= 1 && ARow <= int(FItems.size()))
        zqgLoop->setCurrentItem(FItems[size_t(ARow - 1)], ACol);
}

QString TfrmLoopAdmin::CellText(int ARow, int ACol) const
{
    return ARow >= 1 && ARow <= int(FItems.size()) ? FItems[size_t(ARow - 1)]->text(ACol) : QString();
}

// Writes the loop's values into its item, except for the row number, which Rebind adds. Each write
// can raise itemChanged, so the caller must have set FFilling.
void TfrmLoopAdmin::FillItem(QTreeWidgetItem* AItem, TCaLoop* ALoop)
{
    AItem->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(ALoop)));
    AItem->setText(colCode, ALoop->GetCode());
    AItem->setText(colMainMaterial, ALoop->GetMainMaterial());
    AItem->setText(colHorLayType, ShownLayType(ALoop->GetHorLayType(), QStringLiteral("水平敷设方式")));
    AItem->setText(colVerLayType, ShownLayType(ALoop->GetVerLayType(), QStringLiteral("垂直敷设方式")));
    AItem->setText(colNotes, ALoop->GetNotes());
    // The flag covers the whole item, not single columns; which cells really open is left to the
    // delegate.
    AItem->setFlags(AItem->flags() | Qt::ItemIsEditable);
}

// Rebuilds the tree in two passes: first an item for each loop, then the list of shown rows. ASel
// is selected again if it has a row. The current loop of FLoopList is not changed here, so callers
// that want another one set it themselves.
void TfrmLoopAdmin::Rebind(TCaLoop* ASel)
{
    // Has to be read before the tree is cleared, since the current item is lost with it. The lower
    // bound keeps the selection out of the number column.
    const int col = qMax(CurrentCol(), int(colCode));
    FFilling = true;
    zqgLoop->clear();
    FRows.clear();
    FItems.clear();
    // A std::function is used because the lambda calls itself. Children get items even under a
    // collapsed parent, so that the parent shows its arrow.
    const std::function<void(TCaLoop*, QTreeWidgetItem*)> add = [&](TCaLoop* ALoop, QTreeWidgetItem* AParent) {
        auto* item = AParent ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(zqgLoop);
        FillItem(item, ALoop);
        for (int i = 0; i < ALoop->Count(); ++i)
            add(ALoop->GetLoop(i), item);
    };
    for (int i = 0; FLoopList && i < FLoopList->Count(); ++i)
        add(FLoopList->GetLoop(i), nullptr);
    // Rows are the shown system numbers in tree order.
    const std::function<void(QTreeWidgetItem*)> open = [&](QTreeWidgetItem* AItem) {
        TCaLoop* loop = ItemLoop(AItem);
        FRows.push_back(loop);
        FItems.push_back(AItem);
        AItem->setExpanded(loop->GetExpanded());
        // Children of a collapsed loop get no row. If A is collapsed over B and C and is followed
        // by D, then A is row 1 and D is row 2.
        if (loop->GetExpanded())
            for (int i = 0; i < AItem->childCount(); ++i)
                open(AItem->child(i));
    };
    for (int i = 0; i < zqgLoop->topLevelItemCount(); ++i)
        open(zqgLoop->topLevelItem(i));
    // Only shown rows are numbered; items inside collapsed branches keep an empty number cell.
    for (size_t i = 0; i < FItems.size(); ++i)
        FItems[i]->setText(colSno, QString::number(i + 1));
    if (const int row = RowOfLoop(ASel))
        zqgLoop->setCurrentItem(FItems[size_t(row - 1)], col);
    FFilling = false;
    UpdateActions();
}

void TfrmLoopAdmin::RefreshTexts()
{
    // Rewrites the texts in the existing items, so selection and open branches stay as they are.
    // It fits changes that leave the rows themselves alone, and it puts the stored value back
    // after a refused edit.
    FFilling = true;
    for (size_t i = 0; i < FItems.size(); ++i)
        FillItem(FItems[i], FRows[i]);
    FFilling = false;
}

void TfrmLoopAdmin::ItemChanged(QTreeWidgetItem* AItem, int ACol)
{
    TCaLoop* loop = ItemLoop(AItem);
    // Texts written by Rebind, RefreshTexts and PaintDrag raise this signal too and must not be
    // stored as edits.
    if (FFilling || !loop)
        return;
    const QString value = AItem->text(ACol);
    const bool stored = SetCellValue(loop, FieldOfColumn(ACol), value);
    // The tree may not be rebuilt inside its own signal.
    QMetaObject::invokeMethod(this, [this, loop, stored] {
        if (stored)
            Rebind(loop);
        else
            RefreshTexts();
    }, Qt::QueuedConnection);
}

// Checks and stores one value by field name. The result tells ItemChanged whether to rebuild:
// false stands for a refused value or an unknown field, and also for the main pipeline, where a
// text refresh is enough.
bool TfrmLoopAdmin::SetCellValue(TCaLoop* ALoop, const QString& AField, const QString& AValue)
{
    if (!ALoop)
        return false;
    bool stored = true;
    if (SameText(AField, QStringLiteral("Code"))) {
        const QString value = AValue.trimmed();
        if (value.isEmpty()) {
            Warn(QStringLiteral("回路名称不能为空！"));
            return false;
        }
        if (value.size() > MaxLoopNameLength) {
            Warn(QStringLiteral("名称超过50个字，请输入其它名称！"));
            return false;
        }
        // The duplicate check is skipped when only the case changes, as from "al1" to "AL1",
        // because the loop would be found as its own duplicate.
        if (value.toUpper() != ALoop->GetName().toUpper()) {
            TObject* owner = ALoop->GetOwner();
            // The bare name and the composed code it would be shown with are both looked for among
            // the siblings.
            if (LoopHolderHasCode(owner, value) || LoopHolderHasCode(owner, LoopDisplayedCode(ALoop, value))) {
                Warn(QStringLiteral("该系统编号名称已存在！"));
                return false;
            }
        }
        ALoop->SetCode(value);
    } else if (SameText(AField, QStringLiteral("Notes"))) {
        // CheckHasSameName takes no new value but judges the loop as it stands. So the note is
        // stored first and the old one put back when a clash is reported.
        const QString old = ALoop->GetNotes();
        ALoop->SetNotes(AValue);
        QString same;
        if (ALoop->CheckHasSameName(same)) {
            Warn(QLatin1Char('"') + same + QLatin1Char('"') + QStringLiteral("系统编号名称已存在！"));
            ALoop->SetNotes(old);
            return false;
        }
    } else if (SameText(AField, QStringLiteral("MainMaterial"))) {
        // Only an empty value has an effect, namely to release the binding; a typed text is
        // ignored because a set is chosen through its dialog.
        if (AValue.isEmpty()) {
            // The set drops the loop before the loop drops the set, since afterwards the set could
            // no longer be reached from the loop.
            if (auto* set = dynamic_cast<TCaComponentSet*>(ALoop->GetMainMaterialCompSet()))
                set->RemoveLoop(ALoop);
            ALoop->SetMainMaterial(nullptr);
        }
        stored = false;
    } else if (SameText(AField, QStringLiteral("HorLayType")) || SameText(AField, QStringLiteral("VerLayType"))) {
        ALoop->SetValueByFieldName(AValue, AField);
    } else {
        return false;
    }
    Notify();
    return stored;
}

void TfrmLoopAdmin::Notify()
{
    if (FProject)
        FProject->NotifyObservers(this);
}

// --- Messages and helpers ----------------------------------------------------------------------

QString TfrmLoopAdmin::Word() const { return TCaLoop::GetCaptionBySpec(FSpec); }

void TfrmLoopAdmin::Tell(const QString& AText) { MessageDlgOwned(AText, mtInformation, MsgDlgButtons({mbOK}), this); }

void TfrmLoopAdmin::Warn(const QString& AText) { MessageDlgOwned(AText, mtWarning, MsgDlgButtons({mbOK}), zqgLoop); }

int TfrmLoopAdmin::Ask(const QString& AText)
{
    return MessageDlgOwned(AText, mtConfirmation, MsgDlgButtons({mbYes, mbNo}), this);
}

// OnShowModal, when set, takes the place of exec() and has to return a QDialog result code.
// Anything but Accepted counts as cancelled.
bool TfrmLoopAdmin::RunModal(QDialog& ADialog)
{
    return (OnShowModal ? OnShowModal(ADialog) : ADialog.exec()) == QDialog::Accepted;
}

// A top-level loop without an owner, and also a null loop, give the list itself. Commands without
// a selection therefore work on the top level.
TObject* TfrmLoopAdmin::ContainerOf(TCaLoop* ALoop) const
{
    return ALoop && ALoop->GetOwner() ? ALoop->GetOwner() : static_cast<TObject*>(FLoopList);
}

// Asks for a name and adds a new loop at the end of AContainer. The container owns the loop, and
// the returned pointer only refers to it. Null means that the dialog was cancelled or the
// container did not take the loop.
TCaLoop* TfrmLoopAdmin::AskNewLoop(TObject* AContainer, const QString& ACaption, const QString& ADefault,
                                   const QString& APath, const QString& AHint)
{
    TfrmLoopInfo box(this);
    box.InitOwnerLoop(AContainer);
    box.InitCaption(ACaption, Word(), ADefault);
    box.SetLoopOper(loAdd);
    if (!APath.isEmpty()) {
        box.lbpath->setText(APath);
        box.lbpath->setToolTip(AHint);
        box.lbpath->show();
    }
    if (!RunModal(box))
        return nullptr;
    auto loop = std::make_unique<TCaLoop>();
    loop->SetCode(box.edtText->text().trimmed());
    loop->SetOwner(AContainer);
    // The plain pointer is taken before the move, which leaves the unique_ptr empty. If the
    // container is no owning list, the loop is deleted on return.
    TCaLoop* added = loop.get();
    auto* holder = dynamic_cast<IOwningList*>(AContainer);
    return holder && holder->Add(std::move(loop)) >= 0 ? added : nullptr;
}

// --- Actions -----------------------------------------------------------------------------------

void TfrmLoopAdmin::UpdateActions()
{
    const bool L = FLoopList;
    const bool R = CurrentLoop();
    const bool N = L && FLoopList->Count() > 0;
    actAcNewLoop->setEnabled(L);
    for (QAction* action : {actAcNewChildLoop, actAcDelete, actAcProperties, actMoveUp, actMoveDown, actMoveLeft,
                            actMoveRight, actCopy})
        action->setEnabled(L && R);
    // Pasting beside works without a selected row, while pasting into a subsystem needs one as the
    // parent.
    actPaste->setEnabled(L && FPasteLoop);
    actSubPaste->setEnabled(L && R && FPasteLoop);
    actExpandAll->setEnabled(N);
    actCollapseAll->setEnabled(N);
    actQueryLoop->setEnabled(N);
    // A copied cell can be pasted only into the column it came from: with a copied note the action
    // is enabled in the notes column and nowhere else.
    actCellPaste->setEnabled(CopyData && R && SameText(CopyData->FieldName, FieldOfColumn(CurrentCol())));
}

void TfrmLoopAdmin::actAcNewLoopExecute()
{
    if (!FLoopList)
        return;
    // Without a selection the first row stands in, so the new loop joins the top level and its
    // proposed name follows that row's name. An empty list gives no proposal.
    TCaLoop* anchor = CurrentLoop() ? CurrentLoop() : RowLoop(1);
    TObject* container = ContainerOf(anchor);
    const QString proposal = anchor ? NextLoopName(container, anchor->GetName()) : QString();
    QString path;
    // The path line appears only when the new loop will lie under another loop; at the top level
    // the text stays empty and AskNewLoop leaves the label alone.
    if (auto* owner = dynamic_cast<TCaLoop*>(container))
        path = QStringLiteral("所属") + Word() + QStringLiteral(": ") + owner->FullLoopCode();
    TCaLoop* added = AskNewLoop(container, QStringLiteral("新建") + Word(), proposal, path, path);
    if (!added)
        return;
    // Rebind runs with FFilling set, so its selection does not reach the list; the new loop is
    // made current here.
    FLoopList->SetCurLoop(added);
    Rebind(added);
    reQuery = true;
    Notify();
}

void TfrmLoopAdmin::actAcNewChildLoopExecute()
{
    TCaLoop* parent = CurrentLoop();
    if (!FLoopList || !parent)
        return;
    // The proposal follows the name of the last child. A first child gets no proposal.
    const QString proposal = parent->Count() > 0 ? NextLoopName(parent, parent->GetLoop(parent->Count() - 1)->GetName()) : QString();
    const QString whole = parent->FullLoopCode();
    const QString prefix = QStringLiteral("所属") + Word() + QStringLiteral(": ");
    // The label holds the shortened path and the tooltip the whole one.
    TCaLoop* added = AskNewLoop(parent, QStringLiteral("新建子") + Word(), proposal, prefix + ShortenPath(whole, 24), prefix + whole);
    if (!added)
        return;
    // A collapsed parent would leave the new child without a row, and Rebind could not select it.
    parent->Expand(false);
    FLoopList->SetCurLoop(added);
    Rebind(added);
    Notify();
}

void TfrmLoopAdmin::actAcDeleteExecute()
{
    TCaLoop* loop = CurrentLoop();
    if (!FLoopList || !loop)
        return;
    // Read before the removal, because the rebuild drops the selection.
    const int row = CurrentRow();
    // An empty text means that deletion is allowed; otherwise the text is the reason shown to the
    // user.
    if (const QString refusal = LoopDeleteRefusal(loop, Word()); !refusal.isEmpty()) {
        Tell(refusal);
        return;
    }
    if (Ask(QStringLiteral("确定删除该") + Word() + QStringLiteral("吗？")) != mrYes)
        return;
    auto* owner = dynamic_cast<IList*>(loop->GetOwner());
    if (!owner)
        return;
    // queryRequest holds plain pointers, one of which may be the loop about to go, so the next
    // search has to collect them anew.
    reQuery = true;
    // The list must not keep the removed loop as its current one.
    if (FLoopList->GetCurLoop() == loop)
        FLoopList->SetCurLoop(nullptr);
    owner->Remove(loop);
    Rebind();
    // Selects the row that moved up into the freed place; the minimum covers the deletion of the
    // last row.
    SetCurrentCell(qMin(row, RowCount() - 1), colCode);
    if (OnAfterCurSpecChanged)
        OnAfterCurSpecChanged(this, FProject->GetCurPrjSpec());
    // Undo steps may still refer to the removed loop.
    TCaUndoCommandList::GetInstance().Clear();
    Notify();
}

void TfrmLoopAdmin::actAcPropertiesExecute()
{
    TCaLoop* loop = CurrentLoop();
    if (!FLoopList || !loop)
        return;
    // A name that is too long brings the dialog up again, filled with the stored name and not with
    // the rejected text. The other ways end the loop: cancelling, an unchanged name or a stored
    // one.
    for (;;) {
        TfrmLoopInfo box(this);
        box.InitOwnerLoop(loop->GetOwner());
        box.InitCaption(QStringLiteral("修改") + Word(), QStringLiteral("新") + Word(), loop->GetName());
        box.InitLoop(loop);
        box.SetLoopOper(loModify);
        if (!RunModal(box))
            return;
        const QString text = box.edtText->text();
        // The length is taken before trimming, so blanks at the ends count towards the limit.
        if (text.size() > MaxLoopNameLength) {
            Tell(QStringLiteral("名称超过50个字，请输入其它名称！"));
            continue;
        }
        if (text.trimmed() != loop->GetName()) {
            loop->SetCode(text.trimmed());
            Rebind(loop);
            Notify();
            if (OnAfterCurSpecChanged)
                OnAfterCurSpecChanged(this, FProject->GetCurPrjSpec());
        }
        return;
    }
}

// Moves the current loop by ADelta places among its siblings. It does not leave its parent;
// changing the level is the work of MoveLevel.
void TfrmLoopAdmin::MoveWithin(int ADelta)
{
    TCaLoop* loop = CurrentLoop();
    auto* holder = dynamic_cast<IList*>(ContainerOf(loop));
    if (!FLoopList || !loop || !holder)
        return;
    const int index = holder->IndexOf(loop);
    // At index 0 a move up gives -1 and is refused. With three siblings a move down from index 2
    // gives 3, which equals the count and is refused as well.
    if (index + ADelta < 0) {
        Tell(QStringLiteral("已经是最顶层，无法再上移！"));
        return;
    }
    if (index + ADelta >= holder->Count()) {
        Tell(QStringLiteral("已经是最底层，无法再下移！"));
        return;
    }
    holder->Move(index, index + ADelta);
    Rebind(loop);
    if (!CurrentLoop())
        SetCurrentCell(1, colCode);
    AfterMove();
}

void TfrmLoopAdmin::AfterMove()
{
    // The callback runs only for a specialty whose name contains "其它"; the observers are notified
    // in either case.
    if (FSpec.contains(QStringLiteral("其它")) && OnAfterCurSpecChanged)
        OnAfterCurSpecChanged(this, FProject->GetCurPrjSpec());
    Notify();
}

void TfrmLoopAdmin::actMoveUpExecute() { MoveWithin(-1); }

void TfrmLoopAdmin::actMoveDownExecute() { MoveWithin(1); }

// Moves the current loop one level towards the root or one level deeper. MoveLoopLevel may return
// another object than it was given, so from there on only moved is used.
void TfrmLoopAdmin::MoveLevel(bool AUp)
{
    TCaLoop* loop = CurrentLoop();
    if (!FLoopList || !loop)
        return;
    QString refusal;
    TCaLoop* moved = MoveLoopLevel(loop, FLoopList, AUp, refusal);
    if (!moved) {
        // A null result without a text means that nothing was moved and there is nothing to tell.
        if (!refusal.isEmpty())
            Tell(refusal);
        return;
    }
    // Undo steps may name the system number that was replaced.
    TCaUndoCommandList::GetInstance().Clear();
    Rebind(moved);
    AfterMove();
}

void TfrmLoopAdmin::actMoveLeftExecute() { MoveLevel(true); }

void TfrmLoopAdmin::actMoveRightExecute() { MoveLevel(false); }

void TfrmLoopAdmin::actCopyExecute()
{
    TCaLoop* loop = CurrentLoop();
    if (!FLoopList || !loop)
        return;
    // The buffer is a loop of its own outside any list. Pasting reads from it and leaves it in
    // place, so one copy can be pasted several times.
    FPasteLoop = std::make_unique<TCaLoop>();
    FPasteLoop->Assign(loop);
    UpdateActions();
}

// Makes a new loop from the copied one, with its owner set before the contents are assigned. The
// result belongs to the caller, which holds it in a unique_ptr until it is inserted.
TCaLoop* TfrmLoopAdmin::NewPasted(TObject* AContainer)
{
    auto* loop = new TCaLoop();
    loop->SetOwner(AContainer);
    loop->Assign(FPasteLoop.get());
    loop->ClearLoopTreeDiffSpecCompSet(FSpec);
    return loop;
}

void TfrmLoopAdmin::actPasteExecute()
{
    if (!FLoopList || !FPasteLoop)
        return;
    TCaLoop* current = CurrentLoop();
    TObject* container = ContainerOf(current);
    auto* holder = dynamic_cast<IOwningList*>(container);
    // The name is worked out and its length checked before the loop is created, so a refusal
    // leaves nothing to undo.
    const QString name = PasteLoopName(container, FPasteLoop->GetName());
    if (name.size() > MaxLoopNameLength) {
        Tell(QStringLiteral("自动生成的名称超过50个字，无法粘贴！"));
        return;
    }
    std::unique_ptr<TCaLoop> loop(NewPasted(container));
    loop->SetCode(name);
    TCaLoop* added = loop.get();
    // The loop goes directly after the current one, so a selection at index 2 puts it at 3;
    // without a selection it goes to the front. release() hands the ownership to the holder.
    holder->Insert(current ? holder->IndexOf(current) + 1 : 0, loop.release());
    FLoopList->SetCurLoop(added);
    Rebind(added);
    Notify();
}

void TfrmLoopAdmin::actSubPasteExecute()
{
    TCaLoop* parent = CurrentLoop();
    if (!FLoopList || !FPasteLoop || !parent)
        return;
    parent->Expand(false);
    std::unique_ptr<TCaLoop> loop(NewPasted(parent));
    bool taken = false;
    // The copied name is kept unless a direct child has exactly the same one; only then is a new
    // name made.
    for (int i = 0; i < parent->Count(); ++i)
        taken = taken || parent->GetLoop(i)->GetName() == FPasteLoop->GetName();
    if (taken)
        loop->SetCode(NextLoopName(parent, FPasteLoop->GetName()));
    TCaLoop* added = loop.get();
    parent->Insert(parent->Count(), loop.release());
    FLoopList->SetCurLoop(added);
    Rebind(added);
    Notify();
}

// Binds the current loop to a component set in one of two ways. A bound loop gets the property
// dialog on a copy of its set, an unbound one gets the editor to choose a set. Both end in the
// same linking step.
void TfrmLoopAdmin::actBindMaterialExecute()
{
    // Stays empty if the binding is not completed.
    CompName.clear();
    TCaLoop* loop = CurrentLoop();
    auto* sets = FProject ? dynamic_cast<TCaComponentSetList*>(FProject->GetComponentSetList()) : nullptr;
    if (!FLoopList || !loop || !sets)
        return;
    TCaComponentSet* bound = nullptr;
    if (auto* old = dynamic_cast<TCaComponentSet*>(loop->GetMainMaterialCompSet())) {
        // The set may serve other loops too, so the dialog works on a copy and the original keeps
        // its values.
        auto copy = std::make_unique<TCaComponentSet>();
        copy->SetOwner(sets);
        copy->AssignWithoutItem(old);
        TfrmCompSetPropEdit edit(this);
        if (edit.InitData(copy.get(), false)) {
            edit.chkAutoName->setChecked(true);
            edit.chkAutoName->hide();
            edit.SetEditMode(1);
            RunModal(edit);
        }
        // The edited copy names a set of the project, or becomes one.
        bound = sets->FindItemByNameAndSpec(copy->GetName(), copy->GetCompSpec());
        if (!bound) {
            // No set of this name and specialty exists yet, so the copy joins the project with a
            // colour of its own.
            copy->SetCompColor(qint32(TColorBuild::GetRandomColor()));
            if (TCaTemplateComponent* temp = copy->GetTemplateComponent(0))
                temp->SortSubItem();
            // Taken before the move, after which copy is empty.
            bound = copy.get();
            if (sets->IOwningList::Add(std::move(copy)) < 0)
                return;
        }
        // The name may still lead to the old set. Removing the loop first keeps it from being
        // listed there twice when AddLoop follows.
        old->RemoveLoop(loop);
    } else {
        TfrmLoopEditor editor(this);
        // Dialogs that the editor opens itself also run through RunModal, so OnShowModal of this
        // window reaches them.
        editor.OnShowModal = [this](QDialog& ADialog) { return RunModal(ADialog) ? int(QDialog::Accepted) : int(QDialog::Rejected); };
        editor.InitData(FProject, FSpec, QString(), QString(), true);
        if (!RunModal(editor))
            return;
        bound = dynamic_cast<TCaComponentSet*>(editor.CompSet());
        if (!bound)
            return;
    }
    // The link has two sides: the loop names its set, and the set lists the loop. Both have to be
    // written.
    loop->SetMainMaterial(bound);
    bound->AddLoop(loop);
    CompName = bound->GetName();
    Rebind(loop);
    Notify();
}

void TfrmLoopAdmin::actCellCopyExecute()
{
    const int row = CurrentRow();
    const int col = CurrentCol();
    if (!row)
        return;
    CopyData = std::make_unique<TMyCopyData>();
    // This is the text as shown, so for a laying method it includes the description in brackets.
    CopyData->Text = CellText(row, col);
    CopyData->FieldName = FieldOfColumn(col);
    // A main pipeline is pasted as a set and not as text, so the source loop is remembered. The
    // pointer is not owned and may be out of date when it is pasted.
    if (col == colMainMaterial)
        CopyData->Obj = RowLoop(row);
    UpdateActions();
}

void TfrmLoopAdmin::actCellPasteExecute()
{
    TCaLoop* target = CurrentLoop();
    if (!CopyData || !target)
        return;
    const QString field = FieldOfColumn(CurrentCol());
    // Until RowOfLoop finds it among the shown rows, the pointer is only compared and not
    // followed. A source inside a collapsed branch is not found either, and the target then keeps
    // its binding.
    TCaLoop* source = CopyData->Obj;
    if (field == QStringLiteral("MainMaterial")) {
        // The source row may have gone since it was copied.
        if (source && RowOfLoop(source) && source->GetSpec() == target->GetSpec()) {
            if (auto* set = dynamic_cast<TCaComponentSet*>(source->GetMainMaterialCompSet())) {
                target->SetMainMaterial(set);
                set->RemoveLoop(target);
                set->AddLoop(target);
                // The laying methods go along with the set, taken from the stored values and not
                // from the shown texts.
                target->SetHorLayType(source->GetStoredHorLayType());
                target->SetVerLayType(source->GetStoredVerLayType());
            }
        }
    } else {
        // The target is among the children searched, so pasting a code onto the row that already
        // has it is refused too.
        if (field == QStringLiteral("Code") && target->GetOwner() && HolderHasExact(target->GetOwner(), CopyData->Text)) {
            Warn(QStringLiteral("回路已存在！"));
            return;
        }
        // The two columns must agree; text copied from another column is not stored.
        if (field == CopyData->FieldName)
            target->SetValueByFieldName(CopyData->Text, field);
    }
    Rebind(target);
    Notify();
}

void TfrmLoopAdmin::actExpandAllExecute()
{
    if (!FLoopList)
        return;
    TCaLoop* current = CurrentLoop();
    // The second argument of collapseAll selects the direction: true opens the branches and false
    // closes them.
    for (int i = 0; i < FLoopList->Count(); ++i)
        collapseAll(FLoopList->GetLoop(i), true);
    Rebind(current);
    if (!CurrentLoop())
        SetCurrentCell(1, colCode);
}

void TfrmLoopAdmin::actCollapseAllExecute()
{
    if (!FLoopList)
        return;
    TCaLoop* top = CurrentLoop();
    // After closing, only top-level loops have rows, so the selection climbs to the outermost
    // ancestor. With A over B over C and C selected, A becomes current.
    while (top && dynamic_cast<TCaLoop*>(top->GetOwner()))
        top = static_cast<TCaLoop*>(top->GetOwner());
    FLoopList->SetCurLoop(top);
    for (int i = 0; i < FLoopList->Count(); ++i)
        collapseAll(FLoopList->GetLoop(i), false);
    Rebind(top);
    if (!CurrentLoop())
        SetCurrentCell(1, colCode);
}

// Makes a match current and brings it into view. The caller has checked that FLoopList is set.
void TfrmLoopAdmin::ShowMatch(TCaLoop* AMatch)
{
    FLoopList->SetCurLoop(AMatch);
    // All ancestors have to be open before Rebind, or the match would have no row to select.
    for (auto* owner = dynamic_cast<TCaLoop*>(AMatch->GetOwner()); owner; owner = dynamic_cast<TCaLoop*>(owner->GetOwner()))
        owner->Expand(false);
    Rebind(AMatch);
}

void TfrmLoopAdmin::actQueryLoopExecute()
{
    const QString text = queryLoopText->text().trimmed();
    if (text.isEmpty()) {
        Tell(QStringLiteral("查询信息为空,请确认后操作!"));
        return;
    }
    if (!FLoopList)
        return;
    // A fresh search collects all matches in tree order, parents before their children and
    // collapsed branches included. Later calls with the same text only step through that list.
    if (reQuery) {
        queryRequest.clear();
        const std::function<void(TCaLoop*)> walk = [&](TCaLoop* ALoop) {
            // The shown code is searched, at any position and without regard to case: "al" finds
            // "1AL2".
            if (ALoop->GetCode().contains(text, Qt::CaseInsensitive))
                queryRequest.push_back(ALoop);
            for (int i = 0; i < ALoop->Count(); ++i)
                walk(ALoop->GetLoop(i));
        };
        for (int i = 0; i < FLoopList->Count(); ++i)
            walk(FLoopList->GetLoop(i));
        reQuery = false;
        if (queryRequest.empty()) {
            Tell(QStringLiteral("在该专业中查无此编号!"));
            return;
        }
        showIndex = 0;
    } else if (showIndex + 1 < int(queryRequest.size())) {
        // With three matches, repeated searches show index 0, 1 and 2; the one after that reaches
        // the question below.
        ++showIndex;
    } else {
        // Goes back to the last match before asking, in case the user has selected another row
        // meanwhile.
        ShowMatch(queryRequest[size_t(showIndex)]);
        if (Ask(QStringLiteral("在该专业中已是最后一个匹配的系统编号，是否重新查找？")) != mrYes)
            return;
        queryLoopText->setFocus();
        // Starts over with the same matches, without collecting them again.
        showIndex = 0;
    }
    ShowMatch(queryRequest[size_t(showIndex)]);
}

void TfrmLoopAdmin::chkAddNotesClick()
{
    if (!FLoopList)
        return;
    const bool old = FLoopList->GetIsAddNotes();
    // CheckHasSameName judges the list with the setting in force, so it is switched first. On a
    // clash both the setting and the check box go back.
    FLoopList->SetIsAddNotes(chkAddNotes->isChecked());
    QString same;
    if (FLoopList->CheckHasSameName(same)) {
        Tell(QStringLiteral("加上备注后，\"") + same + QStringLiteral("\"出现重复，请修改后再点击!"));
        FLoopList->SetIsAddNotes(old);
        chkAddNotes->setChecked(old);
        return;
    }
    // The option changes the shown codes but not the set of rows, so new texts are enough.
    RefreshTexts();
    Notify();
    if (FLoopFrm)
        FLoopFrm->DoAfterLoopChanged();
    FLoopList->SetModified(true);
}

// --- Filling from the drawing and by dragging --------------------------------------------------

void TfrmLoopAdmin::SetData(const QStringList& Data)
{
    // The current column decides what the texts do: in the Code column they become new loops after
    // the current one, in other columns they overwrite the values of the current loop and the
    // siblings after it.
    const int col = CurrentCol();
    if (col <= 0) {
        Warn(QStringLiteral("请先选择<系统编号>列或<备注>列！"));
        return;
    }
    if (col == colMainMaterial) {
        Warn(QStringLiteral("<主要管线>列不支持CAD文字识别！"));
        return;
    }
    TCaLoop* current = CurrentLoop();
    if (!current && col != colCode) {
        Warn(QStringLiteral("请先选择要填充的行！"));
        return;
    }
    TObject* container = ContainerOf(current);
    auto* holder = dynamic_cast<IOwningList*>(container);
    if (!holder)
        return;
    // Without a current loop the position is -1, so the first new loop goes to index 0.
    int p = current ? holder->IndexOf(current) : -1;
    const QString field = FieldOfColumn(col);
    // The texts are taken from last to first, each placed after the one before. With the current
    // loop at index 2, the texts "A" and "B" give "B" at 3 and "A" at 4.
    for (qsizetype i = Data.size() - 1; i >= 0; --i) {
        const QString& text = Data[i];
        if (col == colCode) {
            // A skipped text does not advance p, so no gap arises. Repeats within Data are caught
            // too, as the earlier one is already a child by then.
            if (text.isEmpty() || HolderHasExact(container, text))
                continue;
            auto loop = std::make_unique<TCaLoop>();
            loop->SetCode(text);
            loop->SetOwner(container);
            holder->Insert(p + 1, loop.release());
            ++p;
        } else {
            // Texts that run past the last sibling are dropped; no loops are added for them.
            if (p >= 0 && p < holder->Count())
                if (auto* loop = dynamic_cast<TCaLoop*>(holder->GetItem(p)))
                    loop->SetValueByFieldName(text, field);
            ++p;
        }
    }
    Rebind(current);
    Notify();
}

// Carries the value of the start row over to the other rows of the dragged range. The start loop
// must have no children, and a held Ctrl key cancels the fill.
void TfrmLoopAdmin::DragFill(int AStartRow, int AEndRow, bool ACtrl)
{
    TCaLoop* source = RowLoop(AStartRow);
    if (!source || !RowLoop(AEndRow) || source->Count() > 0 || ACtrl)
        return;
    const int col = CurrentCol();
    const QString field = FieldOfColumn(col);
    const QString text = CellText(AStartRow, col);
    TObject* owner = source->GetOwner();
    // Only loops without children and with the same owner as the source are filled; other rows in
    // the range are passed over.
    const auto fillable = [&](TCaLoop* ALoop) { return ALoop && ALoop->Count() == 0 && ALoop->GetOwner() == owner; };
    if (SameText(field, QStringLiteral("Code"))) {
        const QString name = source->GetName();
        const QString prefix = name.left(name.size() - TrailingDigits(name));
        // From "AL3" the prefix is "AL" and counting starts at 3, so the next rows get "AL4" and
        // "AL5". A name without digits starts at 0, so "AL" is followed by "AL1".
        qint64 n = name.mid(prefix.size()).toLongLong();
        // Codes are only counted downwards; a range dragged upwards leaves this loop without a
        // pass.
        for (int row = AStartRow + 1; row <= AEndRow; ++row) {
            TCaLoop* target = RowLoop(row);
            if (!fillable(target))
                continue;
            QString candidate;
            for (;;) {
                candidate = prefix + QString::number(++n);
                TCaLoop* found = FindChild(owner, candidate);
                bool later = false;
                // A number may be taken although a row further down in the range still has it.
                // With "AL1", "AL7", "AL2" filled from the first row, the second becomes "AL2" and
                // the third then "AL3". A number held by a sibling outside the range is skipped.
                for (int r = row; found && r <= AEndRow; ++r)
                    later = later || RowLoop(r) == found;
                if (!found || found == target || later)
                    break;
            }
            target->SetCode(candidate);
        }
    } else {
        auto* set = dynamic_cast<TCaComponentSet*>(source->GetMainMaterialCompSet());
        // Other columns take the same value in both directions, hence the ordered bounds and the
        // test that leaves out the source.
        for (int row = qMin(AStartRow, AEndRow); row <= qMax(AStartRow, AEndRow); ++row) {
            TCaLoop* target = RowLoop(row);
            if (!fillable(target) || target == source)
                continue;
            if (SameText(field, QStringLiteral("MainMaterial")))
                target->SetMainMaterial(set);
            else
                target->SetValueByFieldName(text, field);
        }
    }
    Rebind(CurrentLoop());
    Notify();
}

bool TfrmLoopAdmin::IsDragHighlighted(int ARow) const
{
    if (ARow < 1 || ARow > int(FItems.size()))
        return false;
    // The painted background itself serves as the record, so the answer is valid only for the
    // current column and since the last PaintDrag.
    return FItems[size_t(ARow - 1)]->background(CurrentCol()).color() == DragFillColor;
}

void TfrmLoopAdmin::PaintDrag()
{
    const int col = CurrentCol();
    const int current = CurrentRow();
    const int low = qMin(FStartRow, FEndRow);
    const int high = qMax(FStartRow, FEndRow);
    // Setting a background raises itemChanged as well, which would otherwise be handled as an
    // edit.
    FFilling = true;
    for (int row = 1; row <= int(FItems.size()); ++row) {
        QTreeWidgetItem* item = FItems[size_t(row - 1)];
        // All cells are cleared first, so rows that have left the range lose their colour.
        for (int c = 0; c < colCount; ++c)
            item->setBackground(c, QBrush());
        // The current row stays unpainted as the source of the fill, and so does a first row that
        // has children.
        const bool on = FDragOn && row >= low && row <= high && row != current
                        && (row != 1 || RowLoop(1)->Count() == 0);
        if (on)
            item->setBackground(col, DragFillColor);
    }
    FFilling = false;
}

// Handles three sources: the toolbar for committing an editor, the tree for keys, and its viewport
// for drag filling. Returning true keeps an event from the tree.
bool TfrmLoopAdmin::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == LoopToolbar && AEvent->type() == QEvent::Enter)
        EndEdit();
    if (AWatched == zqgLoop && AEvent->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(AEvent);
        if (key->key() == Qt::Key_Delete && CurrentCol() == colMainMaterial && CurrentLoop()) {
            TCaLoop* loop = CurrentLoop();
            // For this field SetCellValue does not ask for a rebuild, and ItemChanged is not
            // involved here, so Rebind is called directly.
            SetCellValue(loop, QStringLiteral("MainMaterial"), QString());
            Rebind(loop);
            return true;
        }
        if (key->matches(QKeySequence::Copy)) {
            actCellCopyExecute();
            return true;
        }
        if (key->matches(QKeySequence::Paste)) {
            // The enabled state depends on the current column, so it is worked out again before it
            // is tested.
            UpdateActions();
            if (actCellPaste->isEnabled())
                actCellPasteExecute();
            return true;
        }
    }
    if (AWatched == zqgLoop->viewport()) {
        // Gives the 1-based row under the pointer, or 0 over empty space.
        const auto rowAt = [this](const QPoint& APos) {
            QTreeWidgetItem* item = zqgLoop->itemAt(APos);
            for (size_t i = 0; item && i < FItems.size(); ++i)
                if (FItems[i] == item)
                    return int(i) + 1;
            return 0;
        };
        switch (AEvent->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(AEvent);
            // Rows are chosen one at a time.
            if (mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))
                return true;
            if (mouse->button() == Qt::LeftButton) {
                // Only notes where a drag might start; the event still goes on to the tree, which
                // selects the cell.
                FStartRow = FEndRow = rowAt(mouse->position().toPoint());
                FStartCol = zqgLoop->columnAt(mouse->position().toPoint().x());
                FMoveSelected = true;
            }
            break;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(AEvent);
            if (!FMoveSelected)
                break;
            if (mouse->buttons() == Qt::LeftButton) {
                FEndRow = rowAt(mouse->position().toPoint());
                const int endCol = zqgLoop->columnAt(mouse->position().toPoint().x());
                // The highlight needs both ends on rows and the pointer in the starting column. It
                // goes off over empty space, or on a change of column when the drag began beyond
                // column 1; in the remaining cases it stays as it was.
                if (qMin(FStartRow, FEndRow) >= 1 && qMax(FStartRow, FEndRow) < RowCount() && endCol == FStartCol)
                    FDragOn = true;
                else if (FEndRow == 0 || (FStartCol > 1 && endCol != FStartCol))
                    FDragOn = false;
            } else {
                FDragOn = false;
            }
            PaintDrag();
            // The tree would move its current cell along; the drag keeps it at the start.
            if (mouse->buttons() == Qt::LeftButton)
                return true;
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(AEvent);
            const int endRow = rowAt(mouse->position().toPoint());
            const int endCol = zqgLoop->columnAt(mouse->position().toPoint().x());
            // Worked out from the release position before the drag state is reset below. Releasing
            // on the starting row or in another column is an ordinary click and fills nothing.
            const bool fill = FMoveSelected && mouse->button() == Qt::LeftButton && FStartRow >= 1 && endRow >= 1
                              && endCol == FStartCol && endRow != FStartRow;
            const int start = FStartRow;
            FDragOn = false;
            FMoveSelected = false;
            FStartCol = 0;
            // Runs after FDragOn is cleared, so it only removes the highlight.
            PaintDrag();
            if (fill)
                DragFill(start, endRow, mouse->modifiers() & Qt::ControlModifier);
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

void TfrmLoopAdmin::showEvent(QShowEvent* AEvent)
{
    QDialog::showEvent(AEvent);
    zqgLoop->setFocus();
    // Selects what the list holds as its current loop, which may have changed while the window was
    // hidden.
    if (FLoopList)
        Rebind(dynamic_cast<TCaLoop*>(FLoopList->GetCurLoop()));
    // Nothing is selected when the list has no current loop or that loop lies in a collapsed
    // branch; the first row is used then.
    if (!CurrentRow())
        SetCurrentCell(1, colCode);
    // Loops may have changed while the window was hidden, so old matches are not used again.
    reQuery = true;
}

void TfrmLoopAdmin::closeEvent(QCloseEvent* AEvent)
{
    QDialog::closeEvent(AEvent);
    // The other loop window is refreshed on closing, so that it shows what was changed here.
    if (FLoopFrm)
        FLoopFrm->UpdateFrm();
}
