/*
 * Builds the floor settings page: a grid with one row per floor beside a list of the project's
 * drawing pages. Grid edits are written straight into the project's own floor list, and the copy
 * taken in InitFrameData is what cancelling puts back. A change usually follows one path: store it
 * in the floor, sort the floors and recompute their elevations, mark the frame modified, then
 * redraw the grid and the page list. A floor and its pages refer to each other, so linking,
 * recoding, deleting and restoring must update both sides. FFilling mutes the grid's signals while
 * code rather than the user fills it.
 */
#include "BusiModel/project/ui/unFrmFloorSetting.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/regexpr/unFloorText.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/ui/unFrmUnRelatedBP.h"
#include "CommForm/unCaCustomHint.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// This kind carries rules of its own in the grid: its floor cannot be deleted, its kind cannot be
// changed, and it is the one floor whose bottom elevation may be typed.
const QString FirstFloorKind = QStringLiteral("首层");
// The format under which Qt's item models pack dragged rows; the grid accepts a drag that carries
// it even when the drag source is not the page list itself.
const QString ListMime = QStringLiteral("application/x-qabstractitemmodeldatalist");

// The kinds a floor may be given by hand: the option list without the first floor's kind.
QStringList FloorTypePickList()
{
    // Stays empty when the option list or the named option is not there, which leaves the
    // drop-down without entries rather than failing.
    QStringList codes;
    if (SysOptionList)
        if (TOption* option = SysOptionList->GetItemByName(QStringLiteral("楼层性质列表")))
            option->GetCodeList(codes);
    codes.removeAll(FirstFloorKind);
    return codes;
}

// The kind column edits through a drop-down list only.
class TFloorTypeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Other columns keep the standard editor. No override for loading or saving is needed, because
    // the styled delegate moves the cell text through the editor's user property, which for a
    // combo box is its current text.
    QWidget* createEditor(QWidget* AParent, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        if (AIndex.column() != TfrmFloorSetting::fcFloorType)
            return QStyledItemDelegate::createEditor(AParent, AOption, AIndex);
        auto* box = new QComboBox(AParent);
        box->addItems(FloorTypePickList());
        box->setEditable(false);
        return box;
    }
};

// The storeys of every floor as texts.
QStringList AllStoreys(const TCaFloorList* AList)
{
    // Entries are pairs whose first part is the storey text; the callers feed these texts to the
    // minimum and maximum searches when they pick a number for a new floor.
    TCaFloorStoreyList entries;
    (void)AList->FetchPrjAllFloorList(&entries);
    QStringList storeys;
    for (const TCaFloorStorey& e : entries)
        storeys << e.first;
    return storeys;
}

} // namespace

