/*
 * Builds a dialog that shows a project's component classes as a check tree and lets the user
 * delete or reorder them. InitData binds the project and its class list, BuildTree refills the
 * tree through the two filters, and UpdateActions enables the commands from the ticks and the
 * current node. Nodes are tied to classes by name and speciality text, so the commands look a
 * class up in the list again before changing it. Deleting rebuilds the tree, while a move swaps
 * two node texts and then reorders the list.
 */
#include "Forms/library_forms/unFrmCompsetAdmin.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Forms/library_forms/unFrmCheckTree.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace checktree;

namespace {

// Doubles as the first entry of cbbSpec and as the FCurSpecStr value that turns the speciality
// filter off, so both uses must keep the same text.
const QString AllSpecs = QStringLiteral("所有专业");

QToolButton* ToolButton(QAction* AAction, const char* AName, int AImage, QWidget* AParent)
{
    auto* button = new QToolButton(AParent);
    button->setObjectName(QString::fromLatin1(AName));
    button->setDefaultAction(AAction);
    button->setProperty("ImageIndex", AImage);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

TfrmCompsetAdmin::TfrmCompsetAdmin(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("工程构件类管理"));
    resize(420, 560);
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    actDel = new QAction(QStringLiteral("删除"), this);
    actDel->setObjectName(QStringLiteral("actDel"));
    actDel->setToolTip(QStringLiteral("删除未布置的构件类"));
    actMoveUp = new QAction(QStringLiteral("上移"), this);
    actMoveUp->setObjectName(QStringLiteral("actMoveUp"));
    actMoveUp->setToolTip(QStringLiteral("上移"));
    actMoveDown = new QAction(QStringLiteral("下移"), this);
    actMoveDown->setObjectName(QStringLiteral("actMoveDown"));
    actMoveDown->setToolTip(QStringLiteral("下移"));
    actExit = new QAction(QStringLiteral("退出"), this);
    actExit->setObjectName(QStringLiteral("actExit"));
    tbDelete = ToolButton(actDel, "tbDelete", 3, this);
    btnMoveUp = ToolButton(actMoveUp, "btnMoveUp", 1, this);
    btnMoveDown = ToolButton(actMoveDown, "btnMoveDown", 2, this);
    chkAddNotes = new QCheckBox(QStringLiteral("只展示未布置的构件类"), this);
    chkAddNotes->setObjectName(QStringLiteral("chkAddNotes"));
    cbbSpec = new QComboBox(this);
    cbbSpec->setObjectName(QStringLiteral("cbbSpec"));
    cbbSpec->setEditable(false);
    tools->addWidget(tbDelete);
    tools->addWidget(btnMoveUp);
    tools->addWidget(btnMoveDown);
    tools->addWidget(chkAddNotes);
    tools->addStretch(1);
    tools->addWidget(new QLabel(QStringLiteral("显示专业:"), this));
    tools->addWidget(cbbSpec);
    layout->addLayout(tools);
    ctPrjCompSet = new QTreeWidget(this);
    ctPrjCompSet->setObjectName(QStringLiteral("ctPrjCompSet"));
    ctPrjCompSet->setHeaderHidden(true);
    layout->addWidget(ctPrjCompSet, 1);
    auto* bottom = new QHBoxLayout;
    btnSelAll = new QPushButton(QStringLiteral("全  选"), this);
    btnSelAll->setObjectName(QStringLiteral("btnSelAll"));
    btnSelNone = new QPushButton(QStringLiteral("全不选"), this);
    btnSelNone->setObjectName(QStringLiteral("btnSelNone"));
    btnExit = new QPushButton(actExit->text(), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    btnExit->setProperty("ImageIndex", 0);
    bottom->addWidget(btnSelAll);
    bottom->addWidget(btnSelNone);
    bottom->addStretch(1);
    bottom->addWidget(btnExit);
    layout->addLayout(bottom);

    connect(actDel, &QAction::triggered, this, &TfrmCompsetAdmin::actDelExecute);
    connect(actMoveUp, &QAction::triggered, this, &TfrmCompsetAdmin::actMoveUpExecute);
    connect(actMoveDown, &QAction::triggered, this, &TfrmCompsetAdmin::actMoveDownExecute);
    connect(actExit, &QAction::triggered, this, &QDialog::reject);
    connect(btnExit, &QPushButton::clicked, actExit, &QAction::trigger);
    connect(btnSelAll, &QPushButton::clicked, this, &TfrmCompsetAdmin::btnSelAllClick);
    connect(btnSelNone, &QPushButton::clicked, this, &TfrmCompsetAdmin::btnSelNoneClick);
    connect(chkAddNotes, &QCheckBox::toggled, this, [this] { BuildTree(); });
    connect(cbbSpec, &QComboBox::currentTextChanged, this, [this](const QString& AText) {
        FCurSpecStr = AText;
        BuildTree();
    });
    connect(ctPrjCompSet, &QTreeWidget::itemChanged, this, [this] { UpdateActions(); });
    connect(ctPrjCompSet, &QTreeWidget::currentItemChanged, this, [this] { UpdateActions(); });
    UpdateActions();
}

// A null project leaves the earlier binding and tree as they are.
void TfrmCompsetAdmin::InitData(TCaProject* AProject)
{
    if (!AProject)
        return;
    FCaProject = AProject;
    {
        // Clearing and refilling the box changes its current text; unblocked, that would rebuild
        // the tree from the list bound before. The block ends before BuildTree runs below.
        const QSignalBlocker block(cbbSpec);
        cbbSpec->clear();
        QStringList specs;
        if (TCaCompBusiType* types = AProject->GetCompBusiType())
            types->GetCompSpecList(specs);
        cbbSpec->addItem(AllSpecs);
        cbbSpec->addItems(specs);
        cbbSpec->setCurrentIndex(0);
    }
    FCurSpecStr = AllSpecs;
    // A list of another type gives null; the tree then stays empty and deleting and moving return
    // early.
    FPrjComponentSetList = dynamic_cast<TCaComponentSetList*>(AProject->GetComponentSetList());
    BuildTree();
}

// Both filters must agree. With speciality "A" chosen and the box ticked, a class of "A" with
// Count() 0 stays, one with Count() 2 is left out, and a class of "B" is left out whatever its
// count.
bool TfrmCompsetAdmin::Passes(const TCaComponentSet* ASet) const
{
    return (FCurSpecStr == AllSpecs || FCurSpecStr == ASet->GetCompSpec()) && (!chkAddNotes->isChecked() || ASet->Count() == 0);
}

void TfrmCompsetAdmin::AddComponentSetToTreeList(QTreeWidget* ATree, TCaComponentSetList* AList)
{
    ATree->clear();
    for (int i = 0; AList && i < AList->Count(); ++i)
        if (Passes(AList->GetSet(i)))
            AddComponentSetToTree(ATree, AList->GetSet(i));
}

void TfrmCompsetAdmin::AddComponentSetToTree(QTreeWidget* ATree, TCaComponentSet* ASet) { AddSetNode(ATree, ASet); }

void TfrmCompsetAdmin::BuildTree()
{
    {
        // Filling and ticking would fire itemChanged for node after node, each time making
        // UpdateActions walk the whole tree. It is called once after the block instead.
        const QSignalBlocker block(ctPrjCompSet);
        ctPrjCompSet->setUpdatesEnabled(false);
        AddComponentSetToTreeList(ctPrjCompSet, FPrjComponentSetList);
        CheckAllAndExpand(ctPrjCompSet);
        ctPrjCompSet->setUpdatesEnabled(true);
    }
    UpdateActions();
}

// Counts the steps up to the root: a top node gives 0, a class node 3 and null -1, so callers can
// pass a missing neighbour without a test.
int TfrmCompsetAdmin::Level(const QTreeWidgetItem* ANode)
{
    int level = -1;
    for (; ANode; ANode = ANode->parent())
        ++level;
    return level;
}

// itemAbove follows the displayed rows across levels, so the first class of a subclass gets the
// subclass node. Callers compare Level with 3 to notice that.
QTreeWidgetItem* TfrmCompsetAdmin::PriorNode(QTreeWidgetItem* ANode) const
{
    return ANode ? ctPrjCompSet->itemAbove(ANode) : nullptr;
}

QTreeWidgetItem* TfrmCompsetAdmin::NextNode(QTreeWidgetItem* ANode) const
{
    return ANode ? ctPrjCompSet->itemBelow(ANode) : nullptr;
}

// Deleting needs the undrawn filter on and a tick somewhere, moving needs the filter off, so the
// two are never enabled together.
void TfrmCompsetAdmin::UpdateActions()
{
    const bool onlyUndrawn = chkAddNotes->isChecked();
    bool anyTicked = false;
    ForEachItem(ctPrjCompSet, [&anyTicked](QTreeWidgetItem* AItem, int) { anyTicked = anyTicked || AItem->checkState(0) == Qt::Checked; });
    actDel->setEnabled(onlyUndrawn && anyTicked);
    QTreeWidgetItem* node = ctPrjCompSet->currentItem();
    const bool classNode = !onlyUndrawn && node && Level(node) == 3;
    // Two neighbouring rows at level 3 share a parent, as a change of subclass puts a higher node
    // between them. That confines a move to one subclass.
    actMoveUp->setEnabled(classNode && Level(PriorNode(node)) == 3);
    actMoveDown->setEnabled(classNode && Level(NextNode(node)) == 3);
}

// Nothing here looks at Count(): that a ticked class has no drawn components rests on actDel being
// enabled only while the undrawn filter is on.
void TfrmCompsetAdmin::actDelExecute()
{
    if (!FPrjComponentSetList
        || MessageDlgOwned(QStringLiteral("确定删除所选的工程构件类？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo}), this)
               != mrYes)
        return;
    QList<TCaComponentSet*> gone;
    // Collects first and removes after, so the lookups run on an unchanged list. The contains test
    // keeps a set from being listed twice when two nodes share name and speciality.
    ForEachItem(ctPrjCompSet, [&](QTreeWidgetItem* AItem, int ALevel) {
        if (ALevel != 3 || AItem->checkState(0) != Qt::Checked)
            return;
        TCaComponentSet* set = FPrjComponentSetList->FindItemByNameAndSpec(AItem->text(0), SpecOf(AItem));
        if (set && !gone.contains(set))
            gone << set;
    });
    for (TCaComponentSet* set : gone)
        FPrjComponentSetList->Remove(set);
    if (gone.isEmpty())
        return;
    // An older step could otherwise bring back a component of a class that is gone.
    TCaUndoCommandList::GetInstance().Clear();
    FCaProject->SetDirty(true);
    FCaProject->NotifyObservers(nullptr);
    BuildTree();
}

void TfrmCompsetAdmin::ExchangeNode(QTreeWidgetItem* ANode1, QTreeWidgetItem* ANode2)
{
    const QString text = ANode1->text(0);
    ANode1->setText(0, ANode2->text(0));
    ANode2->setText(0, text);
    ctPrjCompSet->setCurrentItem(ANode2);
    ctPrjCompSet->viewport()->update();
}

// Swaps the node with its neighbour on screen, then moves the class in the list. With A above B,
// moving B up leaves the nodes reading B, A with the upper one current, and the list's Move gets
// B's index first and A's second.
void TfrmCompsetAdmin::Move(bool AUp)
{
    QTreeWidgetItem* node = ctPrjCompSet->currentItem();
    if (!FCaProject || !FPrjComponentSetList || !node)
        return;
    FCaProject->Switches.IsSorting = false;
    QTreeWidgetItem* target = AUp ? PriorNode(node) : NextNode(node);
    if (Level(node) != 3 || Level(target) != 3)
        return;
    // Read before the exchange, since afterwards the nodes carry each other's names. One
    // speciality serves both, as they are siblings.
    const QString spec = SpecOf(target);
    const QString name = node->text(0);
    const QString targetName = target->text(0);
    {
        const QSignalBlocker block(ctPrjCompSet);
        ExchangeNode(node, target);
    }
    TCaComponentSet* moving = FPrjComponentSetList->FindItemByNameAndSpec(name, spec);
    TCaComponentSet* other = FPrjComponentSetList->FindItemByNameAndSpec(targetName, spec);
    // The indexes come from the list because tree neighbours need not be adjacent there; they may
    // stand at 2 and 7 with classes of other subclasses between.
    if (moving && other)
        FPrjComponentSetList->Move(FPrjComponentSetList->IndexOf(moving), FPrjComponentSetList->IndexOf(other));
    FCaProject->NotifyObservers(nullptr);
    // currentItemChanged was blocked during the exchange, so the commands are updated by hand, for
    // instance to disable moving up at the top.
    UpdateActions();
}

void TfrmCompsetAdmin::actMoveUpExecute() { Move(true); }

void TfrmCompsetAdmin::actMoveDownExecute() { Move(false); }

void TfrmCompsetAdmin::btnSelAllClick()
{
    ForEachItem(ctPrjCompSet, [](QTreeWidgetItem* AItem, int) { AItem->setCheckState(0, Qt::Checked); });
}

void TfrmCompsetAdmin::btnSelNoneClick()
{
    ForEachItem(ctPrjCompSet, [](QTreeWidgetItem* AItem, int) { AItem->setCheckState(0, Qt::Unchecked); });
}
