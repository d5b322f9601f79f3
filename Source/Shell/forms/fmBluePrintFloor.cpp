/*
 * Edits the link between a page and its floor, which is held on both sides: the page lists floor
 * names and the floor lists page ID paths. Selecting a page refills the right-hand list from that
 * page. Adding or deleting first changes this list, then writes its entries back to the page and
 * updates the floor object found by name. InitBluePrintList and InitFloorList supply the borrowed
 * data before use. FModified gathers the changes so that the project is recalculated once, on OK,
 * instead of after each edit.
 */
#include "Shell/forms/fmBluePrintFloor.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaFloor.h"
#include "Shell/forms/fmFloorList.h"
#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void Inform(const QString& AText) { (void)MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

QListWidget* GroupedList(QWidget* AParent, QHBoxLayout* ARow, const QString& ATitle, const char* AName)
{
    auto* group = new QGroupBox(ATitle, AParent);
    auto* layout = new QVBoxLayout(group);
    auto* list = new QListWidget(group);
    list->setObjectName(QString::fromLatin1(AName));
    layout->addWidget(list);
    // Both groups get the same stretch, so the two lists share the width evenly.
    ARow->addWidget(group, 1);
    return list;
}

} // namespace

TfrmBluePrintFloor::TfrmBluePrintFloor(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmBluePrintFloor"));
    setWindowTitle(QStringLiteral("楼层关系"));
    setWindowFlags((windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint)) |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(480, 360);
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    lstBoxBluePrintList = GroupedList(this, lists, QStringLiteral("图纸列表"), "lstBoxBluePrintList");
    lstBoxFloorList = GroupedList(this, lists, QStringLiteral("图纸对应楼层"), "lstBoxFloorList");
    layout->addLayout(lists, 1);

    acAddFloor = new QAction(QStringLiteral("添加楼层"), this);
    acDeleteFloor = new QAction(QStringLiteral("删除楼层"), this);
    acClear = new QAction(QStringLiteral("清空楼层"), this);
    connect(acAddFloor, &QAction::triggered, this, [this] { acAddFloorExecute(); });
    connect(acDeleteFloor, &QAction::triggered, this, [this] { acDeleteFloorExecute(); });
    connect(acClear, &QAction::triggered, this, [this] { acClearExecute(); });

    auto* buttons = new QHBoxLayout;
    BtnAddFloor = new QPushButton(acAddFloor->text(), this);
    BtnRemoveFloor = new QPushButton(acDeleteFloor->text(), this);
    BtnOK = new QPushButton(QStringLiteral("确定"), this);
    // Keeps Enter from pressing a button by way of Qt's auto-default handling in dialogs.
    for (QPushButton* button : {BtnAddFloor, BtnRemoveFloor, BtnOK})
        button->setAutoDefault(false);
    buttons->addWidget(BtnAddFloor);
    buttons->addWidget(BtnRemoveFloor);
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    layout->addLayout(buttons);
    connect(BtnAddFloor, &QPushButton::clicked, acAddFloor, &QAction::trigger);
    connect(BtnRemoveFloor, &QPushButton::clicked, acDeleteFloor, &QAction::trigger);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    // Tied to the selection rather than to mouse clicks, so moving with the keyboard refreshes the
    // floors too.
    connect(lstBoxBluePrintList, &QListWidget::itemSelectionChanged, this, [this] { lstBoxBluePrintListClick(); });
}

// Each entry carries a bare pointer to its page, so the pages must live as long as the entries do;
// after pages are added or removed the list has to be filled again. A null list just leaves the
// box empty.
void TfrmBluePrintFloor::InitBluePrintList(TCaBluePrintList* ABluePrintList)
{
    FBluePrintList = ABluePrintList;
    lstBoxBluePrintList->clear();
    for (int i = 0; ABluePrintList && i < ABluePrintList->Count(); ++i) {
        TCaBluePrint* page = ABluePrintList->GetBluePrint(i);
        // Passing the list widget to the constructor inserts the entry and gives the widget
        // ownership of it.
        auto* entry = new QListWidgetItem(page->GetName(), lstBoxBluePrintList);
        entry->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(page)));
    }
}