// Builds the widgets and wires the signals without touching project data, which arrives later
// through InitFrameData. The order of the header labels and widths has to follow the fc column
// constants, as do the tables in FieldOfColumn and FillRow.
TfrmFloorSetting::TfrmFloorSetting(QWidget* AParent)
    : QWidget(AParent)
{
    setObjectName(QStringLiteral("frmFloorSetting"));
    resize(888, 518);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(this);
    auto* left = new QWidget(split);
    auto* leftRow = new QHBoxLayout(left);
    leftRow->setContentsMargins(0, 0, 0, 0);
    zqgFloors = new QTableWidget(0, fcCount, left);
    zqgFloors->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("楼层"), QStringLiteral("楼层名"),
                                          QStringLiteral("层高(m)"), QStringLiteral("性质"), QStringLiteral("楼地面标高(m)"),
                                          QStringLiteral("层数"), QStringLiteral("图纸文件"), QStringLiteral("备注")});
    // One width per column, in the order of the header labels; 12 is added to each, so the first
    // column becomes 44 pixels wide.
    const int widths[] = {32, 40, 60, 51, 60, 86, 36, 113, 88};
    for (int c = 0; c < fcCount; ++c)
        zqgFloors->setColumnWidth(c, widths[c] + 12);
    zqgFloors->verticalHeader()->hide();
    zqgFloors->verticalHeader()->setDefaultSectionSize(18);
    zqgFloors->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    zqgFloors->horizontalHeader()->setTextElideMode(Qt::ElideNone);
    zqgFloors->setItemDelegate(new TFloorTypeDelegate(zqgFloors));
    zqgFloors->setSelectionMode(QAbstractItemView::SingleSelection);
    zqgFloors->setAcceptDrops(true);
    zqgFloors->viewport()->setAcceptDrops(true);
    // Qt delivers mouse and drag events of a scroll area to its viewport, so the filter goes there
    // and not on the table itself.
    zqgFloors->viewport()->installEventFilter(this);
    // With this policy the table's context menu is made of the actions added to it below, so the
    // floor buttons and the menu entries run the same code.
    zqgFloors->setContextMenuPolicy(Qt::ActionsContextMenu);
    leftRow->addWidget(zqgFloors, 1);
    auto* relateGroup = new QVBoxLayout;
    btnSetBluePrint = new QPushButton(QStringLiteral("<<"), left);
    btnSetBluePrint->setToolTip(QStringLiteral("关联图纸"));
    btnCancelRelation = new QPushButton(QStringLiteral(">>"), left);
    btnCancelRelation->setToolTip(QStringLiteral("取消关联"));
    btnSetBluePrint->setFixedWidth(32);
    btnCancelRelation->setFixedWidth(32);
    relateGroup->addStretch();
    relateGroup->addWidget(btnSetBluePrint);
    relateGroup->addWidget(btnCancelRelation);
    relateGroup->addStretch();
    leftRow->addLayout(relateGroup);

    auto* right = new QWidget(split);
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    rightColumn->addWidget(new QLabel(QStringLiteral("工程图纸列表"), right));
    chklstBPrintLst = new QListWidget(right);
    chklstBPrintLst->setDragEnabled(true);
    // The list gives drags but takes none; the receiving side is handled in eventFilter.
    chklstBPrintLst->setDragDropMode(QAbstractItemView::DragOnly);
    // Without tracking, mouse moves arrive only while a button is held, and the hint for long page
    // names would not appear on hovering.
    chklstBPrintLst->setMouseTracking(true);
    chklstBPrintLst->viewport()->installEventFilter(this);
    rightColumn->addWidget(chklstBPrintLst, 1);
    auto* rg1 = new QGroupBox(right);
    auto* rgRow = new QHBoxLayout(rg1);
    rbAll = new QRadioButton(QStringLiteral("全部"), rg1);
    rbUnrelated = new QRadioButton(QStringLiteral("未关联"), rg1);
    rbAll->setChecked(true);
    rgRow->addWidget(rbAll);
    rgRow->addWidget(rbUnrelated);
    rightColumn->addWidget(rg1);
    right->setMinimumWidth(233);
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(0, 1);
    layout->addWidget(split, 1);

    auto* bottom = new QGroupBox(this);
    bottom->setFixedHeight(66);
    auto* bottomRow = new QHBoxLayout(bottom);
    auto* hintAndButtons = new QVBoxLayout;
    hintAndButtons->addWidget(new QLabel(QStringLiteral("3-9表示3至9标准层,5,7,9表示5层7层9层,B1表示地下一层"), bottom));
    auto* buttons = new QHBoxLayout;
    AcAddFloor = new QAction(QStringLiteral("增加楼层"), this);
    AcInsFloor = new QAction(QStringLiteral("插入楼层"), this);
    AcDelFloor = new QAction(QStringLiteral("删除楼层"), this);
    AcOK = new QAction(QStringLiteral("确定"), this);
    AcCancel = new QAction(QStringLiteral("取消"), this);
    for (QAction* action : {AcAddFloor, AcInsFloor, AcDelFloor}) {
        auto* button = new QPushButton(action->text(), bottom);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        buttons->addWidget(button);
        zqgFloors->addAction(action);
    }
    btnImportFloorInfo = new QPushButton(QStringLiteral("导入楼层"), bottom);
    btnExportFloorInfo = new QPushButton(QStringLiteral("导出楼层"), bottom);
    buttons->addWidget(btnImportFloorInfo);
    buttons->addWidget(btnExportFloorInfo);
    hintAndButtons->addLayout(buttons);
    bottomRow->addLayout(hintAndButtons, 1);
    auto* fields = new QGridLayout;
    edt1 = new QLineEdit(bottom);
    edt2 = new QLineEdit(bottom);
    fields->addWidget(new QLabel(QStringLiteral("室外设计地坪标高"), bottom), 0, 0);
    fields->addWidget(edt1, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("m"), bottom), 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("自然地坪标高"), bottom), 1, 0);
    fields->addWidget(edt2, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("m"), bottom), 1, 2);
    bottomRow->addLayout(fields);
    layout->addWidget(bottom);

    connect(AcAddFloor, &QAction::triggered, this, &TfrmFloorSetting::AddNewFloor);
    connect(AcInsFloor, &QAction::triggered, this, &TfrmFloorSetting::InsertNewFloor);
    connect(AcDelFloor, &QAction::triggered, this, &TfrmFloorSetting::AcDelFloorExecute);
    connect(AcCancel, &QAction::triggered, this, &TfrmFloorSetting::RestoreFloorInfo);
    connect(btnImportFloorInfo, &QPushButton::clicked, this, &TfrmFloorSetting::actImportFloorInfoExecute);
    connect(btnExportFloorInfo, &QPushButton::clicked, this, &TfrmFloorSetting::actExportFloorInfoExecute);
    connect(btnSetBluePrint, &QPushButton::clicked, this, &TfrmFloorSetting::actSetBluePrintExecute);
    connect(btnCancelRelation, &QPushButton::clicked, this, &TfrmFloorSetting::CancelBluePrintRelation);
    // Clicked is used rather than toggled: switching the pair toggles both buttons, which would
    // rebuild the list twice.
    connect(rbAll, &QRadioButton::clicked, this, &TfrmFloorSetting::RefreshBluePrintList);
    connect(rbUnrelated, &QRadioButton::clicked, this, &TfrmFloorSetting::RefreshBluePrintList);
    connect(zqgFloors, &QTableWidget::itemChanged, this, &TfrmFloorSetting::ItemChanged);
    // Keeps FSelRow, the 1-based row that linking uses, in step with the current cell. When no
    // cell is current, ARow is -1 and FSelRow becomes 0, a row for which RowFloor returns null.
    connect(zqgFloors, &QTableWidget::currentCellChanged, this, [this](int ARow, int ACol) {
        if (FFilling)
            return;
        // The first column cannot be selected.
        if (ACol == fcIndex && ARow >= 0) {
            // This call raises the same signal again with the floor column, and that nested call
            // records FSelRow, so the outer one can simply return.
            zqgFloors->setCurrentCell(ARow, fcFloor);
            return;
        }
        FSelRow = ARow + 1;
    });
    // The pages column cannot be edited in place, so a double click there opens the dialog for
    // removing links instead of a cell editor.
    connect(zqgFloors, &QTableWidget::cellDoubleClicked, this, [this](int, int ACol) {
        if (ACol == fcBluePrintNameStr)
            CancelBluePrintRelation();
    });
    // Clicking a page that belongs to a floor moves the grid to that floor. RowOfFloor gives 0 for
    // a floor outside the list, and then the selection stays where it is.
    connect(chklstBPrintLst, &QListWidget::itemClicked, this, [this](QListWidgetItem* AItem) {
        TCaBluePrintList* pages = Pages();
        TCaBluePrint* page = pages ? pages->GetBluePrintByName(AItem->text()) : nullptr;
        if (auto* floor = page ? dynamic_cast<TCaFloor*>(page->GetFloor()) : nullptr)
            if (const int row = RowOfFloor(floor))
                SetCurrentCell(row, fcFloor);
    });
    for (QLineEdit* edit : {edt1, edt2}) {
        // The textEdited signal comes from user input and not from setText, so loading the
        // elevations in InitFrameData does not mark the frame as modified.
        connect(edit, &QLineEdit::textEdited, this, [this] { SetModified(); });
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { ElevationExit(edit); });
    }
}

TfrmFloorSetting::~TfrmFloorSetting() = default;

void TfrmFloorSetting::Tell(const QString& AText) { MessageDlgOwned(AText, mtInformation, MsgDlgButtons({mbOK}), this); }

