/*
 * Shows a store's component sets as a tree with check boxes, grouped by spec, category and
 * sub-class, and returns the sets that are checked. InitData builds the branches and hangs a
 * pointer to its set on each leaf, and the later queries read the check states straight from the
 * tree. The pointers are not owned, so the store must outlive the tree's content or InitData must
 * run again.
 */
#include "Forms/library_forms/unFrmComponentStoreTreeFrame.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <QVariant>

namespace {

// Filled for leaves alone; a grouping node has no value here, which SetOfNode turns into null.
constexpr int SetRole = Qt::UserRole;

QTreeWidgetItem* NewNode(QTreeWidgetItem* AParent, QTreeWidget* ATree, const QString& AText)
{
    auto* node = AParent ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(ATree);
    node->setText(0, AText);
    // Auto-tristate links the boxes: a parent passes its state to its children and shows partly
    // checked when they differ.
    node->setFlags(node->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
    node->setCheckState(0, Qt::Unchecked);
    return node;
}

} // namespace

TfrmComponentStoreTreeFrame::TfrmComponentStoreTreeFrame(QWidget* AParent) : QWidget(AParent)
{
    ctStoreView = new QTreeWidget(this);
    ctStoreView->setObjectName(QStringLiteral("ctStoreView"));
    ctStoreView->setHeaderHidden(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ctStoreView);
    connect(ctStoreView, &QTreeWidget::itemChanged, this, [this] { FStateChanged = true; });
}

TCaSysComponentSet* TfrmComponentStoreTreeFrame::SetOfNode(const QTreeWidgetItem* ANode)
{
    return ANode ? static_cast<TCaSysComponentSet*>(ANode->data(0, SetRole).value<void*>()) : nullptr;
}

// Finds or creates a grouping node. Set leaves are passed over, so a set with the same text is not
// mistaken for a group.
QTreeWidgetItem* TfrmComponentStoreTreeFrame::ChildWithText(QTreeWidgetItem* AParent, const QString& AText)
{
    const int count = AParent ? AParent->childCount() : ctStoreView->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* node = AParent ? AParent->child(i) : ctStoreView->topLevelItem(i);
        if (!SetOfNode(node) && node->text(0) == AText)
            return node;
    }
    return NewNode(AParent, ctStoreView, AText);
}

bool TfrmComponentStoreTreeFrame::InitData(TCaComponentStore* AStore)
{
    FComponentStore = AStore;
    const QString text = QStringLiteral("正在刷新数据，请稍候......");
    ShowMsgWithProgress(text, 0, 100);
    ctStoreView->clear();
    const int count = AStore ? AStore->Count() : 0;
    for (int i = 0; i < count; ++i) {
        TCaSysComponentSet* set = AStore->GetSet(i);
        if (!set)
            continue;
        QTreeWidgetItem* spec = ChildWithText(nullptr, set->GetCompSpec());
        QTreeWidgetItem* category = ChildWithText(spec, set->GetCompCategory());
        QTreeWidgetItem* subClass = ChildWithText(category, set->GetCompSubClass());
        QTreeWidgetItem* node = NewNode(subClass, ctStoreView, set->GetName());
        node->setData(0, SetRole, QVariant::fromValue<void*>(set));
        // With 4 sets the bar shows 25, 50, 75 and 100.
        ShowMsgWithProgress(text, 100 * (i + 1) / count, 100);
        ProcessPaintMessages();
    }
    ctStoreView->expandAll();
    HideMsgForm(true);
    // Building the tree fires itemChanged, so the flag is cleared last.
    FStateChanged = false;
    return true;
}

void TfrmComponentStoreTreeFrame::CheckAll(bool AChecked)
{
    // Setting the top level is enough, as the state spreads downwards.
    for (int i = 0; i < ctStoreView->topLevelItemCount(); ++i)
        ctStoreView->topLevelItem(i)->setCheckState(0, AChecked ? Qt::Checked : Qt::Unchecked);
}

bool TfrmComponentStoreTreeFrame::HasChecked() const
{
    for (QTreeWidgetItemIterator it(ctStoreView); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked)
            return true;
    return false;
}

const QList<TCaSysComponentSet*>& TfrmComponentStoreTreeFrame::GetSelectedCompSetList()
{
    // The returned reference is to a member that the next call refills.
    FSelectedCompSetList.clear();
    for (QTreeWidgetItemIterator it(ctStoreView); *it; ++it)
        if (TCaSysComponentSet* set = SetOfNode(*it); set && (*it)->checkState(0) == Qt::Checked)
            FSelectedCompSetList.append(set);
    return FSelectedCompSetList;
}

int TfrmComponentStoreTreeFrame::ItemCount() const
{
    int count = 0;
    for (QTreeWidgetItemIterator it(ctStoreView); *it; ++it)
        ++count;
    return count;
}
