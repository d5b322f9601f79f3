/*
 * Builds and queries a tree of up to three levels below a given parent, reusing a sibling whose
 * caption matches. AddClassPath stores in each node it makes its level and the texts of the path
 * so far. The two tests read only this stored data, so they depend neither on the captions nor on
 * where the tree hangs its nodes. A level of 0 stands for a root without limits, which
 * FindClassNode skips.
 */
#include "Forms/library_forms/unClassTree.h"
#include <QTreeWidget>

namespace {

enum : int { RoleSpec = Qt::UserRole, RoleCategory, RoleSubClass, RoleLevel };

QTreeWidgetItem* ChildNamed(QTreeWidget* ATree, QTreeWidgetItem* AParent, const QString& AName)
{
    const int count = AParent ? AParent->childCount() : ATree->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* item = AParent ? AParent->child(i) : ATree->topLevelItem(i);
        if (item->text(0) == AName)
            return item;
    }
    return nullptr;
}

} // namespace

void AddClassPath(QTreeWidget* ATree, QTreeWidgetItem* AParent, const QString& ASpec, const QString& ACategory,
                  const QString& ASubClass)
{
    const QString texts[] = {ASpec, ACategory, ASubClass};
    QTreeWidgetItem* parent = AParent;
    // The first empty text ends the path: "A", "", "C" makes only the node "A" of level 1, and "C"
    // is dropped.
    for (int level = 0; level < 3 && !texts[level].isEmpty(); ++level) {
        QTreeWidgetItem* node = ChildNamed(ATree, parent, texts[level]);
        if (!node) {
            node = parent ? new QTreeWidgetItem(parent, {texts[level]}) : new QTreeWidgetItem(ATree, {texts[level]});
            node->setData(0, RoleLevel, level + 1);
            node->setData(0, RoleSpec, texts[0]);
            // Deeper texts stay empty, so FindClassNode with ("A", "", "") meets the level 1 node
            // and not one of its children.
            node->setData(0, RoleCategory, level >= 1 ? texts[1] : QString());
            node->setData(0, RoleSubClass, level >= 2 ? texts[2] : QString());
        }
        parent = node;
    }
}

bool ClassNodeHolds(const QTreeWidgetItem* ANode, const QString& ASpec, const QString& ACategory, const QString& ASubClass)
{
    // An item without stored data also reads as level 0 and holds everything; a level 2 node
    // compares two texts and ignores the subclass.
    const int level = ANode ? ANode->data(0, RoleLevel).toInt() : 0;
    return (level < 1 || ASpec == ANode->data(0, RoleSpec).toString())
        && (level < 2 || ACategory == ANode->data(0, RoleCategory).toString())
        && (level < 3 || ASubClass == ANode->data(0, RoleSubClass).toString());
}

QTreeWidgetItem* FindClassNode(QTreeWidget* ATree, const QString& ASpec, const QString& ACategory, const QString& ASubClass)
{
    for (QTreeWidgetItemIterator it(ATree); *it; ++it)
        if ((*it)->data(0, RoleLevel).toInt() > 0 && (*it)->data(0, RoleSpec).toString() == ASpec
            && (*it)->data(0, RoleCategory).toString() == ACategory && (*it)->data(0, RoleSubClass).toString() == ASubClass)
            return *it;
    return nullptr;
}

void SetClassRoot(QTreeWidgetItem* ANode) { ANode->setData(0, RoleLevel, 0); }