int TfrmFloorSetting::Ask(const QString& AText)
{
    return MessageDlgOwned(AText, mtConfirmation, MsgDlgButtons({mbYes, mbNo}), this);
}

// Null before a project is set or when its page list is of another type, so callers test the
// result before they use it.
TCaBluePrintList* TfrmFloorSetting::Pages() const
{
    return FProject ? dynamic_cast<TCaBluePrintList*>(FProject->GetBluePrintList()) : nullptr;
}

// Turns the ID paths stored in the floor into page names, the form in which the grid, the dialog
// and RelateBluePrints handle pages. Empty without a floor or a page list.
QStringList TfrmFloorSetting::PageNamesOf(const TCaFloor* AFloor) const
{
    QStringList names;
    if (TCaBluePrintList* pages = Pages(); pages && AFloor)
        names = pages->IDPathLstToNameLst(AFloor->GetBluePrintIDpathList());
    return names;
}

// --- Lifecycle ---------------------------------------------------------------------------------

bool TfrmFloorSetting::InitFrame()
{
    FBackup = std::make_unique<TCaFloorList>();
    FSelRow = -1;
    FHaveModify = false;
    FCustomHint = new TCaCustomHint(this);
    FCustomHint->SetDelay(1500);
    FCustomHint->SetHideAfter(30000);
    FHintIndex = -1;
    return true;
}

// Once the backup is gone RestoreFloorInfo does nothing, and once the hint pointer is null the
// mouse handling skips it, so late events after this call do no harm to either.
void TfrmFloorSetting::FreeFrame()
{
    delete FCustomHint;
    FCustomHint = nullptr;
    FBackup.reset();
}

// Binds the frame to a project and returns false when the object is not a project or has no usable
// floor list. Calling it again rebinds the frame and takes a new backup.
bool TfrmFloorSetting::InitFrameData(TObject* APrj)
{
    auto* project = dynamic_cast<TCaProject*>(APrj);
    if (!project)
        return false;
    FProject = project;
    FFloorList = dynamic_cast<TCaFloorList*>(FProject->GetCompBusiType()->GetFloorList());
    if (!FFloorList)
        return false;
    if (!FBackup)
        FBackup = std::make_unique<TCaFloorList>();
    // The copy is taken before the default floors are added below, so cancelling in a project that
    // had no floors brings back the empty list.
    FBackup->Assign(FFloorList);
    RefreshBluePrintList();
    // An empty project starts with two floors of height 3: the base floor with code 0 and the
    // first floor with code 1, whose bottom elevation is 0.
    if (FFloorList->Count() == 0) {
        auto base = std::make_unique<TCaFloor>();
        base->SetFloor(QStringLiteral("0"));
        base->SetFloorType(QStringLiteral("基础层"));
        base->SetFloorName(QStringLiteral("基础层"));
        base->SetHeight(3);
        auto first = std::make_unique<TCaFloor>();
        first->SetFloor(QStringLiteral("1"));
        first->SetFloorName(QStringLiteral("1层"));
        first->SetFloorType(FirstFloorKind);
        first->SetHeight(3);
        first->SetBotElevation(0);
        for (auto* floor : {base.get(), first.get()})
            floor->SetOwner(FFloorList);
        // Ownership passes to the list here, so base and first are empty afterwards and must not
        // be used again.
        FFloorList->IOwningList::Add(std::move(base));
        FFloorList->IOwningList::Add(std::move(first));
    }
    edt1->setText(FloatToStr(FProject->GetDesignElevation()));
    edt2->setText(FloatToStr(FProject->GetNaturalElevation()));
    FHaveModify = false;
    FFloorList->ReCalcFloorElevs();
    Rebind();
    SetCurrentCell(1, fcFloor);
    // Set by hand because the grid raises no signal when this cell was already the current one,
    // for example after Rebind restored it.
    FSelRow = 1;
    return true;
}

// With ARecompute false the stored elevations are kept and the frame is just redrawn from the
// floors.
bool TfrmFloorSetting::DataRefresh(bool ARecompute)
{
    if (ARecompute && FFloorList)
        FFloorList->ReCalcFloorElevs();
    RefreshBluePrintList();
    Rebind();
    return true;
}

// True means the caller may go on. A missing project and an empty floor list both count as true,
// the latter after a notice; gaps in the storeys leave the decision to the user.
bool TfrmFloorSetting::CheckFloorsComplete()
{
    if (!FProject || !FFloorList)
        return true;
    if (FFloorList->Count() == 0) {
        Tell(QStringLiteral("工程还未添加楼层！"));
        return true;
    }
    QStringList missing;
    (void)FFloorList->FetchMissFloor(&missing);
    if (missing.isEmpty())
        return true;
    return Ask(QStringLiteral("工程中缺失楼层：") + FloorNoListToText(&missing) + QStringLiteral("。是否确定退出？")) == mrYes;
}

// The floors themselves were changed while editing, so this sorts them, asks about gaps and then
// writes the two ground elevations. If the user declines, the result is false and the elevations
// stay unwritten, while the floors keep their edits.
bool TfrmFloorSetting::ApplySetting()
{
    if (FFloorList)
        FFloorList->SortByFloorName();
    Rebind();
    if (!CheckFloorsComplete())
        return false;
    if (FProject) {
        FProject->SetDesignElevation(StrToFloat(edt1->text()));
        FProject->SetNaturalElevation(StrToFloat(edt2->text()));
    }
    return true;
}

void TfrmFloorSetting::StopProjectViews()
{
    // The panels that build their rows on a worker read the floors: they stop before floors go.
    if (FProject)
        FProject->NotifyStopUpdateFrm();
}

// Puts the backup back into the live list. The views have to stop first because they read the
// floors that Assign replaces, and the pages are linked again afterwards because their references
// belong to the state before the restore.
void TfrmFloorSetting::RestoreFloorInfo()
{
    if (!FFloorList || !FBackup)
        return;
    StopProjectViews();
    FFloorList->Assign(FBackup.get());
    RestoreBluePrintFloors();
    Rebind();
    RefreshBluePrintList();
}