void TfrmBluePrintFloor::InitFloorList(TCaFloorList* AFloorList) { FFloorList = AFloorList; }

TCaBluePrint* TfrmBluePrintFloor::SelectedPage() const
{
    QListWidgetItem* entry = lstBoxBluePrintList->currentItem();
    // An item can stay current after it was deselected, so being current isn't enough to count as
    // the chosen page.
    return entry && entry->isSelected() ? static_cast<TCaBluePrint*>(entry->data(Qt::UserRole).value<void*>()) : nullptr;
}

QStringList TfrmBluePrintFloor::FloorEntries() const
{
    QStringList entries;
    for (int i = 0; i < lstBoxFloorList->count(); ++i)
        entries << lstBoxFloorList->item(i)->text();
    return entries;
}

void TfrmBluePrintFloor::lstBoxBluePrintListClick()
{
    // Cleared before the page is looked up, so with nothing selected no floors of an earlier page
    // remain in view.
    lstBoxFloorList->clear();
    if (TCaBluePrint* page = SelectedPage())
        lstBoxFloorList->addItems(page->GetFloorList());
}

void TfrmBluePrintFloor::acAddFloorExecute()
{
    TCaBluePrint* page = SelectedPage();
    if (!page) {
        Inform(QStringLiteral("请选择图纸！"));
        return;
    }
    // The floors on display stand for the selected page's own, so a single entry is enough to
    // refuse another; to change a floor, the old one is deleted first.
    if (lstBoxFloorList->count() > 0) {
        Inform(QStringLiteral("已经添加过楼层，不能继续添加！"));
        return;
    }
    TfrmFloorList picker(this);
    if (FFloorList)
        picker.InitFloorList(FFloorList);
    if (picker.exec() != QDialog::Accepted)
        return;
    const QString code = picker.FloorName();
    if (!code.isEmpty()) {
        if (lstBoxFloorList->findItems(code, Qt::MatchExactly).isEmpty())
            lstBoxFloorList->addItem(code);
        // The floor object is looked up by name and may be absent; the page then still gets the
        // floor name, but no floor records the page.
        if (TCaFloor* floor = FFloorList ? FFloorList->GetFloorByName(code) : nullptr)
            floor->AddBluePrint(page->GetIDPath());
        // Read back from the list box after the insertion, so the new code is among the names
        // given to the page.
        const QStringList entries = FloorEntries();
        page->SetFloorList(&entries);
    }
    FModified = true;
}

// Needs a selected page and a selected floor. A missing page brings a message, a missing floor
// ends quietly, and nothing changes until the question is answered with yes.
void TfrmBluePrintFloor::acDeleteFloorExecute()
{
    TCaBluePrint* page = SelectedPage();
    if (!page) {
        Inform(QStringLiteral("请选择图纸！"));
        return;
    }
    QListWidgetItem* entry = lstBoxFloorList->currentItem();
    if (lstBoxFloorList->count() == 0 || !entry || !entry->isSelected())
        return;
    if (MessageDlg(QStringLiteral("确定要删除吗？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes)
        return;
    // The text is copied first because the entry is gone after the delete. Deleting a
    // QListWidgetItem also takes it out of its list, so FloorEntries then returns what is left:
    // with "F1" as the only entry, the page gets an empty list.
    const QString code = entry->text();
    delete entry;
    const QStringList entries = FloorEntries();
    page->SetFloorList(&entries);
    if (TCaFloor* floor = FFloorList ? FFloorList->GetFloorByName(code) : nullptr)
        if (floor->GetBluePrintIDpathList().contains(page->GetIDPath()))
            floor->DeleteBluePrint(page->GetIDPath());
    FModified = true;
}

void TfrmBluePrintFloor::acClearExecute()
{
    lstBoxFloorList->clear();
    FModified = true;
}

void TfrmBluePrintFloor::BtnOKClick()
{
    // The recalculation goes to the root above the page list, and only if that root offers
    // ICaSummary; in the other cases the dialog simply closes as accepted.
    if (FModified && FBluePrintList)
        if (auto* summary = dynamic_cast<ICaSummary*>(FBluePrintList->GetRoot()))
            summary->Calc();
    accept();
}
