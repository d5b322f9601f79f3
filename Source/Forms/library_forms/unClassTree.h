#pragma once
// The speciality / category / subclass tree of the set pickers: nodes made on first need, each
// carrying its level and texts, and the test whether a set lies under a node.
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// Adds the nodes of the path below AParent (the tree's top level for none); empty texts end
// the path early.
void AddClassPath(QTreeWidget* ATree, QTreeWidgetItem* AParent, const QString& ASpec, const QString& ACategory,
                  const QString& ASubClass);
// Whether a set of these texts lies under the node (a node of level 0, or none, holds all).
bool ClassNodeHolds(const QTreeWidgetItem* ANode, const QString& ASpec, const QString& ACategory, const QString& ASubClass);
// The first node of exactly these texts; none when none.
QTreeWidgetItem* FindClassNode(QTreeWidget* ATree, const QString& ASpec, const QString& ACategory, const QString& ASubClass);
// Marks a node that holds every set (a root).
void SetClassRoot(QTreeWidgetItem* ANode);