// Rebuilds the page side of the links from the floor side in two passes. All pages are cleared
// before the first one is linked; clearing and linking page by page in one loop could wipe a link
// just made.
void TfrmFloorSetting::RestoreBluePrintFloors()
{
    TCaBluePrintList* pages = Pages();
    if (!pages)
        return;
    ShowBusyProgress(QStringLiteral("正在还原楼层设置，请稍等..."), false, true);
    // The window goes also when a step fails.
    struct THide {
        ~THide() { HideBusyProgress(true); }
    } hide;
    // One step per page in the first loop and one per floor in the second: 4 floors and 6 pages
    // make 10 steps.
    SetBusyProgressMax(FFloorList->Count() + pages->Count());
    for (int i = 0; i < pages->Count(); ++i) {
        pages->GetBluePrint(i)->ClearFloorList();
        StepBusyProgressBy(1);
        ProcessAppMessages();
    }
    for (int i = 0; i < FFloorList->Count(); ++i) {
        TCaFloor* floor = FFloorList->GetFloor(i);
        for (const QString& path : floor->GetBluePrintIDpathList())
            if (TCaBluePrint* page = pages->GetBluePrintByIdPath(path)) {
                // The page receives both the floor's code and the floor itself, since other
                // methods look at either one: RelateBluePrints at the codes, the page list's click
                // handler at the floor.
                const QStringList codes{floor->GetFloor()};
                page->SetFloorList(&codes);
                page->SetFloor(floor);
            }
        StepBusyProgressBy(1);
        ProcessAppMessages();
    }
}

// --- Grid --------------------------------------------------------------------------------------

QString TfrmFloorSetting::FieldOfColumn(int ACol)
{
    static const char* const fields[] = {"Index",   "Floor", "FloorName",        "Height", "FloorType",
                                         "BotElevation", "Num", "BluePrintNameStr", "Remark"};
    return ACol >= 0 && ACol < fcCount ? QString::fromLatin1(fields[ACol]) : QString();
}

// Rows in this class count from 1 while the table widget and the floor list count from 0, so row 1
// is floor 0 of the list. Rows outside the list give null, which lets callers pass an unchecked
// row.
TCaFloor* TfrmFloorSetting::RowFloor(int ARow) const
{
    return FFloorList && ARow >= 1 && ARow <= FFloorList->Count() ? FFloorList->GetFloor(ARow - 1) : nullptr;
}

// The inverse of RowFloor: an index of -1 becomes 0, which callers read as no row and which
// SetCurrentCell ignores.
int TfrmFloorSetting::RowOfFloor(const TCaFloor* AFloor) const
{
    return FFloorList && AFloor ? FFloorList->IndexOf(AFloor) + 1 : 0;
}

// 0 when the table has no current cell, since Qt reports -1 then.
int TfrmFloorSetting::CurrentRow() const { return zqgFloors->currentRow() + 1; }

int TfrmFloorSetting::CurrentCol() const { return zqgFloors->currentColumn(); }

void TfrmFloorSetting::SetCurrentCell(int ARow, int ACol)
{
    if (ARow >= 1 && ARow <= zqgFloors->rowCount())
        zqgFloors->setCurrentCell(ARow - 1, ACol);
}

QString TfrmFloorSetting::CellText(int ARow, int ACol) const
{
    QTableWidgetItem* item = zqgFloors->item(ARow - 1, ACol);
    return item ? item->text() : QString();
}

// Decides which cells can be typed in. The base floor, code 0, keeps its code and kind; the first
// floor keeps its kind, and it alone takes a typed bottom elevation. Row number, storey count and
// pages are for display.
bool TfrmFloorSetting::CellEditable(int ARow, int ACol) const
{
    TCaFloor* floor = RowFloor(ARow);
    if (!floor)
        return false;
    const bool base = floor->GetFloor() == QStringLiteral("0");
    switch (ACol) {
    case fcFloor:
        return !base;
    case fcFloorName:
    case fcHeight:
    case fcRemark:
        return true;
    case fcFloorType:
        return !base && floor->GetFloorType() != FirstFloorKind;
    case fcBotElevation:
        return floor->GetFloorType() == FirstFloorKind;
    default:
        return false;
    }
}

// ARow must be a row of an existing floor, as the result of RowFloor is used unchecked; Rebind
// meets this by sizing the table to the floor count first. The entries of texts and aligns stand
// in column order.
void TfrmFloorSetting::FillRow(int ARow)
{
    TCaFloor* floor = RowFloor(ARow);
    const QString texts[] = {QString::number(ARow),
                             floor->GetFloor(),
                             floor->GetFloorName(),
                             FloatToStr(floor->GetHeight()),
                             floor->GetFloorType(),
                             FloatToStr(floor->GetBotElevation()),
                             QString::number(floor->GetNum()),
                             PageNamesOf(floor).join(QLatin1Char(',')),
                             floor->GetRemark()};
    const Qt::Alignment aligns[] = {Qt::AlignCenter, Qt::AlignCenter, Qt::AlignLeft,  Qt::AlignRight, Qt::AlignLeft,
                                    Qt::AlignRight,  Qt::AlignCenter, Qt::AlignLeft,  Qt::AlignLeft};
    for (int c = 0; c < fcCount; ++c) {
        auto* item = new QTableWidgetItem(texts[c]);
        item->setTextAlignment(aligns[c] | Qt::AlignVCenter);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (CellEditable(ARow, c))
            flags |= Qt::ItemIsEditable;
        // The row number is not selectable, which matches the handler that moves the current cell
        // on from this column.
        if (c == fcIndex)
            flags &= ~Qt::ItemIsSelectable;
        item->setFlags(flags);
        zqgFloors->setItem(ARow - 1, c, item);
    }
}

// Redraws the grid from the floor list. The current cell is restored by position, not by floor, so
// code that adds or sorts floors and wants a certain floor selected has to select it afterwards,
// as AfterFloorAdded does.
void TfrmFloorSetting::Rebind()
{
    const int row = zqgFloors->currentRow();
    const int col = zqgFloors->currentColumn();
    // Setting items and the current cell raises the grid's signals. Without this flag ItemChanged
    // would treat the filled texts as user input and store them again.
    FFilling = true;
    zqgFloors->setRowCount(FFloorList ? FFloorList->Count() : 0);
    for (int r = 1; r <= zqgFloors->rowCount(); ++r)
        FillRow(r);
    // If the old row no longer exists, as after deleting the last one, no cell is chosen here.
    if (row >= 0 && row < zqgFloors->rowCount())
        zqgFloors->setCurrentCell(row, qMax(col, int(fcFloor)));
    FFilling = false;
}

