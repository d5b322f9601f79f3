/*
 * Lets the user pick classification levels from a fixed list and put them in order in a second
 * one. The rows of ListBox2 are the whole state: the commands edit them directly and
 * GetHiberarchyList reads them back, so there is no separate model to keep in step. Buttons,
 * double clicks and actions end in the same Execute methods. Adding picks a place by rank, and
 * moving is refused when it would break the rank order.
 */
#include "BusiModel/component_sets/ui/unSetHiberarchy.h"
#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString FloorLevel = QStringLiteral("楼层");
const QString SpecLevel = QStringLiteral("专业");
const QString CategoryLevel = QStringLiteral("构件大类");
const QString SubClassLevel = QStringLiteral("构件小类");

// The rank of the classification levels, which keep this order among themselves.
int Rank(const QString& ALevel)
{
    if (ALevel == SpecLevel)
        return 1;
    if (ALevel == CategoryLevel)
        return 2;
    if (ALevel == SubClassLevel)
        return 3;
    // The floor level and unknown names rank 0, which MayStandAbove treats as free to stand
    // anywhere.
    return 0;
}

QAction* NewAction(QWidget* AOwner, const QString& AText)
{
    // AOwner is the action's QObject parent and frees it; addAction on its own would not transfer
    // ownership.
    auto* action = new QAction(AText, AOwner);
    AOwner->addAction(action);
    return action;
}

QToolButton* NewSpeedButton(QWidget* AOwner, QAction* AAction)
{
    auto* button = new QToolButton(AOwner);
    button->setDefaultAction(AAction);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(64);
    return button;
}

} // namespace

