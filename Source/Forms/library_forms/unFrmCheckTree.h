#pragma once
// The check trees of component classes shared by the class windows: speciality, category,
// subclass and class name as four levels of ticked or unticked nodes.
#include <functional>

class QString;
class QTreeWidget;
class QTreeWidgetItem;
class TCaComponentSet;

namespace checktree {

// The child of AParent (a root of ATree for none) with the text, added unticked when missing.
QTreeWidgetItem* ChildByText(QTreeWidget* ATree, QTreeWidgetItem* AParent, const QString& AText);
// Every node of the tree in index order, with its level (0 for a root).
void ForEachItem(QTreeWidget* ATree, const std::function<void(QTreeWidgetItem*, int)>& AProc);
// The text of the node's root: the speciality of a class node.
QString SpecOf(QTreeWidgetItem* AItem);
// Ticks every node, expands the tree and selects its first root.
void CheckAllAndExpand(QTreeWidget* ATree);
// The class's name as the last child of its subclass node, made under its speciality and
// category nodes when missing.
QTreeWidgetItem* AddSetNode(QTreeWidget* ATree, const TCaComponentSet* ASet);

} // namespace checktree