// The floor actions call this before they read the current floor, so that text still in an open
// cell editor is stored first. The commit runs through ItemChanged and may therefore sort the
// floors.
void TfrmFloorSetting::EndEdit()
{
    // Leaving the cell editor commits it.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != zqgFloors && zqgFloors->isAncestorOf(focus))
        zqgFloors->setFocus();
}

// Passes a finished edit on to the floor. The result of SetCellValue is not needed: the queued
// redraw shows the floor's stored value, so a refused text disappears from the cell again.
void TfrmFloorSetting::ItemChanged(QTableWidgetItem* AItem)
{
    if (FFilling)
        return;
    TCaFloor* floor = RowFloor(AItem->row() + 1);
    if (!floor)
        return;
    SetCellValue(floor, FieldOfColumn(AItem->column()), AItem->text());
    // The table may not be rebuilt inside its own signal.
    QMetaObject::invokeMethod(this, [this] { Rebind(); }, Qt::QueuedConnection);
}

// Checks and stores one typed value, returning true when it was stored. A refusal leaves the floor
// as it was; rule violations are told to the user, while a text that is no number or an unknown
// field is refused silently. CellEditable is not consulted, so callers other than the grid have to
// respect it themselves.
bool TfrmFloorSetting::SetCellValue(TCaFloor* AFloor, const QString& AField, const QString& AValue)
{
    if (!AFloor)
        return false;
    if (AField == QStringLiteral("Floor")) {
        const QString text = FloorStrUpperB(AValue).trimmed();
        QString refusal;
        // The checks run from the form of the text to its meaning, and the first failure decides
        // the message. Emptiness, validity and order look at the text alone; the duplicate check
        // needs the other floors.
        if (text.isEmpty())
            refusal = QStringLiteral("楼层不能为空！");
        else if (!IsValidFloorStr(text))
            refusal = QStringLiteral("楼层不合法！");
        else if (!IsFloorRangeAscending(text))
            refusal = QStringLiteral("楼层顺序不合法！");
        else if (FFloorList->CheckAFloorIterant(text, AFloor))
            refusal = QStringLiteral("楼层顺序不合理，有重复的楼层！");
        else if (AFloor->HasFirstFloor()) {
            // A scratch floor takes the new code to find out whether it would still contain the
            // first floor. The real floor is left alone until all the checks have passed.
            TCaFloor probe;
            try {
                probe.SetFloor(text.toUpper());
            } catch (const EConvertError&) {
            }
            if (!probe.HasFirstFloor())
                refusal = QStringLiteral("首层不能修改为其它类型层！");
        }
        if (!refusal.isEmpty()) {
            Tell(refusal);
            return false;
        }
        // The old code has to be read before SetFloor replaces it, since the pages are searched
        // for it below.
        const QString old = AFloor->GetFloor();
        const QString code = text.toUpper();
        AFloor->SetFloor(code);
        // The pages of the floor list its new code where they listed the old one.
        if (TCaBluePrintList* pages = Pages())
            for (const QString& path : AFloor->GetBluePrintIDpathList())
                if (TCaBluePrint* page = pages->GetBluePrintByIdPath(path)) {
                    // The code is exchanged in place, so the order of a page's floors is kept:
                    // when floor 3 becomes 4, a page listing 3 and 5 then lists 4 and 5.
                    QStringList codes = page->GetFloorList();
                    const qsizetype at = codes.indexOf(old);
                    if (at >= 0) {
                        codes[at] = code;
                        page->SetFloorList(&codes);
                    }
                }
    } else if (AField == QStringLiteral("Height") || AField == QStringLiteral("BotElevation")) {
        double value = 0;
        // Surrounding blanks are accepted. Text that does not parse returns before anything is
        // stored.
        if (!TryStrToFloat(AValue.trimmed(), value))
            return false;
        if (AField == QStringLiteral("Height")) {
            // Zero passes, as just values below 0 are refused. The bottom elevation has no such
            // limit, because floors may lie below ground level.
            if (value < 0) {
                Tell(QStringLiteral("层高不能为负数！"));
                return false;
            }
            AFloor->SetHeight(value);
        } else {
            AFloor->SetBotElevation(value);
        }
    } else if (AField == QStringLiteral("FloorName")) {
        AFloor->SetFloorName(AValue);
    } else if (AField == QStringLiteral("FloorType")) {
        AFloor->SetFloorType(AValue);
    } else if (AField == QStringLiteral("Remark")) {
        AFloor->SetRemark(AValue);
    } else {
        // The page relation never changes by typing.
        return false;
    }
    AfterStored(AFloor, AField);
    return true;
}

// Carries out what follows from a stored value, depending on the field, then marks the frame
// modified and redraws both sides.
void TfrmFloorSetting::AfterStored(TCaFloor* AFloor, const QString& AField)
{
    if (AField == QStringLiteral("Floor")) {
        // A new code replaces the floor name, even one typed by hand: code 5 gives the name 5层,
        // while the base floor takes its kind as its name.
        AFloor->SetFloorName(AFloor->GetFloor() == QStringLiteral("0") ? AFloor->GetFloorType() : AFloor->GetFloor() + QStringLiteral("层"));
        FFloorList->SortByFloorName();
        FFloorList->ReCalcFloorElevs();
    } else if (AField == QStringLiteral("Height") || AField == QStringLiteral("BotElevation")) {
        // A changed height or bottom elevation can shift other floors too, so the whole list is
        // recomputed before the pages are told.
        FFloorList->ReCalcFloorElevs();
        // The pages' components learn that their floor changed.
        if (TCaBluePrintList* pages = Pages())
            for (const QString& path : AFloor->GetBluePrintIDpathList()) {
                TCaBluePrint* page = pages->GetBluePrintByIdPath(path);
                if (!page)
                    break;
                page->SetFloor(AFloor);
            }
    }
    SetModified();
    Rebind();
    RefreshBluePrintList();
}