TfrmSetHiberarchy::TfrmSetHiberarchy(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("层次设置"));
    AcAddSeclect = NewAction(this, QStringLiteral(">"));
    AcAddAll = NewAction(this, QStringLiteral("全选"));
    AcDelete = NewAction(this, QStringLiteral("<"));
    AcUp = NewAction(this, QStringLiteral("提高"));
    AcDown = NewAction(this, QStringLiteral("降低"));
    AcClear = NewAction(this, QStringLiteral("清除"));
    AcOK = NewAction(this, QStringLiteral("确定"));
    AcCancel = NewAction(this, QStringLiteral("取消"));
    AcRestore = NewAction(this, QStringLiteral("恢复默认"));
    connect(AcAddSeclect, &QAction::triggered, this, &TfrmSetHiberarchy::AcAddSeclectExecute);
    connect(AcAddAll, &QAction::triggered, this, &TfrmSetHiberarchy::AcAddAllExecute);
    connect(AcDelete, &QAction::triggered, this, &TfrmSetHiberarchy::AcDeleteExecute);
    connect(AcUp, &QAction::triggered, this, &TfrmSetHiberarchy::AcUpExecute);
    connect(AcDown, &QAction::triggered, this, &TfrmSetHiberarchy::AcDownExecute);
    connect(AcClear, &QAction::triggered, this, &TfrmSetHiberarchy::AcClearExecute);
    connect(AcOK, &QAction::triggered, this, &TfrmSetHiberarchy::AcOKExecute);
    connect(AcCancel, &QAction::triggered, this, &TfrmSetHiberarchy::AcCancelExecute);
    connect(AcRestore, &QAction::triggered, this, &TfrmSetHiberarchy::AcRestoreExecute);

    Label1 = new QLabel(QStringLiteral("可选层次："), this);
    ListBox1 = new QListWidget(this);
    // AcAddAllExecute copies these rows one by one, so their order must satisfy the ranks: 0, 1,
    // 2, 3.
    ListBox1->addItems({FloorLevel, SpecLevel, CategoryLevel, SubClassLevel});
    Label2 = new QLabel(QStringLiteral("层次优先级："), this);
    ListBox2 = new QListWidget(this);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { AcAddSeclectExecute(); });
    connect(ListBox2, &QListWidget::itemDoubleClicked, this, [this] { AcDeleteExecute(); });
    SpeedButton3 = NewSpeedButton(this, AcAddAll);
    SpeedButton4 = NewSpeedButton(this, AcClear);
    SpeedButton5 = NewSpeedButton(this, AcUp);
    SpeedButton6 = NewSpeedButton(this, AcDown);
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnRestore = new QPushButton(QStringLiteral("恢复默认"), this);
    connect(btnOk, &QPushButton::clicked, AcOK, &QAction::trigger);
    connect(btnCancel, &QPushButton::clicked, AcCancel, &QAction::trigger);
    connect(btnRestore, &QPushButton::clicked, AcRestore, &QAction::trigger);

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    for (QToolButton* button : {SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6})
        middle->addWidget(button);
    middle->addStretch();
    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Label2, 0, 2);
    grid->addWidget(ListBox1, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(ListBox2, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnRestore);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    ListBox1->setFixedHeight(160);
    ListBox2->setFixedHeight(160);
    // SetFixedSize ties the dialog to the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmSetHiberarchy::InitData(const QStringList& HibList)
{
    // Nothing is checked or cleared here: the caller passes distinct levels in rank order, and a
    // second call adds to the first.
    ListBox2->addItems(HibList);
}

QStringList TfrmSetHiberarchy::GetHiberarchyList() const
{
    return Chosen();
}

QStringList TfrmSetHiberarchy::Chosen() const
{
    QStringList levels;
    for (int i = 0; i < ListBox2->count(); ++i)
        levels << ListBox2->item(i)->text();
    return levels;
}

int TfrmSetHiberarchy::ChosenIndex(const QString& ALevel) const
{
    // Yields -1 when the level is not chosen; the comparison is exact.
    return int(Chosen().indexOf(ALevel));
}

void TfrmSetHiberarchy::AcAddSeclectExecute()
{
    QListWidgetItem* selected = ListBox1->currentItem();
    // A list can have a current item that is not selected; such an item does not count.
    if (!selected || !selected->isSelected())
        return;
    const QString level = selected->text();
    if (ChosenIndex(level) >= 0)
        return;
    // The index stays -1 for the floor and subclass levels, which go to the end. A speciality goes
    // before the category, or before the subclass when no category is chosen. With 楼层, 构件小类
    // chosen, adding 专业 finds no 构件大类, gets index 1 from 构件小类 and yields 楼层, 专业, 构件小类.
    int at = -1;
    if (level == SpecLevel) {
        at = ChosenIndex(CategoryLevel);
        if (at < 0)
            at = ChosenIndex(SubClassLevel);
    } else if (level == CategoryLevel)
        at = ChosenIndex(SubClassLevel);
    ListBox2->insertItem(at < 0 ? ListBox2->count() : at, level);
}

void TfrmSetHiberarchy::AcAddAllExecute()
{
    ListBox2->clear();
    for (int i = 0; i < ListBox1->count(); ++i)
        ListBox2->addItem(ListBox1->item(i)->text());
}

void TfrmSetHiberarchy::AcDeleteExecute()
{
    QListWidgetItem* selected = ListBox2->currentItem();
    if (!selected || !selected->isSelected())
        return;
    // takeItem hands the item's ownership to the caller, so it has to be deleted here.
    delete ListBox2->takeItem(ListBox2->row(selected));
}

bool TfrmSetHiberarchy::MayStandAbove(const QString& AUpper, const QString& ALower)
{
    const int upper = Rank(AUpper);
    const int lower = Rank(ALower);
    // The ranks of two ranked levels must rise strictly from top to bottom: 专业 over 构件大类 gives 1 <
    // 2 and is allowed, the reverse gives 2 < 1 and is refused.
    return upper == 0 || lower == 0 || upper < lower;
}

void TfrmSetHiberarchy::Swap(int AIndex, int AOther)
{
    // The texts trade places while the items stay. Moving the current row to AOther lets repeated
    // clicks carry the same level further.
    const QString moving = ListBox2->item(AIndex)->text();
    ListBox2->item(AIndex)->setText(ListBox2->item(AOther)->text());
    ListBox2->item(AOther)->setText(moving);
    ListBox2->setCurrentRow(AOther);
}

void TfrmSetHiberarchy::AcUpExecute()
{
    const int index = ListBox2->currentRow();
    // Covers both no current row (-1) and the top row, which has nothing above it.
    if (index <= 0 || !ListBox2->item(index)->isSelected())
        return;
    if (!MayStandAbove(ListBox2->item(index)->text(), ListBox2->item(index - 1)->text()))
        return;
    Swap(index, index - 1);
}

void TfrmSetHiberarchy::AcDownExecute()
{
    const int index = ListBox2->currentRow();
    if (index < 0 || index >= ListBox2->count() - 1 || !ListBox2->item(index)->isSelected())
        return;
    // The roles are turned round here: after the swap the row below would be the upper one.
    if (!MayStandAbove(ListBox2->item(index + 1)->text(), ListBox2->item(index)->text()))
        return;
    Swap(index, index + 1);
}

void TfrmSetHiberarchy::AcClearExecute()
{
    ListBox2->clear();
}

void TfrmSetHiberarchy::AcOKExecute()
{
    accept();
}

void TfrmSetHiberarchy::AcCancelExecute()
{
    // ListBox2 keeps its edits, so the caller must go by the dialog result before reading the
    // list.
    reject();
}

void TfrmSetHiberarchy::AcRestoreExecute()
{
    // The default is all four levels in the order of ListBox1.
    AcAddAllExecute();
}
