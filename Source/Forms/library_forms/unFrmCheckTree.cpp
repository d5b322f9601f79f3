/*
 * Builds and walks trees of tickable nodes. AddSetNode goes down three grouping levels through
 * ChildByText, which reuses or creates a node, and then hangs the set's name below them.
 * ForEachItem visits parents before their children, and CheckAllAndExpand uses it to tick the
 * whole tree.
 */
#include "Forms/library_forms/unFrmCheckTree.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include <QTreeWidget>

namespace checktree {

QTreeWidgetItem* ChildByText(QTreeWidget* ATree, QTreeWidgetItem* AParent, const QString& AText)
{
    const int count = AParent ? AParent->childCount() : ATree->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* item = AParent ? AParent->child(i) : ATree->topLevelItem(i);
        if (item->text(0) == AText)
            return item;
    }
    auto* item = AParent ? new QTreeWidgetItem(AParent, {AText}) : new QTreeWidgetItem(ATree, {AText});
    // With the automatic tristate, ticking a group passes to its children, and a group with mixed
    // children shows as partly ticked.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
    item->setCheckState(0, Qt::Unchecked);
    return item;
}

namespace {

void ForEachBelow(QTreeWidgetItem* AItem, int ALevel, const std::function<void(QTreeWidgetItem*, int)>& AProc)
{
    // The callback runs before the children are counted, so children it adds are visited too; it
    // must not delete the item it is given.
    AProc(AItem, ALevel);
    for (int i = 0; i < AItem->childCount(); ++i)
        ForEachBelow(AItem->child(i), ALevel + 1, AProc);
}

} // namespace

void ForEachItem(QTreeWidget* ATree, const std::function<void(QTreeWidgetItem*, int)>& AProc)
{
    for (int i = 0; i < ATree->topLevelItemCount(); ++i)
        ForEachBelow(ATree->topLevelItem(i), 0, AProc);
}

QString SpecOf(QTreeWidgetItem* AItem)
{
    while (AItem->parent())
        AItem = AItem->parent();
    return AItem->text(0);
}

void CheckAllAndExpand(QTreeWidget* ATree)
{
    ForEachItem(ATree, [](QTreeWidgetItem* AItem, int) { AItem->setCheckState(0, Qt::Checked); });
    ATree->expandAll();
    if (ATree->topLevelItemCount() > 0)
        ATree->setCurrentItem(ATree->topLevelItem(0));
}

QTreeWidgetItem* AddSetNode(QTreeWidget* ATree, const TCaComponentSet* ASet)
{
    QTreeWidgetItem* spec = ChildByText(ATree, nullptr, ASet->GetCompSpec());
    QTreeWidgetItem* category = ChildByText(ATree, spec, ASet->GetCompCategory());
    QTreeWidgetItem* subClass = ChildByText(ATree, category, ASet->GetCompSubClass());
    // Unlike the group nodes, the leaf is not looked up first: adding the same set twice gives two
    // leaves.
    auto* node = new QTreeWidgetItem(subClass, {ASet->GetName()});
    node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
    node->setCheckState(0, Qt::Unchecked);
    return node;
}

} // namespace checktree