// --- Floor actions -----------------------------------------------------------------------------

void TfrmFloorSetting::AppendFloor(qint32 ANumber)
{
    auto floor = std::make_unique<TCaFloor>();
    floor->SetFloor(FloorNoToText(QString::number(ANumber)));
    floor->SetFloorName(floor->GetFloor() + QStringLiteral("层"));
    floor->SetHeight(3);
    floor->SetOwner(FFloorList);
    // Kept as a plain pointer because the unique pointer is empty once the list has taken the
    // floor.
    TCaFloor* added = floor.get();
    FFloorList->IOwningList::Add(std::move(floor));
    AfterFloorAdded(added);
}

// Sorting comes first, since the new floor was appended at the end and its row is known only once
// it is in place. The selection follows Rebind because the row must exist in the table by then.
void TfrmFloorSetting::AfterFloorAdded(TCaFloor* AFloor)
{
    FFloorList->SortByFloorName();
    FFloorList->ReCalcFloorElevs();
    SetModified();
    Rebind();
    SetCurrentCell(RowOfFloor(AFloor), fcFloor);
    RefreshBluePrintList();
}

// Fills gaps before it extends the building upward. With storeys 3 and 4 missing it adds 3; with
// none missing and 7 as the highest it adds 8; without any storeys it adds 0.
void TfrmFloorSetting::AddNewFloor()
{
    EndEdit();
    if (!FFloorList)
        return;
    QStringList missing;
    (void)FFloorList->FetchMissFloor(&missing);
    if (!missing.isEmpty()) {
        AppendFloor(TCaFloorList::FetchMinFloor(&missing));
        return;
    }
    const QStringList storeys = AllStoreys(FFloorList);
    AppendFloor(storeys.isEmpty() ? 0 : TCaFloorList::FetchMaxFloor(&storeys) + 1);
}

// Adds a storey below the current floor, nearest gap first. If the current floor's GetLeftNum is 5
// and storeys 2, 3 and 8 are missing, 3 is added.
void TfrmFloorSetting::InsertNewFloor()
{
    EndEdit();
    TCaFloor* current = CurrentFloor();
    if (!current)
        return;
    if (current->GetFloor() == QStringLiteral("0")) {
        Tell(QStringLiteral("基础层（0层）前不能插入楼层！"));
        return;
    }
    QStringList missing;
    (void)FFloorList->FetchMissFloor(&missing);
    QStringList below;
    for (const QString& storey : missing)
        if (storey.toInt() < current->GetLeftNum())
            below << storey;
    if (!below.isEmpty()) {
        AppendFloor(TCaFloorList::FetchMaxFloor(&below));
        return;
    }
    const QStringList storeys = AllStoreys(FFloorList);
    // Without a gap below, the building grows downward from its lowest storey, wherever the
    // current floor stands: a lowest storey of -1 gives -2.
    AppendFloor(TCaFloorList::FetchMinFloor(&storeys) - 1);
}

// The first floor and the base floor are refused before the question is asked. After a yes, every
// reference to the floor is dropped before the list removes it, so no page is left holding the
// removed floor.
void TfrmFloorSetting::AcDelFloorExecute()
{
    EndEdit();
    TCaFloor* floor = CurrentFloor();
    if (!floor)
        return;
    if (floor->GetFloorType() == FirstFloorKind) {
        Tell(QStringLiteral("首层不能删除！"));
        return;
    }
    if (floor->GetFloor() == QStringLiteral("0")) {
        Tell(floor->GetFloor() + QStringLiteral("层不能删除！"));
        return;
    }
    if (Ask(QStringLiteral("是否刪除该楼层?")) != mrYes)
        return;
    StopProjectViews();
    DetachBluePrints(PageNamesOf(floor), floor);
    // A page may name its floor by the floor's name rather than its code: none may keep it.
    if (TCaBluePrintList* pages = Pages())
        for (int i = 0; i < pages->Count(); ++i)
            if (auto* page = dynamic_cast<TCaBluePrint*>(pages->GetItem(i)); page && page->GetFloor() == floor) {
                page->RemoveFloor(floor->GetFloorName());
                page->SetFloor(nullptr);
            }
    FFloorList->Remove(floor);
    FFloorList->ReCalcFloorElevs();
    SetModified();
    Rebind();
    RefreshBluePrintList();
}

// Replaces the whole floor list with one read from a file. The checks and the question come before
// any change, and the old page links are cleared because they belong to floors that are about to
// be replaced.
void TfrmFloorSetting::actImportFloorInfoExecute()
{
    if (!FFloorList)
        return;
    // A set callback takes the place of the file dialog; an empty name means the user cancelled.
    const QString file = OnOpenFileName ? OnOpenFileName(QStringLiteral("导入楼层"))
                                        : QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("xml files (*.xml)"));
    if (file.isEmpty())
        return;
    if (!FFloorList->HasFloorInfoXML(file)) {
        Tell(QStringLiteral("请选择正确的楼层信息后进行导入！"));
        return;
    }
    if (Ask(QStringLiteral("原先楼层信息将被覆盖。是否导入？")) != mrYes)
        return;
    // Read into a list of its own first: a damaged file changes nothing.
    TCaFloorList read;
    try {
        read.LoadFloorInfoFromFile(file);
    } catch (const ECaException& e) {
        MessageDlgOwned(QStringLiteral("楼层信息文件读取失败：") + e.Message(), mtError, MsgDlgButtons({mbOK}), this);
        return;
    }
    StopProjectViews();
    if (TCaBluePrintList* pages = Pages())
        pages->ClearFloorList();
    FFloorList->Assign(&read);
    SetModified();
    FFloorList->ReCalcFloorElevs();
    Rebind();
    RefreshBluePrintList();
    SetCurrentCell(1, fcFloor);
}

