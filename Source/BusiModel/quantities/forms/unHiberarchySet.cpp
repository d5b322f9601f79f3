/*
 * Lets the user choose hierarchy levels and put them in order of priority. The left list offers
 * the levels and the right list holds the choice; buttons and double clicks copy, remove or move
 * its rows, and no separate copy of the choice is kept while editing. DoInit supplies the offered
 * and the required levels and has to run before the user chooses. OK checks the right list and
 * stores it in FResultList.
 */
#include "BusiModel/quantities/forms/unHiberarchySet.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/quantities/unHiberarchySubTotalShow.h"
#include "CommForm/unDialogButtons.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmHiberarchySet::TfrmHiberarchySet(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("层次设置"));
    lsbSrc = new QListWidget(this);
    lsbDest = new QListWidget(this);
    // Several rows can be removed at once by AcDelete, while AcUp and AcDown move just the current
    // row.
    lsbDest->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Replaced by DoInit.
    lsbSrc->addItems({hiberarchy::LevelFloor, hiberarchy::LevelLoop, hiberarchy::LevelComp});

    btnAdd = new QPushButton(QStringLiteral(">"), this);
    btnAddAll = new QPushButton(QStringLiteral("全选"), this);
    btnUp = new QPushButton(QStringLiteral("上移"), this);
    btnDown = new QPushButton(QStringLiteral("下移"), this);
    btnClear = new QPushButton(QStringLiteral("清除"), this);

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    for (QPushButton* b : {btnAdd, btnAddAll, btnUp, btnDown, btnClear})
        middle->addWidget(b);
    middle->addStretch();

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("可选层次："), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("层次优先级："), this), 0, 2);
    grid->addWidget(lsbSrc, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(lsbDest, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(NewOkCancelRow(this, &btnOK, &btnCancel));
    // "确定" checks the choice before the dialog may close.
    connect(btnOK, &QPushButton::clicked, this, &TfrmHiberarchySet::AcOK);

    connect(btnAdd, &QPushButton::clicked, this, &TfrmHiberarchySet::AcAddSeclect);
    connect(lsbSrc, &QListWidget::itemDoubleClicked, this, &TfrmHiberarchySet::AcAddSeclect);
    connect(btnAddAll, &QPushButton::clicked, this, &TfrmHiberarchySet::AcAddAll);
    connect(lsbDest, &QListWidget::itemDoubleClicked, this, &TfrmHiberarchySet::AcDelete);
    connect(btnUp, &QPushButton::clicked, this, &TfrmHiberarchySet::AcUp);
    connect(btnDown, &QPushButton::clicked, this, &TfrmHiberarchySet::AcDown);
    connect(btnClear, &QPushButton::clicked, this, &TfrmHiberarchySet::AcClear);
    resize(360, 260);
}

// ASelNeedAry names the levels that AcOK insists on; they are not put into the right list here.
// WithoutComp makes the add steps keep the component level at the end.
void TfrmHiberarchySet::DoInit(const QStringList& ANeedAry, const QStringList& ASelNeedAry, bool WithoutComp)
{
    FSortWithOutComp = WithoutComp;
    lsbSrc->clear();
    lsbSrc->addItems(ANeedAry);
    FNeedAry = ANeedAry;
    FSelNeedAry = ASelNeedAry;
}

QStringList TfrmHiberarchySet::DestItems() const
{
    QStringList items;
    for (int i = 0; i < lsbDest->count(); ++i)
        items << lsbDest->item(i)->text();
    return items;
}

// Turns floor, component, loop into floor, loop, component. Taking an item out makes Qt choose
// another current row, so the current item is remembered and set again; the pointer stays valid
// because takeItem does not delete.
void TfrmHiberarchySet::MoveCompLast()
{
    const QList<QListWidgetItem*> found = lsbDest->findItems(hiberarchy::LevelComp, Qt::MatchExactly);
    if (found.isEmpty())
        return;
    QListWidgetItem* current = lsbDest->currentItem();
    lsbDest->addItem(lsbDest->takeItem(lsbDest->row(found.first())));
    if (current)
        lsbDest->setCurrentItem(current);
}

// Copies the level and leaves it in the left list, so the check against DestItems is what prevents
// duplicates.
void TfrmHiberarchySet::AcAddSeclect()
{
    QListWidgetItem* item = lsbSrc->currentItem();
    if (!item || !item->isSelected() || DestItems().contains(item->text()))
        return;
    lsbDest->addItem(item->text());
    if (FSortWithOutComp)
        MoveCompLast();
}

// Clearing first replaces an order made by hand with that of the left list and avoids duplicates
// of levels already chosen.
void TfrmHiberarchySet::AcAddAll()
{
    lsbDest->clear();
    for (int i = 0; i < lsbSrc->count(); ++i)
        lsbDest->addItem(lsbSrc->item(i)->text());
    if (FSortWithOutComp)
        MoveCompLast();
}

void TfrmHiberarchySet::AcDelete()
{
    // selectedItems returns its own list of pointers, so rows can be removed while looping.
    // takeItem passes ownership to the caller, hence the delete.
    for (QListWidgetItem* item : lsbDest->selectedItems())
        delete lsbDest->takeItem(lsbDest->row(item));
}

void TfrmHiberarchySet::AcClear() { lsbDest->clear(); }

// The item is taken out before it is inserted: with A, B, C and row 2, C leaves and goes in at 1,
// giving A, C, B. Making it current again lets repeated clicks move the same level.
void TfrmHiberarchySet::AcUp()
{
    const int row = lsbDest->currentRow();
    if (row > 0 && lsbDest->currentItem()->isSelected()) {
        lsbDest->insertItem(row - 1, lsbDest->takeItem(row));
        lsbDest->setCurrentRow(row - 1);
    }
    // Runs whatever FSortWithOutComp says, so after a move the component level ends up last even
    // if it was the one moved up.
    MoveCompLast();
}

void TfrmHiberarchySet::AcDown()
{
    const int row = lsbDest->currentRow();
    // The last row has nowhere to go, and an empty list has row -1. For A, B, C and row 0, A
    // leaves and goes in at 1 of the shortened list, giving B, A, C.
    if (row >= 0 && row < lsbDest->count() - 1 && lsbDest->currentItem()->isSelected()) {
        lsbDest->insertItem(row + 1, lsbDest->takeItem(row));
        lsbDest->setCurrentRow(row + 1);
    }
    MoveCompLast();
}

// Requires a non-empty choice that contains each level in FSelNeedAry, and reports the first one
// missing. FResultList is written after both checks, so a refused OK leaves it unchanged.
void TfrmHiberarchySet::AcOK()
{
    const QStringList chosen = DestItems();
    if (chosen.isEmpty()) {
        MessageDlgOwned(QStringLiteral("所选层次不能为空"), mtError, MsgDlgButtons({mbOK}), this);
        return;
    }
    for (const QString& need : std::as_const(FSelNeedAry))
        if (!chosen.contains(need)) {
            MessageDlgOwned(QStringLiteral("必须选择<") + need + QLatin1Char('>'), mtError, MsgDlgButtons({mbOK}), this);
            return;
        }
    FResultList = chosen;
    accept();
}