void TfrmFloorSetting::actExportFloorInfoExecute()
{
    if (!FFloorList)
        return;
    // A project named A proposes A_楼层信息.xml; without a project the name starts at the underscore.
    const QString proposal = (FProject ? FProject->GetPrjName() : QString()) + QStringLiteral("_楼层信息.xml");
    QString file = OnSaveFileName ? OnSaveFileName(proposal)
                                  : QFileDialog::getSaveFileName(this, QString(), proposal, QStringLiteral("楼层信息文件格式(*.xml)"));
    if (file.isEmpty())
        return;
    // Only a name without a suffix is completed: plan becomes plan.xml, while plan.txt stays as it
    // is.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".xml");
    // Tested after the suffix was added, so the question concerns the file that will really be
    // written.
    if (QFileInfo::exists(file) && Ask(QStringLiteral("文件已存在，要覆盖吗？")) != mrYes)
        return;
    try {
        FFloorList->SaveFloorInfoToFile(file);
    } catch (const ECaException& e) {
        MessageDlgOwned(QStringLiteral("楼层信息文件保存失败：") + e.Message(), mtError, MsgDlgButtons({mbOK}), this);
    }
}

// Runs when an elevation field is left or confirmed. Text that is no number brings a message and
// the focus back, since ApplySetting converts both fields to numbers.
void TfrmFloorSetting::ElevationExit(QLineEdit* AEdit)
{
    double value = 0;
    if (TryStrToFloat(AEdit->text(), value))
        return;
    Tell(QStringLiteral("请输入数字！"));
    AEdit->setFocus();
}

// --- Blueprint panel ---------------------------------------------------------------------------

void TfrmFloorSetting::RefreshBluePrintList()
{
    if (rbUnrelated->isChecked())
        ShowUnrelatedBluePrints();
    else
        ShowAllBluePrints();
}

// Lists the pages with and without a floor. Without a page list the widget keeps its present
// content.
void TfrmFloorSetting::ShowAllBluePrints()
{
    TCaBluePrintList* pages = Pages();
    if (!pages)
        return;
    chklstBPrintLst->clear();
    for (int i = 0; i < pages->Count(); ++i) {
        TCaBluePrint* page = pages->GetBluePrint(i);
        auto* item = new QListWidgetItem(page->GetName(), chklstBPrintLst);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
        // A page of a floor is shown greyed and cannot be ticked; a click still finds its floor.
        if (page->GetFloorList().isEmpty())
            flags |= Qt::ItemIsUserCheckable;
        else
            item->setForeground(chklstBPrintLst->palette().color(QPalette::Disabled, QPalette::Text));
        item->setFlags(flags);
        // Every item starts unticked, so a rebuild drops the ticks the user had set. For pages of
        // a floor the box is drawn but cannot be switched, as their flags lack the checkable bit.
        item->setCheckState(Qt::Unchecked);
    }
    chklstBPrintLst->viewport()->update();
}

void TfrmFloorSetting::ShowUnrelatedBluePrints()
{
    TCaBluePrintList* pages = Pages();
    if (!pages)
        return;
    chklstBPrintLst->clear();
    for (int i = 0; i < pages->Count(); ++i)
        if (TCaBluePrint* page = pages->GetBluePrint(i); page->GetFloorList().isEmpty()) {
            auto* item = new QListWidgetItem(page->GetName(), chklstBPrintLst);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
            item->setCheckState(Qt::Unchecked);
        }
}

// Links the named pages to the floor. ANames has to be the complete list, existing pages included,
// because the floor receives the paths gathered here as its page list. Returns false for an
// unknown name or a page that already belongs to other floors.
bool TfrmFloorSetting::RelateBluePrints(const QStringList& ANames, TCaFloor* AFloor)
{
    TCaBluePrintList* pages = Pages();
    if (!pages || !AFloor)
        return false;
    const QString code = FloorNameToCode(AFloor->GetFloor());
    // All names are resolved and checked before the first page is changed, so a refusal halfway
    // through leaves pages and floor untouched.
    std::vector<TCaBluePrint*> found;
    for (const QString& name : ANames) {
        TCaBluePrint* page = pages->GetBluePrintByName(name);
        if (!page)
            return false;
        if (!page->GetFloorList().isEmpty() && !page->GetFloorList().contains(code)) {
            Tell(QStringLiteral("图纸“") + name + QStringLiteral("”已设置了楼层关系！"));
            return false;
        }
        found.push_back(page);
    }
    QStringList paths;
    for (TCaBluePrint* page : found) {
        // Pages that already list this floor's code need no change and just contribute their path.
        if (page->GetFloorList().isEmpty()) {
            const QStringList codes{code};
            page->SetFloorList(&codes);
            page->SetFloor(AFloor);
        }
        // A page named twice, for instance as an existing link and again by the user, enters the
        // floor's list once.
        if (!paths.contains(page->GetIDPath()))
            paths << page->GetIDPath();
    }
    AFloor->SetBluePrintList(paths);
    SetModified();
    RefreshBluePrintList();
    return true;
}

// Removes the link on both sides: the floor's code from the page and the page's path from the
// floor. Names that match no page are skipped. The grid is not redrawn here; both callers do that.
void TfrmFloorSetting::DetachBluePrints(const QStringList& ANames, TCaFloor* AFloor)
{
    TCaBluePrintList* pages = Pages();
    if (!pages || !AFloor)
        return;
    QStringList paths;
    for (const QString& name : ANames)
        if (TCaBluePrint* page = pages->GetBluePrintByName(name)) {
            paths << page->GetIDPath();
            if (page->GetFloorList().contains(AFloor->GetFloor()))
                page->RemoveFloor(AFloor->GetFloor());
        }
    AFloor->RemoveBluePrints(&paths);
    SetModified();
}

// Links the ticked pages to the floor in FSelRow, the row last selected in the grid.
void TfrmFloorSetting::actSetBluePrintExecute()
{
    TCaFloor* floor = RowFloor(FSelRow);
    if (!floor) {
        Tell(QStringLiteral("请选择楼层后进行操作！"));
        return;
    }
    QStringList names;
    for (int i = 0; i < chklstBPrintLst->count(); ++i)
        if (QListWidgetItem* item = chklstBPrintLst->item(i); item->checkState() == Qt::Checked) {
            names << item->text();
            // Ticks are cleared as they are read, so they are gone even when the linking is
            // refused afterwards.
            item->setCheckState(Qt::Unchecked);
        }
    if (names.isEmpty()) {
        Tell(QStringLiteral("还未选择与楼层关联的图纸！请添加相关联的图纸！"));
    } else {
        // RelateBluePrints expects the full set, so the floor's present pages go in front: a floor
        // with page A and a ticked page B is handed A and B.
        names = PageNamesOf(floor) + names;
        RelateBluePrints(names, floor);
    }
    Rebind();
}

// Lets the user pick which of the current floor's pages to release. A cancelled dialog changes no
// link, and a set OnShowModal callback runs in place of the modal loop.
void TfrmFloorSetting::CancelBluePrintRelation()
{
    EndEdit();
    TCaFloor* floor = CurrentFloor();
    if (!floor)
        return;
    TfrmUnRelatedBP dialog(this);
    const QStringList names = PageNamesOf(floor);
    dialog.InitData(&names);
    const int result = OnShowModal ? OnShowModal(dialog) : dialog.exec();
    if (result == QDialog::Accepted)
        DetachBluePrints(dialog.UnRelatedBPLst(), floor);
    Rebind();
    RefreshBluePrintList();
}

// A page can be dropped on the pages column of a row that has a floor, and nowhere else.
bool TfrmFloorSetting::CanDropAt(int ARow, int ACol) const
{
    return ARow >= 1 && ACol > fcIndex && RowFloor(ARow) && ACol == fcBluePrintNameStr;
}

// Works on the current cell and not on a position, so the drop handler has to make the target cell
// current before calling it.
void TfrmFloorSetting::DropBluePrint(const QString& AName)
{
    TCaFloor* floor = CurrentFloor();
    if (CurrentCol() != fcBluePrintNameStr || !floor || AName.isEmpty())
        return;
    QStringList names = PageNamesOf(floor);
    if (names.contains(AName)) {
        Tell(QStringLiteral("图纸“") + AName + QStringLiteral("”和该楼层已经关联！"));
        return;
    }
    names << AName;
    RelateBluePrints(names, floor);
    Rebind();
}

// Shows the full name of a page too wide for the list. FHintIndex remembers the item last handled,
// so further moves over the same item do not start the hint again; -1 means no item.
void TfrmFloorSetting::ShowBluePrintHint(const QPoint& APos)
{
    if (!FCustomHint)
        return;
    QListWidgetItem* item = chklstBPrintLst->itemAt(APos);
    if (!item) {
        FHintIndex = -1;
        FCustomHint->HideHint();
        return;
    }
    const int index = chklstBPrintLst->row(item);
    if (index == FHintIndex)
        return;
    FHintIndex = index;
    const QString text = item->text();
    // The 30 pixels are kept free beside the text: in a list 233 wide, a name of 203 pixels gets a
    // hint and one of 202 does not.
    if (chklstBPrintLst->fontMetrics().horizontalAdvance(text) >= chklstBPrintLst->width() - 30) {
        QRect rect = chklstBPrintLst->visualItemRect(item);
        // The item rectangle is in viewport coordinates and is moved to screen coordinates; its
        // left edge is then shifted by the pointer's x while the right edge stays.
        rect.moveTopLeft(chklstBPrintLst->viewport()->mapToGlobal(rect.topLeft()));
        rect.setLeft(rect.left() + APos.x());
        FCustomHint->SetTitle(text);
        FCustomHint->ShowHint(rect, {text});
    } else {
        FCustomHint->HideHint();
    }
}

bool TfrmFloorSetting::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // The grid's filter is installed before the page list is created, so an event may come in
    // while the constructor is still running.
    if (!chklstBPrintLst || !zqgFloors)
        return QWidget::eventFilter(AWatched, AEvent);
    if (AWatched == chklstBPrintLst->viewport()) {
        if (AEvent->type() == QEvent::MouseMove)
            ShowBluePrintHint(static_cast<QMouseEvent*>(AEvent)->position().toPoint());
        else if (AEvent->type() == QEvent::Leave) {
            // Forgetting the item lets the hint appear again when the pointer returns to the same
            // page.
            FHintIndex = -1;
            if (FCustomHint)
                FCustomHint->HideHint();
        }
    }
    if (AWatched == zqgFloors->viewport()) {
        const auto cellAt = [this](const QPoint& APos, int& ARow, int& ACol) {
            // Qt gives -1 for a position outside the rows, which becomes row 0 here and fails the
            // tests for row 1 and up.
            ARow = zqgFloors->rowAt(APos.y()) + 1;
            ACol = zqgFloors->columnAt(APos.x());
        };
        if (AEvent->type() == QEvent::DragEnter || AEvent->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDragMoveEvent*>(AEvent);
            int row = 0;
            int col = 0;
            cellAt(drag->position().toPoint(), row, col);
            const bool fromList = drag->source() == chklstBPrintLst || drag->mimeData()->hasFormat(ListMime);
            if (fromList && row >= 1 && col > fcIndex) {
                // The current cell follows the pointer during the drag, which shows the user the
                // target, even over columns that refuse the drop.
                zqgFloors->setCurrentCell(row - 1, col);
                if (CanDropAt(row, col)) {
                    drag->acceptProposedAction();
                    return true;
                }
            }
            drag->ignore();
            // Returning true keeps the event from the table's own drag handling, which would
            // otherwise decide about acceptance itself.
            return true;
        }
        if (AEvent->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(AEvent);
            int row = 0;
            int col = 0;
            cellAt(drop->position().toPoint(), row, col);
            // The dropped page is taken from the list's current item, not from the drag data, so
            // without a current item nothing happens.
            if (CanDropAt(row, col) && chklstBPrintLst->currentItem()) {
                zqgFloors->setCurrentCell(row - 1, col);
                drop->acceptProposedAction();
                DropBluePrint(chklstBPrintLst->currentItem()->text());
            }
            return true;
        }
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

// Registers how to create this frame, so code that asks the factory for it does not need this
// class. It has to run before the first such request; the parent passed in owns the widget.
void InstallFloorSettingFrame()
{
    SetFloorSettingFrameFactory([](QWidget* AParent) { return new TfrmFloorSetting(AParent); });
}
